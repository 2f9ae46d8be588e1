#include <string>
#include <utility>
#include <vector>

#include "core/object_internal.h"
#include "platform/debug_sink.h"
#include "ycore/error.h"
#include "ycore/memory.h"
#include "test_types.h"
#include "ycore/object.h"
#include "ytest.h"

namespace {

using testtypes::Count;

// Turns the object trace on with a writer that logs each line's category
// and count, and fails the lines of one category on request.
struct TraceSpy {
  static inline std::vector<std::pair<std::u16string, int32_t>> lines;
  static inline HYObject watched = nullptr;
  static inline std::u16string failOn;
  static inline HYObject *variableToClear = nullptr;

  static YResult Write(HYObject h, uint32_t level, const char16_t *szCategory, int32_t withStack) {
    if (h != watched || level != 16 || withStack != 1) return 0;
    lines.emplace_back(szCategory, Count(h));
    if (variableToClear != nullptr) *variableToClear = nullptr;  // a writer that ignores the mark
    if (failOn == szCategory) return ycore::Fail(-4, "trace line failed");
    return 0;
  }

  explicit TraceSpy(HYObject h = nullptr) {
    lines.clear();
    watched = h;
    failOn.clear();
    variableToClear = nullptr;
    previous = ycore::gObjectTraceWriter;
    ycore::gObjectTraceWriter = Write;
    ycore::gObjectTrace.enabled = true;
  }
  ~TraceSpy() {
    ycore::gObjectTrace.enabled = false;
    ycore::gObjectTraceWriter = previous;
  }
  ycore::ObjectTraceWriter previous;
};

using Lines = std::vector<std::pair<std::u16string, int32_t>>;

TEST(ObjectTrace, CreateAndReleaseWriteInitUnrefDispose) {
  HYType hB = nullptr;
  ASSERT_EQ(testtypes::BTypeOf(&hB), 0);
  TraceSpy spy;
  HYObject h = nullptr;
  // Watch the block the allocator will hand out: the first line is written
  // before the handle is returned.
  ycore::gObjectTraceWriter = [](HYObject o, uint32_t level, const char16_t *c, int32_t s) {
    if (TraceSpy::watched == nullptr && std::u16string(c) == u"YObjectInit") TraceSpy::watched = o;
    return TraceSpy::Write(o, level, c, s);
  };
  ASSERT_EQ(YTypeAllocInstance(hB, &h), 0);
  EXPECT_EQ(TraceSpy::watched, h);
  EXPECT_EQ(YObjectRef(h), 2);
  EXPECT_EQ(YObjectTryRef(h), 3);
  EXPECT_EQ(YObjectUnref(h), 2);
  EXPECT_EQ(YObjectUnref(h), 1);
  EXPECT_EQ(YObjectUnref(h), 0);
  EXPECT_EQ(TraceSpy::lines, (Lines{{u"YObjectInit", 1},
                                    {u"YObjectRef", 2},
                                    {u"YObjectWeakRef", 3},
                                    {u"YObjectUnref", 2},
                                    {u"YObjectUnref", 1},
                                    {u"YObjectUnref", 0},
                                    {u"YObjectDispose", 0}}));
}

// A type whose instances need nothing beyond the header, created once
// before the trace is on: its short path gives way to the traced one.
YObjectType gPlainRecord{};
HYType gPlainType = nullptr;
YResult PlainTypeInit(void **ppType) {
  ycore::BeginCoreObjectRecord(gPlainRecord, u"TestTracedPlain", sizeof(YObject));
  *ppType = &gPlainRecord;
  return 0;
}
YResult PlainTypeOf(HYType *phType) { return ycore::TypeOf(PlainTypeInit, &gPlainType, phType); }

TEST(ObjectTrace, APlainTypeLearntBeforeTheTraceStillWritesItsLines) {
  testtypes::TypeRef plain(PlainTypeOf);
  for (int i = 0; i < 2; ++i) {
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstance(plain, &h), 0);
    EXPECT_EQ(YObjectUnref(h), 0);
  }
  TraceSpy spy;
  ycore::gObjectTraceWriter = [](HYObject o, uint32_t level, const char16_t *c, int32_t s) {
    if (TraceSpy::watched == nullptr && std::u16string(c) == u"YObjectInit") TraceSpy::watched = o;
    return TraceSpy::Write(o, level, c, s);
  };
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstance(plain, &h), 0);
  EXPECT_EQ(TraceSpy::watched, h);
  EXPECT_EQ(YObjectUnref(h), 0);
  EXPECT_EQ(TraceSpy::lines,
            (Lines{{u"YObjectInit", 1}, {u"YObjectUnref", 0}, {u"YObjectDispose", 0}}));
}

// A failing line changes nothing of the traced call: it becomes a raw log
// line and the thread's last error stays.
TEST(ObjectTrace, FailedLinesChangeNothing) {
  std::string log;
  yplat::DebuggerFake fake{true, [](void *, const char *, size_t) {},
                           [](void *c, const char16_t *t, size_t n) {
                             for (size_t i = 0; i < n; ++i)
                               static_cast<std::string *>(c)->push_back(static_cast<char>(t[i]));
                           },
                           &log};
  HYObject h = testtypes::Make(testtypes::BTypeOf);
  HYObject other = testtypes::Make(testtypes::BTypeOf);
  testtypes::gLog.clear();
  YErrorSetLastCPA(-11, "kept");
  {
    TraceSpy spy(h);
    yplat::SetDebuggerFake(&fake);
    TraceSpy::failOn = u"YObjectRef";
    EXPECT_EQ(YObjectRef(h), 2);
    EXPECT_EQ(log, "ERROR: YObjectRef: Object trace failed\r\n");
    TraceSpy::failOn = u"YObjectWeakRef";
    EXPECT_EQ(YObjectTryRef(h), 3);
    EXPECT_EQ(Count(h), 3);
    TraceSpy::failOn = u"YObjectUnref";
    YObjectUnref(h);
    YObjectUnref(h);
    HYObject variable = other;
    YObjectRef(other);
    TraceSpy::failOn = u"YObjectRef";
    EXPECT_EQ(YObjectSet(h, &variable), 0);
    EXPECT_EQ(variable, h);
    YObjectUnref(variable);
    TraceSpy::failOn = u"YObjectUnref";
    EXPECT_EQ(YObjectUnref(h), 0);  // freed (LeakSanitizer checks)
    yplat::SetDebuggerFake(nullptr);
  }
  EXPECT_EQ(testtypes::gLog, (std::vector<std::string>{"B.dispose"}));
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "kept");
  YObjectUnref(other);
}

TEST(ObjectTrace, ConcurrentReadThatCannotUnmarkGivesItsReferenceBack) {
  HYObject h = testtypes::Make(testtypes::BTypeOf);
  HYObject variable = h, value = &value;
  {
    TraceSpy spy(h);
    TraceSpy::variableToClear = &variable;
    EXPECT_EQ(YObjectGetConcurrent(&variable, &value), -1);
    EXPECT_LAST_ERROR(-1, "Failure to unmark HYObject as busy");
  }
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(Count(h), 1);
  YObjectUnref(h);
}

}  // namespace

namespace {

// The real line writer, read back from the debugger's messages.
struct RealTrace {
  std::u16string text;
  yplat::DebuggerFake fake{true, [](void *, const char *, size_t) {},
                           [](void *c, const char16_t *t, size_t n) {
                             static_cast<RealTrace *>(c)->text.append(t, n);
                           },
                           this};
  RealTrace() {
    yplat::SetDebuggerFake(&fake);
    ycore::gObjectTrace.enabled = true;
  }
  ~RealTrace() {
    ycore::gObjectTrace.enabled = false;
    yplat::SetDebuggerFake(nullptr);
  }
};

std::u16string Hex16(const void *p) {
  char buf[17];
  snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return std::u16string(buf, buf + 16);
}

std::u16string Line(const char16_t *category, const void *p, int count, const char16_t *type) {
  const std::string tid = std::to_string(gettid());
  return u"VERBOSE: " + std::u16string(category) + u": [TID: " +
         std::u16string(tid.begin(), tid.end()) + u"] " + Hex16(p) + u" (" +
         std::u16string(1, static_cast<char16_t>(u'0' + count)) + u") " + type + u" {" + type +
         u"}\r\n";
}

// A to-string operation that takes and drops a reference of its object.
YResult CountingToString(HYObject h, HYString, HYString *phValue) {
  YObjectRef(h);
  YObjectUnref(h);
  return YStringCreateFromStrOrCharsW(u"TestKept", -1, phValue);
}

TEST(ObjectTraceLines, CreateAndReleaseWriteThreeLines) {
  HYType hType = nullptr;
  ASSERT_EQ(testtypes::BTypeOf(&hType), 0);  // registered before the trace is on
  YObjectUnref(hType);
  void *address = nullptr;
  std::u16string text;
  {
    RealTrace trace;
    HYObject h = testtypes::Make(testtypes::BTypeOf);
    address = h;
    YObjectUnref(h);
    text = trace.text;
  }
  EXPECT_EQ(text, Line(u"YObjectInit", address, 1, u"TestB") +
                      Line(u"YObjectUnref", address, 0, u"TestB") +
                      Line(u"YObjectDispose", address, 0, u"TestB"));

  {
    RealTrace trace;
    YObjectRef(hType);  // a static record: no line
    YObjectUnref(hType);
    EXPECT_EQ(trace.text, u"");
  }

  HYType hKept = nullptr;
  ASSERT_EQ(testtypes::KeptTypeOf(&hKept), 0);
  YObjectType *kept = static_cast<YObjectType *>(hKept);
  YObjectUnref(hKept);
  auto saved = kept->pToString;
  kept->pToString = CountingToString;
  {
    RealTrace trace;
    HYObject h = testtypes::Make(testtypes::KeptTypeOf);
    YObjectUnref(h);
    size_t lines = 0;
    for (size_t at = 0; (at = trace.text.find(u"\r\n", at)) != std::u16string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 3u) << std::string(trace.text.begin(), trace.text.end());
    YFree(h);  // the kept type's instances outlive their disposal
  }
  kept->pToString = saved;
}

}  // namespace
