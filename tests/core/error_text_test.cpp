// Errors as text, and errors captured, raised and suppressed.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

// Copies the characters, so the result stays valid after the handle is freed; freeing it is left
// to the caller. A failed read gives "<error>", which then shows up as a mismatch in the
// comparison.
std::u16string Text(HYString h) {
  const YWChar *text = nullptr;
  int32_t length = 0;
  if (YStringGetBufferW(h, &length, &text) < 0) return u"<error>";
  return std::u16string(text, length);
}

// The text is copied by b.length before the builder is disposed, because b.buffer belongs to the
// builder.
std::u16string TextOf(HYError h) {
  YStringBuilderW b;
  YStringBuilderInitW(&b);
  EXPECT_EQ(YErrorWriteText(h, &b, 1), 0);
  std::u16string s(b.buffer, b.length);
  YStringBuilderDisposeW(&b);
  return s;
}

// Takes over the handles in inner: they are unreferenced once the new error is built, so Make
// calls can be nested inline in a table without leaking. An empty inner passes a count of 0.
HYError Make(YResult code, const char *param = nullptr, int32_t external = 0,
             std::vector<HYError> inner = {}) {
  HYError h = nullptr;
  EXPECT_EQ(YErrorCreateA(code, nullptr, param, external, nullptr, inner.data(),
                          static_cast<int32_t>(inner.size()), &h),
            0);
  for (HYError e : inner) YObjectUnref(e);
  return h;
}

// The last error, recorded without its caller's address and then given the
// entries a test wants.
HYError WithEntries(YResult code, const std::vector<YCallStackEntry> &entries) {
  // The flag keeps this helper's own address out of the call stack, so the text shows just the
  // entries appended next.
  YErrorSetLastN(code, nullptr, nullptr, 0, nullptr, Y_ERROR_NO_CALL_STACK);
  for (const YCallStackEntry &e : entries) YErrorAppendN(e.Addr, e.Function, e.File, e.Line);
  HYError h = nullptr;
  EXPECT_EQ(YErrorGetLastEx(0, &h), 0);
  return h;
}

TEST(ErrorText, Texts) {
  HYString open = nullptr, io = nullptr;
  YStringCreateFromStrOrCharsA("Open", -1, &open);
  YStringCreateFromStrOrCharsA("io.c", -1, &io);
  // An inner error has two layouts. One inner error under -21 follows on the same line and ends
  // with its own marker; under -33, or when there are two, each is listed with an index. An entry
  // with a function name prints name, file and line, while one without prints its address as
  // sixteen hex digits, 0x10 becoming 0000000000000010.
  struct Case {
    HYError error;
    std::u16string text;
  } cases[] = {
      {Make(-21, "name"), u"(-21) File not found\r\nParam: name"},
      {Make(-21, nullptr, 0, {Make(-91, nullptr, 2)}),
       u"(-21) File not found ---> (-91) Win32 error occurred\r\nExternal error: 2\r\n"
       u"   --- End of inner error call stack ---"},
      {Make(-33, nullptr, 0, {Make(-11)}),
       u"(-33) One or more errors occurred\r\n---> InnerError[0]: (-11) Argument is NULL<---\r\n"},
      {Make(-21, nullptr, 0, {Make(-11), Make(-4)}),
       u"(-21) File not found\r\n---> InnerError[0]: (-11) Argument is NULL<---\r\n"
       u"\r\n---> InnerError[1]: (-4) Out of memory<---\r\n"},
      {WithEntries(-21, {{reinterpret_cast<void *>(1), open, io, 12}}),
       u"(-21) File not found\r\n   at Open in io.c:line 12\r\n"},
      {WithEntries(-21, {{reinterpret_cast<void *>(0x10), nullptr, nullptr, 0}}),
       u"(-21) File not found\r\n   at 0000000000000010\r\n"},
  };
  for (Case &c : cases) {
    EXPECT_EQ(TextOf(c.error), c.text);
    YObjectUnref(c.error);
  }
  YStringFree(open);
  YStringFree(io);
  YStringBuilderW b;
  YStringBuilderInitW(&b);
  // Both writers refuse a null error with -11, but report different parameter names, hError here
  // and pError below.
  EXPECT_EQ(YErrorWriteText(nullptr, &b, 1), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hError");
  EXPECT_EQ(YErrorWriteCallStack(nullptr, &b), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pError");
  YStringBuilderDisposeW(&b);
}

// Kept out of line so that the recorded address lies in a function of its own.
[[gnu::noinline]] HYError FailOpening() {
  // Capture off: the text forms append their caller's address.
  YErrorSetLastA(-21, nullptr, nullptr, 0, "   at CreateFileW\r\n", 0);
  HYError h = nullptr;
  YErrorGetLastEx(0, &h);
  return h;
}

TEST(ErrorText, CallStackWithCaptureOff) {
  HYError h = FailOpening();
  HYString s = nullptr;
  ASSERT_EQ(YErrorGetCallStackN(h, &s), 0);
  const std::u16string text = Text(s);
  // Stops after "0x" because the offset that follows depends on the build.
  const std::u16string head =
      u"   at CreateFileW\r\n   --- End of external call stack ---\r\n   at test_core+0x";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - 2), u"\r\n");
  // The first line break after the head is also the last two characters, so exactly one entry
  // follows the external part.
  EXPECT_EQ(text.find(u"\r\n", head.size()), text.size() - 2);
  YStringFree(s);
  YObjectUnref(h);
}

TEST(ErrorText, CaptureTakesTheLastErrorOut) {
  // A non-null start value proves that capturing code 0 writes null, even with a last error
  // waiting.
  HYError h = reinterpret_cast<HYError>(1);
  YErrorSetLastCPA(-11, "hList");
  ASSERT_EQ(YErrorCapture(0, &h), 0);
  EXPECT_EQ(h, nullptr);
  ASSERT_EQ(YErrorCapture(-11, &h), 0);  // the same code: the last error itself
  YResult code = 0;
  YErrorGetCodeEx(h, &code);
  EXPECT_EQ(code, -11);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  YObjectUnref(h);

  YErrorSetLastCPA(-11, "hList");
  // With a code other than the last error's, the result describes -4 and not the waiting -11,
  // which is cleared all the same.
  ASSERT_EQ(YErrorCapture(-4, &h), 0);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  HYString message = nullptr;
  YErrorGetMessageN(h, &message);
  EXPECT_EQ(Text(message), u"Out of memory");
  YStringFree(message);
  YObjectUnref(h);

  EXPECT_EQ(YErrorCapture(-4, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phError");
}

TEST(ErrorText, RaiseCarriesAFailureAcrossThreads) {
  HYError captured = nullptr;
  // The thread is joined at once, so captured can be read afterwards without further
  // synchronisation.
  std::thread([&] {
    YErrorSetLastA(-21, nullptr, nullptr, 0, nullptr, 0);
    YErrorCapture(-21, &captured);
  }).join();
  ASSERT_NE(captured, nullptr);
  // Gives this thread a different last error, which the raise has to replace.
  YErrorSetLastCPA(-11, "kept");
  EXPECT_EQ(YErrorRaise(captured), -21);
  HYError last = nullptr;
  ASSERT_EQ(YErrorGetLastEx(0, &last), 0);
  // The raise records the same object, not a copy. It also leaves the caller's reference alone, so
  // last and captured are both released below.
  EXPECT_EQ(last, captured);
  HYString external = nullptr;
  YErrorGetExternalCallStackN(last, &external);
  const std::u16string text = Text(external);
  const std::u16string marker = u"   --- End of remote call stack ---\r\n";
  ASSERT_GE(text.size(), marker.size());
  // Only the end is compared, since the entries before the marker contain addresses that vary.
  EXPECT_EQ(text.substr(text.size() - marker.size()), marker);
  YStringFree(external);
  YObjectUnref(last);
  YObjectUnref(captured);

  YErrorSetLastCPA(-11, "kept");
  EXPECT_EQ(YErrorRaise(nullptr), -11);  // not recorded
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "kept");
}

// Holds the error handle without a reference, so it is good for comparing identity only.
struct Seen {
  YResult code;
  HYError error;
  void *param;
};
std::vector<Seen> gSeen;

// The address of gSeen serves as the parameter that makes a callback fail; other parameters
// succeed.
YResult Note(YResult code, HYError hError, void *pParam) {
  gSeen.push_back({code, hError, pParam});
  return pParam == &gSeen ? -1 : 0;
}

TEST(ErrorText, SuppressHandsTheErrorToTheCallbacksUntilOneFails) {
  int first = 0, third = 0;
  ASSERT_EQ(YCoreAddErrorSuppressedCallback(&Note, &first), 0);
  ASSERT_EQ(YCoreAddErrorSuppressedCallback(&Note, &gSeen), 0);
  ASSERT_EQ(YCoreAddErrorSuppressedCallback(&Note, &third), 0);
  YErrorSetLastCPA(-11, "hList");
  HYError last = nullptr;
  {
    // Peek at the error that will be handed over.
    YErrorGetLastEx(0, &last);
    // Makes the peeked error the last one again, without adding a call stack entry, so that
    // YErrorSuppress finds it.
    YErrorSetLastEx(last, Y_ERROR_NO_CALL_STACK);
  }
  EXPECT_EQ(YErrorSuppress(-11), 0);
  // The second callback returned -1, so the third never ran, yet YErrorSuppress itself still
  // reports 0.
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].code, -11);
  EXPECT_EQ(gSeen[0].error, last);
  EXPECT_EQ(gSeen[0].param, &first);
  EXPECT_EQ(gSeen[1].param, &gSeen);
  EXPECT_TRUE(ytest::TakeLastError().empty());
  YObjectUnref(last);
  // A registration is identified by procedure and parameter together. One left behind would keep
  // the address of a local variable after this test ends.
  for (void *p : {static_cast<void *>(&first), static_cast<void *>(&gSeen),
                  static_cast<void *>(&third)})
    YCoreRemoveErrorSuppressedCallback(&Note, p);
  gSeen.clear();
}

}  // namespace
