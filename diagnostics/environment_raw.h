// The raw environment queries: they allocate nothing, record no error and
// need nothing of the library to be started. Five of them share one static
// buffer of 260 bytes: a result stays valid until the next such call.
#pragma once

#include <cstdint>

#include "ycore/base.h"

namespace ycore {

inline constexpr uint32_t kRawBufferSize = 260;

const char *YEnvironmentGetCurrentDirectoryRaw(uint32_t *pLength);
// No such directories on this system: null, nothing logged.
const char *YEnvironmentGetSystemDirectoryRaw(uint32_t *pLength);
const char *YEnvironmentGetWindowsDirectoryRaw(uint32_t *pLength);
// The full file name of the loaded object whose handle is hModule (null:
// the program itself).
const char *YEnvironmentGetModuleFileNameRaw(void *hModule, uint32_t *pLength,
                                             YBoolean logFailures);
// The file-name part of a path: a pointer into it after its last '\', '/'
// or ':', or null when it has none (length negative: up to the NUL).
const char *YEnvironmentGetFileNameRaw(const char *path, int32_t length, uint32_t *pLength);
// The base of the loaded object that holds address, or 0.
uintptr_t YCallStackGetModuleFromAddressRaw(const void *address);

}  // namespace ycore
