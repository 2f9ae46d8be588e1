// The YError object, its accessors and appended frames, and the
// YCallStackEntry value type.
#include "core/error_object.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/check.h"
#include "core/floor_seams.h"
#include "core/last_error.h"
#include "core/lifecycle.h"
#include "core/member_records.h"
#include "core/result_codes.h"
#include "core/text_arg.h"
#include "core/type_decl.h"
#include "core/type_registry.h"
#include "ycore/memory.h"
#include "ycore/string.h"
#include "ycore/type.h"
#include "ycore/value_types.h"

namespace ycore {
namespace {

// The entry's fields: written only to install their display names.
constinit YPropertyRecord gEntryFields[] = {
    FieldRow(u"Addr", YPointerTypeOf, offsetof(YCallStackEntry, Addr), YAPublic),
    FieldRow(u"Function", YStringTypeOf, offsetof(YCallStackEntry, Function), YAPublic),
    FieldRow(u"File", YStringTypeOf, offsetof(YCallStackEntry, File), YAPublic),
    FieldRow(u"Line", YInt32TypeOf, offsetof(YCallStackEntry, Line), YAPublic),
};

constexpr uint64_t kEntrySize = sizeof(YCallStackEntry);

// Cache slots of the default messages: one per row of the result codes, one
// for any other code; then those of YErrorSetLastCPA's messages.
constexpr int kDefaultMessageSlots = kResultCodeCount + 1;
constinit HYString gMessageStrings[kDefaultMessageSlots + kArgumentMessageCount] = {};

// The slot's string, made on first use; a thread that loses the race to
// install it frees its own. Null when it cannot be made.
HYString SharedMessage(int slot, const char *text) {
  std::atomic_ref<HYString> cached(gMessageStrings[slot]);
  HYString h = cached.load(std::memory_order_acquire);
  if (h != nullptr) return h;
  HYString made = nullptr;
  if (YStringCreateFromStrOrCharsA(text, -1, &made) < 0) return nullptr;
  if (cached.compare_exchange_strong(h, made, std::memory_order_acq_rel)) return made;
  YStringFree(made);
  return h;
}

// Releases a string variable and clears it.
inline void DropString(HYString *phString) {
  YStringFree(*phString);
  *phString = nullptr;
}

YResult InitError(HYObject hObject) {
  if (hObject == nullptr) return FailArg(kArgumentNull, "hObject");
  return YListInit(&AsError(hObject)->entries, kEntrySize, nullptr);
}

YResult DisposeError(HYObject hObject) {
  if (hObject == nullptr) return FailArg(kArgumentNull, "hObject");
  YErrorRecord *e = AsError(hObject);
  // A block of its own for two or more, also when its making stopped early.
  if (e->arhInnerErrors != nullptr && e->arhInnerErrors != &e->hInnerError) {
    for (int32_t i = 0; i < e->innerErrorCount; ++i) {
      if (YResult r = YObjectSet(nullptr, &e->arhInnerErrors[i]); r < 0) return r;
    }
    YFree(e->arhInnerErrors);
  }
  e->arhInnerErrors = nullptr;
  e->innerErrorCount = 0;
  if (YResult r = YObjectSet(nullptr, &e->hInnerError); r < 0) return r;
  ClearAppendedEntries(e);
  if (YResult r = YListDispose(&e->entries); r < 0) return r;
  DropString(&e->hExternalCallStack);
  DropString(&e->hFramesText);
  free(e->arFrames);
  e->arFrames = nullptr;
  e->frameCount = 0;
  DropString(&e->hParam);
  DropString(&e->hMessage);
  return kOk;
}

// The error's properties, each read by its getter (the inner errors come
// with their collection part).
YPropertyRecord gErrorProperties[] = {
    Y_GET_PROPERTY_ROW(u"Code", YResultTypeOf, YAPublic, YErrorGetCodeEx),
    Y_GET_PROPERTY_ROW(u"Message", YStringTypeOf, YAPublic, YErrorGetMessageN),
    Y_GET_PROPERTY_ROW(u"Param", YStringTypeOf, YAPublic, YErrorGetParamN),
    Y_GET_PROPERTY_ROW(u"ExternalError", YInt32TypeOf, YAPublic, YErrorGetExternalErrorEx),
    Y_GET_PROPERTY_ROW(u"ExternalCallStack", YStringTypeOf, YAPublic,
                       YErrorGetExternalCallStackN),
};

constexpr TypeDecl kErrorDecl{
    .szName = u"YError",
    .kind = kObjectKind,
    .size = Y_OBJECT_TYPE_RECORD_SIZE,
    .instanceSize = sizeof(YErrorRecord),
    .base = kObjectBase,
    .attributes = YAPublic | YASealed,
    .properties = gErrorProperties,
    .object = {.pInit = &InitError, .pDispose = &DisposeError, .pToString = &YErrorToStringInstance},
};

// Its strings make an entry more than plain bytes.
constexpr TypeDecl kEntryDecl{
    .szName = u"YCallStackEntry",
    .kind = Y_TYPE_KIND_STRUCT,
    .size = Y_STRUCT_TYPE_RECORD_SIZE,
    .instanceSize = kEntrySize,
    .value = {.pFreeValue = &YCallStackEntryFreeValue,
              .pCopyValue = &YCallStackEntryCopyValue,
              .pSetValue = &YCallStackEntrySetValue},
    .fields = gEntryFields,
};

// A new string of the text of hText followed by marker, in the form the text
// has (its 16-bit form when it holds one).
template <typename Char>
YResult AppendMarker(HYString hText, const Char *marker, HYString *phResult) {
  const Char *text = nullptr;
  int32_t length = 0;
  YResult r;
  if constexpr (sizeof(Char) == 1)
    r = YStringGetBufferA(hText, &length, &text);
  else
    r = YStringGetBufferW(hText, &length, &text);
  if (r < 0) return r;
  int32_t markerLength = 0;
  while (marker[markerLength] != 0) ++markerLength;
  const int32_t limit = sizeof(Char) == 1 ? INT32_MAX - 1 : 0x3fffffff - 1;
  if (length > limit - markerLength) return Fail(kOverflow);
  const int32_t total = length + markerLength;
  void *block = nullptr;
  if (YResult a = YAllocArray(sizeof(Char), total + 1, &block); a < 0) return a;
  Char *buffer = static_cast<Char *>(block);
  memcpy(buffer, text, static_cast<size_t>(length) * sizeof(Char));
  memcpy(buffer + length, marker, static_cast<size_t>(markerLength + 1) * sizeof(Char));
  if constexpr (sizeof(Char) == 1)
    r = YStringPromoteBufferA(buffer, total, YMMTDefault, phResult);
  else
    r = YStringPromoteBufferW(buffer, total, YMMTDefault, phResult);
  if (r < 0) YFree(buffer);
  return r;
}

#define Y_EXTERNAL_MARKER "   --- End of external call stack ---\r\n"

YResult WithExternalMarker(HYString hStack, HYString *phResult) {
  if (YStringIsW(hStack)) return AppendMarker(hStack, u"" Y_EXTERNAL_MARKER, phResult);
  return AppendMarker(hStack, Y_EXTERNAL_MARKER, phResult);
}

#undef Y_EXTERNAL_MARKER

#define Y_REMOTE_MARKER "   --- End of remote call stack ---\r\n"

YResult RemoteMarkerText(HYString hStack, HYString *phResult) {
  if (YStringIsW(hStack)) return AppendMarker(hStack, u"" Y_REMOTE_MARKER, phResult);
  return AppendMarker(hStack, Y_REMOTE_MARKER, phResult);
}

#undef Y_REMOTE_MARKER

YResult TakeInnerErrors(YErrorRecord *e, const HYError *arhInnerErrors, int32_t count) {
  if (count == 0) return kOk;
  static constexpr const char *kNullElement = "One of arhInnerErrors elements is NULL";
  if (count == 1) {
    if (arhInnerErrors[0] == nullptr) return Fail(kArgumentNull, kNullElement, "arhInnerErrors");
    e->arhInnerErrors = &e->hInnerError;
    e->innerErrorCount = 1;
    return YObjectSet(arhInnerErrors[0], &e->hInnerError);
  }
  void *block = nullptr;
  if (YResult r = YCAllocArray(sizeof(HYError), count, &block); r < 0) return r;
  e->arhInnerErrors = static_cast<HYError *>(block);
  for (int32_t i = 0; i < count; ++i) {
    if (arhInnerErrors[i] == nullptr) return Fail(kArgumentNull, kNullElement, "arhInnerErrors");
    if (YResult r = YObjectSet(arhInnerErrors[i], &e->arhInnerErrors[i]); r < 0) return r;
    e->innerErrorCount = i + 1;
  }
  return YObjectSet(arhInnerErrors[0], &e->hInnerError);
}

YResult BuildError(YErrorRecord *e, YResult code, HYString hMessage, HYString hParam,
                   int32_t externalError, HYString hExternalCallStack,
                   const HYError *arhInnerErrors, int32_t innerErrorCount) {
  e->code = code;
  if (!YStringIsEmpty(hMessage)) {
    if (YResult r = YStringSet(hMessage, &e->hMessage); r < 0) return r;
  } else {
    YResult r;
    {
      ErrorGuard guard;
      r = YErrorGetDefaultMessageN(code, &e->hMessage);
    }
    if (r < 0) return code >= 0 ? FailArg(kInvalidArgument, "code") : Fail(r);
  }
  if (YResult r = YStringSet(hParam, &e->hParam); r < 0) return r;
  if (!YStringIsEmpty(hExternalCallStack)) {
    if (YResult r = WithExternalMarker(hExternalCallStack, &e->hExternalCallStack); r < 0)
      return r;
  }
  e->externalError = externalError;
  return TakeInnerErrors(e, arhInnerErrors, innerErrorCount);
}

// A valid entry pointer and value size, in the order of the arguments.
[[gnu::always_inline]] inline YResult CheckEntryValue(const void *pValue, const char *valueName,
                                                      uint64_t valueSize,
                                                      const char *sizeName) {
  if (pValue == nullptr) return FailArg(kArgumentNull, valueName);
  if (valueSize != kEntrySize) return FailArg(kInvalidArgument, sizeName);
  return kOk;
}

// The accessor shape: the guard around the work, then hError and the
// out-parameter checked.
template <typename Out, typename Read>
[[gnu::always_inline]] inline YResult ReadField(HYError hError, Out *pValue, const char *outName,
                                                Read read) {
  ErrorGuard guard;
  if (hError == nullptr) return FailArg(kArgumentNull, "hError");
  if (pValue == nullptr) return FailArg(kArgumentNull, outName);
  return read(AsError(hError), pValue);
}

template <HYString YErrorRecord::*Field>
YResult ReadString(HYError hError, HYString *phValue) {
  return ReadField(hError, phValue, "phValue", [](YErrorRecord *e, HYString *out) {
    return YStringClone(e->*Field, out);
  });
}

}  // namespace

YResult WithRemoteMarker(HYString hStack, HYString *phResult) {
  return RemoteMarkerText(hStack, phResult);
}

YResult DefaultMessageString(YResult code, HYString *phValue) {
  const char *text = ResultDefaultMessage(code);
  // After shutdown nothing may be cached any more.
  HYString shared = CoreIsShutDown() ? nullptr : SharedMessage(ResultCodeRow(code), text);
  if (shared == nullptr) return YStringCreateFromStrOrCharsA(text, -1, phValue);
  return YStringClone(shared, phValue);
}

HYString ArgumentMessageString(YResult code) {
  const int row = ResultArgumentRow(code);
  if (row < 0 || CoreIsShutDown()) return nullptr;
  return SharedMessage(kDefaultMessageSlots + row, ResultArgumentMessage(code));
}

void FreeMessageStrings() {
  for (HYString &slot : gMessageStrings)
    YStringFree(std::atomic_ref<HYString>(slot).exchange(nullptr, std::memory_order_acq_rel));
}

void ClearAppendedEntries(YErrorRecord *pError) {
  YList &list = pError->entries;
  auto *entries = static_cast<YCallStackEntry *>(list.pBuffer);
  for (int32_t i = 0; entries != nullptr && i < list.count; ++i) {
    DropString(&entries[i].Function);
    DropString(&entries[i].File);
  }
  if (list.count > 0) YListClear(&list);
}

void AppendToLastError(void *address, HYString hFunction, HYString hFile, int32_t line) {
  HYError hError = PeekLastError();
  if (hError == nullptr) return;
  YCallStackEntry entry = {address, nullptr, nullptr, 0};
  if (!YStringIsEmpty(hFunction) && YStringClone(hFunction, &entry.Function) < 0) return;
  if (hFile != nullptr) {
    if (YStringClone(hFile, &entry.File) < 0) {
      YStringFree(entry.Function);
      return;
    }
    entry.Line = line;
  }
  if (YListAdd(&AsError(hError)->entries, nullptr, &entry, kEntrySize) < 0) {
    YStringFree(entry.Function);
    YStringFree(entry.File);
  }
}

}  // namespace ycore

using namespace ycore;

Y_API const YWChar *YErrorGetDefaultMessageRaw(YResult code) { return ResultDefaultMessageW(code); }

Y_API YResult YErrorGetDefaultMessageN(YResult code, HYString *phValue) {
  ErrorGuard guard;
  if (code >= 0) return FailArg(kInvalidArgument, "code");
  Y_CHECK_NULL(phValue);
  return DefaultMessageString(code, phValue);
}

Y_API YResult YErrorTypeOf(HYType *phType) {
  return DeclaredType<kErrorDecl>::TypeOf(phType);
}

Y_API YResult YErrorCreateN(YResult code, HYString hMessage, HYString hParam,
                            int32_t externalError, HYString hExternalCallStack,
                            const HYError *arhInnerErrors, int32_t innerErrorCount,
                            HYError *phError) {
  Y_CHECK_NULL(phError);
  if (arhInnerErrors == nullptr && innerErrorCount != 0)
    return FailArg(kArgumentNull, "arhInnerErrors");
  if (arhInnerErrors != nullptr && innerErrorCount < 0)
    return Y_FAIL_NEGATIVE(innerErrorCount);
  HYObject hObject = nullptr;
  if (YResult r = YTypeAllocInstanceP(&YErrorTypeOf, &hObject); r < 0) return r;
  if (hObject == nullptr) return Fail(kNullObject);
  YResult r = BuildError(AsError(hObject), code, hMessage, hParam, externalError,
                         hExternalCallStack, arhInnerErrors, innerErrorCount);
  if (r < 0) {
    YObjectUnref(hObject);
    return r;
  }
  *phError = hObject;
  return kOk;
}

namespace {

// The A and W forms: the texts wrapped as strings for YErrorCreateN.
template <typename Ch>
YResult CreateFromTexts(YResult code, const Ch *szMessage, const Ch *szParam,
                        int32_t externalError, const Ch *szExternalCallStack,
                        const HYError *arhInnerErrors, int32_t innerErrorCount,
                        HYError *phError) {
  TextArg message(szMessage), param(szParam), stack(szExternalCallStack);
  for (const TextArg *text : {&message, &param, &stack}) {
    if (text->Result() < 0) return text->Result();
  }
  return YErrorCreateN(code, message.Get(), param.Get(), externalError, stack.Get(),
                       arhInnerErrors, innerErrorCount, phError);
}

}  // namespace

Y_API YResult YErrorCreateA(YResult code, const char *szMessage, const char *szParam,
                            int32_t externalError, const char *szExternalCallStack,
                            const HYError *arhInnerErrors, int32_t innerErrorCount,
                            HYError *phError) {
  return CreateFromTexts(code, szMessage, szParam, externalError, szExternalCallStack,
                         arhInnerErrors, innerErrorCount, phError);
}

Y_API YResult YErrorCreateW(YResult code, const YWChar *szMessage, const YWChar *szParam,
                            int32_t externalError, const YWChar *szExternalCallStack,
                            const HYError *arhInnerErrors, int32_t innerErrorCount,
                            HYError *phError) {
  return CreateFromTexts(code, szMessage, szParam, externalError, szExternalCallStack,
                         arhInnerErrors, innerErrorCount, phError);
}

Y_API YResult YErrorGetCodeEx(HYError hError, YResult *pValue) {
  return ReadField(hError, pValue, "pValue", [](YErrorRecord *e, YResult *out) {
    *out = e->code;
    return kOk;
  });
}

Y_API YResult YErrorGetMessageN(HYError hError, HYString *phValue) {
  return ReadString<&YErrorRecord::hMessage>(hError, phValue);
}

Y_API YResult YErrorGetParamN(HYError hError, HYString *phValue) {
  return ReadString<&YErrorRecord::hParam>(hError, phValue);
}

Y_API YResult YErrorGetExternalCallStackN(HYError hError, HYString *phValue) {
  return ReadString<&YErrorRecord::hExternalCallStack>(hError, phValue);
}

Y_API YResult YErrorGetExternalErrorEx(HYError hError, int32_t *pValue) {
  return ReadField(hError, pValue, "pValue", [](YErrorRecord *e, int32_t *out) {
    *out = e->externalError;
    return kOk;
  });
}

Y_API YResult YErrorGetInnerErrorCount(HYError hError, int32_t *pValue) {
  return ReadField(hError, pValue, "pValue", [](YErrorRecord *e, int32_t *out) {
    *out = e->innerErrorCount;
    return kOk;
  });
}

Y_API YResult YErrorGetInnerErrorAt(HYError hError, int32_t index, HYError *phValue) {
  ErrorGuard guard;
  Y_CHECK_NULL(hError);
  Y_CHECK_NOT_NEGATIVE(index);
  const YErrorRecord *e = AsError(hError);
  if (index >= e->innerErrorCount) {
    return Fail(kArgumentOutOfRange, "index is greater than or equals to inner error count",
                "index");
  }
  Y_CHECK_NULL(phValue);
  return YObjectGet(e->arhInnerErrors[index], phValue);
}

Y_API YResult YErrorGetInnerErrorEx(HYError hError, HYError *phValue) {
  return ReadField(hError, phValue, "phValue", [](YErrorRecord *e, HYError *out) {
    return YObjectGet(e->hInnerError, out);
  });
}

Y_API YResult YErrorGetCallStackCount(HYError hError, int32_t *pValue) {
  return ReadField(hError, pValue, "pValue", [](YErrorRecord *e, int32_t *out) {
    *out = e->entries.count;
    return kOk;
  });
}

Y_API YResult YErrorGetCallStackEntry(HYError hError, int32_t index, YCallStackEntry *pValue) {
  ErrorGuard guard;
  Y_CHECK_NULL(hError);
  Y_CHECK_NULL(pValue);
  void *entry = nullptr;
  if (YResult r = YListGetPtr(&AsError(hError)->entries, index, kEntrySize, nullptr, &entry);
      r < 0)
    return r;
  return YCallStackEntryCopy(static_cast<const YCallStackEntry *>(entry), pValue);
}

Y_API YResult YErrorGetCallStackN(HYError hError, HYString *phValue) {
  ErrorGuard guard;
  Y_CHECK_NULL(hError);
  Y_CHECK_NULL(phValue);
  return ErrorCallStackText(hError, phValue);
}

Y_API void YErrorAppendN(void *address, HYString hFunction, HYString hFile, int32_t line) {
  if (address == nullptr) address = __builtin_return_address(0);
  ErrorGuard guard;
  if (!guard.Held()) return;
  AppendToLastError(address, hFunction, hFile, line);
}

Y_API void YErrorAppendA(void *address, const char *szFunction, const char *szFile,
                         int32_t line) {
  if (address == nullptr) address = __builtin_return_address(0);
  ErrorGuard guard;
  if (!guard.Held()) return;
  TextArg function(szFunction), file(szFile);
  AppendToLastError(address, function.Get(), file.Get(), line);
}

Y_API void YErrorAppendW(void *address, const char *szFunction, const YWChar *szFile,
                         int32_t line) {
  if (address == nullptr) address = __builtin_return_address(0);
  ErrorGuard guard;
  if (!guard.Held()) return;
  TextArg function(szFunction), file(szFile);
  AppendToLastError(address, function.Get(), file.Get(), line);
}

Y_API YResult YCallStackEntryTypeOf(HYType *phType) {
  return DeclaredType<kEntryDecl>::TypeOf(phType);
}

Y_API YResult YCallStackEntryCreateN(void *address, HYString hFunction, HYString hFile,
                                     int32_t line, YCallStackEntry *pValue) {
  Y_CHECK_NULL(pValue);
  YCallStackEntry entry = {address, nullptr, nullptr, line};
  if (YResult r = YStringClone(hFunction, &entry.Function); r < 0) return r;
  if (YResult r = YStringClone(hFile, &entry.File); r < 0) {
    YStringFree(entry.Function);
    return r;
  }
  *pValue = entry;
  return kOk;
}

Y_API YResult YCallStackEntryCreateA(void *address, const char *szFunction, const char *szFile,
                                     int32_t line, YCallStackEntry *pValue) {
  TextArg function(szFunction), file(szFile);
  if (function.Result() < 0) return function.Result();
  if (file.Result() < 0) return file.Result();
  return YCallStackEntryCreateN(address, function.Get(), file.Get(), line, pValue);
}

Y_API YResult YCallStackEntryCreateW(void *address, const YWChar *szFunction,
                                     const YWChar *szFile, int32_t line,
                                     YCallStackEntry *pValue) {
  TextArg function(szFunction), file(szFile);
  if (function.Result() < 0) return function.Result();
  if (file.Result() < 0) return file.Result();
  return YCallStackEntryCreateN(address, function.Get(), file.Get(), line, pValue);
}

Y_API YResult YCallStackEntryCopy(const YCallStackEntry *pSrcValue, YCallStackEntry *pDstValue) {
  Y_CHECK_NULL(pSrcValue);
  Y_CHECK_NULL(pDstValue);
  return YCallStackEntryCreateN(pSrcValue->Addr, pSrcValue->Function, pSrcValue->File,
                                pSrcValue->Line, pDstValue);
}

Y_API YResult YCallStackEntrySet(const YCallStackEntry *pSrcValue, YCallStackEntry *pDstValue) {
  Y_CHECK_NULL(pSrcValue);
  Y_CHECK_NULL(pDstValue);
  YCallStackEntry copy;
  if (YResult r = YCallStackEntryCopy(pSrcValue, &copy); r < 0) return r;
  YStringFree(pDstValue->Function);
  YStringFree(pDstValue->File);
  *pDstValue = copy;
  return kOk;
}

Y_API YResult YCallStackEntryDispose(YCallStackEntry *pValue) {
  Y_CHECK_NULL(pValue);
  DropString(&pValue->Function);
  DropString(&pValue->File);
  return kOk;
}

Y_API YResult YCallStackEntryFreeValue(void *pValue, uint64_t valueSize) {
  if (YResult r = CheckEntryValue(pValue, "pValue", valueSize, "valueSize"); r < 0) return r;
  return YCallStackEntryDispose(static_cast<YCallStackEntry *>(pValue));
}

Y_API YResult YCallStackEntryCopyValue(const void *pSrcValue, uint64_t srcValueSize,
                                       void *pDstValue, uint64_t dstValueSize) {
  if (YResult r = CheckEntryValue(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
    return r;
  if (YResult r = CheckEntryValue(pDstValue, "pDstValue", dstValueSize, "dstValueSize"); r < 0)
    return r;
  return YCallStackEntryCopy(static_cast<const YCallStackEntry *>(pSrcValue),
                             static_cast<YCallStackEntry *>(pDstValue));
}

Y_API YResult YCallStackEntrySetValue(const void *pSrcValue, uint64_t srcValueSize,
                                      void *pDstValue, uint64_t dstValueSize) {
  if (YResult r = CheckEntryValue(pSrcValue, "pSrcValue", srcValueSize, "srcValueSize"); r < 0)
    return r;
  if (YResult r = CheckEntryValue(pDstValue, "pDstValue", dstValueSize, "dstValueSize"); r < 0)
    return r;
  return YCallStackEntrySet(static_cast<const YCallStackEntry *>(pSrcValue),
                            static_cast<YCallStackEntry *>(pDstValue));
}
