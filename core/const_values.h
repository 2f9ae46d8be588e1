// Constants of member records (defaults, bounds, standard values) as
// values: boxed, compared with a value, and the standard-value membership
// test of exclusive properties.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/type.h"

namespace ycore {

// A new YValue of the constant (null for Array, and for Nullable with a
// first word of 0).
YResult YTypeCreateValueFromConst(HYType hType, YAttributes attributes,
                                  const YConstValue *pConstValue, HYValue *phValue);

// *pResult: the order of the constant against the value in the type's
// compare convention (negative when the constant orders first).
YResult YTypeCompareConstValue(HYType hType, const YConstValue *pConstValue, const void *pValue,
                               uint64_t valueSize, int32_t *pResult);

// *pResult 1 when the value is one of the standard values: the table's
// rows with StdValues, else an enum's constants (combinations of them for
// a flags enum without SingleValue), else 0 and 1 for a Boolean.
YResult YTypeIsStdValue(HYType hType, YAttributes attributes, const YStdValueRecord *arStdValues,
                        int32_t stdValueCount, const void *pValue, uint64_t valueSize,
                        uint32_t *pResult);

// One constant read as a value of its type for the length of a use. A text
// constant of a String type is a string over the record's text; a parsed
// constant is an owned value, released when the reader goes.
class ConstReader {
 public:
  ConstReader() = default;
  ~ConstReader();
  ConstReader(const ConstReader &) = delete;
  ConstReader &operator=(const ConstReader &) = delete;
  // Reads pConstValue; with wrapText a String constant becomes a string
  // handle over its text, else the buffer holds the text pointer.
  YResult Read(HYType hType, const YConstValue *pConstValue, bool wrapText);
  void *Data() { return buffer_; }
  bool IsText() const { return isString_ != 0; }
  const char16_t *Text() const;

 private:
  alignas(16) uint8_t buffer_[32];  // written for the value size
  HYType hType_ = nullptr;
  uint32_t isString_ = 0;
  bool owned_ = false;
  YString header_;  // filled by the wrapping
  HYString hWrapper_ = nullptr;
};

}  // namespace ycore
