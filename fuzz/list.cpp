// The list of 4-byte values driven by fuzzed operations and checked after each
// against a std::vector: a call that fails changes nothing, searches find what
// the model finds, and the header's fields stay consistent.
#include "ycore/list.h"

#include <algorithm>
#include <vector>

#include "fuzz_input.h"

namespace {

using Model = std::vector<uint32_t>;

// Run after every step. The buffer is null exactly when the capacity is 0, and the elements are
// compared just for a non-empty list, so a null buffer is never read.
void Same(const YList &l, const Model &model) {
  FUZZ_CHECK(l.count == static_cast<int32_t>(model.size()));
  FUZZ_CHECK(l.count <= l.capacity && l.capacity <= l.maxCapacity);
  FUZZ_CHECK((l.pBuffer == nullptr) == (l.capacity == 0));
  if (l.count > 0)
    FUZZ_CHECK(std::equal(model.begin(), model.end(), static_cast<uint32_t *>(l.pBuffer)));
}

int32_t Find(const Model &m, uint32_t v) {
  auto it = std::find(m.begin(), m.end(), v);
  return it == m.end() ? -1 : static_cast<int32_t>(it - m.begin());
}

// The distance to rend counts from 1, hence the minus 1: in {5, 7, 5} a search for 5 stops at
// rbegin, 3 before rend, which gives index 2.
int32_t FindLast(const Model &m, uint32_t v) {
  auto it = std::find(m.rbegin(), m.rend(), v);
  return it == m.rend() ? -1 : static_cast<int32_t>(m.rend() - it - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  YList l;
  const int32_t capacity = in.Byte() % 20;
  // Either practically unlimited or 20 to 83. The lower bound keeps it above the initial capacity,
  // which is at most 19.
  const int32_t maxCapacity = in.Byte() < 128 ? 0x7fffffff : 20 + in.Byte() % 64;
  const int32_t growth = static_cast<int8_t>(in.Byte()) % 6;
  const uint64_t alignment = uint64_t{1} << (in.Byte() % 8);
  if (YListInitEx(&l, sizeof(uint32_t), nullptr, capacity, maxCapacity, growth, alignment) < 0)
    return 0;
  Model model;
  for (int step = 0; step < 64 && !in.empty(); ++step) {
    const uint8_t op = in.Byte() % 11;
    // From -4 to 251, so that negative indexes and ones past the end are tried as well as good
    // ones.
    const int32_t index = static_cast<int32_t>(in.Byte()) - 4;
    const int32_t count = static_cast<int32_t>(in.Byte() % 24) - 4;
    const uint32_t value = in.Byte() % 8;  // few values, so that searches hit
    // A negative count gives an empty range here, while the remove and set-count operations below
    // still pass the negative number on.
    std::vector<uint32_t> values(static_cast<size_t>(count > 0 ? count : 0));
    for (uint32_t &v : values) v = in.Byte() % 8;
    const int32_t n = static_cast<int32_t>(values.size());
    // The state expected if the call succeeds. It replaces the model after a success and is
    // dropped after a failure.
    Model next = model;
    bool valid = true;
    YResult r = 0;
    int32_t found = -2;
    switch (op) {
      case 0:
        r = YListAdd(&l, nullptr, &value, sizeof value);
        next.push_back(value);
        break;
      case 1:
        r = YListInsert(&l, index, nullptr, &value, sizeof value);
        // A count of 0 lets index equal the size, which is an insertion at the end. The valid test
        // also keeps the iterator arithmetic on next within bounds.
        valid = fuzz::InRange(index, 0, model.size());
        if (valid) next.insert(next.begin() + index, value);
        break;
      case 2:
        r = YListAddRange(&l, nullptr, values.data(), sizeof(uint32_t), n);
        next.insert(next.end(), values.begin(), values.end());
        break;
      case 3:
        r = YListInsertRange(&l, index, nullptr, values.data(), sizeof(uint32_t), n);
        valid = fuzz::InRange(index, 0, model.size());
        if (valid) next.insert(next.begin() + index, values.begin(), values.end());
        break;
      case 4:
        r = YListRemoveAt(&l, index);
        // With a count of 1 the index must name an existing element: for size 3, index 2 passes
        // and 3 does not.
        valid = fuzz::InRange(index, 1, model.size());
        if (valid) next.erase(next.begin() + index);
        break;
      case 5:
        r = YListRemoveRange(&l, index, count);
        valid = fuzz::InRange(index, count, model.size());
        if (valid) next.erase(next.begin() + index, next.begin() + index + count);
        break;
      case 6:
        r = YListClear(&l);
        next.clear();
        break;
      case 7:
        // New elements of an untyped list are not cleared: the model takes them as they are.
        r = YListSetCount(&l, count);
        valid = count >= 0;
        // The buffer holds count elements just when the call succeeded, so p must not be read
        // otherwise. When the list shrinks, the copy loop does not run.
        if (valid && r >= 0) {
          const auto *p = static_cast<const uint32_t *>(l.pBuffer);
          next.resize(static_cast<size_t>(count));
          for (size_t i = model.size(); i < next.size(); ++i) next[i] = p[i];
        }
        break;
      case 8:
        r = YListSetCapacity(&l, index + count);
        // The model is left alone, so a successful call that lost elements is caught by Same.
        break;
      case 9: {
        int32_t removed = -2;
        r = YListRemove(&l, nullptr, &value, sizeof value, &removed);
        const int32_t at = Find(model, value);
        if (r >= 0) FUZZ_CHECK(removed == at);
        // Erases the first match alone, so later duplicates must remain in the list.
        if (at >= 0) next.erase(next.begin() + at);
        break;
      }
      case 10:
        r = YListIndexOf(&l, nullptr, &value, sizeof value, &found);
        if (r >= 0) FUZZ_CHECK(found == Find(model, value));
        r = YListLastIndexOf(&l, nullptr, &value, sizeof value, &found);
        if (r >= 0) FUZZ_CHECK(found == FindLast(model, value));
        break;
    }
    // One-sided on purpose: a valid call may fail, for instance at maxCapacity, but an invalid one
    // must not succeed.
    if (r >= 0) {
      FUZZ_CHECK(valid);
      model = next;
    }
    Same(l, model);
  }
  FUZZ_CHECK(YListDispose(&l) >= 0);
  return 0;
}
