// The enum types of the core module that need nothing but their record: the
// floor's enums, YAttributes, and the day-of-week and operating-system enums.
// Their constants come from the lists the public headers declare them with.
#include "core/type_decl.h"
#include "ycore/async_operation.h"
#include "ycore/encoding.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/processor_info.h"
#include "ycore/trace_event.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

constexpr BaseDecl kInt32Base{YInt32TypeOf, Y_TYPE_RECORD_SIZE, sizeof(int32_t)};
constexpr YAttributes kPlain = YAPublic | YASignNeutral;
constexpr YAttributes kFlags = YAPublic | YASet | YASignNeutral;

// Type, abbreviation (the constants' prefix), attributes, constant list.
#define Y_CORE_ENUMS(X)                                                   \
  X(YMemoryType, YMMT, kPlain, Y_MEMORY_TYPE_CONSTANTS)                   \
  X(YModuleOptions, YMO, kFlags, Y_MODULE_OPTIONS_CONSTANTS)              \
  X(YTypeCode, YTC, kPlain, Y_TYPE_CODE_CONSTANTS)                        \
  X(YAttributes, YA, kFlags, Y_ATTRIBUTES_CONSTANTS)                      \
  X(YTraceEventType, YTET, kFlags, Y_TRACE_EVENT_TYPE_CONSTANTS)          \
  X(YTraceOptions, YTO, kFlags, Y_TRACE_OPTIONS_CONSTANTS)                \
  X(YProcessorVendor, YPV, kPlain, Y_PROCESSOR_VENDOR_CONSTANTS)          \
  X(YEncoding, YE, kPlain, Y_ENCODING_CONSTANTS)                          \
  X(YDayOfWeek, YDOW, kPlain, Y_DAY_OF_WEEK_CONSTANTS)                    \
  X(YOSFamily, YOSF, kFlags, Y_OS_FAMILY_CONSTANTS)                       \
  X(YAsyncStatus, YAS, kPlain, Y_ASYNC_STATUS_CONSTANTS)

// An enum of the core module over YInt32.
#define Y_ENUM_DECL(T, Prefix, Attributes, Constants)  \
  Y_ENUM_ROWS(k##T##Constants, Prefix, Constants)      \
  constexpr TypeDecl k##T##Decl =                      \
      EnumDecl(u"" #T, u"" #Prefix, Attributes, k##T##Constants, kInt32Base);
Y_CORE_ENUMS(Y_ENUM_DECL)
#undef Y_ENUM_DECL

}  // namespace
}  // namespace ycore

#define Y_DEFINE_ENUM_TYPE_OF(T, Prefix, Attributes, Constants)       \
  Y_API YResult T##TypeOf(HYType *phType) {                           \
    return ycore::DeclaredType<ycore::k##T##Decl>::TypeOf(phType); \
  }
Y_CORE_ENUMS(Y_DEFINE_ENUM_TYPE_OF)
#undef Y_DEFINE_ENUM_TYPE_OF
