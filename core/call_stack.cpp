/*
 * Records the return addresses of the running thread and turns addresses into text with module,
 * symbol, file and line. Start-up decides from an environment variable whether a symbol session
 * begins, and builds the search path handed to it. Capture needs both the session and the capture
 * flag, takes no lock and hands out a plain address array; the text functions resolve such
 * addresses later through a replaceable symbol source. Session, search path and digit buffer share
 * one static state under one lock, and questions about loaded modules are put before that lock is
 * taken.
 */
#include "core/call_stack.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/lifecycle.h"
#include "core/startup_slots.h"
#include "platform/critical_section.h"
#include "platform/symbols.h"
#include "ycore/call_stack.h"

namespace ycore {
namespace {

constexpr int32_t kError = 2;
constexpr int32_t kInformation = 8;
constexpr uint32_t kMaxFrames = 256;
constexpr uint32_t kFrameGrowth = 32;
constexpr uint64_t kTextGrowth = 256;
constexpr uint64_t kMaxText = 0x7FFFFFFF;

struct CallStackState {
  std::atomic<uint32_t> capture;
  std::atomic<bool> symbols;  // capture reads it without the lock
  // False before start-up, after shutdown and when the environment turns symbols off; StackLock
  // then enters nothing.
  bool lockReady;
  yplat::CriticalSection lock;
  char *path;  // the symbol search path, ':'-separated, NUL-terminated
  uint32_t pathLength;
  uint32_t pathCapacity;
  // The largest 64-bit value takes 20 decimal or 16 hexadecimal digits, so either fits with its
  // NUL.
  char digits[24];
};

constinit CallStackState gStack = {};

bool CoreDebugOutput() { return gCore.coreDebugOutput != 0; }

const yplat::SymbolSource &Source() { return *yplat::gSymbolSource; }

// Every call into the symbol engine, every change of the search path and
// every use of the digit buffer happens under the lock.
class StackLock {
 public:
  StackLock() : held_(gStack.lockReady) {
    if (held_) yplat::CriticalSectionEnter(&gStack.lock);
  }
  ~StackLock() {
    if (held_) yplat::CriticalSectionLeave(&gStack.lock);
  }
  StackLock(const StackLock &) = delete;
  StackLock &operator=(const StackLock &) = delete;

 private:
  bool held_;
};

// Grows *pBuffer so that it holds needed + 1 bytes, by at least minDelta.
bool Grow(char **pBuffer, uint32_t *pCapacity, uint64_t needed, uint64_t minDelta,
          const char16_t *szCategory) {
  // needed leaves out the NUL, so a value equal to the capacity has to grow: 255 fits in 256
  // bytes, 256 does not.
  if (needed < *pCapacity) return true;
  // With capacity 256, needed 600 and minDelta 256, the shortfall of 345 wins and the new capacity
  // is 601.
  const uint64_t delta = needed + 1 - *pCapacity > minDelta ? needed + 1 - *pCapacity : minDelta;
  const uint64_t capacity = *pCapacity + delta;
  if (capacity > UINT32_MAX) {
    LogRaw(kError, szCategory, u"delta overflow");
    return false;
  }
  // realloc leaves the old block alone when it fails, so buffer and capacity change only after
  // success.
  char *grown = static_cast<char *>(realloc(*pBuffer, capacity));
  if (grown == nullptr) {
    LogRaw(kError, szCategory, u"realloc failed");
    return false;
  }
  *pBuffer = grown;
  *pCapacity = static_cast<uint32_t>(capacity);
  return true;
}

// Adds one entry to the search path unless an equal one is there.
bool AddEntry(const char *entry, uint64_t length) {
  if (length == 0) return false;
  for (uint32_t from = 0; from < gStack.pathLength;) {
    const char *start = gStack.path + from;
    const char *colon = static_cast<const char *>(memchr(start, ':', gStack.pathLength - from));
    const uint32_t n =
        colon != nullptr ? static_cast<uint32_t>(colon - start) : gStack.pathLength - from;
    if (n == length && memcmp(start, entry, length) == 0) return false;
    from += n + 1;
  }
  // "/a" plus "/bc" needs a colon: added is 4 and total 6, giving "/a:/bc". An empty path or one
  // ending in a colon gets none.
  const bool separate = gStack.pathLength > 0 && gStack.path[gStack.pathLength - 1] != ':';
  const uint64_t added = length + (separate ? 1 : 0);
  const uint64_t total = gStack.pathLength + added;
  if (total >= UINT32_MAX) {
    LogRaw(kError, u"YCallStackAddToSymPath", u"overflow");
    return false;
  }
  if (!Grow(&gStack.path, &gStack.pathCapacity, total, added > kTextGrowth ? added : kTextGrowth,
            u"YCallStackAddToSymPath"))
    return false;
  if (separate) gStack.path[gStack.pathLength++] = ':';
  memcpy(gStack.path + gStack.pathLength, entry, length);
  gStack.pathLength = static_cast<uint32_t>(total);
  gStack.path[gStack.pathLength] = '\0';
  return true;
}

// A growing 8-bit text from the malloc family.
struct Text {
  // There is no destructor, so p has to be handed on or freed by the function that holds the Text.
  char *p = nullptr;
  uint32_t length = 0;
  uint32_t capacity = 0;

  bool Add(const char *text) { return YCallStackAppendString(&p, &length, &capacity, text, -1); }
  // Uses the shared digit buffer, so the caller holds the lock; Add copies the digits before the
  // next number overwrites them.
  bool AddHex(uint64_t value, bool pad16) { return Add(YCallStackFormatNumber(value, pad16, 16)); }
};

// Symbol, then line information, or the symbol's displacement.
bool AddSymbolPart(Text *t, uint64_t address, const yplat::SymbolAnswer &s, bool compact) {
  if (s.symbol != nullptr) {
    if (!t->Add(s.symbol)) return false;
    if (compact && !(t->Add("+0x") && t->AddHex(address - s.symbolStart, false))) return false;
  } else if (!t->AddHex(address, true)) {
    return false;
  }
  if (s.file != nullptr)
    return YCallStackAppendLineInfo(s.file, s.line, address - s.lineStart, &t->p, &t->length,
                                    &t->capacity);
  // Without line information, a symbol f at 0x1000 and the address 0x1010 give "f + 0x10 bytes";
  // at the symbol's start the name stands alone.
  if (!compact && s.symbol != nullptr && address != s.symbolStart)
    return t->Add(" + 0x") && t->AddHex(address - s.symbolStart, false) && t->Add(" bytes");
  return true;
}

// A missing symbol or line is no failure: AddSymbolPart writes the bare address or leaves the line
// text out. The log lines appear only with debug output on.
void LookUpSymbol(uint64_t address, yplat::SymbolAnswer *s) {
  Source().symbolOf(address, s);
  if (!CoreDebugOutput()) return;
  if (s->symbol == nullptr) LogRaw(kInformation, u"YCallStackToString", u"SymFromAddr failed");
  if (s->file == nullptr)
    LogRaw(kInformation, u"YCallStackToString", u"SymGetLineFromAddr64 failed");
}

struct FrameWalk {
  uint64_t *frames;
  uint32_t count;
  uint32_t capacity;
};

bool KeepFrame(uint64_t address, void *context) {
  auto *w = static_cast<FrameWalk *>(context);
  if (w->count == kMaxFrames) return false;
  if (w->count == w->capacity) {
    // The limit is eight times the step, so a full walk reallocates eight times. On failure
    // w->frames still holds the old block with the addresses kept so far.
    auto *grown = static_cast<uint64_t *>(
        realloc(w->frames, (w->capacity + kFrameGrowth) * sizeof(uint64_t)));
    if (grown == nullptr) {
      LogRaw(kError, u"YCallStackCapture", u"realloc failed");
      return false;
    }
    w->frames = grown;
    w->capacity += kFrameGrowth;
  }
  w->frames[w->count++] = address;
  return true;
}

}  // namespace

// A value starting with '0' turns everything off, another value asks for capture and symbols, and
// with no value capture stays off and symbols depend on the debug file. The result is 0 even when
// the session fails to begin.
YResult YCallStackInit() {
  const char *value = EnvironmentGetVariableRaw("Y_CALL_STACK_USE_SYMBOLS");
  bool wanted = false;
  const bool invade = value != nullptr && value[0] != '0';
  if (value != nullptr && value[0] == '0') return 0;
  yplat::ModuleAnswer self{};
  const bool selfKnown = Source().moduleOf(reinterpret_cast<uint64_t>(&YCallStackInit), &self);
  if (invade) {
    gStack.capture.store(1, std::memory_order_relaxed);
    wanted = true;
  } else if (selfKnown) {
    // Unset: symbols only for a library with its debug file beside it.
    char debugPath[PATH_MAX];
    struct stat st;
    // For a library at /opt/liby.so this looks for the regular file /opt/liby.so.debug; a name cut
    // short by snprintf counts as absent.
    wanted = snprintf(debugPath, sizeof debugPath, "%s.debug", self.path) <
                 static_cast<int>(sizeof debugPath) &&
             stat(debugPath, &st) == 0 && S_ISREG(st.st_mode);
  }

  yplat::CriticalSectionInit(&gStack.lock);
  // Must come before the guard below, which enters the lock only when this flag is set.
  gStack.lockReady = true;
  StackLock lock;
  if (invade) {
    char cwd[PATH_MAX];
    // Entries go in as working directory, the two variables, then the directories of the
    // executable and of this library. The path has to be complete before begin receives it.
    if (getcwd(cwd, sizeof cwd) != nullptr) YCallStackAddPathToSymPath(cwd, -1);
    for (const char *name : {"_NT_SYMBOL_PATH", "_NT_ALTERNATE_SYMBOL_PATH"}) {
      if (const char *v = EnvironmentGetVariableRaw(name); v != nullptr)
        YCallStackAddPathToSymPath(v, -1);
    }
    YCallStackAddToSymPath(yplat::ExecutablePath(), -1);
    if (selfKnown) YCallStackAddToSymPath(self.path, -1);
  }
  if (wanted) {
    // The flag is raised only after begin succeeded; its release order pairs with the acquire
    // loads of threads that do not hold the lock.
    if (Source().begin(gStack.pathLength > 0 ? gStack.path : nullptr, invade))
      gStack.symbols.store(true, std::memory_order_release);
    else
      LogRaw(kError, u"YCallStackInit", u"SymInitialize failed");
  }
  return 0;
}

YResult YCallStackUninit() {
  if (!gStack.lockReady) return 0;
  {
    // The inner scope gives the lock back before it is deleted.
    StackLock lock;
    if (gStack.symbols.load(std::memory_order_relaxed)) {
      Source().end();
      gStack.symbols.store(false, std::memory_order_relaxed);
    }
    free(gStack.path);
    gStack.path = nullptr;
    gStack.pathLength = 0;
    gStack.pathCapacity = 0;
  }
  yplat::CriticalSectionDelete(&gStack.lock);
  gStack.lockReady = false;
  return 0;
}

void YCallStackAddModule(const void *pAddress) {
  if (!gStack.symbols.load(std::memory_order_acquire)) return;
  // The loader's lock first: a library constructor may register a module
  // while another thread holds the call-stack lock.
  yplat::ModuleAnswer m{};
  if (!Source().moduleOf(reinterpret_cast<uint64_t>(pAddress), &m)) return;
  StackLock lock;
  // Asked again, since the session may have ended between the first test and taking the lock.
  if (!gStack.symbols.load(std::memory_order_relaxed)) return;
  if (YCallStackAddToSymPath(m.path, -1)) Source().setSearchPath(gStack.path);
  if (!Source().reportModule(m.path, m.bias))
    LogRaw(kError, u"YCallStackAddModule", u"SymLoadModuleEx failed");
}

void YCallStackRemoveModule(const void *pAddress) {
  if (!gStack.symbols.load(std::memory_order_acquire)) return;
  yplat::ModuleAnswer m{};
  if (!Source().moduleOf(reinterpret_cast<uint64_t>(pAddress), &m)) {
    LogRaw(kError, u"YCallStackRemoveModule", u"GetModuleInformation failed");
    return;
  }
  StackLock lock;
  if (!gStack.symbols.load(std::memory_order_relaxed)) return;
  // The bias is the key under which YCallStackAddModule reported the module.
  if (!Source().dropModule(m.bias))
    LogRaw(kError, u"YCallStackRemoveModule", u"SymUnloadModule64 failed");
}

bool YCallStackAddToSymPath(const char *filePath, int64_t length) {
  if (filePath == nullptr) return false;
  const uint64_t n = length < 0 ? strlen(filePath) : static_cast<uint64_t>(length);
  // For "/usr/lib/a.so" the scan stops at 9, just past the last slash, and the entry is the first
  // 8 characters, "/usr/lib".
  uint64_t end = n;
  while (end > 0 && filePath[end - 1] != '/') --end;
  if (end <= 1) return false;  // no directory part, or the root
  // Start-up and YCallStackAddModule call this with the lock already held, so the critical section
  // has to be re-entrant.
  StackLock lock;
  return AddEntry(filePath, end - 1);
}

bool YCallStackAddPathToSymPath(const char *path, int64_t length) {
  if (path == nullptr) return false;
  const uint64_t n = length < 0 ? strlen(path) : static_cast<uint64_t>(length);
  StackLock lock;
  return AddEntry(path, n);
}

// Points into the live buffer: an added entry may move it and shutdown frees it.
const char *YCallStackSymPath() { return gStack.path != nullptr ? gStack.path : ""; }

bool YCallStackAppendString(char **pBuffer, uint32_t *pLength, uint32_t *pCapacity,
                            const char *text, int64_t textLength) {
  const uint64_t n = textLength < 0 ? strlen(text) : static_cast<uint64_t>(textLength);
  const uint64_t total = *pLength + n;
  if (total >= UINT32_MAX) {
    LogRaw(kError, u"YCallStackAppendString", u"Length overflow.");
    return false;
  }
  // text must not lie inside *pBuffer, because growing may move the buffer before the copy.
  if (!Grow(pBuffer, pCapacity, total, n > kTextGrowth ? n : kTextGrowth,
            u"YCallStackAppendString"))
    return false;
  memcpy(*pBuffer + *pLength, text, n);
  *pLength = static_cast<uint32_t>(total);
  (*pBuffer)[total] = '\0';
  return true;
}

bool YCallStackAppendLineInfo(const char *szFile, uint32_t line, uint64_t displacement,
                              char **pBuffer, uint32_t *pLength, uint32_t *pCapacity) {
  // Works on a copy of the three values and writes them back even on failure, because an append
  // that succeeded may have moved the buffer.
  Text t{*pBuffer, *pLength, *pCapacity};
  bool ok = t.Add(" in ") && t.Add(szFile) && t.Add(":line ") &&
            t.Add(YCallStackFormatNumber(line, false, 10));
  if (ok && displacement != 0)
    ok = t.Add(" + 0x") && t.AddHex(displacement, false) && t.Add(" bytes");
  *pBuffer = t.p;
  *pLength = t.length;
  *pCapacity = t.capacity;
  return ok;
}

// The result lasts until the next call. Digits are filled in from the end: 255 in base 16 gives
// "FF", with pad16 fourteen zeros in front. base may be at most 16, the number of digits in the
// table.
const char *YCallStackFormatNumber(uint64_t value, bool pad16, uint32_t base) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char *end = gStack.digits + sizeof gStack.digits - 1;
  char *p = end;
  *p = '\0';
  do {
    *--p = kDigits[value % base];
    value /= base;
  } while (value != 0);
  if (pad16)
    while (end - p < 16) *--p = '0';
  return p;
}

bool YCallStackSymbolsInitialized() { return gStack.symbols.load(std::memory_order_acquire); }

void YCallStackUseSourceForTesting(const yplat::SymbolSource *pSource, bool symbols) {
  yplat::gSymbolSource = pSource != nullptr ? pSource : &yplat::kSystemSymbols;
  gStack.symbols.store(symbols, std::memory_order_release);
}

}  // namespace ycore

using namespace ycore;

// noinline keeps this function a frame of its own, which the raised skip count below relies on.
Y_API __attribute__((noinline)) uint64_t *YCallStackCapture(int32_t skipFrames, uint32_t *pFrameCount) {
  if (pFrameCount == nullptr) {
    LogRaw(kError, u"YCallStackCapture", u"pFrameCount in NULL");
    return nullptr;
  }
  *pFrameCount = 0;
  if (!gStack.symbols.load(std::memory_order_acquire) ||
      gStack.capture.load(std::memory_order_relaxed) == 0)
    return nullptr;
  // The walk takes no lock: the unwinder is safe on many threads.
  uint32_t skip = skipFrames < 0 ? 0 : static_cast<uint32_t>(skipFrames);
  if (skip != 0x7FFFFFFF) ++skip;  // this function's own frame
  FrameWalk w{nullptr, 0, 0};
  // A failed walk is logged but not discarded: addresses kept before the failure are still
  // returned.
  if (!yplat::StackWalk(skip, &KeepFrame, &w) && CoreDebugOutput())
    LogRaw(kError, u"YCallStackCapture", u"StackWalk64 failed");
  *pFrameCount = w.count;
  if (w.count == 0) {
    free(w.frames);
    return nullptr;
  }
  asm volatile("" ::: "memory");  // no tail call: this frame is counted
  // The array comes from realloc and now belongs to the caller.
  return w.frames;
}

Y_API char *YCallStackToString(const uint64_t *arFrames, int32_t frameCount, uint32_t *pLength) {
  if (pLength == nullptr) {
    LogRaw(kError, u"YCallStackToString", u"pLength is NULL");
    return nullptr;
  }
  *pLength = 0;
  // A null array with count 0 passes both checks and ends in a null result without a log line.
  if (arFrames != nullptr && frameCount < 0) {
    LogRaw(kError, u"YCallStackToString", u"frameCount is less than zero");
    return nullptr;
  }
  if (arFrames == nullptr && frameCount != 0) {
    LogRaw(kError, u"YCallStackToString", u"arFrames is NULL");
    return nullptr;
  }
  if (!gStack.symbols.load(std::memory_order_acquire)) {
    if (frameCount != 0)
      LogRaw(kError, u"YCallStackToString", u"symbols are not initialized");
    return nullptr;
  }
  if (frameCount == 0) return nullptr;
  // The loaded objects first, outside the lock (the loader's lock).
  auto *modules = static_cast<yplat::ModuleAnswer *>(
      malloc(static_cast<size_t>(frameCount) * sizeof(yplat::ModuleAnswer)));
  if (modules == nullptr) {
    LogRaw(kError, u"YCallStackToString", u"realloc failed");
    return nullptr;
  }
  for (int32_t i = 0; i < frameCount; ++i)
    if (!Source().moduleOf(arFrames[i], &modules[i])) modules[i].path = nullptr;
  Text t;
  {
    StackLock lock;
    // A finished frame reads like "   at liby.so!f + 0x10 bytes"; the module part is left out when
    // the address lies in no known module.
    for (int32_t i = 0; i < frameCount; ++i) {
      yplat::SymbolAnswer s{};
      LookUpSymbol(arFrames[i], &s);
      const bool ok = t.Add("   at ") &&
                      (modules[i].path == nullptr ||
                       (t.Add(yplat::FileNamePart(modules[i].path)) && t.Add("!"))) &&
                      AddSymbolPart(&t, arFrames[i], s, false) && t.Add("\r\n");
      // A failed append ends the loop, and the text built so far is still returned.
      if (!ok) break;
    }
  }
  free(modules);
  if (t.length > kMaxText) {
    free(t.p);
    LogRaw(kError, u"YCallStackToString", u"overflow");
    return nullptr;
  }
  *pLength = t.length;
  return t.p;
}

Y_API char *YCallStackFramesToString(const uint64_t *arFrames, int32_t frameCount,
                                     uint32_t *pLength) {
  return YCallStackToString(arFrames, frameCount, pLength);
}

// Yields "liby.so!f+0x10" with a symbol, "liby.so+0x1234" with only the module, and null when
// neither is known.
Y_API char *YCallStackAddressToString(uint64_t address) {
  yplat::ModuleAnswer m{};
  const bool known = Source().moduleOf(address, &m);
  Text t;
  StackLock lock;
  if (known && !t.Add(yplat::FileNamePart(m.path))) return t.p;
  yplat::SymbolAnswer s{};
  if (gStack.symbols.load(std::memory_order_relaxed)) Source().symbolOf(address, &s);
  if (s.symbol != nullptr) {
    if (t.Add("!")) AddSymbolPart(&t, address, s, true);
    return t.p;
  }
  if (!known) return nullptr;
  t.Add("+0x") && t.AddHex(address - m.base, false);
  return t.p;
}

Y_API void YCallStackSetCaptureEnabled(uint32_t value) {
  gStack.capture.store(value, std::memory_order_relaxed);
}

// Tells of the flag alone: capture can be enabled here and still return null because symbols are
// off.
Y_API YBoolean YCallStackIsCaptureDisabled() {
  return gStack.capture.load(std::memory_order_relaxed) == 0;
}
