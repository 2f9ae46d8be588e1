#include "ycore/byte_order.h"

#include <cstring>
#include <vector>

#include "ytest.h"

namespace {

template <class To, class From>
To BitCast(From v) {
  To out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

TEST(ByteOrder, SwapValues) {
  EXPECT_EQ(BitCast<uint64_t>(YSwapDouble(BitCast<double>(uint64_t{0x0123456789ABCDEF}))),
            0xEFCDAB8967452301u);
  EXPECT_EQ(BitCast<uint32_t>(YSwapSingle(BitCast<float>(uint32_t{0x11223344}))), 0x44332211u);
}

TEST(ByteOrder, SwapArraysIntoOthersAndInPlace) {
  uint16_t words[] = {0x1122, 0x3344};
  uint16_t wordsOut[2] = {};
  ASSERT_EQ(YSwapWordArray(wordsOut, words, 2), 0);
  EXPECT_EQ(wordsOut[0], 0x2211);
  EXPECT_EQ(wordsOut[1], 0x4433);
  uint32_t dwords[] = {0x11223344};
  ASSERT_EQ(YSwapDWordArray(dwords, dwords, 1), 0);
  EXPECT_EQ(dwords[0], 0x44332211u);
  uint64_t qwords[] = {0x0102030405060708};
  ASSERT_EQ(YSwapQWordArray(qwords, qwords, 1), 0);
  EXPECT_EQ(qwords[0], 0x0807060504030201u);
  double doubles[] = {BitCast<double>(uint64_t{0x0123456789ABCDEF})};
  ASSERT_EQ(YSwapDoubleArray(doubles, doubles, 1), 0);
  EXPECT_EQ(BitCast<uint64_t>(doubles[0]), 0xEFCDAB8967452301u);
  float singles[] = {BitCast<float>(uint32_t{0x11223344})};
  ASSERT_EQ(YSwapSingleArray(singles, singles, 1), 0);
  EXPECT_EQ(BitCast<uint32_t>(singles[0]), 0x44332211u);
}

TEST(ByteOrder, ArrayChecksInOrder) {
  uint32_t v = 0;
  EXPECT_EQ(YSwapDWordArray(nullptr, nullptr, -1), -12);
  EXPECT_LAST_ERROR(-12, "length is less than zero", "length");
  EXPECT_EQ(YSwapDWordArray(nullptr, nullptr, 0), 0);
  EXPECT_EQ(YSwapWordArray(nullptr, nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pSrcArray");
  EXPECT_EQ(YSwapQWordArray(nullptr, reinterpret_cast<uint64_t *>(&v), 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pDstArray");
}

TEST(Bits, ReverseAndInvert) {
  EXPECT_EQ(YReverseBits(0x01), 0x80);
  EXPECT_EQ(YReverseBits(0x0F), 0xF0);
  EXPECT_EQ(YReverseBits(0xB1), 0x8D);
  const uint8_t src[] = {0x01, 0x0F, 0xB1};
  uint8_t dst[3] = {};
  ASSERT_EQ(YReverseBufferBits(dst, src, 3), 0);
  EXPECT_EQ(dst[0], 0x80);
  EXPECT_EQ(dst[1], 0xF0);
  EXPECT_EQ(dst[2], 0x8D);

  // In place, apart, and partly overlapping (byte by byte from the start).
  for (size_t size : {100u, 64u, 63u, 1u}) {
    std::vector<uint8_t> buf(size), copy;
    for (size_t i = 0; i < size; ++i) buf[i] = static_cast<uint8_t>(i * 37 + 1);
    copy = buf;
    ASSERT_EQ(YInvertBufferBits(buf.data(), buf.data(), size), 0);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(buf[i], static_cast<uint8_t>(~copy[i])) << i;
    std::vector<uint8_t> out(size);
    ASSERT_EQ(YInvertBufferBits(out.data(), copy.data(), size), 0);
    EXPECT_EQ(out, buf);
  }
  uint8_t chain[70];
  for (int i = 0; i < 70; ++i) chain[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(YInvertBufferBits(chain + 1, chain, 69), 0);
  for (int i = 1; i < 70; ++i) EXPECT_EQ(chain[i], i % 2 ? 0xFF : 0x00) << i;

  EXPECT_EQ(YInvertBufferBits(nullptr, nullptr, 0), 0);
  EXPECT_EQ(YInvertBufferBits(dst, nullptr, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pSrcBuffer");
  EXPECT_EQ(YReverseBufferBits(nullptr, src, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pDstBuffer");
}

}  // namespace
