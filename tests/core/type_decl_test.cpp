// Declaring types: one declaration each, and the registry knows them.
#include <cstring>
#include <string>

#include "core/type_decl.h"
#include "core/value_storage.h"
#include "ycore/object.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ytest.h"

namespace {

using ycore::DeclaredType;
using ycore::TypeDecl;

// A struct of two fields.
struct Pair {
  // 8 bytes and 4 bytes make 12, and the 8-byte alignment of the first field rounds the size up to
  // 16. The struct test expects that number as instanceSize.
  int64_t first;
  int32_t second;
};
constexpr TypeDecl kPairDecl{.szName = u"TestDeclPair",
                             .kind = Y_TYPE_KIND_STRUCT,
                             .size = Y_STRUCT_TYPE_RECORD_SIZE,
                             .instanceSize = sizeof(Pair)};

// An enum of three constants, from one list as the public headers write them.
#define TEST_SHAPE_CONSTANTS(X) X(TSNone, 0) X(TSRound, 1) X(TSSquare, 4)
// The list is expanded twice, here into the enumerators and below into the constant rows, so names
// and values cannot drift apart. The rows drop the TS prefix: TSSquare is stored as "Square" with
// value 4.
enum { TEST_SHAPE_CONSTANTS(Y_ENUM_MEMBER) };
Y_ENUM_ROWS(kShapeConstants, TS, TEST_SHAPE_CONSTANTS)
constexpr TypeDecl kShapeDecl{.szName = u"TestDeclShape",
                              .kind = ycore::kEnumKind,
                              .size = Y_ENUM_TYPE_RECORD_SIZE,
                              .instanceSize = sizeof(int32_t),
                              .base = {YInt32TypeOf, Y_TYPE_RECORD_SIZE, sizeof(int32_t)},
                              .attributes = YAPublic | YASignNeutral,
                              .szEnumAbbreviation = u"TS",
                              .equatable = 1,
                              .comparable = 1,
                              .parsable = 1,
                              .enumConstants = kShapeConstants};

// An object type over another declared one, with a to-string of its own.
struct Node {
  // The header has to come first, because an HYObject is cast straight to the struct that starts
  // with it.
  YObject header;
  int32_t depth;
};
// A Leaf begins with a whole Node, which begins with the YObject header, so one address serves as
// all three. The base entry in kLeafDecl repeats sizeof(Node) and has to follow any change to
// Node.
struct Leaf {
  Node node;
  int32_t weight;
};
YResult TestDeclNodeTypeOf(HYType *phType);
constexpr TypeDecl kNodeDecl{.szName = u"TestDeclNode",
                             .kind = ycore::kObjectKind,
                             .size = Y_OBJECT_TYPE_RECORD_SIZE,
                             .instanceSize = sizeof(Node),
                             .base = ycore::kObjectBase};
YResult TestDeclNodeTypeOf(HYType *phType) { return DeclaredType<kNodeDecl>::TypeOf(phType); }

// The cast holds only for Leaf instances, which is why the operation is set on kLeafDecl and not
// on the node. The format argument is ignored. The local text is gone after the return, so the new
// string has to carry its own characters.
YResult LeafToString(HYObject hObject, HYString, HYString *phValue) {
  const std::string text = "leaf " + std::to_string(static_cast<Leaf *>(hObject)->weight);
  return YStringCreateFromStrOrCharsA(text.c_str(), static_cast<int32_t>(text.size()), phValue);
}
constexpr TypeDecl kLeafDecl{.szName = u"TestDeclLeaf",
                             .kind = ycore::kObjectKind,
                             .size = Y_OBJECT_TYPE_RECORD_SIZE,
                             .instanceSize = sizeof(Leaf),
                             .base = {TestDeclNodeTypeOf, Y_OBJECT_TYPE_RECORD_SIZE, sizeof(Node)},
                             .attributes = YAPublic | YASealed,
                             .object = {.pToString = LeafToString}};

// The registry knows the type: one record for every TypeOf call, its name,
// and its base.
HYType Registered(YTypeOfProc pTypeOf, const char *szName, YTypeOfProc pBaseTypeOf) {
  // Two TypeOf calls must give the same handle. The second reference is released here, and the
  // first goes to the caller, who has to release it.
  HYType hType = nullptr, hAgain = nullptr;
  EXPECT_EQ(pTypeOf(&hType), 0);
  EXPECT_EQ(pTypeOf(&hAgain), 0);
  EXPECT_EQ(hAgain, hType) << szName;
  YObjectUnref(hAgain);
  HYString hName = nullptr;
  EXPECT_EQ(YTypeGetNameN(hType, &hName), 0);
  const char *text = nullptr;
  int32_t length = 0;
  EXPECT_EQ(YStringGetBufferA(hName, &length, &text), 0);
  // The length is passed explicitly, and the characters are copied into a std::string before the
  // name that owns the buffer is freed.
  EXPECT_EQ(std::string(text, length), szName);
  YStringFree(hName);
  HYType hBase = nullptr;
  // Without a base procedure hBase stays null, so the comparison below then demands that the type
  // has no base at all.
  if (pBaseTypeOf != nullptr) {
    EXPECT_EQ(pBaseTypeOf(&hBase), 0);
  }
  // The handle returned here is compared but not released, unlike the one from pBaseTypeOf, which
  // carries a reference.
  EXPECT_EQ(YTypeGetBase(pTypeOf), hBase) << szName;
  if (hBase != nullptr) YObjectUnref(hBase);
  return hType;
}

TEST(TypeDecl, AStructTypeIsOneDeclaration) {
  HYType h = Registered(DeclaredType<kPairDecl>::TypeOf, "TestDeclPair", nullptr);
  const YType *t = static_cast<const YType *>(h);
  EXPECT_EQ(t->kind, Y_TYPE_KIND_STRUCT);
  EXPECT_EQ(t->size, Y_STRUCT_TYPE_RECORD_SIZE);
  // sizeof(Pair), tail padding included: 8 + 4 + 4.
  EXPECT_EQ(t->instanceSize, 16u);
  EXPECT_EQ(t->typeCode, YTCOther);
  // kPairDecl names neither a type code nor attributes, so these two values are what a declaration
  // gets by default.
  EXPECT_EQ(t->attributes, YAPublic);
  EXPECT_EQ(t->hBaseType, nullptr);
  EXPECT_EQ(t->header.flags & Y_OBJECT_STATIC_FLAGS, Y_OBJECT_STATIC_FLAGS);
  YObjectUnref(h);
}

TEST(TypeDecl, AnEnumTypeCarriesItsConstants) {
  HYType h = Registered(DeclaredType<kShapeDecl>::TypeOf, "TestDeclShape", YInt32TypeOf);
  const YEnumType *e = static_cast<const YEnumType *>(h);
  HYType hInt32 = nullptr;
  ASSERT_EQ(YInt32TypeOf(&hInt32), 0);
  EXPECT_EQ(e->type.hBaseType, hInt32);
  EXPECT_EQ(e->type.kind, Y_TYPE_KIND_BASIC | Y_TYPE_KIND_ENUM);
  // A hard stop, since the lines below index the third constant.
  ASSERT_EQ(e->enumConstantCount, 3);
  EXPECT_EQ(std::u16string(e->arEnumConstants[2].szName), u"Square");
  // The stored value is the declared 4, not the position 2 in the array.
  EXPECT_EQ(e->arEnumConstants[2].value, 4);
  EXPECT_EQ(std::u16string(e->type.szEnumAbbreviation), u"TS");
  YObjectUnref(hInt32);
  YObjectUnref(h);
}

TEST(TypeDecl, AnObjectTypeTakesItsBaseAndKeepsItsOwnOperation) {
  // The leaf is asked for first, so its registration has to bring in the node as its base. The
  // node's own TypeOf call comes after that.
  HYType hLeaf = Registered(DeclaredType<kLeafDecl>::TypeOf, "TestDeclLeaf", TestDeclNodeTypeOf);
  HYType hNode = Registered(TestDeclNodeTypeOf, "TestDeclNode", YObjectTypeOf);
  const YObjectType *leaf = static_cast<const YObjectType *>(hLeaf);
  const YObjectType *node = static_cast<const YObjectType *>(hNode);
  EXPECT_EQ(leaf->type.hBaseType, hNode);
  // Empty slots took the base's; the own one stayed.
  EXPECT_EQ(leaf->pToString, &LeafToString);
  // Inheritance runs downwards only: the node must not pick up the operation of a type derived
  // from it.
  EXPECT_NE(node->pToString, &LeafToString);
  // Neither declaration sets a hash or a value comparison, so node and leaf must end up with the
  // same inherited pointers.
  EXPECT_EQ(leaf->pHash, node->pHash);
  EXPECT_EQ(leaf->type.pEqualsValue, node->type.pEqualsValue);

  HYObject hObject = nullptr;
  ASSERT_EQ(YTypeAllocInstance(hLeaf, &hObject), 0);
  static_cast<Leaf *>(hObject)->weight = 7;
  HYString hText = nullptr;
  // The call goes through the record found from the object itself, as a caller without knowledge
  // of Leaf would do it. It shows that the declared operation is reached by dispatch, with the
  // weight of 7 in the text.
  ASSERT_EQ(YTypeGetThis(hObject)->pToString(hObject, nullptr, &hText), 0);
  const char *text = nullptr;
  int32_t length = 0;
  ASSERT_EQ(YStringGetBufferA(hText, &length, &text), 0);
  EXPECT_EQ(std::string(text, length), "leaf 7");
  YStringFree(hText);
  // A result of 0 means this was the last reference, so the object must not be used after this
  // line.
  EXPECT_EQ(YObjectUnref(hObject), 0);
  YObjectUnref(hNode);
  YObjectUnref(hLeaf);
}

// The declaration check refuses what the record cannot carry.
TEST(TypeDecl, DeclarationsTheRecordCannotCarryAreRefused) {
  // The check is a constant expression, so a wrong answer stops the build instead of failing at
  // run time. The sound declaration comes first, to show that the check does not simply refuse
  // everything.
  static_assert(ycore::DeclIsSound(kLeafDecl));
  // An object kind needs the larger object record; the plain type record has no room for the
  // object operations.
  static_assert(!ycore::DeclIsSound(TypeDecl{.szName = u"X",
                                            .kind = ycore::kObjectKind,
                                            .size = Y_TYPE_RECORD_SIZE}));
  // Constants are refused on a basic kind that lacks the enum bit.
  static_assert(!ycore::DeclIsSound(TypeDecl{.szName = u"X",
                                            .kind = Y_TYPE_KIND_BASIC,
                                            .enumConstants = kShapeConstants}));
  static_assert(!ycore::DeclIsSound(TypeDecl{.szName = nullptr}));
}

}  // namespace
