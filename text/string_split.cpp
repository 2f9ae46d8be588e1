// Splitting a string at separator units, separator texts or white space.
//
// The pieces are gathered in a local untyped list of 8-byte handles whose
// buffer becomes the caller's array; on every path whatever the list still
// holds is released and the list disposed.
#include "ycore/string_split.h"

#include <cstdint>

#include "core/check.h"
#include "text/char_units.h"
#include "text/compare.h"
#include "text/string_derive.h"
#include "text/string_internal.h"
#include "text/unit_find.h"
#include "ycore/list.h"

namespace ycore {
namespace {

// Owns the pieces while a split is running. Early returns in SplitAtUnits and SplitAtTexts need no
// cleanup of their own, since the destructor gives back what Add took in. Copying is deleted
// because two owners of one list would release the same handles twice.
class PieceList {
 public:
  PieceList() = default;
  PieceList(const PieceList &) = delete;
  PieceList &operator=(const PieceList &) = delete;
  ~PieceList() {
    // Without a successful Init there is no list to read or dispose.
    if (!live_) return;
    void *start = nullptr;
    int32_t count = 0;
    // Start and count are read before the dispose, as the handles lie in the list's own buffer.
    // Handles detached by HandOver belong to the caller and must no longer be counted here.
    YListGetStart(&list_, sizeof(HYString), nullptr, &start);
    YListGetCount(&list_, &count);
    YStringFreeElements(static_cast<HYString *>(start), count);
    YListDispose(&list_);
  }

  YResult Init() {
    const YResult r = YListInit(&list_, sizeof(HYString), nullptr);
    live_ = r >= 0;
    return r;
  }

  // Takes the piece over; it is released when it cannot be added.
  YResult Add(HYString hPiece) {
    const YResult r = YListAdd(&list_, nullptr, &hPiece, sizeof hPiece);
    // Add consumes the handle either way, so AddPiece can return its result without a release of
    // its own.
    if (r < 0) StringRelease(hPiece);
    return r;
  }

  // Makes the list's buffer the caller's array. The outputs are written only after the detach
  // succeeds, so a failed split leaves both as they were.
  YResult HandOver(HYString **parhValues, int32_t *pValueCount) {
    void *values = nullptr;
    int32_t count = 0;
    if (YResult r = YListDetachArray(&list_, sizeof(HYString), nullptr, &values, &count); r < 0)
      return r;
    *parhValues = static_cast<HYString *>(values);
    *pValueCount = count;
    return kOk;
  }

 private:
  YList list_{};
  bool live_ = false;
};

// The piece start..end of hString's form: dropped or the shared empty string
// when empty, the string itself when it is all of it, else a copy.
template <class Ch>
YResult AddPiece(PieceList &list, HYString hString, const Ch *text, int32_t length, int32_t start,
                 int32_t end, bool removeEmptyEntries) {
  HYString hPiece = nullptr;
  // Tested first, so that an empty string follows the empty-entry rule too and RunOf is asked for
  // at least one unit.
  if (end == start) {
    if (removeEmptyEntries) return kOk;
    if (YResult r = YStringGetEmpty(&hPiece); r < 0) return r;
  } else if (YResult r = RunOf(hString, text, length, start, end - start, &hPiece); r < 0) {
    return r;
  }
  return list.Add(hPiece);
}

// Separator units: Find gives the first separator at or after from, or n.
template <class Ch>
struct OneUnit {
  Ch value;
  // FindUnit gives a pointer or null while the split works with indexes, so a miss becomes n. from
  // equals n after a separator in the last position; the search length is then 0.
  int32_t Find(const Ch *text, int32_t from, int32_t n) const {
    const Ch *hit = FindUnit(text + from, static_cast<size_t>(n - from), value);
    return hit != nullptr ? static_cast<int32_t>(hit - text) : n;
  }
};

template <class Ch>
struct UnitSet {
  // Borrowed from the caller's separator array, which must stay in place until the split returns.
  const Ch *set;
  int32_t setLength;  // below 1: no unit is a separator
  int32_t Find(const Ch *text, int32_t from, int32_t n) const {
    for (int32_t i = from; i < n; ++i) {
      for (int32_t k = 0; k < setLength; ++k) {
        if (text[i] == set[k]) return i;
      }
    }
    return n;
  }
};

template <class Ch>
struct WhiteSpace {
  int32_t Find(const Ch *text, int32_t from, int32_t n) const {
    const SpaceTester<Ch> isSpace;
    for (int32_t i = from; i < n; ++i) {
      if (isSpace(text[i])) return i;
    }
    return n;
  }
};

// Splits at separators that are one unit long; Separators decides what counts as one. For "a,b,c"
// and count 2, Find gives 1 and the piece 0..1 is "a"; start becomes 2 and count 1, so the next
// piece runs to n = 5 and is "b,c".
template <class Ch, class Separators>
YResult SplitAtUnits(HYString hString, int32_t count, bool removeEmptyEntries,
                     const Separators &separators, HYString **parhValues,
                     int32_t *pValueCount) {
  PieceList list;
  if (YResult r = list.Init(); r < 0) return r;
  const Ch *text = nullptr;
  int32_t n = 0;
  if (YResult r = ReadFormFast(hString, &text, &n); r < 0) return r;
  int32_t start = 0;
  // With count 0 the loop does not run and an empty list is handed over.
  while (count != 0) {
    // The last piece allowed takes the rest of the text, later separators included, without a
    // search.
    const int32_t end = count == 1 ? n : separators.Find(text, start, n);
    if (YResult r = AddPiece(list, hString, text, n, start, end, removeEmptyEntries); r < 0)
      return r;
    // Find gives n only when no separator is left. For a separator in the last position it gives n
    // - 1, so "a," goes round once more with start = n = 2 and an empty piece follows "a".
    if (end == n) break;
    start = end + 1;
    --count;
  }
  return list.HandOver(parhValues, pValueCount);
}

[[gnu::always_inline]] inline YResult CheckOutputs(int32_t count, HYString **parhValues,
                                                   int32_t *pValueCount) {
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "count is less than zero", "count");
  Y_CHECK_NULL(parhValues);
  Y_CHECK_NULL(pValueCount);
  return kOk;
}

[[gnu::always_inline]] inline YResult CheckSplit(const void *arSeparators, int32_t separatorCount,
                                                 int32_t count, HYString **parhValues,
                                                 int32_t *pValueCount) {
  // Tested here as well as in CheckOutputs, so that a negative count is reported before a missing
  // separator array.
  if (count < 0) [[unlikely]]
    return Fail(kArgumentOutOfRange, "count is less than zero", "count");
  // A null array is accepted with separatorCount 0, which asks for a split at white space.
  if (arSeparators == nullptr && separatorCount != 0) [[unlikely]]
    return FailArg(kArgumentNull, "arSeparators");
  return CheckOutputs(count, parhValues, pValueCount);
}

// Cuts at every white-space unit of the 16-bit form when the string holds
// one, else of the 8-bit form.
YResult SplitWhiteSpace(HYString hString, int32_t count, YBoolean removeEmptyEntries,
                        HYString **parhValues, int32_t *pValueCount) {
  if (YResult r = CheckOutputs(count, parhValues, pValueCount); r < 0) return r;
  // No separators have to match in unit type here, so the string's own form decides, even when the
  // call came in through the other width.
  if (HoldsWideForm(hString))
    return SplitAtUnits<char16_t>(hString, count, removeEmptyEntries != 0,
                                  WhiteSpace<char16_t>{}, parhValues, pValueCount);
  return SplitAtUnits<char>(hString, count, removeEmptyEntries != 0, WhiteSpace<char>{},
                            parhValues, pValueCount);
}

template <class Ch>
YResult SplitAtChars(HYString hString, const Ch *arSeparators, int32_t separatorCount,
                     int32_t count, YBoolean removeEmptyEntries, HYString **parhValues,
                     int32_t *pValueCount) {
  if (YResult r = CheckSplit(arSeparators, separatorCount, count, parhValues, pValueCount);
      r < 0)
    return r;
  // Must come before arSeparators[0] is read, as the array may be null in this case.
  if (separatorCount == 0)
    return SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount);
  const bool remove = removeEmptyEntries != 0;
  // A single separator is searched with FindUnit instead of the nested loops of UnitSet; the cuts
  // are the same.
  if (separatorCount == 1)
    return SplitAtUnits<Ch>(hString, count, remove, OneUnit<Ch>{arSeparators[0]}, parhValues,
                            pValueCount);
  // A negative separatorCount also arrives here and matches nothing, so the text stays uncut.
  return SplitAtUnits<Ch>(hString, count, remove, UnitSet<Ch>{arSeparators, separatorCount},
                          parhValues, pValueCount);
}

// Caller's NUL-terminated separator texts; each length is counted once, at
// the separator's first try.
template <class Ch>
class TextSeparators {
 public:
  TextSeparators(const Ch *const *texts, int32_t count) : texts_(texts), count_(count) {}
  // -1 marks a length not counted yet; 0 could not, since it is the length of an empty text.
  YResult Init() { return lengths_.Init(count_, -1); }
  int32_t Count() const { return count_; }
  YResult Get(int32_t j, const Ch **pText, int32_t *pLength) {
    const Ch *text = texts_[j];
    // A null entry reports length 0 and leaves *pText alone, so a caller must test the length
    // before it touches the text, as FindSeparator does.
    if (text == nullptr) {
      *pLength = 0;
      return kOk;
    }
    // The length is kept because FindSeparator asks for the separators again at each position it
    // tries.
    if (lengths_[j] < 0) {
      if (YResult r = CountToNul(text, StringForm<Ch>::kLimit, &lengths_[j]); r < 0) return r;
    }
    *pText = text;
    *pLength = lengths_[j];
    return kOk;
  }

 private:
  const Ch *const *texts_;
  int32_t count_;
  LengthTable lengths_;
};

// Separator strings in the form Ch (null: skipped); forms are made when
// first tried.
template <class Ch>
class HandleSeparators {
 public:
  HandleSeparators(const HYString *handles, int32_t count) : handles_(handles), count_(count) {}
  // Nothing to prepare; it exists so that SplitAtTexts can treat both separator classes alike.
  YResult Init() { return kOk; }
  int32_t Count() const { return count_; }
  YResult Get(int32_t j, const Ch **pText, int32_t *pLength) {
    // Read in the unit type of the text being split, so that FindSeparator can compare unit by
    // unit.
    return ReadFormFast(handles_[j], pText, pLength);
  }

 private:
  const HYString *handles_;
  int32_t count_;
};

// The position of the first separator at or after pos, or n; *pLength gets
// its length. The separators are tried in order at each position.
template <class Ch, class Separators>
YResult FindSeparator(const Ch *text, int32_t pos, int32_t n, Separators &separators,
                      int32_t *pEnd, int32_t *pLength) {
  const int32_t k = separators.Count();
  if (k == 1) {
    // One separator: candidates by its first unit.
    const Ch *sep = nullptr;
    int32_t length = 0;
    if (YResult r = separators.Get(0, &sep, &length); r < 0) return r;
    *pEnd = n;
    // Keeps sep[0] from being read for an empty separator and last from falling below pos.
    // *pLength stays as the caller set it, 0 in SplitAtTexts.
    if (length == 0 || length > n - pos) return kOk;
    // The last position where the separator still fits. For "a--b" and "--", n = 4 and length = 2
    // give last = 2: FindUnit looks at units 0 to 2 and hits at 1, the one remaining unit matches,
    // and the result is end 1, length 2.
    const int32_t last = n - length;
    for (int32_t p = pos; p <= last;) {
      const Ch *hit = FindUnit(text + p, static_cast<size_t>(last - p + 1), sep[0]);
      if (hit == nullptr) break;
      p = static_cast<int32_t>(hit - text);
      // The first unit already matches. The rest is measured in bytes, hence the sizeof; for a
      // one-unit separator it is 0 bytes.
      if (EqualBytes(hit + 1, sep + 1, static_cast<size_t>(length - 1) * sizeof(Ch))) {
        *pEnd = p;
        *pLength = length;
        return kOk;
      }
      // Only one unit is skipped, because a match may overlap the failed try: "--x" in "---x"
      // fails at 0 and is found at 1.
      ++p;
    }
    return kOk;
  }
  for (int32_t p = pos; p < n; ++p) {
    // Order decides between separators that match at the same place. On "a--b" the list "-", "--"
    // cuts twice and gives "a", "" and "b"; the list "--", "-" cuts once and gives "a" and "b".
    for (int32_t j = 0; j < k; ++j) {
      const Ch *sep = nullptr;
      int32_t length = 0;
      if (YResult r = separators.Get(j, &sep, &length); r < 0) return r;
      // The length tests come first: sep may still be null for a skipped separator, and the
      // comparison below must stay inside the text.
      if (length == 0 || length > n - p || text[p] != sep[0]) continue;
      if (EqualBytes(text + p + 1, sep + 1, static_cast<size_t>(length - 1) * sizeof(Ch))) {
        *pEnd = p;
        *pLength = length;
        return kOk;
      }
    }
  }
  *pEnd = n;
  return kOk;
}

// The counterpart of SplitAtUnits for separators of any length, which is why FindSeparator returns
// a length along with the position. separators is not const because TextSeparators stores lengths
// while it is asked.
template <class Ch, class Separators>
YResult SplitAtTexts(HYString hString, Separators &separators, int32_t count,
                     YBoolean removeEmptyEntries, HYString **parhValues, int32_t *pValueCount) {
  PieceList list;
  if (YResult r = list.Init(); r < 0) return r;
  if (YResult r = separators.Init(); r < 0) return r;
  const Ch *text = nullptr;
  int32_t n = 0;
  if (YResult r = ReadFormFast(hString, &text, &n); r < 0) return r;
  int32_t pos = 0;
  while (count != 0) {
    int32_t end = n, length = 0;
    // An empty text needs no search either and reaches AddPiece as the piece 0..0.
    if (count != 1 && pos < n) {
      // A separator that cannot be read ends the whole split; the pieces gathered so far go with
      // list.
      if (YResult r = FindSeparator(text, pos, n, separators, &end, &length); r < 0) return r;
    }
    if (YResult r = AddPiece(list, hString, text, n, pos, end, removeEmptyEntries != 0); r < 0)
      return r;
    // A piece that ends at the end of the text steps one unit past it.
    pos = end == n ? n + 1 : end + length;
    if (pos >= n) break;
    --count;
  }
  return list.HandOver(parhValues, pValueCount);
}

template <class Ch>
YResult SplitAtStrs(HYString hString, const Ch *const *arSeparators, int32_t separatorCount,
                    int32_t count, YBoolean removeEmptyEntries, HYString **parhValues,
                    int32_t *pValueCount) {
  if (YResult r = CheckSplit(arSeparators, separatorCount, count, parhValues, pValueCount);
      r < 0)
    return r;
  // Looks for one usable separator and stops at the first. Null and empty texts do not count, so
  // an array of nothing else splits at white space, as does separatorCount 0.
  bool any = false;
  for (int32_t j = 0; j < separatorCount && !any; ++j)
    any = arSeparators[j] != nullptr && arSeparators[j][0] != 0;
  if (!any) return SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount);
  TextSeparators<Ch> separators(arSeparators, separatorCount);
  return SplitAtTexts<Ch>(hString, separators, count, removeEmptyEntries, parhValues,
                          pValueCount);
}

template <class Ch>
YResult SplitAtHandles(HYString hString, const HYString *arSeparators, int32_t separatorCount,
                       int32_t count, YBoolean removeEmptyEntries, HYString **parhValues,
                       int32_t *pValueCount) {
  HandleSeparators<Ch> separators(arSeparators, separatorCount);
  return SplitAtTexts<Ch>(hString, separators, count, removeEmptyEntries, parhValues,
                          pValueCount);
}

}  // namespace
}  // namespace ycore

// Defines the two exported functions for one unit type; S is pasted onto their names. They stand
// outside the namespace, so the bodies reach the templates through ycore::.
#define Y_DEFINE_SPLIT(S, Ch)                                                                   \
  YResult YStringSplitWithCount##S(HYString hString, const Ch *arSeparators,                    \
                                   int32_t separatorCount, int32_t count,                       \
                                   YBoolean removeEmptyEntries, HYString **parhValues,          \
                                   int32_t *pValueCount) {                                      \
    return ycore::SplitAtChars<Ch>(hString, arSeparators, separatorCount, count,                \
                                   removeEmptyEntries, parhValues, pValueCount);                \
  }                                                                                             \
  YResult YStringSplitWithStrsAndCount##S(HYString hString, const Ch *const *arSeparators,      \
                                          int32_t separatorCount, int32_t count,                \
                                          YBoolean removeEmptyEntries, HYString **parhValues,   \
                                          int32_t *pValueCount) {                               \
    return ycore::SplitAtStrs<Ch>(hString, arSeparators, separatorCount, count,                 \
                                  removeEmptyEntries, parhValues, pValueCount);                 \
  }

Y_TEXT_WIDTHS(Y_DEFINE_SPLIT)

YResult YStringSplitWithStrsAndCountN(HYString hString, const HYString *arSeparators,
                                      int32_t separatorCount, int32_t count,
                                      YBoolean removeEmptyEntries, HYString **parhValues,
                                      int32_t *pValueCount) {
  if (YResult r = ycore::CheckSplit(arSeparators, separatorCount, count, parhValues, pValueCount);
      r < 0)
    return r;
  // The same rule as in SplitAtStrs: without a non-empty separator the split is at white space.
  bool any = false;
  for (int32_t j = 0; j < separatorCount && !any; ++j) any = !YStringIsEmpty(arSeparators[j]);
  if (!any)
    return ycore::SplitWhiteSpace(hString, count, removeEmptyEntries, parhValues, pValueCount);
  // hString's form picks the unit type and the separators follow it, so one wide string among the
  // separators does not change how the text is read.
  if (ycore::HoldsWideForm(hString))
    return ycore::SplitAtHandles<char16_t>(hString, arSeparators, separatorCount, count,
                                           removeEmptyEntries, parhValues, pValueCount);
  return ycore::SplitAtHandles<char>(hString, arSeparators, separatorCount, count,
                                     removeEmptyEntries, parhValues, pValueCount);
}
