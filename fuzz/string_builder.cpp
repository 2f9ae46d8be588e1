// The 16-bit string builder driven by a fuzzed sequence of operations and
// checked after each against a std::u16string: a call that fails leaves the
// content as it was, and the header's fields stay consistent.
#include <string>

#include "fuzz_input.h"
#include "ycore/string_builder.h"

namespace {

// Run after every step. Length, capacity and maxCapacity must stay in order, and the buffer is
// null exactly when the capacity is 0, so the content is read for a non-zero length alone.
void Same(const YStringBuilderW &b, const std::u16string &model) {
  FUZZ_CHECK(b.length == static_cast<int32_t>(model.size()));
  FUZZ_CHECK(b.length <= b.capacity && b.capacity <= b.maxCapacity);
  FUZZ_CHECK((b.buffer == nullptr) == (b.capacity == 0));
  if (b.length > 0) FUZZ_CHECK(std::u16string(b.buffer, model.size()) == model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  YStringBuilderW b;
  const int32_t capacity = in.Byte() % 40;
  // Either practically unlimited or 40 to 295, never below the initial capacity of at most 39. The
  // small limits make appends fail for lack of room.
  const int32_t maxCapacity = in.Byte() < 128 ? 0x7fffffff : 40 + in.Byte();
  const int32_t growth = static_cast<int8_t>(in.Byte()) % 8;
  if (YStringBuilderInitExW(&b, capacity, maxCapacity, growth) < 0) return 0;
  std::u16string model;
  for (int step = 0; step < 64 && !in.empty(); ++step) {
    const uint8_t op = in.Byte() % 12;
    // Both index and count run from -8 to 247, so that negative and too large arguments are tried
    // too.
    const int32_t index = static_cast<int32_t>(in.Byte()) - 8;
    const int32_t count = static_cast<int32_t>(in.Byte()) - 8;
    const char16_t unit = in.Unit();
    YResult r = 0;
    std::u16string text;
    bool valid = true;
    // Built as if the call succeeds, then taken over or dropped once r is known.
    std::u16string next = model;
    switch (op) {
      case 0:
        text = fuzz::Units(in.Text(64));
        // The temporary block lives until the call returns. It has no terminator, so the call must
        // go by the count.
        r = YStringBuilderAppendCharsW(&b, fuzz::Exact(text).get(),
                                       static_cast<int32_t>(text.size()));
        next += text;
        break;
      case 1:
        r = YStringBuilderAppendCharW(&b, unit);
        next += unit;
        break;
      case 2:
        r = YStringBuilderAppendCharRepeatW(&b, unit, count);
        valid = count >= 0;
        if (valid) next.append(static_cast<size_t>(count), unit);
        break;
      case 3:
        text = fuzz::Units(in.Text(64));
        r = YStringBuilderInsertCharsW(&b, index, fuzz::Exact(text).get(),
                                       static_cast<int32_t>(text.size()));
        valid = fuzz::InRange(index, 0, model.size());
        if (valid) next.insert(static_cast<size_t>(index), text);
        break;
      case 4:
        r = YStringBuilderInsertCharW(&b, index, unit);
        valid = fuzz::InRange(index, 0, model.size());
        if (valid) next.insert(static_cast<size_t>(index), 1, unit);
        break;
      case 5:
        r = YStringBuilderRemoveW(&b, index, count);
        valid = fuzz::InRange(index, count, model.size());
        if (valid) next.erase(static_cast<size_t>(index), static_cast<size_t>(count));
        break;
      case 6: {
        const char16_t to = in.Unit();
        r = YStringBuilderReplaceW(&b, unit, to);
        for (char16_t &c : next)
          if (c == unit) c = to;
        break;
      }
      case 7:
        r = YStringBuilderSetLengthW(&b, count);
        valid = count >= 0;
        // Growing must fill with zero units, since Same compares the added part as well.
        if (valid) next.resize(static_cast<size_t>(count), u'\0');
        break;
      case 8:
        r = YStringBuilderClearW(&b);
        next.clear();
        break;
      case 9:
        r = YStringBuilderSetCharW(&b, index, unit);
        valid = fuzz::InRange(index, 1, model.size());
        if (valid) next[static_cast<size_t>(index)] = unit;
        break;
      case 10:
        r = YStringBuilderSetCapacityW(&b, index + count);
        break;
      case 11: {
        text = fuzz::Units(in.Text(32));
        // The call takes a terminated text, so the model stops at the first zero unit too: 0x41,
        // 0, 0x42 adds just "A" and the line end.
        const std::u16string line(text.c_str());
        r = YStringBuilderAppendLineW(&b, line.c_str());
        next += line;
        next += u"\r\n";
        break;
      }
    }
    if (r >= 0) {
      FUZZ_CHECK(valid);
      model = next;
    } else if (op == 11 && b.length != static_cast<int32_t>(model.size())) {
      model = next.substr(0, next.size() - 2);  // the text stays when CR LF fails
    }
    Same(b, model);
    if (b.length > 0) {
      // Reads the last unit through the accessor as well, at the highest index it must accept.
      char16_t last = 0;
      FUZZ_CHECK(YStringBuilderGetCharW(&b, b.length - 1, &last) >= 0 && last == model.back());
    }
  }
  FUZZ_CHECK(YStringBuilderDisposeW(&b) >= 0);
  return 0;
}
