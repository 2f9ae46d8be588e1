// The enum types of the core module that need nothing but their record: the
// floor's enums, YAttributes, and the day-of-week and operating-system enums.
#include "values/enum_record.h"
#include "ycore/encoding.h"
#include "ycore/memory.h"
#include "ycore/module.h"
#include "ycore/processor_info.h"
#include "ycore/trace_event.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

#define C Y_ENUM_CONSTANT

constexpr YEnumConstantRecord kYMemoryTypeConstants[] = {
    C(YMMT, None),       C(YMMT, Default),     C(YMMT, Aligned), C(YMMT, Standard),
    C(YMMT, Win32Local), C(YMMT, Win32Global), C(YMMT, Custom)};

constexpr YEnumConstantRecord kYModuleOptionsConstants[] = {
    C(YMO, None),       C(YMO, Debug),     C(YMO, Protected), C(YMO, Unicode),
    C(YMO, NoAnsiFunc), C(YMO, NoUnicode), C(YMO, Lib),       C(YMO, Exe)};

// DateTime (24) comes before TimeSpan (23); 22 has no constant.
constexpr YEnumConstantRecord kYTypeCodeConstants[] = {
    C(YTC, None),       C(YTC, Other),      C(YTC, Byte),           C(YTC, SByte),
    C(YTC, UInt16),     C(YTC, Int16),      C(YTC, UInt32),         C(YTC, Int32),
    C(YTC, UInt64),     C(YTC, Int64),      C(YTC, Single),         C(YTC, Double),
    C(YTC, Boolean),    C(YTC, SizeType),   C(YTC, SSizeType),      C(YTC, Pointer),
    C(YTC, Result),     C(YTC, AChar),      C(YTC, WChar),          C(YTC, String),
    C(YTC, Object),     C(YTC, Value),      C(YTC, DateTime),       C(YTC, TimeSpan),
    C(YTC, URational),  C(YTC, Rational),   C(YTC, Complex),        C(YTC, Guid),
    C(YTC, Buffer),     C(YTC, Callback),   C(YTC, AsyncOperation), C(YTC, ObjectPart),
    C(YTC, Collection), C(YTC, Dictionary), C(YTC, ArrayCollection)};

constexpr YEnumConstantRecord kYAttributesConstants[] = {
    C(YA, None),        C(YA, SignNeutral),  C(YA, SingleValue),
    C(YA, Array),       C(YA, Nullable),     C(YA, Local),
    C(YA, Global),      C(YA, Set),          C(YA, Cache),
    C(YA, Deprecated),  C(YA, Abstract),     C(YA, Static),
    C(YA, Public),      C(YA, Sealed),       C(YA, MinValue),
    C(YA, MaxValue),    C(YA, StdValues),    C(YA, StdValuesExclusive),
    C(YA, NoRead),      C(YA, NoWrite),      C(YA, ByRef),
    C(YA, RetValue),    C(YA, DefaultValue), C(YA, Optional),
    C(YA, PromoteValue)};

constexpr YEnumConstantRecord kYTraceEventTypeConstants[] = {
    C(YTET, None),        C(YTET, Critical), C(YTET, Error), C(YTET, Warning),
    C(YTET, Information), C(YTET, Verbose),  C(YTET, All)};

constexpr YEnumConstantRecord kYTraceOptionsConstants[] = {C(YTO, None),      C(YTO, DateTime),
                                                           C(YTO, Timestamp), C(YTO, ProcessId),
                                                           C(YTO, ThreadId),  C(YTO, CallStack)};

constexpr YEnumConstantRecord kYProcessorVendorConstants[] = {
    C(YPV, Unknown), C(YPV, Amd),
    C(YPV, Centaur), C(YPV, Cyrix),
    C(YPV, Intel),   C(YPV, NationalSemiconductor),
    C(YPV, NexGen),  C(YPV, RiseTechnology),
    C(YPV, SiS),     C(YPV, Transmeta),
    C(YPV, Umc),     C(YPV, Via)};

constexpr YEnumConstantRecord kYEncodingConstants[] = {
    C(YE, Default), C(YE, Utf8),    C(YE, Ascii),   C(YE, Utf7),
    C(YE, Utf16BE), C(YE, Utf16LE), C(YE, Utf32BE), C(YE, Utf32LE)};

constexpr YEnumConstantRecord kYDayOfWeekConstants[] = {
    C(YDOW, Sunday),   C(YDOW, Monday), C(YDOW, Tuesday), C(YDOW, Wednesday),
    C(YDOW, Thursday), C(YDOW, Friday), C(YDOW, Saturday)};

// No constant has the value 256.
constexpr YEnumConstantRecord kYOSFamilyConstants[] = {
    C(YOSF, None),    C(YOSF, Windows), C(YOSF, WindowsCE), C(YOSF, WindowsPhone),
    C(YOSF, MacOS),   C(YOSF, IOS),     C(YOSF, Linux),     C(YOSF, EmbeddedLinux),
    C(YOSF, Android), C(YOSF, Mobile)};

#undef C

// Type, abbreviation, attributes; the constants are k<Type>Constants.
#define Y_CORE_ENUMS(X)                             \
  X(YMemoryType, u"YMMT", kEnumAttributes)          \
  X(YModuleOptions, u"YMO", kFlagsEnumAttributes)   \
  X(YTypeCode, u"YTC", kEnumAttributes)             \
  X(YAttributes, u"YA", kFlagsEnumAttributes)       \
  X(YTraceEventType, u"YTET", kFlagsEnumAttributes) \
  X(YTraceOptions, u"YTO", kFlagsEnumAttributes)    \
  X(YProcessorVendor, u"YPV", kEnumAttributes)      \
  X(YEncoding, u"YE", kEnumAttributes)              \
  X(YDayOfWeek, u"YDOW", kEnumAttributes)           \
  X(YOSFamily, u"YOSF", kFlagsEnumAttributes)

#define Y_ENUM_DEFINITION(T, Abbreviation, Attributes) \
  constexpr EnumDefinition k##T = MakeEnum(u"" #T, Abbreviation, Attributes, k##T##Constants);
Y_CORE_ENUMS(Y_ENUM_DEFINITION)
#undef Y_ENUM_DEFINITION

}  // namespace
}  // namespace ycore

#define Y_DEFINE_ENUM_TYPE_OF(T, Abbreviation, Attributes)   \
  Y_API YResult T##TypeOf(HYType *phType) {                  \
    return ycore::CoreEnumType<ycore::k##T>::TypeOf(phType); \
  }
Y_CORE_ENUMS(Y_DEFINE_ENUM_TYPE_OF)
#undef Y_DEFINE_ENUM_TYPE_OF
