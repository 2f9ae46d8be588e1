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

static_assert(offsetof(YMethodRecord, hDisplayName) == 8);
static_assert(offsetof(YMethodRecord, nameHash) == 16);
static_assert(offsetof(YMethodRecord, id) == 20);
static_assert(offsetof(YMethodRecord, szNativeName) == 24);
static_assert(offsetof(YMethodRecord, attributes) == 32);
static_assert(offsetof(YMethodRecord, pProc) == 40);
static_assert(offsetof(YMethodRecord, arParameters) == 48);
static_assert(offsetof(YMethodRecord, parameterCount) == 56);
static_assert(sizeof(YMethodRecord) == 64);
static_assert(offsetof(YEventRecord, hDisplayName) == 8);
static_assert(offsetof(YEventRecord, nameHash) == 16);
static_assert(offsetof(YEventRecord, id) == 20);
static_assert(offsetof(YEventRecord, pCallbackTypeOf) == 24);
static_assert(offsetof(YEventRecord, attributes) == 32);
static_assert(offsetof(YEventRecord, pAdd) == 40);
static_assert(offsetof(YEventRecord, pRemove) == 48);
static_assert(offsetof(YEventRecord, pAddCallback) == 56);
static_assert(offsetof(YEventRecord, pRemoveCallback) == 64);
static_assert(sizeof(YEventRecord) == 72);
static_assert(offsetof(YConstantRecord, pValueTypeOf) == 8);
static_assert(offsetof(YConstantRecord, attributes) == 16);
static_assert(offsetof(YConstantRecord, value) == 24);
static_assert(sizeof(YConstantRecord) == 40);
static_assert(offsetof(YPartRecord, hDisplayName) == 8);
static_assert(offsetof(YPartRecord, nameHash) == 16);
static_assert(offsetof(YPartRecord, attributes) == 20);
static_assert(offsetof(YPartRecord, szItemName) == 24);
static_assert(offsetof(YPartRecord, arConstants) == 32);
static_assert(offsetof(YPartRecord, constantCount) == 40);
static_assert(offsetof(YPartRecord, arMethods) == 48);
static_assert(offsetof(YPartRecord, methodCount) == 56);
static_assert(offsetof(YPartRecord, arProperties) == 64);
static_assert(offsetof(YPartRecord, propertyCount) == 72);
static_assert(offsetof(YPartRecord, arEvents) == 80);
static_assert(offsetof(YPartRecord, eventCount) == 88);
static_assert(sizeof(YPartRecord) == 96);
static_assert(sizeof(YParameterRecord) == 96);
static_assert(sizeof(YEnumConstantRecord) == 16);

// Rows of the library's own member tables. A procedure pointer cast is no
// constant expression, so rows that hold procedures are plain aggregates
// with every field written out: the compiler initialises them statically,
// before any code of the library runs (a helper function would make the
// table dynamically initialised).
#define Y_MEMBER_PROC(proc) reinterpret_cast<YMemberProc>(&(proc))

// A property through procedures (nullptr where it has none), no storage.
#define Y_PROC_PROPERTY_ROW(szName, pValueTypeOf, attributes, szFormat, pGet, pSet, pReset)   \
  YPropertyRecord {                                                                          \
    szName, nullptr, 0, 0, pValueTypeOf, attributes, szFormat, 0, 0, 0, nullptr, nullptr,    \
        nullptr, {}, {}, {}, nullptr, 0, pGet, pSet, pReset                                  \
  }

// A read-only property that its get procedure reads.
#define Y_GET_PROPERTY_ROW(szName, pValueTypeOf, attributes, get)                         \
  Y_PROC_PROPERTY_ROW(szName, pValueTypeOf, (attributes) | YANoWrite, nullptr,            \
                      Y_MEMBER_PROC(get), nullptr, nullptr)

// A property read and written through its get and set procedures.
#define Y_GET_SET_PROPERTY_ROW(szName, pValueTypeOf, attributes, get, set)                \
  Y_PROC_PROPERTY_ROW(szName, pValueTypeOf, attributes, nullptr, Y_MEMBER_PROC(get),      \
                      Y_MEMBER_PROC(set), nullptr)

// An event of Owner named Name over the four subscription functions
// OwnerAddName, OwnerRemoveName, OwnerAddNameCallback, OwnerRemoveNameCallback.
#define Y_EVENT_ROW(Owner, Name, pCallbackTypeOf, attributes)                             \
  YEventRecord {                                                                          \
    u"" #Name, nullptr, 0, 0, pCallbackTypeOf, attributes, Y_MEMBER_PROC(Owner##Add##Name), \
        Y_MEMBER_PROC(Owner##Remove##Name), Y_MEMBER_PROC(Owner##Add##Name##Callback),    \
        Y_MEMBER_PROC(Owner##Remove##Name##Callback)                                      \
  }

// A method or constructor implemented by the exported function proc, with
// its parameter rows (an array: row 0 the result).
#define Y_METHOD_ROW(szName, proc, attributes, arParameters)                              \
  YMethodRecord {                                                                         \
    szName, nullptr, 0, 0, u"" #proc, attributes, Y_MEMBER_PROC(proc), arParameters,      \
        static_cast<int32_t>(sizeof(arParameters) / sizeof(YParameterRecord))              \
  }

namespace ycore {

// A row that names a value of a type: the start of constant, parameter
// and field rows.
template <typename Row>
constexpr Row NamedRow(const char16_t *szName, YTypeOfProc pValueTypeOf, uint32_t attributes) {
  Row row{};
  row.szName = szName;
  row.pValueTypeOf = pValueTypeOf;
  row.attributes = attributes;
  return row;
}

// A constant of a type; value in the first word.
constexpr YConstantRecord ConstantRow(const char16_t *szName, YTypeOfProc pValueTypeOf,
                                      uint32_t attributes, uint64_t value) {
  YConstantRecord row = NamedRow<YConstantRecord>(szName, pValueTypeOf, attributes);
  row.value.value = value;
  return row;
}

// A parameter row: no default, bounds or standard values.
constexpr YParameterRecord ParameterRow(const char16_t *szName, YTypeOfProc pValueTypeOf,
                                        uint32_t attributes) {
  return NamedRow<YParameterRecord>(szName, pValueTypeOf, attributes);
}

// A field of a struct value type: its storage at offset, no procedures.
constexpr YPropertyRecord FieldRow(const char16_t *szName, YTypeOfProc pValueTypeOf,
                                   uint64_t offset, uint32_t attributes) {
  YPropertyRecord row = NamedRow<YPropertyRecord>(szName, pValueTypeOf, attributes);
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
