/*
 * Exercises the memory API through its results, the recorded last error and the bytes left in each
 * block. Fill writes a seeded pattern that Holds looks for after a reallocation, a page free or a
 * failure, so a lost or overwritten byte shows up. The failure tables pass several bad arguments
 * at once; the error that comes back proves which check runs first. The raw element tests route
 * their callbacks through gCalls and gFailAt, so ResetCalls has to run before a test that counts
 * calls or wants a failure at a chosen one.
 */
#include "ycore/memory.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pages.h"
#include "ycore/error.h"
#include "ytest.h"

namespace {

// 2^64 - 1 divides evenly by 3, so kMax / 3 elements times 3 is exactly kMax and still fits, while
// times 4 wraps. The tables use this pair to sit on both sides of the overflow check.
constexpr uint64_t kMax = UINT64_MAX;

// Byte i becomes seed + 7 * i, cut to 8 bits: seed 1 gives 1, 8, 15 and so on. Neighbouring bytes
// differ, so contents shifted by a few bytes do not pass for the original; the pattern repeats
// after 256 bytes.
void Fill(void *p, uint64_t size, uint8_t seed) {
  auto *b = static_cast<uint8_t *>(p);
  for (uint64_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(seed + i * 7);
}

// Recomputes the pattern of Fill, so seed must be the one used there. A smaller size checks just a
// prefix, which is what a shrunk block keeps; size 0 holds for any pointer since nothing is read.
bool Holds(const void *p, uint64_t size, uint8_t seed) {
  auto *b = static_cast<const uint8_t *>(p);
  for (uint64_t i = 0; i < size; ++i)
    if (b[i] != static_cast<uint8_t>(seed + i * 7)) return false;
  return true;
}

bool AllZero(const void *p, uint64_t size) {
  auto *b = static_cast<const uint8_t *>(p);
  for (uint64_t i = 0; i < size; ++i)
    if (b[i] != 0) return false;
  return true;
}

// ---- Plain blocks ----

TEST(MemoryAlloc, PlainBlocks) {
  void *p = nullptr;
  ASSERT_EQ(YAlloc(100, &p), 0);
  Fill(p, 100, 1);
  // Growing must keep the old 100 bytes and shrinking the first 10; the bytes added by growth are
  // unspecified and not looked at.
  ASSERT_EQ(YReAlloc(&p, 5000), 0);
  EXPECT_TRUE(Holds(p, 100, 1));
  ASSERT_EQ(YReAlloc(&p, 10), 0);
  EXPECT_TRUE(Holds(p, 10, 1));
  // Size 0 frees the block and nulls the caller's pointer, so no YFree follows.
  EXPECT_EQ(YReAlloc(&p, 0), 0);
  EXPECT_EQ(p, nullptr);

  ASSERT_EQ(YCAlloc(4000, &p), 0);
  EXPECT_TRUE(AllZero(p, 4000));
  YFree(p);

  EXPECT_EQ(YAlloc(0, &p), 0);  // whatever the heap gives for 0
  YFree(p);
  YFree(nullptr);

  // The assignment yields p itself, so this clears p and passes its address in one expression.
  ASSERT_EQ(YReAlloc(&(p = nullptr), 16), 0);  // null old block: a new one
  YFree(p);
}

TEST(MemoryAlloc, NullOutputFails) {
  EXPECT_EQ(YAlloc(8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
  EXPECT_EQ(YCAlloc(8, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
  EXPECT_EQ(YReAlloc(nullptr, 8), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
}

TEST(MemoryAlloc, ArraysAndZeroFill) {
  void *p = nullptr;
  ASSERT_EQ(YCAllocArray(12, 300, &p), 0);
  EXPECT_TRUE(AllZero(p, 3600));
  Fill(p, 3600, 3);
  // The length is the new one, 1000 elements or 12000 bytes; the first 300 elements, 3600 bytes,
  // must survive.
  ASSERT_EQ(YReAllocArray(12, &p, 1000), 0);
  EXPECT_TRUE(Holds(p, 3600, 3));
  EXPECT_EQ(YReAllocArray(12, &p, 0), 0);
  EXPECT_EQ(p, nullptr);

  EXPECT_EQ(YAllocArray(4, 0, &p), 0);
  YFree(p);
}

// The array checks come first, in the same order, in every array function.
struct ArrayCase {
  uint64_t elementSize;
  int32_t length;
  YResult code;
  const char *message;
  const char *param;
};

// The row with size 0 and length -1 breaks two rules and must report the size, which puts that
// check first. In the last row 2^34 * 2^30 is 2^64, one more than the largest value that fits.
const ArrayCase kArrayFailures[] = {
    {0, 0, -12, "elementSize is zero", "elementSize"},
    {0, -1, -12, "elementSize is zero", "elementSize"},
    {4, -1, -12, "length is less than zero", "length"},
    {kMax / 3, 4, -8, "Overflow occurred", ""},
    {uint64_t{1} << 34, 1 << 30, -8, "Overflow occurred", ""},  // just 2^64
};

// The calls also pass null blocks, and the aligned ones alignment 12 and offset -1, each an error
// of its own. Getting the array error back shows that it is found before those are looked at.
TEST(MemoryAlloc, ArrayChecksInOrder) {
  using Fn = YResult (*)(const ArrayCase &);
  // The lambdas capture nothing, so they convert to plain function pointers and one table can hold
  // functions whose parameter orders differ.
  const struct {
    const char *name;
    Fn call;
  } fns[] = {
      {"YAllocArray", [](const ArrayCase &c) { return YAllocArray(c.elementSize, c.length, nullptr); }},
      {"YCAllocArray", [](const ArrayCase &c) { return YCAllocArray(c.elementSize, c.length, nullptr); }},
      {"YReAllocArray", [](const ArrayCase &c) { return YReAllocArray(c.elementSize, nullptr, c.length); }},
      {"YCopyArray", [](const ArrayCase &c) { return YCopyArray(c.elementSize, nullptr, nullptr, c.length); }},
      {"YMoveArray", [](const ArrayCase &c) { return YMoveArray(c.elementSize, nullptr, nullptr, c.length); }},
      {"YClearArray", [](const ArrayCase &c) { return YClearArray(c.elementSize, nullptr, c.length); }},
      {"YAlignedOffsetAllocArray",
       [](const ArrayCase &c) { return YAlignedOffsetAllocArray(c.elementSize, c.length, 12, -1, nullptr); }},
      {"YAlignedOffsetCAllocArray",
       [](const ArrayCase &c) { return YAlignedOffsetCAllocArray(c.elementSize, c.length, 12, -1, nullptr); }},
      {"YAlignedOffsetReAllocArray",
       [](const ArrayCase &c) { return YAlignedOffsetReAllocArray(c.elementSize, nullptr, c.length, 12, -1); }},
  };
  for (const auto &fn : fns) {
    for (const ArrayCase &c : kArrayFailures) {
      SCOPED_TRACE(testing::Message() << fn.name << " " << c.elementSize << " x " << c.length);
      EXPECT_EQ(fn.call(c), c.code);
      EXPECT_LAST_ERROR(c.code, c.message, c.param);
    }
  }
  // Past the array checks, the null output is next.
  EXPECT_EQ(YAllocArray(kMax / 3, 3, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
  // Length 0 would otherwise mean freeing the block, yet a null ppBlock still fails.
  EXPECT_EQ(YReAllocArray(1, nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
}

TEST(MemoryAlloc, OutOfMemoryKeepsOldBlock) {
  // A junk pointer goes in so that the null seen afterwards must have been written by the failed
  // call. The junk must not be freed.
  void *p = reinterpret_cast<void *>(1);
  EXPECT_EQ(YAlloc(kMax, &p), -4);
  EXPECT_LAST_ERROR(-4, "Out of memory", "");
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(YCAllocArray(kMax / 3, 3, &p), -4);  // the largest product that fits
  EXPECT_LAST_ERROR(-4, "Out of memory", "");

  ASSERT_EQ(YAlloc(64, &p), 0);
  Fill(p, 64, 9);
  // Unlike a failed YAlloc, a failed reallocation leaves the caller's pointer and the 64 bytes as
  // they were, so the caller still owns the block and must free it.
  void *old = p;
  EXPECT_EQ(YReAlloc(&p, kMax), -4);
  EXPECT_LAST_ERROR(-4, "Out of memory", "");
  EXPECT_EQ(p, old);
  EXPECT_EQ(YReAllocArray(kMax / 3, &p, 3), -4);
  ytest::ClearLastError();
  EXPECT_EQ(p, old);
  EXPECT_TRUE(Holds(p, 64, 9));
  YFree(p);
}

// ---- Freeing by memory type ----

TEST(MemoryFree, FreeExByType) {
  for (YMemoryType t : {YMMTDefault, YMMTStandard, YMMTWin32Local, YMMTWin32Global}) {
    void *p = nullptr;
    ASSERT_EQ(YAlloc(32, &p), 0);
    YFreeEx(p, t);  // a leak or a bad free shows under the sanitizers
  }
  void *a = nullptr;
  ASSERT_EQ(YAlignedOffsetAlloc(40, 256, 5, &a), 0);
  YFreeEx(a, YMMTAligned);
  // A null block is accepted for freeing and non-freeing types alike.
  for (YMemoryType t : {YMMTDefault, YMMTAligned, YMMTNone, YMMTCustom}) YFreeEx(nullptr, t);
}

TEST(MemoryFree, FreeExWithoutFreeingTypeLeavesBlock) {
  // Freeing any of these would abort: one is not a heap block, the other is
  // used after the call.
  uint64_t onStack[4] = {};
  void *p = nullptr;
  ASSERT_EQ(YAlloc(32, &p), 0);
  // 0x10001 has 1, a freeing type, in its low 16 bits, so a type narrowed to 16 bits would free
  // the blocks here.
  for (YMemoryType t : {0, 15, 6, 14, -1, 0x10001}) {
    YFreeEx(&onStack[1], t);
    YFreeEx(p, t);
    Fill(p, 32, static_cast<uint8_t>(t));
  }
  YFree(p);
}

// Two different rules: 0 to 5 and 15 are valid types, but just 1 to 5 can be freed by. Types 0 and
// 15 are thus valid and still leave a block alone in YFreeEx.
TEST(MemoryFree, MemoryTypeValidity) {
  for (int32_t v = -2; v <= 17; ++v) {
    bool valid = (v >= 0 && v <= 5) || v == 15;
    EXPECT_EQ(YMemoryTypeIsValid(static_cast<uint32_t>(v)) != 0, valid) << v;
    EXPECT_EQ(YMemoryTypeIsValidForFree(v) != 0, v >= 1 && v <= 5) << v;
  }
  // The low bits equal the valid 15; the high bit must make the value invalid rather than be
  // masked off.
  EXPECT_FALSE(YMemoryTypeIsValid(0x8000000Fu));
}

// ---- Aligned blocks ----

// The header the aligned allocators keep below a block.
struct Header {
  uint64_t size;
  uintptr_t heapBlock;
};

// With an offset the block itself may not be 8-aligned, so the header lies 16 bytes below the
// address rounded down to 8. For an address ending in 0x3D that is 0x38 - 0x10 = 0x28. p must come
// from an aligned allocator, as the bytes below it are read.
Header HeaderOf(const void *p) {
  Header h;
  memcpy(&h, reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t{7}) - 16,
         sizeof h);
  return h;
}

// Checks the block's alignment at offset and its header (the size, and a
// heap block that starts at most alignment + 16 + pad bytes below it).
testing::AssertionResult AlignedAt(const void *p, uint64_t size, uint64_t alignment,
                                   uint64_t offset) {
  // Alignments below 8 count as 8, which keeps the header's fields aligned.
  uint64_t a = alignment < 8 ? 8 : alignment;
  auto addr = reinterpret_cast<uintptr_t>(p);
  if (p == nullptr) return testing::AssertionFailure() << "null block";
  if ((addr + offset) % a != 0) return testing::AssertionFailure() << "address + offset not aligned";
  Header h = HeaderOf(p);
  // The bytes between the 8-aligned end of the header and the block. Offset 3 gives 5: the block
  // sits at 5 modulo 8, so that block + 3 is a multiple of 8.
  uint64_t pad = (0 - offset) & 7;
  if (h.size != size) return testing::AssertionFailure() << "header size " << h.size;
  // The header and pad must fit between heap block and block, and the distance must stay below
  // alignment + 16 + pad. For alignment 64 and offset 3 that allows 21 to 84 bytes.
  if (h.heapBlock + 16 + pad > addr || addr - h.heapBlock >= a + 16 + pad)
    return testing::AssertionFailure() << "heap block at " << (addr - h.heapBlock) << " below";
  return testing::AssertionSuccess();
}

struct AlignedCase {
  uint64_t size, alignment, offset;
};

// Alignments 0 to 7 are accepted even when not powers of 2, as they are raised to 8. An offset may
// equal the size, and size 0 still yields a real block with a header.
TEST(MemoryAligned, AddressPlusOffsetIsAligned) {
  const AlignedCase cases[] = {
      {10, 64, 3},   {10, 0, 3},    {10, 1, 0},   {10, 2, 1},  {10, 3, 2},   {10, 4, 5},
      {10, 5, 7},    {10, 6, 9},    {10, 7, 10},  {10, 8, 4},  {10, 32, 10},  // offset = size
      {0, 16, 0},    {1000, 4096, 999},           {24, 128, 6}, {100, 16, 8},
  };
  for (const AlignedCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.alignment << " " << c.offset);
    void *p = nullptr;
    ASSERT_EQ(YAlignedOffsetAlloc(c.size, c.alignment, c.offset, &p), 0);
    EXPECT_TRUE(AlignedAt(p, c.size, c.alignment, c.offset));
    Fill(p, c.size, 5);
    YAlignedFree(p);

    ASSERT_EQ(YAlignedOffsetCAlloc(c.size, c.alignment, c.offset, &p), 0);
    EXPECT_TRUE(AlignedAt(p, c.size, c.alignment, c.offset));
    EXPECT_TRUE(AllZero(p, c.size));
    YFreeEx(p, YMMTAligned);
  }
  YAlignedFree(nullptr);
}

// The array forms take the offset in elements, not bytes: element 3 of size 12 has to be aligned,
// so the byte offset checked is 36.
TEST(MemoryAligned, ArrayFormsAlignAtElementOffset) {
  void *p = nullptr;
  ASSERT_EQ(YAlignedOffsetAllocArray(12, 10, 64, 3, &p), 0);
  EXPECT_TRUE(AlignedAt(p, 120, 64, 36));
  YAlignedFree(p);
  ASSERT_EQ(YAlignedOffsetCAllocArray(6, 100, 32, 100, &p), 0);  // offset = length
  EXPECT_TRUE(AlignedAt(p, 600, 32, 600));
  EXPECT_TRUE(AllZero(p, 600));
  YAlignedFree(p);
  ASSERT_EQ(YAlignedOffsetAllocArray(8, 0, 16, 0, &p), 0);
  EXPECT_TRUE(AlignedAt(p, 0, 16, 0));
  YAlignedFree(p);
}

// The overhead is alignment - 1 + 16 + pad, so 23 for alignment 8 and offset 0: kMax - 22 plus 23
// is 2^64 and wraps. The alignment 2^63 + 8 has two bits set, but cut to 32 bits it would look
// like a valid 8.
TEST(MemoryAligned, ChecksInOrder) {
  struct Case {
    uint64_t size, alignment, offset;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {10, 12, 3, -10, "alignment must be power of 2", ""},
      {10, 12, 11, -10, "alignment must be power of 2", ""},  // before the offset
      {10, (uint64_t{1} << 63) + 8, 0, -10, "alignment must be power of 2", ""},
      {10, 64, 11, -10, "Argument is invalid", "offset"},
      {kMax - 22, 8, 0, -8, "Overflow occurred", ""},  // 23 bytes of overhead
      {kMax - 10, 8, kMax - 10, -8, "Overflow occurred", ""},
      {(uint64_t{1} << 63) - 15, uint64_t{1} << 63, 0, -8, "Overflow occurred", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.alignment << " " << c.offset);
    void *p = reinterpret_cast<void *>(8);
    EXPECT_EQ(YAlignedOffsetAlloc(c.size, c.alignment, c.offset, &p), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(p, nullptr);  // cleared before the checks
    EXPECT_EQ(YAlignedOffsetCAlloc(c.size, c.alignment, c.offset, &p), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  // The null output is reported ahead of the bad alignment and the bad offset.
  EXPECT_EQ(YAlignedOffsetAlloc(10, 12, 11, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
}

// The order is negative offset, overflow of the byte offset, alignment, then offset against size.
// Row two has length 0, yet 2^40 * 2^24 is 2^64, so the offset product alone overflows. In the
// last row 3 * 8 = 24 lies past the 16 bytes of the array.
TEST(MemoryAligned, ArrayOffsetChecksInOrder) {
  struct Case {
    uint64_t elementSize;
    int32_t length;
    uint64_t alignment;
    int32_t offset;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {8, 2, 12, -1, -12, "offset is less than zero", "offset"},
      {uint64_t{1} << 40, 0, 12, 1 << 24, -8, "Overflow occurred", ""},
      {8, 2, 12, 3, -10, "alignment must be power of 2", ""},
      {8, 2, 16, 3, -10, "Argument is invalid", "offset"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.elementSize << " " << c.length << " " << c.offset);
    void *p = nullptr;
    EXPECT_EQ(YAlignedOffsetAllocArray(c.elementSize, c.length, c.alignment, c.offset, &p), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(YAlignedOffsetCAllocArray(c.elementSize, c.length, c.alignment, c.offset, &p), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(YAlignedOffsetReAllocArray(c.elementSize, &p, c.length, c.alignment, c.offset), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  // The offset checks come before the null output.
  EXPECT_EQ(YAlignedOffsetAllocArray(8, 2, 12, -1, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "offset is less than zero", "offset");
  // With an acceptable offset the null ppBlock comes next, ahead of the alignment of 12.
  EXPECT_EQ(YAlignedOffsetReAllocArray(8, nullptr, 2, 12, 0), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppBlock");
}

TEST(MemoryAligned, ReAllocKeepsContents) {
  // One block through a run of sizes and layouts; each step must keep the
  // smaller of the two sizes. A large alignment followed by a small one
  // leaves the kept bytes beyond the new heap block's end.
  const AlignedCase steps[] = {
      {100, 64, 3},  {5000, 64, 3}, {5000, 4096, 0}, {30, 8, 30},   {30, 4096, 7},
      {20, 0, 0},    {20, 256, 20}, {70000, 32, 1},  {3, 16, 2},    {200000, 8, 0},
  };
  // Starting from null makes the first step a plain allocation; size 0 then means that no old
  // bytes are compared.
  void *p = nullptr;
  uint64_t size = 0;
  uint8_t seed = 0;
  for (const AlignedCase &s : steps) {
    SCOPED_TRACE(testing::Message() << s.size << " " << s.alignment << " " << s.offset);
    ASSERT_EQ(YAlignedOffsetReAlloc(&p, s.size, s.alignment, s.offset), 0);
    EXPECT_TRUE(AlignedAt(p, s.size, s.alignment, s.offset));
    EXPECT_TRUE(Holds(p, size < s.size ? size : s.size, seed));
    size = s.size;
    // A new seed at each step keeps bytes left over from an earlier step from passing as the
    // current contents.
    Fill(p, size, ++seed);
  }
  EXPECT_EQ(YAlignedOffsetReAlloc(&p, 0, 12, 99), 0);  // size 0 frees without checks
  EXPECT_EQ(p, nullptr);
  // Freeing by size 0 also succeeds when there is no block left.
  EXPECT_EQ(YAlignedOffsetReAlloc(&p, 0, 8, 0), 0);

  ASSERT_EQ(YAlignedOffsetReAllocArray(4, &p, 10, 32, 2), 0);
  EXPECT_TRUE(AlignedAt(p, 40, 32, 8));
  Fill(p, 40, 77);
  ASSERT_EQ(YAlignedOffsetReAllocArray(4, &p, 1000, 64, 1), 0);
  EXPECT_TRUE(AlignedAt(p, 4000, 64, 4));
  EXPECT_TRUE(Holds(p, 40, 77));
  EXPECT_EQ(YAlignedOffsetReAllocArray(4, &p, 0, 64, 0), 0);
  EXPECT_EQ(p, nullptr);
}

// kMax - 23 plus the 23 bytes of overhead is exactly kMax: it passes the overflow check and fails
// in the heap instead. Both kinds of failure must leave pointer, header and contents untouched.
TEST(MemoryAligned, ReAllocFailureKeepsOldBlock) {
  struct Case {
    uint64_t size, alignment, offset;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {64, 12, 0, -10, "alignment must be power of 2", ""},
      {64, 16, 65, -10, "Argument is invalid", "offset"},
      {kMax - 5, 8, 0, -8, "Overflow occurred", ""},
      {kMax - 23, 8, 0, -4, "Out of memory", ""},  // the largest heap block
      {uint64_t{1} << 62, 64, 0, -4, "Out of memory", ""},
  };
  void *p = nullptr;
  ASSERT_EQ(YAlignedOffsetAlloc(48, 64, 4, &p), 0);
  Fill(p, 48, 21);
  void *old = p;
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " " << c.alignment << " " << c.offset);
    EXPECT_EQ(YAlignedOffsetReAlloc(&p, c.size, c.alignment, c.offset), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(p, old);
  }
  EXPECT_EQ(YAlignedOffsetReAllocArray(0, &p, 4, 8, 0), -12);
  EXPECT_LAST_ERROR(-12, "elementSize is zero", "elementSize");
  // Offset 5 * 4 = 20 is past the new size of 16, although it would fit the old 48 bytes: the new
  // size is what counts.
  EXPECT_EQ(YAlignedOffsetReAllocArray(4, &p, 4, 8, 5), -10);
  EXPECT_LAST_ERROR(-10, "Argument is invalid", "offset");
  EXPECT_EQ(YAlignedOffsetReAllocArray(kMax / 3, &p, 3, 0, 0), -8);  // overhead on top
  EXPECT_LAST_ERROR(-8, "Overflow occurred", "");
  EXPECT_EQ(p, old);
  EXPECT_TRUE(AlignedAt(p, 48, 64, 4));
  EXPECT_TRUE(Holds(p, 48, 21));
  YAlignedFree(p);
}

// ---- Pages ----

TEST(MemoryPage, AllocAndFreeUpToBlockSize) {
  const uint64_t page = yplat::PageSize();
  for (uint64_t size : {uint64_t{1}, page, page + 1, 5 * page - 3}) {
    SCOPED_TRACE(size);
    // Rounds up to whole pages. With 4096-byte pages, 1 gives 4096, 4097 gives 8192 and 5 * 4096 -
    // 3 gives 20480.
    const uint64_t rounded = (size + page - 1) / page * page;
    void *p = nullptr;
    ASSERT_EQ(YPageAlloc(size, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % page, 0u);
    EXPECT_TRUE(AllZero(p, rounded));
    // Writes to the end of the last page, beyond the requested size, since whole pages are handed
    // out.
    Fill(p, rounded, 4);

    EXPECT_EQ(YPageFree(p, rounded + 1), -1);
    EXPECT_LAST_ERROR(-1, "Operation failed", "");
    // An address inside the block is refused even when it is page-aligned, which needs a block of
    // at least two pages to try.
    if (rounded > page) {
      EXPECT_EQ(YPageFree(static_cast<char *>(p) + page, page), -1);
      EXPECT_LAST_ERROR(-1, "Operation failed", "");
    }
    EXPECT_EQ(YPageFree(static_cast<char *>(p) + 1, 0), -1);
    EXPECT_LAST_ERROR(-1, "Operation failed", "");
    EXPECT_TRUE(Holds(p, rounded, 4));  // the failures released nothing

    // Size 0 stands for the whole block, so both ways of naming it are covered: 0 in the one-byte
    // case, the rounded size in the others.
    EXPECT_EQ(YPageFree(p, size == 1 ? 0 : rounded), 0);
    EXPECT_EQ(YPageFree(p, 0), -1);  // no longer a block
    EXPECT_LAST_ERROR(-1, "Operation failed", "");
  }
  int onStack = 0;
  EXPECT_EQ(YPageFree(&onStack, 0), -1);
  ytest::ClearLastError();
  EXPECT_EQ(YPageFree(nullptr, 0), -1);
  ytest::ClearLastError();
}

TEST(MemoryPage, FailedAllocationRecordsWin32Error) {
  EXPECT_EQ(YPageAlloc(16, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppMem");

  struct Case {
    uint64_t size;
    YResult code;
    int32_t win32;
  } cases[] = {
      {uint64_t{1} << 60, -4, 8},  // more than the address space
      {0, -10, 87},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.size);
    void *p = reinterpret_cast<void *>(8);
    EXPECT_EQ(YPageAlloc(c.size, &p), c.code);
    EXPECT_EQ(p, nullptr);
    // Takes the whole chain, since the failure records two entries: the result returned to the
    // caller first, then the -91 entry with the system's error code and call site.
    auto chain = ytest::TakeLastError();
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[0].code, c.code);
    EXPECT_EQ(chain[1].code, -91);
    EXPECT_EQ(chain[1].externalError, c.win32);
    EXPECT_EQ(chain[1].externalCallStack, "   at VirtualAlloc\r\n");
  }
}

// ---- Copy, move, fill, compare ----

TEST(MemoryCopy, CopyMoveFillCompare) {
  char a[16] = "abcdefghijklmno";
  char b[16] = {};
  EXPECT_EQ(YCopy(b, a, 16), 0);
  EXPECT_STREQ(b, a);
  // The regions share 8 bytes. A simple ascending byte copy would read bytes it had just written
  // and repeat "ab" instead of shifting the text.
  EXPECT_EQ(YMove(a + 2, a, 10), 0);  // overlapping
  EXPECT_STREQ(a, "ababcdefghijmno");
  EXPECT_EQ(YFill(b, 'x', 3), 0);
  EXPECT_STREQ(b, "xxxdefghijklmno");

  int32_t r = 99;
  EXPECT_EQ(YCompare("abc", "abd", 3, &r), 0);
  EXPECT_LT(r, 0);
  EXPECT_EQ(YCompare("abd", "abc", 3, &r), 0);
  EXPECT_GT(r, 0);
  EXPECT_EQ(YCompare("\x80", "\x7f", 1, &r), 0);  // bytes compare unsigned
  EXPECT_GT(r, 0);
  EXPECT_EQ(YCompare("abc", "abd", 2, &r), 0);
  EXPECT_EQ(r, 0);
  // The 99 shows that the result is really written: comparing zero bytes must store 0, even for
  // null blocks.
  r = 99;
  EXPECT_EQ(YCompare(nullptr, nullptr, 0, &r), 0);
  EXPECT_EQ(r, 0);

  uint32_t src[5] = {1, 2, 3, 4, 5}, dst[5] = {};
  EXPECT_EQ(YCopyArray(4, dst, src, 5), 0);
  EXPECT_EQ(dst[4], 5u);
  // Shifts 1, 2, 3, 4 up by one element, giving 1, 1, 2, 3, 4. An ascending copy would have spread
  // the 1 over the whole array.
  EXPECT_EQ(YMoveArray(4, src + 1, src, 4), 0);
  EXPECT_EQ(src[4], 4u);
  EXPECT_EQ(YClearArray(4, dst, 4), 0);
  EXPECT_EQ(dst[3], 0u);
  EXPECT_EQ(dst[4], 5u);
}

// At namespace scope because the lambdas below capture nothing and could not use locals of the
// test.
char gBuf[4];
int32_t gResult;

// Null blocks pass when there is nothing to touch; with one byte or element, the destination is
// reported before the source. The result pointer of YCompare is required even for size 0.
TEST(MemoryCopy, NullBlocks) {
  using Call = YResult (*)();
  struct Case {
    Call call;
    const char *param;  // null: succeeds
  } cases[] = {
      {[] { return YCopy(nullptr, nullptr, 0); }, nullptr},
      {[] { return YMove(nullptr, nullptr, 0); }, nullptr},
      {[] { return YFill(nullptr, 1, 0); }, nullptr},
      {[] { return YCopyArray(4, nullptr, nullptr, 0); }, nullptr},
      {[] { return YMoveArray(4, nullptr, nullptr, 0); }, nullptr},
      {[] { return YClearArray(4, nullptr, 0); }, nullptr},
      {[] { return YCopy(nullptr, nullptr, 1); }, "pDstBlock"},
      {[] { return YCopy(gBuf, nullptr, 1); }, "pSrcBlock"},
      {[] { return YMove(nullptr, gBuf, 1); }, "pDstBlock"},
      {[] { return YMove(gBuf, nullptr, 1); }, "pSrcBlock"},
      {[] { return YFill(nullptr, 0, 1); }, "pBlock"},
      {[] { return YCompare(nullptr, nullptr, 0, nullptr); }, "pResult"},
      {[] { return YCompare(nullptr, nullptr, 1, &gResult); }, "pBlock1"},
      {[] { return YCompare(gBuf, nullptr, 1, &gResult); }, "pBlock2"},
      {[] { return YCopyArray(1, nullptr, nullptr, 1); }, "pDstBlock"},
      {[] { return YCopyArray(1, gBuf, nullptr, 1); }, "pSrcBlock"},
      {[] { return YMoveArray(1, nullptr, nullptr, 1); }, "pDstBlock"},
      {[] { return YMoveArray(1, gBuf, nullptr, 1); }, "pSrcBlock"},
      {[] { return YClearArray(1, nullptr, 1); }, "pBlock"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Clears what an earlier case may have left, so that an empty error list proves the successful
    // call recorded nothing.
    ytest::ClearLastError();
    if (cases[i].param == nullptr) {
      EXPECT_EQ(cases[i].call(), 0);
      EXPECT_TRUE(ytest::TakeLastError().empty());
    } else {
      EXPECT_EQ(cases[i].call(), -11);
      EXPECT_LAST_ERROR(-11, "Argument is NULL", cases[i].param);
    }
  }
}

// ---- Raw element arrays ----

std::vector<uintptr_t> gCalls;
// Zero-based number of the callback call that fails; -1 matches none.
int gFailAt = -1;

// Records the address without reading through it. The entry is added before the test, so size - 1
// is the number of this call and a failing call is counted too.
YResult RecordDispose(void *pValue) {
  gCalls.push_back(reinterpret_cast<uintptr_t>(pValue));
  if (static_cast<int>(gCalls.size()) - 1 == gFailAt) return YErrorSetLastCMA(-7, "dispose failed");
  return 0;
}

// Doubles the value so that a result made by the callback differs from a plain byte copy. Works on
// 4-byte elements only.
YResult DoubleCopy(const void *pSrc, void *pDst) {
  gCalls.push_back(reinterpret_cast<uintptr_t>(pSrc));
  if (static_cast<int>(gCalls.size()) - 1 == gFailAt) return YErrorSetLastCMA(-7, "copy failed");
  *static_cast<uint32_t *>(pDst) = *static_cast<const uint32_t *>(pSrc) * 2;
  return 0;
}

void ResetCalls(int failAt) {
  gCalls.clear();
  gFailAt = failAt;
}

TEST(MemoryRaw, DisposeCallsEachElementInOrder) {
  // An element size of 6 is no usual type size, so the addresses show that the step is elementSize
  // bytes.
  uint8_t values[5 * 6] = {};
  ResetCalls(-1);
  EXPECT_EQ(YDisposeElementsRaw(6, RecordDispose, values, 5), 0);
  ASSERT_EQ(gCalls.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(gCalls[i], reinterpret_cast<uintptr_t>(values + 6 * i));

  // The third call fails, and the count of 3 shows that the remaining two elements are not
  // visited.
  ResetCalls(2);
  EXPECT_EQ(YDisposeElementsRaw(6, RecordDispose, values, 5), -7);
  EXPECT_EQ(gCalls.size(), 3u);
  EXPECT_LAST_ERROR(-7, "dispose failed");

  void *block = nullptr;
  ASSERT_EQ(YAllocArray(6, 5, &block), 0);
  // Even a failure at the last element keeps the block, so the caller still owns it and the next
  // call may pass it again.
  ResetCalls(4);
  EXPECT_EQ(YDisposeArrayRaw(6, RecordDispose, block, 5), -7);  // keeps the block
  ytest::ClearLastError();
  ResetCalls(-1);
  EXPECT_EQ(YDisposeArrayRaw(6, RecordDispose, block, 5), 0);  // frees it
  EXPECT_EQ(gCalls.size(), 5u);

  ResetCalls(-1);
  EXPECT_EQ(YDisposeArrayRaw(6, RecordDispose, nullptr, 0), 0);
  EXPECT_EQ(YDisposeElementsRaw(6, RecordDispose, nullptr, 0), 0);
  EXPECT_TRUE(gCalls.empty());
}

// Each row mends the fault reported by the row before it, which fixes the order of the checks.
// Length 0 excuses null values but not a null callback, and 2^63 * 2 wraps to 0. No callback may
// run before all checks have passed.
TEST(MemoryRaw, DisposeChecksInOrder) {
  uint8_t values[8] = {};
  struct Case {
    uint64_t elementSize;
    YDisposeValueRawProc proc;
    void *pValues;
    int32_t length;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {0, nullptr, nullptr, -1, -12, "length is less than zero", "length"},
      {0, nullptr, nullptr, 1, -11, "Argument is NULL", "pValues"},
      {0, nullptr, nullptr, 0, -11, "Argument is NULL", "pDisposeValue"},
      {0, RecordDispose, values, 1, -12, "elementSize is zero", "elementSize"},
      {kMax / 2 + 1, RecordDispose, values, 2, -8, "Overflow occurred", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.param);
    ResetCalls(-1);
    EXPECT_EQ(YDisposeElementsRaw(c.elementSize, c.proc, c.pValues, c.length), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(YDisposeArrayRaw(c.elementSize, c.proc, c.pValues, c.length), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_TRUE(gCalls.empty());
  }
}

TEST(MemoryRaw, GetArrayCopiesIntoNewBlock) {
  const uint32_t src[4] = {1, 2, 3, 4};
  void *dst = nullptr;
  int32_t length = -5;
  // The return value is the element count, not 0, and the length output repeats it. A null
  // callback means the bytes are copied as they are.
  EXPECT_EQ(YGetArrayRaw(4, nullptr, src, 4, &dst, &length), 4);
  EXPECT_EQ(length, 4);
  ASSERT_NE(dst, nullptr);
  EXPECT_EQ(memcmp(dst, src, sizeof src), 0);
  YFree(dst);

  ResetCalls(-1);
  EXPECT_EQ(YGetArrayRaw(4, DoubleCopy, src, 4, &dst, nullptr), 4);
  ASSERT_EQ(gCalls.size(), 4u);
  EXPECT_EQ(gCalls[3], reinterpret_cast<uintptr_t>(src + 3));
  EXPECT_EQ(static_cast<uint32_t *>(dst)[3], 8u);
  YFree(dst);

  ResetCalls(1);
  dst = reinterpret_cast<void *>(8);
  EXPECT_EQ(YGetArrayRaw(4, DoubleCopy, src, 4, &dst, &length), -7);  // the new block is freed
  EXPECT_LAST_ERROR(-7, "copy failed");
  EXPECT_EQ(gCalls.size(), 2u);

  dst = reinterpret_cast<void *>(8);
  length = -5;
  // An empty source gives no block: both outputs hold junk beforehand and must be overwritten with
  // null and 0.
  EXPECT_EQ(YGetArrayRaw(4, DoubleCopy, nullptr, 0, &dst, &length), 0);
  EXPECT_EQ(dst, nullptr);
  EXPECT_EQ(length, 0);
}

TEST(MemoryRaw, GetElementsCopiesIntoCallersArray) {
  const uint32_t src[3] = {5, 6, 7};
  uint32_t dst[4] = {};
  EXPECT_EQ(YGetElementsRaw(4, nullptr, src, 3, nullptr, 0), 3);  // only the length
  EXPECT_EQ(YGetElementsRaw(4, DoubleCopy, src, 3, nullptr, 0), 3);
  // The destination may be longer than the source; its extra element stays 0.
  EXPECT_EQ(YGetElementsRaw(4, nullptr, src, 3, dst, 4), 3);
  EXPECT_EQ(dst[2], 7u);
  EXPECT_EQ(dst[3], 0u);
  ResetCalls(-1);
  EXPECT_EQ(YGetElementsRaw(4, DoubleCopy, src, 3, dst, 3), 3);
  EXPECT_EQ(dst[2], 14u);
  EXPECT_EQ(gCalls.size(), 3u);
  ResetCalls(0);
  EXPECT_EQ(YGetElementsRaw(4, DoubleCopy, src, 3, dst, 3), -7);
  EXPECT_LAST_ERROR(-7, "copy failed");

  uint32_t same[2] = {1, 2};
  // Copying an array onto itself is fine for plain bytes. With a callback it is refused before any
  // element changes, as otherwise the second value would be 4.
  EXPECT_EQ(YGetElementsRaw(4, nullptr, same, 2, same, 2), 2);
  EXPECT_EQ(YGetElementsRaw(4, DoubleCopy, same, 2, same, 2), -6);
  EXPECT_LAST_ERROR(-6, "Disposable row move is not supported", "");
  EXPECT_EQ(same[1], 2u);
  EXPECT_EQ(YGetElementsRaw(4, nullptr, nullptr, 0, dst, 0), 0);
}

// A zero element size is an error even for an empty source. A null dst normally asks for the
// length alone, but a negative dstLength is still rejected with it. For YGetArrayRaw the null
// ppDstValues is a further fault, which must lose to the shared checks.
TEST(MemoryRaw, GetChecksInOrder) {
  uint32_t buf[2] = {};
  struct Case {
    uint64_t elementSize;
    const void *src;
    int32_t srcLength;
    void *dst;  // of YGetElementsRaw
    int32_t dstLength;
    YResult code;
    const char *message;
    const char *param;
    bool getArrayToo;  // the check is shared by YGetArrayRaw
  } cases[] = {
      {0, nullptr, -1, nullptr, -1, -12, "srcLength is less than zero", "srcLength", true},
      {0, nullptr, 1, nullptr, -1, -11, "Argument is NULL", "pSrcValues", true},
      {0, buf, 1, nullptr, -1, -12, "elementSize is zero", "elementSize", true},
      {0, nullptr, 0, nullptr, -1, -12, "elementSize is zero", "elementSize", true},
      {kMax / 2 + 1, buf, 2, nullptr, -1, -8, "Overflow occurred", "", true},
      {4, buf, 2, nullptr, -1, -12, "dstLength is less than zero", "dstLength", false},
      {4, buf, 2, buf, 1, -10, "dstLength is insufficient", "dstLength", false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(YGetElementsRaw(c.elementSize, nullptr, c.src, c.srcLength, c.dst, c.dstLength),
              c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    if (c.getArrayToo) {
      EXPECT_EQ(YGetArrayRaw(c.elementSize, nullptr, c.src, c.srcLength, nullptr, nullptr), c.code);
      EXPECT_LAST_ERROR(c.code, c.message, c.param);
    }
  }
  EXPECT_EQ(YGetArrayRaw(4, nullptr, buf, 2, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppDstValues");
}

}  // namespace
