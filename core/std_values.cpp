// Standard values: a value shown by the name of the standard value it
// equals (names joined for a set of flags) and such names read back; the
// pair of procedures over a member record's rows.
#include <cstring>

#include "core/check.h"
#include "core/object_seams.h"
#include "core/startup_slots.h"
#include "core/text_result.h"
#include "core/type_registry.h"
#include "core/type_values.h"
#include "core/value_text.h"
#include "text/char_units.h"
#include "text/string_floor.h"
#include "ycore/member.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/type_value.h"

namespace ycore {
namespace {

// Converts values to standard-value names and back through two caller-supplied procedures, one
// giving the number of rows and one the name or value at an index. Single values are matched row
// by row, while sets become 64-bit masks, are matched by bits and are written as a comma-separated
// list that ParseSet splits again. What no row covers falls back to a number or to the type's own
// text and parser. This constant is the largest value a StdSlot can hold; StdSlot does not check
// it, so valueSize must be compared with it before a slot is built.
constexpr uint64_t kStdSlotSize = 32;

// Set in the attributes, or a flags enum whose attributes lack SingleValue.
bool IsSetValue(const YType *pType, YAttributes attributes) {
  // YASet in the attributes decides even when YASingleValue is also there; YASingleValue only
  // overrides the set flag of the enum type itself.
  if ((attributes & YASet) != 0) return true;
  return (pType->kind & Y_TYPE_KIND_ENUM) != 0 && (pType->attributes & YASet) != 0 &&
         (attributes & YASingleValue) == 0;
}

YResult CheckWorker(HYType hType, const void *pValue, uint64_t valueSize) {
  Y_CHECK_NULL(hType);
  const YType *pType = AsType(hType);
  if (!TypeIsAvailable(pType)) return FailTypeNotAvailable();
  return CheckValueSize(pType, pValue, valueSize);
}

// Called only once YAStdValues is known to be set, so callers without that flag may pass null
// procedures.
YResult CheckProcedures(YGetStdValueCountProc pGetStdValueCount, YGetStdValueProc pGetStdValue) {
  Y_CHECK_NULL(pGetStdValueCount);
  Y_CHECK_NULL(pGetStdValue);
  return kOk;
}

// A fetched standard value: disposed when it goes, unless disposed before.
class StdSlot {
 public:
  StdSlot(HYType hType, uint64_t size) : type_(hType), size_(size) {}
  // A destructor cannot report a failure, so code that needs the disposal result calls Dispose
  // itself, and this then does nothing.
  ~StdSlot() { Dispose(); }
  StdSlot(const StdSlot &) = delete;
  StdSlot &operator=(const StdSlot &) = delete;

  YResult Fetch(YGetStdValueProc pGet, int32_t index, void *pParam) {
    if (YResult r = Dispose(); r < 0) return r;
    memset(bytes_, 0, sizeof bytes_);
    if (YResult r = pGet(index, nullptr, bytes_, size_, pParam); r < 0) return r;
    held_ = true;
    return kOk;
  }
  YResult Dispose() {
    if (!held_) return kOk;
    // Cleared before the call so that a failed disposal is not tried again by the destructor or
    // the next Fetch.
    held_ = false;
    return YTypeDisposeValue(type_, bytes_, size_);
  }
  const void *Bytes() const { return bytes_; }

 private:
  alignas(16) uint8_t bytes_[kStdSlotSize];
  HYType type_;
  uint64_t size_;
  bool held_ = false;
};

}  // namespace

// Sets as bits: the value and YUInt64 convert sign-neutrally both ways.
YResult seam::ConvertUInt64(HYType hType, uint32_t attributes, void *pValue, uint64_t valueSize,
                            uint64_t *pBits, bool toBits) {
  const auto convert = gStartupSlots.valueConvertRaw;
  const YTypeOfProc uint64TypeOf = gStartupSlots.uint64TypeOf;
  if (convert == nullptr || uint64TypeOf == nullptr) [[unlikely]]
    return Fail(kNotImplemented, "Operation is not implemented");
  HYType hBits = nullptr;
  if (YResult r = uint64TypeOf(&hBits); r < 0) return r;
  // Exactly one present value is converted and no standard-value procedures are passed, so the
  // flags for nullable, array and standard values must not reach the converter.
  attributes &= ~static_cast<uint32_t>(YANullable | YAArray | YAStdValues | YAStdValuesExclusive);
  const YResult r =
      toBits ? convert(hType, attributes, pValue, valueSize, 1, 1, nullptr, nullptr, nullptr, hBits,
                       YASignNeutral, pBits, 8, 1, nullptr, nullptr, nullptr, nullptr, 0, nullptr)
             : convert(hBits, YASignNeutral, pBits, 8, 1, 1, nullptr, nullptr, nullptr, hType,
                       attributes, pValue, valueSize, 1, nullptr, nullptr, nullptr, nullptr, 1,
                       nullptr);
  YObjectUnref(hBits);
  return r;
}

namespace {

YResult ToUInt64(HYType hType, YAttributes attributes, const void *pValue, uint64_t valueSize,
                 uint64_t *pBits) {
  return seam::ConvertUInt64(hType, attributes, const_cast<void *>(pValue), valueSize, pBits, true);
}

YResult NameString(YGetStdValueProc pGet, int32_t index, void *pParam, HYString *phValue) {
  const char16_t *name = nullptr;
  if (YResult r = pGet(index, &name, nullptr, 0, pParam); r < 0) return r;
  return YStringCreateFromStrOrCharsW(name, -1, phValue);
}

// The names of a set value, a remainder first; *phValue null when nothing
// was emitted and no bits remain.
YResult SetToString(HYType hType, YAttributes attributes, const void *pValue, uint64_t valueSize,
                    YGetStdValueProc pGet, void *pParam, int32_t count, HYString *phValue) {
  uint64_t left = 0;
  if (YResult r = ToUInt64(hType, attributes, pValue, valueSize, &left); r < 0) return r;
  // Remembered because left also becomes 0 once every bit of a non-zero value has been named.
  const bool zero = left == 0;
  // Emitted rows, last visited first: they come out in table order.
  int32_t rows[64];
  int32_t n = 0;
  StdSlot slot(hType, valueSize);
  // Going from the last row down lets later rows claim bits first: with A = 1, B = 2, AB = 3 and
  // the value 3, AB clears both bits and the walk ends, so A and B are not written. Each emitted
  // row of a non-zero value clears at least one of 64 bits, so 64 entries suffice.
  for (int32_t i = count - 1; i >= 0 && n < 64; --i) {
    if (!zero && left == 0) break;
    if (YResult r = slot.Fetch(pGet, i, pParam); r < 0) return r;
    uint64_t bits = 0;
    if (YResult r = ToUInt64(hType, attributes, slot.Bytes(), valueSize, &bits); r < 0) return r;
    if (YResult r = slot.Dispose(); r < 0) return r;
    if (zero) {
      // A zero value takes one name, that of the last row whose bits are 0.
      if (bits == 0) {
        rows[n++] = i;
        break;
      }
    } else if (bits != 0 && (bits & left) == bits) {
      // A row fits only if all its bits are still unnamed: for the value 6 a row of 2 fits, a row
      // of 3 does not. Zero rows are excluded because they would fit every value.
      rows[n++] = i;
      left &= ~bits;
    }
  }
  // Reached only for a zero value without a zero row; the caller then writes the type's plain
  // text.
  if (n == 0 && left == 0) {
    *phValue = nullptr;
    return kOk;
  }
  WideBuilder b;
  YResult result = b.Result();
  // Bits that no row claimed come first as one number: the value 9 with only A = 1 gives "8, A".
  if (result >= 0 && left != 0) {
    HeldString number;
    result = CallNumberSlot(gStartupSlots.uint64ToStringN, left, nullptr, number.Out());
    if (result >= 0) result = YStringBuilderAppendNW(b.Get(), number.Get());
  }
  // The rows were collected from the end, so reading them backwards restores table order.
  for (int32_t k = n - 1; k >= 0 && result >= 0; --k) {
    if (b.Length() != 0) result = YStringBuilderAppendCharsW(b.Get(), u", ", 2);
    const char16_t *name = nullptr;
    if (result >= 0) result = pGet(rows[k], &name, nullptr, 0, pParam);
    if (result >= 0) result = YStringBuilderAppendW(b.Get(), name);
  }
  if (result >= 0) result = b.Detach(phValue);
  return result < 0 ? result : kOk;
}

// The number of one piece of a set's text: a standard value's, or the piece
// read as an unsigned 64-bit number.
YResult PieceBits(HYType hType, YAttributes attributes, const char16_t *piece, int32_t length,
                  YGetStdValueProc pGet, void *pParam, int32_t count, uint64_t valueSize,
                  uint64_t *pBits) {
  *pBits = 0;
  if (length == 0) return kOk;  // an empty piece stands for 0
  for (int32_t i = 0; i < count; ++i) {
    const char16_t *name = nullptr;
    if (YResult r = pGet(i, &name, nullptr, 0, pParam); r < 0) return r;
    if (name == nullptr) continue;
    int32_t k = 0;
    while (k < length && name[k] == piece[k]) ++k;
    // Piece and name must end together: the piece "Read" stops at length 4, where "ReadWrite"
    // still has a W, so it is no match.
    if (k != length || name[k] != 0) continue;
    StdSlot slot(hType, valueSize);
    if (YResult r = slot.Fetch(pGet, i, pParam); r < 0) return r;
    if (YResult r = ToUInt64(hType, attributes, slot.Bytes(), valueSize, pBits); r < 0) return r;
    return slot.Dispose();
  }
  // No name matched. The leading number that SetToString writes is read back here, and a failure
  // fails the whole parse.
  return CallNumberSlot(gStartupSlots.uint64ParseStrOrCharsW, piece, length, nullptr, pBits);
}

YResult ParseSet(HYType hType, YAttributes attributes, HYString hValue, YGetStdValueProc pGet,
                 void *pParam, int32_t count, void *pValue, uint64_t valueSize) {
  const char16_t *text = nullptr;
  int32_t length = 0;
  if (YResult r = ReadFormFast(hValue, &text, &length); r < 0) return r;
  uint64_t total = 0;
  // For the text "A, B" the first pass takes units 0 to 1, pos becomes 2, and trimming moves first
  // from 2 to 3, leaving "B". Pieces are combined with OR, so their order and repeats do not
  // matter.
  for (int32_t pos = 0;;) {
    int32_t end = pos;
    while (end < length && text[end] != u',') ++end;
    int32_t first = pos, last = end;
    while (first < last && IsSpaceUnit(text[first])) ++first;
    while (last > first && IsSpaceUnit(text[last - 1])) --last;
    uint64_t bits = 0;
    if (YResult r = PieceBits(hType, attributes, text + first, last - first, pGet, pParam, count,
                              valueSize, &bits);
        r < 0)
      return r;
    total |= bits;
    // Tested after the piece was handled, so a trailing comma gives one last empty piece worth 0,
    // and an empty text as a whole gives 0.
    if (end >= length) break;
    pos = end + 1;
  }
  // The target is written only now, after every piece was read, so a bad piece leaves it
  // unchanged.
  return seam::ConvertUInt64(hType, attributes, pValue, valueSize, &total, false);
}

inline YPropertyRecord *AsRecord(void *pParam) { return static_cast<YPropertyRecord *>(pParam); }

}  // namespace

YResult YTypeGetRecordStdValueCount(int32_t *pValue, void *pParam) {
  Y_CHECK_NULL(pValue);
  Y_CHECK_NULL(pParam);
  *pValue = AsRecord(pParam)->stdValueCount;
  return kOk;
}

YResult YTypeGetRecordStdValue(int32_t index, const char16_t **pName, void *pValue,
                               uint64_t valueSize, void *pParam) {
  Y_CHECK_NULL(pParam);
  const YPropertyRecord *pRecord = AsRecord(pParam);
  if (index < 0) return Fail(kArgumentOutOfRange, "index is less than zero", "index");
  if (index >= pRecord->stdValueCount) return FailArg(kArgumentOutOfRange, "index");
  const YStdValueRecord &row = pRecord->arStdValues[index];
  if (pName != nullptr) *pName = row.szName;
  // Names can be read without resolving the type, so a record without pValueTypeOf still serves
  // them.
  if (pValue == nullptr) return kOk;
  if (pRecord->pValueTypeOf == nullptr) return FailArg(kArgumentNull, "hType");
  HYType hType = nullptr;
  if (YResult r = pRecord->pValueTypeOf(&hType); r < 0) return r;
  uint32_t isString = 0;
  YResult result = YTypeGetConstValue(hType, &row.value, pValue, valueSize, &isString);
  // For a string the bytes hold a text pointer, which is replaced by a new string handle that the
  // receiver of the value must dispose, as StdSlot does. The copies use memcpy because pValue is
  // untyped and its alignment is not known.
  if (result >= 0 && isString != 0) {
    const char16_t *text = nullptr;
    memcpy(&text, pValue, sizeof text);
    HYString hText = nullptr;
    result = YStringCreateFromStrOrCharsW(text, -1, &hText);
    if (result >= 0) memcpy(pValue, &hText, sizeof hText);
  }
  if (hType != nullptr) {
    if (YResult r = YObjectUnref(hType); r < 0 && result >= 0) result = r;
  }
  return result < 0 ? result : kOk;
}

YResult YTypeValueToStringWithStdValues(HYType hType, YAttributes attributes, const void *pValue,
                                        uint64_t valueSize, YGetStdValueCountProc pGetStdValueCount,
                                        YGetStdValueProc pGetStdValue, void *pParam,
                                        HYString hFormat, HYString *phValue) {
  if (YResult r = CheckWorker(hType, pValue, valueSize); r < 0) return r;
  if ((attributes & YAStdValues) == 0)
    return YTypeValueToStringN(hType, pValue, valueSize, hFormat, phValue);
  if (YResult r = CheckProcedures(pGetStdValueCount, pGetStdValue); r < 0) return r;
  if (valueSize > kStdSlotSize)
    return Fail(kNotSupported, "Value size to big for std value set to string");
  Y_CHECK_NULL(phValue);
  int32_t count = 0;
  if (YResult r = pGetStdValueCount(&count, pParam); r < 0) return r;
  if (IsSetValue(AsType(hType), attributes)) {
    HYString hNames = nullptr;
    if (YResult r =
            SetToString(hType, attributes, pValue, valueSize, pGetStdValue, pParam, count, &hNames);
        r < 0)
      return r;
    if (hNames != nullptr) {
      *phValue = hNames;
      return kOk;
    }
  } else {
    StdSlot slot(hType, valueSize);
    // The first equal row wins here, while a set is matched from the last row. hFormat plays a
    // part only if no row matches.
    for (int32_t i = 0; i < count; ++i) {
      if (YResult r = slot.Fetch(pGetStdValue, i, pParam); r < 0) return r;
      uint32_t equal = 0;
      if (YResult r =
              YTypeAreValuesEqual(hType, slot.Bytes(), valueSize, pValue, valueSize, &equal);
          r < 0)
        return r;
      if (YResult r = slot.Dispose(); r < 0) return r;
      if (equal != 0) return NameString(pGetStdValue, i, pParam, phValue);
    }
  }
  return YTypeValueToStringN(hType, pValue, valueSize, hFormat, phValue);
}

YResult YTypeParseValueWithStdValues(HYType hType, YAttributes attributes, HYString hValue,
                                     YGetStdValueCountProc pGetStdValueCount,
                                     YGetStdValueProc pGetStdValue, void *pParam, HYString hFormat,
                                     void *pValue, uint64_t valueSize) {
  if (YResult r = CheckWorker(hType, pValue, valueSize); r < 0) return r;
  if ((attributes & YAStdValues) == 0)
    return YTypeParseValueCore(hType, hValue, hFormat, 0, pValue, valueSize, nullptr);
  if (YResult r = CheckProcedures(pGetStdValueCount, pGetStdValue); r < 0) return r;
  int32_t count = 0;
  if (YResult r = pGetStdValueCount(&count, pParam); r < 0) return r;
  if (IsSetValue(AsType(hType), attributes)) {
    // Only sets need the limit: they fetch rows into a StdSlot, while a single value is fetched
    // straight into pValue.
    if (valueSize > kStdSlotSize)
      return Fail(kNotSupported, "Value size to big for std value set parse");
    return ParseSet(hType, attributes, hValue, pGetStdValue, pParam, count, pValue, valueSize);
  }
  for (int32_t i = 0; i < count; ++i) {
    const char16_t *name = nullptr;
    if (YResult r = pGetStdValue(i, &name, nullptr, 0, pParam); r < 0) return r;
    YBoolean equal = 0;
    if (YResult r = YStringEqualsStrOrCharsW(hValue, name, -1, 0, &equal); r < 0) return r;
    if (equal != 0) {
      // The value is fetched only after its name matched and goes into the caller's buffer without
      // a StdSlot, so disposing it is left to the caller.
      const YResult r = pGetStdValue(i, nullptr, pValue, valueSize, pParam);
      return r < 0 ? r : kOk;
    }
  }
  return YTypeParseValueCore(hType, hValue, hFormat, 0, pValue, valueSize, nullptr);
}

}  // namespace ycore
