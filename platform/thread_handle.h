// Thread records: pthreads started here, and one record per other thread
// that asks for its own handle.
//
// A record is signalled once its thread has left the library: waiters wait
// on its ended word, and the first to see it set joins the pthread (which
// returns within its last instructions) before any of them returns, so that
// a caller may unload the library after a wait. The last close of a record
// never joined detaches its pthread.
#pragma once

#include <pthread.h>

#include <cstdint>

#include "platform/handle.h"

namespace yplat {

struct ThreadRecord {
  HandleRecord header;
  uint32_t ended;      // futex word: 1 once the thread is done with the library
  uint32_t joinState;  // futex word: 0 not joined, 1 joining, 2 joined
  uint32_t tid;        // futex word: gettid(), 0 until the thread stored it
  uint32_t started;    // 1: started here (joinable pthread)
  pthread_t pthread;
  void (*start)(void *);
  void *arg;
  uint64_t *pIdSlot;
};

// The calling thread's gettid().
uint64_t CurrentThreadId();

// CreateThread: starts start(arg) on a new joinable pthread with default
// attributes and waits until the thread has stored its id. The handle (the
// caller's reference) is stored in *pHandleSlot before the thread starts,
// and the thread stores its id in *pIdSlot before anything else, so that
// the thread reads both without a race; null again on failure. Returns 0 or
// the Windows code of the failure.
uint32_t ThreadStart(void (*start)(void *), void *arg, void **pHandleSlot, uint64_t *pIdSlot);

// True when handle stands for the calling thread.
bool ThreadIsCurrent(void *handle);

// Sleep: clock_nanosleep on CLOCK_MONOTONIC, resumed after a signal; 0
// yields the processor.
void ThreadSleep(uint32_t milliseconds);

// The calling thread's record with a new reference; made on first need for
// threads not started here. Null when memory runs out.
ThreadRecord *ThreadCurrentRecord();

// The exit work of a thread not started here: its record (if any) is marked
// ended and the thread's own reference dropped.
void ThreadEndCurrent();

// GetThreadId: the thread's id, 0 for a handle that is no thread (the
// kernel_procs row).
uint32_t ThreadGetIdRow(void *handle);

// SetThreadDescription: names the thread with the UTF-16 name, cut to the
// 15 bytes of UTF-8 a Linux thread name holds, never inside a character.
// Returns an HRESULT.
int32_t ThreadSetDescriptionRow(void *handle, const char16_t *name);

// Parts of the handle functions for thread records.
void ThreadRecordFree(ThreadRecord *record);
WaitResult ThreadWait(ThreadRecord *record, int32_t timeoutMs);

}  // namespace yplat
