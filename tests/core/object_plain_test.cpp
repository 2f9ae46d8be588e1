// Types whose instances need nothing beyond the header are created and
// released on a short path learnt once per record: what every level does
// must still happen once the record, a base or a derived type says more.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "core/type_registry.h"
#include "property_fixture.h"
#include "test_types.h"
#include "ycore/callback.h"
#include "ycore/object.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

using testtypes::Count;
using testtypes::gLog;
using Log = std::vector<std::string>;

struct ValueObject {
  YObject header;
  int32_t value;
  int32_t more;
};

YResult LogInit(HYObject h) {
  gLog.push_back("init count " + std::to_string(Count(h)));
  static_cast<ValueObject *>(h)->value += 100;
  return 0;
}
YResult LogDispose(HYObject) {
  gLog.push_back("dispose");
  return 0;
}

// P : YObject with nothing of its own (counted, so its references show),
// and over it Q with an init and a dispose operation, and R with nothing.
YObjectType gPRecord{};
YResult PTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gPRecord, u"TestPlainP", sizeof(ValueObject));
  t.header.flags = 0;
  *ppType = &gPRecord;
  return 0;
}
constexpr auto PTypeOf = proptest::TypeOfInit<PTypeInit>;

template <bool kLevels>
struct OverP {
  static inline YObjectType record{};
  static inline HYType type = nullptr;
  static YResult Init(void **ppType) {
    YType &t = ycore::BeginCoreObjectRecord(record, kLevels ? u"TestPlainQ" : u"TestPlainR",
                                            sizeof(ValueObject) + 8);
    t.pBaseTypeOf = PTypeOf;
    t.baseInstanceSize = sizeof(ValueObject);
    if (kLevels) {
      record.pInit = LogInit;
      record.pDispose = LogDispose;
    }
    *ppType = &record;
    return 0;
  }
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &type, phType); }
};

// Creates and releases one instance: its value after creation, or -1.
int32_t CreatedValue(HYType hType) {
  HYObject h = nullptr;
  if (YTypeAllocInstance(hType, &h) != 0) return -1;
  const auto *o = static_cast<ValueObject *>(h);
  const bool whole = Count(h) == 1 && o->header.hType == hType && o->more == 0;
  const int32_t value = o->value;
  return YObjectUnref(h) == 0 && whole ? value : -1;
}

TEST(PlainInstances, BasesAndDerivedTypesKeepTheirLevels) {
  testtypes::TypeRef p(PTypeOf);
  const int32_t typeCount = Count(p);
  for (int round = 0; round < 3; ++round) {
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstance(p, &h), 0);
    EXPECT_EQ(Count(p), typeCount + 1);  // the header's reference
    EXPECT_EQ(YObjectUnref(h), 0);
    EXPECT_EQ(Count(p), typeCount);
  }
  // A derived type with levels of its own registers after P's facts were
  // learnt; one with none passes to YObject as P does.
  testtypes::TypeRef q(OverP<true>::TypeOf);
  testtypes::TypeRef r(OverP<false>::TypeOf);
  struct Case {
    HYType hType;
    int32_t value;
    Log log;
  } cases[] = {
      {q, 100, {"init count 1", "dispose"}},
      {r, 0, {}},
      {p, 0, {}},
      {q, 100, {"init count 1", "dispose"}},
  };
  for (const Case &c : cases) {
    for (int round = 0; round < 2; ++round) {
      gLog.clear();
      EXPECT_EQ(CreatedValue(c.hType), c.value);
      EXPECT_EQ(gLog, c.log);
    }
  }
  EXPECT_EQ(Count(p), typeCount + 2);  // the bases of Q and R
}

// F : C whose dispose operation fails: the levels below still run, the
// memory and the type reference still go, and the failure comes back; the
// first release (before anything was learnt) and the later ones alike.
YObjectType gFRecord{};
YResult FailingDispose(HYObject) {
  gLog.push_back("F.dispose");
  return ycore::Fail(-5, "F dispose failed");
}
YResult FTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gFRecord, u"TestPlainFailingDispose",
                                          sizeof(testtypes::CObject));
  t.pBaseTypeOf = testtypes::CTypeOf;
  t.baseInstanceSize = sizeof(testtypes::CObject);
  gFRecord.pDispose = FailingDispose;
  *ppType = &gFRecord;
  return 0;
}
constexpr auto FTypeOf = proptest::TypeOfInit<FTypeInit>;

TEST(PlainInstances, AFailingLevelLetsTheOthersRunEveryTime) {
  testtypes::TypeRef f(FTypeOf);
  HYType hC = nullptr;
  ASSERT_EQ(testtypes::CTypeOf(&hC), 0);
  const int32_t cCount = Count(hC);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    gLog.clear();
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstance(f, &h), 0);
    EXPECT_EQ(YObjectUnref(h), -5);
    EXPECT_LAST_ERROR(-5, "F dispose failed");
    EXPECT_EQ(gLog, (Log{"B.init count 1", "C.init", "F.dispose", "C.dispose", "B.dispose"}));
    EXPECT_EQ(Count(hC), cCount);  // F's base reference only
  }
  YObjectUnref(hC);
}

// A type of a module of its own (any object serves as the module handle)
// whose record is filled in the current shape at each registration.
enum class Shape { kPlain, kLevels, kDefault, kQuietProperty };
template <int kId>
struct ModuleType {
  static inline HYObject module = nullptr;
  static inline Shape shape = Shape::kPlain;
  static inline YPropertyRecord rows[1];
  static inline YObjectType record{};
  static inline HYType type = nullptr;
  static YResult ModuleOf(HYModule *phModule) { return YObjectGet(module, phModule); }
  static YResult Init(void **ppType) {
    const char16_t *names[] = {u"TestPlainSwitched", u"TestPlainDroppedBase"};
    YType &t = ycore::BeginCoreObjectRecord(record, names[kId], sizeof(ValueObject));
    t.pModuleOf = ModuleOf;
    switch (shape) {
      case Shape::kPlain:
        break;
      case Shape::kLevels:
        record.pInit = LogInit;
        record.pDispose = LogDispose;
        break;
      case Shape::kDefault:
        rows[0] = proptest::Row(u"Value", YInt32TypeOf, YAPublic | YADefaultValue,
                                offsetof(ValueObject, value));
        rows[0].defaultValue.value = 7;
        t.arProperties = rows;
        t.propertyCount = 1;
        break;
      case Shape::kQuietProperty:
        // No variable and no default: nothing for an instance.
        rows[0] = proptest::Row(u"Value", YInt32TypeOf, YAPublic, 0);
        t.arProperties = rows;
        t.propertyCount = 1;
        break;
    }
    *ppType = &record;
    return 0;
  }
  static YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &type, phType); }
};
using Switched = ModuleType<0>;

TEST(PlainInstances, ARecordRegisteredAgainInAnotherShapeRunsWhatItSays) {
  Switched::module = testtypes::Make(testtypes::BTypeOf);
  struct Case {
    Shape shape;
    int32_t value;
    Log log;
  } cases[] = {
      {Shape::kPlain, 0, {}},
      {Shape::kLevels, 100, {"init count 1", "dispose"}},
      {Shape::kPlain, 0, {}},
      {Shape::kDefault, 7, {}},
      {Shape::kQuietProperty, 0, {}},
      {Shape::kLevels, 100, {"init count 1", "dispose"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    Switched::shape = c.shape;
    HYType hType = nullptr;
    ASSERT_EQ(Switched::TypeOf(&hType), 0);
    for (int round = 0; round < 3; ++round) {
      gLog.clear();
      EXPECT_EQ(CreatedValue(hType), c.value);
      EXPECT_EQ(gLog, c.log);
    }
    YObjectUnref(hType);
    ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(Switched::module), 0);
  }
  Switched::shape = Shape::kPlain;
  YObjectUnref(Switched::module);
  Switched::module = nullptr;
}

// A plain core type over a plain type of another module: dropping that
// module leaves the base unavailable, which every later creation and
// release of the derived type's instances must see.
using DroppedBase = ModuleType<1>;
YObjectType gOverDroppedRecord{};
HYType gOverDroppedType = nullptr;
YResult OverDroppedTypeInit(void **ppType) {
  YType &t = ycore::BeginCoreObjectRecord(gOverDroppedRecord, u"TestPlainOverDropped",
                                          sizeof(ValueObject));
  t.pBaseTypeOf = DroppedBase::TypeOf;
  t.baseInstanceSize = sizeof(ValueObject);
  *ppType = &gOverDroppedRecord;
  return 0;
}

TEST(PlainInstances, ADroppedBaseIsSeenByTheDerivedTypesInstances) {
  DroppedBase::module = testtypes::Make(testtypes::BTypeOf);
  HYType hOver = nullptr;
  ASSERT_EQ(ycore::TypeOf(OverDroppedTypeInit, &gOverDroppedType, &hOver), 0);
  EXPECT_EQ(CreatedValue(hOver), 0);
  HYObject hKept = nullptr;
  ASSERT_EQ(YTypeAllocInstance(hOver, &hKept), 0);
  // The base survives (the derived record holds it), unavailable.
  ASSERT_EQ(ycore::YTypeUnregisterModuleTypes(DroppedBase::module), 0);
  const int32_t typeCount = Count(hOver);
  HYObject h = nullptr;
  EXPECT_EQ(YTypeAllocInstance(hOver, &h), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  EXPECT_EQ(h, nullptr);
  // The failed instance's disposal stopped at the same level: the header's
  // type reference stayed.
  EXPECT_EQ(Count(hOver), typeCount + 1);
  EXPECT_EQ(YObjectUnref(hKept), -7);
  EXPECT_LAST_ERROR(-7, "YType is not available");
  // Its disposal stopped short: the memory and the header's reference
  // stayed.
  YFree(hKept);
  for (int i = 0; i < 3; ++i) YObjectUnref(hOver);  // ours and the two headers'
  YObjectUnref(DroppedBase::module);
  DroppedBase::module = nullptr;
}

// Handlers on an instance of a plain type: the release ends each event,
// giving its callbacks back, and raises Disposed.
std::vector<void *> gDisposedSenders;
YResult OnDisposed(HYObject hSender, void *) {
  gDisposedSenders.push_back(hSender);
  return 0;
}
int32_t gParamsReleased = 0;
YResult ReleaseParam(void *, uint32_t) {
  ++gParamsReleased;
  return 0;
}
YResult Quiet(HYObject, void *) { return 0; }
YResult QuietChange(HYObject, HYString, void *) { return 0; }

TEST(PlainInstances, HandlersOnAnInstanceStillRunAndGoAtRelease) {
  testtypes::TypeRef p(PTypeOf);
  EXPECT_EQ(CreatedValue(p), 0);  // the facts are learnt
  struct Case {
    YResult (*add)(HYObject, HYCallback);
    YCallbackProc pProc;
  } cases[] = {
      {YObjectAddPropertyChanged, reinterpret_cast<YCallbackProc>(QuietChange)},
      {YObjectAddOwnerChanged, reinterpret_cast<YCallbackProc>(Quiet)},
      {YObjectAddDisposed, reinterpret_cast<YCallbackProc>(Quiet)},
  };
  for (const Case &c : cases) {
    HYObject h = nullptr;
    ASSERT_EQ(YTypeAllocInstance(p, &h), 0);
    HYCallback hCallback = nullptr;
    ASSERT_EQ(YCallbackCreateCustomRaw(c.pProc, nullptr, ReleaseParam, nullptr, nullptr,
                                       &hCallback),
              0);
    ASSERT_EQ(c.add(h, hCallback), 0);
    YCallbackFree(hCallback);
    gParamsReleased = 0;
    EXPECT_EQ(YObjectUnref(h), 0);
    EXPECT_EQ(gParamsReleased, 1);
  }
  HYObject h = nullptr;
  ASSERT_EQ(YTypeAllocInstance(p, &h), 0);
  ASSERT_EQ(YObjectAddDisposedCallback(h, OnDisposed, nullptr), 0);
  gDisposedSenders.clear();
  EXPECT_EQ(YObjectUnref(h), 0);
  EXPECT_EQ(gDisposedSenders, std::vector<void *>{h});
  EXPECT_EQ(CreatedValue(p), 0);
}

// Creations on several threads while another registers and drops types
// again and again, so that what was learnt keeps going stale.
TEST(PlainInstancesThreads, CreationsRacingRegistrationsStayWhole) {
  Switched::module = testtypes::Make(testtypes::BTypeOf);
  testtypes::TypeRef p(PTypeOf);
  testtypes::TypeRef r(OverP<false>::TypeOf);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> creators;
  for (int t = 0; t < 3; ++t) {
    creators.emplace_back([&, t] {
      const HYType hType = t == 0 ? static_cast<HYType>(r) : static_cast<HYType>(p);
      while (!stop.load()) {
        if (CreatedValue(hType) != 0) ++bad;
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    HYType hType = nullptr;
    if (Switched::TypeOf(&hType) != 0 || CreatedValue(hType) != 0) ++bad;
    YObjectUnref(hType);
    if (ycore::YTypeUnregisterModuleTypes(Switched::module) != 0) ++bad;
  }
  stop = true;
  for (std::thread &c : creators) c.join();
  EXPECT_EQ(bad.load(), 0);
  YObjectUnref(Switched::module);
  Switched::module = nullptr;
}

}  // namespace
