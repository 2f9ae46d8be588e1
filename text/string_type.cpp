// The YString type record and its value operations: a value is one handle.
#include "core/check.h"
#include "core/type_registry.h"
#include "core/value_storage.h"
#include "text/compare.h"
#include "text/string_internal.h"
#include "ycore/string.h"
#include "ycore/type.h"

namespace ycore {
namespace {

// A value is one string handle; no same-handle shortcut in the order: the
// walk itself yields 0.
struct StringHandle {
  using Handle = HYString;
  // The same name as the output parameter of YStringGetValueHashCode, which reaches Hash through
  // StringValues.
  static constexpr const char *kHashResultName = "pHashCode";
  // Reports the value as dropped on every call, whether or not other references to the string
  // remain.
  static YResult Release(HYString h, bool *pDropped) {
    StringRelease(h);
    *pDropped = true;
    return kOk;
  }
  static YResult Reference(HYString h, HYString *phDst) { return StringReference(h, phDst); }
  static YResult Set(HYString h, HYString *phDst) { return YStringSet(h, phDst); }
  static YResult Equals(HYString h1, HYString h2, uint32_t *pResult) {
    // Equal handles need no look at the text; this also settles two null handles.
    if (h1 == h2) {
      *pResult = 1;
      return kOk;
    }
    // Taken in a local first, since the output is a 32-bit integer and not a bool. On failure
    // *pResult is not written.
    bool equal = false;
    if (YResult r = EqualStringsInChosenForm(h1, h2, false, &equal); r < 0) return r;
    *pResult = equal;
    return kOk;
  }
  // Both strings are read in the 16-bit form, whatever form they hold, so that the order does not
  // depend on it: 8-bit units compare as signed, which would put bytes from 0x80 up before ASCII.
  // The result is a difference and not just -1, 0 or 1; "a" against "c" gives 97 - 99 = -2.
  static YResult Compare(HYString h1, HYString h2, int32_t *pResult) {
    const char16_t *text1 = nullptr, *text2 = nullptr;
    int32_t length1 = 0, length2 = 0;
    if (YResult r = ReadFormFast(h1, &text1, &length1); r < 0) return r;
    if (YResult r = ReadFormFast(h2, &text2, &length2); r < 0) return r;
    *pResult = CompareTexts(text1, length1, text2, length2, kMaxWalkSteps, false);
    return kOk;
  }
  static YResult Hash(HYString h, uint32_t *pResult) { return StringHash(h, pResult); }
};
using StringValues = HandleValues<StringHandle>;

}  // namespace
}  // namespace ycore

using namespace ycore;

// Like the other operations up to YStringGetValueHashCode, it passes the slot's address and size
// on to StringValues, which works on the handle through StringHandle. kStringDecl holds pointers
// to these functions, so their signatures must keep matching the record's slots.
Y_API YResult YStringFreeValue(void *pValue, uint64_t valueSize) {
  return StringValues::Free(pValue, valueSize);
}

Y_API YResult YStringCopyValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                               uint64_t dstValueSize) {
  return StringValues::Copy(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}

Y_API YResult YStringSetValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                              uint64_t dstValueSize) {
  return StringValues::Set(pSrcValue, srcValueSize, pDstValue, dstValueSize);
}

Y_API YResult YStringEqualsValues(const void *pValue1, uint64_t value1Size, const void *pValue2,
                                  uint64_t value2Size, uint32_t *pResult) {
  return StringValues::Equals(pValue1, value1Size, pValue2, value2Size, pResult);
}

Y_API YResult YStringCompareValues(const void *pValue1, uint64_t value1Size,
                                   const void *pValue2, uint64_t value2Size, int32_t *pResult) {
  return StringValues::Compare(pValue1, value1Size, pValue2, value2Size, pResult);
}

Y_API YResult YStringGetValueHashCode(const void *pValue, uint64_t valueSize,
                                      uint32_t *pHashCode) {
  return StringValues::Hash(pValue, valueSize, pHashCode);
}

Y_API YResult YStringValueToString(const void *pValue, uint64_t valueSize, HYString,
                                   HYString *phResultString) {
  // The slot has to pass this check before At reads a handle out of it.
  if (YResult r = StringValues::CheckSlot(pValue, "pValue", valueSize, "valueSize"); r < 0)
    return r;
  Y_CHECK_NULL(phResultString);
  // A string is its own text, so the result comes from the stored handle and the unnamed parameter
  // is not used.
  return StringReference(StringValues::At(pValue), phResultString);
}

// Any string parses as itself, so there is no text to examine; the type and the second string are
// ignored.
Y_API YResult YStringParseValue(HYType, HYString hString, HYString, uint32_t tryParse,
                                void *pValue, uint64_t valueSize, uint32_t *pResult) {
  Y_CHECK_NULL(pValue);
  // pResult is required only when tryParse is set, and may be null otherwise.
  if (tryParse != 0) Y_CHECK_NULL(pResult);
  if (valueSize != sizeof(HYString)) [[unlikely]] return FailArg(kInvalidArgument, "valueSize");
  if (YResult r = StringReference(hString, static_cast<HYString *>(pValue)); r < 0) return r;
  // Reached only after the slot has been filled. A failure above returns its error code and leaves
  // *pResult unwritten, with tryParse too.
  if (tryParse != 0) *pResult = 1;
  return kOk;
}

namespace {

// The exported operations are the record's, so that a slot and its name are
// one function.
constexpr TypeDecl kStringDecl{
    .szName = u"YString",
    .typeCode = YTCString,
    .kind = Y_TYPE_KIND_HANDLE,
    .instanceSize = sizeof(YString),
    .equatable = 1,
    .comparable = 1,
    .parsable = 1,
    .value = {.pFreeValue = YStringFreeValue,
              .pCopyValue = YStringCopyValue,
              .pSetValue = YStringSetValue,
              .pEqualsValue = YStringEqualsValues,
              .pCompareValue = YStringCompareValues,
              .pHashValue = YStringGetValueHashCode,
              .pValueToString = YStringValueToString,
              .pParseValue = YStringParseValue},
};
using StringType = DeclaredType<kStringDecl>;

}  // namespace

Y_API YResult YStringTypeInit(void **ppType) { return StringType::Init(ppType); }

Y_API YResult YStringTypeOf(HYType *phType) { return StringType::TypeOf(phType); }
