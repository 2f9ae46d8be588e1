/*
 * Pins down the text and byte forms of a GUID by sending one sample value out and back through the
 * YGuid calls, in narrow, wide and string-handle variants. A refused call is judged by its return
 * code and then by the last error it left, so that check has to follow before another call is
 * made. The generation tests make their own values, and one of them swaps a process-wide function
 * table that must be put back.
 */
#include <gtest/gtest.h>

#include <errno.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/system_time.h"
#include "string_result.h"
#include "ytest.h"
#include "ycore/guid.h"
#include "ycore/object.h"
#include "ycore/type.h"

namespace {

// All sixteen bytes differ, so a swapped, lost or repeated byte shows up in both the text and the
// memory image.
constexpr YGuid kSample = {0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};

bool Same(const YGuid &a, const YGuid &b) { return memcmp(&a, &b, sizeof a) == 0; }

// Uses EXPECT because a fatal ASSERT cannot return from a function with a result. A null format is
// passed on unchanged.
std::string GuidText(const YGuid &g, const char *format) {
  HYString h = nullptr;
  EXPECT_EQ(YGuidToStringA(&g, format, &h), 0);
  return ytest::TakeText(h);
}

TEST(Guid, TextLayouts) {
  struct Case {
    const char *format, *text;
  } cases[] = {
      {"D", "00112233-4455-6677-8899-AABBCCDDEEFF"},
      {nullptr, "00112233-4455-6677-8899-AABBCCDDEEFF"},
      {"d", "00112233-4455-6677-8899-aabbccddeeff"},
      {"n", "00112233445566778899aabbccddeeff"},
      {"N", "00112233445566778899AABBCCDDEEFF"},
      {"B", "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
      {"P", "(00112233-4455-6677-8899-AABBCCDDEEFF)"},
  };
  // The case of the format letter sets the case of the hex digits, and a null format acts as "D".
  for (const Case &c : cases) EXPECT_EQ(GuidText(kSample, c.format), c.text);
  HYString h = nullptr;
  EXPECT_EQ(YGuidToStringW(&kSample, u"DD", &h), -13);
  EXPECT_LAST_ERROR(-13, "YGuid format string length is greater than one");
  EXPECT_EQ(YGuidToStringA(&kSample, "X", &h), -13);
  EXPECT_LAST_ERROR(-13, "Invalid YGuid format character in format string");
  // Both pointers are null here and the error names pValue, so that one is checked first. The next
  // call shows that a null phString is also reported ahead of the bad format "DD".
  EXPECT_EQ(YGuidToStringA(nullptr, "D", nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  EXPECT_EQ(YGuidToStringA(&kSample, "DD", nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phString");
}

TEST(Guid, MemoryImage) {
  uint8_t image[16];
  EXPECT_EQ(YGuidToByteArray(&kSample, image, 16), 16);
  // The three leading fields are stored low byte first, so 0x00112233 becomes 33 22 11 00, while
  // the last eight bytes keep their order. The round trip below covers the bytes after 0x88.
  const uint8_t head[] = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88};
  EXPECT_EQ(memcmp(image, head, sizeof head), 0);
  YGuid back{};
  EXPECT_EQ(YGuidInitFromByteArray(image, 16, &back), 0);
  EXPECT_TRUE(Same(back, kSample));
  // A null destination with length 0 asks for the size. With any other length, such as 4, it is an
  // error.
  EXPECT_EQ(YGuidToByteArray(&kSample, nullptr, 0), 16);
  EXPECT_EQ(YGuidToByteArray(&kSample, nullptr, 4), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pDstArray");
  EXPECT_EQ(YGuidToByteArray(&kSample, image, 15), -10);
  EXPECT_LAST_ERROR(-10, "dstLength is insufficient", "dstLength");
  EXPECT_EQ(YGuidToByteArray(nullptr, nullptr, 0), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pGuid");
  EXPECT_EQ(YGuidInitFromByteArray(image, 15, &back), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "srcLength");
}

TEST(Guid, EveryLayoutParsesBackUnderAnyFormat) {
  for (const char *layout : {"D", "N", "B", "P", "n"}) {
    // The added blanks and tab must be skipped by the parser.
    const std::string text = "  " + GuidText(kSample, layout) + "\t";
    // The format does not restrict the layout when parsing: "N" accepts dashed text, and even "x"
    // and the empty format pass.
    for (const char *format : {"D", "N", "x", ""}) {
      YGuid g{};
      EXPECT_EQ(YGuidParseA(text.c_str(), format, &g), 0) << text;
      EXPECT_TRUE(Same(g, kSample));
    }
    const std::u16string wide(text.begin(), text.end());
    YGuid g{};
    YBoolean ok = 0;
    EXPECT_EQ(YGuidTryParseW(wide.c_str(), nullptr, &g, &ok), 0);
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(Same(g, kSample));
  }
}

TEST(Guid, RefusedTexts) {
  struct Case {
    const char *text, *message;
  } cases[] = {
      {"{00112233-4455-6677-8899-AABBCCDDEEFF)", "Invalid GUID length"},
      {"0011223-34455-6677-8899-AABBCCDDEEFF", "Dashes are not found or placed in invalid positions in GUID"},
      {"0011223344556677889900AABBCCDDEEFG", "Invalid GUID length"},
      {"00112233445566778899AABBCCDDEEFG", "Non hex character inside GUID"},
      {"", "Invalid GUID length"},
  };
  // Length is judged before content: the third text also ends in G, but its 34 characters are
  // reported first. The second has the right 36 characters with its first dash at index 7 instead
  // of 8.
  for (const Case &c : cases) {
    YGuid g = kSample;
    EXPECT_EQ(YGuidParseA(c.text, nullptr, &g), -13) << c.text;
    EXPECT_LAST_ERROR(-13, c.message);
    YBoolean ok = 1;
    // The Try form returns 0 for bad text and reports it only through ok, which starts at 1 so
    // that the 0 must have been written.
    EXPECT_EQ(YGuidTryParseA(c.text, nullptr, &g, &ok), 0);
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(ytest::TakeLastError().empty());
    EXPECT_TRUE(Same(g, kSample));  // written only on success
  }
  // 32 valid digits, a NUL and an x make 34 units. The explicit length carries the NUL into the
  // string, where a terminated copy would end as a valid GUID.
  const char16_t withNul[] = u"00112233445566778899AABBCCDDEEFF\0x";
  HYString h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(withNul, 34, &h), 0);
  YGuid g{};
  EXPECT_EQ(YGuidParseN(h, nullptr, &g), -13);
  EXPECT_LAST_ERROR(-13, "NULL character inside string");
  EXPECT_EQ(YGuidParseVNA(h, "D", nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  // A null result pointer is still an error in the Try form, and is reported before the text is
  // parsed.
  EXPECT_EQ(YGuidTryParseVNW(h, u"D", &g, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
  YStringFree(h);
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    YGuid g{};
    ASSERT_EQ(YGuidNewGuid(&g), 0);
    const std::string text = GuidText(g, "D");
    // In "D" layout the third group starts at 8+1+4+1 = 14 and holds the version; the fourth
    // starts at 19, where the variant bits 10 leave only 8, 9, A or B.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(YGuidNewGuid(nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
}

TEST(Guid, FailingRandomSourceIsAComError) {
  const yplat::SystemTimeProcs saved = yplat::gSystemTime;
  yplat::gSystemTime.randomBytes = [](void *, size_t) { return EIO; };
  YGuid g{};
  EXPECT_EQ(YGuidNewGuid(&g), -14);
  // Restored before the checks, so later tests get the real random source back.
  yplat::gSystemTime = saved;
  const auto chain = ytest::TakeLastError();
  bool found = false;
  // One single entry must match the code, the external error and the call stack; its place in the
  // chain does not matter.
  for (const auto &e : chain)
    found |= e.code == -92 && static_cast<uint32_t>(e.externalError) == 0x8007001Eu &&
             e.externalCallStack == "   at CoCreateGuid\r\n";
  EXPECT_TRUE(found);
}

TEST(Guid, RecordFields) {
  HYType hType = nullptr;
  ASSERT_EQ(YGuidTypeOf(&hType), 0);
  const YType *t = static_cast<YType *>(hType);
  EXPECT_EQ(t->typeCode, YTCGuid);
  EXPECT_EQ(t->size, 336u);
  EXPECT_EQ(t->kind, Y_TYPE_KIND_STRUCT);
  EXPECT_EQ(t->instanceSize, 16u);
  EXPECT_EQ(t->equatable, 1u);
  EXPECT_EQ(t->comparable, 0u);
  HYString h = nullptr;
  ASSERT_EQ(t->pValueToString(&kSample, 16, nullptr, &h), 0);
  EXPECT_EQ(ytest::TakeText(h), "00112233-4455-6677-8899-AABBCCDDEEFF");
  YGuid g{};
  // The target is large enough, but the stated size is one byte short, and that alone decides the
  // refusal.
  EXPECT_EQ(t->pParseValue(hType, nullptr, nullptr, 0, &g, 15, nullptr), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "valueSize");
  YObjectUnref(hType);
}

}  // namespace
