// Notifications: a derived type raises its owner-, property- and
// collection-changed events through these.
#include "core/check.h"
#include "core/event_internal.h"
#include "core/object_internal.h"
#include "core/text_arg.h"
#include "ycore/callback.h"
#include "ycore/object.h"

namespace ycore {
namespace {

// The handler signature of every collection-changed event: the sender, the
// action, the new items at newIndex, the old items at oldIndex.
using CollectionChangedProc = YResult (*)(HYObject hSender, uint32_t action, int32_t newIndex,
                                          const void *pNewItems, int32_t newItemCount,
                                          int32_t oldIndex, const void *pOldItems,
                                          int32_t oldItemCount, void *pParam);

constexpr uint32_t kAdd = 0, kRemove = 1, kReplace = 2, kReset = 4;

YResult RaiseCollectionChanged(HYObject hSender, uint32_t action, int32_t newIndex,
                               const void *pNewItems, int32_t newItemCount, int32_t oldIndex,
                               const void *pOldItems, int32_t oldItemCount, YEvent *pEvent) {
  Y_CHECK_NULL(pEvent);
  return RaiseEvent<CollectionChangedProc>(pEvent, hSender, action, newIndex, pNewItems,
                                           newItemCount, oldIndex, pOldItems, oldItemCount);
}

}  // namespace

// YObject's raise-PropertyChanged operation.
YResult ObjectRaisePropertyChanged(HYObject hObject, HYString hPropertyName) {
  Y_CHECK_NULL(hObject);
  return RaiseEvent<YObjectPropertyChangedCallbackProc>(&AsObject(hObject)->propertyChanged,
                                                        hObject, hPropertyName);
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectOnOwnerChanged(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  if (YResult r = RaiseEvent<YObjectCallbackProc>(&AsObject(hObject)->ownerChanged, hObject);
      r < 0)
    return r;
  // PropertyChanged handlers see "Owner" after the OwnerChanged ones.
  return YObjectOnPropertyChangedW(hObject, u"Owner");
}

Y_API YResult YObjectOnPropertyChangedN(HYObject hObject, HYString hPropertyName) {
  return CallObjectOperation<&YObjectType::pRaisePropertyChanged>(hObject, hPropertyName);
}

Y_API YResult YObjectOnPropertyChangedA(HYObject hObject, const char *szPropertyName) {
  return WithTextArg(szPropertyName,
                     [&](HYString hName) { return YObjectOnPropertyChangedN(hObject, hName); });
}

Y_API YResult YObjectOnPropertyChangedW(HYObject hObject, const YWChar *szPropertyName) {
  return WithTextArg(szPropertyName,
                     [&](HYString hName) { return YObjectOnPropertyChangedN(hObject, hName); });
}

Y_API YResult YObjectOnCollectionChanged(HYObject hSender, uint32_t action, int32_t newIndex,
                                         const void *pNewItems, int32_t newItemCount,
                                         int32_t oldIndex, const void *pOldItems,
                                         int32_t oldItemCount, YEvent *pEvent) {
  return RaiseCollectionChanged(hSender, action, newIndex, pNewItems, newItemCount, oldIndex,
                                pOldItems, oldItemCount, pEvent);
}

Y_API YResult YObjectOnCollectionItemAdded(HYObject hSender, int32_t index, const void *pItem,
                                           YEvent *pEvent) {
  return RaiseCollectionChanged(hSender, kAdd, index, pItem, 1, -1, nullptr, 0, pEvent);
}

Y_API YResult YObjectOnCollectionItemRemoved(HYObject hSender, int32_t index, const void *pItem,
                                             YEvent *pEvent) {
  return RaiseCollectionChanged(hSender, kRemove, -1, nullptr, 0, index, pItem, 1, pEvent);
}

Y_API YResult YObjectOnCollectionItemReplaced(HYObject hSender, int32_t index,
                                              const void *pOldItem, int32_t newIndex,
                                              const void *pNewItem, YEvent *pEvent) {
  return RaiseCollectionChanged(hSender, kReplace, newIndex, pNewItem, 1, index, pOldItem, 1,
                                pEvent);
}

Y_API YResult YObjectOnCollectionReset(HYObject hSender, YEvent *pEvent) {
  return RaiseCollectionChanged(hSender, kReset, -1, nullptr, 0, -1, nullptr, 0, pEvent);
}
