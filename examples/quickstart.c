/* A tour of YCore through its public C interface. */
#include <stdio.h>

#include <ycore/array.h>
#include <ycore/async_operation.h>
#include <ycore/boolean.h>
#include <ycore/buffer.h>
#include <ycore/char.h>
#include <ycore/core.h>
#include <ycore/date_time.h>
#include <ycore/declared_members.h>
#include <ycore/debug.h>
#include <ycore/encoding.h>
#include <ycore/enum.h>
#include <ycore/environment.h>
#include <ycore/error.h>
#include <ycore/event.h>
#include <ycore/floating.h>
#include <ycore/guid.h>
#include <ycore/hash.h>
#include <ycore/integer.h>
#include <ycore/list.h>
#include <ycore/member_info.h>
#include <ycore/memory.h>
#include <ycore/module.h>
#include <ycore/object.h>
#include <ycore/processor_info.h>
#include <ycore/property.h>
#include <ycore/string.h>
#include <ycore/string_builder.h>
#include <ycore/string_builder_typed.h>
#include <ycore/string_case.h>
#include <ycore/string_concat.h>
#include <ycore/string_edit.h>
#include <ycore/string_format.h>
#include <ycore/string_split.h>
#include <ycore/thread.h>
#include <ycore/type.h>
#include <ycore/type_value.h>
#include <ycore/value.h>
#include <ycore/value_types.h>
#include <ycore/wait_object.h>
#include <ycore/weak_reference.h>

/* Where the sample module library lies; by default the loader's search path. */
#ifndef QUICKSTART_MODULE_LIBRARY
#define QUICKSTART_MODULE_LIBRARY "libSample.so"
#endif

/* A handler of an event whose handlers take (sender, parameter). */
static YResult Greet(HYObject hSender, void *pParam) {
  printf("  %s greets %s\n", (const char *)pParam, (const char *)hSender);
  return 0;
}

/* Work for a thread: under the shared mutex, add to the shared total, then complete
   the thread's operation. */
struct Work {
  HYMutex hMutex;
  int *pTotal;
  int amount;
  HYAsyncOperation hOperation;
};

static YResult DoWork(void *pParam) {
  struct Work *w = (struct Work *)pParam;
  YResult r = YWaitObjectWaitFor(w->hMutex);
  if (r < 0) return r;
  *w->pTotal += w->amount;
  YMutexRelease(w->hMutex);
  YAsyncOperationSetStatus(w->hOperation, NULL, NULL, YASStarted, NULL);
  YAsyncOperationSetStatus(w->hOperation, NULL, NULL, YASCompleted, NULL);
  return YAsyncOperationSetAsCompleted(w->hOperation, NULL);
}

static YResult OnCompleted(HYObject hSender, void *pParam) {
  (void)hSender;
  printf("  operation %d completed\n", *(const int *)pParam);
  return 0;
}

int main(void) {
  /* A failing call returns a negative code and leaves its error as the thread's last
     error, which the caller takes out once and releases. */
  int32_t unused = 0;
  YResult r = YModuleGetVersionMajor(NULL, &unused);
  HYError error = NULL;
  YErrorGetLastEx(0, &error);
  YResult code = 0;
  HYString message = NULL, param = NULL;
  const char *messageText = NULL, *paramText = NULL;
  YErrorGetCodeEx(error, &code);
  YErrorGetMessageN(error, &message);
  YErrorGetParamN(error, &param);
  YStringGetBufferA(message, NULL, &messageText);
  YStringGetBufferA(param, NULL, &paramText);
  printf("a call with a null module fails with %d: (%d) %s, parameter %s\n", (int)r, (int)code,
         messageText, paramText);
  YStringFree(message);
  YStringFree(param);
  YObjectUnref(error);

  /* The library started itself when it was loaded; a host may count its own starts. */
  if (YCoreOnStart() < 0) return 1;

  HYModule core = NULL;
  if (YCoreModuleOf(&core) < 0) return 1;
  int32_t major = 0, minor = 0, build = 0, revision = 0;
  YModuleGetVersionMajor(core, &major);
  YModuleGetVersionMinor(core, &minor);
  YModuleGetVersionBuild(core, &build);
  YModuleGetVersionRevision(core, &revision);
  printf("the core module's version is %d.%d.%d.%d\n", (int)major, (int)minor, (int)build,
         (int)revision);
  HYString name = NULL;
  const char *nameText = NULL;
  YModuleGetNameN(core, &name);
  YStringGetBufferA(name, NULL, &nameText);
  printf("its name is %s\n", nameText);
  YStringFree(name);

  /* Declared properties by name, read as any value type the property converts to. */
  HYString majorText = NULL;
  const char *majorChars = NULL;
  if (YObjectGetPropertyPA((HYObject)core, "VersionMajor", YStringTypeOf, 0, &majorText,
                           sizeof majorText, 1, NULL) == 0) {
    YStringGetBufferA(majorText, NULL, &majorChars);
    printf("its \"VersionMajor\" property read as text: %s\n", majorChars);
    YStringFree(majorText);
  }
  int32_t newMajor = 1;
  YResult locked = YObjectSetPropertyPA((HYObject)core, "VersionMajor", YInt32TypeOf, 0,
                                        &newMajor, sizeof newMajor, 1, 1);
  HYError lockedError = NULL;
  HYString lockedMessage = NULL;
  const char *lockedText = NULL;
  YErrorGetLastEx(0, &lockedError);
  YErrorGetMessageN(lockedError, &lockedMessage);
  YStringGetBufferA(lockedMessage, NULL, &lockedText);
  printf("writing it fails with %d: %s\n", (int)locked, lockedText);
  YStringFree(lockedMessage);
  YObjectUnref(lockedError);
  YObjectUnref(core);

  /* The processor the library checked at start-up (it refuses to run without AVX2). */
  int32_t processors = 0, family = 0, model = 0, stepping = 0;
  YBoolean avx2 = 0;
  YProcessorInfoGetCount(&processors);
  YProcessorInfoGetModelInfo(&family, &model, &stepping);
  YProcessorInfoIsFeatureSupported(Y_PROCESSOR_FEATURE_AVX2, &avx2);
  printf("%d logical processors, family %d model %d, AVX2 %s\n", (int)processors, (int)family,
         (int)model, avx2 ? "yes" : "no");

  /* Memory: a block whose byte 3 lies on a 64-byte boundary, freed with its own function. */
  void *block = NULL;
  if (YAlignedOffsetAlloc(10, 64, 3, &block) < 0) return 1;
  printf("an aligned block: (address + 3) %% 64 = %d\n", (int)(((uintptr_t)block + 3) % 64));
  YAlignedFree(block);

  /* A caller-owned list of 4-byte values: it grows 4, 8, 16 as values are added. */
  YList list;
  if (YListInit(&list, sizeof(int32_t), NULL) < 0) return 1;
  for (int32_t i = 1; i <= 10; ++i) YListAdd(&list, NULL, &i, sizeof i);
  int32_t *values = NULL;
  YListGetPtr(&list, 0, sizeof(int32_t), NULL, (void **)&values);
  printf("a list of %d values (capacity %d):", (int)list.count, (int)list.capacity);
  for (int32_t i = 0; i < list.count; ++i) printf(" %d", (int)values[i]);
  printf("\n");
  YListDispose(&list);

  /* An object: a new, unregistered module. Its last release frees it. */
  HYModule module = NULL;
  if (YModuleCreate(&module) < 0) return 1;
  printf("a new object starts with %d reference\n", (int)((YObject *)module)->refCount);
  printf("releasing it leaves %d\n", (int)YObjectUnref(module));

  /* A weak reference follows an object without keeping it alive: it yields a new
     reference while the object lives, and null once its last holder let go. */
  {
    HYModule followed = NULL;
    HYObject got = NULL;
    YWeakReference weak;
    if (YModuleCreate(&followed) < 0 || YWeakReferenceInitWith(&weak, followed) < 0) return 1;
    if (YWeakReferenceGet(&weak, &got) < 0) return 1;
    printf("a weak reference yields the object: %s, now with %d references\n",
           got == followed ? "yes" : "no", (int)((YObject *)followed)->refCount);
    YObjectUnref(got);
    YObjectUnref(followed);
    if (YWeakReferenceGet(&weak, &got) < 0) return 1;
    printf("after the last release it yields %s\n", got == NULL ? "null" : "the object");
    YWeakReferenceDispose(&weak);
  }

  /* An event with two handlers, raised by hand: a snapshot of the handlers, each called in
     the order it was added with the sender and its own parameter, then the snapshot ends. */
  YEvent greeted;
  YEventInit(&greeted);
  YEventAddRaw(&greeted, (YCallbackProc)Greet, "the first handler");
  YEventAddRaw(&greeted, (YCallbackProc)Greet, "the second handler");
  HYCallback *handlers = NULL;
  int32_t handlerCount = 0;
  if (YEventGetCallbacks(&greeted, &handlers, &handlerCount) < 0) return 1;
  printf("raising an event with %d handlers:\n", (int)handlerCount);
  char sender[] = "the raiser";
  for (int32_t i = 0; i < handlerCount; ++i) {
    YObjectCallbackProc handler = (YObjectCallbackProc)YCallbackGetProcRaw(handlers[i]);
    if (handler(sender, YCallbackGetParam(handlers[i])) < 0) break; /* the first failure stops */
  }
  YEventReleaseCallbacks(&greeted, handlers, handlerCount);
  YEventDispose(&greeted);

  /* A string keeps the form it was made with (8-bit text is UTF-8 here) and makes the
     16-bit (UTF-16) form the first time it is asked for. */
  HYString text = NULL;
  if (YStringCreateFromStrOrCharsA("h\xC3\xA9llo", -1, &text) < 0) return 1;
  int32_t lengthA = 0, lengthW = 0;
  const YWChar *wide = NULL;
  YStringGetLengthA(text, &lengthA);
  printf("a string made from 8-bit text: %d bytes, has a 16-bit form: %s\n", (int)lengthA,
         YStringIsW(text) ? "yes" : "no");
  if (YStringGetBufferW(text, &lengthW, &wide) < 0) return 1;
  printf("its 16-bit form, made on demand, has %d units:", (int)lengthW);
  for (int32_t i = 0; i < lengthW; ++i) printf(" U+%04X", (unsigned)wide[i]);
  printf("\n");
  YStringFree(text);

  /* String functions derive new strings and hand out the input itself when nothing
     changes: split at a character, trim, upper-case, join with a separator, replace. */
  {
    HYString line = NULL, *fields = NULL, joined = NULL, replaced = NULL;
    int32_t fieldCount = 0, i = 0;
    const char *chars = NULL;
    if (YStringCreateFromStrOrCharsA(" red , green,blue ", -1, &line) < 0) return 1;
    if (YStringSplitWithCountA(line, ",", 1, 0x7fffffff, 0, &fields, &fieldCount) < 0) return 1;
    for (i = 0; i < fieldCount; ++i) {
      HYString trimmed = NULL, upper = NULL;
      if (YStringTrim(fields[i], &trimmed) < 0 || YStringToUpper(trimmed, &upper) < 0) return 1;
      YStringFree(fields[i]);
      YStringFree(trimmed);
      fields[i] = upper;
    }
    {
      HYString separator = NULL;
      if (YStringCreateFromStrOrCharsA(" | ", -1, &separator) < 0) return 1;
      if (YStringJoinArrayN(separator, fields, fieldCount, &joined) < 0) return 1;
      YStringFree(separator);
    }
    if (YStringReplaceStrOrCharsA(joined, "GREEN", -1, "Green", -1, &replaced) < 0) return 1;
    YStringGetBufferA(replaced, NULL, &chars);
    printf("split at ',', trimmed, upper-cased, joined and replaced: %s\n", chars);
    YStringFree(replaced);
    YStringFree(joined);
    YStringFreeArray(fields, fieldCount);
    YStringFree(line);
  }

  /* Converting between encodings: UTF-8 to UTF-16LE bytes, then those bytes back into a
     string. A and U+1F600 become a unit and a surrogate pair. */
  const char utf8[] = "A\xF0\x9F\x98\x80";
  unsigned char utf16[16];
  uint64_t used = 0, written = 0;
  YBoolean completed = 0;
  if (YEncodingConvert(YEUtf8, utf8, sizeof utf8 - 1, 0, &used, YEUtf16LE, utf16, sizeof utf16,
                       0, &written, &completed) < 0)
    return 1;
  printf("%d UTF-8 bytes are %d UTF-16LE bytes:", (int)used, (int)written);
  for (uint64_t i = 0; i < written; ++i) printf(" %02X", utf16[i]);
  printf("\n");
  HYString back = NULL;
  const char *backText = NULL;
  if (YEncodingGetStringN(YEUtf16LE, utf16, written, &back) < 0) return 1;
  YStringGetBufferA(back, NULL, &backText);
  printf("and back as a string: %s\n", backText);
  YStringFree(back);

  /* A module library loaded from its file: its entry function, named after the file
     (libSample.so: SampleModuleOf), registers its module, which lists the types it
     defines by their display names. The module keeps its library loaded. */
  HYModule sample = NULL;
  if (YModuleLoadFromFileA(QUICKSTART_MODULE_LIBRARY, &sample) < 0 || sample == NULL) return 1;
  HYString sampleName = NULL, sampleFile = NULL;
  const char *sampleNameText = NULL, *sampleFileText = NULL;
  YModuleGetNameN(sample, &sampleName);
  YModuleGetFileName(sample, &sampleFile);
  YStringGetBufferA(sampleName, NULL, &sampleNameText);
  YStringGetBufferA(sampleFile, NULL, &sampleFileText);
  HYType *types = NULL;
  int32_t typeCount = 0;
  if (YModuleGetDefinedTypes(sample, &types, &typeCount) < 0) return 1;
  printf("the module %s, loaded from %s, defines %d types:\n", sampleNameText, sampleFileText,
         (int)typeCount);
  for (int32_t i = 0; i < typeCount; ++i) {
    HYString typeName = NULL;
    const char *typeNameText = NULL;
    YTypeGetNameN(types[i], &typeName);
    YStringGetBufferA(typeName, NULL, &typeNameText);
    printf("  %s\n", typeNameText);
    YStringFree(typeName);
  }
  YObjectUnrefArray(types, typeCount);
  YStringFree(sampleFile);
  YStringFree(sampleName);
  YObjectUnref(sample);

  /* Numbers and booleans to and from text, under number format strings. */
  {
    static const char *const integerFormats[] = {"D5", "X", "B"};
    static const char *const doubleFormats[] = {"G", "E", "F2"};
    int32_t number = 0;
    double real = 0;
    YBoolean flag = 0;
    size_t i;
    if (YInt32ParseStrOrCharsA(" -42 ", -1, NULL, &number) < 0) return 1;
    for (i = 0; i < sizeof integerFormats / sizeof integerFormats[0]; ++i) {
      HYString text = NULL;
      const char *chars = NULL;
      if (YInt32ToStringA(number, integerFormats[i], &text) < 0) return 1;
      YStringGetBufferA(text, NULL, &chars);
      printf("%d under \"%s\" is %s\n", (int)number, integerFormats[i], chars);
      YStringFree(text);
    }
    if (YDoubleParseStrOrCharsA("1234.5678", -1, NULL, &real) < 0) return 1;
    for (i = 0; i < sizeof doubleFormats / sizeof doubleFormats[0]; ++i) {
      char chars[64];
      int32_t length = YDoubleToCharsA(real, doubleFormats[i], chars, (int32_t)sizeof chars);
      if (length < 0) return 1;
      printf("1234.5678 under \"%s\" is %.*s\n", doubleFormats[i], (int)length, chars);
    }
    if (YBooleanParseStrOrCharsA(" yes ", -1, "Yes/No", &flag) < 0) return 1;
    {
      HYString text = NULL;
      const char *chars = NULL;
      if (YBooleanToStringA(flag, NULL, &text) < 0) return 1;
      YStringGetBufferA(text, NULL, &chars);
      printf("\" yes \" under \"Yes/No\" reads as %s\n", chars);
      YStringFree(text);
    }
  }

  /* Today's date, a new GUID, a CRC-32 and a Base64 round trip. */
  {
    YDateTime today = 0;
    YGuid guid;
    HYString text = NULL;
    const char *chars = NULL;
    uint32_t crc = 0;
    HYBuffer decoded = NULL;
    void *bytes = NULL;
    uint64_t size = 0;
    if (YDateTimeGetToday(&today) < 0 || YDateTimeToStringA(today, "D", &text) < 0) return 1;
    YStringGetBufferA(text, NULL, &chars);
    printf("today is %s\n", chars);
    YStringFree(text);
    if (YGuidNewGuid(&guid) < 0 || YGuidToStringA(&guid, "B", &text) < 0) return 1;
    YStringGetBufferA(text, NULL, &chars);
    printf("a new GUID: %s\n", chars);
    YStringFree(text);
    if (YHashComputeCrc32("123456789", 9, &crc) < 0) return 1;
    printf("the CRC-32 of \"123456789\" is 0x%08X\n", (unsigned)crc);
    if (YHashEncodeToBase64A("Kestrovia", 9, &text) < 0) return 1;
    YStringGetBufferA(text, NULL, &chars);
    if (YHashDecodeFromBase64N(text, &decoded) < 0) return 1;
    YBufferGetPtr(decoded, &bytes);
    YBufferGetSize(decoded, &size);
    printf("\"Kestrovia\" in Base64 is %s, and back: %.*s\n", chars, (int)size, (const char *)bytes);
    YObjectUnref(decoded);
    YStringFree(text);
  }

  /* The format engine: typed placeholders with an optional width and a format for the
     value; and a builder filled by typed appends. */
  {
    HYString text = NULL;
    const char *chars = NULL;
    YStringBuilderA builder;
    if (YStringFormatA(&text, "[{I,6}] [{AS,-6}] [{I:X}] [{D}] {{braces}}", 42, "left", 255,
                       0.5) < 0)
      return 1;
    YStringGetBufferA(text, NULL, &chars);
    printf("formatted: %s\n", chars);
    YStringFree(text);
    if (YStringBuilderInitA(&builder) < 0) return 1;
    YStringBuilderAppendInt32A(&builder, -7);
    YStringBuilderAppendCharA(&builder, ' ');
    YStringBuilderAppendBooleanA(&builder, 1);
    YStringBuilderAppendCharA(&builder, ' ');
    YStringBuilderAppendDoubleA(&builder, 0.00001);
    YStringBuilderInsertSizeTypeA(&builder, 0, 18446744073709551615ull);
    YStringBuilderAppendFormatA(&builder, " {C}", (int)YCharToUpperW(u'q'));
    printf("typed appends: %.*s\n", (int)builder.length, builder.buffer);
    YStringBuilderDisposeA(&builder);
  }

  /* A failing call's full text, a line of the debug log, and the stack of this thread (empty
     unless Y_CALL_STACK_USE_SYMBOLS is set). */
  {
    HYError error = NULL;
    HYString text = NULL;
    const char *chars = NULL;
    void *element = NULL;
    YListInit(&list, 4, NULL);
    YListGetPtr(&list, 7, 4, NULL, &element); /* index out of range */
    YErrorGetLastEx(0, &error);
    if (YObjectToStringN(error, NULL, &text) >= 0) {
      YStringGetBufferA(text, NULL, &chars);
      printf("the failure as text:\n%s\n", chars);
      YStringFree(text);
    }
    YObjectUnref(error);
    YListDispose(&list);
    YDebugLogA(8, "quickstart", "logged {I} line to standard error", 1);
    if (YEnvironmentGetCallStack(0, &text) >= 0) {
      YStringGetBufferA(text, NULL, &chars);
      printf("this thread's stack:\n%s\n", chars[0] != 0 ? chars : "(capture is off)");
      YStringFree(text);
    }
  }

  /* Two threads share a mutex; each completes an operation, whose Completed callback
     prints, and the main thread waits for both. */
  {
    static const int ids[2] = {1, 2};
    int total = 0;
    HYMutex mutex = NULL;
    HYAsyncOperation operations[2] = {NULL, NULL};
    HYThread threads[2] = {NULL, NULL};
    struct Work work[2];
    int i;
    if (YMutexCreate(0, &mutex) < 0) return 1;
    for (i = 0; i < 2; ++i) {
      if (YAsyncOperationCreate(&operations[i]) < 0) return 1;
      YAsyncOperationAddCompletedCallback(operations[i], OnCompleted, (void *)&ids[i]);
      work[i].hMutex = mutex;
      work[i].pTotal = &total;
      work[i].amount = 10 * (i + 1);
      work[i].hOperation = operations[i];
      if (YThreadCreate(DoWork, &work[i], &threads[i]) < 0) return 1;
    }
    if (YAsyncOperationWaitAll(operations, 2) < 0) return 1;
    printf("both operations done, total %d\n", total);
    for (i = 0; i < 2; ++i) {
      YThreadJoin(threads[i]);
      YObjectUnref(threads[i]);
      YObjectUnref(operations[i]);
    }
    YObjectUnref(mutex);
  }

  /* Values through their type: a flags enum reads and writes lists of names, and any
     value becomes text by its type record. */
  {
    HYType options = NULL, int32Type = NULL;
    HYString text = NULL;
    const char *chars = NULL;
    int32_t value = 0;
    if (YModuleOptionsTypeOf(&options) < 0 || YInt32TypeOf(&int32Type) < 0) return 1;
    if (YEnumParsePA(YModuleOptionsTypeOf, "Debug, Unicode", NULL, &value) < 0) return 1;
    YEnumToStringPA(YModuleOptionsTypeOf, value, "gU<", &text);
    YStringGetBufferA(text, NULL, &chars);
    printf("\"Debug, Unicode\" is %d, or %s\n", (int)value, chars);
    YStringFree(text);
    value = 255;
    if (YTypeValueToStringA(int32Type, &value, sizeof value, "X4", &text) < 0) return 1;
    YStringGetBufferA(text, NULL, &chars);
    printf("255 through the YInt32 type under \"X4\" is %s\n", chars);
    YStringFree(text);
    YObjectUnref(int32Type);
    YObjectUnref(options);
  }

  /* Boxed values: an Int32 read back as a Double and as text; an array as text. */
  {
    HYValue box = NULL, array = NULL;
    HYString text = NULL;
    const char *chars = NULL;
    double d = 0;
    const int32_t values[] = {1, 2, 3};
    if (YValueCreateFromInt32(42, 0, &box) < 0) return 1;
    if (YValueToDouble(box, 0, NULL, &d) < 0 || YValueToString(box, 0, NULL, &text) < 0) return 1;
    YStringGetBufferA(text, NULL, &chars);
    printf("a boxed Int32: %g as a Double, \"%s\" as text\n", d, chars);
    YStringFree(text);
    if (YArrayCreateFromInt32Array(values, 3, 0, &array) < 0) return 1;
    if (YValueToString(array, 0, NULL, &text) < 0) return 1;
    YStringGetBufferA(text, NULL, &chars);
    printf("an array: %s\n", chars);
    YStringFree(text);
    YObjectUnref(array);
    YObjectUnref(box);
  }

  /* The methods YObject declares, as member infos: one per overload. */
  {
    HYType objectType = NULL;
    HYObject *methods = NULL;
    int32_t methodCount = 0;
    if (YObjectTypeOf(&objectType) < 0) return 1;
    if (YTypeGetDeclaredMethods(objectType, &methods, &methodCount) < 0) return 1;
    printf("YObject declares %d methods:", (int)methodCount);
    for (int32_t i = 0; i < methodCount; ++i) {
      HYString name = NULL;
      const char *chars = NULL;
      if (YMemberInfoGetName(methods[i], &name) < 0) return 1;
      YStringGetBufferA(name, NULL, &chars);
      printf(" %s", chars);
      YStringFree(name);
    }
    printf("\n");
    YObjectUnrefArray(methods, methodCount);
    YObjectUnref(objectType);
  }

  /* The matching exit: the library shuts down for good. */
  return YCoreOnExitEx(0) < 0 ? 1 : 0;
}
