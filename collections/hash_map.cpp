// YHashMap: a split-ordered list. Every entry lies in one doubly linked list
// sorted by the bit-reversed hash of its key; the bucket array points at a
// dummy node per set-up bucket, so doubling never moves an entry and the
// iteration order never depends on the capacity.
#include "ycore/hash_map.h"

#include <cstddef>
#include <cstring>

#include "collections/key_hash.h"
#include "collections/list_elements.h"
#include "core/check.h"
#include "core/type_decl.h"
#include "ycore/hash.h"
#include "ycore/memory.h"

// YHashMapInit fills this struct with a positional list, so the order of the fields matters as
// much as their offsets: the value's size and type stand before the key's.
static_assert(offsetof(YHashMap, maxCapacity) == 0);
static_assert(offsetof(YHashMap, capacity) == 4);
static_assert(offsetof(YHashMap, count) == 8);
static_assert(offsetof(YHashMap, alignment) == 16);
static_assert(offsetof(YHashMap, valueSize) == 24);
static_assert(offsetof(YHashMap, keySize) == 32);
static_assert(offsetof(YHashMap, hValueType) == 40);
static_assert(offsetof(YHashMap, hKeyType) == 48);
static_assert(offsetof(YHashMap, ppBuckets) == 56);
static_assert(sizeof(YHashMap) == 64);

namespace ycore {
namespace {

// A dummy is the five fields alone; an entry adds its key, padded to 8
// bytes, and its value.
struct Node {
  // Both sizes are kept per entry because a map without a key type takes keys of differing
  // lengths. In a dummy they are 0, and the walks rely on that to skip key comparison.
  uint64_t keySize;
  uint64_t valueSize;
  // The reversed hash sits in the upper 32 bits and the entry flag in bit 0. It is fixed before
  // the node is linked; changing it afterwards would break the list order.
  uint64_t sortKey;
  Node *next;
  // Null in the head alone; each other linked node has a predecessor, which Unlink depends on.
  Node *prev;

  // The key starts straight after the 40-byte node, so its bytes exist only if the allocation made
  // room for them.
  uint8_t *Key() { return reinterpret_cast<uint8_t *>(this + 1); }
  // Rounding the key up to 8 keeps the value on an 8-byte step from the node: a 5-byte key takes 8
  // bytes, so the value starts at 40 + 8 = 48. AddWithHash must size its block with the same
  // rounding.
  uint8_t *Value() { return Key() + ((keySize + 7) & ~uint64_t{7}); }
  // Entry sort keys have bit 0 set by EntrySortKey, while a dummy's is the reversal of a 32-bit
  // bucket number, which leaves the low half 0.
  bool IsDummy() const { return (sortKey & 1) == 0; }
};
static_assert(offsetof(Node, keySize) == 0);
static_assert(offsetof(Node, valueSize) == 8);
static_assert(offsetof(Node, sortKey) == 16);
static_assert(offsetof(Node, next) == 24);
static_assert(offsetof(Node, prev) == 32);
// A size that is a multiple of 8 is what lets Key() begin on an 8-byte step without padding of its
// own.
static_assert(sizeof(Node) == 40);

Node **Buckets(const YHashMap *p) { return reinterpret_cast<Node **>(p->ppBuckets); }
// The dummy of bucket 0 has sort key 0, the smallest there is, so it starts the list. It is made
// by YHashMapInit and stays until YHashMapDispose; Resize and ReleaseAll both leave it in place.
Node *Head(const YHashMap *p) { return Buckets(p)[0]; }

// Reverses the bits by swapping ever smaller groups: bytes, nibbles, pairs, single bits. For 1 the
// steps give 0x01000000, 0x10000000, 0x40000000 and 0x80000000.
uint32_t Reverse32(uint32_t x) {
  x = __builtin_bswap32(x);
  x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  return ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
}

// Each half is reversed and the halves change places. A bucket number fits in 32 bits, so its
// reversal lands in the upper half: bucket 2 gives 0x4000000000000000.
uint64_t Reverse64(uint64_t x) {
  return (uint64_t{Reverse32(static_cast<uint32_t>(x))} << 32) |
         Reverse32(static_cast<uint32_t>(x >> 32));
}

// Setting bit 0 puts an entry just behind the dummy with the same reversed number. Hash 6 gives
// 0x6000000000000001, right after the dummy of bucket 6 at 0x6000000000000000. Hashes that share
// their low bits share their top bits here, so a bucket's entries lie together at any capacity.
uint64_t EntrySortKey(uint32_t hash) { return (uint64_t{Reverse32(hash)} << 32) | 1; }

// The nearest set-up ancestor of bucket b (bucket 0 always is).
uint32_t SetUpAncestor(const YHashMap *p, uint32_t b) {
  while (Buckets(p)[b] == nullptr) b &= ~(0x80000000u >> __builtin_clz(b));
  // Each step clears the highest set bit, so bucket 6 falls back to 2 and then to 0. The loop ends
  // at 0 at the latest because the head is set up, which also keeps __builtin_clz from being given
  // 0, where its result is undefined.
  return b;
}

// The texts that differ between the functions' checks.
struct CheckTexts {
  // The two type texts and the size text are chosen by the calling function, so the shared checks
  // below can report each function's own wording.
  const char *valueType;
  const char *keyType;
  const char *keySize;
};
constexpr CheckTexts kLookupTexts{"hValue is not equal to YHashMap value type",
                                  "hKeyType is not equal to YHashMap key type",
                                  "keySize is not equal to YHashMap key size"};
constexpr CheckTexts kAddTexts{"hValueType is not equal to YHashMap value type",
                               "hkeyType is not equal to YHashMap key type",
                               "keySize is not equal to YHashMap key size"};
constexpr CheckTexts kGetPtrTexts{kLookupTexts.valueType, kLookupTexts.keyType,
                                  "hKey size is not equal to YHashMap key size"};
constexpr CheckTexts kRemoveTexts{kLookupTexts.valueType, kLookupTexts.keyType,
                                  "keySize is not equal to YHashMap keySize"};

[[gnu::always_inline]] inline YResult CheckValueType(const YHashMap *p, HYType h,
                                                     const CheckTexts &t) {
  // A plain handle comparison: a map without a value type accepts only a null handle, and a typed
  // map only the handle it was initialised with.
  if (h != p->hValueType) [[unlikely]]
    return Fail(kInvalidArgument, t.valueType, "hValueType");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckValueSize(const YHashMap *p, uint64_t valueSize) {
  if (valueSize != p->valueSize) [[unlikely]]
    return Fail(kInvalidArgument, "valueSize is not equal to YHashMap value size", "valueSize");
  return kOk;
}

// Key type, then (for a map with a key type) the key size.
[[gnu::always_inline]] inline YResult CheckKey(const YHashMap *p, HYType h, uint64_t keySize,
                                               const CheckTexts &t) {
  if (h != p->hKeyType) [[unlikely]]
    return Fail(kInvalidArgument, t.keyType, "hKeyType");
  // Without a key type the map's keySize is 0 and says nothing about the keys, so any length
  // passes here and is stored with the entry.
  if (p->hKeyType != nullptr && keySize != p->keySize) [[unlikely]]
    return Fail(kInvalidArgument, t.keySize, "keySize");
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckKeySizeNotZero(uint64_t keySize) {
  // Lookup matches no key of length 0, so the functions that must be able to find their key refuse
  // it up front.
  if (keySize == 0) [[unlikely]]
    return FailArg(kArgumentOutOfRange, "keySize");
  return kOk;
}

// Value type, value pointer and size of the lookups (TryGet, Set).
[[gnu::always_inline]] inline YResult CheckValue(const YHashMap *p, HYType h, const void *pValue,
                                                 uint64_t valueSize, const CheckTexts &t) {
  if (YResult r = CheckValueType(p, h, t); r < 0) return r;
  // The pointer must be non-null even in a map whose value size is 0.
  Y_CHECK_NULL(pValue);
  return CheckValueSize(p, valueSize);
}

// The hash of a key: the key type's, else MurmurHash2 with seed 0.
[[gnu::always_inline]] inline YResult HashKey(const YHashMap *p, const void *pKey,
                                              uint64_t keySize, uint32_t *pHash) {
  // ElementHash and ElementEquals must agree for the key type: equal keys with different hashes
  // get different sort keys and would not be found as equal.
  if (p->hKeyType != nullptr) return ElementHash(p->hKeyType, pKey, keySize, pHash);
  if (keySize == 4) {
    uint32_t k;
    // The key is copied into a local because pKey is an untyped pointer and need not be aligned
    // for a 4-byte read.
    std::memcpy(&k, pKey, 4);
    *pHash = keyhash::Murmur2Of4(k);
  } else if (keySize == 8) {
    uint64_t k;
    std::memcpy(&k, pKey, 8);
    *pHash = keyhash::Murmur2Of8(k);
  } else {
    return YHashComputeMurmur2(pKey, keySize, 0, pHash);
  }
  return kOk;
}

// Whether a stored key equals pKey of keySize bytes (the sizes are equal and not 0).
[[gnu::always_inline]] inline YResult KeyEquals(const YHashMap *p, Node *node, const void *pKey,
                                                uint64_t keySize, bool *pEqual) {
  // The key type decides equality when there is one; otherwise keys are equal when their bytes
  // are, so padding inside a caller's key struct counts too.
  if (p->hKeyType != nullptr) return ElementEquals(p->hKeyType, node->Key(), pKey, keySize, pEqual);
  if (keySize == 4) {
    uint32_t a, b;
    std::memcpy(&a, node->Key(), 4);
    std::memcpy(&b, pKey, 4);
    *pEqual = a == b;
  } else if (keySize == 8) {
    uint64_t a, b;
    std::memcpy(&a, node->Key(), 8);
    std::memcpy(&b, pKey, 8);
    *pEqual = a == b;
  } else {
    *pEqual = std::memcmp(node->Key(), pKey, keySize) == 0;
  }
  return kOk;
}

// Walks from the nearest set-up ancestor of the hash's bucket; *ppNode is
// the entry with an equal key, or null.
YResult Lookup(const YHashMap *p, uint32_t hash, const void *pKey, uint64_t keySize,
               Node **ppNode) {
  *ppNode = nullptr;
  // The full 32-bit hash is in the sort key, so entries that merely share a bucket are passed over
  // without comparing keys; only true hash collisions reach KeyEquals.
  const uint64_t sortKey = EntrySortKey(hash);
  // The capacity is a power of two, so the mask picks the low bits: hash 13 at capacity 8 gives
  // bucket 5. If 5 is not set up the walk starts at 1 or 0, which is longer but reaches the same
  // entries. Lookup therefore has no need to create dummies and can take a const map.
  Node *cur = Buckets(p)[SetUpAncestor(p, hash & (p->capacity - 1))];
  for (;;) {
    // The first node is a dummy, and its even sort key cannot equal an entry's odd one. Sizes are
    // compared before the bytes, so KeyEquals reads no further than the stored key.
    if (cur->sortKey == sortKey && cur->keySize == keySize && keySize != 0) {
      bool equal = false;
      if (YResult r = KeyEquals(p, cur, pKey, keySize, &equal); r < 0) return r;
      if (equal) {
        *ppNode = cur;
        return kOk;
      }
    }
    Node *next = cur->next;
    // The list is sorted, so the first larger sort key proves the key absent. Nodes with an equal
    // sort key must all be visited, as several keys may have the same hash.
    if (next == nullptr || next->sortKey > sortKey) return kOk;
    cur = next;
  }
}

// Links node into the list after start in sort-key order, before the nodes
// of an equal sort key; an entry whose key is there already is *ppResult
// instead, and nothing is linked.
YResult InsertWalk(const YHashMap *p, Node *start, Node *node, Node **ppResult) {
  // start must sort before node, or node would be linked too late in the list. A bucket's own
  // dummy does so for its entries, and a parent's dummy does so for a child's.
  Node *prev = start;
  Node *cur = start->next;
  while (cur != nullptr && cur->sortKey < node->sortKey) {
    prev = cur;
    cur = cur->next;
  }
  // Dummies have key size 0 and skip the duplicate scan. So do entries with an empty key, which
  // means that each such entry is linked without regard to others like it.
  if (node->keySize != 0) {
    for (Node *c = cur; c != nullptr && c->sortKey == node->sortKey; c = c->next) {
      // In a map without a key type, keys of different lengths are different keys even when one is
      // a prefix of the other.
      if (c->keySize != node->keySize) continue;
      bool equal = false;
      if (YResult r = KeyEquals(p, c, node->Key(), node->keySize, &equal); r < 0) return r;
      if (equal) {
        *ppResult = c;
        return kOk;
      }
    }
  }
  // Nothing in the list has been touched up to here, so a failed comparison above leaves it as it
  // was.
  node->prev = prev;
  node->next = cur;
  prev->next = node;
  if (cur != nullptr) cur->prev = node;
  *ppResult = node;
  return kOk;
}

// Sets up bucket b (not set up, b >= 1) and its ancestors.
YResult SetUpBucket(YHashMap *p, uint32_t b) {
  // The parent is b without its highest set bit: 7 has parent 3, then 1, then 0. Its dummy sorts
  // before b's, which makes it a valid start for InsertWalk. Each recursion drops one bit, so the
  // depth is bounded by the bits of b.
  const uint32_t parent = b & ~(0x80000000u >> __builtin_clz(b));
  if (Buckets(p)[parent] == nullptr) {
    if (YResult r = SetUpBucket(p, parent); r < 0) return r;
  }
  // Only sortKey is filled in below; the dummy's two sizes depend on the block coming back zeroed.
  void *block = nullptr;
  if (YResult r = YCAlloc(sizeof(Node), &block); r < 0) return r;
  Node *dummy = static_cast<Node *>(block);
  dummy->sortKey = Reverse64(b);
  Node *linked = nullptr;
  // Setting up a bucket splits its parent's run without moving an entry. At capacity 8 the dummy
  // of bucket 6 goes between the hashes ending in 010 and those ending in 110, which bucket 2
  // covered alone before.
  if (YResult r = InsertWalk(p, Buckets(p)[parent], dummy, &linked); r < 0) {
    YFree(dummy);
    return r;
  }
  // The slot is filled only once the dummy is linked, since a non-null slot tells Lookup that it
  // may start there.
  Buckets(p)[b] = dummy;
  return kOk;
}

void Unlink(Node *node) {
  // Must not be given the head, which has no predecessor. The node itself keeps its links and is
  // still the caller's to free.
  node->prev->next = node->next;
  if (node->next != nullptr) node->next->prev = node->prev;
}

// Releases what an entry's key and value hold; the first failure is the result.
YResult ReleaseEntry(const YHashMap *p, Node *node) {
  // A failure on the key does not stop the value's disposal, so the caller can free the node
  // whatever the result.
  YResult failure = kOk;
  if (p->hKeyType != nullptr) {
    if (YResult r = ElementDispose(p->hKeyType, node->Key(), node->keySize); r < 0) failure = r;
  }
  if (p->hValueType != nullptr) {
    if (YResult r = ElementDispose(p->hValueType, node->Value(), node->valueSize);
        r < 0 && failure == kOk)
      failure = r;
  }
  return failure;
}

// Resizes the bucket array to n buckets.
YResult Resize(YHashMap *p, uint64_t n) {
  // Bucket numbers are taken with capacity - 1 as a mask, which works only for powers of two.
  if ((n & (n - 1)) != 0) return Fail(kInvalidEnum, "value is not power of 2", "value");
  // n is 64 bits wide so that doubling cannot wrap before this test. With the maximum of
  // 0x7FFFFFFF the largest capacity reached is 2^30; doubling that gives 2^31 and fails here. The
  // limit also keeps n within the int32_t passed to YReAllocArray.
  if (n > p->maxCapacity)
    return Fail(kArgumentOutOfRange, "value is greater than YHashMap maxCapacity", "value");
  if (n == p->capacity) return kOk;
  Node **buckets = Buckets(p);
  if (n < p->capacity) {
    // Only the dummies of the dropped buckets go. Their entries stay linked and are reached from a
    // lower bucket: going from 8 to 4, those of bucket 6 are found from bucket 2 again.
    for (uint64_t b = n; b < p->capacity; ++b) {
      Node *dummy = buckets[b];
      if (dummy == nullptr) continue;
      if (!dummy->IsDummy())
        return Fail(kInvalidOperation, "Removing non dummy node on SetCapacity");
      // The entry goes before its dummy, so no bucket points at freed memory.
      buckets[b] = nullptr;
      Unlink(dummy);
      YFree(dummy);
    }
  }
  void *block = p->ppBuckets;
  // If this fails during a shrink, the map is still consistent: the old capacity stands and the
  // upper slots are null, which means not set up.
  if (YResult r = YReAllocArray(sizeof(Node *), &block, static_cast<int32_t>(n)); r < 0) return r;
  p->ppBuckets = static_cast<void **>(block);
  // New slots must read as null, because SetUpAncestor takes any other value for a dummy. Their
  // dummies are made later, when AddWithHash first needs the bucket.
  if (n > p->capacity)
    std::memset(p->ppBuckets + p->capacity, 0, (n - p->capacity) * sizeof(Node *));
  p->capacity = static_cast<uint32_t>(n);
  return kOk;
}

// Detaches the list after the head and releases every node: each entry's
// key and value, then the node; the first failure is the result. The
// buckets are cleared first.
YResult ReleaseAll(YHashMap *p) {
  Node **buckets = Buckets(p);
  // The head is kept, so the map can be used again after a clear. Cutting the list and the slots
  // first means that no bucket leads to a node while it is being freed.
  Node *node = buckets[0]->next;
  buckets[0]->next = nullptr;
  for (uint32_t b = 1; b < p->capacity; ++b) buckets[b] = nullptr;
  YResult failure = kOk;
  while (node != nullptr) {
    // The successor is read before the node is freed.
    Node *next = node->next;
    if (!node->IsDummy()) {
      if (YResult r = ReleaseEntry(p, node); r < 0 && failure == kOk) failure = r;
    }
    YFree(node);
    node = next;
  }
  p->count = 0;
  void *block = p->ppBuckets;
  // The array shrinks to two slots, so a cleared map has capacity 2 where a new one has 1. Should
  // this fail, the old array and capacity remain, with every slot but the first null.
  if (YResult r = YReAllocArray(sizeof(Node *), &block, 2); r < 0) return failure < 0 ? failure : r;
  p->ppBuckets = static_cast<void **>(block);
  // Growing from one slot leaves the second with no defined content; from a larger array it was
  // cleared above.
  if (p->capacity < 2) p->ppBuckets[1] = nullptr;
  p->capacity = 2;
  return failure;
}

// The addition after TryAddWithHash's checks (and after TryAdd's growth).
YResult AddWithHash(YHashMap *p, uint32_t hash, const void *pKey, uint64_t keySize,
                    const void *pValue, uint64_t valueSize, uint32_t *pAdded) {
  // Keeps the entries at no more than half the buckets. The first entry raises the capacity from 1
  // to 2, the second to 4, the third to 8. After YHashMapTryAdd has grown the map this test is
  // false.
  if (uint64_t{p->count} + 1 > p->capacity / 2) {
    if (YResult r = Resize(p, uint64_t{p->capacity} * 2); r < 0) return r;
  }
  // Taken after the growth, since the mask depends on the capacity.
  const uint32_t b = hash & (p->capacity - 1);
  if (Buckets(p)[b] == nullptr) {
    if (YResult r = SetUpBucket(p, b); r < 0) return r;
  }
  void *block = nullptr;
  const uint64_t keyRoom = (keySize + 7) & ~uint64_t{7};
  // One block holds node, padded key and value. The block is built in full before the list is
  // searched, because InsertWalk compares against the key stored in the node.
  if (YResult r = YCAlloc(sizeof(Node) + keyRoom + valueSize, &block); r < 0) return r;
  Node *node = static_cast<Node *>(block);
  node->keySize = keySize;
  node->valueSize = valueSize;
  node->sortKey = EntrySortKey(hash);
  // These record which copies succeeded, so that the cleanup disposes only what was really made.
  bool keyCopied = false;
  bool valueCopied = false;
  YResult failure = kOk;
  if (p->hKeyType != nullptr) {
    failure = ElementCopy(p->hKeyType, pKey, node->Key(), keySize);
    keyCopied = failure >= 0;
  } else if (keySize != 0) {
    std::memcpy(node->Key(), pKey, keySize);
  }
  if (failure >= 0) {
    if (p->hValueType != nullptr) {
      failure = ElementCopy(p->hValueType, pValue, node->Value(), valueSize);
      valueCopied = failure >= 0;
    } else if (valueSize != 0) {
      std::memcpy(node->Value(), pValue, valueSize);
    }
  }
  Node *result = nullptr;
  // This can return an existing entry instead of the node. That entry keeps its value, *pAdded
  // keeps the 0 its callers put there, and the call still succeeds.
  if (failure >= 0) failure = InsertWalk(p, Buckets(p)[b], node, &result);
  if (failure >= 0 && result == node) {
    ++p->count;
    if (pAdded != nullptr) *pAdded = 1;
    return kOk;
  }
  // Present, or a copy or the walk failed: the node goes with what it holds.
  if (keyCopied) {
    // An earlier failure takes precedence over one from the cleanup.
    if (YResult r = ElementDispose(p->hKeyType, node->Key(), keySize); r < 0 && failure >= 0)
      failure = r;
  }
  if (valueCopied) {
    if (YResult r = ElementDispose(p->hValueType, node->Value(), valueSize);
        r < 0 && failure >= 0)
      failure = r;
  }
  YFree(node);
  return failure < 0 ? failure : kOk;
}

// Assigns a stored value into the caller's initialised buffer, or copies
// it into uninitialised storage (replace false).
YResult CopyValueOut(const YHashMap *p, Node *node, void *pValue, bool replace) {
  // Untyped values are raw bytes, for which assigning and copying are the same.
  if (p->hValueType == nullptr) {
    if (p->valueSize != 0) std::memcpy(pValue, node->Value(), p->valueSize);
    return kOk;
  }
  return replace ? ElementSet(p->hValueType, node->Value(), pValue, p->valueSize)
                 : ElementCopy(p->hValueType, node->Value(), pValue, p->valueSize);
}

// The P forms' two procedures: the value type's first, then the key type's;
// both handles go on every path, and a procedure's failure is returned
// after the release.
template <typename PlainForm>
YResult WithTypesOf(YTypeOfProc pValueTypeOf, YTypeOfProc pKeyTypeOf, PlainForm plainForm) {
  HYType hValueType = nullptr;
  HYType hKeyType = nullptr;
  YResult result = kOk;
  // A null procedure leaves its handle null, which the plain form reads as no type. If the value's
  // procedure fails, the key's is not called and the plain form does not run.
  if (pValueTypeOf != nullptr) result = pValueTypeOf(&hValueType);
  if (result >= 0 && pKeyTypeOf != nullptr) result = pKeyTypeOf(&hKeyType);
  if (result >= 0) result = plainForm(hKeyType, hValueType);
  // Releasing here does not take the types from a map just initialised: YHashMapInit adds its own
  // references to the handles it stores.
  const YResult valueReleased = ElementTypeRelease(&hValueType);
  const YResult keyReleased = ElementTypeRelease(&hKeyType);
  if (result < 0) return result;
  return valueReleased < 0 ? valueReleased : keyReleased < 0 ? keyReleased : result;
}

constexpr TypeDecl kHashMapDecl{
    .szName = u"YHashMap", .kind = Y_TYPE_KIND_PRIMITIVE, .instanceSize = sizeof(YHashMap)};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YHashMapTypeOf(HYType *phType) {
  return DeclaredType<kHashMapDecl>::TypeOf(phType);
}

Y_API YResult YHashMapInit(YHashMap *pHashMap, HYType hKeyType, uint64_t valueSize,
                           HYType hValueType) {
  Y_CHECK_NULL(pHashMap);
  // Stays 0 for a map without a key type, where each entry brings its own key length.
  uint64_t keySize = 0;
  if (hKeyType != nullptr) {
    if (YResult r = ElementTypeValueSize(hKeyType, &keySize); r < 0) return r;
  }
  if (hValueType != nullptr) {
    uint64_t typeSize = 0;
    if (YResult r = ElementTypeValueSize(hValueType, &typeSize); r < 0) return r;
    // With a value type, 0 means to take the type's size. For a type of 16 bytes, 0 and 16 are
    // accepted and 8 is an error.
    if (valueSize == 0)
      valueSize = typeSize;
    else if (valueSize != typeSize)
      return Fail(kInvalidArgument, "valueSize is not equal to hValueType value size");
  }
  void *buckets = nullptr;
  if (YResult r = YAllocArray(sizeof(Node *), 1, &buckets); r < 0) return r;
  void *head = nullptr;
  // Both allocations come before the type references are added, so the failure path has only
  // memory to give back, and *pHashMap is written only on success.
  if (YResult r = YCAlloc(sizeof(Node), &head); r < 0) {
    YFree(buckets);
    return r;
  }
  if (hKeyType != nullptr) ElementTypeRef(hKeyType);
  if (hValueType != nullptr) ElementTypeRef(hValueType);
  // The head needs no field set: zeroed memory already makes it a dummy with sort key 0 and no
  // neighbours.
  static_cast<void **>(buckets)[0] = head;
  *pHashMap = YHashMap{0x7FFFFFFF, 1,        0,        0, valueSize, keySize, hValueType,
                       hKeyType,   static_cast<void **>(buckets)};
  return kOk;
}

Y_API YResult YHashMapDispose(YHashMap *pHashMap) {
  Y_CHECK_NULL(pHashMap);
  YResult failure = kOk;
  // A map already disposed is all zero and has no nodes to release.
  if (pHashMap->ppBuckets != nullptr && Head(pHashMap) != nullptr) {
    // Must run while the map still holds its type handles, because ReleaseEntry disposes keys and
    // values through them.
    failure = ReleaseAll(pHashMap);
    // The bucket array may have moved in ReleaseAll, so the head is read from the map again.
    YFree(Head(pHashMap));
  }
  YFree(pHashMap->ppBuckets);
  // The handles are saved before the struct is zeroed; the releases below then work on the locals.
  HYType hValueType = pHashMap->hValueType;
  HYType hKeyType = pHashMap->hKeyType;
  *pHashMap = YHashMap{};
  const YResult valueReleased = ElementTypeRelease(&hValueType);
  const YResult keyReleased = ElementTypeRelease(&hKeyType);
  if (failure < 0) return failure;
  return valueReleased < 0 ? valueReleased : keyReleased;
}

Y_API YResult YHashMapClear(YHashMap *pHashMap) {
  Y_CHECK_NULL(pHashMap);
  // The map keeps its types and value size and can be filled again at once.
  return ReleaseAll(pHashMap);
}

// Reports the number of buckets, of which at most half are matched by entries: 1 after
// YHashMapInit, 2 after a completed YHashMapClear.
Y_API YResult YHashMapGetCapacity(const YHashMap *pHashMap, uint32_t *pValue) {
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pValue);
  *pValue = pHashMap->capacity;
  return kOk;
}

Y_API YResult YHashMapGetCount(const YHashMap *pHashMap, uint32_t *pValue) {
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pValue);
  *pValue = pHashMap->count;
  return kOk;
}

// The hash is used as given. It must be the one that the lookups will use for the key, or the
// entry lands under another sort key and YHashMapTryGet will not find it.
Y_API YResult YHashMapTryAddWithHash(YHashMap *pHashMap, uint32_t hash, HYType hKeyType,
                                     const void *pKey, uint64_t keySize, HYType hValueType,
                                     const void *pValue, uint64_t valueSize, uint32_t *pAdded) {
  if (pAdded != nullptr) *pAdded = 0;
  Y_CHECK_NULL(pHashMap);
  if (YResult r = CheckValue(pHashMap, hValueType, pValue, valueSize, kAddTexts); r < 0) return r;
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kAddTexts); r < 0) return r;
  Y_CHECK_NULL(pKey);
  return AddWithHash(pHashMap, hash, pKey, keySize, pValue, valueSize, pAdded);
}

Y_API YResult YHashMapTryAdd(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, HYType hValueType, const void *pValue,
                             uint64_t valueSize, uint32_t *pAdded) {
  if (pAdded != nullptr) *pAdded = 0;
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pKey);
  // Must precede HashKey, which hands the key to the key type and reads keySize bytes from it.
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kAddTexts); r < 0) return r;
  // The growth comes before the key is looked at.
  if (uint64_t{pHashMap->count} + 1 > pHashMap->capacity / 2) {
    if (YResult r = Resize(pHashMap, uint64_t{pHashMap->capacity} * 2); r < 0) return r;
  }
  uint32_t hash = 0;
  if (YResult r = HashKey(pHashMap, pKey, keySize, &hash); r < 0) return r;
  return YHashMapTryAddWithHash(pHashMap, hash, hKeyType, pKey, keySize, hValueType, pValue,
                                valueSize, pAdded);
}

Y_API YResult YHashMapSet(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                          uint64_t keySize, HYType hValueType, const void *pValue,
                          uint64_t valueSize, uint32_t *pAdded) {
  if (pAdded != nullptr) *pAdded = 0;
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pKey);
  if (YResult r = CheckKeySizeNotZero(keySize); r < 0) return r;
  if (YResult r = CheckValue(pHashMap, hValueType, pValue, valueSize, kLookupTexts); r < 0)
    return r;
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kLookupTexts); r < 0) return r;
  uint32_t hash = 0;
  if (YResult r = HashKey(pHashMap, pKey, keySize, &hash); r < 0) return r;
  Node *node = nullptr;
  if (YResult r = Lookup(pHashMap, hash, pKey, keySize, &node); r < 0) return r;
  // An existing entry is assigned in place, so its node, its key and pointers from YHashMapGetPtr
  // stay as they are, and *pAdded remains 0.
  if (node != nullptr) {
    if (hValueType != nullptr) return ElementSet(hValueType, pValue, node->Value(), valueSize);
    // memmove, because pValue may be the pointer that YHashMapGetPtr returned for this very entry.
    if (valueSize != 0) std::memmove(node->Value(), pValue, valueSize);
    return kOk;
  }
  uint32_t added = 0;
  if (YResult r = YHashMapTryAdd(pHashMap, hKeyType, pKey, keySize, hValueType, pValue,
                                 valueSize, &added);
      r < 0)
    return r;
  // The lookup found no such key, so an add that reports it present contradicts it and counts as a
  // failure.
  if (added == 0) return Fail(kFailed);
  if (pAdded != nullptr) *pAdded = 1;
  return kOk;
}

Y_API YResult YHashMapTryGetWithHash(YHashMap *pHashMap, uint32_t hash, HYType hKeyType,
                                     const void *pKey, uint64_t keySize, HYType hValueType,
                                     void *pValue, uint64_t valueSize, uint32_t *pFound) {
  Y_CHECK_NULL(pHashMap);
  if (YResult r = CheckKeySizeNotZero(keySize); r < 0) return r;
  if (YResult r = CheckValue(pHashMap, hValueType, pValue, valueSize, kLookupTexts); r < 0)
    return r;
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kLookupTexts); r < 0) return r;
  Y_CHECK_NULL(pKey);
  Node *node = nullptr;
  if (YResult r = Lookup(pHashMap, hash, pKey, keySize, &node); r < 0) return r;
  if (node != nullptr) {
    // The value is copied into storage taken as uninitialised, so whatever a typed buffer held
    // before is not disposed. When the key is absent the buffer is left untouched.
    if (YResult r = CopyValueOut(pHashMap, node, pValue, false); r < 0) return r;
  }
  // Written only after the copy succeeded; on an error *pFound keeps what the caller had in it.
  if (pFound != nullptr) *pFound = node != nullptr ? 1 : 0;
  return kOk;
}

Y_API YResult YHashMapTryGet(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, HYType hValueType, void *pValue,
                             uint64_t valueSize, uint32_t *pFound) {
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pKey);
  if (YResult r = CheckKeySizeNotZero(keySize); r < 0) return r;
  if (YResult r = CheckValue(pHashMap, hValueType, pValue, valueSize, kLookupTexts); r < 0)
    return r;
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kLookupTexts); r < 0) return r;
  uint32_t hash = 0;
  if (YResult r = HashKey(pHashMap, pKey, keySize, &hash); r < 0) return r;
  return YHashMapTryGetWithHash(pHashMap, hash, hKeyType, pKey, keySize, hValueType, pValue,
                                valueSize, pFound);
}

// Hands out a pointer into the entry itself. Resizing does not move entries, so it holds across
// adds, until the entry is removed or the map is cleared or disposed. An absent key gives null and
// kOk.
Y_API YResult YHashMapGetPtr(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, uint64_t /*reserved*/, HYType hValueType,
                             void **ppValue) {
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pKey);
  if (YResult r = CheckKeySizeNotZero(keySize); r < 0) return r;
  if (YResult r = CheckValueType(pHashMap, hValueType, kGetPtrTexts); r < 0) return r;
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kGetPtrTexts); r < 0) return r;
  Y_CHECK_NULL(ppValue);
  uint32_t hash = 0;
  if (YResult r = HashKey(pHashMap, pKey, keySize, &hash); r < 0) return r;
  Node *node = nullptr;
  if (YResult r = Lookup(pHashMap, hash, pKey, keySize, &node); r < 0) return r;
  *ppValue = node != nullptr ? node->Value() : nullptr;
  return kOk;
}

Y_API YResult YHashMapRemove(YHashMap *pHashMap, HYType hKeyType, const void *pKey,
                             uint64_t keySize, uint32_t *pRemoved) {
  if (pRemoved != nullptr) *pRemoved = 0;
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pKey);
  if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kRemoveTexts); r < 0) return r;
  uint32_t hash = 0;
  if (YResult r = HashKey(pHashMap, pKey, keySize, &hash); r < 0) return r;
  Node *node = nullptr;
  if (YResult r = Lookup(pHashMap, hash, pKey, keySize, &node); r < 0) return r;
  YResult failure = kOk;
  if (node != nullptr) {
    if (node->prev == nullptr) return Fail(kFailed, "Invalid search state");
    if (node->IsDummy()) return Fail(kFailed, "Dummy node removal requested");
    // Unlinked before its contents are released, so the list no longer leads to the entry while
    // its key and value are disposed.
    Unlink(node);
    failure = ReleaseEntry(pHashMap, node);
    YFree(node);
    // The entry is gone even if releasing its contents failed; that failure is returned only after
    // the resize.
    --pHashMap->count;
    if (pRemoved != nullptr) *pRemoved = 1;
  }
  YResult resized = kOk;
  // Runs whether or not a key was removed. The zero case comes first because the next test divides
  // by the count. Capacity 16 with 2 entries gives 8 and shrinks to 8; growth then waits for the
  // fifth entry, so adds and removes near the limit do not resize back and forth.
  if (pHashMap->count == 0)
    resized = Resize(pHashMap, 1);
  else if (pHashMap->capacity / pHashMap->count >= 8)
    resized = Resize(pHashMap, pHashMap->capacity / 2);
  return failure < 0 ? failure : resized;
}

// Scans the whole list, so the cost grows with the number of nodes. Comparison goes by the map's
// own value type, and a differing valueSize finds nothing instead of being an error.
Y_API YResult YHashMapContains(YHashMap *pHashMap, HYType /*hValueType*/, const void *pValue,
                               uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(pHashMap);
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(pResult);
  *pResult = 0;
  for (Node *node = Head(pHashMap)->next; node != nullptr; node = node->next) {
    if (node->IsDummy() || node->valueSize != valueSize) continue;
    bool equal = false;
    if (pHashMap->hValueType != nullptr) {
      if (YResult r = ElementEquals(pHashMap->hValueType, node->Value(), pValue, valueSize, &equal);
          r < 0)
        return r;
    } else {
      equal = std::memcmp(node->Value(), pValue, valueSize) == 0;
    }
    if (equal) {
      *pResult = 1;
      return kOk;
    }
  }
  return kOk;
}

Y_API YResult YHashMapGetNext(YHashMap *pHashMap, void **ppIterator, HYType hKeyType,
                              void *pKey, uint64_t keySize, HYType hValueType, void *pValue,
                              uint64_t valueSize) {
  Y_CHECK_NULL(pHashMap);
  // Key and value are each optional, and their type and size are checked only when asked for.
  if (pValue != nullptr) {
    if (YResult r = CheckValueType(pHashMap, hValueType, kLookupTexts); r < 0) return r;
    if (YResult r = CheckValueSize(pHashMap, valueSize); r < 0) return r;
  }
  if (pKey != nullptr) {
    if (YResult r = CheckKey(pHashMap, hKeyType, keySize, kLookupTexts); r < 0) return r;
  }
  // The iterator is the node last returned, and null means the start. Entries may be added between
  // calls, but removing the one it points to leaves it dangling. Without ppIterator each call
  // gives the first entry.
  Node *node = ppIterator != nullptr && *ppIterator != nullptr ? static_cast<Node *>(*ppIterator)
                                                               : Head(pHashMap);
  do {
    // Entries come in order of their reversed hash: hashes 1, 2 and 3 are visited as 2, 1, 3.
    node = node->next;
  } while (node != nullptr && node->IsDummy());
  // Advanced before the copies, so after a failed copy the next call goes on with the following
  // entry. At the end it becomes null, which is the caller's sign to stop, as one more call would
  // start over.
  if (ppIterator != nullptr) *ppIterator = node;
  if (node == nullptr) return kOk;
  if (pKey != nullptr) {
    if (hKeyType != nullptr) {
      // ElementSet assigns, so a typed key buffer must be initialised before the first call.
      if (YResult r = ElementSet(hKeyType, node->Key(), pKey, keySize); r < 0) return r;
    } else {
      // No more than the entry's own key; the rest of the caller's keySize is zeroed.
      const uint64_t n = node->keySize < keySize ? node->keySize : keySize;
      // With a 4-byte key and a keySize of 8, four bytes are copied and four zeroed; with a
      // keySize of 2 only the first two bytes are delivered.
      if (n != 0) std::memcpy(pKey, node->Key(), n);
      if (keySize > n) std::memset(static_cast<uint8_t *>(pKey) + n, 0, keySize - n);
    }
  }
  if (pValue != nullptr) {
    // On failure the typed key written above is disposed again, so the caller is not left with
    // half an entry.
    if (YResult r = CopyValueOut(pHashMap, node, pValue, true); r < 0) {
      if (pKey != nullptr && hKeyType != nullptr) {
        if (YResult d = ElementDispose(hKeyType, pKey, keySize); d < 0) return d;
        std::memset(pKey, 0, keySize);  // a free operation need not clear its slot
      }
      return r;
    }
  }
  return kOk;
}

// The P forms.

Y_API YResult YHashMapInitP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, uint64_t valueSize,
                            YTypeOfProc pValueTypeOf) {
  return WithTypesOf(pValueTypeOf, pKeyTypeOf, [=](HYType hKey, HYType hValue) {
    return YHashMapInit(pHashMap, hKey, valueSize, hValue);
  });
}

Y_API YResult YHashMapTryAddP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, YTypeOfProc pValueTypeOf, const void *pValue,
                              uint64_t valueSize, uint32_t *pAdded) {
  return WithTypesOf(pValueTypeOf, pKeyTypeOf, [=](HYType hKey, HYType hValue) {
    return YHashMapTryAdd(pHashMap, hKey, pKey, keySize, hValue, pValue, valueSize, pAdded);
  });
}

Y_API YResult YHashMapSetP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                           uint64_t keySize, YTypeOfProc pValueTypeOf, const void *pValue,
                           uint64_t valueSize, uint32_t *pAdded) {
  return WithTypesOf(pValueTypeOf, pKeyTypeOf, [=](HYType hKey, HYType hValue) {
    return YHashMapSet(pHashMap, hKey, pKey, keySize, hValue, pValue, valueSize, pAdded);
  });
}

Y_API YResult YHashMapTryGetP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, YTypeOfProc pValueTypeOf, void *pValue,
                              uint64_t valueSize, uint32_t *pFound) {
  return WithTypesOf(pValueTypeOf, pKeyTypeOf, [=](HYType hKey, HYType hValue) {
    return YHashMapTryGet(pHashMap, hKey, pKey, keySize, hValue, pValue, valueSize, pFound);
  });
}

Y_API YResult YHashMapGetPtrP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, uint64_t reserved, YTypeOfProc pValueTypeOf,
                              void **ppValue) {
  return WithTypesOf(pValueTypeOf, pKeyTypeOf, [=](HYType hKey, HYType hValue) {
    return YHashMapGetPtr(pHashMap, hKey, pKey, keySize, reserved, hValue, ppValue);
  });
}

Y_API YResult YHashMapRemoveP(YHashMap *pHashMap, YTypeOfProc pKeyTypeOf, const void *pKey,
                              uint64_t keySize, uint32_t *pRemoved) {
  // Removal takes no value type, so only the key's procedure is run.
  return WithTypesOf(nullptr, pKeyTypeOf, [=](HYType hKey, HYType) {
    return YHashMapRemove(pHashMap, hKey, pKey, keySize, pRemoved);
  });
}

Y_API YResult YHashMapContainsP(YHashMap *pHashMap, YTypeOfProc pValueTypeOf,
                                const void *pValue, uint64_t valueSize, uint32_t *pResult) {
  return WithTypesOf(pValueTypeOf, nullptr, [=](HYType, HYType hValue) {
    return YHashMapContains(pHashMap, hValue, pValue, valueSize, pResult);
  });
}

Y_API YResult YHashMapGetNextP(YHashMap *pHashMap, void **ppIterator, YTypeOfProc pKeyTypeOf,
                               void *pKey, uint64_t keySize, YTypeOfProc pValueTypeOf,
                               void *pValue, uint64_t valueSize) {
  return WithTypesOf(pValueTypeOf, pKeyTypeOf, [=](HYType hKey, HYType hValue) {
    return YHashMapGetNext(pHashMap, ppIterator, hKey, pKey, keySize, hValue, pValue, valueSize);
  });
}
