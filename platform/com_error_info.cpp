/*
 * Keeps one heap record per thread behind a pthread key that the first set creates. A set takes
 * out and frees the old record, builds a complete copy and attaches it only when both texts were
 * copied. A take detaches the record and hands its text pointers to the caller, who owns them from
 * then on. Shutdown frees the calling thread's record before it retires the key, since the record
 * is reachable only through the key.
 */
#include "platform/com_error_info.h"

#include <pthread.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/win32_error.h"

namespace yplat {
namespace {

constexpr uint32_t kNoKey = UINT32_MAX;

// Made on the first record; its destructor frees a thread's record at its end.
constinit std::atomic<uint32_t> gKey{kNoKey};

void FreeRecord(void *value) {
  auto *info = static_cast<ComErrorInfo *>(value);
  free(info->description);
  free(info->source);
  free(info);
}

// Threads may race here, each with a key of its own. The failed exchange loads the winner's key
// into key, so the loser deletes its own and both go on with the same one.
bool Key(uint32_t *pKey) {
  uint32_t key = gKey.load(std::memory_order_acquire);
  if (key == kNoKey) {
    pthread_key_t made;
    if (pthread_key_create(&made, FreeRecord) != 0) return false;
    if (gKey.compare_exchange_strong(key, made, std::memory_order_acq_rel)) {
      key = made;
    } else {
      pthread_key_delete(made);  // another thread made it first
    }
  }
  *pKey = key;
  return true;
}

// Null text gives null without setting *pFailed, which keeps "no text" apart from "no memory". A
// length of 3 allocates 8 bytes: three units and the terminator.
char16_t *Copy(const char16_t *text, size_t length, bool *pFailed) {
  if (text == nullptr) return nullptr;
  auto *copy = static_cast<char16_t *>(malloc((length + 1) * sizeof(char16_t)));
  if (copy == nullptr) {
    *pFailed = true;
    return nullptr;
  }
  memcpy(copy, text, length * sizeof(char16_t));
  copy[length] = u'\0';
  return copy;
}

}  // namespace

uint32_t ComErrorInfoSet(const char16_t *description, size_t descriptionLength,
                         const char16_t *source, size_t sourceLength) {
  ComErrorInfo previous;
  if (ComErrorInfoTake(&previous)) ComErrorInfoFree(&previous);
  if (description == nullptr && source == nullptr) return 0;
  uint32_t key = kNoKey;
  if (!Key(&key)) return kWin32NotEnoughMemory;
  auto *info = static_cast<ComErrorInfo *>(calloc(1, sizeof(ComErrorInfo)));
  if (info == nullptr) return kWin32NotEnoughMemory;
  bool failed = false;
  info->description = Copy(description, descriptionLength, &failed);
  info->descriptionLength = descriptionLength;
  info->source = Copy(source, sourceLength, &failed);
  info->sourceLength = sourceLength;
  // The calloc left unset pointers null, so FreeRecord also copes with a half-copied record. After
  // a failed pthread_setspecific the thread doesn't hold the record, so it must be freed here.
  if (failed || pthread_setspecific(key, info) != 0) {
    FreeRecord(info);
    return kWin32NotEnoughMemory;
  }
  return 0;
}

bool ComErrorInfoTake(ComErrorInfo *pInfo) {
  *pInfo = {};
  uint32_t key = gKey.load(std::memory_order_acquire);
  if (key == kNoKey) return false;
  auto *info = static_cast<ComErrorInfo *>(pthread_getspecific(key));
  if (info == nullptr) return false;
  // Detached before the free, or the key's destructor would free the record again when the thread
  // ends.
  pthread_setspecific(key, nullptr);
  *pInfo = *info;
  // Only the struct goes; the texts now belong to *pInfo.
  free(info);
  return true;
}

void ComErrorInfoFree(ComErrorInfo *pInfo) {
  free(pInfo->description);
  free(pInfo->source);
  *pInfo = {};
}

void ComErrorInfoShutdown() {
  ComErrorInfo info;
  if (ComErrorInfoTake(&info)) ComErrorInfoFree(&info);
  uint32_t key = gKey.exchange(kNoKey, std::memory_order_acq_rel);
  if (key != kNoKey) pthread_key_delete(key);
}

}  // namespace yplat
