// Test types with member tables for invocation, handlers by name and parts:
// TestMembers : TestMembersBase : YObject. The base declares "BaseOnly"; the
// type declares "Run" twice (an instance form with optional rows, then a
// Static overload), "Hidden" (not Public), the events "Changed" (instance),
// "Tick" (Static) and "NoAdd" (no procedures), and the part "Extra", whose
// record declares a method and an event of its own. A Static part record
// "Shared" and the property-bag calls replaced by fixed entries go with it.
#pragma once

#include <string>
#include <vector>

#include "core/member_records.h"
#include "core/member_services.h"
#include "core/type_decl.h"
#include "ycore/callback.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/object_part.h"
#include "ycore/pair.h"
#include "ycore/string.h"
#include "ycore/value.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace membertypes {

// What the event procedures received: the owner (null for a Static event)
// and the callback, in call order.
struct HandlerCall {
  std::string what;
  HYObject hOwner;
  HYCallback hCallback;
};
inline std::vector<HandlerCall> gHandlerCalls;

inline YResult InstanceAdd(HYObject hOwner, HYCallback hCallback) {
  gHandlerCalls.push_back({"add", hOwner, hCallback});
  return 0;
}
inline YResult InstanceRemove(HYObject hOwner, HYCallback hCallback) {
  gHandlerCalls.push_back({"remove", hOwner, hCallback});
  return 0;
}
inline YResult StaticAdd(HYCallback hCallback) {
  gHandlerCalls.push_back({"static add", nullptr, hCallback});
  return 0;
}
inline YResult StaticRemove(HYCallback hCallback) {
  gHandlerCalls.push_back({"static remove", nullptr, hCallback});
  return 0;
}

template <typename Proc>
YMemberProc AsMember(Proc pProc) {
  return reinterpret_cast<YMemberProc>(pProc);
}

using ycore::ParameterRow;
inline YParameterRecord WithDefault(YParameterRecord row, uint64_t value) {
  row.defaultValue.value = value;
  return row;
}

inline YParameterRecord kNoResult{};
inline YParameterRecord gRunRows[] = {
    kNoResult,
    ParameterRow(u"Owner", YObjectTypeOf, 0),
    ParameterRow(u"Count", YInt32TypeOf, 0),
    WithDefault(ParameterRow(u"Scale", YInt32TypeOf, YAOptional | YADefaultValue), 5),
    ParameterRow(u"Note", YStringTypeOf, YAOptional),
};
inline YParameterRecord gStaticRunRows[] = {kNoResult, ParameterRow(u"Value", YInt32TypeOf, 0)};
inline YParameterRecord gOwnerOnlyRows[] = {kNoResult, ParameterRow(u"Owner", YObjectTypeOf, 0)};

inline YResult NoProc() { return 0; }

inline YMethodRecord Method(const char16_t *szName, uint32_t attributes, YParameterRecord *rows,
                            int32_t count) {
  YMethodRecord m{};
  m.szName = szName;
  m.attributes = attributes;
  m.pProc = AsMember(&NoProc);
  m.arParameters = rows;
  m.parameterCount = count;
  return m;
}

inline YEventRecord Event(const char16_t *szName, uint32_t attributes, YMemberProc pAdd,
                          YMemberProc pRemove) {
  YEventRecord e{};
  e.szName = szName;
  e.pCallbackTypeOf = YObjectCallbackTypeOf;
  e.attributes = attributes;
  e.pAdd = pAdd;
  e.pRemove = pRemove;
  return e;
}

inline YMethodRecord gBaseMethods[] = {Method(u"BaseOnly", YAPublic, gOwnerOnlyRows, 2)};
inline YMethodRecord gMethods[] = {
    Method(u"Run", YAPublic, gRunRows, 5),
    Method(u"Run", YAPublic | YAStatic, gStaticRunRows, 2),
    Method(u"Hidden", 0, gOwnerOnlyRows, 2),
};
inline YEventRecord gEvents[] = {
    Event(u"Changed", YAPublic, AsMember(&InstanceAdd), AsMember(&InstanceRemove)),
    Event(u"Tick", YAPublic | YAStatic, AsMember(&StaticAdd), AsMember(&StaticRemove)),
    Event(u"NoAdd", YAPublic, nullptr, nullptr),
};

// The part "Extra": a Public method, a hidden one, a Static one, and an event.
inline YMethodRecord gPartMethods[] = {
    Method(u"PartRun", YAPublic, gOwnerOnlyRows, 2),
    Method(u"PartHidden", 0, gOwnerOnlyRows, 2),
    Method(u"PartStatic", YAPublic | YAStatic, gStaticRunRows, 2),
};
inline YEventRecord gPartEvents[] = {
    Event(u"PartChanged", YAPublic, AsMember(&InstanceAdd), AsMember(&InstanceRemove)),
};
// The owner's variable "Level" (default 7), which the part also exposes as
// "PartLevel".
inline YPropertyRecord Storage(const char16_t *szName, uint64_t offset) {
  YPropertyRecord row = ycore::FieldRow(szName, YInt32TypeOf, offset, YAPublic | YADefaultValue);
  row.defaultValue.value = 7;
  return row;
}
inline YPropertyRecord gPartProperties[] = {Storage(u"PartLevel", 72)};

inline YPartRecord MakePart(const char16_t *szName, uint32_t attributes) {
  YPartRecord p{};
  p.szName = szName;
  p.attributes = attributes;
  p.arMethods = gPartMethods;
  p.methodCount = 3;
  p.arEvents = gPartEvents;
  p.eventCount = 1;
  p.arProperties = gPartProperties;
  p.propertyCount = 1;
  return p;
}
inline YPartRecord gExtraPart = MakePart(u"Extra", YAPublic);
inline YPartRecord gSharedPart = MakePart(u"Shared", YAPublic | YAStatic);
// A part whose only members are hidden from the listings.
inline YMethodRecord gHiddenPartMethods[] = {Method(u"Secret", 0, gOwnerOnlyRows, 2)};
inline YPartRecord gHiddenPart = [] {
  YPartRecord p{};
  p.szName = u"Quiet";
  p.attributes = YAPublic;
  p.arMethods = gHiddenPartMethods;
  p.methodCount = 1;
  return p;
}();
inline YPartRecord *gObjectParts[] = {&gExtraPart};

struct BaseInstance {
  YObject header;
  int64_t base;
};
struct MembersInstance {
  BaseInstance base;
  int64_t value;
};
static_assert(offsetof(MembersInstance, value) == 72);

// "Extra" as a property: reading it makes a part object of the owner.
inline YPropertyRecord gProperties[] = {
    Storage(u"Level", offsetof(MembersInstance, value)),
    [] {
      YPropertyRecord row{};
      row.szName = u"Extra";
      row.pValueTypeOf = YObjectPartTypeOf;
      row.attributes = YAPublic;
      row.defaultValue.szValue = u"Extra";
      return row;
    }(),
};

// Writes through the owner's own lookup are refused; the part's skip this.
inline YResult RefuseWrites(HYType, HYObject, const YPropertyRecord *) {
  return ycore::Fail(-7, "Writes are refused");
}

inline constexpr ycore::TypeDecl kBaseDecl{.szName = u"TestMembersBase",
                                           .kind = ycore::kObjectKind,
                                           .size = Y_OBJECT_TYPE_RECORD_SIZE,
                                           .instanceSize = sizeof(BaseInstance),
                                           .base = ycore::kObjectBase,
                                           .methods = gBaseMethods};
inline YResult BaseTypeOf(HYType *phType) { return ycore::DeclaredType<kBaseDecl>::TypeOf(phType); }
inline constexpr ycore::TypeDecl kMembersDecl{
    .szName = u"TestMembers",
    .kind = ycore::kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(MembersInstance),
    .base = {BaseTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(BaseInstance)},
    .methods = gMethods,
    .properties = gProperties,
    .object = {.pBeforePropertyWrite = &RefuseWrites},
    .events = gEvents,
    .objectParts = gObjectParts};
inline YResult MembersTypeOf(HYType *phType) {
  return ycore::DeclaredType<kMembersDecl>::TypeOf(phType);
}

// A type derived from TestMembers that declares nothing of its own.
inline constexpr ycore::TypeDecl kDerivedDecl{
    .szName = u"TestMembersDerived",
    .kind = ycore::kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(MembersInstance),
    .base = {MembersTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(MembersInstance)}};
inline YResult DerivedTypeOf(HYType *phType) {
  return ycore::DeclaredType<kDerivedDecl>::TypeOf(phType);
}

// Fixed bag entries in place of the property bags while a test runs: the
// entries are copied out as the bag would hand them over.
struct Entry {
  const char16_t *szKey;
  HYValue hValue;
};
inline std::vector<Entry> gEntries;
inline int32_t gToArrayCalls = 0;

inline YResult FixedToArray(HYPropertyBag hBag, YNameValuePair **parValues, int32_t *pCount) {
  ++gToArrayCalls;
  if (hBag == nullptr) return ycore::FailArg(-11, "hPropertyBag");
  const int32_t n = static_cast<int32_t>(gEntries.size());
  YNameValuePair *pairs = nullptr;
  if (n != 0) {
    if (YResult r = YCAllocArray(sizeof(YNameValuePair), n, reinterpret_cast<void **>(&pairs));
        r < 0)
      return r;
  }
  for (int32_t i = 0; i < n; ++i) {
    if (YResult r = YNameValuePairCreateW(gEntries[i].szKey, gEntries[i].hValue, &pairs[i]); r < 0)
      return r;
  }
  *parValues = pairs;
  *pCount = n;
  return 0;
}

class FixedBag {
 public:
  explicit FixedBag(std::vector<Entry> entries) {
    gEntries = std::move(entries);
    gToArrayCalls = 0;
    previous_ = ycore::gPropertyBagToArray;
    ycore::gPropertyBagToArray = &FixedToArray;
  }
  ~FixedBag() {
    ycore::gPropertyBagToArray = previous_;
    gEntries.clear();
  }
  FixedBag(const FixedBag &) = delete;
  FixedBag &operator=(const FixedBag &) = delete;

 private:
  ycore::PropertyBagToArrayFn previous_;
};

// The 16-bit text of a string (empty for null).
inline std::u16string TextOf(HYString hText) {
  const YWChar *chars = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(hText, &length, &chars), 0);
  return chars != nullptr ? std::u16string(chars, static_cast<size_t>(length)) : std::u16string();
}

// A boxed 32-bit integer for the length of a test.
class Int32Box {
 public:
  explicit Int32Box(int32_t value) { EXPECT_EQ(YValueCreateFromInt32(value, 0, &h_), 0); }
  ~Int32Box() { YObjectUnref(h_); }
  Int32Box(const Int32Box &) = delete;
  Int32Box &operator=(const Int32Box &) = delete;
  operator HYValue() const { return h_; }

 private:
  HYValue h_ = nullptr;
};

}  // namespace membertypes
