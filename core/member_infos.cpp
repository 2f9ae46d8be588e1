// The declared members of a type as member infos: enumeration per kind, the
// lookups by name, every overload of a method, and the infos of records
// found by procedure or by address. Not floor: it makes infos.
#include "core/member_infos.h"

#include <type_traits>

#include "core/check.h"
#include "core/member_find.h"
#include "core/member_records.h"
#include "core/text_arg.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "reflection/member_info.h"
#include "ycore/declared_members.h"
#include "ycore/list.h"
#include "ycore/memory.h"
#include "ycore/string.h"

namespace ycore {
namespace {

// Each declared-member call runs in the same steps: check the type, let a kind struct fill a Shown
// with the type's raw tables, then count, index or walk the rows and turn records into info
// objects through the creator stored with each table. The kind structs differ only in record type,
// filtering and which tables they add, so one set of templates serves them all. Lookups by name
// bypass Shown's filter: they ask the record finders for the type's own tables and hand a found
// record to its creator, a miss becoming a null info with success. Macros at the end stamp out the
// exported functions from these templates.
template <typename Record>
using Creator = YResult (*)(HYType, Record *, HYObject *);

// One table of a type: rows in place, or (parts) pointers to them.
template <typename Record, bool kIndirect>
struct List {
  using Row = std::conditional_t<kIndirect, Record *, Record>;
  // Points straight into the type record; a List copies the pointer and the count, never the rows,
  // so it is only good while the type's tables stay in place.
  Row *rows = nullptr;
  int32_t count = 0;
  // Kept per list and not per kind, because object parts, collections and dictionaries share one
  // record type but need different infos.
  Creator<Record> create = nullptr;
  // Gives the record's address in both layouts, so callers hand on a pointer to the type's own
  // record and not to a copy. The index is not checked here; callers stay within count.
  Record *At(int32_t i) const {
    if constexpr (kIndirect)
      return rows[i];
    else
      return &rows[i];
  }
};

// What a kind shows of a type, in order: its one table, or the object
// parts, collections and dictionaries one after another. No list: the
// type's kind has no such members.
template <typename Record, bool kIndirect>
struct Shown {
  // Add does not test this limit, so a kind may add at most three tables to one Shown. PartKind
  // uses all three; a fourth table needs a larger value here.
  static constexpr int32_t kMaxLists = 3;
  List<Record, kIndirect> lists[kMaxLists];
  int32_t listCount = 0;
  // Set by TablesOf before the tables are added. A Shown built without TablesOf, as in
  // CollectMethods, keeps false and so shows every row.
  bool filtered = false;  // Public rows only

  // A table as a record holds it: a negative count or rows missing for a
  // non-zero count are refused, as the finders refuse them.
  YResult Add(List<Record, kIndirect> list, const char *rowsParam, const char *countMessage,
              const char *countParam) {
    // Null rows with a count of 0 are an ordinary empty table and are added as such. This test
    // comes first, so null rows with a negative count report the missing rows, not the count.
    if (list.rows == nullptr && list.count != 0) return FailArg(kArgumentNull, rowsParam);
    if (list.count < 0) return Fail(kArgumentOutOfRange, countMessage, countParam);
    lists[listCount++] = list;
    return kOk;
  }
  // With the filter on, a null entry of a pointer table counts as not shown, which also keeps the
  // attributes from being read through it. With the filter off no row is looked at, and every one
  // passes.
  bool Passes(const Record *p) const {
    return !filtered || (p != nullptr && (p->attributes & YAPublic) != 0);
  }
  // The number of rows before filtering: an upper bound for Count, and the size DeclaredAll
  // allocates. Of 4 rows with 3 Public ones, Rows gives 4 and a filtered Count gives 3.
  int32_t Rows() const {
    int32_t n = 0;
    for (int32_t k = 0; k < listCount; ++k) n += lists[k].count;
    return n;
  }
  int32_t Count() const {
    if (!filtered) return Rows();
    int32_t n = 0;
    for (int32_t k = 0; k < listCount; ++k)
      for (int32_t i = 0; i < lists[k].count; ++i) n += Passes(lists[k].At(i)) ? 1 : 0;
    return n;
  }
  // The index-th shown row and its list's creator; false beyond the last.
  bool Find(int32_t index, Record **ppRecord, Creator<Record> *pCreate) const {
    for (int32_t k = 0; k < listCount; ++k) {
      const List<Record, kIndirect> &list = lists[k];
      // Unfiltered, the index addresses the rows directly.
      int32_t i = filtered ? 0 : index;
      // The wanted row is now i itself, so the countdown must start at 0 for the first row visited
      // to be the hit.
      if (!filtered) index = 0;
      for (; i < list.count; ++i) {
        if (!Passes(list.At(i))) continue;
        if (index-- == 0) {
          *ppRecord = list.At(i);
          *pCreate = list.create;
          return true;
        }
      }
      // Reached unfiltered only when i was at or past the end of this list; what is left over
      // becomes the index into the next. With lists of 2 and 3 rows, index 3 leaves 3 - 2 = 1 and
      // finds the second row of the second list.
      if (!filtered) index = i - list.count;
    }
    return false;
  }
};

// Spells out the last three arguments of Shown::Add. Y_TABLE(arEvents, eventCount) gives
// "arEvents", "eventCount is less than zero" and "eventCount". The arguments are only turned into
// text, so they need not name real fields: all three part lists report arpParts and partCount.
#define Y_TABLE(rows, count) #rows, #count " is less than zero", #count

// The kind bit alone is not enough for the cast to YEnumType: the record must also be large enough
// to hold the enum fields. A shorter one is treated as having no enum constants, and its memory
// past the end is not read.
bool IsEnumType(const YType *t) {
  return (t->kind & Y_TYPE_KIND_ENUM) != 0 && t->size >= Y_ENUM_TYPE_RECORD_SIZE;
}

// The kinds: record, whether the Public filter applies, and the tables a
// type of the kind has.
struct EnumConstantKind {
  using Record = YEnumConstantRecord;
  // Unfiltered: enum constants are listed whatever the non-public switch says.
  static constexpr bool kIndirect = false, kFiltered = false;
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    // Returning kOk without adding a list is how a kind says "no such members": the count is then
    // 0, the array null, and every index out of range.
    if (!IsEnumType(t)) return kOk;
    YEnumType *e = reinterpret_cast<YEnumType *>(t);
    return s.Add({e->arEnumConstants, e->enumConstantCount, &YEnumConstantInfoCreate},
                 Y_TABLE(arEnumConstants, enumConstantCount));
  }
};
struct FieldKind {
  using Record = YPropertyRecord;
  // Fields use the property record but not the property filter, so a struct's non-public fields
  // are listed too.
  static constexpr bool kIndirect = false, kFiltered = false;
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    if ((t->kind & Y_TYPE_KIND_STRUCT) == 0) return kOk;
    int32_t count = 0;
    YPropertyRecord *rows = FieldsOf(t, &count);
    return s.Add({rows, count, &YPropertyInfoCreate}, Y_TABLE(arProperties, propertyCount));
  }
};
struct ConstantKind {
  using Record = YConstantRecord;
  static constexpr bool kIndirect = false, kFiltered = true;
  // The constant table sits in the common YType part, so no kind test or cast is needed; methods
  // and properties are the same.
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    return s.Add({t->arConstants, t->constantCount, &YConstantInfoCreate},
                 Y_TABLE(arConstants, constantCount));
  }
};
struct ConstructorKind {
  using Record = YMethodRecord;
  static constexpr bool kIndirect = false, kFiltered = true;
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    // The kind test must come before the cast, since the constructor table exists only in the
    // larger YObjectType.
    if (!IsObjectKind(t->kind)) return kOk;
    YObjectType *o = reinterpret_cast<YObjectType *>(t);
    // Constructors are method records and come out as method infos, but from their own table; the
    // method enumeration does not include them.
    return s.Add({o->arConstructors, o->constructorCount, &YMethodInfoCreate},
                 Y_TABLE(arConstructors, constructorCount));
  }
};
struct MethodKind {
  using Record = YMethodRecord;
  static constexpr bool kIndirect = false, kFiltered = true;
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    return s.Add({t->arMethods, t->methodCount, &YMethodInfoCreate},
                 Y_TABLE(arMethods, methodCount));
  }
};
struct PropertyKind {
  using Record = YPropertyRecord;
  static constexpr bool kIndirect = false, kFiltered = true;
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    return s.Add({t->arProperties, t->propertyCount, &YPropertyInfoCreate},
                 Y_TABLE(arProperties, propertyCount));
  }
};
struct EventKind {
  using Record = YEventRecord;
  static constexpr bool kIndirect = false, kFiltered = true;
  static YResult Tables(YType *t, Shown<Record, false> &s) {
    if (!IsObjectKind(t->kind)) return kOk;
    YObjectType *o = reinterpret_cast<YObjectType *>(t);
    return s.Add({o->arEvents, o->eventCount, &YEventInfoCreate}, Y_TABLE(arEvents, eventCount));
  }
};
// Array collections are not enumerated: they are found by name.
struct PartKind {
  using Record = YPartRecord;
  static constexpr bool kIndirect = true, kFiltered = true;
  // One index runs through the three lists. With 2 object parts, 1 collection and 3 dictionaries,
  // unfiltered, index 2 is the collection and index 3 the first dictionary. Each table is checked
  // as it is added, so a malformed dictionary table fails the whole call, even for an index that
  // falls among the object parts.
  static YResult Tables(YType *t, Shown<Record, true> &s) {
    if (!IsObjectKind(t->kind)) return kOk;
    YObjectType *o = reinterpret_cast<YObjectType *>(t);
    if (YResult r = s.Add({o->arpObjectParts, o->objectPartCount, &YObjectPartInfoCreate},
                          Y_TABLE(arpParts, partCount));
        r < 0)
      return r;
    if (YResult r = s.Add({o->arpCollectionParts, o->collectionPartCount, &YCollectionInfoCreate},
                          Y_TABLE(arpParts, partCount));
        r < 0)
      return r;
    return s.Add({o->arpDictionaryParts, o->dictionaryPartCount, &YDictionaryInfoCreate},
                 Y_TABLE(arpParts, partCount));
  }
};

#undef Y_TABLE

template <typename Kind>
using ShownOf = Shown<typename Kind::Record, Kind::kIndirect>;

// The type checks every declared-member function starts with.
[[gnu::always_inline]] inline YResult CheckType(HYType hType) {
  // The null test has to come first, because the availability test goes through the handle.
  Y_CHECK_NULL(hType);
  if (!TypeIsAvailable(AsType(hType))) return FailTypeNotAvailable();
  return kOk;
}

// The switch is read once per call, so that a count and the rows it counts
// agree within the call.
template <typename Kind>
YResult TablesOf(HYType hType, ShownOf<Kind> *pShown) {
  // For kinds that are not filtered, the && stops before the switch is read.
  pShown->filtered = Kind::kFiltered && !ReturnNonPublicMembers();
  return Kind::Tables(AsType(hType), *pShown);
}

// Counts what DeclaredAt can reach under the same switch setting, so indexes 0 to count - 1 are
// the valid ones. The switch is read anew by each call; if it changes between a count and an index
// call, the two may disagree.
template <typename Kind>
YResult DeclaredCount(HYType hType, uint32_t *pValue) {
  if (YResult r = CheckType(hType); r < 0) return r;
  Y_CHECK_NULL(pValue);
  ShownOf<Kind> shown;
  if (YResult r = TablesOf<Kind>(hType, &shown); r < 0) return r;
  *pValue = static_cast<uint32_t>(shown.Count());
  return kOk;
}

template <typename Kind>
YResult DeclaredAt(HYType hType, int32_t index, HYObject *phValue) {
  if (YResult r = CheckType(hType); r < 0) return r;
  // Refused before Find, whose unfiltered path would otherwise use a negative index as a row
  // number.
  Y_CHECK_NOT_NEGATIVE(index);
  ShownOf<Kind> shown;
  if (YResult r = TablesOf<Kind>(hType, &shown); r < 0) return r;
  typename Kind::Record *pRecord = nullptr;
  Creator<typename Kind::Record> create = nullptr;
  if (!shown.Find(index, &pRecord, &create)) return FailArg(kArgumentOutOfRange, "index");
  return create(hType, pRecord, phValue);
}

// The outputs are written only on success, so a failed call leaves the caller's array and count as
// they were.
template <typename Kind>
YResult DeclaredAll(HYType hType, HYObject **parhValues, int32_t *pValueCount) {
  if (YResult r = CheckType(hType); r < 0) return r;
  Y_CHECK_NULL(parhValues);
  Y_CHECK_NULL(pValueCount);
  ShownOf<Kind> shown;
  if (YResult r = TablesOf<Kind>(hType, &shown); r < 0) return r;
  const int32_t rows = shown.Rows();
  // Tests the unfiltered rows. A type without rows gives a null array, while one whose rows are
  // all filtered out gives a non-null array with count 0.
  if (rows == 0) {
    *parhValues = nullptr;
    *pValueCount = 0;
    return kOk;
  }
  HYObject *arh = nullptr;
  // Sized by all rows, not just those that pass, which saves a separate counting walk. With 4 rows
  // and 3 Public ones the array has 4 slots and the reported count is 3.
  if (YResult r = YCAllocArray(sizeof(HYObject), rows, reinterpret_cast<void **>(&arh)); r < 0)
    return r;
  int32_t made = 0;
  for (int32_t k = 0; k < shown.listCount; ++k) {
    const auto &list = shown.lists[k];
    for (int32_t i = 0; i < list.count; ++i) {
      auto *p = list.At(i);
      if (!shown.Passes(p)) continue;
      if (YResult r = list.create(hType, p, &arh[made]); r < 0) {
        // Only the first made entries hold infos; the failed slot and those after it must not be
        // released as objects, so the count passed is made and not rows.
        YObjectUnrefArray(arh, made);
        return r;
      }
      // Advances only for rows that passed and were created, so the infos stand without gaps and
      // in table order.
      ++made;
    }
  }
  *parhValues = arh;
  *pValueCount = made;
  return kOk;
}

// A found record as a new info; none: a null info.
template <typename Record>
YResult Hand(HYType hType, Record *pRecord, Creator<Record> create, HYObject *phValue) {
  // Turns the finders' "null record, no error" into a null info with success, so callers tell a
  // miss from a failure by the handle and not by the result.
  if (pRecord == nullptr) {
    *phValue = nullptr;
    return kOk;
  }
  return create(hType, pRecord, phValue);
}

// The own-table searches of the lookups by name: no bases, no filter.
YResult FindConstant(HYType hType, HYString hName, HYObject *phValue) {
  YType *t = AsType(hType);
  YConstantRecord *p = nullptr;
  // The table is passed as it stands in the record, without the checks of Shown::Add; this finder
  // takes no hash.
  if (YResult r = YTypeFindConstantRecordInArray(t->arConstants, t->constantCount, hName, &p);
      r < 0)
    return r;
  return Hand(hType, p, &YConstantInfoCreate, phValue);
}
YResult FindEnumConstant(HYType hType, HYString hName, HYObject *phValue) {
  YEnumConstantRecord *p = nullptr;
  // The zeros are nameHash, which enum constants do not use, and mustExist, so a miss comes back
  // as a null record and not as -10.
  if (YResult r = YTypeFindEnumConstantRecord(AsType(hType), hName, 0, 0, &p); r < 0) return r;
  return Hand(hType, p, &YEnumConstantInfoCreate, phValue);
}
YResult FindField(HYType hType, HYString hName, HYObject *phValue) {
  YPropertyRecord *p = nullptr;
  if (YResult r = YTypeFindFieldRecord(AsType(hType), hName, 0, 0, &p); r < 0) return r;
  return Hand(hType, p, &YPropertyInfoCreate, phValue);
}

// Adapts a finder with the common signature to the shape DeclaredWithNameN takes. The three zeros
// mean: compute the hash, a miss is no error, do not go on to the base types.
template <typename Record,
          YResult (*kFind)(YType *, HYString, uint32_t, uint32_t, uint32_t, Record **),
          Creator<Record> kCreate>
YResult FindOwn(HYType hType, HYString hName, HYObject *phValue) {
  Record *p = nullptr;
  if (YResult r = kFind(AsType(hType), hName, 0, 0, 0, &p); r < 0) return r;
  return Hand(hType, p, kCreate, phValue);
}

// Function pointers fixed at compile time, so they can be template arguments of DeclaredWithNameN
// just like the plain functions FindConstant and FindPart.
constexpr auto FindEvent = &FindOwn<YEventRecord, &YTypeFindEventRecord, &YEventInfoCreate>;
constexpr auto FindMethod = &FindOwn<YMethodRecord, &YTypeFindMethodRecord, &YMethodInfoCreate>;
constexpr auto FindProperty =
    &FindOwn<YPropertyRecord, &YTypeFindPropertyRecord, &YPropertyInfoCreate>;

// Object parts (an empty name finds none), then collections, dictionaries
// and array collections; each list hashes the name anew.
YResult FindPart(HYType hType, HYString hName, HYObject *phValue) {
  using PartFinder = YResult (*)(YType *, HYString, uint32_t, uint32_t, uint32_t, YPartRecord **);
  // Finder and creator are paired because the record type is the same for all four lists: once a
  // record is found, only the list it came from tells which info to make.
  static constexpr struct {
    PartFinder find;
    Creator<YPartRecord> create;
  } kLists[] = {{&YTypeFindObjectPartRecord, &YObjectPartInfoCreate},
                {&YTypeFindCollectionRecord, &YCollectionInfoCreate},
                {&YTypeFindDictionaryRecord, &YDictionaryInfoCreate},
                {&YTypeFindArrayCollectionRecord, &YArrayCollectionInfoCreate}};
  if (!IsObjectKind(AsType(hType)->kind)) {
    *phValue = nullptr;
    return kOk;
  }
  for (const auto &list : kLists) {
    YPartRecord *p = nullptr;
    if (YResult r = list.find(AsType(hType), hName, 0, 0, 0, &p); r < 0) return r;
    // The first list with a match ends the search, so an object part hides a collection or
    // dictionary of the same name.
    if (p != nullptr) return list.create(hType, p, phValue);
  }
  *phValue = nullptr;
  return kOk;
}

template <YResult (*kFind)(HYType, HYString, HYObject *)>
YResult DeclaredWithNameN(HYType hType, HYString hName, HYObject *phValue) {
  if (YResult r = CheckType(hType); r < 0) return r;
  // Checked before the search, since a miss writes a null info through phValue.
  if (phValue == nullptr) return Fail(kArgumentNull, "One of phValue elements is NULL", "phValue");
  return kFind(hType, hName, phValue);
}

// The type and output checks run inside the callback, once the text is available as a string
// handle; the finders then see the same kind of name as in the N form.
template <YResult (*kFind)(HYType, HYString, HYObject *), typename Char>
YResult DeclaredWithName(HYType hType, const Char *szName, HYObject *phValue) {
  return WithTextArg(szName, [&](HYString hName) {
    return DeclaredWithNameN<kFind>(hType, hName, phValue);
  });
}

// Every method of the own table named hName, in table order, through a
// typed list that holds the infos until they are handed over.
YResult CollectMethods(HYType hType, HYString hName, YList *pList) {
  // An empty name leaves the list empty and is not an error.
  if (YStringIsEmpty(hName)) return kOk;
  YType *t = AsType(hType);
  ShownOf<MethodKind> shown;
  // Run only for its checks: a negative count or missing rows are refused before the loop reads
  // the table. The loop below then uses the record's fields directly and applies no Public filter,
  // so non-public overloads are included.
  if (YResult r = MethodKind::Tables(t, shown); r < 0) return r;
  uint32_t hash = 0;
  if (YResult r = YStringGetHashCode(hName, &hash); r < 0) return r;
  for (int32_t i = 0; i < t->methodCount; ++i) {
    YMethodRecord *p = &t->arMethods[i];
    // Must come before the comparison: the cached hash and the display name are read from the
    // record right after it.
    if (YResult r = YTypeCompleteMethodRecord(p); r < 0) return r;
    // Different hashes rule out equal names cheaply. Equal hashes prove nothing, so the strings
    // are still compared below.
    if (p->nameHash != hash) continue;
    YBoolean equal = 0;
    if (YResult r = YStringEqualsN(p->hDisplayName, hName, 0, &equal); r < 0) return r;
    if (!equal) continue;
    HYObject hInfo = nullptr;
    if (YResult r = YMethodInfoCreate(hType, p, &hInfo); r < 0) return r;
    YResult r = YListAddP(pList, &YMethodInfoTypeOf, &hInfo, sizeof(HYObject));
    // Drops the reference from creation before the result of the add is tested, so the info is not
    // leaked when the add fails. After a successful add the list keeps the info alive.
    YObjectUnref(hInfo);
    if (r < 0) return r;
  }
  return kOk;
}

// Unlike the single lookups, this does not stop at the first match, so it returns all overloads
// the type itself declares; those of base types are left out.
YResult DeclaredMethodsWithNameN(HYType hType, HYString hName, HYObject **parhValues,
                                 int32_t *pValueCount) {
  if (YResult r = CheckType(hType); r < 0) return r;
  YList list{};
  // A failed init returns at once. From here on every path must reach YListDispose.
  if (YResult r = YListInitP(&list, sizeof(HYObject), &YMethodInfoTypeOf); r < 0) return r;
  YResult r = CollectMethods(hType, hName, &list);
  if (r >= 0)
    r = YListDetachArrayP(&list, sizeof(HYObject), &YMethodInfoTypeOf,
                          reinterpret_cast<void **>(parhValues), pValueCount);
  // Runs after success and failure alike. On success the array has already been detached for the
  // caller; on failure the list still holds the infos collected so far.
  YListDispose(&list);
  return r;
}

// The type of the chain from hType that holds pPart in the list of that kind.
template <YPartRecord **YObjectType::*kList, int32_t YObjectType::*kCount>
YResult InfoForRecord(HYType hType, YPartRecord *pPart, const char *partParam,
                      Creator<YPartRecord> create, HYObject *phValue) {
  if (YResult r = CheckType(hType); r < 0) return r;
  if (!IsObjectKind(AsType(hType)->kind))
    return Fail(kInvalidArgument, "The specified type is not an object type");
  if (pPart == nullptr) return FailArg(kArgumentNull, partParam);
  Y_CHECK_NULL(phValue);
  // Walks from the derived type to its bases and ends at the first base that is not an object
  // type. The info is created with h, the type that really holds the record, not with the type the
  // caller asked about.
  for (HYType h = hType; h != nullptr && IsObjectKind(AsType(h)->kind); h = AsType(h)->hBaseType) {
    const YObjectType *o = AsObjectType(h);
    // A type without this list is passed over before its count is used, and the search goes on in
    // its base.
    if (o->*kList == nullptr) continue;
    for (int32_t i = 0; i < o->*kCount; ++i)
      if ((o->*kList)[i] == pPart) return create(h, pPart, phValue);
  }
  return kOk;
}

}  // namespace

YResult YTypeGetMethodInfoByProc(HYType hType, YMemberProc pProc, HYObject *phValue) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NULL(phValue);
  YMethodRecord *p = nullptr;
  // The finder also searches object type parts and base types, and a null pProc finds nothing,
  // which Hand turns into a null info. The info is created with hType even when the record came
  // from a base or a part.
  if (YResult r = YTypeFindMethodRecordByProc(AsType(hType), pProc, &p); r < 0) return r;
  return Hand(hType, p, &YMethodInfoCreate, phValue);
}

// This and the three functions below differ only in the list, its count, the parameter name used
// in errors and the creator. These must be changed together, or a record would be looked for in
// one list and wrapped as another kind.
YResult YTypeGetObjectPartInfoForRecord(HYType hType, YPartRecord *pPart, HYObject *phValue) {
  return InfoForRecord<&YObjectType::arpObjectParts, &YObjectType::objectPartCount>(
      hType, pPart, "pPart", &YObjectPartInfoCreate, phValue);
}
YResult YTypeGetCollectionInfoForRecord(HYType hType, YPartRecord *pCollection,
                                        HYObject *phValue) {
  return InfoForRecord<&YObjectType::arpCollectionParts, &YObjectType::collectionPartCount>(
      hType, pCollection, "pCollection", &YCollectionInfoCreate, phValue);
}
YResult YTypeGetDictionaryInfoForRecord(HYType hType, YPartRecord *pDictionary,
                                        HYObject *phValue) {
  return InfoForRecord<&YObjectType::arpDictionaryParts, &YObjectType::dictionaryPartCount>(
      hType, pDictionary, "pDictionary", &YDictionaryInfoCreate, phValue);
}
// Array collections are left out of the part enumeration, so their infos come from here or from
// the lookup by name.
YResult YTypeGetArrayCollectionInfoForRecord(HYType hType, YPartRecord *pArrayCollection,
                                             HYObject *phValue) {
  return InfoForRecord<&YObjectType::arpArrayCollectionParts,
                       &YObjectType::arrayCollectionPartCount>(
      hType, pArrayCollection, "pArrayCollection", &YArrayCollectionInfoCreate, phValue);
}

}  // namespace ycore

using namespace ycore;

// Count, at index and all, per kind.
#define Y_DECLARED_KIND(Name, Plural, Kind)                                                 \
  Y_API YResult YTypeGetDeclared##Name##Count(HYType hType, uint32_t *pValue) {              \
    return DeclaredCount<Kind>(hType, pValue);                                              \
  }                                                                                          \
  Y_API YResult YTypeGetDeclared##Name(HYType hType, int32_t index, HYObject *phValue) {     \
    return DeclaredAt<Kind>(hType, index, phValue);                                         \
  }                                                                                          \
  Y_API YResult YTypeGetDeclared##Plural(HYType hType, HYObject **parhValues,               \
                                         int32_t *pValueCount) {                             \
    return DeclaredAll<Kind>(hType, parhValues, pValueCount);                               \
  }
// Each line exports three functions; this one gives YTypeGetDeclaredEnumConstantCount,
// YTypeGetDeclaredEnumConstant and YTypeGetDeclaredEnumConstants. The plural is passed separately
// because it cannot be formed by adding an s, as Properties shows.
Y_DECLARED_KIND(EnumConstant, EnumConstants, EnumConstantKind)
Y_DECLARED_KIND(Field, Fields, FieldKind)
Y_DECLARED_KIND(Constant, Constants, ConstantKind)
Y_DECLARED_KIND(Constructor, Constructors, ConstructorKind)
Y_DECLARED_KIND(Method, Methods, MethodKind)
Y_DECLARED_KIND(Property, Properties, PropertyKind)
Y_DECLARED_KIND(Event, Events, EventKind)
Y_DECLARED_KIND(Part, Parts, PartKind)
#undef Y_DECLARED_KIND

// The lookups by name in N, A and W.
#define Y_DECLARED_WITH_NAME(Name, Find)                                                      \
  Y_API YResult YTypeGetDeclared##Name##WithNameN(HYType hType, HYString hName,               \
                                                  HYObject *phValue) {                        \
    return DeclaredWithNameN<Find>(hType, hName, phValue);                                    \
  }                                                                                           \
  Y_API YResult YTypeGetDeclared##Name##WithNameA(HYType hType, const char *szName,           \
                                                  HYObject *phValue) {                        \
    return DeclaredWithName<Find>(hType, szName, phValue);                                    \
  }                                                                                           \
  Y_API YResult YTypeGetDeclared##Name##WithNameW(HYType hType, const YWChar *szName,         \
                                                  HYObject *phValue) {                        \
    return DeclaredWithName<Find>(hType, szName, phValue);                                    \
  }
Y_DECLARED_WITH_NAME(Constant, FindConstant)
Y_DECLARED_WITH_NAME(EnumConstant, FindEnumConstant)
Y_DECLARED_WITH_NAME(Event, FindEvent)
Y_DECLARED_WITH_NAME(Field, FindField)
Y_DECLARED_WITH_NAME(Method, FindMethod)
Y_DECLARED_WITH_NAME(Property, FindProperty)
Y_DECLARED_WITH_NAME(Part, FindPart)
#undef Y_DECLARED_WITH_NAME

Y_API YResult YTypeGetDeclaredMethodsWithNameN(HYType hType, HYString hName,
                                               HYObject **parhValues, int32_t *pValueCount) {
  return DeclaredMethodsWithNameN(hType, hName, parhValues, pValueCount);
}
// Written out by hand because the result is an array with a count, which does not fit the single
// phValue of Y_DECLARED_WITH_NAME.
Y_API YResult YTypeGetDeclaredMethodsWithNameA(HYType hType, const char *szName,
                                               HYObject **parhValues, int32_t *pValueCount) {
  return WithTextArg(szName, [&](HYString hName) {
    return DeclaredMethodsWithNameN(hType, hName, parhValues, pValueCount);
  });
}
Y_API YResult YTypeGetDeclaredMethodsWithNameW(HYType hType, const YWChar *szName,
                                               HYObject **parhValues, int32_t *pValueCount) {
  return WithTextArg(szName, [&](HYString hName) {
    return DeclaredMethodsWithNameN(hType, hName, parhValues, pValueCount);
  });
}
