// The end of every type record at shutdown. Each test runs in a child
// process: a shutdown is for good.
#include <unistd.h>

#include <cstdio>

#include "core/object_internal.h"
#include "test_types.h"
#include "ycore/core.h"
#include "ycore/event.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

using testtypes::Count;

TEST(TypeShutdown, ReleasesEveryRecordAndRefusesRegistrationAfterwards) {
  EXPECT_EQ(ytest::RunInChild([] {
              HYType hObject = nullptr, hType = nullptr, hEvent = nullptr, hC = nullptr;
              CHILD_CHECK(YObjectTypeOf(&hObject) == 0);
              CHILD_CHECK(YTypeTypeOf(&hType) == 0);
              CHILD_CHECK(YEventTypeOf(&hEvent) == 0);
              CHILD_CHECK(testtypes::CTypeOf(&hC) == 0);
              HYObject h = testtypes::Make(testtypes::CTypeOf);
              CHILD_CHECK(YObjectUnref(h) == 0);
              for (HYType t : {hObject, hType, hEvent, hC}) YObjectUnref(t);

              CHILD_CHECK(YCoreOnExitEx(0) == 0);
              // YType and YObject broke their cycle: every record is at 0,
              // disposed, and no longer available.
              for (HYType t : {hObject, hType, hEvent, hC}) {
                CHILD_CHECK(Count(t) == 0);
                CHILD_CHECK(static_cast<YType *>(t)->phVariable == nullptr);
              }
              CHILD_CHECK(static_cast<YType *>(hType)->hBaseType == nullptr);
              CHILD_CHECK(ycore::gObjectType == nullptr);
              CHILD_CHECK(ycore::TypeRecord() == nullptr);
              CHILD_CHECK(testtypes::gCType == nullptr);

              ytest::ClearLastError();
              HYType again = nullptr;
              CHILD_CHECK(YObjectTypeOf(&again) == -7);
              CHILD_CHECK(ytest::TakeLastError().empty());  // nothing is recorded after shutdown
              CHILD_CHECK(again == nullptr);
              CHILD_CHECK(ytest::NoLeaks());
            }),
            0);
}

}  // namespace
