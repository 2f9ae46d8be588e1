// The YError record. Its fields never change after creation, except the
// captured frames, their text and the appended entries, which only the
// thread that holds the error as its last error rewrites.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/error.h"
#include "ycore/list.h"
#include "ycore/object.h"

namespace ycore {

struct YErrorRecord {
  YObject header;
  YResult code;
  HYString hMessage;            // never empty once created
  HYString hParam;              // or null
  int32_t externalError;
  HYString hExternalCallStack;  // with its closing marker, or null
  uint64_t *arFrames;           // from malloc, owned
  int32_t frameCount;
  HYString hFramesText;         // made on first request (concurrent get and set)
  YList entries;                // YCallStackEntry, element size 32, untyped
  HYError hInnerError;          // the first inner error
  HYError *arhInnerErrors;      // &hInnerError for one, a YCAllocArray block for more
  int32_t innerErrorCount;
};

static_assert(sizeof(YCallStackEntry) == 32);
static_assert(offsetof(YErrorRecord, code) == 64);
static_assert(offsetof(YErrorRecord, hMessage) == 72);
static_assert(offsetof(YErrorRecord, hParam) == 80);
static_assert(offsetof(YErrorRecord, externalError) == 88);
static_assert(offsetof(YErrorRecord, hExternalCallStack) == 96);
static_assert(offsetof(YErrorRecord, arFrames) == 104);
static_assert(offsetof(YErrorRecord, frameCount) == 112);
static_assert(offsetof(YErrorRecord, hFramesText) == 120);
static_assert(offsetof(YErrorRecord, entries) == 128);
static_assert(offsetof(YErrorRecord, hInnerError) == 176);
static_assert(offsetof(YErrorRecord, arhInnerErrors) == 184);
static_assert(offsetof(YErrorRecord, innerErrorCount) == 192);
static_assert(sizeof(YErrorRecord) == 200);

inline YErrorRecord *AsError(HYError hError) { return static_cast<YErrorRecord *>(hError); }

// A new string: hStack followed by the closing line of a remote call stack.
YResult WithRemoteMarker(HYString hStack, HYString *phResult);

// The error's whole call-stack text (external stack, frames, appended
// entries) as a new string; empty when it has none.
YResult ErrorCallStackText(HYError hError, HYString *phValue);

// Releases the strings of every appended entry and empties the list.
void ClearAppendedEntries(YErrorRecord *pError);

// Appends one entry to the calling thread's last error; the caller holds the
// guard. Failures are dropped.
void AppendToLastError(void *address, HYString hFunction, HYString hFile, int32_t line);

// The library's fixed messages as strings, made once and shared while the
// core is up (strings never change, so every error may hold the same one).
// A new reference to the default message of a negative code.
YResult DefaultMessageString(YResult code, HYString *phValue);
// YErrorSetLastCPA's message for code, owned by the cache; null for a code
// that keeps its default message, or when it cannot be made.
HYString ArgumentMessageString(YResult code);
// Shutdown: releases the shared messages; later requests make new ones.
void FreeMessageStrings();

}  // namespace ycore
