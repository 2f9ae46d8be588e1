/*
 * Checks thread-local slots that hold counted objects: setting takes a reference, getting hands
 * one out, and replacing, freeing or ending the thread gives the slot's one back. The tests follow
 * this through the objects' reference counts.
 */
#include <thread>

#include "../core/test_types.h"
#include "ycore/object.h"
#include "ycore/tls.h"
#include "ycore/tls.h"
#include "ytest.h"

namespace {

using testtypes::Count;
using testtypes::Make;

struct Slot {
  HYTls h = nullptr;
  Slot() { EXPECT_EQ(YTlsCreateForObject(&h), 0); }
  ~Slot() { EXPECT_EQ(YTlsFree(h), 0); }
};

TEST(TlsObject, SetReferencesAndReleasesThePrevious) {
  Slot slot;
  HYObject a = Make(testtypes::CTypeOf), b = Make(testtypes::CTypeOf);
  // Its own address serves as a marker that no object can have, so an untouched output can be told
  // from one set to null.
  HYObject out = &out;
  EXPECT_EQ(YTlsGetObject(slot.h, &out), 0);
  EXPECT_EQ(out, &out);  // empty: left as it was
  EXPECT_EQ(YTlsSetObject(slot.h, a), 0);
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(YTlsSetObject(slot.h, a), 0);  // the same object stays alive
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(YTlsGetObject(slot.h, &out), 0);
  EXPECT_EQ(out, a);
  // Make, the slot and the get above hold one reference each.
  EXPECT_EQ(Count(a), 3);
  YObjectUnref(out);
  EXPECT_EQ(YTlsSetObject(slot.h, b), 0);
  EXPECT_EQ(Count(a), 1);
  EXPECT_EQ(YTlsSetObject(slot.h, nullptr), 0);
  EXPECT_EQ(Count(b), 1);
  YObjectUnref(a);
  YObjectUnref(b);
}

TEST(TlsObject, ChecksAndTheType) {
  EXPECT_EQ(YTlsCreateForObject(nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phTls");
  HYObject out = nullptr;
  EXPECT_EQ(YTlsGetObject(nullptr, &out), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hTls");
  EXPECT_EQ(YTlsSetObject(nullptr, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hTls");
  HYType hType = nullptr;
  ASSERT_EQ(YTlsTypeOf(&hType), 0);
  EXPECT_EQ(static_cast<YType *>(hType)->kind, Y_TYPE_KIND_HANDLE);
}

// Freeing the slot releases the freeing thread's object; a release that
// fails leaves the thread's last error as it was.
TEST(TlsObject, FreeReleasesWithoutTouchingTheLastError) {
  HYTls h = nullptr;
  ASSERT_EQ(YTlsCreateForObject(&h), 0);
  HYObject kept = Make(testtypes::KeptTypeOf);
  ASSERT_EQ(YTlsSetObject(h, kept), 0);
  YObjectUnref(kept);  // the slot's reference is the last
  // Forces the count to 0 while the slot still points to the object, which makes the release
  // inside YTlsFree fail.
  static_cast<YObject *>(kept)->refCount = 0;  // its release will fail
  YErrorSetLastCMA(-13, "caller's error");
  EXPECT_EQ(YTlsFree(h), 0);
  EXPECT_LAST_ERROR(-13, "caller's error");
  // Freed directly, since the failed release left the memory in place.
  YFree(kept);
}

TEST(TlsObjectThreads, ThreadEndReleasesItsObject) {
  Slot slot;
  HYObject a = Make(testtypes::CTypeOf);
  // The join returns after the thread's exit work, so the count can be read without a race.
  std::thread([&] { EXPECT_EQ(YTlsSetObject(slot.h, a), 0); }).join();
  EXPECT_EQ(Count(a), 1);
  YObjectUnref(a);
}

}  // namespace
