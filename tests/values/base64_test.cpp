#include <glib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "string_result.h"
#include "values/base64_core.h"
#include "ytest.h"
#include "ycore/buffer.h"
#include "ycore/hash.h"
#include "ycore/object.h"

namespace {

std::string Bytes(HYBuffer h) {
  void *p = nullptr;
  uint64_t n = 0;
  EXPECT_EQ(YBufferGetPtr(h, &p), 0);
  EXPECT_EQ(YBufferGetSize(h, &n), 0);
  std::string out(static_cast<const char *>(p), n);
  YObjectUnref(h);
  return out;
}

TEST(Base64, Rfc4648VectorsBothWaysAndWidths) {
  const char *vectors[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}, {"Man", "TWFu"}, {"Ma", "TWE="}, {"M", "TQ=="}};
  for (const auto &v : vectors) {
    HYString h = nullptr;
    ASSERT_EQ(YHashEncodeToBase64A(v[0], strlen(v[0]), &h), 0);
    EXPECT_FALSE(YStringIsW(h));
    EXPECT_EQ(ytest::TakeText(h), v[1]);
    ASSERT_EQ(YHashEncodeToBase64(v[0], strlen(v[0]), &h), 0);
    EXPECT_TRUE(YStringIsW(h) || strlen(v[0]) == 0);
    EXPECT_EQ(ytest::TakeText(h), v[1]);
    if (*v[1] == 0) continue;
    HYBuffer b = nullptr;
    ASSERT_EQ(YHashDecodeFromBase64A(v[1], &b), 0);
    EXPECT_EQ(Bytes(b), v[0]);
    const std::u16string wide(v[1], v[1] + strlen(v[1]));
    ASSERT_EQ(YHashDecodeFromBase64W(wide.c_str(), &b), 0);
    EXPECT_EQ(Bytes(b), v[0]);
  }
}

TEST(Base64, DecoderEdgeCases) {
  struct Case {
    const char *text, *bytes;
  } good[] = {{"TWFu", "Man"}, {"TW Fu", "Man"}, {"TWFu\r\n", "Man"}, {"TWE=", "Ma"},
              {"TQ==", "M"},   {"TQ= =", "M"},   {"TQ==\n", "M"},    {"   ", ""}};
  for (const Case &c : good) {
    HYBuffer b = nullptr;
    ASSERT_EQ(YHashDecodeFromBase64A(c.text, &b), 0) << c.text;
    EXPECT_EQ(Bytes(b), c.bytes);
  }
  struct Bad {
    const char *text, *message;
  } bad[] = {{"TWF", "Bad Base64 char array length"}, {"TQ==A", "Bad Base64 char"},
             {"TQ===", "Invalid padding calculation"}, {"TW-u", "Invalid char found"},
             {"TWE==", "Bad Base64 char array length"}, {"TW\xC3\xA9", "Invalid char found"},
             {"T\x01WFu", "Invalid char found"}};
  for (const Bad &c : bad) {
    HYBuffer b = nullptr;
    EXPECT_EQ(YHashDecodeFromBase64A(c.text, &b), -13) << c.text;
    EXPECT_LAST_ERROR(-13, c.message);
    EXPECT_EQ(b, nullptr);
  }
  HYBuffer b = nullptr;
  EXPECT_EQ(YHashDecodeFromBase64A("", &b), -10);
  EXPECT_LAST_ERROR(-10, "hBase64Hash is NULL or an empty string", "hBase64Hash");
  EXPECT_EQ(YHashDecodeFromBase64N(nullptr, &b), -10);
  EXPECT_LAST_ERROR(-10, "hBase64Hash is NULL or an empty string", "hBase64Hash");
  EXPECT_EQ(YHashDecodeFromBase64A("TWFu", nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phBuffer");
}

TEST(Base64, CoresReportAShortOutput) {
  uint8_t out[3];
  int32_t n = 0;
  EXPECT_EQ(ycore::DecodeBase64Core("TWFuTWFu", 8, out, 3, &n), 0);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(ycore::DecodeBase64Core(u"TWE=", 4, out, 3, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(ycore::DecodeBase64Core("TWE=", 4, out, 1, &n), 0);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(ycore::DecodeBase64Core("TWE=", 4, out, 3, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pActualLength");
}

TEST(Base64, MatchesGlibForRandomInputs) {
  std::mt19937 rng(5);
  std::vector<uint8_t> data(300 + 32);
  for (int i = 0; i < 1000; ++i) {
    for (auto &b : data) b = static_cast<uint8_t>(rng());
    const size_t n = rng() % 301, offset = rng() % 32;
    gchar *expected = g_base64_encode(data.data() + offset, n);
    HYString h = nullptr;
    ASSERT_EQ(YHashEncodeToBase64A(data.data() + offset, n, &h), 0);
    const std::string text = ytest::TakeText(h);
    EXPECT_EQ(text, expected);
    g_free(expected);
    if (n == 0) continue;
    HYBuffer b = nullptr;
    ASSERT_EQ(YHashDecodeFromBase64A(text.c_str(), &b), 0);
    EXPECT_EQ(Bytes(b), std::string(reinterpret_cast<const char *>(data.data() + offset), n));
  }
}

TEST(Base64, LongTextsInBothWidths) {
  std::mt19937 rng(11);
  for (int round = 0; round < 50; ++round) {
    std::string data(1000 + rng() % 3000, '\0');
    for (auto &c : data) c = static_cast<char>(rng());
    HYString h = nullptr;
    ASSERT_EQ(YHashEncodeToBase64(data.data(), data.size(), &h), 0);
    const char16_t *wide = nullptr;
    int32_t n = 0;
    ASSERT_EQ(YStringGetBufferW(h, &n, &wide), 0);
    std::u16string text(wide, n);
    YStringFree(h);
    gchar *expected = g_base64_encode(reinterpret_cast<const guchar *>(data.data()), data.size());
    EXPECT_EQ(std::string(text.begin(), text.end()), expected);
    g_free(expected);
    HYBuffer b = nullptr;
    ASSERT_EQ(YHashDecodeFromBase64W(text.c_str(), &b), 0);
    EXPECT_EQ(Bytes(b), data);
    // White space inside a long run, and a bad character far in.
    std::u16string spaced = text;
    spaced.insert(spaced.size() / 2, u" \r\n\t");
    ASSERT_EQ(YHashDecodeFromBase64W(spaced.c_str(), &b), 0);
    EXPECT_EQ(Bytes(b), data);
    std::u16string bad = text;
    bad[bad.size() / 2 + round % 4] = u'\u0141';
    EXPECT_EQ(YHashDecodeFromBase64W(bad.c_str(), &b), -13);
    EXPECT_LAST_ERROR(-13, "Invalid char found");
    std::string narrowBad(text.begin(), text.end());
    narrowBad[narrowBad.size() / 3] = '\xC3';
    EXPECT_EQ(YHashDecodeFromBase64A(narrowBad.c_str(), &b), -13);
    EXPECT_LAST_ERROR(-13, "Invalid char found");
  }
}

TEST(Base64, SizesAndNullBuffers) {
  uint8_t block[16] = {};
  HYString h = nullptr;
  EXPECT_EQ(YHashEncodeToBase64A(block, 1610612734ULL, &h), -4);
  ytest::ClearLastError();
  EXPECT_EQ(YHashEncodeToBase64(block, 3ULL << 62, &h), -4);
  ytest::ClearLastError();
  EXPECT_EQ(YHashEncodeToBase64A(nullptr, 0, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pBuffer");
  EXPECT_EQ(YHashEncodeToBase64A(block, 1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
  HYBuffer empty = nullptr;
  ASSERT_EQ(YBufferGetEmpty(&empty), 0);
  ASSERT_EQ(YHashEncodeToBase64N(empty, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "");
  ASSERT_EQ(YHashEncodeToBase64NA(empty, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "");
  YObjectUnref(empty);
  EXPECT_EQ(YHashEncodeToBase64N(nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hBuffer");
  HYBuffer full = nullptr;
  ASSERT_EQ(YBufferCreate(3, &full), 0);
  void *p = nullptr;
  YBufferGetPtr(full, &p);
  memcpy(p, "Man", 3);
  ASSERT_EQ(YHashEncodeToBase64N(full, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "TWFu");
  YObjectUnref(full);
}

}  // namespace
