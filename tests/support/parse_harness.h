// The parse and try-parse harness of the number-text tests: one parse
// through the character forms of a type, and the checks that a text case
// and an argument error give in both widths and both modes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "text_cases.h"
#include "ycore/base.h"
#include "ytest.h"

namespace ytest {

struct Parsed {
  YResult code;
  uint64_t bits;  // the value's bit pattern widened to 64 bits
  YBoolean result;
};

// The four character parse forms of one value type.
template <class V>
struct ParseForms {
  YResult (*parseA)(const char *, int32_t, const char *, V *);
  YResult (*parseW)(const char16_t *, int32_t, const char16_t *, V *);
  YResult (*tryParseA)(const char *, int32_t, const char *, V *, YBoolean *);
  YResult (*tryParseW)(const char16_t *, int32_t, const char16_t *, V *, YBoolean *);
};

#define YTEST_PARSE_FORMS(T)                                                          \
  {                                                                                   \
    T##ParseStrOrCharsA, T##ParseStrOrCharsW, T##TryParseStrOrCharsA,                 \
        T##TryParseStrOrCharsW                                                        \
  }

// One parse through the form of the width and mode. The value starts at
// start, so that a failure is seen to store 0; bits(v) widens the result.
template <class V, class Bits>
Parsed ParseThrough(const ParseForms<V> &forms, V start, Bits bits, bool wide, bool tryMode,
                    const char *text, int32_t length, const char *format) {
  const WideText wText(text, length);
  const WideText wFormat(format);
  Parsed out{0, 0, 7};
  V v = start;
  if (wide) {
    out.code = tryMode ? forms.tryParseW(wText.get(), length, wFormat.get(), &v, &out.result)
                       : forms.parseW(wText.get(), length, wFormat.get(), &v);
  } else {
    out.code = tryMode ? forms.tryParseA(text, length, format, &v, &out.result)
                       : forms.parseA(text, length, format, &v);
  }
  out.bits = bits(v);
  return out;
}

// A text case through the plain and then the try form, parse(tryMode): the
// plain form gives code (and bits, or 0 and the error), the try form a
// refusal without error unless the failure is hard (an error in try mode
// too).
template <class Parse>
void ExpectParseOutcome(Parse parse, YResult code, uint64_t bits, const char *message,
                        bool hard) {
  const Parsed plain = parse(false);
  EXPECT_EQ(plain.code, code);
  if (code == 0) {
    EXPECT_EQ(plain.bits, bits);
    EXPECT_TRUE(TakeLastError().empty());
  } else {
    EXPECT_EQ(plain.bits, 0u);  // no partial value
    EXPECT_LAST_ERROR(code, message, "");
  }
  const Parsed tried = parse(true);
  if (hard) {
    EXPECT_EQ(tried.code, code);
    EXPECT_LAST_ERROR(code, message, "");
  } else {
    EXPECT_EQ(tried.code, 0);
    EXPECT_EQ(tried.result, code == 0 ? 1 : 0);
    EXPECT_EQ(tried.bits, code == 0 ? bits : 0u);
    EXPECT_TRUE(TakeLastError().empty());
  }
}

struct ParseErrorCase {
  const char *text;
  int32_t length;
  const char *format;
  YResult code;
  const char *message;
  const char *param;
};

// Argument and format errors stay errors in try mode: each case fails alike
// in both widths and both modes. parse(wide, tryMode, text, length, format).
template <class Parse>
void ExpectParseErrors(std::initializer_list<ParseErrorCase> cases, Parse parse) {
  for (const ParseErrorCase &c : cases) {
    for (bool wide : {false, true}) {
      for (bool tryMode : {false, true}) {
        EXPECT_EQ(parse(wide, tryMode, c.text, c.length, c.format).code, c.code);
        EXPECT_LAST_ERROR(c.code, c.message, c.param);
      }
    }
  }
}

}  // namespace ytest
