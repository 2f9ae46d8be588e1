// The library's own reader-writer lock, for systems without a slim one.
//
// A writer holds the writer section for as long as it writes, so readers and
// writers that arrive meanwhile queue on it; a reader holds it only while it
// joins. A writer that finds readers inside waits on its own auto-reset
// event, which the last reader to leave sets.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/auto_event.h"
#include "platform/critical_section.h"
#include "threading/rwlock.h"
#include "ycore/rwlock.h"
#include "ycore/tls.h"

namespace ycore {
namespace {

// One per thread that ever waited as a writer, kept in a thread-local slot.
struct WakeRecord {
  yplat::AutoEvent event;
};

struct FallbackRecord {
  yplat::CriticalSection writerSection;
  uint32_t readerSectionReady;  // the fields below are set up by the first reader
  uint32_t writing;
  yplat::CriticalSection readerSection;  // guards the two fields below
  WakeRecord *waitingWriter;
  int32_t readerCount;
};

// Serialises the making of records.
yplat::CriticalSection gGuard;
bool gGuardReady = false;
HYTls gWakeSlot = nullptr;

// Callers expect every enter to succeed: there is no way to report.
[[noreturn]] void Fatal(const char *message) {
  fprintf(stderr, "CRITICAL: YRWLock: %s\r\n", message);
  abort();
}

void *AllocZeroed(size_t size) {
  void *block = calloc(1, size);
  if (block == nullptr) Fatal("out of memory");
  return block;
}

std::atomic_ref<void *> Word(void *lock) {
  return std::atomic_ref(static_cast<YRWLock *>(lock)->value);
}

FallbackRecord *Record(void *lock) {
  std::atomic_ref<void *> word = Word(lock);
  if (void *p = word.load(std::memory_order_acquire)) return static_cast<FallbackRecord *>(p);
  yplat::CriticalSectionEnter(&gGuard);
  auto *record = static_cast<FallbackRecord *>(word.load(std::memory_order_relaxed));
  if (record == nullptr) {
    record = static_cast<FallbackRecord *>(AllocZeroed(sizeof(FallbackRecord)));
    yplat::CriticalSectionInit(&record->writerSection);
    word.store(record, std::memory_order_release);
  }
  yplat::CriticalSectionLeave(&gGuard);
  return record;
}

// The writer section is recursive: entering it again while writing would not
// block, so it is caught here.
void EnterWriterSection(FallbackRecord *r) {
  yplat::CriticalSectionEnter(&r->writerSection);
  if (r->writing != 0) Fatal("entered again by the thread that writes");
}

// With the writer section held.
void AddReader(FallbackRecord *r) {
  if (r->readerSectionReady == 0) {
    yplat::CriticalSectionInit(&r->readerSection);
    r->readerSectionReady = 1;
    r->waitingWriter = nullptr;
    r->readerCount = 0;
  }
  yplat::CriticalSectionEnter(&r->readerSection);
  ++r->readerCount;
  yplat::CriticalSectionLeave(&r->readerSection);
}

int32_t ReaderCount(FallbackRecord *r) {
  yplat::CriticalSectionEnter(&r->readerSection);
  int32_t count = r->readerCount;
  yplat::CriticalSectionLeave(&r->readerSection);
  return count;
}

WakeRecord *ThreadWakeRecord() {
  auto *wake = static_cast<WakeRecord *>(YTlsGetValueRaw(gWakeSlot));
  if (wake == nullptr) {
    wake = static_cast<WakeRecord *>(AllocZeroed(sizeof(WakeRecord)));
    if (!YTlsSetValueRaw(gWakeSlot, wake)) Fatal("no slot for the writer's wake record");
  }
  return wake;
}

void FreeWakeRecord(void *wake) { free(wake); }

void Init(void *lock) { Word(lock).store(nullptr, std::memory_order_relaxed); }

void EnterRead(void *lock) {
  FallbackRecord *r = Record(lock);
  EnterWriterSection(r);
  AddReader(r);
  yplat::CriticalSectionLeave(&r->writerSection);
}

uint8_t TryEnterRead(void *lock) {
  FallbackRecord *r = Record(lock);
  if (!yplat::CriticalSectionTryEnter(&r->writerSection)) return 0;
  if (r->writing != 0) {
    yplat::CriticalSectionLeave(&r->writerSection);
    return 0;
  }
  AddReader(r);
  yplat::CriticalSectionLeave(&r->writerSection);
  return 1;
}

void ExitRead(void *lock) {
  FallbackRecord *r = Record(lock);
  yplat::CriticalSectionEnter(&r->readerSection);
  if (--r->readerCount == 0 && r->waitingWriter != nullptr)
    yplat::AutoEventSet(&r->waitingWriter->event);
  yplat::CriticalSectionLeave(&r->readerSection);
}

void EnterWrite(void *lock) {
  FallbackRecord *r = Record(lock);
  EnterWriterSection(r);
  r->writing = 1;
  if (r->readerSectionReady == 0) return;
  yplat::CriticalSectionEnter(&r->readerSection);
  if (r->readerCount >= 1) {
    // Published under the reader section that the last reader decrements
    // under: its wake-up cannot be missed.
    WakeRecord *wake = ThreadWakeRecord();
    r->waitingWriter = wake;
    yplat::CriticalSectionLeave(&r->readerSection);
    yplat::AutoEventWait(&wake->event);
  } else {
    yplat::CriticalSectionLeave(&r->readerSection);
  }
  r->waitingWriter = nullptr;
}

// Never waits for readers.
uint8_t TryEnterWrite(void *lock) {
  FallbackRecord *r = Record(lock);
  if (!yplat::CriticalSectionTryEnter(&r->writerSection)) return 0;
  if (r->writing != 0) {
    yplat::CriticalSectionLeave(&r->writerSection);
    return 0;
  }
  if (r->readerSectionReady == 0 || ReaderCount(r) == 0) {
    r->writing = 1;
    return 1;
  }
  yplat::CriticalSectionLeave(&r->writerSection);
  return 0;
}

void ExitWrite(void *lock) {
  auto *r = static_cast<FallbackRecord *>(Word(lock).load(std::memory_order_relaxed));
  r->writing = 0;
  yplat::CriticalSectionLeave(&r->writerSection);
}

void Dispose(void *lock) {
  auto *r = static_cast<FallbackRecord *>(Word(lock).load(std::memory_order_relaxed));
  if (r->readerSectionReady != 0) yplat::CriticalSectionDelete(&r->readerSection);
  yplat::CriticalSectionDelete(&r->writerSection);
  free(r);
}

}  // namespace

const RWLockOps kFallbackRWLockOps = {Init,      EnterWrite,   TryEnterWrite, ExitWrite,
                                      EnterRead, TryEnterRead, ExitRead,      Dispose};

YResult FallbackRWLockStart() {
  yplat::CriticalSectionInit(&gGuard);
  gGuardReady = true;
  return YTlsCreate(FreeWakeRecord, &gWakeSlot);
}

YResult FallbackRWLockStop() {
  if (gGuardReady) {
    yplat::CriticalSectionDelete(&gGuard);
    gGuardReady = false;
  }
  if (gWakeSlot != nullptr) {
    if (YResult r = YTlsFree(gWakeSlot); r < 0) return r;
    gWakeSlot = nullptr;
  }
  return 0;
}

}  // namespace ycore
