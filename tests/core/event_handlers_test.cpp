// Event handlers by name: what the event record's procedures receive, the
// checks of the workers and the boxed-callback form.
#include <functional>

#include "failing_calls.h"
#include "member_test_types.h"
#include "test_types.h"
#include "ycore/guid.h"
#include "ycore/invoke.h"
#include "ytest.h"

namespace {

using membertypes::gHandlerCalls;
using testtypes::TypeRef;

// A global, because the callback is created with a null parameter and has no other place to count.
// The test that reads it resets it first.
int gDisposedRuns = 0;
YResult CountDisposed(HYObject, void *) {
  ++gDisposedRuns;
  return 0;
}

// Gives each test a fresh object with events and one callback handle. The event procedures log
// into the global gHandlerCalls, so SetUp empties it to let tests count from zero.
class HandlersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHandlerCalls.clear();
    object_ = testtypes::Make(membertypes::MembersTypeOf);
    // The raw form records no callback type. That is why the by-name calls below state the type
    // separately, next to the handle.
    ASSERT_EQ(
        YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(&CountDisposed), nullptr, &callback_),
        0);
  }
  void TearDown() override {
    YObjectUnref(object_);
    YCallbackFree(callback_);
  }
  HYObject object_ = nullptr;
  HYCallback callback_ = nullptr;
  TypeRef type_{membertypes::MembersTypeOf};
  TypeRef objectCallback_{YObjectCallbackTypeOf};
};

TEST_F(HandlersTest, ProceduresReceiveTheOwnerOrForAStaticEventTheCallbackAlone) {
  ASSERT_EQ(YObjectAddHandlerPA(object_, "Changed", YObjectCallbackTypeOf, callback_), 0);
  ASSERT_EQ(YTypeAddEventHandlerPW(type_, nullptr, u"Tick", YObjectCallbackTypeOf, callback_), 0);
  // A null name matches no event, and the failure comes before any procedure runs, so the log
  // below holds four calls and not five.
  ASSERT_EQ(YTypeRemoveEventHandlerNN(type_, object_, nullptr, objectCallback_, callback_), -10);
  EXPECT_LAST_ERROR(-10, "Event with the specified name not found");
  // A static event can also be reached through an object, but its procedure still receives a null
  // owner.
  ASSERT_EQ(YObjectRemoveHandlerPW(object_, u"Tick", YObjectCallbackTypeOf, callback_), 0);
  ASSERT_EQ(YObjectRemoveHandlerPA(object_, "Changed", YObjectCallbackTypeOf, callback_), 0);
  ASSERT_EQ(gHandlerCalls.size(), 4u);
  // In call order: the static pair was added second and removed first, so it sits in the middle.
  const std::vector<std::pair<std::string, HYObject>> expected = {
      {"add", object_}, {"static add", nullptr}, {"static remove", nullptr}, {"remove", object_}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gHandlerCalls[i].what, expected[i].first);
    EXPECT_EQ(gHandlerCalls[i].hOwner, expected[i].second);
    EXPECT_EQ(gHandlerCalls[i].hCallback, callback_);
  }
}

// Many cases are wrong in more than one way and so fix the order of the checks. A null name with a
// null callback type reports the name, so the lookup comes first. Names are case sensitive:
// "changed" does not find "Changed".
TEST_F(HandlersTest, Failures) {
  // A valid boxed value, so the refusal concerns its type and not a missing value.
  HYValue boxedInt = nullptr;
  ASSERT_EQ(YValueCreateFromInt32(7, 0, &boxedInt), 0);
  HYObject other = testtypes::Make(testtypes::BTypeOf);
  TypeRef guid(YGuidTypeOf);
  TypeRef propertyChanged(YObjectPropertyChangedCallbackTypeOf);
  ytest::ExpectFailures({
      {"event without add",
       [&] { return YObjectAddHandlerPA(object_, "NoAdd", YObjectCallbackTypeOf, callback_); }, -10,
       "The specified event is missing add", nullptr},
      {"event without remove",
       [&] { return YObjectRemoveHandlerPA(object_, "NoAdd", YObjectCallbackTypeOf, callback_); },
       -10, "The specified event is missing remove", nullptr},
      {"boxed value that is no callback",
       [&] { return YTypeAddEventHandlerN(type_, object_, nullptr, boxedInt); }, -10,
       "The specified values is not a callback", "hValue"},
      {"null callback-type procedure",
       [&] { return YTypeAddEventHandlerPA(type_, object_, "Changed", nullptr, callback_); }, -11,
       nullptr, "pCallbackTypeOf"},
      {"null callback type",
       [&] { return YTypeAddEventHandlerNN(type_, object_, nullptr, nullptr, callback_); }, -10,
       "Event with the specified name not found", nullptr},
      {"callback type of another event",
       [&] {
         // The handle is the same one that works elsewhere; only the stated type differs, and it
         // must fit the event's own.
         return YObjectAddHandlerPA(object_, "Changed", YObjectPropertyChangedCallbackTypeOf,
                                    callback_);
       },
       -10, "Callback type is incompatible with event type", nullptr},
      {"instance event without object",
       [&] {
         // "Changed" belongs to an instance, so the type form needs an object to act on, unlike
         // the static "Tick".
         return YTypeAddEventHandlerPA(type_, nullptr, "Changed", YObjectCallbackTypeOf, callback_);
       },
       -11, nullptr, "hObject"},
      {"object of another type",
       [&] {
         return YTypeAddEventHandlerPA(type_, other, "Changed", YObjectCallbackTypeOf, callback_);
       },
       -10, "The specified hObject is not an instance of hType", nullptr},
      {"not an object type",
       [&] {
         // The object is null as well, yet the type is what gets reported: it is checked before
         // the object.
         return YTypeAddEventHandlerPA(guid, nullptr, "Changed", YObjectCallbackTypeOf, callback_);
       },
       -10, "The specified type is not an object type", nullptr},
      {"null type",
       [&] {
         // Here too type and object are both null, and the type is reported first.
         return YTypeRemoveEventHandlerPA(nullptr, nullptr, "Changed", YObjectCallbackTypeOf,
                                          callback_);
       },
       -11, nullptr, "hType"},
      {"null object", [&] { return YObjectAddHandlerN(nullptr, nullptr, nullptr); }, -11, nullptr,
       "hObject"},
      {"unknown name",
       [&] { return YObjectAddHandlerPA(object_, "changed", YObjectCallbackTypeOf, callback_); },
       -10, "Event with the specified name not found", nullptr},
  });
  // With the name right, a missing callback type is the worker's failure.
  EXPECT_EQ(
      ycore::YTypeAddEventHandlerByRecord(&membertypes::gEvents[0], object_, nullptr, callback_),
      -11);
  EXPECT_LAST_ERROR(-11, nullptr, "hCallbackType");
  EXPECT_EQ(ycore::YTypeRemoveEventHandlerByRecord(nullptr, object_, objectCallback_, callback_),
            -11);
  EXPECT_LAST_ERROR(-11, nullptr, "pEvent");
  // No refused call above got as far as the event's add or remove procedure.
  EXPECT_TRUE(gHandlerCalls.empty());
  YObjectUnref(other);
  YObjectUnref(boxedInt);
}

// A boxed callback carries its callback type with it, so these forms take no separate type
// argument.
TEST_F(HandlersTest, BoxedCallbacks) {
  // A null value adds nothing and succeeds.
  EXPECT_EQ(YObjectAddHandlerN(object_, nullptr, nullptr), 0);
  HYValue boxed = nullptr;
  ASSERT_EQ(YValueCreateFromCallbackP(YObjectCallbackTypeOf, callback_, 0, &boxed), 0);
  HYString name = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsW(u"Changed", -1, &name), 0);
  EXPECT_EQ(YObjectAddHandlerN(object_, name, boxed), 0);
  // The same box works for removal, here through the type form with the object passed explicitly.
  EXPECT_EQ(YTypeRemoveEventHandlerN(type_, object_, name, boxed), 0);
  ASSERT_EQ(gHandlerCalls.size(), 2u);
  // The procedure receives the very handle that was boxed, not a new one.
  EXPECT_EQ(gHandlerCalls[0].hCallback, callback_);
  EXPECT_EQ(gHandlerCalls[1].what, "remove");
  YStringFree(name);
  YObjectUnref(boxed);
  EXPECT_TRUE(ytest::NoLeaks());
}

// YObject's own events, by name, on any object.
TEST_F(HandlersTest, DisposedByNameRunsAndIsRemovedByAnEqualCallback) {
  HYObject plain = testtypes::Make(testtypes::BTypeOf);
  gDisposedRuns = 0;
  ASSERT_EQ(YObjectAddHandlerPA(plain, "Disposed", YObjectCallbackTypeOf, callback_), 0);
  // The name is found on a plain object too; it is the callback type that does not fit.
  EXPECT_EQ(YObjectAddHandlerPA(plain, "PropertyChanged", YObjectCallbackTypeOf, callback_), -10);
  EXPECT_LAST_ERROR(-10, "Callback type is incompatible with event type");
  // Dropping the last reference disposes the object, which runs the handler once.
  YObjectUnref(plain);
  EXPECT_EQ(gDisposedRuns, 1);

  plain = testtypes::Make(testtypes::BTypeOf);
  ASSERT_EQ(YObjectAddHandlerPA(plain, "Disposed", YObjectCallbackTypeOf, callback_), 0);
  // A second handle with the same procedure and parameter. Removal compares those and not the
  // handle, so this one takes off what callback_ added.
  HYCallback again = nullptr;
  ASSERT_EQ(YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(&CountDisposed), nullptr, &again),
            0);
  ASSERT_EQ(YObjectRemoveHandlerPW(plain, u"Disposed", YObjectCallbackTypeOf, again), 0);
  YCallbackFree(again);
  YObjectUnref(plain);
  // Still 1 from the first object: the second was disposed with its handler already removed.
  EXPECT_EQ(gDisposedRuns, 1);
}

}  // namespace
