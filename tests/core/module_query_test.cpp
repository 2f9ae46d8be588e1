// The types a module shows, its look-up by name, its file and its handle
// variable, on a module of the test's own.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/lifecycle.h"
#include "core/module.h"
#include "core/type_lookup.h"
#include "core/type_registry.h"
#include "test_module.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ytest.h"

namespace {

using testmod::RefCount;

HYModule gModule = nullptr;

YResult QueryModuleOf(HYModule *phModule) {
  if (gModule == nullptr) {
    if (YResult r = YModuleRegister(&testmod::Create, &gModule); r < 0) return r;
  }
  return YObjectGet(gModule, phModule);
}

// An object type of the test's module. Its record is counted (flags 0), so
// that a reference the queries fail to give back shows in its count.
template <const char16_t *kName, uint32_t kAttributes>
struct TestType {
  static YResult Init(void **ppType) {
    memset(&record, 0, sizeof record);
    YType &t = record.type;
    t.pModuleOf = &QueryModuleOf;
    t.pBaseTypeOf = &YObjectTypeOf;
    t.baseSize = Y_OBJECT_TYPE_RECORD_SIZE;
    t.size = sizeof record;
    t.baseInstanceSize = sizeof(YObject);
    t.instanceSize = sizeof(YObject);
    t.typeCode = YTCOther;
    t.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
    t.attributes = kAttributes;
    t.szName = kName;
    *ppType = &record;
    return 0;
  }
  static YResult TypeOf(HYType *phType) {
    if (handle == nullptr) {
      if (YResult r = YTypeRegister(&Init, &handle); r < 0) return r;
    }
    return YObjectGet(handle, phType);
  }
  static inline YObjectType record{};
  static inline HYType handle = nullptr;
};

constexpr char16_t kAlpha[] = u"Alpha", kHidden[] = u"Hidden", kServer[] = u"TCPServer";
using Alpha = TestType<kAlpha, YAPublic | YASealed>;
using Hidden = TestType<kHidden, YASealed>;
using Server = TestType<kServer, YAPublic | YASealed>;

YResult FailingTypeOf(HYType *) { return ycore::Fail(-5, "TypeOf failed"); }
YResult NullTypeOf(HYType *phType) {
  *phType = nullptr;
  return 0;
}

class ModuleQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    testmod::Reset();
    testmod::gRecipe.types = {&Alpha::TypeOf, &Hidden::TypeOf, &Server::TypeOf};
    ytest::ClearLastError();
  }
  void TearDown() override {
    ycore::gReturnNonPublicMembers = 0;
    EXPECT_EQ(YModuleUnregister(&gModule), 0);
    testmod::StopSpying();
  }

  // The registered module (the variable holds the list's reference).
  HYModule Module() {
    HYModule h = nullptr;
    EXPECT_EQ(QueryModuleOf(&h), 0);
    YObjectUnref(h);
    return h;
  }

  // The handle of a type, registered if needed, without a reference.
  template <typename T>
  static HYType Type() {
    HYType h = nullptr;
    EXPECT_EQ(T::TypeOf(&h), 0);
    YObjectUnref(h);
    return h;
  }

  // The registry's references, and those of the module's own types.
  std::vector<int32_t> TypeCounts() {
    return {RefCount(Type<Alpha>()), RefCount(Type<Hidden>()), RefCount(Type<Server>())};
  }
};

TEST_F(ModuleQuery, ShowsThePublicTypesInTableOrder) {
  HYModule m = Module();
  std::vector<int32_t> before = TypeCounts();
  int32_t count = 0;
  ASSERT_EQ(YModuleGetDefinedTypeCount(m, &count), 0);
  EXPECT_EQ(count, 2);
  HYType first = nullptr, second = nullptr;
  ASSERT_EQ(YModuleGetDefinedType(m, 0, &first), 0);
  ASSERT_EQ(YModuleGetDefinedType(m, 1, &second), 0);
  EXPECT_EQ(first, Type<Alpha>());
  EXPECT_EQ(second, Type<Server>());
  YObjectUnref(first);
  YObjectUnref(second);
  HYType *types = nullptr;
  ASSERT_EQ(YModuleGetDefinedTypes(m, &types, &count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(types[0], Type<Alpha>());
  EXPECT_EQ(types[1], Type<Server>());
  YObjectUnrefArray(types, count);
  EXPECT_EQ(TypeCounts(), before);  // the hidden type taken and given back each time
}

TEST_F(ModuleQuery, TheSwitchShowsEveryTypeButTheCountStaysAsFirstComputed) {
  HYModule m = Module();
  int32_t count = 0;
  ASSERT_EQ(YModuleGetDefinedTypeCount(m, &count), 0);
  ycore::gReturnNonPublicMembers = 1;
  EXPECT_EQ(YModuleGetDefinedTypeCount(m, &count), 0);
  EXPECT_EQ(count, 2);
  HYType hType = nullptr;
  EXPECT_EQ(YModuleGetDefinedType(m, 2, &hType), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "index");
  ASSERT_EQ(YModuleGetDefinedType(m, 1, &hType), 0);
  EXPECT_EQ(hType, Type<Hidden>());  // the table's own index now
  YObjectUnref(hType);
  HYType *types = nullptr;
  ASSERT_EQ(YModuleGetDefinedTypes(m, &types, &count), 0);
  EXPECT_EQ(count, 3);
  YObjectUnrefArray(types, count);

  // A module first asked with the switch on counts its whole table.
  EXPECT_EQ(YModuleUnregister(&gModule), 0);
  m = Module();
  ASSERT_EQ(YModuleGetDefinedTypeCount(m, &count), 0);
  EXPECT_EQ(count, 3);
}

TEST_F(ModuleQuery, AnIndexPastTheShownTypesCachesTheirCount) {
  HYModule m = Module();
  HYType hType = nullptr;
  EXPECT_EQ(YModuleGetDefinedType(m, -1, &hType), -12);
  EXPECT_LAST_ERROR(-12, "index is less than zero", "index");
  EXPECT_EQ(YModuleGetDefinedType(m, 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  EXPECT_EQ(ycore::AsModule(m)->definedTypeCount, 0);
  // Below the table's length, past the shown types: the walk finds two.
  EXPECT_EQ(YModuleGetDefinedType(m, 2, &hType), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "index");
  EXPECT_EQ(ycore::AsModule(m)->definedTypeCount, 2);
  EXPECT_EQ(YModuleGetDefinedType(m, 3, &hType), -12);
  EXPECT_LAST_ERROR(-12, nullptr, "index");
  EXPECT_EQ(hType, nullptr);
}

TEST_F(ModuleQuery, AFailingTypeOfEndsTheWalkAndGivesBackWhatItTook) {
  struct Case {
    YTypeOfProc broken;
    YResult code;
  } cases[] = {{&FailingTypeOf, -5}, {&NullTypeOf, -3}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    testmod::gRecipe.types = {&Alpha::TypeOf, &Hidden::TypeOf, c.broken, &Server::TypeOf};
    HYModule m = Module();
    std::vector<int32_t> before = TypeCounts();
    int32_t count = -1;
    HYType hType = nullptr, *types = nullptr;
    EXPECT_EQ(YModuleGetDefinedTypeCount(m, &count), c.code);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(YModuleGetDefinedType(m, 1, &hType), c.code);
    EXPECT_EQ(YModuleGetDefinedTypes(m, &types, &count), c.code);
    EXPECT_EQ(types, nullptr);
    EXPECT_EQ(YModuleGetTypeWithNameA(m, "TcpServer", 0, &hType), c.code);
    EXPECT_EQ(hType, nullptr);
    EXPECT_EQ(TypeCounts(), before);
    ytest::ClearLastError();
    EXPECT_EQ(YModuleUnregister(&gModule), 0);
  }
}

TEST_F(ModuleQuery, FindsAShownTypeByItsDisplayName) {
  HYModule m = Module();
  std::vector<int32_t> before = TypeCounts();
  struct Case {
    const char *name;
    HYType expected;
  } cases[] = {
      {"TcpServer", Type<Server>()},  // the display name, not the raw one
      {"TCPServer", nullptr},
      {"Alpha", Type<Alpha>()},
      {"alpha", nullptr},  // case-sensitive
      {"Hidden", nullptr},  // not shown
      {"", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    HYType found = reinterpret_cast<HYType>(1);
    ASSERT_EQ(YModuleGetTypeWithNameA(m, c.name, 0, &found), 0);
    EXPECT_EQ(found, c.expected);
    if (found != nullptr) YObjectUnref(found);
    HYType wide = nullptr;
    std::u16string name(c.name, c.name + strlen(c.name));
    ASSERT_EQ(YModuleGetTypeWithNameW(m, name.c_str(), 0, &wide), 0);
    EXPECT_EQ(wide, c.expected);
    if (wide != nullptr) YObjectUnref(wide);
  }
  EXPECT_EQ(TypeCounts(), before);
  ycore::gReturnNonPublicMembers = 1;
  HYType hidden = nullptr;
  ASSERT_EQ(YModuleGetTypeWithNameA(m, "Hidden", 1, &hidden), 0);
  EXPECT_EQ(hidden, Type<Hidden>());
  YObjectUnref(hidden);
}

TEST_F(ModuleQuery, ANameThatMustExistAndIsMissingFails) {
  HYModule m = Module();
  HYType found = nullptr;
  for (const char *name : {"", "Missing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(YModuleGetTypeWithNameA(m, name, 1, &found), -10);
    EXPECT_LAST_ERROR(-10, "Type with the specified name not found");
  }
  EXPECT_EQ(YModuleGetTypeWithNameN(m, nullptr, 1, &found), -10);
  EXPECT_LAST_ERROR(-10, "Type with the specified name not found");
  EXPECT_EQ(YModuleGetTypeWithNameN(m, nullptr, 0, &found), 0);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(YModuleGetTypeWithNameA(m, "Alpha", 0, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "One of phValue elements is NULL", "phValue");
  // An instance needs the type first; the type is given back on every path.
  std::vector<int32_t> before = TypeCounts();
  HYValue value = nullptr;
  EXPECT_EQ(YModuleCreateInstanceA(m, "Missing", 0, &value), -10);
  EXPECT_LAST_ERROR(-10, "Type with the specified name not found");
  EXPECT_LT(YModuleCreateInstanceW(m, u"Alpha", 0, &value), 0);
  ytest::ClearLastError();
  EXPECT_EQ(TypeCounts(), before);
}

TEST_F(ModuleQuery, QueriesRefuseAModuleThatIsNotAvailable) {
  HYModule created = nullptr;
  ASSERT_EQ(YModuleCreate(&created), 0);
  int32_t count = 0;
  HYType hType = nullptr, *types = nullptr;
  HYValue value = nullptr;
  const std::vector<std::function<YResult(HYModule)>> queries = {
      [&](HYModule h) { return YModuleGetDefinedTypeCount(h, &count); },
      [&](HYModule h) { return YModuleGetDefinedType(h, 0, &hType); },
      [&](HYModule h) { return YModuleGetDefinedTypes(h, &types, &count); },
      [&](HYModule h) { return YModuleGetTypeWithNameA(h, "Alpha", 0, &hType); },
      [&](HYModule h) { return YModuleCreateInstanceA(h, "Alpha", 0, &value); },
  };
  for (size_t i = 0; i < queries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(queries[i](nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
    EXPECT_EQ(queries[i](created), -7);
    EXPECT_LAST_ERROR(-7, "The YModule is not available");
  }
  HYModule m = Module();
  EXPECT_EQ(YModuleGetDefinedTypeCount(m, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValue");
  EXPECT_EQ(YModuleGetDefinedTypes(m, nullptr, &count), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "parhValues");
  EXPECT_EQ(YModuleGetDefinedTypes(m, &types, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pValueCount");
  YObjectUnref(created);
}

TEST_F(ModuleQuery, FileNameIsTheFileThatHoldsTheHandleVariable) {
  // The core module's variable is part of this test program.
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  HYString hName = nullptr;
  ASSERT_EQ(YModuleGetFileName(core, &hName), 0);
  const char *name = nullptr;
  ASSERT_EQ(YStringGetBufferA(hName, nullptr, &name), 0);
  char self[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  EXPECT_STREQ(name, self);
  YStringFree(hName);

  HYModule created = nullptr;
  ASSERT_EQ(YModuleCreate(&created), 0);
  hName = reinterpret_cast<HYString>(1);
  EXPECT_EQ(YModuleGetFileName(created, &hName), 0);
  EXPECT_EQ(hName, nullptr);
  EXPECT_EQ(YModuleGetFileName(core, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "phValue");
  EXPECT_EQ(YModuleGetFileName(nullptr, &hName), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
  YObjectUnref(created);
  YObjectUnref(core);
}

TEST_F(ModuleQuery, HandleVariableIsTheOneTheModuleWasRegisteredWith) {
  HYModule m = Module();
  HYModule *pVar = nullptr;
  EXPECT_EQ(ycore::YModuleGetHandleVariable(m, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppVar");
  EXPECT_EQ(ycore::YModuleGetHandleVariable(nullptr, &pVar), -3);
  ytest::ClearLastError();
  ASSERT_EQ(ycore::YModuleGetHandleVariable(m, &pVar), 0);
  EXPECT_EQ(pVar, &gModule);

  int32_t before = RefCount(m);
  pVar = nullptr;
  ASSERT_EQ(ycore::YModuleGetHandleVariableOf(&QueryModuleOf, &pVar), 0);
  EXPECT_EQ(pVar, &gModule);
  EXPECT_EQ(RefCount(m), before);
  EXPECT_EQ(ycore::YModuleGetHandleVariableOf(nullptr, &pVar), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "pModuleOf");
  EXPECT_EQ(ycore::YModuleGetHandleVariableOf(&QueryModuleOf, nullptr), -11);
  EXPECT_LAST_ERROR(-11, "Argument is NULL", "ppVar");
}

}  // namespace
