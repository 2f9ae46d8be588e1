// The string-handle forms of the value types' text families: ToString A/W/N,
// ParseN/TryParseN and the VN forms.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "text_cases.h"
#include "ycore/boolean.h"
#include "ycore/floating.h"
#include "ycore/integer.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

// Every string-handle form of one type, and its StrOrChars parse forms to
// compare them with.
template <class V>
struct Forms {
  YResult (*toA)(V, const char *, HYString *);
  YResult (*toW)(V, const YWChar *, HYString *);
  YResult (*toN)(V, HYString, HYString *);
  YResult (*parseN)(HYString, HYString, V *);
  YResult (*tryN)(HYString, HYString, V *, YBoolean *);
  YResult (*vnA)(HYString, const char *, V *);
  YResult (*vnW)(HYString, const YWChar *, V *);
  YResult (*tryVnA)(HYString, const char *, V *, YBoolean *);
  YResult (*tryVnW)(HYString, const YWChar *, V *, YBoolean *);
  YResult (*strA)(const char *, int32_t, const char *, V *);
  YResult (*tryStrA)(const char *, int32_t, const char *, V *, YBoolean *);
};

#define Y_FORMS(T, V)                                                                   \
  constexpr Forms<V> k##T{&T##ToStringA,    &T##ToStringW,      &T##ToStringN,         \
                          &T##ParseN,       &T##TryParseN,      &T##ParseVNA,          \
                          &T##ParseVNW,     &T##TryParseVNA,    &T##TryParseVNW,       \
                          &T##ParseStrOrCharsA, &T##TryParseStrOrCharsA};
#define Y_FORMS_ALIAS(T, V, Other) Y_FORMS(T, V)
Y_INTEGER_TYPES(Y_FORMS, Y_FORMS_ALIAS)
Y_FLOAT_TYPES(Y_FORMS)
Y_FORMS(YBoolean, YBoolean)
#undef Y_FORMS
#undef Y_FORMS_ALIAS

// An owned string handle.
struct Str {
  HYString h = nullptr;
  Str() = default;
  explicit Str(HYString handle) : h(handle) {}
  Str(const Str &) = delete;
  Str &operator=(const Str &) = delete;
  ~Str() { YStringFree(h); }
};

HYString MakeA(const char *s) {
  HYString h = nullptr;
  EXPECT_EQ(YStringCreateFromStrOrCharsA(s, -1, &h), 0);
  return h;
}
HYString MakeW(const char *s) {
  const std::u16string w = ytest::Widen(s);
  HYString h = nullptr;
  EXPECT_EQ(YStringCreateFromStrOrCharsW(w.c_str(), static_cast<int32_t>(w.size()), &h), 0);
  return h;
}

std::string TextOf(HYString h) {
  const char *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferA(h, &length, &text), 0);
  return std::string(text, static_cast<size_t>(length));
}

// Formats v through ToStringA, ToStringW and ToStringN under an 8-bit and a
// 16-bit format string: every form gives expected, in the width it promises
// (shared strings, such as the empty one, have a width of their own).
template <class V>
void ExpectToString(const Forms<V> &f, V v, const char *format, const char *expected,
                    bool ownString = true) {
  SCOPED_TRACE(std::string("format \"") + (format ? format : "(null)") + "\" expected " +
               expected);
  const ytest::WideText wFormat(format);
  Str a, w, nA, nW;
  ASSERT_EQ(f.toA(v, format, &a.h), 0);
  EXPECT_EQ(TextOf(a.h), expected);
  if (ownString) {
    EXPECT_FALSE(YStringIsW(a.h));
  }
  ASSERT_EQ(f.toW(v, wFormat.get(), &w.h), 0);
  if (ownString) {
    EXPECT_TRUE(YStringIsW(w.h));
  }
  EXPECT_EQ(TextOf(w.h), expected);

  Str hFormatA(format ? MakeA(format) : nullptr), hFormatW(format ? MakeW(format) : nullptr);
  ASSERT_EQ(f.toN(v, hFormatA.h, &nA.h), 0);
  EXPECT_EQ(TextOf(nA.h), expected);
  ASSERT_EQ(f.toN(v, hFormatW.h, &nW.h), 0);
  EXPECT_EQ(TextOf(nW.h), expected);
  if (ownString && format != nullptr && format[0] != 0) {
    EXPECT_TRUE(YStringIsW(nW.h));
  }
}

struct Int32Case {
  int32_t value;
  const char *format;
  const char *text;
};

TEST(ValueToString, IntegersThroughEveryForm) {
  const Int32Case cases[] = {
      {-42, "D5", "-00042"},     {0, "D+", "+0"},
      {-1, "O", "37777777777"},  {0x41424344, "C", "DCBA"},
      {0x41424344, "C^", "ABCD"}, {0x1234, "C", "00001234"},
      {255, "x4", "00ff"},       {INT32_MIN, nullptr, "-2147483648"},
      {7, "", "7"},              {5, "B8", "00000101"},
  };
  for (const Int32Case &c : cases) {
    ExpectToString(kYInt32, c.value, c.format, c.text);
    ExpectToString(kYResult, c.value, c.format, c.text);
  }
  ExpectToString(kYPointer, reinterpret_cast<void *>(0x7FFE0000), "", "000000007FFE0000");
  ExpectToString(kYPointer, reinterpret_cast<void *>(0x7FFE0000), nullptr, "000000007FFE0000");
  ExpectToString(kYPointer, reinterpret_cast<void *>(0x7FFE0000), "D", "2147352576");
  ExpectToString(kYUInt8, uint8_t{200}, "D", "200");
  ExpectToString(kYInt8, int8_t{-1}, "X", "FF");
  ExpectToString(kYSizeType, UINT64_MAX, nullptr, "18446744073709551615");
  ExpectToString(kYSSizeType, INT64_MIN, "G", "-9223372036854775808");
}

struct DoubleCase {
  double value;
  const char *format;
  const char *text;
};

TEST(ValueToString, FloatsThroughEveryForm) {
  const DoubleCase cases[] = {
      {0.00001, "G", "1E-5"},
      {1234.5, "E", "1.234500000000000E+003"},
      {0.255, "P0", "26%"},
      {1234.567, "F2", "1234.57"},
      {1.5, nullptr, "1.5"},
      {-INFINITY, "G!", "-Infinity"},
      {NAN, "G!", "NaN"},
  };
  for (const DoubleCase &c : cases) ExpectToString(kYDouble, c.value, c.format, c.text);
  ExpectToString(kYSingle, 1234567.0f, "G", "1.234567E+6");
  ExpectToString(kYSingle, 0.5f, "P0", "50%");
  ExpectToString(kYSingle, 0.5f, "P", "50.00%");
}

TEST(ValueToString, BooleansThroughEveryForm) {
  ExpectToString(kYBoolean, YBoolean{0}, "Yes/No", "No");
  ExpectToString(kYBoolean, YBoolean{5}, "Yes/No", "Yes");
  ExpectToString(kYBoolean, YBoolean{1}, "On", "On");
  ExpectToString(kYBoolean, YBoolean{0}, "On", "", false);
  ExpectToString(kYBoolean, YBoolean{1}, nullptr, "True", false);
  ExpectToString(kYBoolean, YBoolean{0}, "", "False", false);
}

TEST(ValueToString, DefaultBooleanWordsAreOneSharedString) {
  Str first, second, viaN, wide;
  ASSERT_EQ(YBooleanToStringA(1, nullptr, &first.h), 0);
  ASSERT_EQ(YBooleanToStringA(1, "", &second.h), 0);
  ASSERT_EQ(YBooleanToStringN(1, nullptr, &viaN.h), 0);
  ASSERT_EQ(YBooleanToStringW(1, u"", &wide.h), 0);
  EXPECT_EQ(first.h, second.h);
  EXPECT_EQ(first.h, viaN.h);
  EXPECT_EQ(first.h, wide.h);
  Str no;
  ASSERT_EQ(YBooleanToStringA(0, nullptr, &no.h), 0);
  EXPECT_NE(no.h, first.h);
  EXPECT_EQ(TextOf(no.h), "False");
}

// A failing ToString leaves *phString as it was; a null phString fails
// before the format is read, so even a bad format gives -11 "phString".
TEST(ValueToString, NullTargetFailsBeforeTheFormat) {
  using Call = YResult (*)(HYString *);
  struct Row {
    const char *name;
    Call call;
  };
  static const Row rows[] = {
      {"Int32 A", [](HYString *ph) { return YInt32ToStringA(1, "Q", ph); }},
      {"Int32 W", [](HYString *ph) { return YInt32ToStringW(1, u"Q", ph); }},
      {"Int32 N", [](HYString *ph) { return YInt32ToStringN(1, nullptr, ph); }},
      {"Pointer A", [](HYString *ph) { return YPointerToStringA(nullptr, "E", ph); }},
      {"SizeType N", [](HYString *ph) { return YSizeTypeToStringN(1, nullptr, ph); }},
      {"Double A", [](HYString *ph) { return YDoubleToStringA(NAN, "G", ph); }},
      {"Single W", [](HYString *ph) { return YSingleToStringW(1.0f, u"Q", ph); }},
      {"Double N", [](HYString *ph) { return YDoubleToStringN(1.0, nullptr, ph); }},
      {"Boolean A", [](HYString *ph) { return YBooleanToStringA(1, nullptr, ph); }},
      {"Boolean W", [](HYString *ph) { return YBooleanToStringW(1, u"a/b", ph); }},
      {"Boolean N", [](HYString *ph) { return YBooleanToStringN(1, nullptr, ph); }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.call(nullptr), -11);
    EXPECT_LAST_ERROR(-11, nullptr, "phString");
  }
}

TEST(ValueToString, FailuresWriteNothing) {
  HYString untouched = reinterpret_cast<HYString>(0x1234);
  HYString h = untouched;
  EXPECT_EQ(YDoubleToStringA(NAN, "G", &h), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "value");
  EXPECT_EQ(h, untouched);
  Str format(MakeW("G"));
  EXPECT_EQ(YDoubleToStringN(NAN, format.h, &h), -10);
  EXPECT_LAST_ERROR(-10, nullptr, "value");
  EXPECT_EQ(h, untouched);
  EXPECT_EQ(YInt32ToStringA(1, "E", &h), -13);
  EXPECT_LAST_ERROR(-13, "Invalid integer number format string", "szFormat");
  EXPECT_EQ(h, untouched);
  EXPECT_EQ(YInt32ToStringW(1, u"G100", &h), -13);
  EXPECT_LAST_ERROR(-13, "Invalid number format modifier character in format string");
  EXPECT_EQ(h, untouched);
}

// One parse through every string-handle form, each matched against the
// StrOrChars form on the same text: same code, value, result and error.
struct Outcome {
  YResult code;
  uint64_t bits;
  YBoolean result;
  std::string message;
};

template <class V>
uint64_t BitsOf(V v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  return bits;
}

template <class V, class Fn>
Outcome Run(Fn fn) {
  V v;
  std::memset(&v, 0x5A, sizeof v);
  YBoolean result = 7;
  Outcome out{fn(&v, &result), 0, result, {}};
  out.bits = BitsOf(v);
  const auto chain = ytest::TakeLastError();
  if (!chain.empty()) out.message = std::to_string(chain[0].code) + " " + chain[0].message;
  return out;
}

void ExpectSame(const Outcome &got, const Outcome &want, const char *form) {
  SCOPED_TRACE(form);
  EXPECT_EQ(got.code, want.code);
  EXPECT_EQ(got.bits, want.bits);
  EXPECT_EQ(got.result, want.result);
  EXPECT_EQ(got.message, want.message);
}

template <class V>
void ExpectParseForms(const Forms<V> &f, const char *text, const char *format, YResult code,
                      V expected) {
  SCOPED_TRACE(std::string("text \"") + text + "\" format \"" + (format ? format : "(null)") +
               "\"");
  const ytest::WideText wFormat(format);
  Str a(MakeA(text)), w(MakeW(text));
  Str fa(format ? MakeA(format) : nullptr), fw(format ? MakeW(format) : nullptr);
  for (int tryMode = 0; tryMode < 2; ++tryMode) {
    const Outcome want = Run<V>([&](V *p, YBoolean *r) {
      return tryMode ? f.tryStrA(text, -1, format, p, r) : f.strA(text, -1, format, p);
    });
    if (!tryMode) {
      EXPECT_EQ(want.code, code);
      if (code == 0) {
        EXPECT_EQ(want.bits, BitsOf(expected));
      }
    }
    for (HYString s : {a.h, w.h}) {
      const bool wide = s == w.h;
      ExpectSame(Run<V>([&](V *p, YBoolean *r) {
                   return tryMode ? f.tryN(s, wide ? fw.h : fa.h, p, r)
                                  : f.parseN(s, wide ? fw.h : fa.h, p);
                 }),
                 want, wide ? "N, 16-bit" : "N, 8-bit");
      ExpectSame(Run<V>([&](V *p, YBoolean *r) {
                   return tryMode ? f.tryVnA(s, format, p, r) : f.vnA(s, format, p);
                 }),
                 want, "VNA");
      ExpectSame(Run<V>([&](V *p, YBoolean *r) {
                   return tryMode ? f.tryVnW(s, wFormat.get(), p, r) : f.vnW(s, wFormat.get(), p);
                 }),
                 want, "VNW");
    }
  }
}

TEST(ValueParseStrings, FormsAgreeWithTheCharacterForms) {
  ExpectParseForms(kYInt32, "  -42 ", nullptr, 0, -42);
  ExpectParseForms(kYInt32, "2147483648", "", -8, 0);
  ExpectParseForms(kYInt32, "-5", "D", -13, 0);
  ExpectParseForms(kYInt32, "abc", nullptr, -13, 0);
  ExpectParseForms(kYInt32, "ABCD", "C", 0, 0x44434241);
  ExpectParseForms(kYInt32, "1", "E", -13, 0);
  ExpectParseForms(kYResult, "-2147483648", "D+", 0, INT32_MIN);
  ExpectParseForms(kYPointer, "7ffe0000", nullptr, 0, reinterpret_cast<void *>(0x7FFE0000));
  ExpectParseForms(kYUInt8, "256", nullptr, -8, uint8_t{0});
  ExpectParseForms(kYSizeType, "18446744073709551615", nullptr, 0, UINT64_MAX);
  ExpectParseForms(kYDouble, "1e309", nullptr, -8, 0.0);
  ExpectParseForms(kYDouble, "Inf", nullptr, -13, 0.0);
  ExpectParseForms(kYDouble, "0.1", nullptr, 0, 0.1);
  ExpectParseForms(kYDouble, "50%", "G%", 0, 0.5);
  ExpectParseForms(kYSingle, "1.5", "F", 0, 1.5f);
  ExpectParseForms(kYBoolean, " TRUE ", nullptr, 0, YBoolean{1});
  ExpectParseForms(kYBoolean, "yes", nullptr, -13, YBoolean{0});
  ExpectParseForms(kYBoolean, "nein", "ja/nein", 0, YBoolean{0});
}

TEST(ValueParseStrings, NullHandlesAreEmptyText) {
  int32_t value = 9;
  YBoolean result = 1;
  EXPECT_EQ(YInt32TryParseN(nullptr, nullptr, &value, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(value, 0);
  Str yes(MakeA(""));
  YBoolean b = 1;
  EXPECT_EQ(YBooleanParseVNA(yes.h, "/", &b), 0);  // the empty true word matches
  EXPECT_EQ(b, 1);
}

TEST(ValueParseStrings, ArgumentErrorsStayErrorsInTryMode) {
  Str text(MakeA("5"));
  YBoolean result = 0;
  EXPECT_EQ(YInt32TryParseN(text.h, nullptr, nullptr, &result), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pValue");
  int32_t value = 0;
  EXPECT_EQ(YInt32TryParseVNW(text.h, u"D", &value, nullptr), -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pResult");
  double d = 0;
  EXPECT_EQ(YDoubleTryParseVNA(text.h, "X", &d, &result), -13);
  EXPECT_LAST_ERROR(-13, "Invalid floating-point number parse format string", "szFormat");
}

}  // namespace
