// YObject's declared methods: Static functions that work on any objects,
// with their parameter rows (row 0 the result). The rows name the types of
// upper subsystems, so they live here and reach the record through the
// root-object slots.
#include "core/member_services.h"
#include "core/startup_slots.h"
#include "ycore/buffer.h"
#include "ycore/object.h"
#include "ycore/value_types.h"

// The stream type comes with the streams; until then its rows name YObject.
extern "C" [[gnu::weak]] YResult YStreamTypeOf(HYType *phType);

namespace ycore {
namespace {

YResult StreamTypeOf(HYType *phType) {
  return YStreamTypeOf != nullptr ? YStreamTypeOf(phType) : YObjectTypeOf(phType);
}

constexpr YParameterRecord Param(const char16_t *szName, YTypeOfProc pTypeOf,
                                 uint32_t attributes) {
  YParameterRecord row{};
  row.szName = szName;
  row.pValueTypeOf = pTypeOf;
  row.attributes = attributes;
  return row;
}

constexpr YParameterRecord kNoResult{};
constexpr YParameterRecord kObjects = Param(u"Objects", YObjectTypeOf, YAArray | YANoWrite);
constexpr YParameterRecord kFlags =
    Param(u"Flags", YUInt32TypeOf, YAOptional | YADefaultValue | YASignNeutral);
constexpr YParameterRecord kSizeResult = Param(u"Size", YSizeTypeTypeOf, YAByRef | YANoRead);

constexpr YParameterRecord kCopyPropertiesRows[] = {
    kNoResult, Param(u"DstObject", YObjectTypeOf, 0), Param(u"SrcObject", YObjectTypeOf, 0)};
constexpr YParameterRecord kSaveManyToStreamRows[] = {
    kNoResult, kObjects, Param(u"Stream", StreamTypeOf, 0), kFlags};
constexpr YParameterRecord kSaveManyToMemoryNRows[] = {
    Param(u"Buffer", YBufferTypeOf, YAByRef | YANoRead), kObjects, kFlags};
constexpr YParameterRecord kSaveManyToMemoryDstNRows[] = {
    kSizeResult, kObjects, Param(u"Buffer", YBufferTypeOf, 0), kFlags};
constexpr YParameterRecord kSaveManyToMemoryDstRows[] = {
    kSizeResult, kObjects, Param(u"Buffer", YPointerTypeOf, 0),
    Param(u"BufferSize", YSizeTypeTypeOf, 0), kFlags};
constexpr YParameterRecord kGetSizeManyRows[] = {Param(u"Value", YSizeTypeTypeOf, 0), kObjects,
                                                 kFlags};

template <size_t N>
YMethodRecord Method(const char16_t *szName, const char16_t *szNativeName, YMemberProc pProc,
                     const YParameterRecord (&rows)[N]) {
  YMethodRecord method{};
  method.szName = szName;
  method.szNativeName = szNativeName;
  method.attributes = YAStatic | YAPublic;
  method.pProc = pProc;
  method.arParameters = rows;
  method.parameterCount = static_cast<int32_t>(N);
  return method;
}

template <typename Proc>
YMemberProc AsMember(Proc pProc) {
  return reinterpret_cast<YMemberProc>(pProc);
}

}  // namespace

// Completed in place (display names and hashes), so not constant. The
// procedure casts make the initialisation dynamic: it runs ahead of the
// slot fillers and the attach.
YMethodRecord gObjectMethods[6] __attribute__((init_priority(Y_STARTUP_SLOT_FILL_PRIORITY - 100))) = {
    Method(u"CopyProperties", u"YObjectCopyProperties", AsMember(&YObjectCopyProperties),
           kCopyPropertiesRows),
    Method(u"SaveMany", u"YObjectSaveManyToStream", AsMember(&YObjectSaveManyToStream),
           kSaveManyToStreamRows),
    Method(u"SaveMany", u"YObjectSaveManyToMemoryN", AsMember(&YObjectSaveManyToMemoryN),
           kSaveManyToMemoryNRows),
    Method(u"SaveMany", u"YObjectSaveManyToMemoryDstN", AsMember(&YObjectSaveManyToMemoryDstN),
           kSaveManyToMemoryDstNRows),
    Method(u"SaveMany", u"YObjectSaveManyToMemoryDst", AsMember(&YObjectSaveManyToMemoryDst),
           kSaveManyToMemoryDstRows),
    Method(u"GetSizeMany", u"YObjectGetSizeMany", AsMember(&YObjectGetSizeMany),
           kGetSizeManyRows),
};

}  // namespace ycore
