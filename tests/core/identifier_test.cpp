#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/identifier.h"
#include "ycore/identifier.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  if (YStringGetBufferW(h, &length, &text) < 0) return u"<no text>";
  return std::u16string(text, static_cast<size_t>(length));
}

std::string Narrow(const std::u16string &s) { return std::string(s.begin(), s.end()); }

// The identifier in the format (null: none) through the 16-bit form.
std::u16string Format(const char16_t *identifier, const char16_t *format) {
  HYString h = nullptr;
  const YResult r = YTypeIdentifierToStringW(identifier, format, &h);
  if (r < 0) {
    ytest::ClearLastError();
    return u"<failed " + std::u16string(1, u'0' + static_cast<char16_t>(-r % 10)) + u">";
  }
  std::u16string text = Text(h);
  YStringFree(h);
  return text;
}

struct Case {
  const char16_t *identifier;
  const char16_t *format;
  const char16_t *expected;
};

TEST(Identifier, FormatsInEveryStyle) {
  const Case cases[] = {
      // The default format T2 (null or empty).
      {u"ReturnNonPublicMembers", nullptr, u"ReturnNonPublicMembers"},
      {u"GetCount", nullptr, u"GetCount"},
      {u"IOError", nullptr, u"IOError"},
      {u"XmlReader", nullptr, u"XmlReader"},
      {u"MaxValue2", nullptr, u"MaxValue2"},
      {u"Base64Encoding", nullptr, u"Base64Encoding"},
      {u"TCPServer", nullptr, u"TcpServer"},
      {u"TCPServer", u"", u"TcpServer"},
      {u"CPUFeatureID", nullptr, u"CpuFeatureID"},
      {u"UTF8Encoding", nullptr, u"Utf8Encoding"},
      {u"max_value", nullptr, u"maxvalue"},
      {u"MAX_VALUE", nullptr, u"MaxValue"},
      {u"XYZ", nullptr, u"Xyz"},
      {u"X|YZ", nullptr, u"XYZ"},
      {u"X||YZ", nullptr, u"XYZ"},
      {u"_Hidden", nullptr, u"_Hidden"},
      {u"A__B", nullptr, u"A_B"},
      {u"Trailing_", nullptr, u"Trailing"},
      {u"Foo.Bar", nullptr, u"Foo.Bar"},
      {u".Foo", nullptr, u".Foo"},
      {u"getCount", nullptr, u"getCount"},
      // Each format character.
      {u"ReturnNonPublicMembers", u"l", u"returnnonpublicmembers"},
      {u"ReturnNonPublicMembers", u"L", u"return_non_public_members"},
      {u"ReturnNonPublicMembers", u"u", u"RETURNNONPUBLICMEMBERS"},
      {u"ReturnNonPublicMembers", u"U", u"RETURN_NON_PUBLIC_MEMBERS"},
      {u"ReturnNonPublicMembers", u"T", u"ReturnNonPublicMembers"},
      {u"ReturnNonPublicMembers", u"G", u"ReturnNonPublicMembers"},
      {u"ReturnNonPublicMembers", u"g", u"ReturnNonPublicMembers"},
      {u"ReturnNonPublicMembers", u"t", u"Return_Non_Public_Members"},
      {u"ReturnNonPublicMembers", u"C", u"returnNonPublicMembers"},
      {u"ReturnNonPublicMembers", u"c", u"return_Non_Public_Members"},
      {u"TCPServer", u"G", u"TcpServer"},
      {u"TCPServer", u"g", u"TcpServer"},
      {u"TCPServer", u"t", u"Tcp_Server"},
      {u"TCPServer", u"l", u"tcpserver"},
      {u"Utf8Text", u"U", u"UTF8_TEXT"},
      // Runs of capitals and their count.
      {u"IOError", u"C", u"ioError"},
      {u"IOError", u"U", u"IO_ERROR"},
      {u"IOError", u"T1", u"IoError"},
      {u"IOError", u"T0", u"ioerror"},
      {u"CPUFeatureID", u"T3", u"CPUFeatureID"},
      {u"CPUFeatureID", u"U", u"CPU_FEATUREID"},
      {u"CPUFeatureID", u"T*", u"CPUFeatureID"},
      {u"TCPServer", u"T*", u"TCPServer"},
      {u"ABCDEFGHIJKL", u"T12", u"ABCDEFGHIJKL"},
      {u"ABCDEFGHIJKLM", u"T12", u"Abcdefghijklm"},
      {u"XMLHTTPRequest", u"c4", u"xmlhttp_Request"},
      {u"XMLHTTPRequest", u"C", u"xmlhttpRequest"},
      {u"AnXMLHTTPRequest", nullptr, u"AnXmlhttpRequest"},
      {u"AnXMLHTTPRequest", u"T7", u"AnXMLHTTPRequest"},
      {u"AnXMLHTTPRequest", u"C7", u"anxmlhttpRequest"},
      // '|' joins a run and hides the boundary before it.
      {u"IO|Error", u"U", u"IOERROR"},
      {u"AB|CD|EF", nullptr, u"ABCDEF"},
      // Segments and underscores.
      {u"Foo.Bar", u"C", u"foo.bar"},
      {u"Foo.BarBaz", u"U", u"FOO.BAR_BAZ"},
      {u"_Hidden", u"U", u"__HIDDEN"},
      {u"_Hidden", u"C", u"_Hidden"},
      {u"max_value", u"C", u"maxvalue"},
      {u"MAX_VALUE", u"c", u"max_Value"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Narrow(Format(c.identifier, c.format)), Narrow(c.expected))
        << Narrow(c.identifier) << " in " << (c.format ? Narrow(c.format) : "(null)");
  }
}

struct ErrorCase {
  const char16_t *identifier;
  const char16_t *format;
  YResult code;
  const char *message;
  const char *param;
};

TEST(Identifier, RefusesBadIdentifiersAndFormats) {
  constexpr const char *kInvalidChar = "Identifier contains invalid char";
  constexpr const char *kInvalidFormat = "Invalid identifier format character in format string";
  constexpr const char *kInvalidModifier =
      "Invalid identifier format modifier character in format string";
  const ErrorCase cases[] = {
      {u"2Foo", nullptr, -13, kInvalidChar, nullptr},
      {u"Foo Bar", nullptr, -13, kInvalidChar, nullptr},
      {u"Foo-Bar", nullptr, -13, kInvalidChar, nullptr},
      {u"Caf\u00e9", nullptr, -13, kInvalidChar, nullptr},
      {u"|Foo", nullptr, -13, kInvalidChar, nullptr},
      {u"Foo_|Bar", nullptr, -13, kInvalidChar, nullptr},
      {u"Foo.2Bar", nullptr, -13, kInvalidChar, nullptr},
      {u"Foo", u"X", -13, kInvalidFormat, nullptr},
      {u"Foo", u"2", -13, kInvalidFormat, nullptr},
      {u"Foo", u"T2x", -13, kInvalidModifier, nullptr},
      {u"Foo", u"T123", -13, kInvalidModifier, nullptr},
      {u"Foo", u"U<x", -13, kInvalidModifier, nullptr},
      {u"Foo", u"L*3", -13, kInvalidModifier, nullptr},
      // The identifier is tested before the format is looked at.
      {u"", u"X", -10, "szIdentifier is NULL or an empty string", "szIdentifier"},
      {nullptr, u"X", -10, "szIdentifier is NULL or an empty string", "szIdentifier"},
  };
  for (const ErrorCase &c : cases) {
    HYString h = reinterpret_cast<HYString>(1);
    EXPECT_EQ(YTypeIdentifierToStringW(c.identifier, c.format, &h), c.code)
        << (c.identifier ? Narrow(c.identifier) : "(null)") << " in "
        << (c.format ? Narrow(c.format) : "(null)");
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(h, reinterpret_cast<HYString>(1));  // nothing written on failure
  }
  for (const char16_t *valid : {u"T*<", u"U12", u"c>", u"T5<>"}) {
    HYString h = nullptr;
    EXPECT_EQ(YTypeIdentifierToStringW(u"IOError", valid, &h), 0) << Narrow(valid);
    YStringFree(h);
  }
  EXPECT_EQ(YTypeIdentifierToStringW(u"Foo", nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");
}

TEST(Identifier, ParsesFormatsIntoFlagsAndCount) {
  struct {
    const char *format;
    uint32_t flags;
    uint32_t count;
  } const cases[] = {
      {"", 2, 2},    {"l", 0, 2},  {"u", 1, 2},   {"T", 2, 2},    {"G", 2, 2},
      {"g", 2, 2},   {"C", 3, 2},  {"L", 32, 2},  {"U", 33, 2},   {"t", 34, 2},
      {"c", 35, 2},  {"T0", 2, 0}, {"U12", 33, 12}, {"T*<", 10, 0x7fffffff},
      {"c>", 51, 2}, {"T5<>", 26, 5}, {"l9<", 8, 9},
  };
  for (const auto &c : cases) {
    HYString hFormat = nullptr;
    ASSERT_EQ(YStringCreateFromStrOrCharsA(c.format, -1, &hFormat), 0);
    uint32_t count = 0, flags = 0;
    EXPECT_EQ(ycore::YTypeParseIdentifierFormat(hFormat, &count, &flags), 0) << c.format;
    EXPECT_EQ(flags, c.flags) << c.format;
    EXPECT_EQ(count, c.count) << c.format;
    YStringFree(hFormat);
  }
  uint32_t count = 0, flags = 0;
  EXPECT_EQ(ycore::YTypeParseIdentifierFormat(nullptr, &count, &flags), 0);
  EXPECT_EQ(flags, 2u);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(ycore::YTypeParseIdentifierFormat(nullptr, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pFormat");
  EXPECT_EQ(ycore::YTypeParseIdentifierFormat(nullptr, nullptr, &flags), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pAbbreviationAllUpperCount");
}

struct PartsCase {
  std::initializer_list<const char16_t *> prefixes;
  const char16_t *identifier;
  const char16_t *suffix;
  const char *format;
  const char16_t *expected;
};

std::u16string FormatParts(const PartsCase &c) {
  HYString hFormat = nullptr;
  YStringCreateFromStrOrCharsA(c.format, -1, &hFormat);
  std::vector<const char16_t *> prefixes(c.prefixes);
  HYString h = nullptr;
  const YResult r = ycore::YTypeIdentifierFormat(prefixes.data(), static_cast<int32_t>(prefixes.size()),
                                                 c.identifier, c.suffix, hFormat, &h);
  YStringFree(hFormat);
  if (r < 0) {
    ytest::ClearLastError();
    return u"<failed>";
  }
  std::u16string text = Text(h);
  YStringFree(h);
  return text;
}

TEST(Identifier, PrefixesAndExtraTextStartWords) {
  const PartsCase cases[] = {
      {{u"YA"}, u"Array", nullptr, "C<", u"yaArray"},
      {{u"YA"}, u"Array", nullptr, "U<", u"YA_ARRAY"},
      {{u"YA"}, u"Array", nullptr, "T<", u"YAArray"},
      {{u"YA"}, u"Array", nullptr, "C", u"array"},
      {{u"YFM"}, u"Append", nullptr, "C<", u"yfmAppend"},
      {{u"YA_"}, u"Array", nullptr, "U<", u"YA_ARRAY"},
      {{u"Y", u"Fm"}, u"Append", nullptr, "c<", u"y_Fm_Append"},
      // The run count starts again with each part.
      {{u"YAB"}, u"CDE", nullptr, "T<", u"YabCde"},
      {{}, u"Max", u"Value", "U>", u"MAX_VALUE"},
      {{}, u"Max", u"Value", "C>", u"maxValue"},
      {{}, u"Max", u"Value", "C", u"max"},
      {{}, u"Max", u"", "U>", u"MAX"},
      {{u"YA"}, u"Array", u"Set", "c<>", u"ya_Array_Set"},
      // Every segment of the identifier gets the prefixes and the extra text.
      {{u"YA"}, u"Foo.Bar", nullptr, "C<", u"yaFoo.yaBar"},
      {{u"YA"}, u"Foo.Bar", u"X", "U<>", u"YA_FOO_X.YA_BAR_X"},
      {{u"YA"}, u".Foo", nullptr, "C<", u".yaFoo"},
      // Without the modifier a bad element is never looked at.
      {{nullptr}, u"Array", nullptr, "C", u"array"},
  };
  for (const PartsCase &c : cases) {
    EXPECT_EQ(Narrow(FormatParts(c)), Narrow(c.expected))
        << Narrow(c.identifier) << " in " << c.format;
  }
}

TEST(Identifier, FormatterChecksItsArgumentsInOrder) {
  const char16_t *prefixes[] = {u"YA", nullptr};
  HYString h = nullptr;
  EXPECT_EQ(ycore::YTypeIdentifierFormat(nullptr, 1, u"Foo", nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "arszPrefixes");
  EXPECT_EQ(ycore::YTypeIdentifierFormat(prefixes, -1, nullptr, nullptr, nullptr, nullptr), -12);
  EXPECT_LAST_ERROR(-12, "prefixCount is less than zero", "prefixCount");
  EXPECT_EQ(ycore::YTypeIdentifierFormat(prefixes, 0x7ffffffe, u"Foo", nullptr, nullptr, &h), -8);
  ytest::ClearLastError();
  EXPECT_EQ(ycore::YTypeIdentifierFormat(prefixes, 0, u"", nullptr, nullptr, nullptr), -10);
  EXPECT_LAST_ERROR(-10, "szIdentifier is NULL or an empty string", "szIdentifier");
  EXPECT_EQ(ycore::YTypeIdentifierFormat(prefixes, 0, u"Foo", nullptr, nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "phValue");

  HYString hFormat = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("C<", -1, &hFormat), 0);
  EXPECT_EQ(ycore::YTypeIdentifierFormat(prefixes, 2, u"Foo", nullptr, hFormat, &h), -10);
  EXPECT_LAST_ERROR(-10, "One of arszPrefixes elements is NULL or an empty string",
                    "arszPrefixes");
  const char16_t *empty[] = {u""};
  EXPECT_EQ(ycore::YTypeIdentifierFormat(empty, 1, u"Foo", nullptr, hFormat, &h), -10);
  EXPECT_LAST_ERROR(-10, "One of arszPrefixes elements is NULL or an empty string",
                    "arszPrefixes");
  const char16_t *bad[] = {u"1A"};
  EXPECT_EQ(ycore::YTypeIdentifierFormat(bad, 1, u"Foo", nullptr, hFormat, &h), -13);
  EXPECT_LAST_ERROR(-13, "Identifier contains invalid char");
  EXPECT_EQ(h, nullptr);
  YStringFree(hFormat);
}

TEST(Identifier, LongNamesOutgrowTheFirstBuffer) {
  // Words that keep splitting: every unit pair becomes a word of its own.
  std::u16string identifier, expected;
  for (int i = 0; i < 150; ++i) {
    identifier += u"Ab";
    expected += i == 0 ? u"AB" : u"_AB";
  }
  EXPECT_EQ(Format(identifier.c_str(), u"U"), expected);

  // A run lowered after the name moved out of the first buffer.
  const std::u16string tail(200, u'x');
  const std::u16string longIdentifier = u"TCPServer" + tail;
  const char16_t *prefixes[] = {u"Ab"};
  HYString hFormat = nullptr, h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("T<", -1, &hFormat), 0);
  ASSERT_EQ(ycore::YTypeIdentifierFormat(prefixes, 1, longIdentifier.c_str(), nullptr, hFormat, &h),
            0);
  EXPECT_EQ(Text(h), u"AbTcpServer" + tail);
  YStringFree(h);
  YStringFree(hFormat);
}

TEST(Identifier, EveryExportedFormGivesTheSameName) {
  HYString hIdentifierA = nullptr, hIdentifierW = nullptr, hFormat = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("TCPServer", -1, &hIdentifierA), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"TCPServer", -1, &hIdentifierW), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"U", -1, &hFormat), 0);
  const std::function<YResult(HYString *)> forms[] = {
      [&](HYString *ph) { return YTypeIdentifierToStringN(hIdentifierA, hFormat, ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringN(hIdentifierW, hFormat, ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringA("TCPServer", "U", ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringW(u"TCPServer", u"U", ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringFNA("TCPServer", hFormat, ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringFNW(u"TCPServer", hFormat, ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringVNA(hIdentifierA, "U", ph); },
      [&](HYString *ph) { return YTypeIdentifierToStringVNW(hIdentifierW, u"U", ph); },
  };
  int index = 0;
  for (const auto &form : forms) {
    HYString h = nullptr;
    ASSERT_EQ(form(&h), 0) << "form " << index;
    EXPECT_EQ(Text(h), u"TCP_SERVER") << "form " << index;
    YStringFree(h);
    ++index;
  }
  YStringFree(hIdentifierA);
  YStringFree(hIdentifierW);
  YStringFree(hFormat);
}

TEST(Identifier, EightBitIdentifiersAreCheckedAsText) {
  // Non-ASCII 8-bit text is judged by its characters, like 16-bit text.
  HYString hIdentifier = nullptr, h = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("Caf\xc3\xa9", -1, &hIdentifier), 0);
  EXPECT_EQ(YTypeIdentifierToStringN(hIdentifier, nullptr, &h), -13);
  EXPECT_LAST_ERROR(-13, "Identifier contains invalid char");
  YStringFree(hIdentifier);
  EXPECT_EQ(YTypeIdentifierToStringA("2Foo", nullptr, &h), -13);
  EXPECT_LAST_ERROR(-13, "Identifier contains invalid char");
  EXPECT_EQ(YTypeIdentifierToStringN(nullptr, nullptr, &h), -10);
  EXPECT_LAST_ERROR(-10, "szIdentifier is NULL or an empty string", "szIdentifier");
  EXPECT_EQ(h, nullptr);
}

}  // namespace
