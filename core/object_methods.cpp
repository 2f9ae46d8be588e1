// YObject's declared methods: Static functions that work on any objects,
// with their parameter rows (row 0 the result). The rows name the types of
// upper subsystems, so they live here and reach the record through the
// root-object slots.
#include "core/member_records.h"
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

constexpr YParameterRecord kNoResult{};
constexpr YParameterRecord kObjects = ParameterRow(u"Objects", YObjectTypeOf, YAArray | YANoWrite);
constexpr YParameterRecord kFlags =
    ParameterRow(u"Flags", YUInt32TypeOf, YAOptional | YADefaultValue | YASignNeutral);
constexpr YParameterRecord kSizeResult = ParameterRow(u"Size", YSizeTypeTypeOf, YAByRef | YANoRead);

constexpr YParameterRecord kCopyPropertiesRows[] = {kNoResult,
                                                    ParameterRow(u"DstObject", YObjectTypeOf, 0),
                                                    ParameterRow(u"SrcObject", YObjectTypeOf, 0)};
constexpr YParameterRecord kSaveManyToStreamRows[] = {
    kNoResult, kObjects, ParameterRow(u"Stream", StreamTypeOf, 0), kFlags};
constexpr YParameterRecord kSaveManyToMemoryNRows[] = {
    ParameterRow(u"Buffer", YBufferTypeOf, YAByRef | YANoRead), kObjects, kFlags};
constexpr YParameterRecord kSaveManyToMemoryDstNRows[] = {
    kSizeResult, kObjects, ParameterRow(u"Buffer", YBufferTypeOf, 0), kFlags};
constexpr YParameterRecord kSaveManyToMemoryDstRows[] = {
    kSizeResult, kObjects, ParameterRow(u"Buffer", YPointerTypeOf, 0),
    ParameterRow(u"BufferSize", YSizeTypeTypeOf, 0), kFlags};
constexpr YParameterRecord kGetSizeManyRows[] = {ParameterRow(u"Value", YSizeTypeTypeOf, 0),
                                                 kObjects, kFlags};

}  // namespace

// Completed in place (display names and hashes), so not constant. The
// procedure casts make the initialisation dynamic: it runs ahead of the
// slot fillers and the attach.
constexpr uint32_t kStaticPublic = YAStatic | YAPublic;
YMethodRecord gObjectMethods[6] __attribute__((
    init_priority(Y_STARTUP_SLOT_FILL_PRIORITY - 100))) = {
    Y_METHOD_ROW(u"CopyProperties", YObjectCopyProperties, kStaticPublic, kCopyPropertiesRows),
    Y_METHOD_ROW(u"SaveMany", YObjectSaveManyToStream, kStaticPublic, kSaveManyToStreamRows),
    Y_METHOD_ROW(u"SaveMany", YObjectSaveManyToMemoryN, kStaticPublic, kSaveManyToMemoryNRows),
    Y_METHOD_ROW(u"SaveMany", YObjectSaveManyToMemoryDstN, kStaticPublic,
                 kSaveManyToMemoryDstNRows),
    Y_METHOD_ROW(u"SaveMany", YObjectSaveManyToMemoryDst, kStaticPublic, kSaveManyToMemoryDstRows),
    Y_METHOD_ROW(u"GetSizeMany", YObjectGetSizeMany, kStaticPublic, kGetSizeManyRows),
};

}  // namespace ycore
