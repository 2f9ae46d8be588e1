/*
 * Checks the CRC and Murmur2 hashes against known values, against zlib and against each other. The
 * same bytes go through the one-call functions, through a begin, update, end context and straight
 * into the kernels, and the CRC answers must agree however the input is split. Kernels take and
 * return the raw register, so tests complement it on the way out, while the public CRC-32 calls do
 * that themselves. The last test replaces the process-wide processor source and has to restore it
 * and detect again.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "diagnostics/processor_features.h"
#include "diagnostics/processor_info.h"
#include "values/crc_kernels.h"
#include "ytest.h"
#include "ycore/buffer.h"
#include "ycore/hash.h"
#include "ycore/object.h"

namespace {

// The array also holds a terminating zero, so callers pass the length 9 explicitly.
const char kCheck[] = "123456789";

// Feeds the data in pieces of at most step bytes: 9 bytes with step 4 go in as 4, 4 and 1. The
// step must not be zero, or the loop never advances. The result is read at the context's own state
// size, so r starts at zero for states narrower than four bytes.
uint32_t Incremental(YHashType type, const void *p, size_t n, size_t step, uint32_t *pKind = nullptr) {
  YHashContext c{};
  EXPECT_EQ(YHashBegin(&c, type, nullptr, 0), 0);
  if (pKind != nullptr) *pKind = c.kind;
  const auto *b = static_cast<const uint8_t *>(p);
  for (size_t i = 0; i < n; i += step) EXPECT_EQ(YHashUpdate(&c, b + i, std::min(step, n - i)), 0);
  uint32_t r = 0;
  EXPECT_EQ(YHashEnd(&c, &r, c.stateSize), 0);
  return r;
}

TEST(Hash, CheckValues) {
  uint32_t r = 0;
  EXPECT_EQ(YHashComputeCrc16(kCheck, 9, &r), 0);
  EXPECT_EQ(r, 0x29B1u);
  EXPECT_EQ(YHashComputeCrc32(kCheck, 9, &r), 0);
  EXPECT_EQ(r, 0xCBF43926u);
  for (size_t step : {size_t{1}, size_t{4}, size_t{9}}) {
    EXPECT_EQ(Incremental(YHTCrc16, kCheck, 9, step), 0x29B1u);
    EXPECT_EQ(Incremental(YHTCrc32, kCheck, 9, step), 0xCBF43926u);
    EXPECT_EQ(Incremental(YHTCrc32C, kCheck, 9, step), 0xE3069283u);
  }
  // The kernel neither sets up nor finishes the register, so the test passes all ones and inverts
  // the result.
  EXPECT_EQ(ycore::Crc32cSlicing(~0u, reinterpret_cast<const uint8_t *>(kCheck), 9) ^ ~0u,
            0xE3069283u);
  EXPECT_EQ(YHashComputeCrc32(nullptr, 0, &r), 0);
  EXPECT_EQ(r, 0u);
  // Empty input shows the difference between the two CRCs: CRC-32 inverts its starting register to
  // 0, while CRC-16 returns its starting 0xFFFF as it is.
  EXPECT_EQ(YHashComputeCrc16(nullptr, 0, &r), 0);
  EXPECT_EQ(r, 0xFFFFu);
  EXPECT_EQ(YHashComputeMurmur2(nullptr, 0, 0, &r), 0);
  EXPECT_EQ(r, 0u);
  EXPECT_EQ(YHashComputeMurmur2("abc", 3, 0, &r), 0);
  EXPECT_EQ(r, 0x13577C9Bu);
}

TEST(Hash, Murmur2PassesTheSmhasherVerification) {
  uint8_t key[256];
  uint8_t hashes[1024];
  for (int i = 0; i < 256; ++i) {
    key[i] = static_cast<uint8_t>(i);
    uint32_t h = 0;
    // Round i hashes only the first i bytes with seed 256 - i, so round 2 covers bytes 0 and 1
    // with seed 254. Each hash is stored low byte first, which keeps the final hash over all 1024
    // bytes independent of the host's byte order.
    ASSERT_EQ(YHashComputeMurmur2(key, i, 256 - i, &h), 0);
    for (int b = 0; b < 4; ++b) hashes[i * 4 + b] = static_cast<uint8_t>(h >> (8 * b));
  }
  uint32_t r = 0;
  ASSERT_EQ(YHashComputeMurmur2(hashes, sizeof hashes, 0, &r), 0);
  EXPECT_EQ(r, 0x27864C1Eu);
}

// Each update hashes its piece with the current state as seed, so "ab" then "c" does not give the
// hash of "abc". Callers must split the data the same way to get the same result.
TEST(Hash, Murmur2ContextChainsOneHashPerUpdate) {
  YHashContext c{};
  ASSERT_EQ(YHashBegin(&c, YHTMurmur2, nullptr, 0), 0);
  EXPECT_EQ(YHashUpdate(&c, "ab", 2), 0);
  EXPECT_EQ(YHashUpdate(&c, "c", 1), 0);
  uint32_t r = 0;
  EXPECT_EQ(YHashEnd(&c, &r, 4), 0);
  EXPECT_EQ(r, 0x44D351A3u);
  // An empty update of a non-zero state still changes it.
  const uint32_t before = c.state;
  EXPECT_EQ(YHashUpdate(&c, nullptr, 0), 0);
  EXPECT_NE(c.state, before);
}

TEST(Hash, SeedReplacesTheRegister) {
  YHashContext c{};
  // The seed is the raw register, not a finished CRC: the CRC-32 of "1234" is 0x9BE3E0A3, and this
  // is its complement.
  const uint32_t seed = 0x641C1F5C;  // the register after "1234"
  ASSERT_EQ(YHashBegin(&c, YHTCrc32, &seed, 4), 0);
  EXPECT_EQ(YHashUpdate(&c, "56789", 5), 0);
  uint32_t r = 0;
  EXPECT_EQ(YHashEnd(&c, &r, 4), 0);
  EXPECT_EQ(r, 0xCBF43926u);
  EXPECT_EQ(YHashEnd(&c, &r, 4), 0);  // End twice gives the same
  EXPECT_EQ(r, 0xCBF43926u);
  // A result smaller than the state receives the low bytes, here 0x3926 out of 0xCBF43926.
  uint16_t low = 0;
  EXPECT_EQ(YHashEnd(&c, &low, 2), 0);
  EXPECT_EQ(low, 0x3926u);
  uint32_t reg = 0;
  EXPECT_EQ(YHashBeginCrc32(&reg), 0);
  EXPECT_EQ(YHashUpdateCrc32(&reg, kCheck, 9), 0);
  EXPECT_EQ(YHashEndCrc32(&reg, &r), 0);
  EXPECT_EQ(r, 0xCBF43926u);
}

TEST(Hash, ArgumentChecks) {
  YHashContext c{};
  const uint16_t seed2 = 0;
  EXPECT_EQ(YHashBegin(nullptr, YHTCrc32, nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pContext");
  EXPECT_EQ(YHashBegin(&c, YHTCrc32, nullptr, 4), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pSeed");
  EXPECT_EQ(YHashBegin(&c, 4, nullptr, 0), -16);
  EXPECT_LAST_ERROR(-16, nullptr, "type");
  // The seed must be as wide as the state, so two bytes are refused for CRC-32.
  EXPECT_EQ(YHashBegin(&c, YHTCrc32, &seed2, 2), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "seedSize");
  EXPECT_EQ(YHashUpdate(&c, nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pBuffer");
  uint64_t big = 0;
  // Filled in by hand to reach kinds that a normal begin would not give. Update refuses this one,
  // yet End accepts it and turns the zero state into all ones.
  YHashContext bad{5, 0, 4};
  EXPECT_EQ(YHashUpdate(&bad, "x", 1), -7);
  ytest::ClearLastError();
  EXPECT_EQ(YHashEnd(&bad, &big, 4), 0);  // 5 is complemented like the CRCs
  EXPECT_EQ(static_cast<uint32_t>(big), 0xFFFFFFFFu);
  YHashContext wide{2, 0, 8};
  EXPECT_EQ(YHashEnd(&wide, &big, 8), -7);
  ytest::ClearLastError();
  YHashContext crc16{1, 0, 2};
  // The result may be narrower than the state but not wider: four bytes are refused for a two-byte
  // state.
  EXPECT_EQ(YHashEnd(&crc16, &big, 4), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "resultSize");
  YHashContext unknown{7, 0, 4};
  EXPECT_EQ(YHashEnd(&unknown, &big, 4), -7);
  ytest::ClearLastError();
  uint32_t r = 0;
  EXPECT_EQ(YHashComputeCrc32(nullptr, 1, &r), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pBuffer");
  EXPECT_EQ(YHashComputeCrc32("a", 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
  EXPECT_EQ(YHashComputeCrc32N(nullptr, &r), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hBuffer");
}

TEST(Hash, BufferForms) {
  HYBuffer h = nullptr;
  ASSERT_EQ(YBufferCreate(9, &h), 0);
  void *p = nullptr;
  // The pointer leads into the buffer, so it is good only until the handle is released below.
  ASSERT_EQ(YBufferGetPtr(h, &p), 0);
  memcpy(p, kCheck, 9);
  uint32_t r = 0;
  EXPECT_EQ(YHashComputeCrc32N(h, &r), 0);
  EXPECT_EQ(r, 0xCBF43926u);
  EXPECT_EQ(YHashComputeCrc16N(h, &r), 0);
  EXPECT_EQ(r, 0x29B1u);
  YObjectUnref(h);
  ASSERT_EQ(YBufferGetEmpty(&h), 0);
  EXPECT_EQ(YHashComputeCrc32N(h, &r), 0);
  EXPECT_EQ(r, 0u);
  EXPECT_EQ(YHashComputeMurmur2N(h, 0, &r), 0);
  EXPECT_EQ(r, 0u);
  YObjectUnref(h);
}

TEST(Hash, EveryPathAgrees) {
  // The fixed seed repeats the same data on each run, so a failure can be reproduced.
  std::mt19937 rng(3);
  // The 16 spare bytes leave room for the longest length at the largest start offset, 15.
  std::vector<uint8_t> data(65536 + 16);
  for (auto &b : data) b = static_cast<uint8_t>(rng());
  const bool clmul = ycore::ProcessorHasFeature(Y_PROCESSOR_FEATURE_PCLMULQDQ) &&
                     ycore::ProcessorHasFeature(Y_PROCESSOR_FEATURE_SSE41);
  const bool sse42 = ycore::ProcessorHasFeature(Y_PROCESSOR_FEATURE_SSE42);
  std::uniform_int_distribution<size_t> length(0, 65536);
  for (int i = 0; i < 400; ++i) {
    // The first 200 rounds try each length from 0 to 199, where kernels switch between block and
    // tail handling; the rest pick random lengths. The start offset cycles through 0 to 15 to vary
    // alignment.
    const size_t n = i < 200 ? static_cast<size_t>(i) : length(rng);
    const uint8_t *p = data.data() + i % 16;
    const uint32_t zlib = static_cast<uint32_t>(crc32(0, p, static_cast<uInt>(n)));
    uint32_t r = 0;
    ASSERT_EQ(YHashComputeCrc32(p, n, &r), 0);
    ASSERT_EQ(r, zlib) << n;
    ASSERT_EQ(~ycore::Crc32Slicing(~0u, p, n), zlib) << n;
    // The kernel is called directly, so the test itself must make sure that the processor has the
    // instructions.
    if (clmul) {
      ASSERT_EQ(~ycore::Crc32Clmul(~0u, p, n), zlib) << n;
    }
    // zlib offers no CRC-32C, so the table kernel, checked above against a known value, serves as
    // the reference.
    const uint32_t table = ycore::Crc32cSlicing(~0u, p, n);
    if (sse42) {
      ASSERT_EQ(ycore::Crc32cOneStream(~0u, p, n), table) << n;
      ASSERT_EQ(ycore::Crc32cThreeStreams(~0u, p, n), table) << n;
    }
    // 4099 is three more than 4096, so successive pieces start at shifting alignments.
    ASSERT_EQ(Incremental(YHTCrc32C, p, n, 4099), ~table) << n;
  }
}

// Answers each CPUID query with zeros, so no optional feature is found.
const yplat::ProcessorSource kBareProcessor = {
    [](uint32_t, uint32_t) { return yplat::CpuidLeaf{}; },
    [](uint32_t) -> uint64_t { return 0; },
    [](uint32_t *count) {
      *count = 1;
      return 0;
    },
    [] { return false; },
};

TEST(Hash, RedetectedWithoutSse42UsesTheTable) {
  ycore::ProcessorInfoUseSource(&kBareProcessor);
  YProcessorInfoInitialize();  // refuses the bare processor, but its features stand
  ytest::ClearLastError();
  uint32_t kind = 0;
  // The kernel is chosen when a context begins, so a new one is needed to see the changed
  // features: kind 3 is the table, kind 6 below the SSE4.2 path.
  EXPECT_EQ(Incremental(YHTCrc32C, kCheck, 9, 9, &kind), 0xE3069283u);
  EXPECT_EQ(kind, 3u);
  uint32_t r = 0;
  std::vector<uint8_t> data(100000, 7);
  EXPECT_EQ(YHashComputeCrc32(data.data(), data.size(), &r), 0);
  EXPECT_EQ(r, static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
  // The features are shared by the whole process, so the real source must be set and detection run
  // again before other tests.
  ycore::ProcessorInfoUseSource(nullptr);
  EXPECT_EQ(YProcessorInfoInitialize(), 0);
  if (ycore::ProcessorHasFeature(Y_PROCESSOR_FEATURE_SSE42)) {
    EXPECT_EQ(Incremental(YHTCrc32C, kCheck, 9, 9, &kind), 0xE3069283u);
    EXPECT_EQ(kind, 6u);
  }
}

}  // namespace
