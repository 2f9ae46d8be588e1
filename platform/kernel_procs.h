// Procedures of the system library that the library binds by name at run
// time, as it does where a system may lack some of them.
#pragma once

namespace yplat {

using KernelProc = void (*)();

// The procedure of that name, null when there is none (or it is hidden).
KernelProc KernelProcAddress(const char *name);

// Tests: hides the procedure of that name from KernelProcAddress until the
// next call; null hides none. Not thread-safe.
void KernelProcHide(const char *name);

}  // namespace yplat
