// Integer text of every width against std::to_chars and std::from_chars:
// the plain decimal text of a fuzzed value (no format and "D", both widths),
// and fuzzed digit texts, counted and NUL-terminated, read to the same value
// or refused where from_chars refuses or stops early.
#include <charconv>

#include "fuzz_input.h"
#include "ycore/integer.h"

namespace {

// The calls of one integer type, so that one template can drive every width. FUZZ_API fills the
// members by position, so their order here and there must stay the same.
template <class V>
struct Api {
  int32_t (*toCharsA)(V, const char *, char *, int32_t);
  int32_t (*toCharsW)(V, const YWChar *, YWChar *, int32_t);
  YResult (*parseA)(const char *, int32_t, const char *, V *);
  YResult (*parseW)(const YWChar *, int32_t, const YWChar *, V *);
};

#define FUZZ_API(T, V) \
  Api<V> { T##ToCharsA, T##ToCharsW, T##ParseStrOrCharsA, T##ParseStrOrCharsW }

// Checks ToChars with a buffer of size units against the text of std::to_chars, once with a null
// format and once with "D".
template <class V>
void Format(const Api<V> &api, V value, int32_t size) {
  char expected[32];
  const std::string text(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
  const int32_t n = static_cast<int32_t>(text.size());
  for (const bool d : {false, true}) {
    // A null buffer of size 0 asks for the length alone.
    FUZZ_CHECK(api.toCharsA(value, d ? "D" : nullptr, nullptr, 0) == n);
    // Eight units more than the call is told about, all preset to 0x7f, so that a write past size
    // shows up as a changed unit.
    std::string a(static_cast<size_t>(size) + 8, '\x7f');
    std::u16string w(static_cast<size_t>(size) + 8, u'\x7f');
    const int32_t ra = api.toCharsA(value, d ? "D" : nullptr, a.data(), size);
    const int32_t rw = api.toCharsW(value, d ? u"D" : nullptr, w.data(), size);
    // A short buffer must be refused: -128 needs 4 units, so size 3 fails while size 4 succeeds,
    // with no room asked for a terminator.
    if (size < n) {
      FUZZ_CHECK(ra < 0 && rw < 0);
      continue;
    }
    FUZZ_CHECK(ra == n && rw == n);
    FUZZ_CHECK(a.compare(0, text.size(), text) == 0);
    for (size_t i = 0; i < text.size(); ++i) FUZZ_CHECK(w[i] == static_cast<char16_t>(text[i]));
    // Starts at the end of the text, not at size, so even a NUL written after the digits fails the
    // check.
    for (size_t i = text.size(); i < a.size(); ++i) FUZZ_CHECK(a[i] == '\x7f' && w[i] == u'\x7f');
  }
}

template <class V>
void Parse(const Api<V> &api, const std::string &text) {
  V expected = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
  // The library reads more (white space, '+'), never less.
  const bool ok = ec == std::errc() && end == text.data() + text.size();
  const std::u16string wide = fuzz::Widen(text);
  // The counted calls get blocks without a terminator, so a read past n is a read outside the
  // allocation.
  const fuzz::Exact<char> exactA(text);
  const fuzz::Exact<char16_t> exactW(wide);
  const int32_t n = static_cast<int32_t>(text.size());
  V a = 0, w = 0, ta = 0, tw = 0;
  const YResult ra = api.parseA(exactA.get(), n, nullptr, &a);
  const YResult rw = api.parseW(exactW.get(), n, nullptr, &w);
  const YResult rta = api.parseA(text.c_str(), -1, nullptr, &ta);
  const YResult rtw = api.parseW(wide.c_str(), -1, nullptr, &tw);
  // The values are compared even when both calls fail, so the two widths must also leave the same
  // value behind on failure.
  FUZZ_CHECK((ra >= 0) == (rw >= 0) && a == w);
  // With a NUL inside, the counted and terminated calls see different texts: "1", NUL, "2" is
  // three units for one and "1" for the other.
  if (text.find('\0') == std::string::npos) FUZZ_CHECK(rta == ra && rtw == ra && ta == a && tw == a);
  // For "300" as uint8_t from_chars reports out of range, ok is false, and just the agreement of
  // the forms is checked.
  if (ok) FUZZ_CHECK(ra >= 0 && a == expected);
}

template <class V>
void Drive(const Api<V> &api, fuzz::Input &in) {
  V value = 0;
  // The first byte becomes the highest: 0x01 0x2C gives 300 for a 16-bit type. Past the end of the
  // input zeros are shifted in.
  for (size_t i = 0; i < sizeof(V); ++i) value = static_cast<V>(value << 8 | in.Byte());
  // Sizes run from 0 to 23. The longest 64-bit text has 20 units, so both short and roomy buffers
  // occur.
  Format(api, value, in.Byte() % 24);
  // Digits of the value, with a sign or changed, or the fuzzer's bytes.
  char buf[32];
  std::string text(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
  switch (in.Byte() % 4) {
    case 0: break;
    case 1: text = in.Rest(); break;
    case 2:
      if (!text.empty()) text[in.Byte() % text.size()] = static_cast<char>('0' + in.Byte() % 10);
      break;
    // One more digit can push the text out of range: 127 becomes at least 1270, too big for
    // int8_t.
    default: text += static_cast<char>('0' + in.Byte() % 10); break;
  }
  Parse(api, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  switch (in.Byte() % 8) {
    case 0: Drive(FUZZ_API(YInt8, int8_t), in); break;
    case 1: Drive(FUZZ_API(YUInt8, uint8_t), in); break;
    case 2: Drive(FUZZ_API(YInt16, int16_t), in); break;
    case 3: Drive(FUZZ_API(YUInt16, uint16_t), in); break;
    case 4: Drive(FUZZ_API(YInt32, int32_t), in); break;
    case 5: Drive(FUZZ_API(YUInt32, uint32_t), in); break;
    case 6: Drive(FUZZ_API(YInt64, int64_t), in); break;
    default: Drive(FUZZ_API(YUInt64, uint64_t), in); break;
  }
  return 0;
}
