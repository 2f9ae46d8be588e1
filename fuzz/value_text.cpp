// The value types' readers of outside text: GUIDs (a parsed GUID writes and
// reads back the same), Base64 (a decoded buffer encodes and decodes back to
// the same bytes), time spans and dates through their type records, and the
// date and span formats under fuzzed format texts.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "ycore/buffer.h"
#include "ycore/date_time.h"
#include "ycore/guid.h"
#include "ycore/hash.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/time_span.h"
#include "ycore/type_value.h"

namespace {

std::string Bytes(HYBuffer h) {
  void *p = nullptr;
  uint64_t n = 0;
  FUZZ_CHECK(YBufferGetPtr(h, &p) == 0 && YBufferGetSize(h, &n) == 0);
  return n == 0 ? std::string() : std::string(static_cast<const char *>(p), n);
}

void Guid(const std::string &text, const std::string &format) {
  YGuid guid;
  if (YGuidParseA(text.c_str(), format.c_str(), &guid) != 0) return;
  HYString written = nullptr;
  FUZZ_CHECK(YGuidToStringA(&guid, "D", &written) == 0);
  YGuid again;
  const char *chars = nullptr;
  FUZZ_CHECK(YStringGetBufferA(written, nullptr, &chars) == 0);
  FUZZ_CHECK(YGuidParseA(chars, nullptr, &again) == 0);
  FUZZ_CHECK(memcmp(&guid, &again, sizeof guid) == 0);
  YStringFree(written);
}

void Base64(const std::string &text) {
  HYBuffer decoded = nullptr;
  if (YHashDecodeFromBase64A(text.c_str(), &decoded) != 0) return;
  const std::string bytes = Bytes(decoded);
  if (bytes.empty()) {  // white space alone decodes to nothing; an empty text is refused
    YObjectUnref(decoded);
    return;
  }
  HYString encoded = nullptr;
  FUZZ_CHECK(YHashEncodeToBase64A(bytes.data(), bytes.size(), &encoded) == 0);
  HYBuffer again = nullptr;
  FUZZ_CHECK(YHashDecodeFromBase64N(encoded, &again) == 0);
  FUZZ_CHECK(Bytes(again) == bytes);
  YObjectUnref(again);
  YStringFree(encoded);
  YObjectUnref(decoded);
}

void ThroughType(YTypeOfProc typeOf, const std::string &text, const std::string &format) {
  HYType h = nullptr;
  FUZZ_CHECK(typeOf(&h) == 0);
  int64_t value = 0;
  YTypeParseValueA(h, text.c_str(), format.c_str(), &value, sizeof value);
  YObjectUnref(h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t which = in.Byte();
  int64_t ticks = 0;
  for (int i = 0; i < 8; ++i) ticks = ticks << 8 | in.Byte();
  const std::string format = fuzz::UpToNul(in.Text(24));
  const std::string text = fuzz::UpToNul(in.Rest());
  HYString out = nullptr;
  switch (which % 6) {
    case 0: Guid(text, format); break;
    case 1: Base64(text); break;
    case 2: ThroughType(&YTimeSpanTypeOf, text, format); break;
    case 3: ThroughType(&YDateTimeTypeOf, text, format); break;
    case 4:
      if (YTimeSpanToStringA(ticks, format.c_str(), &out) == 0) YStringFree(out);
      break;
    default:
      if (YDateTimeToStringA(ticks, format.c_str(), &out) == 0) YStringFree(out);
      break;
  }
  return 0;
}
