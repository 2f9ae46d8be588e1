// Split and replace against a std::string model: a character split with no
// count limit and no dropping gives every piece, the separators between
// them restore the text; a replace matches find-and-append left to right.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "ycore/string.h"
#include "ycore/string_edit.h"
#include "ycore/string_split.h"

namespace {

// Builds the copy from the reported length, not up to a NUL, so zero bytes inside fuzzed text stay
// in the comparison. The handle still belongs to the caller.
std::string TextOf(HYString h) {
  const char *text = nullptr;
  int32_t length = 0;
  FUZZ_CHECK(YStringGetBufferA(h, &length, &text) == 0);
  return std::string(text, static_cast<size_t>(length));
}

// Replacing "aa" with "b" in "aaa" hits at 0, resumes at 2 and appends the rest, giving "ba";
// replaced text is not searched again. An empty from would never advance at, so callers must rule
// it out.
std::string ReplaceModel(const std::string &s, const std::string &from, const std::string &to) {
  std::string out;
  size_t at = 0;
  for (size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size())
    out.append(s, at, hit - at).append(to);
  return out.append(s, at, std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const char separator = static_cast<char>(in.Byte());
  const std::string from = in.Text(8), to = in.Text(8);
  // Rest takes what the earlier reads leave, so it has to come last.
  const std::string text = in.Rest();
  HYString h = nullptr;
  const fuzz::Exact<char> exact(text);
  if (YStringCreateFromStrOrCharsA(exact.get(), exact.size(), &h) < 0) return 0;

  HYString *pieces = nullptr;
  int32_t count = 0;
  if (YStringSplitWithCountA(h, &separator, 1, 0x7fffffff, 0, &pieces, &count) == 0) {
    std::string joined;
    for (int32_t i = 0; i < count; ++i) {
      if (i > 0) joined.push_back(separator);
      joined += TextOf(pieces[i]);
    }
    FUZZ_CHECK(joined == text);
    size_t separators = 0;
    for (char c : text) separators += c == separator;
    // An empty text still counts as one empty piece, and "a,,b" split at the comma gives three.
    FUZZ_CHECK(static_cast<size_t>(count) == separators + 1);
    YStringFreeArray(pieces, count);
  }

  // The model cannot end on an empty search text, so that case is left out.
  if (!from.empty()) {
    HYString replaced = nullptr;
    const fuzz::Exact<char> oldText(from), newText(to);
    if (YStringReplaceStrOrCharsA(h, oldText.get(), oldText.size(), newText.get(), newText.size(),
                                  &replaced) == 0) {
      FUZZ_CHECK(TextOf(replaced) == ReplaceModel(text, from, to));
      YStringFree(replaced);
    }
  }
  YStringFree(h);
  return 0;
}
