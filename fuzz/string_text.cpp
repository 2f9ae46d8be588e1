// Strings from fuzzed bytes with embedded NULs, in both forms and both lazy
// directions; comparison is antisymmetric, agrees with equality, and equal
// texts hash equal whichever form they were made in.
#include <string>

#include "fuzz_input.h"
#include "ycore/string.h"

namespace {

int Sign(int32_t v) { return (v > 0) - (v < 0); }

HYString FromA(const std::string &s) {
  HYString h = nullptr;
  const fuzz::Exact<char> exact(s);
  FUZZ_CHECK(YStringCreateFromStrOrCharsA(exact.get(), exact.size(), &h) >= 0);
  return h;
}

HYString FromW(const std::u16string &s) {
  HYString h = nullptr;
  const fuzz::Exact<char16_t> exact(s);
  FUZZ_CHECK(YStringCreateFromStrOrCharsW(exact.get(), exact.size(), &h) >= 0);
  return h;
}

uint32_t Hash(HYString h) {
  uint32_t hash = 0;
  FUZZ_CHECK(YStringGetHashCode(h, &hash) >= 0);
  return hash;
}

// Compare both ways (case-sensitive and not) and check equality and hashes.
// Strings whose 8-bit text is no UTF-8 have no 16-bit form to compare.
void Order(HYString x, HYString y) {
  int32_t lx = 0, ly = 0;
  if (YStringGetLengthW(x, &lx) < 0 || YStringGetLengthW(y, &ly) < 0) return;
  const int32_t n = lx > ly ? lx : ly;
  for (YBoolean ignoreCase = 0; ignoreCase <= 1; ++ignoreCase) {
    int32_t xy = 0, yx = 0;
    FUZZ_CHECK(YStringCompareRangeNW(x, 0, y, 0, n, ignoreCase, &xy) >= 0);
    FUZZ_CHECK(YStringCompareRangeNW(y, 0, x, 0, n, ignoreCase, &yx) >= 0);
    FUZZ_CHECK(Sign(xy) == -Sign(yx));
    YBoolean equal = 0;
    FUZZ_CHECK(YStringEqualsN(x, y, ignoreCase, &equal) >= 0);
    FUZZ_CHECK((equal != 0) == (xy == 0));
    if (ignoreCase == 0 && equal != 0) FUZZ_CHECK(Hash(x) == Hash(y));
  }
  int32_t xy = 0, yx = 0;
  FUZZ_CHECK(YStringCompareValues(&x, sizeof x, &y, sizeof y, &xy) >= 0);
  FUZZ_CHECK(YStringCompareValues(&y, sizeof y, &x, sizeof x, &yx) >= 0);
  FUZZ_CHECK(Sign(xy) == -Sign(yx));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const std::string a = in.Text();
  const std::string b = in.Rest();

  // 8-bit text, its lengths and NULs, and its 16-bit form made on demand.
  HYString hA = FromA(a);
  int32_t length = -1;
  const char *textA = nullptr;
  FUZZ_CHECK(YStringGetBufferA(hA, &length, &textA) >= 0);
  FUZZ_CHECK(length == static_cast<int32_t>(a.size()) && std::string(textA, a.size()) == a);
  FUZZ_CHECK(textA[a.size()] == 0);
  YBoolean hasNul = 0;
  FUZZ_CHECK(YStringHasEmbeddedNull(hA, &hasNul) >= 0);
  FUZZ_CHECK((hasNul != 0) == (a.find('\0') != std::string::npos));
  const YWChar *textW = nullptr;
  int32_t lengthW = -1;
  if (YStringGetBufferW(hA, &lengthW, &textW) >= 0) {
    // Valid UTF-8: its 16-bit form gives the same bytes back and the same hash.
    HYString hW = FromW(std::u16string(textW, static_cast<size_t>(lengthW)));
    const char *back = nullptr;
    int32_t backLength = -1;
    FUZZ_CHECK(YStringGetBufferA(hW, &backLength, &back) >= 0);
    FUZZ_CHECK(std::string(back, static_cast<size_t>(backLength)) == a);
    HYString hPlain = FromA(a);  // no 16-bit form yet
    FUZZ_CHECK(Hash(hPlain) == Hash(hW));
    YBoolean equal = 0;
    FUZZ_CHECK(YStringEqualsN(hPlain, hW, 0, &equal) >= 0 && equal != 0);
    YStringFree(hPlain);
    YStringFree(hW);
  }

  // 16-bit units (lone surrogates among them) and their 8-bit form on demand.
  const std::u16string units = fuzz::Units(b);
  HYString hU = FromW(units);
  FUZZ_CHECK(YStringGetBufferW(hU, &lengthW, &textW) >= 0);
  FUZZ_CHECK(lengthW == static_cast<int32_t>(units.size()) &&
             std::u16string(textW, units.size()) == units);
  const char *textU = nullptr;
  if (YStringGetBufferA(hU, &length, &textU) >= 0) {
    HYString again = FromA(std::string(textU, static_cast<size_t>(length)));
    Order(again, hU);
    YStringFree(again);
  }

  HYString hB = FromW(fuzz::Widen(b.substr(0, a.size())));
  Order(hA, hU);
  Order(hA, hB);
  YStringFree(hB);
  YStringFree(hU);
  YStringFree(hA);
  return 0;
}
