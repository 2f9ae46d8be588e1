/*
 * Exercises the per-thread last-error slot: the setters that fill it, the getter that hands its
 * error out, the mapping of operating-system codes and the debugger report. A typical test records
 * an error, takes the whole chain with ytest::TakeLastError, which empties the slot, and compares
 * the records from the newest inwards. Slot and reference counts are shared state within a thread,
 * so an error left behind can end up in a later chain when a COM setter or Y_ERROR_KEEP_PREVIOUS
 * keeps it. Shutdown is tried in a child process, because the other tests need a running core.
 */
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/call_stack.h"
#include "core/floor_seams.h"
#include "core/last_error.h"
#include "diagnostics/debug_raw.h"
#include "platform/com_error_info.h"
#include "platform/debug_sink.h"
#include "ycore/core.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

// Reads the count straight from the object, without taking a reference, so looking does not change
// the number. The read is not synchronised: compare it only while no other thread uses the object.
int32_t RefCount(HYObject h) { return static_cast<YObject *>(h)->refCount; }

// The thread's last error taken out, released at the end of the scope.
class TakenError {
 public:
  // The getter moves the slot's reference into h_, so this object becomes its owner. An empty slot
  // leaves h_ null.
  TakenError() { YErrorGetLastEx(0, &h_); }
  ~TakenError() {
    if (h_ != nullptr) YObjectUnref(h_);
  }
  // A copy would hold the same single reference, and the two destructors would release it twice.
  TakenError(const TakenError &) = delete;
  TakenError &operator=(const TakenError &) = delete;
  HYError get() const { return h_; }

 private:
  HYError h_ = nullptr;
};

int32_t EntryCount(HYError h) {
  // Starts at -1, so a call that leaves n alone cannot be mistaken for an error with an empty
  // stack.
  int32_t n = -1;
  YErrorGetCallStackCount(h, &n);
  return n;
}

void *EntryAddress(HYError h, int32_t index) {
  // Null stands for a failed lookup; LiesIn rejects it, because 0 is not above the function's
  // address. Addr is read after the dispose, which therefore has to leave that field in place.
  YCallStackEntry entry{};
  if (YErrorGetCallStackEntry(h, index, &entry) < 0) return nullptr;
  YCallStackEntryDispose(&entry);
  return entry.Addr;
}

// Reporters: the address a setter appends lies within their code.
// The empty asm after each call keeps it from becoming a tail jump.
[[gnu::noinline]] YResult ReportW(uint32_t flags) {
  // The noinline attribute matters as much as the asm: inlined into a test body, the call would
  // return to an address there and not behind this function's start.
  YResult r = YErrorSetLastW(-13, u"bad", nullptr, 0, nullptr, flags);
  __asm__ volatile("" : : "r"(r) : "memory");
  return r;
}
[[gnu::noinline]] YResult ReportCPA() {
  YResult r = YErrorSetLastCPA(-11, "hList");
  __asm__ volatile("" : : "r"(r) : "memory");
  return r;
}

bool LiesIn(void *address, void *function) {
  // Accepts the 63 bytes after the function's first one: for a function at 0x1000, 0x1001 to
  // 0x103F. The start itself is excluded because a return address follows a call instruction. The
  // reporters must stay short enough for their call to end within that window.
  auto a = reinterpret_cast<uintptr_t>(address);
  auto f = reinterpret_cast<uintptr_t>(function);
  return a > f && a < f + 64;
}

// The CPA form takes no message, so each expected text is the default of its code. The setter also
// hands the code back, which lets a caller record and return in one statement.
TEST(LastError, CFormsRecordCodeMessageAndParameter) {
  struct Case {
    YResult code;
    const char *param;
    const char *message;
  } cases[] = {
      {-10, "x", "Argument is invalid"},
      {-11, "hList", "Argument is NULL"},
      {-12, "index", "Argument is out of range"},
      {-16, "kind", "Invalid enum value"},
      {-13, "text", "Argument format is invalid"},  // default message
      {-4, "size", "Out of memory"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(YErrorSetLastCPA(c.code, c.param), c.code);
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
  }
  EXPECT_EQ(YErrorSetLastC(-4), -4);
  EXPECT_LAST_ERROR(-4, "Out of memory", "");
  EXPECT_EQ(YErrorSetLastCMA(-7, "YList is busy"), -7);
  EXPECT_LAST_ERROR(-7, "YList is busy");
  // The result is -1 while the record keeps 3, so a caller that tests the result for failure still
  // sees one.
  EXPECT_EQ(YErrorSetLastCMA(3, "done"), -1);  // a message makes a non-negative code recordable
  EXPECT_LAST_ERROR(3, "done");
}

// Each half records -1 first. The empty slot afterwards then shows that the refused code removed
// the older error, and not merely that it added nothing.
TEST(LastError, NonNegativeCodeWithoutMessageLeavesNoError) {
  YErrorSetLastC(-1);
  EXPECT_EQ(YErrorSetLastC(5), -1);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  YErrorSetLastC(-1);
  // Zero is refused like 5, and giving a parameter does not change that; a message would.
  EXPECT_EQ(YErrorSetLastCPA(0, "p"), -1);
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(LastError, GetLastExHandsTheErrorOutOnce) {
  YErrorSetLastCPA(-11, "hList");
  HYError first = nullptr;
  ASSERT_EQ(YErrorGetLastEx(0, &first), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(RefCount(first), 1);  // the slot's reference, handed over
  // Starts as a non-null value, so the null check below shows that the getter writes the output
  // even when the slot is empty.
  HYError second = reinterpret_cast<HYError>(1);
  EXPECT_EQ(YErrorGetLastEx(0, &second), 0);
  EXPECT_EQ(second, nullptr);
  YObjectUnref(first);
  // A null output pointer gives -11 as a result alone; asking for an error must not create one
  // here.
  EXPECT_EQ(YErrorGetLastEx(0, nullptr), -11);
  EXPECT_TRUE(ytest::TakeLastError().empty());  // unrecorded
}

TEST(LastError, PreviousErrorIsReleasedOrKept) {
  YErrorSetLastC(-4);
  HYError first = nullptr;
  YErrorGetLastEx(0, &first);
  // The setter takes a reference of its own: the count goes from our 1 to 2, and we still have to
  // release ours at the end.
  ASSERT_EQ(YErrorSetLastEx(first, Y_ERROR_NO_CALL_STACK), 0);  // back, and ours kept
  EXPECT_EQ(RefCount(first), 2);
  YErrorSetLastC(-3);
  EXPECT_EQ(RefCount(first), 1);  // replaced and released
  ytest::ClearLastError();

  ASSERT_EQ(YErrorSetLastEx(first, Y_ERROR_NO_CALL_STACK), 0);
  // The slot's reference moves into the new error as its inner one, so the count stays at 2.
  // Without the flag the old error would be released and the count would fall to 1.
  YErrorSetLastA(-2, "outer", nullptr, 0, nullptr, Y_ERROR_KEEP_PREVIOUS);
  EXPECT_EQ(RefCount(first), 2);  // now the inner error of -2
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].code, -2);
  EXPECT_EQ(chain[0].message, "outer");
  EXPECT_EQ(chain[1].code, -4);
  // The chain variable still exists here, so it holds copies of the fields and no references;
  // taking it released both records from the slot.
  EXPECT_EQ(RefCount(first), 1);
  YObjectUnref(first);
}

TEST(LastError, SetLastExWithNullEmptiesTheSlot) {
  YErrorSetLastC(-4);
  // A null handle is a request to clear, so it succeeds with 0 where other null arguments give
  // -11.
  EXPECT_EQ(YErrorSetLastEx(nullptr, 0), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
}

TEST(LastError, TextFormsRecordEveryField) {
  // The parameter string is built in this local header, which must outlive its uses through
  // hParam. The message string is created without one, so the forms meet both kinds.
  YString header;
  HYString hParam = nullptr, hMessage = nullptr;
  ASSERT_EQ(YStringCreateWrapperA("p", -1, &header, &hParam), 0);
  ASSERT_EQ(YStringCreateFromStrOrCharsA("m", -1, &hMessage), 0);
  // The seven forms differ in which texts arrive as 8-bit text, 16-bit text or string handles.
  // They must leave identical records, so one set of expectations serves them all.
  const std::vector<std::function<YResult()>> forms = {
      [] { return YErrorSetLastA(-14, "m", "p", 7, "   at X\r\n", 0); },
      [] { return YErrorSetLastW(-14, u"m", u"p", 7, u"   at X\r\n", 0); },
      [&] { return YErrorSetLastPNA(-14, "m", hParam, 7, "   at X\r\n", 0); },
      [&] { return YErrorSetLastPNW(-14, u"m", hParam, 7, u"   at X\r\n", 0); },
      [&] { return YErrorSetLastMPNA(-14, hMessage, hParam, 7, "   at X\r\n", 0); },
      [&] { return YErrorSetLastMPNW(-14, hMessage, hParam, 7, u"   at X\r\n", 0); },
      [&] {
        // This form takes the stack as a handle too. The handle is freed before the record is
        // read, so the check below also shows that the error does not depend on the caller's
        // reference.
        HYString hStack = nullptr;
        YStringCreateFromStrOrCharsW(u"   at X\r\n", -1, &hStack);
        YResult r = YErrorSetLastN(-14, hMessage, hParam, 7, hStack, 0);
        YStringFree(hStack);
        return r;
      },
  };
  for (size_t i = 0; i < forms.size(); ++i) {
    EXPECT_EQ(forms[i](), -14) << i;
    auto chain = ytest::TakeLastError();
    ASSERT_EQ(chain.size(), 1u) << i;
    EXPECT_EQ(chain[0].message, "m") << i;
    EXPECT_EQ(chain[0].param, "p") << i;
    EXPECT_EQ(chain[0].externalError, 7) << i;
    EXPECT_EQ(chain[0].externalCallStack, "   at X\r\n") << i;
  }
  EXPECT_EQ(static_cast<YString *>(hMessage)->refCount, 1);  // no error keeps a caller's string
  YStringFree(hMessage);
  YStringFree(hParam);
}

TEST(LastError, WithCaptureOffTheSetterAppendsItsCaller) {
  // The entry counts below hold only with capture off, so the test stops here if it was left on.
  ASSERT_TRUE(YCallStackIsCaptureDisabled());
  ReportW(0);
  {
    // The inner scope takes the error out and releases it before the next reporter runs.
    TakenError e;
    ASSERT_EQ(EntryCount(e.get()), 1);
    EXPECT_TRUE(LiesIn(EntryAddress(e.get(), 0), reinterpret_cast<void *>(&ReportW)));
  }
  ReportCPA();
  {
    TakenError e;
    ASSERT_EQ(EntryCount(e.get()), 1);
    EXPECT_TRUE(LiesIn(EntryAddress(e.get(), 0), reinterpret_cast<void *>(&ReportCPA)));
  }
  // The flag suppresses the appended caller as well, which leaves no entry at all.
  ReportW(Y_ERROR_NO_CALL_STACK);
  {
    TakenError e;
    EXPECT_EQ(EntryCount(e.get()), 0);
  }
  YCallStackSetCaptureEnabled(1);
  ReportW(0);
  // Capture goes off again right after the one call, restoring the state that this test requires
  // at its start.
  YCallStackSetCaptureEnabled(0);
  TakenError e;
  EXPECT_EQ(EntryCount(e.get()), 0);  // a captured stack takes its place
}

TEST(LastError, NothingIsRecordedInsideTheGuard) {
  YErrorSetLastCPA(-11, "hList");
  {
    ycore::ErrorGuard guard;
    ASSERT_TRUE(guard.Held());
    // Codes are still mapped and returned under the guard (Win32 2 gives -21, the COM code -24);
    // just the recording is left out, so callers can go on returning the result.
    EXPECT_EQ(YErrorSetLastC(-4), -4);
    EXPECT_EQ(YErrorSetWin32W(2, nullptr, u"path", nullptr, 0), -21);
    EXPECT_EQ(YErrorSetComN(static_cast<int32_t>(0x80070005), nullptr, nullptr, nullptr, 0),
              -24);
    // The thread already holds the guard, so a second one does not get it. It is destroyed first,
    // while the outer guard is still in force.
    ycore::ErrorGuard nested;
    EXPECT_FALSE(nested.Held());
  }
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hList");
}

// One row per outside code: the result and the chain, newest first.
struct OutsideCase {
  const char *name;
  std::function<YResult()> call;
  YResult result;
  // The three vectors run in parallel, one element per record. ExpectChain compares the chain's
  // length with this one alone, so a row must give all three the same length.
  std::vector<YResult> codes;
  std::vector<int32_t> externals;
  std::vector<std::string> params;
};

void ExpectChain(const OutsideCase &c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(c.call(), c.result);
  auto chain = ytest::TakeLastError();
  // The assertion returns from this helper only: it keeps the loop below within the vectors and
  // lets the remaining rows run.
  ASSERT_EQ(chain.size(), c.codes.size());
  for (size_t i = 0; i < chain.size(); ++i) {
    EXPECT_EQ(chain[i].code, c.codes[i]) << i;
    EXPECT_EQ(chain[i].externalError, c.externals[i]) << i;
    EXPECT_EQ(chain[i].param, c.params[i]) << i;
  }
}

TEST(LastError, OutsideCodesMapToFinerCodesOverTheirOrigin) {
  YString ph;
  HYString path = nullptr;
  ASSERT_EQ(YStringCreateWrapperA("path", -1, &ph, &path), 0);
  // The low 16 bits of this COM code hold the Win32 code 5. That is why its chain has a Win32
  // record (-91, external 5) between the finer code -24 and the COM record -92.
  const int32_t eaccess = static_cast<int32_t>(0x80070005);
  // A mapped code gives a finer record with external code 0 above an origin record with the raw
  // number: Win32 2 becomes -21 over -91 with 2. An unmapped one, such as 12345, leaves the origin
  // record alone. The parameter, where kept, sits on the newest record; Win32 8 drops it, and so
  // does the COM code that passes through Win32.
  const OutsideCase cases[] = {
      {"win32 2", [&] { return YErrorSetWin32N(2, nullptr, path, nullptr, 0); }, -21,
       {-21, -91}, {0, 2}, {"path", ""}},
      {"win32 8 keeps no param", [&] { return YErrorSetWin32N(8, nullptr, path, nullptr, 0); },
       -4, {-4, -91}, {0, 8}, {"", ""}},
      {"win32 0", [] { return YErrorSetWin32N(0, nullptr, nullptr, nullptr, 0); }, -91, {-91},
       {0}, {""}},
      {"win32 12345", [] { return YErrorSetWin32N(12345, nullptr, nullptr, nullptr, 0); }, -91,
       {-91}, {12345}, {""}},
      {"win32 10054", [] { return YErrorSetWin32N(10054, nullptr, nullptr, nullptr, 0); }, -31,
       {-31, -91}, {0, 10054}, {"", ""}},
      {"win32 10103", [] { return YErrorSetWin32N(10103, nullptr, nullptr, nullptr, 0); }, -34,
       {-34, -91}, {0, 10103}, {"", ""}},
      {"sys 2", [&] { return YErrorSetSysN(2, nullptr, path, nullptr, 0); }, -21, {-21, -94},
       {0, 2}, {"path", ""}},
      {"sys 2 directory",
       [&] { return YErrorSetSysN(2, nullptr, path, nullptr, Y_ERROR_SYS_ENOENT_IS_DIRECTORY); },
       -19, {-19, -94}, {0, 2}, {"path", ""}},
      {"sys ENAMETOOLONG",
       [&] { return YErrorSetSysN(ENAMETOOLONG, nullptr, path, nullptr, 0); }, -23, {-23, -94},
       {0, ENAMETOOLONG}, {"path", ""}},
      {"sys ENOSYS", [] { return YErrorSetSysN(ENOSYS, nullptr, nullptr, nullptr, 0); }, -6,
       {-6, -94}, {0, ENOSYS}, {"", ""}},
      {"sys EILSEQ", [] { return YErrorSetSysN(EILSEQ, nullptr, nullptr, nullptr, 0); }, -13,
       {-13, -94}, {0, EILSEQ}, {"", ""}},
      {"sys ENOTEMPTY", [] { return YErrorSetSysN(ENOTEMPTY, nullptr, nullptr, nullptr, 0); },
       -14, {-14, -94}, {0, ENOTEMPTY}, {"", ""}},
      {"sys 9999", [] { return YErrorSetSysN(9999, nullptr, nullptr, nullptr, 0); }, -94,
       {-94}, {9999}, {""}},
      {"com win32", [&] { return YErrorSetComN(eaccess, nullptr, path, nullptr, 0); }, -24,
       {-24, -91, -92}, {0, 5, eaccess}, {"", "", ""}},
      {"com mapped",
       [&] { return YErrorSetComN(static_cast<int32_t>(0x80030002), nullptr, path, nullptr, 0); },
       -21, {-21, -92}, {0, static_cast<int32_t>(0x80030002)}, {"path", ""}},
      {"com success", [] { return YErrorSetComN(0, nullptr, nullptr, nullptr, 0); }, -92, {-92},
       {0}, {""}},
      {"mac errno", [&] { return YErrorSetMacN(100002, nullptr, path, nullptr, 0); }, -21,
       {-21, -94, -95}, {0, 2, 100002}, {"path", "", ""}},
      {"mac -43", [&] { return YErrorSetMacN(-43, nullptr, path, nullptr, 0); }, -21,
       {-21, -95}, {0, -43}, {"path", ""}},
      {"mac -1", [] { return YErrorSetMacN(-1, nullptr, nullptr, nullptr, 0); }, -95, {-95},
       {-1}, {""}},
      {"mach 46", [&] { return YErrorSetMachN(46, nullptr, path, nullptr, 0); }, -7, {-7, -90},
       {0, 46}, {"", ""}},
      {"mach 99", [] { return YErrorSetMachN(99, nullptr, nullptr, nullptr, 0); }, -90, {-90},
       {99}, {""}},
  };
  // The rows share one slot, and COM setters keep what they find there, so each chain has to be
  // taken out before the next row runs. The path string is freed after the loop because the
  // lambdas refer to it.
  for (const OutsideCase &c : cases) ExpectChain(c);
  YStringFree(path);
}

TEST(LastError, ComErrorsKeepThePreviousErrorBelow) {
  YErrorSetLastC(-4);
  EXPECT_EQ(YErrorSetComN(static_cast<int32_t>(0x80070005), nullptr, nullptr, nullptr, 0), -24);
  auto chain = ytest::TakeLastError();
  // The COM code itself brings three records (-24, -91, -92), so the earlier -4 ends up at index
  // 3.
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain[3].code, -4);
  YErrorSetLastC(-4);
  EXPECT_EQ(YErrorSetComN(0, nullptr, nullptr, nullptr, 0), -92);
  chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[1].code, -4);
  YErrorSetLastC(-4);
  EXPECT_EQ(YErrorSetWin32N(2, nullptr, nullptr, nullptr, 0), -21);  // Win32 does not keep it
  // Just -21 over -91: the earlier -4 was released, where a COM setter would have made it a third
  // record.
  EXPECT_EQ(ytest::TakeLastError().size(), 2u);
}

TEST(LastError, OutsideRecordsShareTheSystemTextOrTheGivenMessage) {
  EXPECT_EQ(YErrorSetWin32N(2, nullptr, nullptr, nullptr, 0), -21);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  // Win32 code 2 shows the system's text for ENOENT, and the origin record repeats it, so either
  // record can be read alone.
  EXPECT_EQ(chain[0].message, strerror(ENOENT));
  EXPECT_EQ(chain[1].message, chain[0].message);

  EXPECT_EQ(YErrorSetSysN(EACCES, nullptr, nullptr, nullptr, 0), -24);
  chain = ytest::TakeLastError();
  EXPECT_EQ(chain[0].message, strerror(EACCES));

  // No system text: each record keeps its own default message.
  EXPECT_EQ(YErrorSetMacN(-43, nullptr, nullptr, nullptr, 0), -21);
  chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].message, "File not found");
  EXPECT_EQ(chain[1].message, "MacOS error occurred");
}

TEST(LastError, OutsideTextFormsPassMessageParameterAndStack) {
  YString ph;
  HYString hParam = nullptr, hMessage = nullptr;
  ASSERT_EQ(YStringCreateWrapperA("p", -1, &ph, &hParam), 0);
  // Made from 16-bit text, while the parameter is 8-bit, so the forms that take both handles have
  // to cope with mixed widths.
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"m", -1, &hMessage), 0);
  const std::vector<std::function<YResult()>> forms = {
      [] { return YErrorSetWin32A(3, "m", "p", "   at FindFirstFileW\r\n", 0); },
      [] { return YErrorSetWin32W(3, u"m", u"p", u"   at FindFirstFileW\r\n", 0); },
      [&] { return YErrorSetWin32PNA(3, "m", hParam, "   at FindFirstFileW\r\n", 0); },
      [&] { return YErrorSetWin32PNW(3, u"m", hParam, u"   at FindFirstFileW\r\n", 0); },
      [&] { return YErrorSetWin32MPNA(3, hMessage, hParam, "   at FindFirstFileW\r\n", 0); },
      [&] { return YErrorSetWin32MPNW(3, hMessage, hParam, u"   at FindFirstFileW\r\n", 0); },
      [] { return YErrorSetSysA(ENOTDIR, "m", "p", "   at FindFirstFileW\r\n", 0); },
      [] { return YErrorSetMacW(-120, u"m", u"p", u"   at FindFirstFileW\r\n", 0); },
  };
  for (size_t i = 0; i < forms.size(); ++i) {
    YResult r = forms[i]();
    auto chain = ytest::TakeLastError();
    ASSERT_EQ(chain.size(), 2u) << i;
    EXPECT_EQ(r, chain[0].code) << i;
    EXPECT_EQ(chain[0].message, "m") << i;
    EXPECT_EQ(chain[1].message, "m") << i;
    // The stack describes the outside call, so it goes to the origin record at index 1 and the
    // newer record stays without one.
    EXPECT_EQ(chain[1].externalCallStack, "   at FindFirstFileW\r\n") << i;
    EXPECT_EQ(chain[0].externalCallStack, "") << i;
  }
  YStringFree(hMessage);
  YStringFree(hParam);
}

TEST(LastError, ComFamilyTakesTheThreadsErrorInformation) {
  const std::u16string description = u"Denied by the host";
  ASSERT_EQ(yplat::ComErrorInfoSet(description.data(), description.size(), u"HostApp", 7), 0u);
  EXPECT_EQ(YErrorSetComW(static_cast<int32_t>(0x80004005), nullptr, nullptr,
                          u"   at Invoke\r\n", 0),
            -1);
  auto chain = ytest::TakeLastError();
  ASSERT_EQ(chain.size(), 2u);
  EXPECT_EQ(chain[0].message, "Denied by the host");
  EXPECT_EQ(chain[1].code, -92);
  // The source name becomes the first line of the stack, ahead of the text that the caller passed.
  EXPECT_EQ(chain[1].externalCallStack, "   at HostApp\r\n   at Invoke\r\n");
  // Read once: the next failure finds none.
  EXPECT_EQ(YErrorSetComN(static_cast<int32_t>(0x80004005), nullptr, nullptr, nullptr, 0), -1);
  chain = ytest::TakeLastError();
  EXPECT_EQ(chain[0].message, "Operation failed");
  EXPECT_EQ(chain[1].externalCallStack, "");
}

TEST(LastError, SystemTexts) {
  HYString h = nullptr;
  ASSERT_EQ(YErrorGetWin32ErrorMessageN(2, &h), 0);
  EXPECT_TRUE(YStringIsW(h));  // the system's 16-bit block, no 8-bit copy
  EXPECT_FALSE(YStringIsA(h));
  int32_t length = 0;
  // The string holds 16-bit text, yet its 8-bit length has to equal the byte count of the system's
  // own message.
  YStringGetLengthA(h, &length);
  EXPECT_EQ(length, static_cast<int32_t>(strlen(strerror(ENOENT))));
  YStringFree(h);
  h = nullptr;
  // An unknown code is no failure: the call succeeds and gives an empty string.
  ASSERT_EQ(YErrorGetWin32ErrorMessageN(12345, &h), 0);
  EXPECT_TRUE(YStringIsEmpty(h));
  YStringFree(h);

  h = nullptr;
  ASSERT_EQ(YErrorGetSysErrorMessageN(EINVAL, &h), 0);
  const char *text = nullptr;
  YStringGetBufferA(h, nullptr, &text);
  EXPECT_STREQ(text, strerror(EINVAL));
  YStringFree(h);

  h = nullptr;
  // A known error goes into the slot first; a refused call that recorded its own failure would
  // replace it and show below.
  YErrorSetLastC(-4);
  const std::vector<std::function<YResult()>> refused = {
      [&] { return YErrorGetSysErrorMessageN(-1, &h); },
      [&] { return YErrorGetMacErrorMessageN(-43, &h); },
      [&] { return YErrorGetMachErrorMessageN(5, &h); },
      [] { return YErrorGetWin32ErrorMessageN(2, nullptr); },
  };
  for (const auto &call : refused) EXPECT_LT(call(), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_LAST_ERROR(-4, "Out of memory");  // their failures are not recorded

  // Setting errno is enough for both getters: ENOENT is 2 on Linux, the same number as the Win32
  // code expected.
  errno = ENOENT;
  EXPECT_EQ(YErrorGetLastSysError(), ENOENT);
  EXPECT_EQ(YErrorGetLastWin32Error(), 2u);
}

TEST(LastError, ReportWritesTheShortFormAndTakesTheError) {
  struct Sink {
    std::u16string text;
    static void W(void *self, const char16_t *t, size_t n) {
      static_cast<Sink *>(self)->text.append(t, n);
    }
    // 8-bit output is dropped, so the comparisons below pass only if the report uses the 16-bit
    // path.
    static void A(void *, const char *, size_t) {}
  } sink;
  yplat::DebuggerFake fake{true, &Sink::A, &Sink::W, &sink};
  yplat::SetDebuggerFake(&fake);
  const std::u16string tid = [] {
    std::string s = std::to_string(gettid());
    // Widening char by char is enough, since a thread id consists of ASCII digits.
    return std::u16string(s.begin(), s.end());
  }();
  // Recorded without a call stack, because frame addresses would make the reported text differ
  // from run to run.
  YErrorSetLastA(-11, nullptr, "hList", 0, nullptr, Y_ERROR_NO_CALL_STACK);
  EXPECT_EQ(YErrorReport(-11), 0);
  EXPECT_EQ(sink.text, u"ERROR: YError: [TID: " + tid + u"] (-11) Argument is NULL\r\nParam: hList\r\n");
  EXPECT_TRUE(ytest::TakeLastError().empty());
  sink.text.clear();
  // The slot is empty now, so the line is built from the code alone, in another layout with an
  // empty parameter and external error 0.
  EXPECT_EQ(YErrorReport(-5), 0);
  // The fake and the sink are locals, so the registered pointer must be cleared before they go out
  // of scope.
  yplat::SetDebuggerFake(nullptr);
  EXPECT_EQ(sink.text, u"ERROR: YError: [TID: " + tid +
                           u"] (-5) Operation is not implemented. Param: . External error: 0\r\n");
}

TEST(LastError, NothingIsRecordedAfterShutdown) {
  EXPECT_EQ(ytest::RunInChild([] {
              YErrorSetLastCPA(-11, "hList");  // released with the slot
              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              // Setters go on returning their codes after the exit, mapped ones included (2 gives
              // -21), so error paths that run late still return the right result.
              CHILD_CHECK(YErrorSetLastCPA(-11, "x") == -11);
              CHILD_CHECK(YErrorSetWin32N(2, nullptr, nullptr, nullptr, 0) == -21);
              HYError h = reinterpret_cast<HYError>(1);
              CHILD_CHECK(YErrorGetLastEx(0, &h) == 0 && h == nullptr);
              CHILD_CHECK(ytest::NoLeaks());
            }),
            0);
}

TEST(LastErrorThreads, EachThreadHasItsOwnReleasedAtItsEnd) {
  YErrorSetLastCPA(-11, "main");
  HYError kept = nullptr;
  std::thread worker([&] {
    EXPECT_TRUE(ytest::TakeLastError().empty());
    YErrorSetLastCPA(-12, "worker");
    YErrorGetLastEx(0, &kept);
    // The getter handed over one reference, this makes 2, storing the error makes 3 and the
    // release below leaves 2: the slot's and the one that kept carries to the main thread.
    YObjectRef(kept);
    YErrorSetLastEx(kept, Y_ERROR_NO_CALL_STACK);
    YObjectUnref(kept);  // the slot holds the only other reference
    // Left unread: freed at the thread's end (the leak check would see it).
    yplat::ComErrorInfoSet(u"unread", 6, u"worker", 6);
  });
  // The join has to come before the count is read: the worker's cleanup has then run, and nothing
  // else touches the object.
  worker.join();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(RefCount(kept), 1);  // the worker's slot released its reference at its end
  YObjectUnref(kept);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "main");
}

}  // namespace
