// Every type the library registers, as its record reads once registered:
// the declarations must keep every one of these fields.
#include <cstdio>
#include <string>

#include "ycore/callback.h"
#include "ycore/core.h"
#include "ycore/dll.h"
#include "ycore/encoding.h"
#include "ycore/error.h"
#include "ycore/event.h"
#include "ycore/list.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/monitor.h"
#include "ycore/object.h"
#include "ycore/processor_info.h"
#include "ycore/rwlock.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/tls.h"
#include "ycore/trace_event.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ycore/weak_reference.h"
#include "ytest.h"

namespace {

struct TypeRow {
  const char *name;
  int32_t typeCode;
  uint32_t kind;
  uint64_t size, baseSize, instanceSize, baseInstanceSize;
  const char *base;
  uint32_t attributes;
  uint32_t staticFlags;  // header flags & Y_OBJECT_STATIC_FLAGS
  uint32_t traits;       // equatable | comparable << 1 | parsable << 2
  uint32_t valueOps;     // bit i: value operation i is set
  const char *abbreviation;
  int32_t rows;      // field or enum-constant rows
  uint64_t objectOps;  // object types: bit i set when operation slot i differs from the base's
};

std::string Narrow(const char16_t *s) {
  std::string out;
  if (s == nullptr) return out;
  for (; *s != 0; ++s) out += static_cast<char>(*s);
  return out;
}

// The object-operation slots from pStaticInit on, as words.
constexpr size_t kFirstOp = offsetof(YObjectType, pStaticInit) / 8;
constexpr size_t kOpCount = sizeof(YObjectType) / 8 - kFirstOp;

uint64_t ObjectOpMask(const YObjectType *p, const YObjectType *pBase) {
  const void *const *slots = reinterpret_cast<const void *const *>(p);
  const void *const *base = pBase != nullptr ? reinterpret_cast<const void *const *>(pBase) : nullptr;
  uint64_t mask = 0;
  for (size_t i = 0; i < kOpCount; ++i) {
    const void *mine = slots[kFirstOp + i];
    const void *theirs = base != nullptr ? base[kFirstOp + i] : nullptr;
    if (mine != theirs) mask |= uint64_t{1} << i;
  }
  return mask;
}

TypeRow Read(YTypeOfProc pTypeOf) {
  HYType h = nullptr;
  EXPECT_EQ(pTypeOf(&h), 0);
  const YType *t = static_cast<const YType *>(h);
  TypeRow row{};
  static std::string names[4];
  static int next = 0;
  std::string &name = names[next++ % 4];
  name = Narrow(t->szName);
  row.name = name.c_str();
  row.typeCode = t->typeCode;
  row.kind = t->kind;
  row.size = t->size;
  row.baseSize = t->baseSize;
  row.instanceSize = t->instanceSize;
  row.baseInstanceSize = t->baseInstanceSize;
  std::string &base = names[next++ % 4];
  base = t->hBaseType != nullptr ? Narrow(static_cast<const YType *>(t->hBaseType)->szName)
                                 : (t->pBaseTypeOf != nullptr ? "?" : "");
  row.base = base.c_str();
  row.attributes = t->attributes;
  row.staticFlags = t->header.flags & Y_OBJECT_STATIC_FLAGS;
  row.traits = t->equatable | t->comparable << 1 | t->parsable << 2;
  const void *ops[] = {reinterpret_cast<const void *>(t->pFreeValue),
                       reinterpret_cast<const void *>(t->pCopyValue),
                       reinterpret_cast<const void *>(t->pSetValue),
                       reinterpret_cast<const void *>(t->pEqualsValue),
                       reinterpret_cast<const void *>(t->pCompareValue),
                       reinterpret_cast<const void *>(t->pHashValue),
                       reinterpret_cast<const void *>(t->pValueToString),
                       reinterpret_cast<const void *>(t->pParseValue)};
  for (int i = 0; i < 8; ++i)
    if (ops[i] != nullptr) row.valueOps |= 1u << i;
  std::string &abbreviation = names[next++ % 4];
  abbreviation = Narrow(t->szEnumAbbreviation);
  row.abbreviation = abbreviation.c_str();
  if (t->kind & Y_TYPE_KIND_ENUM)
    row.rows = reinterpret_cast<const YEnumType *>(t)->enumConstantCount;
  else if (t->size >= Y_STRUCT_TYPE_RECORD_SIZE && !(t->kind & Y_TYPE_KIND_OBJECT))
    row.rows = reinterpret_cast<const YStructType *>(t)->fieldCount;
  if ((t->kind & Y_TYPE_KIND_OBJECT) && t->size >= Y_OBJECT_TYPE_RECORD_SIZE)
    row.objectOps = ObjectOpMask(reinterpret_cast<const YObjectType *>(t),
                                 reinterpret_cast<const YObjectType *>(t->hBaseType));
  YObjectUnref(h);
  return row;
}

struct Case {
  YTypeOfProc pTypeOf;
  TypeRow expected;
};

#define Y_ROW(T) &T##TypeOf
const Case kCases[] = {
    {Y_ROW(YUInt8), {"YUInt8", 2, 0x1, 320, 0, 1, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YInt8), {"YInt8", 3, 0x1, 320, 0, 1, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YUInt16), {"YUInt16", 4, 0x1, 320, 0, 2, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YInt16), {"YInt16", 5, 0x1, 320, 0, 2, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YUInt32), {"YUInt32", 6, 0x1, 320, 0, 4, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YInt32), {"YInt32", 7, 0x1, 320, 0, 4, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YUInt64), {"YUInt64", 8, 0x1, 320, 0, 8, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YInt64), {"YInt64", 9, 0x1, 320, 0, 8, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YSingle), {"YSingle", 10, 0x1, 320, 0, 4, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YDouble), {"YDouble", 11, 0x1, 320, 0, 8, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YBoolean), {"YBoolean", 12, 0x1, 320, 0, 4, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YStringBuilderW), {"YStringBuilderW", 1, 0x2, 320, 0, 24, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YSizeType), {"YSizeType", 13, 0x1, 320, 0, 8, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YSSizeType), {"YSSizeType", 14, 0x1, 320, 0, 8, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YPointer), {"YPointer", 15, 0x1, 320, 0, 8, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YResult), {"YResult", 16, 0x1, 320, 0, 4, 0, "", 0x4000, 0x80008000, 7, 0xf0, "", 0, 0x0}},
    {Y_ROW(YHandle), {"YHandle", 1, 0x20, 320, 0, 8, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YString), {"YString", 19, 0x20, 320, 0, 32, 0, "", 0x4000, 0x80008000, 7, 0xff, "", 0, 0x0}},
    {Y_ROW(YStringBuilderA), {"YStringBuilderA", 1, 0x2, 320, 0, 24, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YObject), {"YObject", 20, 0x60, 720, 0, 64, 0, "", 0x5000, 0x0, 1, 0xff, "", 0, 0x7ffffffcc}},
    {Y_ROW(YType), {"YType", 1, 0x60, 720, 720, 320, 64, "YObject", 0xc000, 0x0, 1, 0xff, "", 0, 0x88c}},
    {Y_ROW(YError), {"YError", 1, 0x60, 720, 720, 200, 64, "YObject", 0xc000, 0x80008000, 1, 0xff, "", 0, 0x80c}},
    {Y_ROW(YModule), {"YModule", 1, 0x60, 728, 720, 272, 64, "YObject", 0x4000, 0x80008000, 1, 0xff, "", 0, 0x400c}},
    {Y_ROW(YTypeCode), {"YTypeCode", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4001, 0x80008000, 7, 0x0, "YTC", 35, 0x0}},
    {Y_ROW(YObjectCallback), {"YObjectCallback", 1, 0x30, 336, 320, 48, 48, "YCallback", 0x4000, 0x80008000, 1, 0x6f, "", 1, 0x0}},
    {Y_ROW(YObjectPropertyChangedCallback), {"YObjectPropertyChangedCallback", 1, 0x30, 336, 320, 48, 48, "YCallback", 0x4000, 0x80008000, 1, 0x6f, "", 2, 0x0}},
    {Y_ROW(YTypes), {"YTypes", 1, 0x60, 720, 720, 64, 64, "YObject", 0x6000, 0x80008000, 1, 0xff, "", 0, 0xc}},
    {Y_ROW(YAttributes), {"YAttributes", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4041, 0x80008000, 7, 0x0, "YA", 25, 0x0}},
    {Y_ROW(YOSFamily), {"YOSFamily", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4041, 0x80008000, 7, 0x0, "YOSF", 10, 0x0}},
    {Y_ROW(YDayOfWeek), {"YDayOfWeek", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4001, 0x80008000, 7, 0x0, "YDOW", 7, 0x0}},
    {Y_ROW(YMemoryType), {"YMemoryType", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4001, 0x80008000, 7, 0x0, "YMMT", 7, 0x0}},
    {Y_ROW(YModuleOptions), {"YModuleOptions", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4041, 0x80008000, 7, 0x0, "YMO", 8, 0x0}},
    {Y_ROW(YWeakReference), {"YWeakReference", 1, 0x2, 320, 0, 8, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YEvent), {"YEvent", 1, 0x2, 320, 0, 16, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YList), {"YList", 1, 0x2, 320, 0, 48, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YProcessorVendor), {"YProcessorVendor", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4001, 0x80008000, 7, 0x0, "YPV", 12, 0x0}},
    {Y_ROW(YProcessorInfo), {"YProcessorInfo", 1, 0x60, 720, 720, 64, 64, "YObject", 0x6000, 0x80008000, 1, 0xff, "", 0, 0xc}},
    {Y_ROW(YTraceEventType), {"YTraceEventType", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4041, 0x80008000, 7, 0x0, "YTET", 7, 0x0}},
    {Y_ROW(YTraceOptions), {"YTraceOptions", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4041, 0x80008000, 7, 0x0, "YTO", 6, 0x0}},
    {Y_ROW(YDebug), {"YDebug", 1, 0x60, 720, 720, 64, 64, "YObject", 0x6000, 0x80008000, 1, 0xff, "", 0, 0xc}},
    {Y_ROW(YCallStackEntry), {"YCallStackEntry", 1, 0x8, 336, 0, 32, 0, "", 0x4000, 0x80008000, 0, 0x7, "", 4, 0x0}},
    {Y_ROW(YMonitor), {"YMonitor", 1, 0x2, 320, 0, 40, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YRWLock), {"YRWLock", 1, 0x2, 320, 0, 8, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
    {Y_ROW(YDll), {"YDll", 1, 0x60, 720, 720, 80, 64, "YObject", 0xc000, 0x80008000, 1, 0xff, "", 0, 0xc}},
    {Y_ROW(YEncoding), {"YEncoding", 1, 0x5, 344, 320, 4, 4, "YInt32", 0x4001, 0x80008000, 7, 0x0, "YE", 8, 0x0}},
    {Y_ROW(YErrorSuppressedCallback), {"YErrorSuppressedCallback", 1, 0x30, 336, 320, 48, 48, "YCallback", 0x4000, 0x80008000, 1, 0x6f, "", 2, 0x0}},
    {Y_ROW(YCore), {"YCore", 1, 0x60, 720, 720, 64, 64, "YObject", 0x6000, 0x80008000, 1, 0xff, "", 0, 0xc}},
    {Y_ROW(YCallback), {"YCallback", 30, 0x20, 320, 0, 48, 0, "", 0x4000, 0x80008000, 1, 0x6f, "", 0, 0x0}},
    {Y_ROW(YTls), {"YTls", 1, 0x20, 320, 0, 32, 0, "", 0x4000, 0x80008000, 0, 0x0, "", 0, 0x0}},
};
#undef Y_ROW

TEST(TypeTable, EveryRegisteredTypeKeepsItsRecord) {
  for (const Case &c : kCases) {
    const TypeRow a = Read(c.pTypeOf);
    const TypeRow &e = c.expected;
    SCOPED_TRACE(e.name);
    EXPECT_STREQ(a.name, e.name);
    EXPECT_EQ(a.typeCode, e.typeCode);
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(a.size, e.size);
    EXPECT_EQ(a.baseSize, e.baseSize);
    EXPECT_EQ(a.instanceSize, e.instanceSize);
    EXPECT_EQ(a.baseInstanceSize, e.baseInstanceSize);
    EXPECT_STREQ(a.base, e.base);
    EXPECT_EQ(a.attributes, e.attributes);
    EXPECT_EQ(a.staticFlags, e.staticFlags);
    EXPECT_EQ(a.traits, e.traits);
    EXPECT_EQ(a.valueOps, e.valueOps);
    EXPECT_STREQ(a.abbreviation, e.abbreviation);
    EXPECT_EQ(a.rows, e.rows);
    EXPECT_EQ(a.objectOps, e.objectOps);
  }
}

// Prints the rows of the table above from the records as they are now.
TEST(TypeTable, DISABLED_PrintRows) {
  for (const Case &c : kCases) {
    const TypeRow a = Read(c.pTypeOf);
    std::printf("    {Y_ROW(%s), {\"%s\", %d, 0x%x, %llu, %llu, %llu, %llu, \"%s\", 0x%x, 0x%x, %u, 0x%x, \"%s\", %d, 0x%llx}},\n",
                a.name, a.name, a.typeCode, a.kind, (unsigned long long)a.size,
                (unsigned long long)a.baseSize, (unsigned long long)a.instanceSize,
                (unsigned long long)a.baseInstanceSize, a.base, a.attributes, a.staticFlags,
                a.traits, a.valueOps, a.abbreviation, a.rows, (unsigned long long)a.objectOps);
  }
}

}  // namespace
