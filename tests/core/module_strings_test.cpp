#include <cctype>
#include <string>

#include "ycore/core.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ytest.h"

namespace {

using Getter = YResult (*)(HYModule, HYString *);

std::string Get(Getter get, HYModule h) {
  HYString s = nullptr;
  EXPECT_EQ(get(h, &s), 0);
  const char *text = nullptr;
  int32_t length = 0;
  YStringGetBufferA(s, &length, &text);
  std::string out(text, static_cast<size_t>(length));
  YStringFree(s);
  return out;
}

struct Field {
  const char *name;
  Getter get;
  YResult (*setN)(HYModule, HYString);
  YResult (*setA)(HYModule, const char *);
  YResult (*setW)(HYModule, const YWChar *);
};

#define Y_FIELD(Name, Getter) \
  {#Name, &YModuleGet##Getter, &YModuleSet##Name##N, &YModuleSet##Name##A, &YModuleSet##Name##W}
const Field kFields[] = {
    Y_FIELD(Name, NameN),           Y_FIELD(Title, TitleN),   Y_FIELD(Product, ProductN),
    Y_FIELD(Company, CompanyN),     Y_FIELD(Copyright, CopyrightN), Y_FIELD(Id, Id),
    Y_FIELD(NativeId, NativeId),    Y_FIELD(SrcRevision, SrcRevisionN),
};
#undef Y_FIELD

TEST(ModuleStrings, CoreModuleRecord) {
  HYModule core = nullptr;
  ASSERT_EQ(YCoreModuleOf(&core), 0);
  EXPECT_EQ(Get(YModuleGetNameN, core), "YCore");
  EXPECT_EQ(Get(YModuleGetTitleN, core), "Kestrovia Core 2025.2");
  EXPECT_EQ(Get(YModuleGetProductN, core), "Kestrovia Core");
  EXPECT_EQ(Get(YModuleGetCompanyN, core), "Kestrovia");
  EXPECT_FALSE(Get(YModuleGetCopyrightN, core).empty());
  EXPECT_EQ(Get(YModuleGetId, core), "Core");
  EXPECT_EQ(Get(YModuleGetNativeId, core), "YCore");
  const std::string revision = Get(YModuleGetSrcRevisionN, core);
  ASSERT_EQ(revision.size(), 49u);
  for (size_t i = 0; i < revision.size(); ++i) {
    char c = revision[i];
    const bool digit = isdigit(static_cast<unsigned char>(c)) != 0;
    EXPECT_TRUE(i < 8 ? digit : i == 8 ? c == '-' : digit || (c >= 'a' && c <= 'f')) << i;
  }
  for (const Field &f : kFields) {
    EXPECT_EQ(f.setA(core, "x"), -7) << f.name;
    EXPECT_LAST_ERROR(-7, "The YModule is locked");
  }
  YObjectUnref(core);
}

TEST(ModuleStrings, SettersAndGettersOfAnUnregisteredModule) {
  HYModule h = nullptr;
  ASSERT_EQ(YModuleCreate(&h), 0);
  HYString value = nullptr;
  ASSERT_EQ(YStringCreateFromStrOrCharsA("n", -1, &value), 0);
  for (const Field &f : kFields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Get(f.get, h), "");  // null until set
    ASSERT_EQ(f.setA(h, "a"), 0);
    EXPECT_EQ(Get(f.get, h), "a");
    ASSERT_EQ(f.setW(h, u"w\u00e9"), 0);
    EXPECT_EQ(Get(f.get, h), "w\xC3\xA9");
    ASSERT_EQ(f.setN(h, value), 0);
    EXPECT_EQ(Get(f.get, h), "n");
    HYString got = nullptr;
    f.get(h, &got);
    EXPECT_EQ(got, value);  // the same string, referenced
    YStringFree(got);
    EXPECT_EQ(f.setA(nullptr, "a"), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
    EXPECT_EQ(f.get(nullptr, &got), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "hModule");
    EXPECT_EQ(f.get(h, nullptr), -11);
    EXPECT_LAST_ERROR(-11, "Argument is NULL", "phResultString");
  }
  EXPECT_EQ(static_cast<YString *>(value)->refCount, 9);  // each field holds one
  YObjectUnref(h);
  EXPECT_EQ(static_cast<YString *>(value)->refCount, 1);  // released with the module
  YStringFree(value);
}

}  // namespace
