// The element converters: the pair table as data, one template per rule.
#include "values/element_convert.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <array>
#include <utility>

#include "core/check.h"
#include "ycore/encoding.h"

namespace ycore {
namespace {

// The element types in the table's order.
enum Elem : int {
  // These numbers index kCodes, the rows and columns of kRules and the finished kConverters, and
  // they select the ElemType specialization. A new type has to take the same position in each,
  // ahead of kElemCount.
  eByte, eSByte, eU16, eI16, eU32, eI32, eU64, eI64, eSize, eSSize, ePtr, eRes, eAChar,
  eWChar, eSingle, eDouble, eBool, eURat, eRat, eCpx, kElemCount
};

// Maps a position in Elem to the public type code; IndexOf searches it for the reverse.
constexpr YTypeCode kCodes[kElemCount] = {
    YTCByte,    YTCSByte,     YTCUInt16,  YTCInt16,  YTCUInt32, YTCInt32,  YTCUInt64,
    YTCInt64,   YTCSizeType,  YTCSSizeType, YTCPointer, YTCResult, YTCAChar, YTCWChar,
    YTCSingle,  YTCDouble,    YTCBoolean, YTCURational, YTCRational, YTCComplex};

// Rows: destination; columns: source; both in the order of Elem.
constexpr const char *kRules[kElemCount] = {
    "=kkkkkkkkk--=kttbqq-",  // Byte
    "k=kkkkkkkk-k=kttbqq-",  // SByte
    "zk=kkkkkkk--s=ttbqq-",  // UInt16
    "zsk=kkkkkk-kskttbqq-",  // Int16
    "zkzk=kkkkkk-szttbqq-",  // UInt32
    "zszsk=kkkkk=szttbqq-",  // Int32
    "zkzkzk=k=k=-szttbqq-",  // UInt64
    "zszszsk=k==sszttbqq-",  // Int64
    "zkzkzk=k=k=---------",  // SizeType
    "zszszsk=k==---------",  // SSizeType
    "----zs=====---------",  // Pointer
    "-s-s-=-k------------",  // Result
    "==kkkkkk----=c------",  // AChar
    "zk=kkkkk----c=------",  // WChar
    "ffffffff------=fbqq-",  // Single
    "ffffffff------f=bqq-",  // Double
    "BBBBBBBB------BB=---",  // Boolean
    "rrrrrrrr---------=r-",  // URational
    "rrrrrrrr---------r=-",  // Rational
    "xxxxxxxx------xx-xx=",  // Complex
};

// Arrays of rationals are read and written as raw bytes of this struct, so field order and size
// are part of the data format.
struct URat {
  uint32_t num, den;
};
struct Rat {
  int32_t num, den;
};
struct Cpx {
  double re, im;
};

// The storage type of each element. Several elements share one, such as UInt64, SizeType and
// Pointer, so rules that differ between them must test the Elem number and not T.
template <int E> struct ElemType;
template <> struct ElemType<eByte> { using T = uint8_t; };
template <> struct ElemType<eSByte> { using T = int8_t; };
template <> struct ElemType<eU16> { using T = uint16_t; };
template <> struct ElemType<eI16> { using T = int16_t; };
template <> struct ElemType<eU32> { using T = uint32_t; };
template <> struct ElemType<eI32> { using T = int32_t; };
template <> struct ElemType<eU64> { using T = uint64_t; };
template <> struct ElemType<eI64> { using T = int64_t; };
template <> struct ElemType<eSize> { using T = uint64_t; };
template <> struct ElemType<eSSize> { using T = int64_t; };
template <> struct ElemType<ePtr> { using T = uint64_t; };
template <> struct ElemType<eRes> { using T = int32_t; };
template <> struct ElemType<eAChar> { using T = int8_t; };
template <> struct ElemType<eWChar> { using T = uint16_t; };
template <> struct ElemType<eSingle> { using T = float; };
template <> struct ElemType<eDouble> { using T = double; };
template <> struct ElemType<eBool> { using T = int32_t; };
template <> struct ElemType<eURat> { using T = URat; };
template <> struct ElemType<eRat> { using T = Rat; };
template <> struct ElemType<eCpx> { using T = Cpx; };

// Copying bytes avoids any alignment or aliasing demand on the caller's array. The index is
// widened before the multiplication, so large arrays do not overflow 32 bits.
template <class T>
inline T Load(const void *p, int32_t i) {
  T v;
  memcpy(&v, static_cast<const char *>(p) + static_cast<size_t>(i) * sizeof(T), sizeof(T));
  return v;
}
template <class T>
inline void Store(void *p, int32_t i, const T &v) {
  memcpy(static_cast<char *>(p) + static_cast<size_t>(i) * sizeof(T), &v, sizeof(T));
}

// A rule turns one source element into one destination element; false when
// the value does not fit.
template <int D, int S>
struct Rule {
  using Dst = typename ElemType<D>::T;
  using Src = typename ElemType<S>::T;
};

// The integer value of an integer element, with the signedness of its type
// (a pointer reads as signed only into Int32).
template <int D, int S>
inline __int128 IntegerOf(typename ElemType<S>::T v) {
  // A pointer with all bits set reads as -1 here and fits Int32, while for UInt32 it is a huge
  // unsigned value and fails. The 128-bit result holds the full range of both signed and unsigned
  // 64-bit sources.
  if constexpr (S == ePtr && D == eI32) return static_cast<int64_t>(v);
  else return static_cast<__int128>(v);
}

template <int D, bool kSignedSource>
constexpr __int128 MinOf() {
  using Dst = typename ElemType<D>::T;
  // AChar is stored as int8_t, but a byte of text has no fixed sign, so the accepted range follows
  // the source: 200 fits when it comes from UInt16 and fails when it comes from Int16.
  if constexpr (D == eAChar) return kSignedSource ? -128 : 0;
  else return std::numeric_limits<Dst>::min();
}
template <int D, bool kSignedSource>
constexpr __int128 MaxOf() {
  using Dst = typename ElemType<D>::T;
  if constexpr (D == eAChar) return kSignedSource ? 127 : 255;
  else return std::numeric_limits<Dst>::max();
}

// A floating value into an integer type: within both bounds taken as values
// of the floating type, truncated; NaN and a rounded-up maximum fail.
template <int D, class F>
inline bool FloatToInt(F v, typename ElemType<D>::T *out) {
  using Dst = typename ElemType<D>::T;
  // The bounds apply before truncation: 255.5 is refused for Byte although it would truncate to
  // 255, and so is -0.5.
  constexpr F lo = static_cast<F>(std::numeric_limits<Dst>::min());
  constexpr F hi = static_cast<F>(std::numeric_limits<Dst>::max());
  if (!(v >= lo && v <= hi)) return false;
  // The largest Int32 rounds up to 2147483648 as a float, so that value passes the test against
  // hi. Comparing in long double, where the true maximum is exact on x86, rejects it before a cast
  // that would be undefined.
  if (static_cast<long double>(v) > static_cast<long double>(std::numeric_limits<Dst>::max()))
    return false;
  *out = static_cast<Dst>(v);
  return true;
}

// A zero denominator gives an infinity or NaN instead of trapping; each rule that uses the
// quotient decides what to do with it.
template <class Src>
inline double QuotientOf(const Src &r) {
  return static_cast<double>(r.num) / static_cast<double>(r.den);
}

// One specialization per rule letter. One converts a single element and returns false if it does
// not fit; kFallible tells ConvertArray whether that can happen and so which loop to use. The
// primary template has no body, so an unknown letter in kRules fails to compile.
template <int D, int S, char R>
struct Convert;

// Copies the bits unchanged between types of equal size, so a sign may be reinterpreted: Byte 200
// and AChar -56 are the same byte.
template <int D, int S>
struct Convert<D, S, '='> {
  static constexpr bool kFallible = false;
  static bool One(typename ElemType<S>::T v, typename ElemType<D>::T *out) {
    static_assert(sizeof(v) == sizeof(*out));
    memcpy(out, &v, sizeof v);
    return true;
  }
};

// Widening that cannot fail. The cast extends by the source type's own signedness, which is why
// 's' can inherit this unchanged: Int32 -1 into Pointer sets all 64 bits.
template <int D, int S>
struct Convert<D, S, 'z'> {
  static constexpr bool kFallible = false;
  static bool One(typename ElemType<S>::T v, typename ElemType<D>::T *out) {
    *out = static_cast<typename ElemType<D>::T>(v);
    return true;
  }
};

template <int D, int S>
struct Convert<D, S, 's'> : Convert<D, S, 'z'> {};

// Integer conversions that may lose the value: the source is widened to 128 bits and compared with
// the destination's bounds there, which avoids the surprises of mixed-sign comparison.
template <int D, int S>
struct Convert<D, S, 'k'> {
  static constexpr bool kFallible = true;
  static constexpr bool kSigned =
      std::numeric_limits<typename ElemType<S>::T>::is_signed || (S == ePtr && D == eI32);
  static bool One(typename ElemType<S>::T v, typename ElemType<D>::T *out) {
    const __int128 x = IntegerOf<D, S>(v);
    if (x < MinOf<D, kSigned>() || x > MaxOf<D, kSigned>()) return false;
    *out = static_cast<typename ElemType<D>::T>(x);
    return true;
  }
};

template <int D, int S>
struct Convert<D, S, 't'> {
  static constexpr bool kFallible = true;
  static bool One(typename ElemType<S>::T v, typename ElemType<D>::T *out) {
    return FloatToInt<D>(v, out);
  }
};

template <int D, int S>
struct Convert<D, S, 'f'> {
  // Only Double to Single can go out of range. Integers may lose precision but do not fail:
  // 16777217 becomes 16777216 as a Single.
  static constexpr bool kFallible = S == eDouble && D == eSingle;
  static bool One(typename ElemType<S>::T v, typename ElemType<D>::T *out) {
    const auto r = static_cast<typename ElemType<D>::T>(v);
    if constexpr (kFallible) {
      // An infinite source is refused too, since it stays infinite after the cast.
      if (std::isinf(r)) return false;  // the rounded value is beyond the Single range
    }
    *out = r;
    return true;
  }
};

// Normalizes: any non-zero Boolean, such as 2, becomes 1.
template <int D, int S>
struct Convert<D, S, 'b'> {
  static constexpr bool kFallible = false;
  static bool One(int32_t v, typename ElemType<D>::T *out) {
    *out = static_cast<typename ElemType<D>::T>(v != 0 ? 1 : 0);
    return true;
  }
};

template <int D, int S>
struct Convert<D, S, 'B'> {
  static constexpr bool kFallible = false;
  static bool One(typename ElemType<S>::T v, int32_t *out) {
    *out = v != 0 ? 1 : 0;  // a NaN is non-zero
    return true;
  }
};

template <int D, int S>
struct Convert<D, S, 'x'> {
  static constexpr bool kFallible = false;
  static bool One(typename ElemType<S>::T v, Cpx *out) {
    if constexpr (S == eURat || S == eRat) *out = {QuotientOf(v), 0.0};
    else *out = {static_cast<double>(v), 0.0};
    return true;
  }
};

// An integer n becomes n/1. Between the two rationals both parts are copied as they are, without
// reducing, so 3/4000000000 fails for Rational because the denominator exceeds 2147483647.
template <int D, int S>
struct Convert<D, S, 'r'> {
  static constexpr bool kFallible = true;
  using Dst = typename ElemType<D>::T;
  using Part = decltype(Dst::num);
  static bool Fits(int64_t x) {
    return x >= std::numeric_limits<Part>::min() && x <= std::numeric_limits<Part>::max();
  }
  static bool One(typename ElemType<S>::T v, Dst *out) {
    if constexpr (S == eURat || S == eRat) {
      if (!Fits(v.num) || !Fits(v.den)) return false;
      *out = {static_cast<Part>(v.num), static_cast<Part>(v.den)};
    } else {
      // 128 bits keep an unsigned 64-bit source from turning negative before the comparison.
      const __int128 x = static_cast<__int128>(v);
      if (x < std::numeric_limits<Part>::min() || x > std::numeric_limits<Part>::max())
        return false;
      *out = {static_cast<Part>(x), 1};
    }
    return true;
  }
};

// Goes through the double quotient: 7/2 into Int32 gives 3.5 and then 3.
template <int D, int S>
struct Convert<D, S, 'q'> {
  static constexpr bool kFallible = D != eDouble;
  static bool One(typename ElemType<S>::T v, typename ElemType<D>::T *out) {
    const double q = QuotientOf(v);
    if constexpr (D == eDouble) {
      *out = q;
    } else if constexpr (D == eSingle) {
      constexpr double kMax = std::numeric_limits<float>::max();
      // The range is tested before rounding, unlike in rule 'f'. An infinity from a zero
      // denominator fails, but 0/0 gives a NaN, which passes both comparisons and is stored.
      if (q < -kMax || q > kMax) return false;
      *out = static_cast<float>(q);
    } else {
      return FloatToInt<D>(q, out);
    }
    return true;
  }
};

// The character sets: each element through the encodings, from a local copy.
template <int D, int S>
struct Convert<D, S, 'c'> {
  // There is no One here: Pick sends 'c' to ConvertCharacters, so ConvertArray is not instantiated
  // for this rule.
  static constexpr bool kFallible = true;
};

// Null arrays are accepted for length 0. With both null, the source is the one reported.
YResult CheckArrays(void *pDstArray, const void *pSrcArray, int32_t length) {
  Y_CHECK_NOT_NEGATIVE(length);
  if (pSrcArray == nullptr && length != 0) return FailArg(kArgumentNull, "pSrcArray");
  if (pDstArray == nullptr && length != 0) return FailArg(kArgumentNull, "pDstArray");
  return kOk;
}

constexpr int32_t kBlock = 64;

// Converts length elements and also works when both arrays start at the same address. On overflow
// it stops at the first bad element in its running direction; elements already converted stay
// written, which after a backward run are those at the end.
template <int D, int S, char R>
YResult ConvertArray(void *pDstArray, const void *pSrcArray, int32_t length) {
  if (YResult r = CheckArrays(pDstArray, pSrcArray, length); r < 0) return r;
  using C = Convert<D, S, R>;
  using Dst = typename ElemType<D>::T;
  using Src = typename ElemType<S>::T;
  // Wider elements in place: from the last, so that no source is overwritten unread.
  constexpr bool kBackward = sizeof(Dst) > sizeof(Src);
  auto step = [&](int32_t i) {
    Dst d;
    if (!C::One(Load<Src>(pSrcArray, i), &d)) return false;
    Store(pDstArray, i, d);
    return true;
  };
  if constexpr (!C::kFallible) {
    if constexpr (kBackward) {
      for (int32_t i = length - 1; i >= 0; --i) step(i);
    } else {
      for (int32_t i = 0; i < length; ++i) step(i);
    }
    return kOk;
  } else {
    // Each block is checked before any of it is written, so that the common
    // all-fitting block converts in one pass the compiler can vectorise.
    for (int32_t done = 0; done < length;) {
      const int32_t n = length - done < kBlock ? length - done : kBlock;
      // Backward runs take their blocks from the end as well: for length 100 the first covers 36
      // to 99, the second 0 to 35.
      const int32_t first = kBackward ? length - done - n : done;
      bool fits = true;
      for (int32_t i = first; i < first + n; ++i) {
        Dst d;
        // The non-short-circuit &= visits the whole block without branching out; the converted
        // value is discarded.
        fits &= C::One(Load<Src>(pSrcArray, i), &d);
      }
      for (int32_t k = 0; k < n; ++k) {
        const int32_t i = kBackward ? first + n - 1 - k : first + k;
        // When the block fitted, step's result needs no attention. Otherwise the elements ahead of
        // the bad one are stored and the loop ends there.
        if (!step(i) && !fits) return Fail(kOverflow);
      }
      done += n;
    }
    return kOk;
  }
}

// AChar into WChar (backward: wider) and WChar into AChar, one element at a
// time through a local copy.
template <class From, class To, YEncoding kEncoding,
          YResult (*kDecode)(YEncoding, const void *, uint64_t, YBoolean, uint64_t *, To *,
                             int32_t, int32_t *)>
YResult ConvertCharacters(void *pDstArray, const void *pSrcArray, int32_t length) {
  if (YResult r = CheckArrays(pDstArray, pSrcArray, length); r < 0) return r;
  constexpr bool kBackward = sizeof(To) > sizeof(From);
  for (int32_t k = 0; k < length; ++k) {
    const int32_t i = kBackward ? length - 1 - k : k;
    const From c = Load<From>(pSrcArray, i);
    To out = 0;
    uint64_t used = 0;
    int32_t written = 0;
    // Each element is decoded alone with room for one output unit, so the halves of a surrogate
    // pair are passed separately and not as one character. The first failure is returned as it is,
    // with earlier elements already stored.
    if (YResult r = kDecode(kEncoding, &c, sizeof c, 0, &used, &out, 1, &written); r < 0) return r;
    Store(pDstArray, i, out);
  }
  return kOk;
}

// The encoding argument describes the source bytes in both cases: the default code page for AChar,
// UTF-16 for WChar.
constexpr ElementConverter kACharToWChar =
    &ConvertCharacters<char, char16_t, YEDefault, &YEncodingGetCharsW>;
constexpr ElementConverter kWCharToAChar =
    &ConvertCharacters<char16_t, char, YEUtf16LE, &YEncodingGetCharsA>;

// Chooses the function for one pair at compile time. A null entry marks a pair without a rule, and
// also identical types, whose '=' on the diagonal is not used. The if constexpr keeps ConvertArray
// from being instantiated for those pairs.
template <int D, int S>
constexpr ElementConverter Pick() {
  constexpr char r = kRules[D][S];
  if constexpr (D == S || r == '-') return nullptr;
  else if constexpr (r == 'c') return D == eWChar ? kACharToWChar : kWCharToAChar;
  else return &ConvertArray<D, S, r>;
}

template <int D, int... S>
constexpr std::array<ElementConverter, kElemCount> Row(std::integer_sequence<int, S...>) {
  return {Pick<D, S>()...};
}

// Expands Pick over all destinations and sources, so the whole table is a constant and needs no
// setup at run time.
template <int... D>
constexpr std::array<std::array<ElementConverter, kElemCount>, kElemCount> Table(
    std::integer_sequence<int, D...>) {
  return {Row<D>(std::make_integer_sequence<int, kElemCount>())...};
}

constexpr auto kConverters = Table(std::make_integer_sequence<int, kElemCount>());

int IndexOf(YTypeCode code) {
  for (int i = 0; i < kElemCount; ++i)
    if (kCodes[i] == code) return i;
  return -1;
}

}  // namespace

// Returns null for an unknown code, for equal types and for pairs without a rule; the caller
// cannot tell these apart from the result. Into Int32 from Byte, it reads row 5, column 0, where
// the rule is 'z'.
ElementConverter FindElementConverter(YTypeCode dstCode, YTypeCode srcCode) {
  const int d = IndexOf(dstCode), s = IndexOf(srcCode);
  return d < 0 || s < 0 ? nullptr : kConverters[d][s];
}

}  // namespace ycore
