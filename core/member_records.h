// The layout of the property record that modules build for their types, and
// the row maker of the core's own field tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/type.h"

static_assert(offsetof(YPropertyRecord, szName) == 0);
static_assert(offsetof(YPropertyRecord, hDisplayName) == 8);
static_assert(offsetof(YPropertyRecord, nameHash) == 16);
static_assert(offsetof(YPropertyRecord, id) == 20);
static_assert(offsetof(YPropertyRecord, pValueTypeOf) == 24);
static_assert(offsetof(YPropertyRecord, attributes) == 32);
static_assert(offsetof(YPropertyRecord, szFormat) == 40);
static_assert(offsetof(YPropertyRecord, valueOffset) == 48);
static_assert(offsetof(YPropertyRecord, lengthOffset) == 56);
static_assert(offsetof(YPropertyRecord, hasValueOffset) == 64);
static_assert(offsetof(YPropertyRecord, pStaticValue) == 72);
static_assert(offsetof(YPropertyRecord, pStaticLength) == 80);
static_assert(offsetof(YPropertyRecord, pStaticHasValue) == 88);
static_assert(offsetof(YPropertyRecord, defaultValue) == 96);
static_assert(offsetof(YPropertyRecord, minValue) == 112);
static_assert(offsetof(YPropertyRecord, maxValue) == 128);
static_assert(offsetof(YPropertyRecord, arStdValues) == 144);
static_assert(offsetof(YPropertyRecord, stdValueCount) == 152);
static_assert(offsetof(YPropertyRecord, pGet) == 160);
static_assert(offsetof(YPropertyRecord, pSet) == 168);
static_assert(offsetof(YPropertyRecord, pReset) == 176);
static_assert(sizeof(YPropertyRecord) == 184);

namespace ycore {

// A field of a struct value type: its storage at offset, no procedures.
constexpr YPropertyRecord FieldRow(const char16_t *szName, YTypeOfProc pValueTypeOf,
                                   uint64_t offset, uint32_t attributes) {
  YPropertyRecord row{};
  row.szName = szName;
  row.pValueTypeOf = pValueTypeOf;
  row.attributes = attributes;
  row.valueOffset = offset;
  return row;
}

// The field records of a struct type; none for another kind or a record too
// small to hold the table (callback records keep parameter rows there).
inline YPropertyRecord *FieldsOf(YType *pType, int32_t *pCount) {
  *pCount = 0;
  if ((pType->kind & Y_TYPE_KIND_STRUCT) == 0 || pType->size < Y_STRUCT_TYPE_RECORD_SIZE)
    return nullptr;
  YStructType *pStruct = reinterpret_cast<YStructType *>(pType);
  if (pStruct->arFields == nullptr) return nullptr;
  *pCount = pStruct->fieldCount;
  return static_cast<YPropertyRecord *>(pStruct->arFields);
}

}  // namespace ycore
