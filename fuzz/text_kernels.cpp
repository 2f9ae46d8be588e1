// The vector kernels against the scalar converter on the same bytes: UTF-8
// (and the system code page) to UTF-16LE and back, with the kernels off and
// on, give the same result code, message, amounts, completion and output,
// and store nothing past the room. The text is up to 4096 bytes at any of 64
// alignments in a block of exactly its size; it is either the fuzzer's bytes
// or built from them out of characters of every length and the faults the
// kernels must refuse. The unit counts that size a string's forms are exact
// on valid text and leave room to reach the same failure otherwise, and a
// new string's other form of a long text equals the counted conversion.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fuzz_input.h"
#include "text/encoding.h"
#include "text/text_kernels.h"
#include "ycore/encoding.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace {

struct Outcome {
  YResult code = 0;
  std::string message;
  uint64_t used = 0, written = 0;
  YBoolean completed = 0;
  std::string out;
  bool operator==(const Outcome &) const = default;
};

std::string LastMessage() {
  HYError hError = nullptr;
  YErrorGetLastEx(0, &hError);
  if (hError == nullptr) return "<none>";
  HYString hText = nullptr;
  YErrorGetMessageN(hError, &hText);
  const char *text = nullptr;
  int32_t length = 0;
  std::string message = YStringGetBufferA(hText, &length, &text) >= 0
                            ? std::string(text, static_cast<size_t>(length))
                            : "<no text>";
  YStringFree(hText);
  YObjectUnref(hError);
  return message;
}

// Pieces the built texts are made of: characters of each length, the edges
// the kernels check, and bytes or units that break the text.
using namespace std::string_view_literals;

const std::string_view kUtf8Pieces[] = {
    "a", "The quick ", " ", "\n", "\xC2\x80", "\xDF\xBF", "\xC3\xA9", "\xD0\xB6", "\xE0\xA0\x80",
    "\xED\x9F\xBF", "\xEE\x80\x80", "\xE3\x81\x84", "\xEF\xBF\xBF", "\xF0\x90\x80\x80",
    "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF",
    // faults
    "\x80", "\xBF", "\xC0\xAF", "\xC1\xBF", "\xC2", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xE3\x81",
    "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF0\x9F\x98", "\xFF", "\x00"sv};
constexpr size_t kUtf8Faults = 16;  // pieces from here on break the text

const char16_t kUnits[] = {u'a', u' ', 0x7F, 0x80, 0xE9, 0x416, 0x7FF, 0x800, 0x3042, 0xD7FF,
                           0xE000, 0xFFFF,
                           // a lead, a trail: paired below unless taken alone
                           0xD83D, 0xDE00};

std::string Build(fuzz::Input &in, bool utf8, size_t limit) {
  std::string s;
  while (!in.empty() && s.size() < limit) {
    const uint8_t b = in.Byte();
    const uint32_t repeat = 1 + (b >> 5);  // runs, so that whole vector blocks form
    if (utf8) {
      const size_t pick = (b & 31) % std::size(kUtf8Pieces);
      // Faults rarely, so that long valid stretches reach the kernels.
      const size_t piece = pick >= kUtf8Faults && (b & 0x80) == 0 ? pick % kUtf8Faults : pick;
      for (uint32_t k = 0; k < repeat; ++k) s += kUtf8Pieces[piece];
    } else {
      const size_t pick = (b & 15) % std::size(kUnits);
      for (uint32_t k = 0; k < repeat; ++k) {
        char16_t u[2] = {kUnits[pick], 0};
        size_t units = 1;
        if (u[0] == 0xD83D && (b & 16) == 0) u[1] = 0xDE00, units = 2;  // a pair
        s.append(reinterpret_cast<const char *>(u), 2 * units);
      }
    }
  }
  s.resize(std::min(s.size(), limit));
  return s;
}

Outcome Convert(YEncoding from, const uint8_t *src, size_t n, YBoolean srcStop, YEncoding to,
                size_t room, YBoolean dstStop, bool count) {
  Outcome o;
  constexpr size_t kGuard = 64;
  std::vector<uint8_t> buf(room + kGuard, 0xA5);
  o.code = YEncodingConvert(from, src, n, srcStop, &o.used, to, count ? nullptr : buf.data(),
                            room, dstStop, &o.written, &o.completed);
  if (o.code < 0) {
    o.message = LastMessage();
    o.used = o.written = 0;
    o.completed = 0;
  } else if (!count) {
    FUZZ_CHECK(o.written <= room);
    o.out.assign(buf.begin(), buf.begin() + static_cast<ptrdiff_t>(o.written));
  }
  for (size_t i = room; i < buf.size(); ++i) FUZZ_CHECK(buf[i] == 0xA5);
  return o;
}

// A string's other form of n units.
YResult ConvertOther(const char *s, size_t n, char16_t *dst, size_t cap, size_t *pLength) {
  return ycore::DefaultToUtf16(s, n, dst, cap, pLength);
}
YResult ConvertOther(const char16_t *s, size_t n, char *dst, size_t cap, size_t *pLength) {
  return ycore::Utf16ToDefault(s, n, dst, cap, pLength);
}
template <class Ch>
using Other = std::conditional_t<sizeof(Ch) == 1, char16_t, char>;

// A unit count that sizes the other form: with that much room the
// conversion ends as the counted one, written in full when valid.
template <class Ch>
void CountSizesTheForm(const std::basic_string<Ch> &text, size_t bound) {
  size_t counted = 0, written = 0;
  const YResult c = ConvertOther(text.data(), text.size(), nullptr, 0, &counted);
  const std::string countMessage = c < 0 ? LastMessage() : "";
  std::vector<Other<Ch>> out(bound + 1);
  const YResult w = ConvertOther(text.data(), text.size(), out.data(), bound, &written);
  FUZZ_CHECK(w == c);
  if (c >= 0) {
    FUZZ_CHECK(counted == bound && written == bound);
  } else {
    FUZZ_CHECK(LastMessage() == countMessage);
  }
}

// The other form as a counting pass and a conversion into the counted size
// make it, and as a new string holding the text makes it: the same code,
// message and bytes.
template <class Ch>
void SameStringForm(const std::basic_string<Ch> &text) {
  using O = Other<Ch>;
  size_t n = 0;
  YResult code = ConvertOther(text.data(), text.size(), nullptr, 0, &n);
  std::basic_string<O> expected(n, O{});
  if (code >= 0) code = ConvertOther(text.data(), text.size(), expected.data(), n, &n);
  const std::string message = code < 0 ? LastMessage() : "";

  HYString h = nullptr;
  int32_t length = 0;
  const O *p = nullptr;
  YResult r;
  if constexpr (sizeof(Ch) == 1) {
    FUZZ_CHECK(YStringCreateFromStrOrCharsA(text.data(), static_cast<int32_t>(text.size()), &h) == 0);
    r = YStringGetBufferW(h, &length, &p);
  } else {
    FUZZ_CHECK(YStringCreateFromStrOrCharsW(text.data(), static_cast<int32_t>(text.size()), &h) == 0);
    r = YStringGetBufferA(h, &length, &p);
  }
  FUZZ_CHECK(r == code);
  if (r < 0) {
    FUZZ_CHECK(LastMessage() == message);
  } else {
    FUZZ_CHECK(std::basic_string_view<O>(p, static_cast<size_t>(length)) == expected);
    FUZZ_CHECK(p[length] == 0);
  }
  YStringFree(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using ycore::enc::SelectTextKernels;
  fuzz::Input in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t shape = in.Byte();
  const bool utf8 = (mode & 1) != 0;
  const bool built = (mode & 2) != 0;
  const YBoolean srcStop = (mode >> 2) & 1, dstStop = (mode >> 3) & 1;
  const bool count = ((mode >> 4) & 3) == 0;
  const bool shortRoom = ((mode >> 4) & 3) == 1;
  const YEncoding narrow = (mode & 64) != 0 ? YEDefault : YEUtf8;
  const size_t align = shape & 63;
  constexpr size_t kLimit = 4096;

  std::string text = built ? Build(in, utf8, kLimit) : in.Rest();
  if (text.size() > kLimit) text.resize(kLimit);
  const size_t n = text.size();
  // The text at the alignment, its block ending right after it.
  std::unique_ptr<uint8_t[]> block(new uint8_t[align + n]);
  memcpy(block.get() + align, text.data(), n);
  const uint8_t *src = block.get() + align;

  const YEncoding from = utf8 ? narrow : YEUtf16LE, to = utf8 ? YEUtf16LE : narrow;
  const size_t full = utf8 ? 2 * n : 3 * (n / 2) + 2;
  size_t room = count ? 0 : full;
  if (shortRoom) room = (static_cast<size_t>(shape) * 37 + n) % (full + 1);

  SelectTextKernels(false);
  const Outcome scalar = Convert(from, src, n, srcStop, to, room, dstStop, count);
  SelectTextKernels(true);
  const Outcome vector = Convert(from, src, n, srcStop, to, room, dstStop, count);
  FUZZ_CHECK(vector == scalar);

  if (utf8) {
    // The count that sizes a long string's 16-bit form.
    const char *chars = reinterpret_cast<const char *>(src);
    SelectTextKernels(false);
    const size_t bound = ycore::DefaultToUtf16Units(chars, n);
    SelectTextKernels(true);
    FUZZ_CHECK(ycore::DefaultToUtf16Units(chars, n) == bound);
    CountSizesTheForm(text, bound);
    SameStringForm(text);
  } else {
    // The count that sizes a long string's 8-bit form, at the alignment.
    const std::u16string units = fuzz::Units(text);
    size_t bytes = 0;
    for (char16_t u : units) bytes += ycore::enc::Utf8UnitsOf(u);
    FUZZ_CHECK(ycore::enc::Utf8UnitsAvx2(src, n) == bytes);
    SelectTextKernels(false);
    FUZZ_CHECK(ycore::Utf16ToDefaultUnits(units.data(), units.size()) == bytes);
    SelectTextKernels(true);
    CountSizesTheForm(units, bytes);
    SameStringForm(units);
  }
  return 0;
}
