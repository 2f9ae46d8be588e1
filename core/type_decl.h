// How the library declares a type.
//
// Layering. The floor is core/ with the string (text/), the list
// (collections/), TLS, monitors and RW locks (threading/) and the library
// loader (plugins/dll). Floor files include public headers and floor headers
// only, never a header of an upper file; the floor reaches upper code only
// through the start-up slots (core/startup_slots.h) and the operation slots
// that upper code fills before the attach. Upper code may include this
// header.
//
// Declaring a type. Write one constexpr TypeDecl: name, type code, kind,
// record and instance sizes, base, attributes, the value operations of its
// kind of storage (core/value_storage.h: handles, plain values; enums have
// none) and, for an object type, the operations it brings (an empty slot
// takes the base's at registration). Member tables are arrays (.methods =
// kFooMethods); an enum's constants come from its header's list
// (Y_ENUM_ROWS). Then give it its TypeOf:
//
//   constexpr TypeDecl kFooDecl{.szName = u"YFoo",
//                               .kind = kObjectKind,
//                               .size = Y_OBJECT_TYPE_RECORD_SIZE,
//                               .instanceSize = sizeof(YFooRecord),
//                               .base = kObjectBase,
//                               .object = {.pDispose = &DisposeFoo}};
//   Y_API YResult YFooTypeOf(HYType *phType) {
//     return ycore::DeclaredType<kFooDecl>::TypeOf(phType);
//   }
//
// A type listed in the core module's table (core/core_module.cpp) takes its
// place there as soon as its TypeOf is linked in; flipping its entry from
// Y_LATER to Y_NOW only makes a missing TypeOf fail the link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "core/type_registry.h"
#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace ycore {

// A member table: read-only rows the record points at, and their count.
template <typename Row>
struct Rows {
  const Row *rows = nullptr;
  int32_t count = 0;
  constexpr Rows() = default;
  template <size_t N>
  constexpr Rows(const Row (&array)[N]) : rows(array), count(static_cast<int32_t>(N)) {}
  // Into a record's array and count. The records take non-const pointers;
  // nothing writes through them.
  void To(Row *&arRows, int32_t &rowCount) const {
    arRows = const_cast<Row *>(rows);
    rowCount = count;
  }
};

// Struct fields (property rows) or callback parameters (parameter rows).
struct FieldRows {
  const void *rows = nullptr;
  int32_t count = 0;
  constexpr FieldRows() = default;
  template <typename Row, size_t N>
  constexpr FieldRows(const Row (&array)[N]) : rows(array), count(static_cast<int32_t>(N)) {}
};

// The eight value operations of a record, in its order.
#define Y_VALUE_OPERATIONS(X)                                                   \
  X(pFreeValue) X(pCopyValue) X(pSetValue) X(pEqualsValue) X(pCompareValue) \
  X(pHashValue) X(pValueToString) X(pParseValue)

struct ValueOps {
#define Y_SLOT(slot) decltype(YType::slot) slot = nullptr;
  Y_VALUE_OPERATIONS(Y_SLOT)
#undef Y_SLOT
};

// The object operations, in the record's order: 1 to 4 are each level's
// own, 5 to 33 an empty slot takes from the base.
#define Y_OBJECT_OPERATIONS(X)                                                           \
  X(pStaticInit) X(pStaticUninit) X(pInit) X(pDispose) X(pCreate) X(pFree) X(pEquals)   \
  X(pCompare) X(pHash) X(pToString) X(pParse) X(pGetOwner) X(pSetFlags) X(pClone)       \
  X(pGetDynamicMethods) X(pGetDynamicProperties) X(pGetDynamicEvents) X(pReset)         \
  X(pGetProperty) X(pSetProperty) X(pResetProperty) X(pBeforePropertyWrite)             \
  X(pCopyProperties) X(pCaptureProperties) X(pGetDefaultPropertyName) X(pInvoke)        \
  X(pInvokeWithPropertyBag) X(pAddEventHandler) X(pRemoveEventHandler) X(pSaveToStream) \
  X(pGetSize) X(pSaveToMemory) X(pRaisePropertyChanged)

struct ObjectOps {
#define Y_SLOT(slot) decltype(YObjectType::slot) slot = nullptr;
  Y_OBJECT_OPERATIONS(Y_SLOT)
#undef Y_SLOT
};

// The base a record names, with the sizes it knows the base by.
struct BaseDecl {
  YTypeOfProc pTypeOf = nullptr;
  uint64_t size = 0;
  uint64_t instanceSize = 0;
};

inline constexpr BaseDecl kObjectBase{YObjectTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(YObject)};

inline constexpr uint32_t kObjectKind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
inline constexpr uint32_t kCallbackKind = Y_TYPE_KIND_CALLBACK | Y_TYPE_KIND_HANDLE;
inline constexpr uint32_t kEnumKind = Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM;

// Operations a derived object type appends after pRaisePropertyChanged: a
// constexpr struct of its procedures, copied in at offset 720.
struct RecordTail {
  const void *slots = nullptr;
  uint64_t size = 0;
  constexpr RecordTail() = default;
  template <typename Tail>
  constexpr RecordTail(const Tail &tail) : slots(&tail), size(sizeof(Tail)) {}
};

// One type: everything its record holds before registration.
struct TypeDecl {
  const char16_t *szName = nullptr;
  YTypeCode typeCode = YTCOther;
  uint32_t kind = 0;
  uint64_t size = Y_TYPE_RECORD_SIZE;  // the record's size
  uint64_t instanceSize = 0;
  BaseDecl base{};
  YModuleOfProc pModuleOf = YCoreModuleOf;
  YAttributes attributes = YAPublic;
  uint32_t headerFlags = Y_OBJECT_STATIC_FLAGS;  // 0: a counted record
  const char16_t *szEnumAbbreviation = nullptr;
  YTypeOfProc pUseInsteadTypeOf = nullptr;
  uint32_t equatable = 0, comparable = 0, parsable = 0;
  ValueOps value{};
  Rows<YConstantRecord> constants{};
  Rows<YMethodRecord> methods{};
  Rows<YPropertyRecord> properties{};
  // Struct and callback kinds.
  FieldRows fields{};
  // Enum kind.
  Rows<YEnumConstantRecord> enumConstants{};
  YTypeOfProc pEnumAlternativeTypeOf = nullptr;
  // Object kind.
  ObjectOps object{};
  YTypeOfProc pOwnerTypeOf = nullptr;
  uint32_t cloneable = 0, serializable = 0, memorySerializable = 0;
  Rows<YMethodRecord> constructors{};
  Rows<YEventRecord> events{};
  Rows<YPartRecord *> objectParts{}, collectionParts{}, dictionaryParts{},
      arrayCollectionParts{};
  RecordTail tail{};
};

// A static object type: no instances; its functions are the type's members.
constexpr TypeDecl StaticObjectDecl(const char16_t *szName) {
  return TypeDecl{.szName = szName,
                  .kind = kObjectKind,
                  .size = Y_OBJECT_TYPE_RECORD_SIZE,
                  .instanceSize = sizeof(YObject),
                  .base = kObjectBase,
                  .attributes = YAStatic | YAPublic};
}

// An enum over base (YInt32): basic and enum kind, type code Other, 4-byte
// values, no value operations (registration copies none from the base for
// enums; enum text goes by constant name).
template <size_t N>
constexpr TypeDecl EnumDecl(const char16_t *szName, const char16_t *szAbbreviation,
                            YAttributes attributes, const YEnumConstantRecord (&rows)[N],
                            BaseDecl base) {
  return TypeDecl{.szName = szName,
                  .kind = kEnumKind,
                  .size = Y_ENUM_TYPE_RECORD_SIZE,
                  .instanceSize = sizeof(int32_t),
                  .base = base,
                  .attributes = attributes,
                  .szEnumAbbreviation = szAbbreviation,
                  .equatable = 1,
                  .comparable = 1,
                  .parsable = 1,
                  .enumConstants = rows};
}

// An enum's constant rows from the list its public header declares the
// constants with (X(Name, Value) rows; see Y_ENUM_MEMBER): each row's name
// is the constant's without the enum's prefix. At namespace scope:
//   Y_ENUM_ROWS(kShapeConstants, YSH, Y_SHAPE_CONSTANTS)
#define Y_ENUM_CONSTANT_ROW(Name, Value) \
  {&(u"" #Name)[kEnumPrefixLength], static_cast<int32_t>(Name), 0},
#define Y_ENUM_ROWS(Var, Prefix, List)                                              \
  namespace Var##Rows {                                                             \
  constexpr size_t kEnumPrefixLength = sizeof(u"" #Prefix) / sizeof(char16_t) - 1; \
  constexpr YEnumConstantRecord kRows[] = {List(Y_ENUM_CONSTANT_ROW)};             \
  }                                                                                 \
  constexpr const auto &Var = Var##Rows::kRows;

// What a declaration must hold for its record to carry it.
consteval bool DeclIsSound(const TypeDecl &d) {
  const bool object = (d.kind & kObjectKind) == kObjectKind && !(d.kind & Y_TYPE_KIND_CALLBACK);
  const bool hasFields = d.fields.count != 0;
  const bool hasEnum = d.enumConstants.count != 0 || d.pEnumAlternativeTypeOf != nullptr;
  if (d.szName == nullptr) return false;
  if (object && d.size < Y_OBJECT_TYPE_RECORD_SIZE) return false;
  if (hasFields && (object || !(d.kind & (Y_TYPE_KIND_STRUCT | Y_TYPE_KIND_CALLBACK)) ||
                    d.size < Y_STRUCT_TYPE_RECORD_SIZE))
    return false;
  if (hasEnum && (!(d.kind & Y_TYPE_KIND_ENUM) || d.size < Y_ENUM_TYPE_RECORD_SIZE)) return false;
  if (d.tail.size != 0 && (!object || d.size != Y_OBJECT_TYPE_RECORD_SIZE + d.tail.size))
    return false;
  return true;
}

// The one registration path: fills pRecord (d.size bytes) from d and hands
// it to the registry. Every TypeOf's init procedure ends here.
YResult InitDeclaredRecord(const TypeDecl &d, void *pRecord, void **ppType);

// The record type a declaration's size calls for.
template <uint64_t kSize>
using RecordFor = std::conditional_t<
    kSize == Y_TYPE_RECORD_SIZE, YType,
    std::conditional_t<kSize == Y_STRUCT_TYPE_RECORD_SIZE, YStructType,
                       std::conditional_t<kSize == Y_ENUM_TYPE_RECORD_SIZE, YEnumType,
                                          YObjectType>>>;

// A declared type: its record, its handle variable, its init procedure and
// TypeOf. Record is the record's struct when the type appends operations.
template <const TypeDecl &kDecl, typename Record = RecordFor<kDecl.size>>
class DeclaredType {
  static_assert(DeclIsSound(kDecl), "the record cannot carry this declaration");
  static_assert(sizeof(Record) == kDecl.size, "the record's size is not the declared one");

 public:
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(&Init, &handle_, phType); }
  static YResult Init(void **ppType) { return InitDeclaredRecord(kDecl, &record_, ppType); }
  static Record &record() { return record_; }

 private:
  static constinit inline Record record_{};
  static constinit inline HYType handle_ = nullptr;
};

}  // namespace ycore
