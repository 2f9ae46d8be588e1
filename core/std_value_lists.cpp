// The standard values of a member as name-value pairs: the member's table
// with StdValues, else an enum type's constants, else False and True for
// the Boolean type.
#include "core/check.h"
#include "core/const_values.h"
#include "core/member_services.h"
#include "core/type_registry.h"
#include "ycore/enum.h"
#include "ycore/memory.h"
#include "ycore/object.h"
#include "ycore/pair.h"
#include "ycore/property_values.h"
#include "ycore/string.h"
#include "ycore/value.h"

namespace ycore {
namespace {

// Three entry points count, fetch or collect name-value pairs. Each validates its input with
// CheckList, then has ListOf pick one of these sources and its length. MakePair turns a source and
// an index into a pair, so the index must already be below that length. A list of kind kNone has
// length 0, which keeps MakePair from being reached for it.
enum class ListKind : uint8_t { kTable, kEnum, kBoolean, kNone };

struct StdList {
  ListKind kind;
  int32_t length;
};

YResult CheckList(HYType hType, const YStdValueRecord *arStdValues, int32_t stdValueCount) {
  Y_CHECK_NULL(hType);
  Y_CHECK_NOT_NEGATIVE(stdValueCount);
  // A null table passes only with a count of 0. This holds even when the attributes lack
  // YAStdValues and the table would go unread, because the check runs before the source is chosen.
  if (arStdValues == nullptr && stdValueCount != 0) return FailArg(kArgumentNull, "arStdValues");
  return kOk;
}

StdList ListOf(HYType hType, YAttributes attributes, int32_t stdValueCount) {
  const YType *pType = AsType(hType);
  // The table takes precedence even when it is empty: an enum type with YAStdValues and a count of
  // 0 yields no pairs, not its constants.
  if ((attributes & YAStdValues) != 0) return {ListKind::kTable, stdValueCount};
  // The size test guards the cast below: a type flagged as an enum whose record is smaller than
  // Y_ENUM_TYPE_RECORD_SIZE is not read as a YEnumType and falls through to the Boolean test.
  if ((pType->kind & Y_TYPE_KIND_ENUM) != 0 && pType->size >= Y_ENUM_TYPE_RECORD_SIZE) {
    const YEnumType *pEnum = reinterpret_cast<const YEnumType *>(pType);
    const int32_t count = pEnum->arEnumConstants != nullptr ? pEnum->enumConstantCount : 0;
    // A missing constant table or a negative count becomes 0, so the length can bound an index and
    // size an array.
    return {ListKind::kEnum, count > 0 ? count : 0};
  }
  if (pType->typeCode == YTCBoolean) return {ListKind::kBoolean, 2};
  return {ListKind::kNone, 0};
}

// The pair at index of a list (index within its length); the name and the
// value made here are released, the pair holds its own references.
YResult MakePair(HYType hType, YAttributes attributes, const YStdValueRecord *arStdValues,
                 StdList list, int32_t index, YNameValuePair *pValue) {
  // Both start null so that the single exit below releases exactly what was made, whichever step
  // failed.
  HYValue hValue = nullptr;
  HYString hName = nullptr;
  YResult r = kOk;
  switch (list.kind) {
    case ListKind::kTable: {
      const YStdValueRecord &row = arStdValues[index];
      r = YTypeCreateValueFromConst(hType, attributes, &row.value, &hValue);
      if (r >= 0) r = YNameValuePairCreateW(row.szName, hValue, pValue);
      break;
    }
    case ListKind::kEnum: {
      const YEnumType *pEnum = static_cast<const YEnumType *>(hType);
      const YEnumConstantRecord &row = pEnum->arEnumConstants[index];
      int32_t value = row.value;
      r = YEnumConstantGetFullName(pEnum, &row, nullptr, &hName);
      if (r >= 0) r = YValueCreate(hType, &value, sizeof value, 1, attributes, &hValue);
      if (r >= 0) r = YNameValuePairCreateN(hName, hValue, pValue);
      break;
    }
    case ListKind::kBoolean: {
      // The index is the value: 0 pairs with False and 1 with True.
      int32_t value = index;
      r = YValueCreate(hType, &value, sizeof value, 1, attributes, &hValue);
      if (r >= 0) r = YNameValuePairCreateW(index == 0 ? u"False" : u"True", hValue, pValue);
      break;
    }
    case ListKind::kNone:
      break;
  }
  if (hName != nullptr) YStringFree(hName);
  if (hValue != nullptr) YObjectUnref(hValue);
  return r;
}

YResult DisposePair(void *pValue) {
  return YNameValuePairDispose(static_cast<YNameValuePair *>(pValue));
}

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YTypeGetStdValueCount(HYType hType, YAttributes attributes,
                                    const YStdValueRecord *arStdValues, int32_t stdValueCount,
                                    int32_t *pValue) {
  if (YResult r = CheckList(hType, arStdValues, stdValueCount); r < 0) return r;
  Y_CHECK_NULL(pValue);
  *pValue = ListOf(hType, attributes, stdValueCount).length;
  return kOk;
}

Y_API YResult YTypeGetStdValue(HYType hType, YAttributes attributes,
                               const YStdValueRecord *arStdValues, int32_t stdValueCount,
                               int32_t index, YNameValuePair *pValue) {
  if (YResult r = CheckList(hType, arStdValues, stdValueCount); r < 0) return r;
  Y_CHECK_NOT_NEGATIVE(index);
  Y_CHECK_NULL(pValue);
  const StdList list = ListOf(hType, attributes, stdValueCount);
  // The bound is known only after ListOf: a Boolean type accepts 0 and 1, and 2 fails here.
  if (index >= list.length) return FailArg(kArgumentOutOfRange, "index");
  return MakePair(hType, attributes, arStdValues, list, index, pValue);
}

// The whole list in one array; the Boolean list here is True, then False.
Y_API YResult YTypeGetStdValues(HYType hType, YAttributes attributes,
                                const YStdValueRecord *arStdValues, int32_t stdValueCount,
                                YNameValuePair **parValues, int32_t *pValueCount) {
  if (YResult r = CheckList(hType, arStdValues, stdValueCount); r < 0) return r;
  Y_CHECK_NULL(parValues);
  Y_CHECK_NULL(pValueCount);
  const StdList list = ListOf(hType, attributes, stdValueCount);
  YNameValuePair *pairs = nullptr;
  // An empty list allocates nothing and succeeds with a null array and a count of 0.
  if (list.length > 0) {
    if (YResult r =
            YCAllocArray(sizeof(YNameValuePair), list.length, reinterpret_cast<void **>(&pairs));
        r < 0)
      return r;
  }
  for (int32_t i = 0; i < list.length; ++i) {
    // Swaps the two Boolean rows: i = 0 reads index 1 (True) and i = 1 reads index 0 (False), the
    // reverse of the order YTypeGetStdValue indexes.
    const int32_t index = list.kind == ListKind::kBoolean ? 1 - i : i;
    if (YResult r = MakePair(hType, attributes, arStdValues, list, index, &pairs[i]); r < 0) {
      // Only the first i pairs are complete: a failure at i = 2 of 5 disposes pairs 0 and 1. The
      // outputs are stored after the loop, so this path leaves the caller's variables unchanged.
      YDisposeArrayRaw(sizeof(YNameValuePair), &DisposePair, pairs, i);
      return r;
    }
  }
  *parValues = pairs;
  *pValueCount = list.length;
  return kOk;
}
