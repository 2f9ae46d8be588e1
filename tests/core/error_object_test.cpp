/*
 * Tests error objects from creation through their accessors to release, along with inner errors,
 * call stacks and the thread's last error. Make creates an error, and TextOf reads one of its
 * texts and frees the returned string. Reference counts are read straight from the objects, so a
 * test has to release what the getters gave it before it compares them. The last error is shared
 * state: some tests plant one to show that a failing accessor leaves it alone, and appended stack
 * entries go into it. Call stack entries and the type records are tested on their own at the end.
 */
#include <functional>
#include <string>
#include <vector>

#include "core/error_object.h"
#include "ycore/core.h"
#include "ycore/error.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

// Reads the count without taking a reference, so looking does not change it. The handle must not
// be null.
int32_t RefCount(HYObject h) { return static_cast<YObject *>(h)->refCount; }

// Copies the narrow form of the string. The handle stays with the caller.
std::string Text(HYString h) {
  const char *text = nullptr;
  int32_t length = 0;
  YStringGetBufferA(h, &length, &text);
  return std::string(text, static_cast<size_t>(length));
}

// Works with any getter that returns its text through a handle. The getter hands over a reference,
// so the text is copied first and the string freed after that.
template <typename Get>
std::string TextOf(Get get, HYError h) {
  HYString s = nullptr;
  EXPECT_EQ(get(h, &s), 0);
  std::string text = Text(s);
  YStringFree(s);
  return text;
}

// Creates an error with no parameter name and an external code of 0. The caller owns the returned
// reference, and any inner errors passed in remain the caller's to release.
HYError Make(YResult code, const char *message = nullptr, const char *stack = nullptr,
             const HYError *inner = nullptr, int32_t innerCount = 0) {
  HYError h = nullptr;
  EXPECT_EQ(YErrorCreateA(code, message, nullptr, 0, stack, inner, innerCount, &h), 0);
  return h;
}

TEST(ErrorObject, MessageDefaultsToTheCodesMessage) {
  const struct {
    YResult code;
    const char *message;
  } cases[] = {
      {-5, "Operation is not implemented"}, {-34, "Operation canceled"},
      {-35, "Unknown error occurred"},      {-90, "External error occurred"},
      {-91, "Win32 error occurred"},        {-97, "JVM error occurred"},
      {-98, "Unknown error occurred"},
  };
  for (const auto &c : cases) {
    HYError h = Make(c.code);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(TextOf(YErrorGetMessageN, h), c.message) << c.code;
    EXPECT_EQ(TextOf(YErrorGetParamN, h), "");
    YObjectUnref(h);
  }
  HYError h = Make(-5, "");  // empty counts as none
  EXPECT_EQ(TextOf(YErrorGetMessageN, h), "Operation is not implemented");
  YObjectUnref(h);
  // A positive code is accepted too, and a given message replaces the default. Code 0 is the one
  // refused in the next test.
  h = Make(1, "fine");
  EXPECT_EQ(TextOf(YErrorGetMessageN, h), "fine");
  YObjectUnref(h);
  EXPECT_EQ(std::u16string(YErrorGetDefaultMessageRaw(-11)), u"Argument is NULL");
  // For code 0 the raw form returns an empty text, not null; YErrorGetDefaultMessageN fails for
  // the same code in a later test.
  EXPECT_EQ(std::u16string(YErrorGetDefaultMessageRaw(0)), u"");
}

TEST(ErrorObject, CreationChecksInOrder) {
  HYError inner = Make(-4);
  // 8 is a marker that is never followed as a pointer. Because it differs from null, a failed
  // creation that cleared the output would be noticed.
  HYError h = reinterpret_cast<HYError>(8);
  // The valid error stands before the null, so creation may already hold a reference to it when it
  // meets the bad element. The count of 1 checked at the end shows that such a reference was given
  // back.
  const HYError withNull[] = {inner, nullptr};
  // Each row makes one argument wrong. A count of 2 with no array blames the array, a count of -1
  // blames the count, and a null inside the array has a message of its own.
  const struct {
    const char *name;
    std::function<YResult()> call;
    YResult code;
    const char *message;
    const char *param;
  } cases[] = {
      {"phError", [] { return YErrorCreateN(-1, nullptr, nullptr, 0, nullptr, nullptr, 0, nullptr); },
       -11, "Argument is NULL", "phError"},
      {"array", [&] { return YErrorCreateN(-1, nullptr, nullptr, 0, nullptr, nullptr, 2, &h); },
       -11, "Argument is NULL", "arhInnerErrors"},
      {"count", [&] { return YErrorCreateN(-1, nullptr, nullptr, 0, nullptr, &inner, -1, &h); },
       -12, "innerErrorCount is less than zero", "innerErrorCount"},
      {"code", [&] { return YErrorCreateN(0, nullptr, nullptr, 0, nullptr, nullptr, 0, &h); },
       -10, nullptr, "code"},
      {"element", [&] { return YErrorCreateN(-1, nullptr, nullptr, 0, nullptr, withNull, 2, &h); },
       -11, "One of arhInnerErrors elements is NULL", "arhInnerErrors"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.name;
    EXPECT_LAST_ERROR(c.code, c.message, c.param);
    EXPECT_EQ(h, reinterpret_cast<HYError>(8)) << c.name;  // left untouched
  }
  EXPECT_EQ(RefCount(inner), 1);  // the failed creation let go of what it took
  YObjectUnref(inner);
}

TEST(ErrorObject, InnerErrors) {
  HYError a = Make(-91), b = Make(-94);
  HYError none = nullptr;
  ASSERT_EQ(YErrorCreateN(-1, nullptr, nullptr, 0, nullptr, nullptr, 0, &none), 0);
  int32_t count = -1;
  YErrorGetInnerErrorCount(none, &count);
  EXPECT_EQ(count, 0);
  HYError got = reinterpret_cast<HYError>(8);
  // An error without inner errors is no failure here: the call returns 0 and replaces the marker
  // with null.
  EXPECT_EQ(YErrorGetInnerErrorEx(none, &got), 0);
  EXPECT_EQ(got, nullptr);
  YObjectUnref(none);

  HYError one = Make(-21, nullptr, nullptr, &a, 1);
  // The new error holds its own reference to a, next to the one the test owns.
  EXPECT_EQ(RefCount(a), 2);
  HYError first = nullptr, at0 = nullptr;
  // Both getters return a new reference, so first and at0 are released separately even though they
  // are the same object.
  YErrorGetInnerErrorEx(one, &first);
  YErrorGetInnerErrorAt(one, 0, &at0);
  EXPECT_EQ(first, a);
  EXPECT_EQ(at0, a);
  YObjectUnref(first);
  YObjectUnref(at0);

  const HYError pair[] = {a, b};
  HYError two = Make(-33, nullptr, nullptr, pair, 2);
  YErrorGetInnerErrorCount(two, &count);
  EXPECT_EQ(count, 2);
  HYError at1 = nullptr;
  YErrorGetInnerErrorEx(two, &first);
  YErrorGetInnerErrorAt(two, 1, &at1);
  EXPECT_EQ(first, a);
  EXPECT_EQ(at1, b);
  YObjectUnref(first);
  YObjectUnref(at1);
  // The fourth reference is the test's own. With two inner errors the first is held twice, as
  // element and as InnerError, while with one it is held once. b has the test's reference and that
  // of element 1, which makes 2.
  EXPECT_EQ(RefCount(a), 4);  // one, two's element 0 and two's InnerError
  EXPECT_EQ(RefCount(b), 2);

  // Index checks fail without touching the thread's last error.
  YErrorSetLastCPA(-11, "hList");
  got = reinterpret_cast<HYError>(8);
  // Valid indexes run from 0 to count - 1, so with two inner errors index 2 is already out of
  // range.
  EXPECT_EQ(YErrorGetInnerErrorAt(two, 2, &got), -12);
  EXPECT_EQ(YErrorGetInnerErrorAt(two, -1, &got), -12);
  EXPECT_EQ(YErrorGetInnerErrorAt(two, 0, nullptr), -11);
  EXPECT_EQ(YErrorGetInnerErrorAt(nullptr, 0, &got), -11);
  EXPECT_EQ(got, reinterpret_cast<HYError>(8));
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hList");

  YObjectUnref(one);
  YObjectUnref(two);
  // Releasing both outer errors gives back all they held: a goes from 4 to 1 and b from 2 to 1.
  EXPECT_EQ(RefCount(a), 1);
  EXPECT_EQ(RefCount(b), 1);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST(ErrorObject, ExternalCallStackGetsItsClosingLine) {
  HYError h = Make(-91, nullptr, "   at CreateFileW\r\n");
  EXPECT_EQ(TextOf(YErrorGetExternalCallStackN, h),
            "   at CreateFileW\r\n   --- End of external call stack ---\r\n");
  YObjectUnref(h);
  h = nullptr;
  // The wide entry point has to add the same closing line, and it also carries an external code of
  // 2 that is read back below.
  ASSERT_EQ(YErrorCreateW(-91, nullptr, nullptr, 2, u"   at CreateFileW\r\n", nullptr, 0, &h), 0);
  HYString s = nullptr;
  YErrorGetExternalCallStackN(h, &s);
  const YWChar *w = nullptr;
  // The length may be left out when just the text is wanted.
  YStringGetBufferW(s, nullptr, &w);
  EXPECT_EQ(std::u16string(w), u"   at CreateFileW\r\n   --- End of external call stack ---\r\n");
  YStringFree(s);
  int32_t external = 0;
  YErrorGetExternalErrorEx(h, &external);
  EXPECT_EQ(external, 2);
  YObjectUnref(h);
  // The cast gives both list elements the type const char *, which the loop needs to deduce one.
  // An empty stack and a null one must act alike: no closing line is added.
  for (const char *empty : {"", static_cast<const char *>(nullptr)}) {
    h = Make(-91, nullptr, empty);
    // The marker shows that the getter writes null itself and does not merely leave the output
    // alone.
    s = reinterpret_cast<HYString>(8);
    YErrorGetExternalCallStackN(h, &s);
    EXPECT_EQ(s, nullptr);
    YObjectUnref(h);
  }
}

TEST(ErrorObject, AccessorsReturnTheirChecksUnrecorded) {
  HYError h = Make(-5);
  // The planted error must still be there after all the failing calls below, as they report
  // through their return value alone.
  YErrorSetLastCPA(-11, "hList");
  YResult code = 0;
  int32_t n = 0;
  HYString s = nullptr;
  YCallStackEntry entry{};
  // Each call lacks an argument or asks for something that is not there: entry 0 of an error
  // without a stack, or a default message for code 0.
  const std::vector<std::function<YResult()>> calls = {
      [&] { return YErrorGetCodeEx(nullptr, &code); },
      [&] { return YErrorGetCodeEx(h, nullptr); },
      [&] { return YErrorGetMessageN(nullptr, &s); },
      [&] { return YErrorGetParamN(h, nullptr); },
      [&] { return YErrorGetExternalErrorEx(h, nullptr); },
      [&] { return YErrorGetInnerErrorCount(nullptr, &n); },
      [&] { return YErrorGetInnerErrorEx(h, nullptr); },
      [&] { return YErrorGetCallStackCount(h, nullptr); },
      [&] { return YErrorGetCallStackEntry(h, 0, &entry); },
      [&] { return YErrorGetCallStackN(h, nullptr); },
      [&] { return YErrorGetCallStackN(nullptr, &s); },
      [&] { return YErrorGetDefaultMessageN(0, &s); },
  };
  for (size_t i = 0; i < calls.size(); ++i) EXPECT_LT(calls[i](), 0) << i;
  ASSERT_EQ(YErrorGetCallStackN(h, &s), 0);  // no stack: an empty text
  EXPECT_TRUE(YStringIsEmpty(s));
  YStringFree(s);
  // With no entries even index 0 is out of range.
  EXPECT_EQ(YErrorGetCallStackEntry(h, 0, &entry), -12);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hList");
  EXPECT_EQ(YErrorGetCodeEx(h, &code), 0);
  EXPECT_EQ(code, -5);
  YObjectUnref(h);
}

TEST(ErrorObject, AppendedEntries) {
  YErrorAppendA(nullptr, "Open", "io.c", 12);  // no last error: nothing happens
  EXPECT_TRUE(ytest::TakeLastError().empty());

  // The flag keeps the error from starting with a call stack, so the three appended entries are
  // the whole list and the count below is exact.
  YErrorSetLastW(-14, u"io", nullptr, 0, nullptr, Y_ERROR_NO_CALL_STACK);
  // Its address serves as a call address that is easy to recognise; the value is not used.
  int marker = 0;
  YErrorAppendA(&marker, "Open", "io.c", 12);
  // An empty function name is stored as null, and without a file the line is dropped: 40 comes
  // back as 0.
  YErrorAppendA(&marker, "", nullptr, 40);
  YErrorAppendW(nullptr, "Read", u"io.c", 7);
  HYError h = nullptr;
  YErrorGetLastEx(0, &h);
  int32_t count = 0;
  YErrorGetCallStackCount(h, &count);
  ASSERT_EQ(count, 3);
  const struct {
    void *addr;
    const char *function;
    const char *file;
    int32_t line;
  } expected[] = {{&marker, "Open", "io.c", 12}, {&marker, nullptr, nullptr, 0},
                  {nullptr, "Read", "io.c", 7}};
  for (int32_t i = 0; i < count; ++i) {
    YCallStackEntry e{};
    ASSERT_EQ(YErrorGetCallStackEntry(h, i, &e), 0);
    // A null address in the table means that any address but null will do, since the real one
    // depends on the caller.
    if (expected[i].addr != nullptr) {
      EXPECT_EQ(e.Addr, expected[i].addr) << i;
    } else {
      EXPECT_NE(e.Addr, nullptr) << i;  // the caller's address took the place of 0
    }
    // Whether the handles are null is compared first, and the text is read only where one is
    // expected.
    EXPECT_EQ(e.Function == nullptr, expected[i].function == nullptr) << i;
    if (expected[i].function != nullptr) {
      EXPECT_EQ(Text(e.Function), expected[i].function);
    }
    EXPECT_EQ(e.File == nullptr, expected[i].file == nullptr) << i;
    if (expected[i].file != nullptr) {
      EXPECT_EQ(Text(e.File), expected[i].file);
    }
    EXPECT_EQ(e.Line, expected[i].line) << i;
    // The entry returned holds references to its strings. Disposing of it releases them and clears
    // the handle, which the next line checks.
    YCallStackEntryDispose(&e);
    EXPECT_EQ(e.Function, nullptr);
  }
  // Storing it again replaces its entries, unless it keeps its stack.
  YErrorSetLastEx(h, Y_ERROR_NO_CALL_STACK);
  EXPECT_EQ(YErrorGetCallStackCount(h, &count), 0);
  EXPECT_EQ(count, 3);
  YErrorSetLastEx(h, 0);
  YErrorGetCallStackCount(h, &count);
  EXPECT_EQ(count, 0);
  // The last error is thread state, so it is cleared before the next test runs.
  ytest::ClearLastError();
  YObjectUnref(h);
}

TEST(ErrorObject, CallStackEntryValues) {
  YCallStackEntry a{};
  ASSERT_EQ(YCallStackEntryCreateA(&a, "Open", "io.c", 3, &a), 0);
  // A plain copy of the handle that takes no reference. It stays valid through the entry a and
  // lets the count be read after b has let go of the string.
  HYString function = a.Function;
  YCallStackEntry b{};
  // 32 is the size of the entry, and source and destination each pass their own. The copy shares
  // the strings and raises their count from 1 to 2.
  ASSERT_EQ(YCallStackEntryCopyValue(&a, 32, &b, 32), 0);
  EXPECT_EQ(b.Function, function);  // a second reference
  EXPECT_EQ(static_cast<YString *>(function)->refCount, 2);
  // Source and destination are the same entry, so releasing the old strings must not lose the new
  // ones. The count has to be 2 again afterwards.
  ASSERT_EQ(YCallStackEntrySetValue(&b, 32, &b, 32), 0);  // to itself: intact
  EXPECT_EQ(Text(b.Function), "Open");
  EXPECT_EQ(Text(b.File), "io.c");
  EXPECT_EQ(b.Line, 3);
  EXPECT_EQ(static_cast<YString *>(function)->refCount, 2);
  // Releases the strings and clears their handles. The count falls to 1, the reference that a
  // still holds.
  ASSERT_EQ(YCallStackEntryFreeValue(&b, 32), 0);
  EXPECT_EQ(b.Function, nullptr);
  EXPECT_EQ(b.Addr, &a);  // Addr and Line stay
  EXPECT_EQ(static_cast<YString *>(function)->refCount, 1);

  // Rows with two mistakes show the order: source pointer, source size, destination pointer,
  // destination size. A null source with size 16 reports the pointer, and a source size of 16 with
  // a null destination reports the size. Sizes must match exactly, so 33 is refused just like 16.
  const struct {
    std::function<YResult()> call;
    YResult code;
    const char *param;
  } failures[] = {
      {[&] { return YCallStackEntryFreeValue(&a, 16); }, -10, "valueSize"},
      {[&] { return YCallStackEntryFreeValue(nullptr, 32); }, -11, "pValue"},
      {[&] { return YCallStackEntryCopyValue(nullptr, 16, &b, 32); }, -11, "pSrcValue"},
      {[&] { return YCallStackEntryCopyValue(&a, 16, nullptr, 32); }, -10, "srcValueSize"},
      {[&] { return YCallStackEntrySetValue(&a, 32, nullptr, 16); }, -11, "pDstValue"},
      {[&] { return YCallStackEntrySetValue(&a, 32, &b, 33); }, -10, "dstValueSize"},
      {[&] { return YCallStackEntryCreateN(nullptr, nullptr, nullptr, 0, nullptr); }, -11,
       "pValue"},
      {[&] { return YCallStackEntryCopy(&a, nullptr); }, -11, "pDstValue"},
  };
  for (const auto &f : failures) {
    EXPECT_EQ(f.call(), f.code);
    EXPECT_LAST_ERROR(f.code, nullptr, f.param);
  }
  YCallStackEntryDispose(&a);
}

TEST(ErrorObject, TypeRecords) {
  HYType hError = nullptr, hEntry = nullptr;
  ASSERT_EQ(YErrorTypeOf(&hError), 0);
  ASSERT_EQ(YCallStackEntryTypeOf(&hEntry), 0);
  const YType *error = static_cast<const YType *>(hError);
  EXPECT_EQ(std::u16string(error->szName), u"YError");
  EXPECT_EQ(error->attributes, static_cast<YAttributes>(YAPublic | YASealed));
  EXPECT_EQ(error->kind, Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT);
  // For the object type the instance size is that of the whole record, not of a handle.
  EXPECT_EQ(error->instanceSize, sizeof(ycore::YErrorRecord));
  EXPECT_EQ(error->pModuleOf, &YCoreModuleOf);
  const YType *entry = static_cast<const YType *>(hEntry);
  EXPECT_EQ(std::u16string(entry->szName), u"YCallStackEntry");
  EXPECT_EQ(entry->kind, Y_TYPE_KIND_STRUCT);
  // The same 32 that the entry functions above demand as value size. If the struct grows, those
  // calls have to change with it.
  EXPECT_EQ(entry->instanceSize, 32u);
  EXPECT_EQ(entry->pBaseTypeOf, nullptr);
  // The type record points at the free function tested above, so code that knows only the type can
  // release an entry.
  EXPECT_EQ(entry->pFreeValue, &YCallStackEntryFreeValue);
  YObjectUnref(hError);
  YObjectUnref(hEntry);
}

}  // namespace
