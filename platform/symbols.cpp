/*
 * Walks the calling thread's stack and turns code addresses into module, function and source line,
 * using the dynamic loader and libdwfl. One Engine holds the session: Begin opens it, ReportModule
 * and DropModule change its modules, SymbolOf answers from it and End closes it. Function symbols
 * are read once per module into a sorted table, which is thrown away whenever modules are dropped.
 * ModuleOf and StackWalk work without a session. The engine takes no lock, so calls that use it
 * must not overlap.
 */
#include "platform/symbols.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elfutils/libdwfl.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace yplat {
namespace {

// ---- the stack walk ------------------------------------------------------

struct WalkState {
  uint32_t skip;
  bool (*keep)(uint64_t, void *);
  void *context;
  // Set when keep ended the walk, so that StackWalk reports success whatever code
  // _Unwind_Backtrace then returns.
  bool stopped;
};

_Unwind_Reason_Code WalkStep(_Unwind_Context *ctx, void *arg) {
  auto *w = static_cast<WalkState *>(arg);
  const uint64_t ip = _Unwind_GetIP(ctx);
  if (ip == 0) return _URC_END_OF_STACK;
  if (w->skip > 0) {
    --w->skip;
    return _URC_NO_REASON;
  }
  if (!w->keep(ip, w->context)) {
    w->stopped = true;
    return _URC_END_OF_STACK;
  }
  return _URC_NO_REASON;
}

// ---- the loaded object of an address -------------------------------------

char gExePath[PATH_MAX];

}  // namespace

const char *ExecutablePath() {
  // Written once; every later reader sees the same bytes.
  static const bool ready = [] {
    ssize_t n = readlink("/proc/self/exe", gExePath, sizeof gExePath - 1);
    // readlink adds no terminator, hence the byte held back above. On failure the path becomes
    // empty, and ModuleOf then gives no answer for the program itself.
    gExePath[n > 0 ? n : 0] = '\0';
    return true;
  }();
  (void)ready;
  return gExePath;
}

namespace {

bool ModuleOf(uint64_t address, ModuleAnswer *pAnswer) {
  Dl_info info;
  link_map *map = nullptr;
  if (dladdr1(reinterpret_cast<void *>(address), &info, reinterpret_cast<void **>(&map),
              RTLD_DL_LINKMAP) == 0 ||
      map == nullptr)
    return false;
  // The program's own map has no name; dladdr would offer argv[0] instead.
  const char *path = map->l_name != nullptr && map->l_name[0] != '\0' ? map->l_name : ExecutablePath();
  if (path[0] == '\0') return false;
  // The path is not copied: it points into the loader's map or gExePath, so for a library it lasts
  // only while that stays loaded.
  pAnswer->path = path;
  pAnswer->base = reinterpret_cast<uint64_t>(info.dli_fbase);
  // Bias is what the loader added to the file's own addresses, not where the object starts: a
  // fixed-address program mapped at 0x400000 has that base but a bias of 0.
  pAnswer->bias = map->l_addr;
  return true;
}

// ---- the symbol engine ---------------------------------------------------

struct Symbol {
  uint64_t start;
  uint64_t size;
  const char *name;       // owned by libdw's string table
  const char *demangled;  // made at first use (malloc), or name
};

// A module's function symbols sorted by address: libdw's own address query
// scans the whole table on every call.
struct ModuleSymbols {
  Dwfl_Module *module;
  std::vector<Symbol> symbols;

  ModuleSymbols(Dwfl_Module *m) : module(m) {}
  // Moving empties the source's vector, so the destructor frees each demangled name once. The
  // tables vector needs this when it grows.
  ModuleSymbols(ModuleSymbols &&other) noexcept = default;
  ModuleSymbols &operator=(ModuleSymbols &&other) noexcept = default;
  ~ModuleSymbols() {
    for (Symbol &s : symbols)
      if (s.demangled != nullptr && s.demangled != s.name) free(const_cast<char *>(s.demangled));
  }
};

struct Reported {
  std::string path;
  uint64_t bias;
};

struct Engine {
  Dwfl *dwfl = nullptr;
  bool invade = false;
  std::string searchPath;
  char *debugPath = nullptr;  // libdw's standard search, after ours
  // libdwfl keeps a pointer to this, so it has to live as long as the session.
  Dwfl_Callbacks callbacks{};
  // Modules added by ReportModule, kept so that DropModule can report the remaining ones again.
  std::vector<Reported> reported;
  std::vector<ModuleSymbols> tables;
};

// Made at first use (the library starts before dynamic initialisers run)
// and never destroyed (its shutdown runs after static destructors at process
// exit, and ends the engine itself).
Engine &TheEngine() {
  static Engine *engine = new Engine;
  return *engine;
}

bool IsRegularFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Tries each entry of the search path for the module's debug link (else its
// name with ".debug"), then libdw's standard places.
int FindDebugInfo(Dwfl_Module *mod, void **userdata, const char *modname, Dwarf_Addr base,
                  const char *fileName, const char *debugLink, GElf_Word crc,
                  char **debugInfoFileName) {
  const char *wanted = debugLink;
  // Declared out here because wanted may point into it until the search is over.
  std::string own;
  if (wanted == nullptr && fileName != nullptr) {
    own = std::string(FileNamePart(fileName)) + ".debug";
    wanted = own.c_str();
  }
  if (wanted != nullptr) {
    const std::string &path = TheEngine().searchPath;
    size_t from = 0;
    // With "/a::/b" this tries /a, skips the empty entry and tries /b; from then becomes 7, past
    // the size of 6, and the loop ends.
    while (from <= path.size()) {
      size_t to = path.find(':', from);
      if (to == std::string::npos) to = path.size();
      if (to > from) {
        std::string candidate = path.substr(from, to - from) + "/" + wanted;
        if (IsRegularFile(candidate)) {
          int fd = open(candidate.c_str(), O_RDONLY | O_CLOEXEC);
          if (fd >= 0) {
            *debugInfoFileName = strdup(candidate.c_str());
            // The descriptor and the malloc'd name both pass to libdwfl, so neither is released
            // here.
            return fd;
          }
        }
      }
      from = to + 1;
    }
  }
  return dwfl_standard_find_debuginfo(mod, userdata, modname, base, fileName, debugLink, crc,
                                      debugInfoFileName);
}

void DropTables() {
  TheEngine().tables.clear();
  TheEngine().tables.shrink_to_fit();
}

bool Begin(const char *searchPath, bool invade) {
  TheEngine().searchPath = searchPath != nullptr ? searchPath : "";
  TheEngine().invade = invade;
  TheEngine().callbacks.find_elf = dwfl_linux_proc_find_elf;
  TheEngine().callbacks.find_debuginfo = FindDebugInfo;
  TheEngine().callbacks.debuginfo_path = &TheEngine().debugPath;
  TheEngine().dwfl = dwfl_begin(&TheEngine().callbacks);
  if (TheEngine().dwfl == nullptr) return false;
  if (invade) {
    dwfl_report_begin(TheEngine().dwfl);
    const bool ok = dwfl_linux_proc_report(TheEngine().dwfl, getpid()) == 0;
    dwfl_report_end(TheEngine().dwfl, nullptr, nullptr);
    if (!ok) {
      dwfl_end(TheEngine().dwfl);
      TheEngine().dwfl = nullptr;
      return false;
    }
  }
  return true;
}

void End() {
  // The tables hold module pointers and names that belong to libdwfl, so they go before the
  // session does.
  DropTables();
  if (TheEngine().dwfl != nullptr) dwfl_end(TheEngine().dwfl);
  TheEngine().dwfl = nullptr;
  TheEngine().reported.clear();
  TheEngine().reported.shrink_to_fit();
  std::string().swap(TheEngine().searchPath);
}

void SetSearchPath(const char *searchPath) {
  TheEngine().searchPath = searchPath != nullptr ? searchPath : "";
}

bool ReportOne(const Reported &m) {
  return dwfl_report_elf(TheEngine().dwfl, FileNamePart(m.path.c_str()), m.path.c_str(), -1, m.bias,
                         false) != nullptr;
}

bool ReportModule(const char *path, uint64_t bias) {
  if (TheEngine().dwfl == nullptr) return false;
  for (const Reported &m : TheEngine().reported)
    if (m.bias == bias && m.path == path) return true;
  // The adding form keeps the modules already known; a plain dwfl_report_begin would drop those
  // not reported again.
  dwfl_report_begin_add(TheEngine().dwfl);
  Reported m{path, bias};
  const bool ok = ReportOne(m);
  dwfl_report_end(TheEngine().dwfl, nullptr, nullptr);
  if (ok) TheEngine().reported.push_back(std::move(m));
  return ok;
}

// A module leaves the engine by a new report without it.
bool DropModule(uint64_t bias) {
  if (TheEngine().dwfl == nullptr) return false;
  auto it = std::find_if(TheEngine().reported.begin(), TheEngine().reported.end(),
                         [&](const Reported &m) { return m.bias == bias; });
  if (it != TheEngine().reported.end()) TheEngine().reported.erase(it);
  // Ending the new report may free modules that the tables point to. Symbol names handed out by
  // SymbolOf end here too.
  DropTables();
  dwfl_report_begin(TheEngine().dwfl);
  bool ok = true;
  if (TheEngine().invade) ok = dwfl_linux_proc_report(TheEngine().dwfl, getpid()) == 0;
  // ReportOne stands first so that one failure does not keep the remaining modules from being
  // reported.
  for (const Reported &m : TheEngine().reported) ok = ReportOne(m) && ok;
  return dwfl_report_end(TheEngine().dwfl, nullptr, nullptr) == 0 && ok;
}

ModuleSymbols &TableOf(Dwfl_Module *mod) {
  for (ModuleSymbols &t : TheEngine().tables)
    if (t.module == mod) return t;
  ModuleSymbols t{mod};
  const int count = dwfl_module_getsymtab(mod);
  // Entry 0 of an ELF symbol table is the reserved null symbol. A failed read gives a negative
  // count, and the empty table is still kept, so it is not tried again.
  for (int i = 1; i < count; ++i) {
    GElf_Sym sym;
    GElf_Addr value = 0;
    const char *name = dwfl_module_getsym_info(mod, i, &sym, &value, nullptr, nullptr, nullptr);
    if (name == nullptr || name[0] == '\0' || sym.st_shndx == SHN_UNDEF) continue;
    const int type = GELF_ST_TYPE(sym.st_info);
    if (type != STT_FUNC && type != STT_GNU_IFUNC) continue;
    t.symbols.push_back({value, sym.st_size, name, nullptr});
  }
  std::sort(t.symbols.begin(), t.symbols.end(), [](const Symbol &a, const Symbol &b) {
    // At equal starts the larger comes first, so the backward walk in SymbolAt meets a zero-size
    // label before the sized function it shares a start with.
    return a.start != b.start ? a.start < b.start : a.size > b.size;
  });
  // The returned reference holds until the next table is added or the tables are dropped.
  TheEngine().tables.push_back(std::move(t));
  return TheEngine().tables.back();
}

Symbol *SymbolAt(ModuleSymbols &t, uint64_t address) {
  auto it = std::upper_bound(t.symbols.begin(), t.symbols.end(), address,
                             [](uint64_t a, const Symbol &s) { return a < s.start; });
  // Steps back over zero-size symbols, which cover one byte. With a function at 0x1000 of size
  // 0x40 and a label at 0x1010, address 0x1018 misses the label and finds the function.
  while (it != t.symbols.begin()) {
    --it;
    if (address < it->start + std::max<uint64_t>(it->size, 1)) return &*it;
    if (it->size != 0) break;  // a sized symbol ends before the address
  }
  return nullptr;
}

void SymbolOf(uint64_t address, SymbolAnswer *pAnswer) {
  *pAnswer = {};
  if (TheEngine().dwfl == nullptr || address == 0) return;
  // A return address is the byte after the call. If a function at 0x1000 of size 0x20 ends in a
  // call, the address is 0x1020, perhaps the next function's start; 0x101f is still inside the
  // caller.
  const uint64_t probe = address - 1;
  Dwfl_Module *mod = dwfl_addrmodule(TheEngine().dwfl, probe);
  if (mod == nullptr) return;
  if (Symbol *s = SymbolAt(TableOf(mod), probe); s != nullptr) {
    if (s->demangled == nullptr) {
      int status = 0;
      char *d = abi::__cxa_demangle(s->name, nullptr, nullptr, &status);
      // A name that does not demangle stands for itself, so it is not tried again, and the
      // destructor knows by the equal pointers not to free it.
      s->demangled = d != nullptr ? d : s->name;
    }
    pAnswer->symbol = s->demangled;
    pAnswer->symbolStart = s->start;
  }
  // Looked up apart from the symbol: without line data the answer can still hold a name, and the
  // other way round.
  if (Dwfl_Line *line = dwfl_module_getsrc(mod, probe); line != nullptr) {
    Dwarf_Addr lineStart = 0;
    int lineNumber = 0;
    const char *file = dwfl_lineinfo(line, &lineStart, &lineNumber, nullptr, nullptr, nullptr);
    if (file != nullptr) {
      pAnswer->file = file;
      pAnswer->line = static_cast<uint32_t>(lineNumber);
      pAnswer->lineStart = lineStart;
    }
  }
}

}  // namespace

[[gnu::noinline]] bool StackWalk(uint32_t skip, bool (*keep)(uint64_t, void *), void *context) {
  // With skip 0, the first address given to keep is therefore in StackWalk's caller.
  WalkState w{skip + 1, keep, context, false};  // + this function's own frame
  const _Unwind_Reason_Code rc = _Unwind_Backtrace(&WalkStep, &w);
  asm volatile("" ::: "memory");  // no tail call: this frame is counted
  return w.stopped || rc == _URC_END_OF_STACK;
}

const char *FileNamePart(const char *path) {
  const char *slash = strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

// Filled by position, so the order must follow the fields of SymbolSource.
const SymbolSource kSystemSymbols = {&ModuleOf,     &Begin,      &End,     &SetSearchPath,
                                     &ReportModule, &DropModule, &SymbolOf};
const SymbolSource *gSymbolSource = &kSystemSymbols;

}  // namespace yplat
