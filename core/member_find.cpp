// Member records: their lazy completion, the finders by display name and
// the search of a method by its procedure. One search body serves every
// table; a kind of finder is a row of traits (its table, where the table
// lives, its texts).
#include "core/member_find.h"

#include <atomic>
#include <cstring>

#include "core/check.h"
#include "core/identifier.h"
#include "core/member_records.h"
#include "core/object_internal.h"
#include "core/type_names.h"
#include "core/type_registry.h"
#include "text/string_floor.h"
#include "ycore/error.h"
#include "ycore/member.h"
#include "ycore/string.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// The texts of a table's checks.
struct TableText {
  // Named in the error when the rows are null although the count is not 0; the two count texts
  // serve a negative count.
  const char *arrayParam;
  const char *countMessage;
  const char *countParam;
};

// The order is bound to kTableTexts, because TextOf uses the value as an index: kParts is 4 and
// picks the "arpParts" row. A new table needs its row at the same position.
enum class Table { kConstants, kMethods, kProperties, kEvents, kParts, kEnumConstants };

constexpr TableText kTableTexts[] = {
    {"arConstants", "constantCount is less than zero", "constantCount"},
    {"arMethods", "methodCount is less than zero", "methodCount"},
    {"arProperties", "propertyCount is less than zero", "propertyCount"},
    {"arEvents", "eventCount is less than zero", "eventCount"},
    {"arpParts", "partCount is less than zero", "partCount"},
    {"arEnumConstants", "enumConstantCount is less than zero", "enumConstantCount"},
};

// The texts of a finder: its out parameter and the message of a miss.
struct FinderText {
  const char *outParam;
  const char *miss;
  bool missNamesName;  // the requested name is the miss's parameter
};

// Bound in the same way to kFinderTexts. kField is 7, whose row names "ppProperty" as its out
// parameter because a struct's fields are property records.
enum class Finder {
  kMethod,
  kProperty,
  kEvent,
  kObjectPart,
  kCollection,
  kDictionary,
  kArrayCollection,
  kField,
  kEnumConstant,
  kConstant,
};

constexpr FinderText kFinderTexts[] = {
    {"ppMethod", "Method with the specified name not found", false},
    {"ppProperty", "Property with the specified name not found", true},
    {"ppEvent", "Event with the specified name not found", false},
    {"ppPart", "Part with the specified name not found", false},
    {"ppCollection", "Collection with the specified name not found", false},
    {"ppDictionary", "Dictionary with the specified name not found", false},
    {"ppArrayCollection", "Array collection with the specified name not found", false},
    {"ppProperty", "Field with the specified name not found", false},
    {"ppEnumConstant", "Enum constant with the specified name not found", false},
    {"ppConstant", "Constant with the specified name not found", false},
};

constexpr const TableText &TextOf(Table t) { return kTableTexts[static_cast<int>(t)]; }
constexpr const FinderText &TextOf(Finder f) { return kFinderTexts[static_cast<int>(f)]; }

// The requested name: its 16-bit text, read once, and its hash, computed
// once when first needed.
class Name {
 public:
  // A hash of 0 stands for "not known yet" and is filled in by EnsureHash. A non-zero one is taken
  // on trust from the caller, so it must be what StringHash gives for the same name; otherwise
  // records with a cached hash would be passed over.
  Name(HYString hName, uint32_t hash) : h_(hName), hash_(hash) {}
  // Has to succeed before Empty or Equals is asked, since until then the name has length 0.
  // Nothing here takes a reference to the handle, so the caller keeps the string alive for as long
  // as the Name is used.
  YResult Read() { return ReadFormFast<char16_t>(h_, &text_, &length_); }
  HYString Handle() const { return h_; }
  bool Empty() const { return length_ == 0; }
  uint32_t Hash() const { return hash_; }
  YResult EnsureHash() {
    if (hash_ != 0) return kOk;
    return StringHash(h_, &hash_);
  }
  // The lengths are compared first, which keeps memcmp within both texts. The comparison is by
  // 16-bit unit, so "Name" and "name" differ; for a length of 4 it covers 8 bytes.
  bool Equals(const char16_t *text, int32_t length) const {
    return length == length_ &&
           memcmp(text, text_, static_cast<size_t>(length) * sizeof(char16_t)) == 0;
  }

 private:
  HYString h_;
  const char16_t *text_ = nullptr;
  int32_t length_ = 0;
  uint32_t hash_;
};

// Chooses the way of comparing at compile time: a record type with an hDisplayName member goes
// through MatchesCached, others through the formatter.
template <typename Record>
concept CachesName = requires(Record r) { r.hDisplayName; };

// Whether the record's display name is the requested one, whose hash is
// known: the record's hash first (completing the record when it has none
// yet), then its text. A hash is stored before its name is published, so a
// hash without a name is a completion under way: completing again waits
// for nothing and installs or finds the name.
template <typename Record>
[[gnu::always_inline]] inline YResult MatchesCached(Record &r, const Name &name, bool *pMatch) {
  // The hash and the name are plain members that another thread may be filling in at this moment,
  // so they are read through atomic_ref.
  std::atomic_ref<uint32_t> hash(r.nameHash);
  uint32_t value = hash.load(std::memory_order_relaxed);
  if (value == 0) [[unlikely]] {
    if (YResult res = CompleteDisplayName(r.szName, &r.hDisplayName, &r.nameHash); res < 0)
      return res;
    value = hash.load(std::memory_order_relaxed);
  }
  // A different hash settles the matter without touching the text. The result stays false, as
  // Matches set it beforehand.
  if (value != name.Hash()) return kOk;
  std::atomic_ref<HYString> slot(r.hDisplayName);
  // The acquire load makes the string's contents visible along with its handle. The relaxed loads
  // of the hash do not give that, which is why the name is loaded separately.
  HYString hDisplay = slot.load(std::memory_order_acquire);
  if (hDisplay == nullptr) [[unlikely]] {
    if (YResult res = CompleteDisplayName(r.szName, &r.hDisplayName, &r.nameHash); res < 0)
      return res;
    hDisplay = slot.load(std::memory_order_acquire);
  }
  const char16_t *text = nullptr;
  int32_t length = 0;
  // Equal hashes may still belong to different names, so the text has the last word.
  if (YResult res = ReadFormFast<char16_t>(hDisplay, &text, &length); res < 0) return res;
  *pMatch = name.Equals(text, length);
  return kOk;
}

// Callback for IdentifierFormatVisit. The context is the pair built in Matches: the requested
// name, and the place for the answer. A mismatch is a result and not an error, so it returns kOk
// either way.
YResult CompareFormatted(void *pContext, const char16_t *text, int32_t length) {
  auto *pMatch = static_cast<std::pair<const Name *, bool> *>(pContext);
  pMatch->second = pMatch->first->Equals(text, length);
  return kOk;
}

// Whether the record's display name is the requested one. Records that
// cache it compare hashes first; constants format their raw name anew.
template <typename Record>
YResult Matches(Record &r, Name &name, bool *pMatch) {
  *pMatch = false;
  if constexpr (CachesName<Record>) {
    return MatchesCached(r, name, pMatch);
  } else {
    std::pair<const Name *, bool> match{&name, false};
    // The formatted text is compared while the visitor is handed it, so nothing is stored in the
    // record and a later search formats the name again.
    if (YResult res = IdentifierFormatVisit(nullptr, r.szName, kIdentifierDefaultFormat,
                                            kIdentifierDefaultCount, CompareFormatted, &match);
        res < 0)
      return res;
    *pMatch = match.second;
    return kOk;
  }
}

// One table as a record holds it: rows, or pointers to rows (part lists).
template <typename Row>
struct View {
  // Borrowed from the record or the caller, never freed here. Rows and count are taken over as
  // they stand, so they mean nothing until CheckTable has accepted them.
  Row *rows = nullptr;
  int32_t count = 0;
};

// Null rows with a count of 0 are a valid empty table. The null test comes first: null rows with a
// count of -1 fail as a null argument, while real rows with -1 fail as out of range.
inline YResult CheckTable(const void *rows, int32_t count, Table table) {
  const TableText &t = TextOf(table);
  if (rows == nullptr && count != 0) [[unlikely]]
    return FailArg(kArgumentNull, t.arrayParam);
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, t.countMessage, t.countParam);
  return kOk;
}

// For tables whose records lie side by side. A part list cannot bind here, because its row type
// and the out parameter would deduce different records, so it takes the overload below.
template <typename Record>
inline YResult RowAt(Record *rows, int32_t i, Record **ppRow) {
  *ppRow = &rows[i];
  return kOk;
}
inline YResult RowAt(YPartRecord **rows, int32_t i, YPartRecord **ppRow) {
  // A null entry in a part list ends the search with an error; MethodInParts, by contrast, passes
  // over such entries.
  if (rows[i] == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pPart");
  *ppRow = rows[i];
  return kOk;
}

// Strips the pointer from a part list's rows: YPartRecord * becomes YPartRecord, and YMethodRecord
// stays itself. Searches over either layout can thus return a plain record pointer.
template <typename Row>
using RecordOf = std::remove_pointer_t<Row>;

// The one search: the first matching row of a checked table, or null.
template <typename Row>
YResult SearchTable(View<Row> view, Table table, bool allowEmpty, Name &name,
                    RecordOf<Row> **ppFound) {
  *ppFound = nullptr;
  // Comes before the test for an empty name, so that a malformed table is reported even when the
  // name could not match anything in it.
  if (YResult r = CheckTable(view.rows, view.count, table); r < 0) return r;
  // Where empty names are not admitted, one finds nothing and raises no error here; whether that
  // counts as a failure is for the caller to decide through Miss.
  if (name.Empty() && !allowEmpty) return kOk;
  if constexpr (CachesName<RecordOf<Row>>) {
    // MatchesCached relies on the name's hash being known, so it is computed before the first row.
    // An empty table needs none, and when a walk over base types reuses the Name, a non-zero hash
    // is not computed twice.
    if (view.count != 0) {
      if (YResult r = name.EnsureHash(); r < 0) return r;
    }
  }
  // The lowest index wins when two rows bear the same name. A row that cannot be read or completed
  // ends the search with its error, even if a later row would have matched.
  for (int32_t i = 0; i < view.count; ++i) {
    RecordOf<Row> *pRow = nullptr;
    if (YResult r = RowAt(view.rows, i, &pRow); r < 0) return r;
    bool match = false;
    if (YResult r = Matches(*pRow, name, &match); r < 0) return r;
    if (match) {
      *ppFound = pRow;
      return kOk;
    }
  }
  return kOk;
}

// Decides what a search without result means: kOk when mustExist is 0, otherwise kInvalidArgument
// with the finder's message. The property finder also passes the requested name to the error.
YResult Miss(Finder finder, uint32_t mustExist, HYString hName) {
  const FinderText &t = TextOf(finder);
  if (mustExist == 0) return kOk;
  if (t.missNamesName)
    return Reported(YErrorSetLastPNA(kInvalidArgument, t.miss, hName, 0, nullptr, 0));
  return Fail(kInvalidArgument, t.miss);
}

// The kind alone is not enough. The size must also cover the object type's record, because the
// callers go on to read members that lie beyond the common YType part.
bool IsObjectType(const YType *pType) {
  return IsObjectKind(pType->kind) && pType->size >= Y_OBJECT_TYPE_RECORD_SIZE;
}
bool IsStructType(const YType *pType) {
  return (pType->kind & Y_TYPE_KIND_STRUCT) != 0 && pType->size >= Y_STRUCT_TYPE_RECORD_SIZE;
}
bool IsEnumType(const YType *pType) {
  return (pType->kind & Y_TYPE_KIND_ENUM) != 0 && pType->size >= Y_ENUM_TYPE_RECORD_SIZE;
}

// A bare cast without a check; MethodOfType calls it only after IsObjectType has held.
inline YObjectType *ObjectOf(YType *pType) { return reinterpret_cast<YObjectType *>(pType); }

// Stands in where the table is a member of YType itself and so needs no test of kind or size.
inline bool AnyKind(const YType *) { return true; }

// A table that a record of type Owner holds in the members kRows and
// kCount, where the type's kind admits it.
template <typename Owner, typename RowT, RowT *Owner::*kRows, int32_t Owner::*kCount,
          Table kTableOf, bool (*kAdmits)(const YType *) = AnyKind>
struct TableAt {
  using Row = RowT;
  static constexpr Table kTable = kTableOf;
  // The members are template arguments, so the same body serves type records and part records
  // alike.
  static void Read(Owner *o, View<Row> *v) { *v = {o->*kRows, o->*kCount}; }
  // For a type record: the Owner is the type record of its kind.
  static bool Get(YType *t, View<Row> *v) {
    // Must precede the cast in Read: for a type of another kind or a shorter record, the Owner's
    // members would not be there to read.
    if (!kAdmits(t)) return false;
    Read(reinterpret_cast<Owner *>(t), v);
    return true;
  }
};

// The four part lists of an object type differ only in the two members named here. Their rows are
// pointers, so they pass through the null check in RowAt.
template <YPartRecord **YObjectType::*kList, int32_t YObjectType::*kCount>
using PartList = TableAt<YObjectType, YPartRecord *, kList, kCount, Table::kParts, IsObjectType>;

// The tables of a type, one per kind of finder: Get is false when the
// type's kind has no such table.
template <Finder kFinder>
struct TypeTable;
template <>
struct TypeTable<Finder::kMethod>
    : TableAt<YType, YMethodRecord, &YType::arMethods, &YType::methodCount, Table::kMethods> {};
template <>
struct TypeTable<Finder::kProperty> : TableAt<YType, YPropertyRecord, &YType::arProperties,
                                              &YType::propertyCount, Table::kProperties> {};
template <>
struct TypeTable<Finder::kEvent>
    : TableAt<YObjectType, YEventRecord, &YObjectType::arEvents, &YObjectType::eventCount,
              Table::kEvents, IsObjectType> {};
template <>
struct TypeTable<Finder::kObjectPart>
    : PartList<&YObjectType::arpObjectParts, &YObjectType::objectPartCount> {};
template <>
struct TypeTable<Finder::kCollection>
    : PartList<&YObjectType::arpCollectionParts, &YObjectType::collectionPartCount> {};
template <>
struct TypeTable<Finder::kDictionary>
    : PartList<&YObjectType::arpDictionaryParts, &YObjectType::dictionaryPartCount> {};
template <>
struct TypeTable<Finder::kArrayCollection>
    : PartList<&YObjectType::arpArrayCollectionParts,
               &YObjectType::arrayCollectionPartCount> {};
template <>
struct TypeTable<Finder::kEnumConstant>
    : TableAt<YEnumType, YEnumConstantRecord, &YEnumType::arEnumConstants,
              &YEnumType::enumConstantCount, Table::kEnumConstants, IsEnumType> {};
// A struct's fields share their place with a callback's parameter rows.
template <>
struct TypeTable<Finder::kField> {
  using Row = YPropertyRecord;
  // Fields are stored as property records, so a malformed field table is reported with the
  // property texts, "arProperties" and "propertyCount".
  static constexpr Table kTable = Table::kProperties;
  static bool Get(YType *t, View<Row> *v) {
    // A callback type would show its parameters in the same place, so the struct test has to come
    // before arFields is read.
    if (!IsStructType(t)) return false;
    YStructType *s = reinterpret_cast<YStructType *>(t);
    *v = {static_cast<YPropertyRecord *>(s->arFields), s->fieldCount};
    return true;
  }
};

// Collections, dictionaries and array collections compare an empty name.
constexpr bool AllowsEmpty(Finder f) {
  return f == Finder::kCollection || f == Finder::kDictionary || f == Finder::kArrayCollection;
}
// Methods and properties go on in the base of any kind; events and parts
// only from object types; fields and enum constants never.
bool BasesAdmitted(Finder f, YType *t) {
  switch (f) {
    case Finder::kMethod:
    case Finder::kProperty:
      return true;
    case Finder::kField:
    case Finder::kEnumConstant:
    case Finder::kConstant:
      return false;
    // Asked of the type just searched, not of its base, so the walk goes up from a type only while
    // that type is itself an object type.
    default:
      return IsObjectType(t);
  }
}

template <Finder kFinder>
YResult FindInType(YType *pType, HYString hName, uint32_t nameHash, uint32_t mustExist,
                   uint32_t searchBases, RecordOf<typename TypeTable<kFinder>::Row> **ppOut) {
  using T = TypeTable<kFinder>;
  // The checks run in a fixed order: the type, the out pointer, then reading the name. With
  // several bad arguments, the first of these decides the error.
  if (pType == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pType");
  if (ppOut == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, TextOf(kFinder).outParam);
  Name name(hName, nameHash);
  if (YResult r = name.Read(); r < 0) return r;
  // Searches the type itself and then its bases, nearest first. One Name serves the whole walk, so
  // its text is read once.
  for (YType *t = pType; t != nullptr;) {
    View<typename T::Row> view;
    // A kind without such a table is no error by itself; the walk goes on or ends by the rules
    // below.
    if (T::Get(t, &view)) {
      RecordOf<typename T::Row> *pFound = nullptr;
      if (YResult r = SearchTable(view, T::kTable, AllowsEmpty(kFinder), name, &pFound); r < 0)
        return r;
      // Returning at the nearest match lets a member of a derived type hide one of the same name
      // in its base.
      if (pFound != nullptr) {
        *ppOut = pFound;
        return kOk;
      }
    }
    // With searchBases 0 the loop ends after the first type. Fields and enum constants stop here
    // whatever the caller passed.
    if (searchBases == 0 || !BasesAdmitted(kFinder, t)) break;
    t = LinkedBaseOf(t);
  }
  // *ppOut is left untouched when a required name is missing, and set to null when the miss is
  // allowed.
  if (YResult r = Miss(kFinder, mustExist, hName); r < 0) return r;
  *ppOut = nullptr;
  return kOk;
}

// A table finder's common checks and search.
template <typename Row>
YResult FindInArray(View<Row> view, Table table, bool allowEmpty, HYString hName,
                    uint32_t *pNameHashCode, const char *outParam, RecordOf<Row> **ppOut) {
  // SearchTable makes this check again. Doing it here as well puts a malformed table ahead of a
  // null out pointer in the order of errors.
  if (YResult r = CheckTable(view.rows, view.count, table); r < 0) return r;
  if (pNameHashCode == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pNameHashCode");
  if (ppOut == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, outParam);
  Name name(hName, *pNameHashCode);
  if (YResult r = name.Read(); r < 0) return r;
  RecordOf<Row> *pFound = nullptr;
  // The hash goes back to the caller whether or not the search succeeded, so the same variable can
  // serve the next table. It is still 0 if it came in as 0 and nothing needed it, as with an empty
  // table.
  YResult r = SearchTable(view, table, allowEmpty, name, &pFound);
  *pNameHashCode = name.Hash();
  if (r < 0) return r;
  *ppOut = pFound;
  return kOk;
}

// A part record's own tables.
template <Finder kFinder>
struct PartTable;
// The part record is the Owner itself, so there is no kind to test: FindInPart uses Read and
// leaves Get, which takes a type, aside.
template <>
struct PartTable<Finder::kConstant>
    : TableAt<YPartRecord, YConstantRecord, &YPartRecord::arConstants,
              &YPartRecord::constantCount, Table::kConstants> {};
template <>
struct PartTable<Finder::kEvent> : TableAt<YPartRecord, YEventRecord, &YPartRecord::arEvents,
                                           &YPartRecord::eventCount, Table::kEvents> {};
template <>
struct PartTable<Finder::kMethod> : TableAt<YPartRecord, YMethodRecord, &YPartRecord::arMethods,
                                            &YPartRecord::methodCount, Table::kMethods> {};
template <>
struct PartTable<Finder::kProperty>
    : TableAt<YPartRecord, YPropertyRecord, &YPartRecord::arProperties,
              &YPartRecord::propertyCount, Table::kProperties> {};

template <Finder kFinder>
YResult FindInPart(YPartRecord *pPart, HYString hName, uint32_t nameHash, uint32_t mustExist,
                   typename PartTable<kFinder>::Row **ppOut) {
  using T = PartTable<kFinder>;
  if (pPart == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, "pPart");
  if (ppOut == nullptr) [[unlikely]]
    return FailArg(kArgumentNull, TextOf(kFinder).outParam);
  Name name(hName, nameHash);
  if (YResult r = name.Read(); r < 0) return r;
  View<typename T::Row> view;
  T::Read(pPart, &view);
  typename T::Row *pFound = nullptr;
  // An empty name is never compared in a part's tables, so it ends as a miss.
  if (YResult r = SearchTable(view, T::kTable, false, name, &pFound); r < 0) return r;
  // When the miss is allowed, control falls through and null is stored; when it is not, the out
  // parameter keeps its old value.
  if (pFound == nullptr) {
    if (YResult r = Miss(kFinder, mustExist, hName); r < 0) return r;
  }
  *ppOut = pFound;
  return kOk;
}

// The first method of a table whose procedure is pProc; a table that
// cannot be read holds none.
YMethodRecord *MethodWithProc(YMethodRecord *arMethods, int32_t count, YMemberProc pProc) {
  if (arMethods == nullptr) return nullptr;
  // A negative count runs no iteration, so such a table simply holds no match instead of raising
  // an error.
  for (int32_t i = 0; i < count; ++i)
    if (arMethods[i].pProc == pProc) return &arMethods[i];
  return nullptr;
}

YMethodRecord *MethodInParts(YPartRecord **arpParts, int32_t count, YMemberProc pProc) {
  if (arpParts == nullptr) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    // Skips an empty entry and carries on, since this search has no way to report an error.
    if (arpParts[i] == nullptr) continue;
    if (YMethodRecord *m = MethodWithProc(arpParts[i]->arMethods, arpParts[i]->methodCount, pProc))
      return m;
  }
  return nullptr;
}

YMethodRecord *MethodOfType(YType *pType, YMemberProc pProc) {
  // The type's own methods take precedence over those of its parts.
  if (YMethodRecord *m = MethodWithProc(pType->arMethods, pType->methodCount, pProc)) return m;
  if (!IsObjectType(pType)) return nullptr;
  YObjectType *o = ObjectOf(pType);
  // The order matters when one procedure appears in several lists: object parts are tried first,
  // then collections, dictionaries and array collections, and the first hit is returned.
  const View<YPartRecord *> lists[] = {
      {o->arpObjectParts, o->objectPartCount},
      {o->arpCollectionParts, o->collectionPartCount},
      {o->arpDictionaryParts, o->dictionaryPartCount},
      {o->arpArrayCollectionParts, o->arrayCollectionPartCount},
  };
  for (const auto &list : lists)
    if (YMethodRecord *m = MethodInParts(list.rows, list.count, pProc)) return m;
  return nullptr;
}

template <typename Record>
YResult Complete(Record *pRecord) {
  // The same call that MatchesCached makes on demand, so completing a record ahead of time only
  // saves the first search that work.
  return CompleteDisplayName(pRecord->szName, &pRecord->hDisplayName, &pRecord->nameHash);
}

}  // namespace

YResult YTypeFindMethodRecord(YType *pType, HYString hName, uint32_t nameHash,
                              uint32_t mustExist, uint32_t searchBases,
                              YMethodRecord **ppMethod) {
  return FindInType<Finder::kMethod>(pType, hName, nameHash, mustExist, searchBases, ppMethod);
}
YResult YTypeFindPropertyRecord(YType *pType, HYString hName, uint32_t nameHash,
                                uint32_t mustExist, uint32_t searchBases,
                                YPropertyRecord **ppProperty) {
  return FindInType<Finder::kProperty>(pType, hName, nameHash, mustExist, searchBases,
                                       ppProperty);
}
// A quick attempt that completes no record and computes no hash. True means that the property was
// found; false means only that it was not settled here, in which case *ppProperty is not written.
// YTypeFindPropertyRecord gives the full answer. The hash must belong to the text.
bool FindReadyPropertyRecord(YType *pType, const char16_t *text, int32_t length, uint32_t hash,
                             YPropertyRecord **ppProperty) {
  if (length == 0) return false;
  for (YType *t = pType; t != nullptr; t = LinkedBaseOf(t)) {
    View<YPropertyRecord> view;
    // The result can be ignored, because properties sit in YType and AnyKind admits any type.
    TypeTable<Finder::kProperty>::Get(t, &view);
    if ((view.rows == nullptr && view.count != 0) || view.count < 0) return false;
    for (int32_t i = 0; i < view.count; ++i) {
      YPropertyRecord &r = view.rows[i];
      const uint32_t value = std::atomic_ref<uint32_t>(r.nameHash).load(std::memory_order_relaxed);
      // A record without a hash might be the very one sought. Passing over it could return a later
      // row or a base's property of the same name, so the attempt is given up.
      if (value == 0) return false;
      if (value != hash) continue;
      const HYString hDisplay =
          std::atomic_ref<HYString>(r.hDisplayName).load(std::memory_order_acquire);
      const char16_t *display = nullptr;
      int32_t displayLength = 0;
      // The same holds when the hash matches but the name is not published yet, or its text cannot
      // be had directly.
      if (hDisplay == nullptr || !PeekForm(hDisplay, &display, &displayLength)) return false;
      if (displayLength == length &&
          memcmp(display, text, static_cast<size_t>(length) * sizeof(char16_t)) == 0) {
        *ppProperty = &r;
        return true;
      }
    }
  }
  return false;
}
YResult YTypeFindEventRecord(YType *pType, HYString hName, uint32_t nameHash,
                             uint32_t mustExist, uint32_t searchBases, YEventRecord **ppEvent) {
  return FindInType<Finder::kEvent>(pType, hName, nameHash, mustExist, searchBases, ppEvent);
}
YResult YTypeFindObjectPartRecord(YType *pType, HYString hName, uint32_t nameHash,
                                  uint32_t mustExist, uint32_t searchBases, YPartRecord **ppPart) {
  return FindInType<Finder::kObjectPart>(pType, hName, nameHash, mustExist, searchBases, ppPart);
}
YResult YTypeFindCollectionRecord(YType *pType, HYString hName, uint32_t nameHash,
                                  uint32_t mustExist, uint32_t searchBases,
                                  YPartRecord **ppCollection) {
  return FindInType<Finder::kCollection>(pType, hName, nameHash, mustExist, searchBases,
                                         ppCollection);
}
YResult YTypeFindDictionaryRecord(YType *pType, HYString hName, uint32_t nameHash,
                                  uint32_t mustExist, uint32_t searchBases,
                                  YPartRecord **ppDictionary) {
  return FindInType<Finder::kDictionary>(pType, hName, nameHash, mustExist, searchBases,
                                         ppDictionary);
}
YResult YTypeFindArrayCollectionRecord(YType *pType, HYString hName, uint32_t nameHash,
                                       uint32_t mustExist, uint32_t searchBases,
                                       YPartRecord **ppArrayCollection) {
  return FindInType<Finder::kArrayCollection>(pType, hName, nameHash, mustExist, searchBases,
                                              ppArrayCollection);
}
YResult YTypeFindFieldRecord(YType *pType, HYString hName, uint32_t nameHash, uint32_t mustExist,
                             YPropertyRecord **ppProperty) {
  // Fields have no search through bases, so that argument is fixed at 0.
  return FindInType<Finder::kField>(pType, hName, nameHash, mustExist, 0, ppProperty);
}
YResult YTypeFindEnumConstantRecord(YType *pType, HYString hName, uint32_t /*nameHash*/,
                                    uint32_t mustExist, YEnumConstantRecord **ppEnumConstant) {
  // The caller's hash is ignored. With 0, the Name works out its own if the comparison turns out
  // to need one.
  return FindInType<Finder::kEnumConstant>(pType, hName, 0, mustExist, 0, ppEnumConstant);
}

YResult YTypeFindEventRecordInArray(YEventRecord *arEvents, int32_t eventCount, HYString hName,
                                    uint32_t *pNameHashCode, YEventRecord **ppEvent) {
  return FindInArray(View<YEventRecord>{arEvents, eventCount}, Table::kEvents, false, hName,
                     pNameHashCode, "ppEvent", ppEvent);
}
YResult YTypeFindPartRecordInArray(YPartRecord **arpParts, int32_t partCount,
                                   uint32_t allowEmptyName, HYString hName,
                                   uint32_t *pNameHashCode, YPartRecord **ppPart) {
  // The array does not tell which kind of part it holds, so the caller says whether an empty name
  // may match.
  return FindInArray(View<YPartRecord *>{arpParts, partCount}, Table::kParts,
                     allowEmptyName != 0, hName, pNameHashCode, "ppPart", ppPart);
}
YResult YTypeFindConstantRecordInArray(YConstantRecord *arConstants, int32_t constantCount,
                                       HYString hName, YConstantRecord **ppConstant) {
  // FindInArray insists on a place for the hash; what it stores there is dropped.
  uint32_t unused = 0;
  return FindInArray(View<YConstantRecord>{arConstants, constantCount}, Table::kConstants, false,
                     hName, &unused, "ppConstant", ppConstant);
}

// This and the three finders after it look in one part only: there is no search through bases and
// an empty name is a miss.
YResult YObjectPartFindConstantRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                      uint32_t mustExist, YConstantRecord **ppConstant) {
  return FindInPart<Finder::kConstant>(pPart, hName, nameHash, mustExist, ppConstant);
}
YResult YObjectPartFindEventRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                   uint32_t mustExist, YEventRecord **ppEvent) {
  return FindInPart<Finder::kEvent>(pPart, hName, nameHash, mustExist, ppEvent);
}
YResult YObjectPartFindMethodRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                    uint32_t mustExist, YMethodRecord **ppMethod) {
  return FindInPart<Finder::kMethod>(pPart, hName, nameHash, mustExist, ppMethod);
}
YResult YObjectPartFindPropertyRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                      uint32_t mustExist, YPropertyRecord **ppProperty) {
  return FindInPart<Finder::kProperty>(pPart, hName, nameHash, mustExist, ppProperty);
}

// Looks through the type and its parts, then does the same for each base, until the first match.
// Not finding the procedure is a success with a null result.
YResult YTypeFindMethodRecordByProc(YType *pType, YMemberProc pProc, YMethodRecord **ppMethod) {
  Y_CHECK_NULL(pType);
  Y_CHECK_NULL(ppMethod);
  YMethodRecord *pFound = nullptr;
  // Without this test, a null procedure would match the first record whose own pProc is null.
  if (pProc != nullptr)
    for (YType *t = pType; t != nullptr && pFound == nullptr; t = LinkedBaseOf(t))
      pFound = MethodOfType(t, pProc);
  *ppMethod = pFound;
  return kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeCompleteMethodRecord(YMethodRecord *pMethod) {
  Y_CHECK_NULL(pMethod);
  return Complete(pMethod);
}
Y_API YResult YTypeCompleteEventRecord(YEventRecord *pEvent) {
  Y_CHECK_NULL(pEvent);
  return Complete(pEvent);
}
Y_API YResult YTypeCompletePartRecord(YPartRecord *pPart) {
  Y_CHECK_NULL(pPart);
  return Complete(pPart);
}
