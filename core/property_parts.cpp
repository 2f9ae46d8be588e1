// Part properties: the part a property names, created for its owner.
#include "core/property_parts.h"

#include "core/check.h"

namespace ycore {

bool IsPartProperty(const YPropertyRecord *pProperty, const YType *pPropType) {
  const uint32_t a = pProperty->attributes;
  if ((a & (YAArray | YANullable | YADefaultValue)) != 0 || pProperty->defaultValue.value == 0)
    return false;
  if ((pPropType->kind & Y_TYPE_KIND_OBJECT) == 0) return false;
  const YTypeCode code = pPropType->typeCode;
  return code >= YTCObjectPart && code <= YTCArrayCollection;
}

YResult CreatePartForRead(const YType *, const YPropertyRecord *, const YType *, void *,
                          PartHolder *) {
  return Fail(kNotImplemented);
}

}  // namespace ycore
