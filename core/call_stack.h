// Call-stack symbol handling as start-up, the module registry, the error
// machinery and the reference counts use it (the exported capture and text
// functions are in ycore/call_stack.h).
//
// Nothing here records an error: each failure is one raw log line under the
// function's name, and the function returns null, 0 or false.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/call_stack.h"

namespace yplat {
struct SymbolSource;
}

namespace ycore {

// Start-up of symbol handling from Y_CALL_STACK_USE_SYMBOLS; callers ignore
// the result.
YResult YCallStackInit();
// Shutdown of symbol handling.
YResult YCallStackUninit();
// Loads and unloads the symbols of the library that holds pAddress.
void YCallStackAddModule(const void *pAddress);
void YCallStackRemoveModule(const void *pAddress);

// The symbol search path: the directory part of a file name, or a whole
// text, as one ':'-separated entry unless an equal one is there (length -1:
// up to the NUL). True when the path changed.
bool YCallStackAddToSymPath(const char *filePath, int64_t length);
bool YCallStackAddPathToSymPath(const char *path, int64_t length);
const char *YCallStackSymPath();

// Appends to a growing NUL-terminated malloc text; false after a raw log
// line, the text kept as it was.
bool YCallStackAppendString(char **pBuffer, uint32_t *pLength, uint32_t *pCapacity,
                            const char *text, int64_t textLength);
// " in FILE:line N" and, for a displacement, " + 0xD bytes".
bool YCallStackAppendLineInfo(const char *szFile, uint32_t line, uint64_t displacement,
                              char **pBuffer, uint32_t *pLength, uint32_t *pCapacity);
// Upper-case digits in a static buffer (under the call-stack lock), padded
// to 16 with pad16, else at least one.
const char *YCallStackFormatNumber(uint64_t value, bool pad16, uint32_t base);

bool YCallStackSymbolsInitialized();
// Tests: answers from pSource (null: the system's), symbols on or off.
void YCallStackUseSourceForTesting(const yplat::SymbolSource *pSource, bool symbols);

}  // namespace ycore
