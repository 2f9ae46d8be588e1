/*
 * Checks the callback handle, a reference-counted block that joins a procedure with a parameter,
 * from creation through equality and hashing to its last release. The parameter may be a raw
 * pointer, an object on which the callback holds a reference, or a pointer managed by custom
 * functions, and these kinds differ in how they compare, hash and release. The later tests reach
 * the same behaviour through the YCallback type record's value operations and then check the typed
 * callback records built on it. Reference counts are read straight from the block, so tests that
 * share blocks depend on the exact order of clone, set and free.
 */
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/callback_internal.h"
#include "test_types.h"
#include "ycore/callback.h"
#include "ycore/error.h"
#include "ycore/member.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using testtypes::Count;

// The two bodies are the same, but the tests need two addresses: if identical functions were
// folded into one at link time, the "other procedure" pair would compare equal.
YResult ProcA(HYObject, void *) { return 0; }
YResult ProcB(HYObject, void *) { return 0; }
// Cast to the general procedure type for storing and comparing; the tests here never call through
// it.
const YCallbackProc kProcA = reinterpret_cast<YCallbackProc>(ProcA);
const YCallbackProc kProcB = reinterpret_cast<YCallbackProc>(ProcB);

// Only the addresses of these two matter, as distinct parameters.
int gParamA = 0, gParamB = 0;

int32_t RefCountOf(HYCallback h) { return ycore::AsCallback(h)->refCount; }

// The caller owns the one reference returned. A failed creation is reported but does not stop the
// test, and null comes back.
HYCallback Make(YCallbackProc pProc, void *pParam) {
  HYCallback h = nullptr;
  EXPECT_EQ(YCallbackCreateRaw(pProc, pParam, &h), 0);
  return h;
}

TEST(Callback, CreationChecksInOrder) {
  // The variable's own address serves as a marker that no created callback can equal, so a failing
  // call that wrote to the output would be noticed.
  HYCallback h = &h;
  EXPECT_EQ(YCallbackCreateRaw(nullptr, &gParamA, &h), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pProc");
  // Procedure and output are both null here, and the output is the one reported, so it is checked
  // first.
  EXPECT_EQ(YCallbackCreateRaw(nullptr, &gParamA, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phCallback");
  EXPECT_EQ(YCallbackCreateCustomRaw(nullptr, &gParamA, nullptr, nullptr, nullptr, &h), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pProc");
  EXPECT_EQ(h, &h);  // nothing handed out
  // A null procedure with a null parameter is the null callback.
  EXPECT_EQ(YCallbackCreateRaw(nullptr, nullptr, &h), 0);
  EXPECT_EQ(h, nullptr);
  // The marker is set again because the call before replaced it with null.
  h = &h;
  EXPECT_EQ(YCallbackCreateCustomRaw(nullptr, nullptr, nullptr, nullptr, nullptr, &h), 0);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(YCallbackGetProcRaw(nullptr), nullptr);
  EXPECT_EQ(YCallbackGetParam(nullptr), nullptr);
  EXPECT_EQ(YCallbackFree(nullptr), 0);
}

TEST(Callback, WithObjectGivesTheReferenceBackOnEveryFailure) {
  HYObject hObject = testtypes::Make(testtypes::BTypeOf);
  HYCallback h = &h;
  EXPECT_EQ(YCallbackCreateWithObjectRaw(nullptr, hObject, &h), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pProc");
  // By this point two creations have failed, and the object's count must still be 1: a failed call
  // may keep no reference.
  EXPECT_EQ(YCallbackCreateWithObjectRaw(kProcA, hObject, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phCallback");
  EXPECT_EQ(Count(hObject), 1);
  EXPECT_EQ(h, &h);
  // The callback holds its own reference until its last one goes.
  ASSERT_EQ(YCallbackCreateWithObjectRaw(kProcA, hObject, &h), 0);
  EXPECT_EQ(Count(hObject), 2);
  EXPECT_EQ(YCallbackGetParam(h), hObject);
  HYCallback hClone = nullptr;
  ASSERT_EQ(YCallbackClone(h, &hClone), 0);
  // A clone is the same block with one more reference, so the object's own count stays at 2 until
  // the second free brings it back to 1.
  EXPECT_EQ(hClone, h);
  EXPECT_EQ(YCallbackFree(h), 0);
  EXPECT_EQ(Count(hObject), 2);
  EXPECT_EQ(YCallbackFree(hClone), 0);
  EXPECT_EQ(Count(hObject), 1);
  EXPECT_EQ(YObjectUnref(hObject), 0);
}

// Equality and hash codes must agree on every pair.
struct Pair {
  const char *name;
  HYCallback h1, h2;
  uint32_t equal;
};

// Asks in both directions, since equality has to be symmetric. Hash codes are compared only for
// equal pairs, because unequal callbacks may share one. The outputs start at values that would
// fail the checks if a call left them unwritten.
void ExpectPair(const Pair &p) {
  uint32_t equal = 7;
  ASSERT_EQ(YCallbackEquals(p.h1, p.h2, &equal), 0) << p.name;
  EXPECT_EQ(equal, p.equal) << p.name;
  uint32_t back = 7;
  ASSERT_EQ(YCallbackEquals(p.h2, p.h1, &back), 0) << p.name;
  EXPECT_EQ(back, p.equal) << p.name;
  if (p.equal != 0) {
    uint32_t hash1 = 1, hash2 = 2;
    ASSERT_EQ(YCallbackGetHashCode(p.h1, &hash1), 0) << p.name;
    ASSERT_EQ(YCallbackGetHashCode(p.h2, &hash2), 0) << p.name;
    EXPECT_EQ(hash1, hash2) << p.name;
  }
}

// The handler is defined by its two pointers, not by its block: a1 and a2 are separate allocations
// and still equal, while a change in either pointer makes them differ.
TEST(Callback, SameProcedureAndParameterAreOneHandler) {
  HYCallback a1 = Make(kProcA, &gParamA), a2 = Make(kProcA, &gParamA);
  HYCallback aB = Make(kProcA, &gParamB), bA = Make(kProcB, &gParamA);
  HYCallback noParam = Make(kProcA, nullptr);
  const Pair pairs[] = {
      {"separate blocks of one pair", a1, a2, 1},
      {"one block", a1, a1, 1},
      {"two null callbacks", nullptr, nullptr, 1},
      {"null and a callback", nullptr, a1, 0},
      {"other parameter", a1, aB, 0},
      {"other procedure", a1, bA, 0},
      {"a null parameter", a1, noParam, 0},
  };
  for (const Pair &p : pairs) ExpectPair(p);
  // Without a hash function the two pointers fold into 32 bits.
  const uint64_t proc = reinterpret_cast<uintptr_t>(kProcA);
  // For example, a procedure at 0x0000555500001000 and a parameter at 0x0000555500002000 give
  // 0x3000: the low halves combine to 0x3000 and the equal high halves cancel out.
  const uint64_t param = reinterpret_cast<uintptr_t>(&gParamA);
  uint32_t hash = 0;
  ASSERT_EQ(YCallbackGetHashCode(a1, &hash), 0);
  EXPECT_EQ(hash, static_cast<uint32_t>(proc ^ param ^ (proc >> 32) ^ (param >> 32)));
  ASSERT_EQ(YCallbackGetHashCode(nullptr, &hash), 0);
  EXPECT_EQ(hash, 0u);
  EXPECT_EQ(YCallbackGetProcRaw(a1), kProcA);
  EXPECT_EQ(YCallbackGetParam(a1), &gParamA);

  EXPECT_EQ(YCallbackEquals(a1, a2, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pResult");
  EXPECT_EQ(YCallbackGetHashCode(a1, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  // Equal callbacks are still separate blocks, so a1 and a2 each need their own free.
  for (HYCallback h : {a1, a2, aB, bA, noParam}) EXPECT_EQ(YCallbackFree(h), 0);
}

TEST(Callback, ObjectParametersCompareAsObjects) {
  HYObject o1 = testtypes::Make(testtypes::BTypeOf);
  HYObject o2 = testtypes::Make(testtypes::BTypeOf);
  HYCallback c1 = nullptr, c1b = nullptr, c2 = nullptr, cNull = nullptr, cNullB = nullptr;
  ASSERT_EQ(YCallbackCreateWithObjectRaw(kProcA, o1, &c1), 0);
  ASSERT_EQ(YCallbackCreateWithObjectRaw(kProcA, o1, &c1b), 0);
  ASSERT_EQ(YCallbackCreateWithObjectRaw(kProcA, o2, &c2), 0);
  // With a procedure given, a null object is accepted and makes a real callback, unlike the null
  // procedure with a null parameter, which gives a null handle.
  ASSERT_EQ(YCallbackCreateWithObjectRaw(kProcA, nullptr, &cNull), 0);
  ASSERT_EQ(YCallbackCreateWithObjectRaw(kProcA, nullptr, &cNullB), 0);
  // YObject's equality is identity.
  const Pair pairs[] = {
      {"one object", c1, c1b, 1},
      {"two objects", c1, c2, 0},
      {"two null objects", cNull, cNullB, 1},
      {"an object and null", c1, cNull, 0},
  };
  for (const Pair &p : pairs) ExpectPair(p);
  uint32_t hash = 0, objectHash = 1;
  ASSERT_EQ(YCallbackGetHashCode(c1, &hash), 0);
  ASSERT_EQ(YObjectGetHashCode(o1, &objectHash), 0);
  // The hash is the object's alone; the procedure is not mixed in. Two procedures on one object
  // would therefore share a hash code, which is allowed since only equal callbacks must agree.
  EXPECT_EQ(hash, objectHash);
  ASSERT_EQ(YCallbackGetHashCode(cNull, &hash), 0);
  EXPECT_EQ(hash, 0u);
  for (HYCallback h : {c1, c1b, c2, cNull, cNullB}) EXPECT_EQ(YCallbackFree(h), 0);
  // The two callbacks on o1 have returned their references, leaving the one the test started with.
  EXPECT_EQ(Count(o1), 1);
  YObjectUnref(o1);
  YObjectUnref(o2);
}

// Custom parameter functions that count their calls and fail on demand.
struct Custom {
  int released = 0;
  int hashed = 0;
  int compared = 0;
  // A negative code makes the release, hash and equals functions below fail with it; 0 lets them
  // succeed.
  YResult failWith = 0;
  uint32_t equalAnswer = 1;
};

// Counts the call before it decides on failure, so a failed release is visible in the counter too.
YResult CustomRelease(void *pParam, uint32_t reserved) {
  Custom *c = static_cast<Custom *>(pParam);
  EXPECT_EQ(reserved, 0u);
  ++c->released;
  return c->failWith < 0 ? YErrorSetLastCMA(c->failWith, "release failed") : 0;
}
// On failure the result is left unwritten. The positive return is deliberate input for the caller:
// YCallbackGetHashCode is expected to turn it into 0.
YResult CustomHash(void *pParam, uint32_t *pResult, uint32_t) {
  Custom *c = static_cast<Custom *>(pParam);
  ++c->hashed;
  if (c->failWith < 0) return YErrorSetLastCMA(c->failWith, "hash failed");
  *pResult = 42;
  return 1;  // a positive answer is success
}
// Counts and answers from the first parameter alone, so the order of the operands decides whose
// settings apply: comparing h1 with h2 uses c1.
YResult CustomEquals(void *pParam1, void *, uint32_t *pResult, uint32_t) {
  Custom *c = static_cast<Custom *>(pParam1);
  ++c->compared;
  if (c->failWith < 0) return YErrorSetLastCMA(c->failWith, "equals failed");
  *pResult = c->equalAnswer;
  return 0;
}

// The callback keeps the raw pointer and uses it again at release, so the Custom object must
// outlive the last free.
HYCallback MakeCustom(Custom *c, YCallbackEqualsParamProc pEquals = CustomEquals) {
  HYCallback h = nullptr;
  EXPECT_EQ(YCallbackCreateCustomRaw(kProcA, c, CustomRelease, CustomHash, pEquals, &h), 0);
  return h;
}

TEST(Callback, CustomFunctionsDecideEqualityAndHash) {
  Custom c1, c2;
  HYCallback h1 = MakeCustom(&c1), h2 = MakeCustom(&c2);
  HYCallback plain = Make(kProcA, &c2);
  uint32_t equal = 0;
  ASSERT_EQ(YCallbackEquals(h1, h2, &equal), 0);
  EXPECT_EQ(equal, 1u);
  // The parameters differ, so the custom function is asked, once. The next comparison raises the
  // counter to 2, and it must stay there for the two that can be decided without a call.
  EXPECT_EQ(c1.compared, 1);
  c1.equalAnswer = 0;
  ASSERT_EQ(YCallbackEquals(h1, h2, &equal), 0);
  EXPECT_EQ(equal, 0u);
  // The same parameter needs no call; different equals functions never equal.
  HYCallback h1b = MakeCustom(&c1);
  ASSERT_EQ(YCallbackEquals(h1, h1b, &equal), 0);
  EXPECT_EQ(equal, 1u);
  EXPECT_EQ(c1.compared, 2);
  // plain has no custom functions, so the answer is unequal before c1 is consulted.
  ASSERT_EQ(YCallbackEquals(h1, plain, &equal), 0);
  EXPECT_EQ(equal, 0u);
  EXPECT_EQ(c1.compared, 2);

  uint32_t hash = 0;
  ASSERT_EQ(YCallbackGetHashCode(h1, &hash), 0);
  EXPECT_EQ(hash, 42u);
  // The same field also steers equals and release; the error code must reach the caller unchanged
  // through both calls below.
  c1.failWith = -13;
  EXPECT_EQ(YCallbackGetHashCode(h1, &hash), -13);
  EXPECT_LAST_ERROR(-13, "hash failed");
  EXPECT_EQ(YCallbackEquals(h1, h2, &equal), -13);
  EXPECT_LAST_ERROR(-13, "equals failed");
  // Has to be cleared before the frees, or the release function would fail as well.
  c1.failWith = 0;

  // The release runs once per block, at its last reference.
  EXPECT_EQ(YCallbackFree(h1b), 0);
  // h1 and h1b are separate blocks over the same c1, so its counter reaches 2 in the end: once for
  // h1b here and once for h1. Freeing the clone only lowers h1's count and releases nothing.
  EXPECT_EQ(c1.released, 1);
  HYCallback clone = nullptr;
  ASSERT_EQ(YCallbackClone(h1, &clone), 0);
  EXPECT_EQ(YCallbackFree(clone), 0);
  EXPECT_EQ(c1.released, 1);
  EXPECT_EQ(YCallbackFree(h1), 0);
  EXPECT_EQ(c1.released, 2);
  EXPECT_EQ(YCallbackFree(h2), 0);
  EXPECT_EQ(YCallbackFree(plain), 0);
}

TEST(Callback, FailingReleaseStillFreesTheBlock) {
  Custom c;
  c.failWith = -14;
  HYCallback h = MakeCustom(&c);
  // The sanitizers' leak check fails the run if the block stayed behind.
  EXPECT_EQ(YCallbackFree(h), -14);
  EXPECT_LAST_ERROR(-14, "release failed");
  EXPECT_EQ(c.released, 1);

  // Through the free value operation the slot lets go of the freed block.
  HYType hType = nullptr;
  ASSERT_EQ(YCallbackTypeOf(&hType), 0);
  HYCallback slot = MakeCustom(&c);
  EXPECT_EQ(static_cast<YType *>(hType)->pFreeValue(&slot, sizeof slot), -14);
  EXPECT_LAST_ERROR(-14, "release failed");
  // The slot is cleared even though the call failed, so a later free of the same slot can't reach
  // the block again.
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(c.released, 2);
  YObjectUnref(hType);
}

// An all-zero array of 48 bytes, the instance size in the type record, stands in for a block whose
// count has already run out. The free must refuse it before it tries to release memory, since this
// array lives on the stack.
TEST(Callback, FreeOfABlockAtZeroIsRefused) {
  alignas(8) unsigned char block[48];
  memset(block, 0, sizeof block);
  EXPECT_EQ(YCallbackFree(block), -7);
  EXPECT_LAST_ERROR(-7, "YCallback ref count is less than or equal to zero");
}

TEST(Callback, CloneAndSetCountReferences) {
  HYCallback a = Make(kProcA, &gParamA), equalA = Make(kProcA, &gParamA);
  HYCallback b = Make(kProcB, &gParamA);
  HYCallback clone = &clone;
  EXPECT_EQ(YCallbackClone(a, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phClonedCallback");
  ASSERT_EQ(YCallbackClone(nullptr, &clone), 0);
  EXPECT_EQ(clone, nullptr);

  // An equal callback changes nothing: the variable keeps its own block.
  HYCallback variable = nullptr;
  // Setting into a null variable takes a reference on the source, which raises a to 2.
  ASSERT_EQ(YCallbackSet(a, &variable), 0);
  EXPECT_EQ(variable, a);
  EXPECT_EQ(RefCountOf(a), 2);
  // The comparison is by equality, not by address, so equalA is recognised as the same handler and
  // neither count moves.
  ASSERT_EQ(YCallbackSet(equalA, &variable), 0);
  EXPECT_EQ(variable, a);
  EXPECT_EQ(RefCountOf(a), 2);
  EXPECT_EQ(RefCountOf(equalA), 1);
  // The variable drops its reference on a and takes one on b: a goes from 2 to 1 and b from 1 to
  // 2.
  ASSERT_EQ(YCallbackSet(b, &variable), 0);
  EXPECT_EQ(variable, b);
  EXPECT_EQ(RefCountOf(a), 1);
  EXPECT_EQ(RefCountOf(b), 2);
  ASSERT_EQ(YCallbackSet(nullptr, &variable), 0);
  EXPECT_EQ(variable, nullptr);
  EXPECT_EQ(RefCountOf(b), 1);
  EXPECT_EQ(YCallbackSet(a, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phVariable");

  // At the limit nothing is handed out and the variable stays.
  ycore::AsCallback(a)->refCount = INT32_MAX;
  clone = &clone;
  EXPECT_EQ(YCallbackClone(a, &clone), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred");
  EXPECT_EQ(clone, &clone);
  // A plain assignment that takes no reference. That is balanced only because the failing set must
  // leave b alone, so the single free of b at the end is right.
  variable = b;
  EXPECT_EQ(YCallbackSet(a, &variable), -8);
  EXPECT_LAST_ERROR(-8, "Overflow occurred");
  EXPECT_EQ(variable, b);
  // Put back to the one reference really held, or the free below would only count down and leave
  // the block allocated.
  ycore::AsCallback(a)->refCount = 1;
  for (HYCallback h : {a, equalA, b}) EXPECT_EQ(YCallbackFree(h), 0);
}

// Copies the text using the reported length, so the result stays valid after the string handle is
// freed.
std::u16string Text(HYString h) {
  const YWChar *sz = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferW(h, &length, &sz), 0);
  return std::u16string(sz, length);
}

// Writes sixteen digits from the highest four bits down, leading zeros included: 0x2C becomes
// fourteen zeros followed by 2C.
std::u16string Hex16(uint64_t value) {
  std::u16string out;
  for (int shift = 60; shift >= 0; shift -= 4) out += u"0123456789ABCDEF"[(value >> shift) & 0xF];
  return out;
}

TEST(CallbackType, RecordAndValueOperations) {
  HYType hType = nullptr;
  ASSERT_EQ(YCallbackTypeOf(&hType), 0);
  const YType &t = *static_cast<YType *>(hType);
  EXPECT_EQ(std::u16string(t.szName), u"YCallback");
  EXPECT_EQ(t.typeCode, static_cast<uint32_t>(YTCCallback));
  EXPECT_EQ(t.kind, Y_TYPE_KIND_HANDLE);
  EXPECT_EQ(t.attributes, static_cast<uint32_t>(YAPublic));
  EXPECT_EQ(t.instanceSize, 48u);
  EXPECT_EQ(t.equatable, 1u);
  // Callbacks have equality but no ordering, and they can't be read back from text.
  EXPECT_EQ(t.pCompareValue, nullptr);
  EXPECT_EQ(t.pParseValue, nullptr);

  HYCallback a = Make(kProcA, &gParamA), equalA = Make(kProcA, &gParamA);
  HYCallback slot = nullptr;
  // The copy treats its target as empty storage and adds a reference. The set operation further
  // down treats it as a live value, so it compares first and keeps the old block when both are
  // equal.
  ASSERT_EQ(t.pCopyValue(&a, 8, &slot, 8), 0);
  EXPECT_EQ(slot, a);
  EXPECT_EQ(RefCountOf(a), 2);
  ASSERT_EQ(t.pSetValue(&equalA, 8, &slot, 8), 0);  // equal: unchanged
  EXPECT_EQ(slot, a);
  uint32_t equal = 0;
  ASSERT_EQ(t.pEqualsValue(&slot, 8, &equalA, 8, &equal), 0);
  EXPECT_EQ(equal, 1u);
  uint32_t hash = 0, direct = 1;
  ASSERT_EQ(t.pHashValue(&slot, 8, &hash), 0);
  ASSERT_EQ(YCallbackGetHashCode(a, &direct), 0);
  EXPECT_EQ(hash, direct);

  HYString text = nullptr;
  ASSERT_EQ(t.pValueToString(&slot, 8, nullptr, &text), 0);
  // The text is the procedure's address followed by the parameter's in brackets; a null callback
  // prints as two zero addresses.
  EXPECT_EQ(Text(text), Hex16(reinterpret_cast<uintptr_t>(kProcA)) + u" (" +
                            Hex16(reinterpret_cast<uintptr_t>(&gParamA)) + u")");
  YStringFree(text);
  HYCallback none = nullptr;
  ASSERT_EQ(t.pValueToString(&none, 8, nullptr, &text), 0);
  EXPECT_EQ(Text(text), u"0000000000000000 (0000000000000000)");
  YStringFree(text);

  struct Case {
    YResult code;
    const char *param;
    std::function<YResult()> call;
  } cases[] = {
      {-11, "pValue", [&] { return t.pFreeValue(nullptr, 8); }},
      {-10, "valueSize", [&] { return t.pFreeValue(&slot, 4); }},
      {-11, "pSrcValue", [&] { return t.pCopyValue(nullptr, 8, &none, 8); }},
      {-10, "dstValueSize", [&] { return t.pSetValue(&a, 8, &none, 16); }},
      {-10, "value2Size", [&] { return t.pEqualsValue(&a, 8, &a, 0, &equal); }},
      {-11, "pResult", [&] { return t.pEqualsValue(&a, 8, &a, 8, nullptr); }},
      {-11, "pValue", [&] { return t.pHashValue(&a, 8, nullptr); }},
      {-10, "valueSize", [&] { return t.pValueToString(&a, 7, nullptr, &text); }},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), c.code) << c.param;
    // The rows carry no message text, so null is passed in its place and the code and parameter
    // name are given.
    EXPECT_LAST_ERROR(c.code, nullptr, c.param);
  }

  // Gives back the reference from the copy above, bringing a to 1, and clears the slot.
  ASSERT_EQ(t.pFreeValue(&slot, 8), 0);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(RefCountOf(a), 1);
  for (HYCallback h : {a, equalA}) EXPECT_EQ(YCallbackFree(h), 0);
  YObjectUnref(hType);
}

TEST(CallbackType, CoreCallbackTypesDescribeTheirArguments) {
  struct Row {
    const char16_t *name;
    YTypeOfProc pTypeOf;
  };
  struct Case {
    // Every row names the function that yields a callback type, that type's expected name, and its
    // arguments in order.
    YResult (*pTypeOf)(HYType *);
    const char16_t *name;
    std::vector<Row> rows;
  } cases[] = {
      {YObjectCallbackTypeOf, u"YObjectCallback", {{u"Object", YObjectTypeOf}}},
      {YObjectPropertyChangedCallbackTypeOf,
       u"YObjectPropertyChangedCallback",
       {{u"Object", YObjectTypeOf}, {u"PropertyName", YStringTypeOf}}},
      {YErrorSuppressedCallbackTypeOf,
       u"YErrorSuppressedCallback",
       {{u"ErrorCode", YResultTypeOf}, {u"Error", YErrorTypeOf}}},
  };
  HYType hBase = nullptr;
  ASSERT_EQ(YCallbackTypeOf(&hBase), 0);
  const YType &base = *static_cast<YType *>(hBase);
  for (const Case &c : cases) {
    HYType hType = nullptr;
    ASSERT_EQ(c.pTypeOf(&hType), 0);
    // These types use the larger structure record, which contains the common type record as a
    // member; the arguments are stored as its fields.
    const YStructType &s = *static_cast<YStructType *>(hType);
    const YType &t = s.type;
    EXPECT_EQ(std::u16string(t.szName), c.name);
    EXPECT_EQ(t.hBaseType, hBase);
    EXPECT_EQ(t.kind, Y_TYPE_KIND_CALLBACK | Y_TYPE_KIND_HANDLE);
    EXPECT_EQ(t.typeCode, static_cast<uint32_t>(YTCOther));
    EXPECT_EQ(t.attributes, static_cast<uint32_t>(YAPublic));
    EXPECT_EQ(t.size, uint64_t{Y_STRUCT_TYPE_RECORD_SIZE});
    EXPECT_EQ(t.instanceSize, 48u);
    EXPECT_EQ(t.equatable, 1u);
    // The value operations come from YCallback.
    EXPECT_EQ(t.pEqualsValue, base.pEqualsValue);
    EXPECT_EQ(t.pValueToString, base.pValueToString);
    // An ASSERT, because the loop below indexes the record's rows by the expected number and would
    // read past the end if there were fewer.
    ASSERT_EQ(s.fieldCount, static_cast<int32_t>(c.rows.size()));
    const YParameterRecord *rows = static_cast<const YParameterRecord *>(s.arFields);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(std::u16string(rows[i].szName), c.rows[i].name);
      // Compares the type functions themselves, so the argument types need not be fetched and
      // released.
      EXPECT_EQ(rows[i].pValueTypeOf, c.rows[i].pTypeOf);
    }
    // Each successful type request hands out a reference that has to be returned, here once per
    // case and for the base type after the loop.
    YObjectUnref(hType);
  }
  EXPECT_EQ(YObjectCallbackTypeOf(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  YObjectUnref(hBase);
}

}  // namespace
