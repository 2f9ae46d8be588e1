// Member rows of the library's types found by display name, for the tests
// that read the member tables.
#pragma once

#include <gtest/gtest.h>

#include "core/member_find.h"
#include "ycore/member.h"
#include "ycore/string.h"
#include "ycore/type.h"

namespace ytest {

// A string of 16-bit text (or 8-bit) for the length of a test.
class TestString {
 public:
  explicit TestString(const char16_t *text) {
    EXPECT_EQ(YStringCreateFromStrOrCharsW(text, -1, &h_), 0);
  }
  explicit TestString(const char *text) {
    EXPECT_EQ(YStringCreateFromStrOrCharsA(text, -1, &h_), 0);
  }
  ~TestString() { YStringFree(h_); }
  TestString(const TestString &) = delete;
  TestString &operator=(const TestString &) = delete;
  operator HYString() const { return h_; }

 private:
  HYString h_ = nullptr;
};

// The row of that display name in hType's table of the finder's kind, the
// bases' too with searchBases; null when there is none.
template <typename Record>
using RowFinder = YResult (*)(YType *, HYString, uint32_t, uint32_t, uint32_t, Record **);
template <typename Record>
Record *FindRow(RowFinder<Record> find, HYType hType, const char16_t *szName,
                uint32_t searchBases) {
  TestString name(szName);
  Record *pRow = nullptr;
  EXPECT_EQ(find(static_cast<YType *>(hType), name, 0, 0, searchBases, &pRow), 0);
  return pRow;
}

inline YPropertyRecord *PropertyRow(HYType hType, const char16_t *szName,
                                    uint32_t searchBases = 1) {
  return FindRow<YPropertyRecord>(ycore::YTypeFindPropertyRecord, hType, szName, searchBases);
}
inline YEventRecord *EventRow(HYType hType, const char16_t *szName, uint32_t searchBases = 1) {
  return FindRow<YEventRecord>(ycore::YTypeFindEventRecord, hType, szName, searchBases);
}

// A record's procedure called with exactly these argument types.
template <typename... Args>
YResult CallRow(YMemberProc proc, Args... args) {
  return reinterpret_cast<YResult (*)(Args...)>(proc)(args...);
}

}  // namespace ytest
