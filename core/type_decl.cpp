// The one path from a type declaration to its record.
#include "core/type_decl.h"

#include <cstring>

namespace ycore {

YResult InitDeclaredRecord(const TypeDecl &d, void *pRecord, void **ppType) {
  Y_CHECK_NULL(ppType);
  memset(pRecord, 0, d.size);
  YType &t = *static_cast<YType *>(pRecord);
  t.header.flags = d.headerFlags;
  t.pModuleOf = d.pModuleOf;
  t.pBaseTypeOf = d.base.pTypeOf;
  t.baseSize = d.base.size;
  t.size = d.size;
  t.baseInstanceSize = d.base.instanceSize;
  t.instanceSize = d.instanceSize;
  t.typeCode = d.typeCode;
  t.kind = d.kind;
  t.attributes = d.attributes;
  t.pUseInsteadTypeOf = d.pUseInsteadTypeOf;
  t.szName = d.szName;
  t.szEnumAbbreviation = d.szEnumAbbreviation;
  d.constants.To(t.arConstants, t.constantCount);
  d.methods.To(t.arMethods, t.methodCount);
  d.properties.To(t.arProperties, t.propertyCount);
  t.equatable = d.equatable;
  t.comparable = d.comparable;
  t.parsable = d.parsable;
#define Y_FILL(slot) t.slot = d.value.slot;
  Y_VALUE_OPERATIONS(Y_FILL)
#undef Y_FILL
  if (IsObjectKind(d.kind)) {
    YObjectType &o = *static_cast<YObjectType *>(pRecord);
    o.pOwnerTypeOf = d.pOwnerTypeOf;
    d.constructors.To(o.arConstructors, o.constructorCount);
    d.events.To(o.arEvents, o.eventCount);
    d.objectParts.To(o.arpObjectParts, o.objectPartCount);
    d.collectionParts.To(o.arpCollectionParts, o.collectionPartCount);
    d.dictionaryParts.To(o.arpDictionaryParts, o.dictionaryPartCount);
    d.arrayCollectionParts.To(o.arpArrayCollectionParts, o.arrayCollectionPartCount);
    o.cloneable = d.cloneable;
    o.serializable = d.serializable;
    o.memorySerializable = d.memorySerializable;
#define Y_FILL(slot) o.slot = d.object.slot;
    Y_OBJECT_OPERATIONS(Y_FILL)
#undef Y_FILL
    if (d.tail.size != 0)
      memcpy(static_cast<uint8_t *>(pRecord) + Y_OBJECT_TYPE_RECORD_SIZE, d.tail.slots,
             d.tail.size);
  } else if (d.kind & Y_TYPE_KIND_ENUM) {
    YEnumType &e = *static_cast<YEnumType *>(pRecord);
    d.enumConstants.To(e.arEnumConstants, e.enumConstantCount);
    e.pEnumAlternativeTypeOf = d.pEnumAlternativeTypeOf;
  } else if (d.size >= Y_STRUCT_TYPE_RECORD_SIZE) {
    YStructType &s = *static_cast<YStructType *>(pRecord);
    s.arFields = const_cast<void *>(d.fields.rows);
    s.fieldCount = d.fields.count;
  }
  *ppType = pRecord;
  return kOk;
}

}  // namespace ycore
