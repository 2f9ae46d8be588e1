// The object trace line: thread, address, count, type and object texts and,
// with the call-stack switch, the stack, written to the debug log.
#include "core/check.h"
#include "core/object_internal.h"
#include "core/startup_slots.h"
#include "core/text_result.h"
#include "core/type_registry.h"
#include "ycore/object.h"
#include "ycore/string.h"

namespace ycore {
namespace {

constexpr char16_t kNotAvailable[] = u"YObject with non-available type";


YResult Literal(const char16_t *text, HYString *phValue) {
  return YStringCreateFromStrOrCharsW(text, -1, phValue);
}

// "[TID: id] "
YResult ThreadPrefix(HYString *phValue) {
  uint64_t id = CurrentThreadIdOrAllOnes();
  char16_t text[40];
  char16_t *p = text + 39;
  *p = u'\0';
  *--p = u' ';
  *--p = u']';
  do {
    *--p = static_cast<char16_t>(u'0' + id % 10);
    id /= 10;
  } while (id != 0);
  for (const char16_t *head = u" :DIT["; *head != 0; ++head) *--p = *head;
  return Literal(p, phValue);
}

// The type and object texts; false in *pHasTexts when the object has none.
YResult ObjectTexts(HYObject hObject, HYString *phType, HYString *phObject, bool *pHasTexts) {
  *pHasTexts = true;
  YObject *pObject = AsObject(hObject);
  HYType hType = pObject->hType;
  if (hType == nullptr || TypeRecord() == nullptr) {
    if (hObject == &gObjectRecord.type.header)
      return Literal(u"YType", phType) < 0 ? kFailed : Literal(u"YObject", phObject);
    if (hObject == hType) return Literal(u"YType", phType) < 0 ? kFailed : Literal(u"YType", phObject);
    *pHasTexts = false;
    return kOk;
  }
  if (!TypeIsAvailable(AsType(hType))) {
    if (YResult r = Literal(kNotAvailable, phType); r < 0) return r;
    return Literal(kNotAvailable, phObject);
  }
  HYType hTypeOfType = AsObject(hType)->hType;
  if (hTypeOfType == nullptr) return Fail(kNullObject);
  if (YResult r = AsObjectType(hTypeOfType)->pToString(hType, nullptr, phType); r < 0) return r;
  if (AsObjectType(hType)->pToString(hObject, nullptr, phObject) < 0)
    return Literal(u"Error converting YObject to string", phObject);
  return kOk;
}

}  // namespace

YResult YObjectTraceLine(HYObject hObject, uint32_t level, const char16_t *szCategory,
                         int32_t withThreadAndStack) {
  Y_CHECK_NULL(hObject);
  auto log = gStartupSlots.debugLogW;
  if (log == nullptr) return kOk;  // no debug log built in
  HeldString prefix, stack, typeText, objectText;
  if (withThreadAndStack != 0) {
    if (YResult r = ThreadPrefix(prefix.Out()); r < 0) return r;
    if (gObjectTrace.withCallStack) {
      if (auto get = gStartupSlots.environmentGetCallStack; get != nullptr) {
        if (YResult r = get(2, stack.Out()); r < 0) return r;
      }
    }
  }
  bool hasTexts = false;
  if (YResult r = ObjectTexts(hObject, typeText.Out(), objectText.Out(), &hasTexts); r < 0)
    return r;
  const int32_t count = RefCount(AsObject(hObject)).load(std::memory_order_relaxed);
  const char16_t *newLine = YStringIsEmpty(stack.Get()) ? u"" : u"\r\n";
  if (hasTexts)
    return log(static_cast<int32_t>(level), szCategory, u"{NS}{P} ({I}) {NS} {{{NS}}}{S}{NS}",
               prefix.Get(), hObject, count, typeText.Get(), objectText.Get(), newLine,
               stack.Get());
  return log(static_cast<int32_t>(level), szCategory, u"{NS}{P} ({I}){S}{NS}", prefix.Get(),
             hObject, count, newLine, stack.Get());
}

}  // namespace ycore

Y_API YResult YObjectTrace(HYObject pObject, uint32_t level, const YWChar *szCategory,
                           int32_t withThreadAndStack) {
  if (pObject == nullptr) return ycore::FailArg(ycore::kArgumentNull, "pObject");
  return ycore::YObjectTraceLine(pObject, level, szCategory, withThreadAndStack);
}
