// Shared libraries: loading, symbols and the file that holds an address.
//
// Failures are given as the Windows codes of the calls these stand for
// (LoadLibraryExW, FreeLibrary, GetModuleHandleExW), so that callers record
// them as those calls would have failed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// Loads the library file at path, symbols bound at once and kept out of the
// global scope (RTLD_NOW | RTLD_LOCAL). Returns 0 with *pHandle set, or the
// Windows code of the failure: 126 for a file or dependency that cannot be
// found, 193 for a file that is no library of this machine, 127 for a
// symbol the library needs that no loaded object defines, 5 for no access.
uint32_t SharedLibraryLoad(const char *path, void **pHandle);

// Drops one reference taken by SharedLibraryLoad; the library is unmapped
// with its last one. Returns 0 or the Windows code of the failure.
uint32_t SharedLibraryFree(void *handle);

// The address of an exported symbol, null when the library has none.
void *SharedLibrarySymbol(void *handle, const char *name);

// The file name of the loaded object that holds address into buf (NUL
// terminated; the program itself is named by its real path). Returns 0 with
// *pLength set, 126 when no loaded object holds the address, or 206 when the
// name does not fit in size bytes.
uint32_t SharedLibraryFileNameOf(const void *address, char *buf, size_t size, size_t *pLength);

}  // namespace yplat
