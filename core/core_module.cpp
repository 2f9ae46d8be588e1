#include "core/check.h"
#include "core/lifecycle.h"
#include "core/startup_slots.h"
#include "core/text_arg.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/buffer.h"
#include "ycore/callback.h"
#include "ycore/char_types.h"
#include "ycore/composite.h"
#include "ycore/core.h"
#include "ycore/async_operation.h"
#include "ycore/date_time.h"
#include "ycore/dll.h"
#include "ycore/encoding.h"
#include "ycore/error.h"
#include "ycore/event.h"
#include "ycore/guid.h"
#include "ycore/hash.h"
#include "ycore/module.h"
#include "ycore/object.h"
#include "ycore/object_part.h"
#include "ycore/bit_set.h"
#include "ycore/list.h"
#include "ycore/list_list.h"
#include "ycore/member_info.h"
#include "ycore/part_info.h"
#include "ycore/queue.h"
#include "ycore/stack.h"
#include "ycore/monitor.h"
#include "ycore/processor_info.h"
#include "ycore/property.h"
#include "ycore/rwlock.h"
#include "ycore/thread.h"
#include "ycore/string.h"
#include "ycore/string_builder.h"
#include "ycore/trace_event.h"
#include "ycore/type.h"
#include "ycore/value_types.h"
#include "ycore/array.h"
#include "ycore/value.h"
#include "ycore/pair.h"
#include "ycore/wait_object.h"
#include "ycore/weak_reference.h"

// The build's source revision: the commit date as eight digits, a hyphen and
// the 40-digit commit identifier. A build outside version control has none.
#ifndef YCORE_SRC_REVISION
#define YCORE_SRC_REVISION "00000000-0000000000000000000000000000000000000000"
#endif

namespace ycore {
namespace {

constexpr TypeDecl kCoreDecl = StaticObjectDecl(u"YCore");

// The library's types in the order of the core module's table. Y_NOW: its
// TypeOf is built (a missing one fails the link); Y_LATER: it keeps its
// place, and takes it as soon as its TypeOf is linked in, without a change
// here.
#define Y_CORE_MODULE_TYPES(Y_NOW, Y_LATER) \
    Y_NOW(YUInt8) Y_NOW(YInt8) Y_NOW(YUInt16) Y_NOW(YInt16) Y_NOW(YUInt32) Y_NOW(YInt32) \
    Y_NOW(YUInt64) Y_NOW(YInt64) Y_NOW(YSingle) Y_NOW(YDouble) Y_NOW(YBoolean) \
    Y_NOW(YAChar) Y_NOW(YWChar) Y_NOW(YStringBuilderW) Y_NOW(YSizeType) Y_NOW(YSSizeType) \
    Y_NOW(YPointer) Y_NOW(YResult) Y_NOW(YHandle) Y_NOW(YString) Y_NOW(YStringBuilderA) \
    Y_NOW(YObject) Y_NOW(YType) Y_NOW(YError) Y_NOW(YValue) Y_NOW(YArray) Y_NOW(YModule) \
    Y_NOW(YTypeCode) Y_NOW(YObjectCallback) Y_NOW(YObjectPropertyChangedCallback) \
    Y_NOW(YGuid) Y_NOW(YURational) Y_NOW(YRational) Y_NOW(YComplex) Y_NOW(YIndexPair) \
    Y_NOW(YRange) Y_NOW(YVersion) Y_NOW(YVersionRange) Y_NOW(YTypes) Y_NOW(YAttributes) \
    Y_NOW(YOSFamily) Y_NOW(YNameStringPair) Y_NOW(YKeyValuePair) Y_NOW(YNameValuePair) \
    Y_NOW(YTimeSpan) Y_NOW(YDayOfWeek) Y_NOW(YDateTime) Y_NOW(YMemoryType) \
    Y_NOW(YModuleOptions) Y_NOW(YWeakReference) Y_NOW(YEvent) Y_NOW(YList) Y_NOW(YStack) \
    Y_NOW(YQueue) Y_NOW(YListList) Y_NOW(YAsyncStatus) Y_NOW(YAsyncOperation) Y_LATER(YTask) \
    Y_LATER(YTaskProcessor) Y_NOW(YProcessorVendor) Y_NOW(YProcessorInfo) \
    Y_LATER(YCollectionChangedAction) Y_LATER(YCollectionCollectionChangedCallback) \
    Y_LATER(YCollectionItemCollectionChangedCallback) Y_LATER(YDictionaryCollectionChangedCallback) \
    Y_NOW(YObjectPart) Y_LATER(YCollection) Y_LATER(YDictionary) Y_LATER(YArrayCollection) \
    Y_LATER(YConfigReaderState) Y_LATER(YConfigReader) Y_NOW(YTraceEventType) \
    Y_NOW(YTraceOptions) Y_NOW(YDebug) Y_LATER(YTrace) Y_NOW(YCallStackEntry) \
    Y_LATER(YTraceSource) Y_LATER(YTraceEventCache) Y_LATER(YTraceListener) \
    Y_LATER(YTextWriterTraceListener) Y_LATER(YConsoleTraceListener) Y_LATER(YDefaultTraceListener) \
    Y_LATER(YProcess) Y_LATER(YStopwatch) Y_LATER(YFileAttributes) Y_LATER(YByteOrder) \
    Y_LATER(YSeekOrigin) Y_LATER(YFileMode) Y_LATER(YFileAccess) Y_LATER(YFileShare) \
    Y_LATER(YIOTypes) Y_LATER(YDirectory) Y_LATER(YFile) Y_LATER(YPath) Y_NOW(YBuffer) \
    Y_LATER(YStream) Y_LATER(YFileStream) Y_LATER(YMemoryStream) Y_LATER(YCustomStream) \
    Y_LATER(YBufferedStream) Y_LATER(YBinaryReader) Y_LATER(YBinaryWriter) Y_LATER(YFileEnumerator) \
    Y_NOW(YMonitor) Y_NOW(YRWLock) Y_NOW(YThread) Y_NOW(YWaitObject) Y_NOW(YMutex) \
    Y_NOW(YSemaphore) Y_NOW(YSyncEvent) Y_LATER(YJsonToken) Y_LATER(YJsonReader) \
    Y_LATER(YAddressFamily) Y_LATER(YSocketType) Y_LATER(YProtocolType) Y_LATER(YSocketFlags) \
    Y_LATER(YSocket) Y_NOW(YDll) Y_LATER(YDynamicBindings) Y_LATER(YPluginState) \
    Y_LATER(YPluginModule) Y_LATER(YPlugin) Y_LATER(YPluginManager) Y_LATER(YPluginMethodDescriptor) \
    Y_LATER(YPluginPropertyDescriptor) Y_LATER(YPluginEventDescriptor) Y_NOW(YEncoding) \
    Y_LATER(YTextReader) Y_LATER(YTextWriter) Y_LATER(YStreamReader) Y_LATER(YStreamWriter) \
    Y_LATER(YStringReader) Y_LATER(YStringWriter) Y_LATER(YPropertyBag) Y_LATER(YExpandableObject) \
    Y_LATER(YParameterInfo) Y_NOW(YMemberInfo) Y_NOW(YEnumConstantInfo) Y_NOW(YConstantInfo) \
    Y_NOW(YMethodInfo) Y_NOW(YPropertyInfo) Y_NOW(YEventInfo) Y_NOW(YObjectPartInfo) \
    Y_NOW(YCollectionInfo) Y_NOW(YDictionaryInfo) Y_NOW(YArrayCollectionInfo) \
    Y_LATER(YDescriptor) Y_LATER(YParameterDescriptor) Y_LATER(YMemberDescriptor) \
    Y_LATER(YMethodDescriptor) Y_LATER(YPropertyDescriptor) Y_LATER(YEventDescriptor) \
    Y_LATER(YTypeDescriptor) Y_LATER(YParameterBag) Y_LATER(YReflectParameterDescriptor) \
    Y_LATER(YReflectMethodDescriptor) Y_LATER(YReflectPropertyDescriptor) \
    Y_LATER(YReflectEventDescriptor) Y_LATER(YCustomParameterDescriptor) \
    Y_LATER(YCustomMethodDescriptor) Y_LATER(YCustomPropertyDescriptor) \
    Y_LATER(YCustomEventDescriptor) Y_NOW(YErrorSuppressedCallback) Y_NOW(YCore) \
    Y_LATER(YEnvironment) Y_LATER(YConsole) Y_NOW(YHash) Y_NOW(YBitSet)

}  // namespace
}  // namespace ycore

// The later types are weak references: null while their TypeOf is missing.
#define Y_NOW(name)
#define Y_LATER(name) Y_EXTERN_C [[gnu::weak]] YResult name##TypeOf(HYType *phType);
Y_CORE_MODULE_TYPES(Y_NOW, Y_LATER)
#undef Y_NOW
#undef Y_LATER

namespace ycore {
namespace {

// The table: every type of the list whose TypeOf exists, in its order.
struct CoreTypeTable {
#define Y_ENTRY(name) +1
  static constexpr int32_t kListed = 0 Y_CORE_MODULE_TYPES(Y_ENTRY, Y_ENTRY);
#undef Y_ENTRY
  static_assert(kListed == 168);
  YTypeOfProc entries[kListed] = {};
  int32_t count = 0;

  CoreTypeTable() {
#define Y_NOW(name) entries[count++] = &name##TypeOf;
#define Y_LATER(name) \
  if (YTypeOfProc p = &name##TypeOf; p != nullptr) entries[count++] = p;
    Y_CORE_MODULE_TYPES(Y_NOW, Y_LATER)
#undef Y_NOW
#undef Y_LATER
  }
};

YResult YCoreModuleInit() {
  CoreState &c = gCore;
  if (YResult r = CallSlot(gStartupSlots.traceSourceCreateW, u"Core/Error", &c.errorTraceSource);
      r < 0)
    return r;
  return CallSlot(gStartupSlots.traceSourceCreateWithTraceLevelW, u"Core/ErrorSuppressed",
                  int32_t{2}, &c.suppressedTraceSource);
}

YResult YCoreModuleUninit(uint32_t terminating) {
  if (terminating != 0) return kOk;
  YResult r = YObjectSet(nullptr, &gCore.suppressedTraceSource);
  YResult e = YObjectSet(nullptr, &gCore.errorTraceSource);
  return r < 0 ? r : e < 0 ? e : kOk;
}

// The record's fields in their order; the first failing setter ends the fill.
YResult YCoreModuleInitRecord(HYModule hModule) {
  using Step = YResult (*)(HYModule);
  static constexpr Step kSteps[] = {
      [](HYModule h) { return YModuleSetOptions(h, YMOUnicode); },
      [](HYModule h) { return YModuleSetInit(h, &YCoreModuleInit); },
      [](HYModule h) { return YModuleSetUninit(h, &YCoreModuleUninit); },
      [](HYModule h) { return YModuleSetNameW(h, u"YCore"); },
      [](HYModule h) { return YModuleSetTitleW(h, u"Kestrovia Core 2025.2"); },
      [](HYModule h) { return YModuleSetProductW(h, u"Kestrovia Core"); },
      [](HYModule h) { return YModuleSetCompanyW(h, u"Kestrovia"); },
      [](HYModule h) { return YModuleSetCopyrightW(h, u"Copyright (c) 2025 Kestrovia"); },
      [](HYModule h) { return YModuleSetIdW(h, u"Core"); },
      [](HYModule h) { return YModuleSetNativeIdW(h, u"YCore"); },
      [](HYModule h) {
        return WithTextArg(u"" YCORE_SRC_REVISION, [h](HYString hRevision) {
          return YObjectSetPropertyPW(h, u"SrcRevision", YStringTypeOf, 0, &hRevision,
                                      sizeof hRevision, 1, 1);
        });
      },
      [](HYModule h) { return YModuleSetVersionMajor(h, 2025); },
      [](HYModule h) { return YModuleSetVersionMinor(h, 2); },
      [](HYModule h) { return YModuleSetVersionBuild(h, 0); },
      [](HYModule h) { return YModuleSetVersionRevision(h, 0); },
      [](HYModule h) {
        static const CoreTypeTable table;
        return YModuleSetTypes(h, table.entries, table.count);
      },
  };
  for (Step step : kSteps) {
    if (YResult r = step(hModule); r < 0) return r;
  }
  return kOk;
}

}  // namespace

YResult YCoreModuleCreate(HYModule *phModule) {
  Y_CHECK_NULL(phModule);
  HYModule hModule = nullptr;
  YResult r = YModuleCreate(&hModule);
  if (r < 0) return r;
  r = YCoreModuleInitRecord(hModule);
  if (r >= 0) r = YObjectGet(hModule, phModule);
  if (YResult u = YObjectUnref(hModule); u < 0) r = u;
  return r < 0 ? r : kOk;
}

}  // namespace ycore

using namespace ycore;

Y_API YResult YCoreTypeOf(HYType *phType) { return DeclaredType<kCoreDecl>::TypeOf(phType); }
