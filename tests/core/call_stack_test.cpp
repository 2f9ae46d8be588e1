// Call-stack capture and text: the text formats over fed symbol answers, the
// search path, and capture and symbols under each setting of the switch.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "core/call_stack.h"
#include "platform/debug_sink.h"
#include "platform/symbols.h"
#include "ytest.h"

namespace {

// ---- fed answers -----------------------------------------------------------

constexpr uint64_t kBase = 0x7F0000000000;

// One prepared answer, keyed by address; the other members are copied in this order into the
// symbol answer.
struct Fed {
  uint64_t address;
  const char *symbol;
  uint64_t symbolStart;
  const char *file;
  uint32_t line;
  uint64_t lineStart;
};

// The rows cover an address without a symbol, one 0x2C bytes into a symbol, one exactly at a
// symbol's start, and one with a source line. In the last, the address lies 0x10 past the symbol
// but 5 past the start of its line, so the two offsets can't be confused.
constexpr Fed kFed[] = {
    {kBase + 0x1A40, nullptr, 0, nullptr, 0, 0},
    {kBase + 0x2000 + 0x2C, "main", kBase + 0x2000, nullptr, 0, 0},
    {kBase + 0x3000, "main", kBase + 0x3000, nullptr, 0, 0},
    {kBase + 0x4000 + 0x10, "Open", kBase + 0x4000, "io.c", 12, kBase + 0x4000 + 0x10 - 5},
};

// The pretend module covers 0x100000 bytes from kBase, end excluded. An address such as 0x10
// belongs to no module and takes the path without a module name.
bool FedModule(uint64_t address, yplat::ModuleAnswer *p) {
  if (address < kBase || address >= kBase + 0x100000) return false;
  *p = {"/opt/x/libx.so", kBase, kBase};
  return true;
}

void FedSymbol(uint64_t address, yplat::SymbolAnswer *p) {
  *p = {};
  // Only an exact address matches; otherwise the answer stays empty, which means a module is known
  // but no symbol.
  for (const Fed &f : kFed) {
    if (f.address != address) continue;
    *p = {f.symbol, f.symbolStart, f.file, f.line, f.lineStart};
  }
}

// The entries are positional. The lambdas capture nothing, so they convert to plain function
// pointers, and they answer success without touching the real symbol machinery.
const yplat::SymbolSource kFedSource = {
    &FedModule, [](const char *, bool) { return true; }, [] {}, [](const char *) {},
    [](const char *, uint64_t) { return true; }, [](uint64_t) { return true; }, &FedSymbol};

struct FedSymbols : ::testing::Test {
  // The source is process-wide state, so TearDown has to put it back or later tests would read the
  // fed answers.
  void SetUp() override { ycore::YCallStackUseSourceForTesting(&kFedSource, true); }
  // The test process starts without symbols (the switch is unset).
  void TearDown() override { ycore::YCallStackUseSourceForTesting(nullptr, false); }
};

// Takes ownership of a malloc'ed text. Null turns into a visible marker, so that a missing text
// can be compared like the others.
std::string Take(char *text) {
  std::string s = text != nullptr ? text : "<null>";
  free(text);
  return s;
}

// The two formats treat offsets differently. At 0x3000, the start of main, the frame text drops
// the offset while the compact one writes +0x0. Without a symbol the frame text prints the full
// 16-digit address and the compact text prints the offset in the module, 0x1A40. Without a module
// the frame text is the bare address and the compact call returns null.
TEST_F(FedSymbols, FrameAndAddressTexts) {
  struct Case {
    uint64_t address;
    const char *frame;
    const char *compact;
  } const cases[] = {
      {kBase + 0x1A40, "   at libx.so!00007F0000001A40\r\n", "libx.so+0x1A40"},
      {kBase + 0x202C, "   at libx.so!main + 0x2C bytes\r\n", "libx.so!main+0x2C"},
      {kBase + 0x3000, "   at libx.so!main\r\n", "libx.so!main+0x0"},
      {kBase + 0x4010, "   at libx.so!Open in io.c:line 12 + 0x5 bytes\r\n",
       "libx.so!Open+0x10 in io.c:line 12 + 0x5 bytes"},
      {0x10, "   at 0000000000000010\r\n", "<null>"},
  };
  std::string all;
  uint64_t frames[std::size(cases)];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case &c = cases[i];
    SCOPED_TRACE(c.frame);
    uint32_t length = 0;
    EXPECT_EQ(Take(YCallStackToString(&c.address, 1, &length)), c.frame);
    // The length leaves out the terminating zero.
    EXPECT_EQ(length, strlen(c.frame));
    EXPECT_EQ(Take(YCallStackAddressToString(c.address)), c.compact);
    frames[i] = c.address;
    all += c.frame;
  }
  uint32_t length = 0;
  // Several frames are joined with nothing added: the line ends already belong to each frame's
  // text.
  EXPECT_EQ(Take(YCallStackFramesToString(frames, std::size(frames), &length)), all);
}

TEST_F(FedSymbols, ArgumentChecksLogAndReturnNull) {
  std::string log;
  // The fake collects narrow and wide output into one string, with the log passed along as the
  // context pointer. Wide units are cut to a char, which is enough for the ASCII messages expected
  // here.
  yplat::DebuggerFake fake{true, [](void *c, const char *t, size_t n) {
                             static_cast<std::string *>(c)->append(t, n);
                           },
                           [](void *c, const char16_t *t, size_t n) {
                             for (size_t i = 0; i < n; ++i)
                               static_cast<std::string *>(c)->push_back(static_cast<char>(t[i]));
                           },
                           &log};
  yplat::SetDebuggerFake(&fake);
  const uint64_t frame = kBase;
  // Starts at 7 so that the zero written for a refused count can be seen.
  uint32_t length = 7;
  EXPECT_EQ(YCallStackToString(&frame, 1, nullptr), nullptr);
  EXPECT_EQ(YCallStackToString(&frame, -1, &length), nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(YCallStackToString(nullptr, 2, &length), nullptr);
  EXPECT_EQ(YCallStackToString(nullptr, 0, &length), nullptr);
  EXPECT_EQ(YCallStackCapture(0, nullptr), nullptr);
  // The fake and its log are locals, so they must be unhooked before this function returns.
  yplat::SetDebuggerFake(nullptr);
  // Five calls return null but four lines are logged: a null array with a count of 0 is an empty
  // request, not an error.
  EXPECT_EQ(log,
            "ERROR: YCallStackToString: pLength is NULL\r\n"
            "ERROR: YCallStackToString: frameCount is less than zero\r\n"
            "ERROR: YCallStackToString: arFrames is NULL\r\n"
            "ERROR: YCallStackCapture: pFrameCount in NULL\r\n");
}

// The directory part is what gets stored, so a second file from /d/x adds nothing, while /d/X
// counts as another directory because case matters. A name without a directory and a file directly
// under the root are refused. The final comparison needs the path to be empty when the test
// starts.
TEST(CallStackSymPath, EntriesAreDirectoriesOnceEach) {
  EXPECT_TRUE(ycore::YCallStackAddToSymPath("/d/x/a.so", -1));
  EXPECT_FALSE(ycore::YCallStackAddToSymPath("/d/x/a.so", -1));
  EXPECT_TRUE(ycore::YCallStackAddToSymPath("/d/X/b.so", -1));
  EXPECT_FALSE(ycore::YCallStackAddToSymPath("a.so", -1));
  EXPECT_FALSE(ycore::YCallStackAddToSymPath("/a.so", -1));
  EXPECT_FALSE(ycore::YCallStackAddPathToSymPath("/d/X", 4));
  EXPECT_FALSE(ycore::YCallStackAddPathToSymPath("", 0));
  EXPECT_STREQ(ycore::YCallStackSymPath(), "/d/x:/d/X");
}

// ---- the switch, in children that start symbol handling again -------------

void RestartWith(const char *value) {
  // The variable has to change between Uninit and Init, so that the new start sees the new value.
  // This alters the whole process, so call it in a child.
  ycore::YCallStackUninit();
  if (value != nullptr)
    setenv("Y_CALL_STACK_USE_SYMBOLS", value, 1);
  else
    unsetenv("Y_CALL_STACK_USE_SYMBOLS");
  ycore::YCallStackInit();
}

}  // namespace

extern "C" {

// C linkage keeps the symbol name unmangled for the text search, and noinline gives the function a
// frame of its own. The asm statement after the call prevents a tail call, which would remove that
// frame. The negative skip count acts like 0: the first frame is still this function.
[[gnu::noinline]] uint64_t *CaptureHere(uint32_t *pCount) {
  uint64_t *frames = YCallStackCapture(-5, pCount);
  asm volatile("" ::: "memory");
  return frames;
}

// Depth 300 puts 301 frames of this function on the stack, more than the 256 a capture returns.
// The asm statement keeps the recursion from being turned into a loop.
[[gnu::noinline]] uint64_t *CaptureDeep(int depth, uint32_t *pCount) {
  uint64_t *frames = depth == 0 ? YCallStackCapture(0, pCount) : CaptureDeep(depth - 1, pCount);
  asm volatile("" ::: "memory");
  return frames;
}

// Captures and formats its own stack, so its own frame comes first. The caller deletes the string;
// a null text becomes an empty one, which fails the comparison instead of crashing it.
[[gnu::noinline]] std::string *StackOfF() {
  uint32_t count = 0;
  uint64_t *frames = YCallStackCapture(0, &count);
  uint32_t length = 0;
  char *text = YCallStackToString(frames, static_cast<int32_t>(count), &length);
  auto *s = new std::string(text != nullptr ? text : "");
  free(text);
  free(frames);
  return s;
}
}

namespace {

TEST(CallStackSwitch, ZeroTurnsCaptureAndSymbolsOff) {
  EXPECT_EQ(ytest::RunInChild([] {
              RestartWith("0");
              // Enabling capture afterwards must not override the switch: the capture below still
              // gives null and sets the count from 9 to 0.
              YCallStackSetCaptureEnabled(1);
              uint32_t count = 9;
              CHILD_CHECK(YCallStackCapture(0, &count) == nullptr && count == 0);
              // Static, because the lambdas may not capture if they are to become function
              // pointers.
              static std::string log;
              static const yplat::DebuggerFake fake{
                  true, [](void *, const char *t, size_t n) { log.append(t, n); },
                  [](void *, const char16_t *t, size_t n) {
                    for (size_t i = 0; i < n; ++i) log.push_back(static_cast<char>(t[i]));
                  },
                  nullptr};
              yplat::SetDebuggerFake(&fake);
              const uint64_t frame = reinterpret_cast<uint64_t>(&RestartWith);
              uint32_t length = 0;
              CHILD_CHECK(YCallStackToString(&frame, 1, &length) == nullptr && length == 0);
              yplat::SetDebuggerFake(nullptr);
              CHILD_CHECK(log == "ERROR: YCallStackToString: symbols are not initialized\r\n");
              // Leaves the child at once with the status the parent expects, without running exit
              // handlers or static destructors.
              _exit(0);
            }),
            0);
}

TEST(CallStackSwitch, OneCapturesWithSymbolsAndLines) {
  EXPECT_EQ(ytest::RunInChild([] {
              RestartWith("1");
              CHILD_CHECK(!YCallStackIsCaptureDisabled());
              uint32_t count = 0;
              uint64_t *frames = CaptureHere(&count);
              CHILD_CHECK(frames != nullptr && count > 1);
              std::string first = Take(YCallStackAddressToString(frames[0]));
              free(frames);
              CHILD_CHECK(first.find("!CaptureHere+0x") != std::string::npos);

              frames = CaptureDeep(300, &count);
              CHILD_CHECK(count == 256);
              // The innermost call is frame 0, so frame 255 is the call with depth 255, still
              // inside the recursion. The limit therefore cuts off the outer frames and keeps the
              // inner ones.
              std::string deep = Take(YCallStackAddressToString(frames[255]));
              free(frames);
              CHILD_CHECK(deep.find("!CaptureDeep+0x") != std::string::npos);

              std::string *stack = StackOfF();
              const std::string exe = yplat::FileNamePart(yplat::ExecutablePath());
              const std::string head = "   at " + exe + "!StackOfF in ";
              CHILD_CHECK(stack->compare(0, head.size(), head) == 0);
              // Looks at the first line only, and leaves the line number itself open so that edits
              // to this source don't break the test.
              const size_t eol = stack->find("\r\n");
              CHILD_CHECK(stack->substr(0, eol).find("call_stack_test.cpp:line ") !=
                          std::string::npos);
              delete stack;
              _exit(0);
            }),
            0);
}

// Unset: a library copy has symbols only with its debug file beside it.
TEST(CallStackSwitch, UnsetNeedsTheDebugFileBesideTheLibrary) {
  EXPECT_EQ(ytest::RunInChild([] {
              // Cleared before dlopen, so the freshly loaded copy starts with the variable unset.
              unsetenv("Y_CALL_STACK_USE_SYMBOLS");
              const std::string source = std::string(YCORE_TEST_BINARY_DIR) + "/libYCore.so";
              for (bool withDebugFile : {false, true}) {
                // mkdtemp writes the final name into this array, so each round needs a fresh
                // template.
                char dir[] = "/tmp/ycore-stack-XXXXXX";
                CHILD_CHECK(mkdtemp(dir) != nullptr);
                const std::string copy = std::string(dir) + "/libYCore.so";
                {
                  // The inner block closes both streams, so that the copy is completely written
                  // before it is loaded.
                  std::ifstream in(source, std::ios::binary);
                  std::ofstream out(copy, std::ios::binary);
                  out << in.rdbuf();
                }
                // An empty file will do: its presence decides here, not its content.
                if (withDebugFile) std::ofstream(copy + ".debug") << "";
                void *library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
                CHILD_CHECK(library != nullptr);
                // Looked up in the loaded copy, because a direct call would reach the library this
                // test is linked with and its separate state.
                auto capture = reinterpret_cast<uint64_t *(*)(int32_t, uint32_t *)>(
                    dlsym(library, "YCallStackCapture"));
                auto enable =
                    reinterpret_cast<void (*)(uint32_t)>(dlsym(library, "YCallStackSetCaptureEnabled"));
                auto disabled =
                    reinterpret_cast<YBoolean (*)()>(dlsym(library, "YCallStackIsCaptureDisabled"));
                CHILD_CHECK(capture != nullptr && enable != nullptr && disabled != nullptr);
                CHILD_CHECK(disabled() != 0);
                enable(1);
                uint32_t count = 0;
                uint64_t *frames = capture(0, &count);
                // Enabling was requested in both rounds, yet frames come back only in the round
                // with the debug file.
                CHILD_CHECK((frames != nullptr) == withDebugFile);
                free(frames);
                // The three function pointers are dead from here on. The files go before the
                // directory, since rmdir needs it empty; in the first round there is no debug file
                // and that unlink simply fails.
                dlclose(library);
                unlink((copy + ".debug").c_str());
                unlink(copy.c_str());
                rmdir(dir);
              }
              _exit(0);
            }),
            0);
}

}  // namespace
