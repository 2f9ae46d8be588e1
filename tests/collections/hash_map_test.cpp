/*
 * Pins what callers of the hash map can observe: bucket counts, iteration order, error texts, and
 * who holds references to keys and values. The HashMap fixture works with plain integers through
 * small helpers for adding, getting, removing and iterating; StringMap stores string handles,
 * whose reference counts show the ownership; the HashMapTyped tests use counting elements from
 * testelement that can be told to fail a copy or a free. Both fixtures dispose the map first and
 * then demand that no recorded error is left, so a test that provokes an error has to take it
 * before it ends.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "collections/key_hash.h"
#include "ycore/error.h"
#include "ycore/hash.h"
#include "ycore/hash_map.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/type_value.h"
#include "failing_calls.h"
#include "test_element.h"
#include "ytest.h"

namespace {

// A type handle that none of the maps here is created with. Just a YObject stands behind it, not a
// YType, so it may go only to calls that do not read type record fields through it.
YObject gOtherType = {1, Y_OBJECT_STATIC_FLAGS, nullptr, {}, {}, {}};
const HYType kOtherType = &gOtherType;

// Bit i moves to bit 31 - i: 1 becomes 0x80000000 and 6 becomes 0x60000000. Sorting by the result
// compares hashes from their lowest bit upwards.
uint32_t Reverse(uint32_t x) {
  uint32_t r = 0;
  for (int i = 0; i < 32; ++i) r |= ((x >> i) & 1u) << (31 - i);
  return r;
}

// A map from untyped int32 keys to int32 values.
class HashMap : public ::testing::Test {
 protected:
  // No key type and no key size are fixed here; the size comes with every call. The 4 is the value
  // size, which later calls have to match.
  void SetUp() override { ASSERT_EQ(YHashMapInit(&map_, nullptr, 4, nullptr), 0); }
  void TearDown() override {
    EXPECT_EQ(YHashMapDispose(&map_), 0);
    EXPECT_TRUE(ytest::TakeLastError().empty()) << "a call recorded an unexpected error";
  }
  // Gives 1 for a new key and 0 for one already present. A result of 9 means that the call did not
  // write its output.
  uint32_t Add(int32_t key, int32_t value) {
    uint32_t added = 9;
    EXPECT_EQ(YHashMapTryAdd(&map_, nullptr, &key, 4, nullptr, &value, 4, &added), 0);
    return added;
  }
  bool Get(int32_t key, int32_t *pValue) {
    uint32_t found = 9;
    EXPECT_EQ(YHashMapTryGet(&map_, nullptr, &key, 4, nullptr, pValue, 4, &found), 0);
    return found == 1;
  }
  uint32_t Remove(int32_t key) {
    uint32_t removed = 9;
    EXPECT_EQ(YHashMapRemove(&map_, nullptr, &key, 4, &removed), 0);
    return removed;
  }
  std::vector<int32_t> Keys() {
    std::vector<int32_t> keys;
    // A null iteration variable asks for the first entry, and the call sets it back to null at the
    // end. The check has to come before push_back, because the end delivers no key.
    void *it = nullptr;
    for (;;) {
      int32_t key = 0, value = 0;
      EXPECT_EQ(YHashMapGetNext(&map_, &it, nullptr, &key, 4, nullptr, &value, 4), 0);
      if (it == nullptr) break;
      keys.push_back(key);
    }
    return keys;
  }
  YHashMap map_{};
};

TEST_F(HashMap, NewMapIsEmpty) {
  EXPECT_EQ(map_.capacity, 1u);
  EXPECT_EQ(map_.count, 0u);
  EXPECT_EQ(map_.maxCapacity, 0x7FFFFFFFu);
  EXPECT_TRUE(Keys().empty());
  int32_t v = 5;
  uint32_t contains = 9;
  EXPECT_EQ(YHashMapContains(&map_, nullptr, &v, 4, &contains), 0);
  EXPECT_EQ(contains, 0u);
  EXPECT_FALSE(Get(1, &v));
}

// While adding, the capacity is the smallest power of two that is at least twice the count: three
// entries need 6 and get 8, five need 10 and get 16. Removal shrinks later than growth grew, so
// three entries keep 16 buckets on the way down although they had 8 on the way up.
TEST_F(HashMap, CapacityFollowsTheCount) {
  std::vector<uint32_t> capacities;
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(Add(k, k * 10), 1u);
    capacities.push_back(map_.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<uint32_t>{2, 4, 8, 8, 16}));
  // Removing one by one: 16, 16, 8 (at 2 entries), 4 (at 1), 1 (empty).
  capacities.clear();
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(Remove(k), 1u);
    capacities.push_back(map_.capacity);
  }
  EXPECT_EQ(capacities, (std::vector<uint32_t>{16, 16, 8, 4, 1}));
  EXPECT_EQ(Remove(3), 0u);
  EXPECT_EQ(map_.capacity, 1u);
}

TEST_F(HashMap, PresentKeyKeepsItsValueButMayGrow) {
  EXPECT_EQ(Add(7, 70), 1u);
  EXPECT_EQ(map_.capacity, 2u);
  // The room for one more entry is made before the key is looked up. With one entry present the
  // map sizes itself for two and goes from 2 to 4 buckets, though nothing is added.
  EXPECT_EQ(Add(7, 71), 0u);
  EXPECT_EQ(map_.capacity, 4u);
  EXPECT_EQ(map_.count, 1u);
  int32_t v = 0;
  EXPECT_TRUE(Get(7, &v));
  EXPECT_EQ(v, 70);
}

TEST_F(HashMap, SetReplacesOrAdds) {
  int32_t key = 3, value = 30;
  uint32_t added = 9;
  EXPECT_EQ(YHashMapSet(&map_, nullptr, &key, 4, nullptr, &value, 4, &added), 0);
  EXPECT_EQ(added, 1u);
  value = 31;
  EXPECT_EQ(YHashMapSet(&map_, nullptr, &key, 4, nullptr, &value, 4, &added), 0);
  EXPECT_EQ(added, 0u);
  int32_t v = 0;
  EXPECT_TRUE(Get(3, &v));
  EXPECT_EQ(v, 31);
  void *p = nullptr;
  // GetPtr gives the address of the stored value itself, not a copy, so the write through it shows
  // in the next Get.
  ASSERT_EQ(YHashMapGetPtr(&map_, nullptr, &key, 4, 0, nullptr, &p), 0);
  ASSERT_NE(p, nullptr);
  *static_cast<int32_t *>(p) = 32;
  EXPECT_TRUE(Get(3, &v));
  EXPECT_EQ(v, 32);
  uint32_t contains = 0;
  // Contains searches the values, not the keys: v is 32 here and the one key is 3. It also accepts
  // a foreign type handle, which the add, get and remove calls refuse.
  EXPECT_EQ(YHashMapContains(&map_, kOtherType, &v, 4, &contains), 0);
  EXPECT_EQ(contains, 1u);
}

TEST_F(HashMap, EqualHashesStayApart) {
  int32_t a = 1, b = 2, va = 10, vb = 20;
  uint32_t added = 0;
  // Forcing the hash 77 on both keys leaves the key bytes as the one thing that tells the entries
  // apart. Lookups have to pass 77 as well, since Get does not take a hash and could not be told
  // about it.
  ASSERT_EQ(YHashMapTryAddWithHash(&map_, 77, nullptr, &a, 4, nullptr, &va, 4, &added), 0);
  ASSERT_EQ(added, 1u);
  ASSERT_EQ(YHashMapTryAddWithHash(&map_, 77, nullptr, &b, 4, nullptr, &vb, 4, &added), 0);
  ASSERT_EQ(added, 1u);
  // Key 1 is already there, so this adds nothing, even with another value and a different entry of
  // the same hash in front of it.
  ASSERT_EQ(YHashMapTryAddWithHash(&map_, 77, nullptr, &a, 4, nullptr, &vb, 4, &added), 0);
  EXPECT_EQ(added, 0u);
  int32_t v = 0;
  uint32_t found = 0;
  ASSERT_EQ(YHashMapTryGetWithHash(&map_, 77, nullptr, &b, 4, nullptr, &v, 4, &found), 0);
  EXPECT_EQ(found, 1u);
  EXPECT_EQ(v, 20);
  // The newest of equal hashes comes first.
  EXPECT_EQ(Keys(), (std::vector<int32_t>{2, 1}));
}

// Iteration follows the bit-reversed hash in ascending order, so growing and shrinking leave the
// relative order of the entries alone. Code that iterates may rely on this order not changing with
// the capacity.
TEST_F(HashMap, OrderIsTheBitReversedHashWhateverTheCapacity) {
  std::vector<int32_t> want;
  for (int32_t k = 0; k < 1000; ++k) {
    ASSERT_EQ(Add(k, k), 1u);
    want.push_back(k);
  }
  auto order = [](int32_t k) {
    uint32_t h = 0;
    EXPECT_EQ(YHashComputeMurmur2(&k, 4, 0, &h), 0);
    return Reverse(h);
  };
  // No two of these keys tie: MurmurHash2 with a fixed seed maps different 4-byte keys to
  // different hashes. Ties would break the comparison, because the map puts the newest of equal
  // hashes first while a stable sort keeps the order of insertion.
  std::stable_sort(want.begin(), want.end(),
                   [&](int32_t x, int32_t y) { return order(x) < order(y); });
  // Twice 1000 is 2000, and the next power of two is 2048.
  EXPECT_EQ(map_.capacity, 2048u);
  EXPECT_EQ(Keys(), want);
  // Removing 990 entries makes the bucket array shrink under the ten that stay, which must keep
  // both their order and their values.
  for (int32_t k = 10; k < 1000; ++k) ASSERT_EQ(Remove(k), 1u);
  EXPECT_LT(map_.capacity, 2048u);
  want.erase(std::remove_if(want.begin(), want.end(), [](int32_t k) { return k >= 10; }),
             want.end());
  EXPECT_EQ(Keys(), want);
  for (int32_t k = 0; k < 10; ++k) {
    int32_t v = -1;
    EXPECT_TRUE(Get(k, &v));
    EXPECT_EQ(v, k);
  }
}

TEST_F(HashMap, ClearLeavesTwoBuckets) {
  for (int32_t k = 0; k < 20; ++k) Add(k, k);
  EXPECT_EQ(YHashMapClear(&map_), 0);
  EXPECT_EQ(map_.capacity, 2u);
  EXPECT_EQ(map_.count, 0u);
  EXPECT_TRUE(Keys().empty());
  // Removing a missing key still lets the map shrink: nothing is removed, but the two buckets left
  // by Clear go down to one.
  EXPECT_EQ(Remove(1), 0u);
  EXPECT_EQ(map_.capacity, 1u);
  EXPECT_EQ(Add(5, 50), 1u);
  int32_t v = 0;
  EXPECT_TRUE(Get(5, &v));
  EXPECT_EQ(v, 50);
}

TEST_F(HashMap, MaxCapacityRefusesTheGrowth) {
  // The limit is written straight into the struct after Init. Four entries need 8 buckets and
  // still fit; the fifth would need 16 and is refused.
  map_.maxCapacity = 8;
  for (int32_t k = 0; k < 4; ++k) ASSERT_EQ(Add(k, k), 1u);
  int32_t key = 4, value = 4;
  uint32_t added = 9;
  EXPECT_EQ(YHashMapTryAdd(&map_, nullptr, &key, 4, nullptr, &value, 4, &added), -12);
  EXPECT_LAST_ERROR(-12, "value is greater than YHashMap maxCapacity", "value");
  // The output is written on failure as well: it went in as 9 and comes back as 0.
  EXPECT_EQ(added, 0u);
  EXPECT_EQ(map_.count, 4u);
}

// The written-out hashes of 4- and 8-byte keys are the library's MurmurHash2.
TEST(HashMapKeys, FastHashesAreMurmur2) {
  // The 4-byte check uses the low half of each sample, so 0xDEADBEEFCAFEF00D is tested as
  // 0xCAFEF00D there and whole in the 8-byte check.
  for (uint64_t k : {uint64_t{0}, uint64_t{1}, uint64_t{0xDEADBEEFCAFEF00D}, ~uint64_t{0}}) {
    uint32_t h4 = 0, h8 = 0;
    const auto k4 = static_cast<uint32_t>(k);
    ASSERT_EQ(YHashComputeMurmur2(&k4, 4, 0, &h4), 0);
    ASSERT_EQ(YHashComputeMurmur2(&k, 8, 0, &h8), 0);
    EXPECT_EQ(ycore::keyhash::Murmur2Of4(k4), h4);
    EXPECT_EQ(ycore::keyhash::Murmur2Of8(k), h8);
  }
}

TEST(HashMapKeys, UntypedKeysOfEverySize) {
  YHashMap map;
  ASSERT_EQ(YHashMapInit(&map, nullptr, 4, nullptr), 0);
  const uint8_t key[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  int32_t value = 1;
  uint32_t added = 0, found = 0;
  ASSERT_EQ(YHashMapTryAdd(&map, nullptr, key, 4, nullptr, &value, 4, &added), 0);
  value = 2;
  // The 12-byte key starts with the same four bytes as the first one. The size is part of a key,
  // so this is a second entry, and the 8-byte prefix looked up below matches neither.
  ASSERT_EQ(YHashMapTryAdd(&map, nullptr, key, 12, nullptr, &value, 4, &added), 0);
  EXPECT_EQ(added, 1u);
  int32_t v = 0;
  ASSERT_EQ(YHashMapTryGet(&map, nullptr, key, 12, nullptr, &v, 4, &found), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(YHashMapTryGet(&map, nullptr, key, 4, nullptr, &v, 4, &found), 0);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(YHashMapTryGet(&map, nullptr, key, 8, nullptr, &v, 4, &found), 0);
  EXPECT_EQ(found, 0u);
  // A key of size 0 is counted and iterated, never found.
  value = 3;
  ASSERT_EQ(YHashMapTryAdd(&map, nullptr, key, 0, nullptr, &value, 4, &added), 0);
  EXPECT_EQ(added, 1u);
  EXPECT_EQ(map.count, 3u);
  // Remove takes a key size of 0 as a key that is not there and succeeds, whereas TryGet and Set
  // refuse that size with -12.
  EXPECT_EQ(YHashMapRemove(&map, nullptr, key, 0, &found), 0);
  EXPECT_EQ(found, 0u);
  EXPECT_EQ(map.count, 3u);
  // keySize 8 over the 4-byte key gives the key and 4 zeros; no read past a node.
  void *it = nullptr;
  int sawFour = 0;
  for (;;) {
    uint8_t out[8];
    // The 0xAA fill makes a byte that GetNext leaves unwritten differ from the zeros expected
    // behind a short key.
    std::memset(out, 0xAA, sizeof out);
    ASSERT_EQ(YHashMapGetNext(&map, &it, nullptr, out, 8, nullptr, &v, 4), 0);
    if (it == nullptr) break;
    if (v == 1) {
      const uint8_t want[8] = {1, 2, 3, 4, 0, 0, 0, 0};
      EXPECT_EQ(std::memcmp(out, want, 8), 0);
      ++sawFour;
    }
    // This is the entry with the empty key, so the whole output has to be zeros.
    if (v == 3) {
      for (uint8_t b : out) EXPECT_EQ(b, 0);
    }
  }
  // Guards the checks in the loop: without it the test would also pass if the 4-byte entry never
  // came up.
  EXPECT_EQ(sawFour, 1);
  // Without an iteration variable the first entry always comes.
  int32_t first = 0, again = 0;
  ASSERT_EQ(YHashMapGetNext(&map, nullptr, nullptr, nullptr, 0, nullptr, &first, 4), 0);
  ASSERT_EQ(YHashMapGetNext(&map, nullptr, nullptr, nullptr, 0, nullptr, &again, 4), 0);
  EXPECT_EQ(first, again);
  EXPECT_EQ(YHashMapDispose(&map), 0);
}

TEST(HashMapChecks, FailureTable) {
  YHashMap map;
  ASSERT_EQ(YHashMapInit(&map, nullptr, 4, nullptr), 0);
  int32_t k = 1, v = 1;
  uint32_t flag = 0;
  void *p = nullptr;
  // Each row holds a label, the call, its result, the recorded text and the parameter named. The
  // texts are compared as written, so a changed message has to be changed here too. The rows share
  // one map, and the count of 0 afterwards shows that no refused add left an entry behind.
  ytest::ExpectFailures({
      {"TryAdd map", [&] { return YHashMapTryAdd(nullptr, nullptr, &k, 4, nullptr, &v, 4, &flag); },
       -11, "Argument is NULL", "pHashMap"},
      {"TryAdd key", [&] { return YHashMapTryAdd(&map, nullptr, nullptr, 4, nullptr, &v, 4, &flag); },
       -11, "Argument is NULL", "pKey"},
      {"TryAdd key type", [&] { return YHashMapTryAdd(&map, kOtherType, &k, 4, nullptr, &v, 4, &flag); },
       -10, "hkeyType is not equal to YHashMap key type", "hKeyType"},
      {"TryAddWithHash value type",
       [&] { return YHashMapTryAddWithHash(&map, 1, nullptr, &k, 4, kOtherType, &v, 4, &flag); }, -10,
       "hValueType is not equal to YHashMap value type", "hValueType"},
      {"TryAddWithHash value",
       [&] { return YHashMapTryAddWithHash(&map, 1, nullptr, &k, 4, nullptr, nullptr, 4, &flag); },
       -11, "Argument is NULL", "pValue"},
      {"TryAddWithHash value size",
       [&] { return YHashMapTryAddWithHash(&map, 1, nullptr, &k, 4, nullptr, &v, 2, &flag); }, -10,
       "valueSize is not equal to YHashMap value size", "valueSize"},
      {"TryGet key size", [&] { return YHashMapTryGet(&map, nullptr, &k, 0, nullptr, &v, 4, &flag); },
       -12, "Argument is out of range", "keySize"},
      {"TryGet value type", [&] { return YHashMapTryGet(&map, nullptr, &k, 4, kOtherType, &v, 4, &flag); },
       -10, "hValue is not equal to YHashMap value type", "hValueType"},
      {"TryGet key type", [&] { return YHashMapTryGet(&map, kOtherType, &k, 4, nullptr, &v, 4, &flag); },
       -10, "hKeyType is not equal to YHashMap key type", "hKeyType"},
      {"Set key size", [&] { return YHashMapSet(&map, nullptr, &k, 0, nullptr, &v, 4, &flag); }, -12,
       "Argument is out of range", "keySize"},
      {"GetPtr out", [&] { return YHashMapGetPtr(&map, nullptr, &k, 4, 0, nullptr, nullptr); }, -11,
       "Argument is NULL", "ppValue"},
      {"GetPtr value type", [&] { return YHashMapGetPtr(&map, nullptr, &k, 4, 0, kOtherType, &p); },
       -10, "hValue is not equal to YHashMap value type", "hValueType"},
      {"Remove key type", [&] { return YHashMapRemove(&map, kOtherType, &k, 4, &flag); }, -10,
       "hKeyType is not equal to YHashMap key type", "hKeyType"},
      {"Contains result", [&] { return YHashMapContains(&map, nullptr, &v, 4, nullptr); }, -11,
       "Argument is NULL", "pResult"},
      {"GetCount value", [&] { return YHashMapGetCount(&map, nullptr); }, -11, "Argument is NULL",
       "pValue"},
      {"GetNext value size",
       [&] { return YHashMapGetNext(&map, &p, nullptr, nullptr, 0, nullptr, &v, 8); }, -10,
       "valueSize is not equal to YHashMap value size", "valueSize"},
  });
  EXPECT_EQ(map.count, 0u);
  EXPECT_EQ(YHashMapDispose(&map), 0);
}

TEST(HashMapType, RecordRegistersOnFirstUse) {
  HYType hType = nullptr;
  ASSERT_EQ(YHashMapTypeOf(&hType), 0);
  const YType *t = static_cast<const YType *>(hType);
  EXPECT_EQ(std::u16string(t->szName), u"YHashMap");
  EXPECT_EQ(t->instanceSize, 64u);
  EXPECT_GE(YObjectUnref(hType), 0);
}

// Reads the counter directly, without taking or releasing a reference, so looking does not change
// what is measured.
int32_t RefCount(HYString h) { return static_cast<YString *>(h)->refCount; }

bool TextIs(HYString h, const std::u16string &text) {
  YBoolean equal = 0;
  EXPECT_EQ(YStringEqualsStrOrCharsW(h, text.c_str(), -1, 0, &equal), 0);
  return equal == 1;
}

// A map from string keys to string values.
class StringMap : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(YStringTypeOf(&hString_), 0);
    // The key size is passed as 0 and comes from the string type instead; both sizes end up as 8,
    // the size of one handle.
    ASSERT_EQ(YHashMapInit(&map_, hString_, 0, hString_), 0);
    ASSERT_EQ(map_.keySize, 8u);
    ASSERT_EQ(map_.valueSize, 8u);
  }
  void TearDown() override {
    // The map goes before the reference to its element type is given up, as disposing it still has
    // to release strings of that type.
    EXPECT_EQ(YHashMapDispose(&map_), 0);
    EXPECT_GE(YObjectUnref(hString_), 0);
    EXPECT_TRUE(ytest::TakeLastError().empty()) << "a call recorded an unexpected error";
  }
  // Returns a new string with one reference, which the caller has to give back with YStringFree.
  // Equal texts from two calls are still two handles.
  static HYString Make(const std::u16string &text) {
    HYString h = nullptr;
    EXPECT_EQ(YStringCreateFromStrOrCharsW(text.c_str(), -1, &h), 0);
    return h;
  }
  HYType hString_ = nullptr;
  YHashMap map_{};
};

TEST_F(StringMap, KeysAndValuesHoldTheirOwnReferences) {
  const int n = 40;  // enough to grow the bucket array several times
  for (int i = 0; i < n; ++i) {
    HYString key = Make(u"key " + std::u16string(i + 1, u'x'));
    HYString value = Make(u"value " + std::u16string(i + 1, u'y'));
    uint32_t added = 0;
    ASSERT_EQ(YHashMapTryAdd(&map_, hString_, &key, 8, hString_, &value, 8, &added), 0);
    EXPECT_EQ(added, 1u);
    // One reference belongs to this test and one to the map. The count has to be read before the
    // YStringFree calls below.
    EXPECT_EQ(RefCount(key), 2);
    EXPECT_EQ(RefCount(value), 2);
    // The caller's strings go at once: the map's references keep them.
    YStringFree(key);
    YStringFree(value);
  }
  EXPECT_EQ(map_.count, uint32_t{n});
  for (int i = 0; i < n; ++i) {
    HYString key = Make(u"key " + std::u16string(i + 1, u'x'));  // another handle, equal text
    HYString got = nullptr;
    uint32_t found = 0;
    // The key is a different handle from the one stored, so a hit proves that keys are hashed and
    // compared by their text.
    ASSERT_EQ(YHashMapTryGet(&map_, hString_, &key, 8, hString_, &got, 8, &found), 0);
    ASSERT_EQ(found, 1u) << i;
    EXPECT_TRUE(TextIs(got, u"value " + std::u16string(i + 1, u'y'))) << i;
    // TryGet hands out a reference of its own, which is why the string it returned is freed here
    // while the map keeps its value.
    EXPECT_EQ(RefCount(got), 2);
    YStringFree(got);
    YStringFree(key);
  }
  // Set over a present key releases the old value; Remove releases both.
  HYString key = Make(u"key x");
  HYString value = Make(u"replaced");
  uint32_t added = 9;
  ASSERT_EQ(YHashMapSet(&map_, hString_, &key, 8, hString_, &value, 8, &added), 0);
  EXPECT_EQ(added, 0u);
  EXPECT_EQ(RefCount(value), 2);
  EXPECT_EQ(RefCount(key), 1);  // the entry keeps its own key
  uint32_t contains = 0;
  ASSERT_EQ(YHashMapContains(&map_, hString_, &value, 8, &contains), 0);
  EXPECT_EQ(contains, 1u);
  uint32_t removed = 0;
  ASSERT_EQ(YHashMapRemove(&map_, hString_, &key, 8, &removed), 0);
  EXPECT_EQ(removed, 1u);
  EXPECT_EQ(RefCount(value), 1);
  EXPECT_EQ(map_.count, uint32_t{n - 1});
  YStringFree(key);
  YStringFree(value);
  // Dispose in TearDown releases the rest; LeakSanitizer sees what it missed.
}

// GetNext assigns over the caller's buffers: what they held is released.
TEST_F(StringMap, GetNextReleasesTheCallersStrings) {
  HYString key = Make(u"k");
  HYString value = Make(u"v");
  uint32_t added = 0;
  ASSERT_EQ(YHashMapTryAdd(&map_, hString_, &key, 8, hString_, &value, 8, &added), 0);
  HYString oldKey = Make(u"old key");
  HYString oldValue = Make(u"old value");
  HYString keyBuffer = nullptr, valueBuffer = nullptr;
  // The buffers are filled by the type's own copy, so each holds a counted reference that GetNext
  // can release. Uncounted handles would be released once too often.
  ASSERT_EQ(YTypeCopyValue(hString_, &oldKey, 8, &keyBuffer, 8), 0);
  ASSERT_EQ(YTypeCopyValue(hString_, &oldValue, 8, &valueBuffer, 8), 0);
  EXPECT_EQ(RefCount(oldKey), 2);
  void *it = nullptr;
  ASSERT_EQ(YHashMapGetNext(&map_, &it, hString_, &keyBuffer, 8, hString_, &valueBuffer, 8), 0);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(RefCount(oldKey), 1);
  EXPECT_EQ(RefCount(oldValue), 1);
  EXPECT_EQ(keyBuffer, key);
  EXPECT_EQ(valueBuffer, value);
  // The three holders are this test's variable, the map's entry and keyBuffer.
  EXPECT_EQ(RefCount(key), 3);
  // The end leaves the buffers as they were.
  ASSERT_EQ(YHashMapGetNext(&map_, &it, hString_, &keyBuffer, 8, hString_, &valueBuffer, 8), 0);
  EXPECT_EQ(it, nullptr);
  EXPECT_EQ(keyBuffer, key);
  // Gives back the six references this test holds, one per variable; the entry's own two go when
  // the map is disposed.
  for (HYString h : {keyBuffer, valueBuffer, key, value, oldKey, oldValue}) YStringFree(h);
}

// Clear and Dispose with a value whose free fails once: every other entry is
// still released and every node freed, the failure is the result, and a
// cleared map works.
TEST(HashMapTyped, FailingFreeStopsNeitherClearNorDispose) {
  HYType hType = nullptr;
  ASSERT_EQ(testelement::TypeOf(&hType), 0);
  struct Case {
    const char *what;
    bool dispose;
    int64_t failing;
  };
  // The values run from 100 to 119, so the failing free hits the first or the last one added. A
  // loop that stopped at the failure would leave entries behind in at least one position.
  const Case cases[] = {{"clear, first added", false, 100}, {"clear, last added", false, 119},
                        {"dispose, first added", true, 100}, {"dispose, last added", true, 119}};
  for (const Case &c : cases) {
    // The counters are global and shared by the tests, so every case starts them afresh.
    testelement::gState.Reset();
    YHashMap map;
    ASSERT_EQ(YHashMapInit(&map, nullptr, 8, hType), 0);
    for (int32_t k = 0; k < 20; ++k) {
      const int64_t v = 100 + k;
      uint32_t added = 0;
      ASSERT_EQ(YHashMapTryAdd(&map, nullptr, &k, 4, hType, &v, 8, &added), 0);
    }
    // Just the values are counted, as the keys have no type: 20 entries, 20 live elements.
    EXPECT_EQ(testelement::gState.live, 20);
    testelement::gState.failFreeOf = c.failing;
    testelement::gState.failFreesLeft = 1;
    EXPECT_EQ(c.dispose ? YHashMapDispose(&map) : YHashMapClear(&map), -5) << c.what;
    EXPECT_LAST_ERROR(-5, "free failed") << c.what;
    // The element whose free failed is counted as gone too, so zero means that a free was tried
    // for all 20.
    EXPECT_EQ(testelement::gState.live, 0) << c.what;
    // Shows that the planned failure was used up and the case did not pass without it.
    EXPECT_EQ(testelement::gState.failFreesLeft, 0) << c.what;
    if (c.dispose) {
      EXPECT_EQ(map.ppBuckets, nullptr) << c.what;
      continue;
    }
    EXPECT_EQ(map.capacity, 2u) << c.what;
    EXPECT_EQ(map.count, 0u) << c.what;
    void *it = nullptr;
    ASSERT_EQ(YHashMapGetNext(&map, &it, nullptr, nullptr, 0, nullptr, nullptr, 0), 0);
    EXPECT_EQ(it, nullptr) << c.what;
    for (int32_t k = 0; k < 5; ++k) {
      const int64_t v = 200 + k;
      uint32_t added = 0;
      ASSERT_EQ(YHashMapTryAdd(&map, nullptr, &k, 4, hType, &v, 8, &added), 0);
      EXPECT_EQ(added, 1u);
    }
    for (int32_t k = 0; k < 5; ++k) {
      int64_t v = 0;
      uint32_t found = 0;
      ASSERT_EQ(YHashMapTryGet(&map, nullptr, &k, 4, hType, &v, 8, &found), 0);
      EXPECT_EQ(found, 1u) << c.what;
      EXPECT_EQ(v, 200 + k) << c.what;
      // TryGet made a copy that belongs to the caller. Left undisposed, it would keep the live
      // count above 0 at the end.
      EXPECT_EQ(YTypeDisposeValue(hType, &v, 8), 0);
    }
    EXPECT_EQ(YHashMapDispose(&map), 0) << c.what;
    EXPECT_EQ(testelement::gState.live, 0) << c.what;
  }
  EXPECT_GE(YObjectUnref(hType), 0);
}

// A failing key or value copy adds nothing and leaves nothing held; so
// does an addition over a present key.
TEST(HashMapTyped, FailedCopiesAddNothing) {
  HYType hType = nullptr;
  ASSERT_EQ(testelement::TypeOf(&hType), 0);
  struct Case {
    const char *what;
    int64_t key;
    int failCopyAt;  // 1: the key's copy, 2: the value's
    YResult result;
  };
  const Case cases[] = {{"key copy", 7, 1, -5}, {"value copy", 7, 2, -5}, {"present key", 1, 0, 0}};
  for (const Case &c : cases) {
    testelement::gState.Reset();
    YHashMap map;
    ASSERT_EQ(YHashMapInit(&map, hType, 0, hType), 0);
    for (int64_t k : {1, 2, 3}) {
      uint32_t added = 0;
      ASSERT_EQ(YHashMapTryAdd(&map, hType, &k, 8, hType, &k, 8, &added), 0);
    }
    // Adding the first three entries made copies as well. Counting restarts here so that copy 1 is
    // the key and copy 2 the value of the call under test.
    testelement::gState.copies = 0;
    testelement::gState.failCopyAt = c.failCopyAt;
    uint32_t added = 9;
    const int64_t value = 70;
    EXPECT_EQ(YHashMapTryAdd(&map, hType, &c.key, 8, hType, &value, 8, &added), c.result) << c.what;
    if (c.result < 0) {
      EXPECT_LAST_ERROR(c.result, "copy failed") << c.what;
    }
    EXPECT_EQ(added, 0u) << c.what;
    EXPECT_EQ(map.count, 3u) << c.what;
    // Three keys and three values stay alive. In the value case the key has already been copied
    // when the failure comes, so that copy has to be released again.
    EXPECT_EQ(testelement::gState.live, 6) << c.what;
    EXPECT_EQ(YHashMapDispose(&map), 0);
    EXPECT_EQ(testelement::gState.live, 0) << c.what;
  }
  EXPECT_GE(YObjectUnref(hType), 0);
}

}  // namespace
