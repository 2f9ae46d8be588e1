// The system's part of call stacks: walking the calling thread's stack, the
// loaded object that holds a code address, and the symbol and source line of
// an address (libdw over .symtab, .dynsym and DWARF lines).
//
// Nothing here records an error or takes a lock; callers serialise the
// symbol engine. The module query takes the loader's lock, so callers never
// make it while holding a lock of their own that a library constructor may
// want.
#pragma once

#include <cstddef>
#include <cstdint>

namespace yplat {

// Return addresses of the calling thread, innermost first, leaving out the
// first skip frames (the caller of StackWalk is frame 0). Each address goes
// to keep(address, context); keep returns false to end the walk. Returns
// false when the walk ended before the outermost frame for another reason
// than keep.
bool StackWalk(uint32_t skip, bool (*keep)(uint64_t address, void *context), void *context);

// The loaded object that holds an address.
struct ModuleAnswer {
  const char *path;  // full file name, stable while the object stays loaded
  uint64_t base;     // where its file image starts in memory
  uint64_t bias;     // its load bias (0 for a program linked at fixed addresses)
};

// The symbol and source line of a code address.
struct SymbolAnswer {
  const char *symbol;  // demangled name, or null; valid until the next look-up
  uint64_t symbolStart;
  const char *file;    // source file, or null; valid until the next look-up
  uint32_t line;
  uint64_t lineStart;  // first address of the line
};

// The system work behind call-stack text, as one table so that tests can
// feed answers of their own.
struct SymbolSource {
  bool (*moduleOf)(uint64_t address, ModuleAnswer *pAnswer);
  // The symbol engine: begun once, modules reported to it, then queried.
  // begin's searchPath is ':'-separated (may be null); invade reports every
  // object of the process at once.
  bool (*begin)(const char *searchPath, bool invade);
  void (*end)();
  void (*setSearchPath)(const char *searchPath);
  bool (*reportModule)(const char *path, uint64_t bias);
  bool (*dropModule)(uint64_t bias);
  // A return address is looked up one byte back; *pAnswer is cleared first.
  void (*symbolOf)(uint64_t address, SymbolAnswer *pAnswer);
};

// The system's table, and the one in force (tests swap it).
extern const SymbolSource kSystemSymbols;
extern const SymbolSource *gSymbolSource;

// The program's own file (/proc/self/exe), or "" when unknown.
const char *ExecutablePath();

// The file-name part of a path (after its last '/').
const char *FileNamePart(const char *path);

}  // namespace yplat
