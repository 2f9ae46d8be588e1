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
  t.arConstants = d.constants.Mutable();
  t.constantCount = d.constants.count;
  t.arMethods = d.methods.Mutable();
  t.methodCount = d.methods.count;
  t.arProperties = d.properties.Mutable();
  t.propertyCount = d.properties.count;
  t.equatable = d.equatable;
  t.comparable = d.comparable;
  t.parsable = d.parsable;
  t.pFreeValue = d.value.pFreeValue;
  t.pCopyValue = d.value.pCopyValue;
  t.pSetValue = d.value.pSetValue;
  t.pEqualsValue = d.value.pEqualsValue;
  t.pCompareValue = d.value.pCompareValue;
  t.pHashValue = d.value.pHashValue;
  t.pValueToString = d.value.pValueToString;
  t.pParseValue = d.value.pParseValue;
  if (IsObjectKind(d.kind)) {
    YObjectType &o = *static_cast<YObjectType *>(pRecord);
    o.pOwnerTypeOf = d.pOwnerTypeOf;
    o.arConstructors = d.constructors.Mutable();
    o.constructorCount = d.constructors.count;
    o.arEvents = d.events.Mutable();
    o.eventCount = d.events.count;
    o.arpObjectParts = d.objectParts.Mutable();
    o.objectPartCount = d.objectParts.count;
    o.arpCollectionParts = d.collectionParts.Mutable();
    o.collectionPartCount = d.collectionParts.count;
    o.arpDictionaryParts = d.dictionaryParts.Mutable();
    o.dictionaryPartCount = d.dictionaryParts.count;
    o.arpArrayCollectionParts = d.arrayCollectionParts.Mutable();
    o.arrayCollectionPartCount = d.arrayCollectionParts.count;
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
    e.arEnumConstants = d.enumConstants.Mutable();
    e.enumConstantCount = d.enumConstants.count;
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
