/*
 * Covers how a type's display name is made from its raw name, cached on the record, formatted on
 * request and used for lookup. Registered types come from a template that gives each number its
 * own static record, so a test starts with a type whose display name has not been made yet. The
 * first name query fills hDisplayName and nameHash in the record, and later queries hand out
 * references to that same string. Records that were not registered check the refusals, and eight
 * threads check that a racing first query still yields one name.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/type_names.h"
#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// A failed read turns into a marker text, so the comparison in the test fails with something
// readable instead of using a null buffer.
std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  if (YStringGetBufferW(h, &length, &text) < 0) return u"<no text>";
  return std::u16string(text, static_cast<size_t>(length));
}

// Registered types whose raw names need formatting, each completed by one
// test only.
template <int kId>
struct NamedType {
  // Static members of a template exist once per kId, so NamedType<1> and NamedType<2> are separate
  // types. Reusing a number in a second test would bring back a record whose name may already be
  // made.
  static inline YObjectType record{};
  static inline HYType handle = nullptr;
  static inline const char16_t *name = nullptr;
  static YResult Init(void **ppType) {
    // The initialiser has no parameter for the name, so it reads the static member. Get must
    // therefore store the name before it calls TypeOf.
    ycore::BeginCoreObjectRecord(record, name, sizeof(YObject));
    *ppType = &record;
    return 0;
  }
  static HYType Get(const char16_t *rawName) {
    name = rawName;
    HYType h = nullptr;
    if (ycore::TypeOf(Init, &handle, &h) < 0) return nullptr;
    // The reference is given back at once and the handle is returned as borrowed. It stays usable
    // because the record is static storage and the type remains registered; callers must not
    // release it.
    YObjectUnref(h);
    return h;
  }
};

TEST(TypeNames, DisplayNameIsTheRawNameInTheDefaultFormat) {
  HYType hType = NamedType<1>::Get(u"TCPTestServer");
  ASSERT_NE(hType, nullptr);
  YType *pType = static_cast<YType *>(hType);
  EXPECT_EQ(pType->hDisplayName, nullptr);  // made on first need

  HYString hName = nullptr, hAgain = nullptr;
  ASSERT_EQ(YTypeGetNameN(hType, &hName), 0);
  // The default format turns a run of capitals into one capitalised word: TCPTestServer becomes
  // TcpTestServer.
  EXPECT_EQ(Text(hName), u"TcpTestServer");
  ASSERT_EQ(YTypeGetNameN(hType, &hAgain), 0);
  EXPECT_EQ(hAgain, hName);  // the record's one name, referenced
  uint32_t hash = 0;
  ASSERT_EQ(YStringGetHashCode(hName, &hash), 0);
  // The hash on the record has to equal the hash of the display name, not that of the raw name, or
  // lookups by hash and by text would disagree.
  EXPECT_EQ(pType->nameHash, hash);
  YStringFree(hName);
  YStringFree(hAgain);

  // A core type goes through the same query, and its name comes out unchanged.
  HYType hCore = nullptr;
  ASSERT_EQ(YTypeTypeOf(&hCore), 0);
  ASSERT_EQ(YTypeGetNameN(hCore, &hName), 0);
  EXPECT_EQ(Text(hName), u"YType");
  YStringFree(hName);
  YObjectUnref(hCore);
}

TEST(TypeNames, NameQueriesCheckTheRecord) {
  EXPECT_EQ(YTypeCompleteName(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pType");
  HYString hName = nullptr;
  EXPECT_EQ(YTypeGetNameN(nullptr, &hName), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hType");
  HYType hType = nullptr;
  ASSERT_EQ(YTypeTypeOf(&hType), 0);
  EXPECT_EQ(YTypeGetNameN(hType, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  YObjectUnref(hType);

  // A record that is not available: refused until it has a name, answered after.
  YType dropped{};
  // The record has a raw name but was never registered, and that alone is not enough to complete a
  // display name.
  dropped.szName = u"Dropped";
  EXPECT_EQ(YTypeCompleteName(&dropped), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  EXPECT_EQ(YTypeGetNameN(&dropped, &hName), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  // Once hDisplayName is filled by hand, both calls succeed although the record is still
  // unregistered: an existing name is accepted before availability matters.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Dropped", -1, &dropped.hDisplayName), 0);
  EXPECT_EQ(YTypeCompleteName(&dropped), 0);
  ASSERT_EQ(YTypeGetNameN(&dropped, &hName), 0);
  EXPECT_EQ(hName, dropped.hDisplayName);
  // Two references to one string are released here: the one the query handed out, then the one
  // from its creation.
  YStringFree(hName);
  YStringFree(dropped.hDisplayName);
}

TEST(TypeNames, ToStringFormatsTheRawName) {
  HYType hType = NamedType<2>::Get(u"XMLTestReader");
  ASSERT_NE(hType, nullptr);
  HYString hFormat = nullptr, hEmpty = nullptr, h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("U", -1, &hFormat), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("", -1, &hEmpty), 0);

  ASSERT_EQ(ycore::TypeToString(hType, hFormat, &h), 0);
  // Format "U" splits the words and joins them with underscores in capitals. The empty format
  // below gives the same result as the default display name.
  EXPECT_EQ(Text(h), u"XML_TEST_READER");
  YStringFree(h);
  ASSERT_EQ(ycore::TypeToString(hType, hEmpty, &h), 0);
  EXPECT_EQ(Text(h), u"XmlTestReader");
  YStringFree(h);

  YType dropped{};
  dropped.szName = u"Dropped";
  // Unlike the name query, the to-string does not fail on an unregistered record. It succeeds with
  // a fixed text, while a null handle is still an argument error.
  ASSERT_EQ(ycore::TypeToString(&dropped, nullptr, &h), 0);
  EXPECT_EQ(Text(h), u"Non-available YType");
  YStringFree(h);
  EXPECT_EQ(ycore::TypeToString(nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hObject");
  YStringFree(hFormat);
  YStringFree(hEmpty);
}

TEST(TypeNames, TypesAreFoundByDisplayNameAmongLoadedModules) {
  HYType hString = nullptr, hFound = nullptr;
  ASSERT_EQ(YStringTypeOf(&hString), 0);
  // The second argument decides what a missing name means. With 1 it is an error, with 0 the call
  // succeeds and gives a null handle; the loop below tries both.
  ASSERT_EQ(YTypeGetTypeWithNameA("YString", 1, &hFound), 0);
  EXPECT_EQ(hFound, hString);
  YObjectUnref(hFound);
  hFound = nullptr;
  ASSERT_EQ(YTypeGetTypeWithNameW(u"YString", 1, &hFound), 0);
  EXPECT_EQ(hFound, hString);
  YObjectUnref(hFound);
  YObjectUnref(hString);

  // Ordinal and case-sensitive; an unknown or empty name finds nothing.
  for (const char *name : {"ystring", "YStringX", "", "NoSuchType"}) {
    // The bogus non-null handle shows that a failed lookup really writes null and does not just
    // leave the variable alone.
    hFound = reinterpret_cast<HYType>(1);
    EXPECT_EQ(YTypeGetTypeWithNameA(name, 0, &hFound), 0) << name;
    EXPECT_EQ(hFound, nullptr) << name;
    EXPECT_EQ(YTypeGetTypeWithNameA(name, 1, &hFound), -10) << name;
    EXPECT_LAST_ERROR(-10, "Type with the specified name not found in any of loaded modules");
  }
  // Name and result pointer are both null, and the error names phValue, so the result pointer is
  // checked before the name.
  EXPECT_EQ(YTypeGetTypeWithNameN(nullptr, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
}

TEST(TypeNamesThreads, RacingThreadsShareOneName) {
  HYType hType = NamedType<3>::Get(u"UTF8RaceType");
  ASSERT_NE(hType, nullptr);
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  std::vector<HYString> names(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // The index is captured by value because the loop variable changes while threads start. The
    // vector has its full size beforehand, so threads write to separate elements without a lock.
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      // Spinning until all eight threads have arrived makes them reach the first name query at
      // nearly the same moment.
      while (ready.load() < kThreads) {
      }
      YTypeGetNameN(hType, &names[i]);
    });
  }
  for (auto &t : threads) t.join();
  for (HYString h : names) {
    // Had two threads each made a name, the handles would differ. Each thread got a reference of
    // its own, so the loop frees eight times.
    EXPECT_EQ(h, names[0]);
    YStringFree(h);
  }
  // The name is still readable after those eight frees, because the record holds its own
  // reference.
  EXPECT_EQ(Text(static_cast<YType *>(hType)->hDisplayName), u"Utf8RaceType");
  uint32_t hash = 0;
  ASSERT_EQ(YStringGetHashCode(static_cast<YType *>(hType)->hDisplayName, &hash), 0);
  EXPECT_EQ(static_cast<YType *>(hType)->nameHash, hash);
}

}  // namespace
