// Page memory: whole pages mapped from the system.
//
// The library frees page blocks the way the Windows page calls do: only at a
// block's base and only for a size up to the block's page-rounded size. mmap
// keeps no such record, so the blocks live in a registry of ours.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// The system page size.
size_t PageSize();

// Maps zero-filled read-write pages for size bytes into *ppMem (null on
// failure). Returns 0 or the Windows code of the failure (size 0 and sizes
// the system refuses, such as 1 << 60, fail).
uint32_t PageAlloc(uint64_t size, void **ppMem);

// Releases the block based at pMem when size is at most its page-rounded
// size; returns false, leaving everything as it was, otherwise. On true,
// *pWin32 is 0 or the Windows code of a failed release (the block then stays).
bool PageFree(void *pMem, uint64_t size, uint32_t *pWin32);

// The page-rounded size of the block based at pMem; 0 when there is none.
uint64_t PageBlockSize(const void *pMem);

}  // namespace yplat
