// YBuffer: a reference-counted block of bytes that owns its memory, wraps a
// caller's, or is a window into another buffer.
#include "ycore/buffer.h"

#include <cstddef>
#include <cstring>

#include "core/check.h"
#include "core/member_records.h"
#include "core/type_decl.h"
#include "ycore/callback.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

// Pins the layout: ptr starts at 64, and five 8-byte slots end at 104. Moving or adding a field
// stops the build here.
static_assert(offsetof(YBuffer, ptr) == 64);
static_assert(offsetof(YBuffer, size) == 72);
static_assert(offsetof(YBuffer, ptrType) == 80);
static_assert(offsetof(YBuffer, free) == 88);
static_assert(offsetof(YBuffer, parent) == 96);
static_assert(sizeof(YBuffer) == 104);

namespace ycore {
namespace {

inline YBuffer *AsBuffer(HYBuffer h) { return static_cast<YBuffer *>(h); }

using FreeProc = YResult (*)(void *ptr, void *pParam);

// Ownership is settled by the first match: a free callback, then a parent buffer, then the memory
// type. A window therefore releases its parent and leaves the bytes alone.
YResult BufferDispose(HYObject hObject) {
  Y_CHECK_NULL(hObject);
  YBuffer *b = AsBuffer(hObject);
  if (b->free != nullptr) {
    auto proc = reinterpret_cast<FreeProc>(YCallbackGetProcRaw(b->free));
    if (proc != nullptr) {
      // A failing procedure ends disposal with free and ptr still set.
      if (YResult r = proc(b->ptr, YCallbackGetParam(b->free)); r < 0) return r;
    }
    HYCallback callback = b->free;
    // Cleared before the release, so the field never names a callback already given up, even when
    // YCallbackFree fails.
    b->free = nullptr;
    if (YResult r = YCallbackFree(callback); r < 0) return r;
  } else if (b->parent != nullptr) {
    HYObject parent = b->parent;
    b->parent = nullptr;
    if (YResult r = YObjectUnref(parent); r < 0) return r;
  } else {
    YFreeEx(b->ptr, b->ptrType);
  }
  b->ptr = nullptr;
  return kOk;
}

// A new buffer over ptr; nothing is freed when it cannot be made.
YResult NewBuffer(void *ptr, uint64_t size, YMemoryType ptrType, HYBuffer *phBuffer) {
  HYObject h = nullptr;
  if (YResult r = YTypeAllocInstanceP(&YBufferTypeOf, &h); r < 0) return r;
  if (h == nullptr) return Fail(kNullObject);
  YBuffer *b = AsBuffer(h);
  b->ptr = ptr;
  b->size = size;
  // Leaves free and parent as YTypeAllocInstanceP made them; ptrType counts at disposal only while
  // both are null.
  b->ptrType = ptrType;
  *phBuffer = h;
  return kOk;
}

// A new owning buffer of size bytes from YAlloc.
YResult NewOwningBuffer(uint64_t size, HYBuffer *phBuffer) {
  void *block = nullptr;
  // Size 0 allocates nothing and leaves ptr null.
  if (size > 0) {
    if (YResult r = YAlloc(size, &block); r < 0) return r;
  }
  if (YResult r = NewBuffer(block, size, YMMTDefault, phBuffer); r < 0) {
    // NewBuffer does not take the block when it fails, so it must be freed here or it leaks.
    YFree(block);
    return r;
  }
  return kOk;
}

// The copy owns its bytes even when the source wraps a caller's memory or is a window, so later
// writes to one do not show in the other.
YResult BufferClone(HYObject hObject, HYObject *phClonedObject) {
  Y_CHECK_NULL(phClonedObject);
  const YBuffer *src = AsBuffer(hObject);
  HYBuffer h = nullptr;
  if (YResult r = NewOwningBuffer(src->size, &h); r < 0) return r;
  // An empty buffer may have a null ptr, which memcpy does not allow even for 0 bytes.
  if (src->size > 0) memcpy(AsBuffer(h)->ptr, src->ptr, src->size);
  *phClonedObject = h;
  return kOk;
}

YResult BufferGetSize(HYObject hObject, uint32_t, uint64_t *pValue) {
  Y_CHECK_NULL(pValue);
  *pValue = AsBuffer(hObject)->size;
  return kOk;
}

// The shared empty buffer, the data pointer and the size, read-only.
YPropertyRecord gBufferProperties[] = {
    Y_GET_PROPERTY_ROW(u"Empty", YBufferTypeOf, YAStatic | YAPublic | YACache, YBufferGetEmpty),
    Y_GET_PROPERTY_ROW(u"Ptr", YPointerTypeOf, YAPublic, YBufferGetPtr),
    Y_GET_PROPERTY_ROW(u"Size", YSizeTypeTypeOf, YAPublic, YBufferGetSize),
};

constexpr TypeDecl kBufferDecl{
    .szName = u"YBuffer",
    .typeCode = YTCBuffer,
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YBuffer),
    .base = kObjectBase,
    .attributes = YAPublic | YASealed,
    .properties = gBufferProperties,
    .object = {.pDispose = &BufferDispose, .pClone = &BufferClone, .pGetSize = &BufferGetSize},
    .cloneable = 1};

}  // namespace
}  // namespace ycore

using namespace ycore;

Y_API YResult YBufferTypeOf(HYType *phType) { return DeclaredType<kBufferDecl>::TypeOf(phType); }

Y_API YResult YBufferCreate(uint64_t size, HYBuffer *phBuffer) {
  Y_CHECK_NULL(phBuffer);
  return NewOwningBuffer(size, phBuffer);
}

Y_API YResult YBufferCreateFromPtr(void *ptr, uint64_t size, YBoolean ownsPtr, HYBuffer *phBuffer) {
  // A null ptr is accepted with size 0, which YBufferGetEmpty relies on.
  if (ptr == nullptr && size > 0) return FailArg(kArgumentNull, "ptr");
  Y_CHECK_NULL(phBuffer);
  // With ownsPtr set, the memory must suit YFreeEx with YMMTDefault, as a YAlloc block does. If
  // creation fails, it stays the caller's.
  return NewBuffer(ptr, size, ownsPtr != 0 ? YMMTDefault : YMMTNone, phBuffer);
}

Y_API YResult YBufferGetEmpty(HYBuffer *phBuffer) {
  // Makes a new buffer object on each call.
  return YBufferCreateFromPtr(nullptr, 0, 1, phBuffer);
}

// The pointer is borrowed: disposing the buffer can free its memory. It may be null when the size
// is 0.
Y_API YResult YBufferGetPtr(HYBuffer hBuffer, void **pValue) {
  Y_CHECK_NULL(hBuffer);
  Y_CHECK_NULL(pValue);
  *pValue = AsBuffer(hBuffer)->ptr;
  return kOk;
}

Y_API YResult YBufferGetSize(HYBuffer hBuffer, uint64_t *pValue) {
  Y_CHECK_NULL(hBuffer);
  Y_CHECK_NULL(pValue);
  *pValue = AsBuffer(hBuffer)->size;
  return kOk;
}
