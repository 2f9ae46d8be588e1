// Saving objects to streams and memory, in whichever form each type
// implements: a memory-serializable type its size and save-to-memory
// operations, any other its save-to-stream operation.
#include "core/check.h"
#include "core/object_internal.h"
#include "core/stream_slots.h"
#include "ycore/object.h"

namespace ycore {

constinit StreamSlots gStreamSlots = {};

namespace {

template <typename... Params, typename... Args>
YResult Slot(YResult (*slot)(Params...), Args... args) {
  return slot != nullptr ? slot(args...) : Fail(kNotImplemented);
}

// Releases a handle on every path.
class Held {
 public:
  ~Held() {
    if (h_ != nullptr) YObjectUnref(h_);
  }
  void **Out() { return &h_; }
  void *Get() const { return h_; }
  void *Release() {
    void *h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  void *h_ = nullptr;
};

const BufferView *View(HYBuffer hBuffer) { return static_cast<const BufferView *>(hBuffer); }

// The object saved with its save-to-stream operation into a new memory stream.
YResult SaveToNewStream(const YObjectType *pType, HYObject hObject, uint32_t flags,
                        Held *pStream) {
  if (YResult r = Slot(gStreamSlots.memoryStreamCreate, pStream->Out()); r < 0) return r;
  const YResult r = pType->pSaveToStream(hObject, pStream->Get(), flags);
  return r < 0 ? r : kOk;
}

YResult CheckMany(const HYObject *arhObjects, int32_t objectCount) {
  if (objectCount < 0)
    return Fail(kArgumentOutOfRange, "objectCount is less than zero", "objectCount");
  if (arhObjects == nullptr && objectCount != 0) return FailArg(kArgumentNull, "arhObjects");
  return kOk;
}

YResult AddSize(uint64_t *pTotal, uint64_t size) {
  if (size > UINT64_MAX - *pTotal) return Fail(kOverflow);
  *pTotal += size;
  return kOk;
}

// Saves the objects back to back into memory; *pSize counts the bytes.
YResult SaveManyInto(const HYObject *arhObjects, int32_t objectCount, uint8_t *pBuffer,
                     uint64_t bufferSize, uint32_t flags, uint64_t *pSize) {
  *pSize = 0;
  for (int32_t i = 0; i < objectCount; ++i) {
    uint64_t written = 0;
    if (YResult r = YObjectSaveToMemoryDst(arhObjects[i], pBuffer + *pSize, bufferSize - *pSize,
                                           flags, &written);
        r < 0)
      return r;
    if (YResult r = AddSize(pSize, written); r < 0) return r;
  }
  return kOk;
}

}  // namespace

}  // namespace ycore

using namespace ycore;

Y_API YResult YObjectSaveToStream(HYObject hObject, HYStream hStream, uint32_t flags) {
  YObjectType *pType = nullptr;
  if (YResult r = LookUpType(hObject, &pType); r < 0) return r;
  if (pType->memorySerializable == 0) {
    const YResult r = pType->pSaveToStream(hObject, hStream, flags);
    return r < 0 ? r : kOk;
  }
  Held buffer;
  if (YResult r = YObjectSaveToMemoryN(hObject, flags, buffer.Out()); r < 0) return r;
  return Slot(gStreamSlots.streamWriteN, hStream, buffer.Get());
}

Y_API YResult YObjectGetSize(HYObject hObject, uint32_t flags, uint64_t *pValue) {
  Y_CHECK_NULL(pValue);
  YObjectType *pType = nullptr;
  if (YResult r = LookUpType(hObject, &pType); r < 0) return r;
  if (pType->memorySerializable != 0) {
    const YResult r = pType->pGetSize(hObject, flags, pValue);
    return r < 0 ? r : kOk;
  }
  Held stream, buffer;
  if (YResult r = SaveToNewStream(pType, hObject, flags, &stream); r < 0) return r;
  if (YResult r = Slot(gStreamSlots.memoryStreamGetBuffer, stream.Get(), buffer.Out()); r < 0)
    return r;
  return Slot(gStreamSlots.bufferGetSize, buffer.Get(), pValue);
}

Y_API YResult YObjectSaveToMemoryN(HYObject hObject, uint32_t flags, HYBuffer *phBuffer) {
  Y_CHECK_NULL(phBuffer);
  YObjectType *pType = nullptr;
  if (YResult r = LookUpType(hObject, &pType); r < 0) return r;
  Held buffer;
  if (pType->memorySerializable != 0) {
    uint64_t size = 0;
    if (YResult r = pType->pGetSize(hObject, flags, &size); r < 0) return r;
    if (YResult r = Slot(gStreamSlots.bufferCreate, size, buffer.Out()); r < 0) return r;
    const BufferView *view = View(buffer.Get());
    uint64_t written = 0;
    if (YResult r = pType->pSaveToMemory(hObject, view->ptr, view->size, flags, &written); r < 0)
      return r;
    if (written != view->size)
      return Fail(kFailed, "Save and calculated size of the object do not match");
  } else {
    Held stream;
    if (YResult r = SaveToNewStream(pType, hObject, flags, &stream); r < 0) return r;
    if (YResult r = Slot(gStreamSlots.memoryStreamGetBuffer, stream.Get(), buffer.Out()); r < 0)
      return r;
  }
  *phBuffer = buffer.Release();
  return kOk;
}

Y_API YResult YObjectSaveToMemoryDstN(HYObject hObject, HYBuffer hBuffer, uint32_t flags,
                                      uint64_t *pSize) {
  Y_CHECK_NULL(pSize);
  YObjectType *pType = nullptr;
  if (YResult r = LookUpType(hObject, &pType); r < 0) return r;
  if (pType->memorySerializable != 0) {
    if (hBuffer == nullptr) return Fail(kNullObject);
    const BufferView *view = View(hBuffer);
    const YResult r = pType->pSaveToMemory(hObject, view->ptr, view->size, flags, pSize);
    return r < 0 ? r : kOk;
  }
  Held stream;
  if (YResult r = Slot(gStreamSlots.memoryStreamCreateFromBufferN, hBuffer, 3u, 0u, stream.Out());
      r < 0)
    return r;
  if (YResult r = pType->pSaveToStream(hObject, stream.Get(), flags); r < 0) return r;
  int64_t length = 0;
  if (YResult r = Slot(gStreamSlots.streamGetLength, stream.Get(), &length); r < 0) return r;
  *pSize = static_cast<uint64_t>(length);
  return kOk;
}

Y_API YResult YObjectSaveToMemoryDst(HYObject hObject, void *pBuffer, uint64_t bufferSize,
                                     uint32_t flags, uint64_t *pSize) {
  Y_CHECK_NULL(pSize);
  YObjectType *pType = nullptr;
  if (YResult r = LookUpType(hObject, &pType); r < 0) return r;
  if (pType->memorySerializable != 0) {
    const YResult r = pType->pSaveToMemory(hObject, pBuffer, bufferSize, flags, pSize);
    return r < 0 ? r : kOk;
  }
  Held buffer;
  if (YResult r = Slot(gStreamSlots.bufferCreateFromPtr, pBuffer, bufferSize, YBoolean{0}, buffer.Out());
      r < 0)
    return r;
  return YObjectSaveToMemoryDstN(hObject, buffer.Get(), flags, pSize);
}

Y_API YResult YObjectSaveManyToStream(const HYObject *arhObjects, int32_t objectCount,
                                      HYStream hStream, uint32_t flags) {
  if (YResult r = CheckMany(arhObjects, objectCount); r < 0) return r;
  for (int32_t i = 0; i < objectCount; ++i)
    if (YResult r = YObjectSaveToStream(arhObjects[i], hStream, flags); r < 0) return r;
  return kOk;
}

Y_API YResult YObjectGetSizeMany(const HYObject *arhObjects, int32_t objectCount, uint32_t flags,
                                 uint64_t *pValue) {
  if (YResult r = CheckMany(arhObjects, objectCount); r < 0) return r;
  Y_CHECK_NULL(pValue);
  *pValue = 0;
  for (int32_t i = 0; i < objectCount; ++i) {
    uint64_t size = 0;
    if (YResult r = YObjectGetSize(arhObjects[i], flags, &size); r < 0) return r;
    if (YResult r = AddSize(pValue, size); r < 0) return r;
  }
  return kOk;
}

Y_API YResult YObjectSaveManyToMemoryDst(const HYObject *arhObjects, int32_t objectCount,
                                         void *pBuffer, uint64_t bufferSize, uint32_t flags,
                                         uint64_t *pSize) {
  if (YResult r = CheckMany(arhObjects, objectCount); r < 0) return r;
  Y_CHECK_NULL(pSize);
  return SaveManyInto(arhObjects, objectCount, static_cast<uint8_t *>(pBuffer), bufferSize, flags,
                      pSize);
}

Y_API YResult YObjectSaveManyToMemoryDstN(const HYObject *arhObjects, int32_t objectCount,
                                          HYBuffer hBuffer, uint32_t flags, uint64_t *pSize) {
  if (YResult r = CheckMany(arhObjects, objectCount); r < 0) return r;
  Y_CHECK_NULL(hBuffer);
  Y_CHECK_NULL(pSize);
  const BufferView *view = View(hBuffer);
  return SaveManyInto(arhObjects, objectCount, static_cast<uint8_t *>(view->ptr), view->size,
                      flags, pSize);
}

Y_API YResult YObjectSaveManyToMemoryN(const HYObject *arhObjects, int32_t objectCount,
                                       uint32_t flags, HYBuffer *phBuffer) {
  if (YResult r = CheckMany(arhObjects, objectCount); r < 0) return r;
  Y_CHECK_NULL(phBuffer);
  bool allMemory = true;
  for (int32_t i = 0; i < objectCount; ++i) {
    if (arhObjects[i] == nullptr || AsObject(arhObjects[i])->hType == nullptr)
      return Fail(kNullObject);
    if (AsObjectType(AsObject(arhObjects[i])->hType)->memorySerializable == 0) allMemory = false;
  }
  Held buffer;
  if (!allMemory) {
    Held stream;
    if (YResult r = Slot(gStreamSlots.memoryStreamCreate, stream.Out()); r < 0) return r;
    if (YResult r = YObjectSaveManyToStream(arhObjects, objectCount, stream.Get(), flags); r < 0)
      return r;
    if (YResult r = Slot(gStreamSlots.memoryStreamGetBuffer, stream.Get(), buffer.Out()); r < 0)
      return r;
  } else {
    uint64_t total = 0;
    if (YResult r = YObjectGetSizeMany(arhObjects, objectCount, flags, &total); r < 0) return r;
    if (YResult r = Slot(gStreamSlots.bufferCreate, total, buffer.Out()); r < 0) return r;
    const BufferView *view = View(buffer.Get());
    uint64_t written = 0;
    if (YResult r = SaveManyInto(arhObjects, objectCount, static_cast<uint8_t *>(view->ptr),
                                 view->size, flags, &written);
        r < 0)
      return r;
    if (written != view->size)
      return Fail(kFailed, "Save and calculated size of the objects do not match");
  }
  *phBuffer = buffer.Release();
  return kOk;
}
