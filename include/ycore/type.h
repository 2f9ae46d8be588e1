/* YCore: run-time type records and their registration.

   Type records are static data of the module that defines the type and are read by the
   core of another module: every field keeps its offset (pointers and 64-bit fields 8
   bytes, 32-bit fields 4, each aligned to its width). */
#ifndef YCORE_TYPE_H
#define YCORE_TYPE_H

#include "ycore/base.h"
#include "ycore/module.h"
#include "ycore/object.h"

/* The type code of a type (32-bit). 22 (arrays) has no constant; the list keeps the
   order of the type's constants, DateTime before TimeSpan. */
typedef uint32_t YTypeCode;
#define Y_TYPE_CODE_CONSTANTS(X) \
  X(YTCNone, 0)                  \
  X(YTCOther, 1)                 \
  X(YTCByte, 2)                  \
  X(YTCSByte, 3)                 \
  X(YTCUInt16, 4)                \
  X(YTCInt16, 5)                 \
  X(YTCUInt32, 6)                \
  X(YTCInt32, 7)                 \
  X(YTCUInt64, 8)                \
  X(YTCInt64, 9)                 \
  X(YTCSingle, 10)               \
  X(YTCDouble, 11)               \
  X(YTCBoolean, 12)              \
  X(YTCSizeType, 13)             \
  X(YTCSSizeType, 14)            \
  X(YTCPointer, 15)              \
  X(YTCResult, 16)               \
  X(YTCAChar, 17)                \
  X(YTCWChar, 18)                \
  X(YTCString, 19)               \
  X(YTCObject, 20)               \
  X(YTCValue, 21)                \
  X(YTCDateTime, 24)             \
  X(YTCTimeSpan, 23)             \
  X(YTCURational, 25)            \
  X(YTCRational, 26)             \
  X(YTCComplex, 27)              \
  X(YTCGuid, 28)                 \
  X(YTCBuffer, 29)               \
  X(YTCCallback, 30)             \
  X(YTCAsyncOperation, 31)       \
  X(YTCObjectPart, 32)           \
  X(YTCCollection, 33)           \
  X(YTCDictionary, 34)           \
  X(YTCArrayCollection, 35)
enum { Y_TYPE_CODE_CONSTANTS(Y_ENUM_MEMBER) };

/* Attributes of values, members and types (32-bit flags). */
typedef uint32_t YAttributes;
#define Y_ATTRIBUTES_CONSTANTS(X)         \
  X(YANone, 0)                            \
  X(YASignNeutral, 0x1)                   \
  X(YASingleValue, 0x2)                   \
  X(YAArray, 0x4)                         \
  X(YANullable, 0x8)                      \
  X(YALocal, 0x10)                        \
  X(YAGlobal, 0x20)                       \
  X(YASet, 0x40)                          \
  X(YACache, 0x80)                        \
  X(YADeprecated, 0x100)                  \
  X(YAAbstract, 0x1000)                   \
  X(YAStatic, 0x2000)                     \
  X(YAPublic, 0x4000)                     \
  X(YASealed, 0x8000)                     \
  X(YAMinValue, 0x100000)                 \
  X(YAMaxValue, 0x200000)                 \
  X(YAStdValues, 0x400000)                \
  X(YAStdValuesExclusive, 0x800000)       \
  X(YANoRead, 0x1000000)                  \
  X(YANoWrite, 0x2000000)                 \
  X(YAByRef, 0x4000000)                   \
  X(YARetValue, 0x8000000)                \
  X(YADefaultValue, 0x10000000)           \
  X(YAOptional, 0x20000000)               \
  X(YAPromoteValue, (int32_t)0x80000000u)
enum { Y_ATTRIBUTES_CONSTANTS(Y_ENUM_MEMBER) };

/* Kind bits of a type record. */
#define Y_TYPE_KIND_BASIC 0x1u     /* a plain value in the value slot */
#define Y_TYPE_KIND_PRIMITIVE 0x2u /* a caller-owned structure; the slot holds its address */
#define Y_TYPE_KIND_ENUM 0x4u      /* with basic: an enum over YInt32 */
#define Y_TYPE_KIND_STRUCT 0x8u    /* a record of fields in the value slot */
#define Y_TYPE_KIND_CALLBACK 0x10u /* with handle: a callback type */
#define Y_TYPE_KIND_HANDLE 0x20u   /* the slot holds a handle */
#define Y_TYPE_KIND_OBJECT 0x40u   /* with handle: a reference-counted object type */

/* Record sizes. */
#define Y_TYPE_RECORD_SIZE 320u        /* kinds without enum, struct, callback, object */
#define Y_STRUCT_TYPE_RECORD_SIZE 336u /* struct and callback kinds */
#define Y_ENUM_TYPE_RECORD_SIZE 344u
#define Y_OBJECT_TYPE_RECORD_SIZE 720u /* YObject; derived types add 8 per own operation */

/* Member records: their rows come with the member tables. */
struct YConstantRecord;
struct YMethodRecord;
struct YPropertyRecord;
struct YEventRecord;
struct YPartRecord;

/* One constant of an enum, in declaration order. */
typedef struct YEnumConstantRecord {
  const YWChar *szName;
  int32_t value;
  uint32_t attributes;
} YEnumConstantRecord;

/* A type's init procedure: fills its static record and stores its address in *ppType. */
typedef YResult (*YTypeInitProc)(void **ppType);

/* Value operations: values are passed as a pointer and a byte size. */
typedef YResult (*YFreeValueProc)(void *pValue, uint64_t valueSize);
typedef YResult (*YCopyValueProc)(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                                  uint64_t dstValueSize);
typedef YResult (*YSetValueProc)(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                                 uint64_t dstValueSize);
typedef YResult (*YEqualsValueProc)(const void *pValue1, uint64_t value1Size, const void *pValue2,
                                    uint64_t value2Size, uint32_t *pResult);
typedef YResult (*YCompareValueProc)(const void *pValue1, uint64_t value1Size,
                                     const void *pValue2, uint64_t value2Size, int32_t *pResult);
typedef YResult (*YHashValueProc)(const void *pValue, uint64_t valueSize, uint32_t *pResult);
typedef YResult (*YValueToStringProc)(const void *pValue, uint64_t valueSize, HYString hFormat,
                                      HYString *phValue);
typedef YResult (*YParseValueProc)(HYType hType, HYString hValue, HYString hFormat,
                                   uint32_t tryParse, void *pValue, uint64_t valueSize,
                                   uint32_t *pResult);

/* Object operations, in slot order. */
typedef YResult (*YTypeStaticInitProc)(void);
typedef YResult (*YTypeStaticUninitProc)(void);
typedef YResult (*YObjectInitProc)(HYObject hObject);
typedef YResult (*YObjectDisposeProc)(HYObject hObject);
typedef YResult (*YObjectCreateProc)(HYType hType, HYObject *phObject);
typedef YResult (*YObjectFreeProc)(HYObject hObject);
typedef YResult (*YObjectEqualsProc)(HYObject hObject, HYObject hOtherObject, uint32_t *pResult);
typedef YResult (*YObjectCompareProc)(HYObject hObject, HYObject hOtherObject, int32_t *pResult);
typedef YResult (*YObjectHashProc)(HYObject hObject, uint32_t *pResult);
typedef YResult (*YObjectToStringProc)(HYObject hObject, HYString hFormat, HYString *phValue);
typedef YResult (*YObjectParseProc)(HYType hType, HYString hValue, HYString hFormat,
                                    uint32_t tryParse, void *pValue, uint64_t valueSize,
                                    uint32_t *pResult);
typedef YResult (*YObjectGetOwnerProc)(HYObject hObject, HYObject *phOwner);
typedef YResult (*YObjectSetFlagsProc)(HYObject hObject, uint32_t flags);
typedef YResult (*YObjectCloneProc)(HYObject hObject, HYObject *phClone);
typedef YResult (*YObjectGetDynamicMembersProc)(HYType hType, HYObject hObject,
                                                HYObject **parhMembers, int32_t *pCount);
typedef YResult (*YObjectResetProc)(HYType hType, HYObject hObject);
typedef YResult (*YObjectGetPropertyProc)(HYType hType, HYObject hObject, HYString hName,
                                          HYType hValueType, uint32_t attributes, void *pValue,
                                          uint64_t valueSize, int32_t valuesLength,
                                          uint32_t *pHasValue);
typedef YResult (*YObjectSetPropertyProc)(HYType hType, HYObject hObject, HYString hName,
                                          HYType hValueType, uint32_t attributes,
                                          const void *pValue, uint64_t valuesSize,
                                          int32_t valuesLength, uint32_t hasValue);
typedef YResult (*YObjectResetPropertyProc)(HYType hType, HYObject hObject, HYString hName);
typedef YResult (*YObjectBeforePropertyWriteProc)(HYType hType, HYObject hObject,
                                                  const struct YPropertyRecord *pProperty);
typedef YResult (*YObjectCopyPropertiesProc)(HYType hType, HYObject hDstObject,
                                             HYObject hSrcObject);
typedef YResult (*YObjectCapturePropertiesProc)(HYType hType, HYObject hObject,
                                                HYPropertyBag hProperties);
typedef YResult (*YObjectGetDefaultPropertyNameProc)(HYType hType, HYObject hObject,
                                                     HYString *phValue);
typedef YResult (*YObjectInvokeProc)(HYType hType, HYObject hObject, HYString hName,
                                     HYValue *arhParameters, int32_t parameterCount,
                                     HYValue *phResult);
typedef YResult (*YObjectInvokeWithPropertyBagProc)(HYType hType, HYObject hObject,
                                                    HYString hName, HYPropertyBag hParameters,
                                                    HYValue *phResult);
typedef YResult (*YObjectEventHandlerProc)(HYType hType, HYObject hObject, HYString hName,
                                           HYType hCallbackType, HYCallback hCallback);
typedef YResult (*YObjectSaveToStreamProc)(HYObject hObject, HYStream hStream, uint32_t flags);
typedef YResult (*YObjectGetSizeProc)(HYObject hObject, uint32_t flags, uint64_t *pValue);
typedef YResult (*YObjectSaveToMemoryProc)(HYObject hObject, void *pBuffer, uint64_t bufferSize,
                                           uint32_t flags, uint64_t *pSize);
typedef YResult (*YObjectRaisePropertyChangedProc)(HYObject hObject, HYString hName);

/* The record every type has (320 bytes). A type is available while phVariable is set. */
typedef struct YType {
  YObject header;                     /* a type record is an object of type YType */
  HYType *phVariable;                 /* the handle variable; null: not available */
  HYString hDisplayName;              /* made on first need */
  uint32_t nameHash;
  HYModule hModule;                   /* referenced; null for the core's own types */
  HYType hBaseType;                   /* referenced; null for a root type */
  YModuleOfProc pModuleOf;
  YTypeOfProc pBaseTypeOf;            /* null for a root type */
  uint64_t baseSize;                  /* the base's record size as the init knows it */
  uint64_t size;                      /* this record's size */
  uint64_t reserved;
  uint64_t baseInstanceSize;
  uint64_t instanceSize;
  YTypeCode typeCode;
  uint32_t kind;                      /* Y_TYPE_KIND_... */
  YAttributes attributes;
  YTypeOfProc pUseInsteadTypeOf;
  const YWChar *szName;
  const YWChar *szEnumAbbreviation;
  struct YConstantRecord *arConstants;
  int32_t constantCount;
  struct YMethodRecord *arMethods;
  int32_t methodCount;
  struct YPropertyRecord *arProperties;
  int32_t propertyCount;
  uint32_t equatable;
  uint32_t comparable;
  uint32_t parsable;
  YFreeValueProc pFreeValue;
  YCopyValueProc pCopyValue;
  YSetValueProc pSetValue;
  YEqualsValueProc pEqualsValue;
  YCompareValueProc pCompareValue;
  YHashValueProc pHashValue;
  YValueToStringProc pValueToString;
  YParseValueProc pParseValue;
} YType;

/* Struct types (fields as property rows) and callback types (parameters as parameter
   rows): 336 bytes. */
typedef struct YStructType {
  YType type;
  void *arFields;
  int32_t fieldCount;
} YStructType;

/* Enum types: 344 bytes. */
typedef struct YEnumType {
  YType type;
  YEnumConstantRecord *arEnumConstants;
  int32_t enumConstantCount;
  YTypeOfProc pEnumAlternativeTypeOf;
} YEnumType;

/* Object types: YObject's record is 720 bytes; a derived type appends its own operations
   after pRaisePropertyChanged, one word each. */
typedef struct YObjectType {
  YType type;
  uint32_t staticInitRunning;
  uint32_t staticInitDone;
  uint64_t fieldBaseOffset;
  YTypeOfProc pOwnerTypeOf;
  struct YMethodRecord *arConstructors;
  int32_t constructorCount;
  struct YEventRecord *arEvents;
  int32_t eventCount;
  struct YPartRecord **arpObjectParts;
  int32_t objectPartCount;
  struct YPartRecord **arpCollectionParts;
  int32_t collectionPartCount;
  struct YPartRecord **arpDictionaryParts;
  int32_t dictionaryPartCount;
  struct YPartRecord **arpArrayCollectionParts;
  int32_t arrayCollectionPartCount;
  /* Operations 1 to 4: each level runs its own; never inherited. */
  YTypeStaticInitProc pStaticInit;
  YTypeStaticUninitProc pStaticUninit;
  YObjectInitProc pInit;
  YObjectDisposeProc pDispose;
  uint32_t cloneable;
  uint32_t serializable;
  uint32_t memorySerializable;
  uint32_t reservedFlag;
  /* Operations 5 to 33: an empty slot takes the base's at registration. */
  YObjectCreateProc pCreate;
  YObjectFreeProc pFree;
  YObjectEqualsProc pEquals;
  YObjectCompareProc pCompare;
  YObjectHashProc pHash;
  YObjectToStringProc pToString;
  YObjectParseProc pParse;
  YObjectGetOwnerProc pGetOwner;
  YObjectSetFlagsProc pSetFlags;
  YObjectCloneProc pClone;
  YObjectGetDynamicMembersProc pGetDynamicMethods;
  YObjectGetDynamicMembersProc pGetDynamicProperties;
  YObjectGetDynamicMembersProc pGetDynamicEvents;
  YObjectResetProc pReset;
  YObjectGetPropertyProc pGetProperty;
  YObjectSetPropertyProc pSetProperty;
  YObjectResetPropertyProc pResetProperty;
  YObjectBeforePropertyWriteProc pBeforePropertyWrite;
  YObjectCopyPropertiesProc pCopyProperties;
  YObjectCapturePropertiesProc pCaptureProperties;
  YObjectGetDefaultPropertyNameProc pGetDefaultPropertyName;
  YObjectInvokeProc pInvoke;
  YObjectInvokeWithPropertyBagProc pInvokeWithPropertyBag;
  YObjectEventHandlerProc pAddEventHandler;
  YObjectEventHandlerProc pRemoveEventHandler;
  YObjectSaveToStreamProc pSaveToStream;
  YObjectGetSizeProc pGetSize;
  YObjectSaveToMemoryProc pSaveToMemory;
  YObjectRaisePropertyChangedProc pRaisePropertyChanged;
} YObjectType;

Y_BEGIN_DECLS

/* Registers the type that pCreate fills into its handle variable *phType, once. */
Y_API YResult YTypeRegister(YTypeInitProc pCreate, HYType *phType);
/* Runs the static initialisation of an object type once (its bases first). */
Y_API YResult YTypeCheckInit(HYType hType);
/* YTypeCheckInit on the type that pTypeOf returns (registering it first). */
Y_API YResult YTypeCheckInitP(YTypeOfProc pTypeOf);

/* The object's type record as its table of operations; null (error recorded) on failure. */
Y_API YObjectType *YTypeGetThis(HYObject hObject);
/* The base record of the type pTypeOf returns; null for a root type (no error) or on
   failure (error recorded). */
Y_API YObjectType *YTypeGetBase(YTypeOfProc pTypeOf);

/* Stores a new reference to the YType type in *phValue. */
Y_API YResult YTypeTypeOf(HYType *phValue);

/* A new instance of an object type (count 1) through its create operation. */
Y_API YResult YTypeAllocInstance(HYType hType, HYObject *phObject);
/* YTypeAllocInstance for the type that pTypeOf returns. */
Y_API YResult YTypeAllocInstanceP(YTypeOfProc pTypeOf, HYObject *phObject);
/* Initialises an instance of hType in zero-filled memory the caller provides. */
Y_API YResult YTypeInitInstance(HYType hType, HYObject hObject);

/* Types of the library's caller-owned structures, handle records and static types. Each
   stores a new reference to its type in *phType. */
Y_API YResult YDebugTypeOf(HYType *phType);

/* Names. A type's display name is its raw name in the default identifier format (T2),
   made on first need. */

/* Makes the record's display name and its hash unless it has them; -7 for a dropped record
   that has none. */
Y_API YResult YTypeCompleteName(YType *pType);
/* A reference to the type's display name. */
Y_API YResult YTypeGetNameN(HYType hType, HYString *phValue);
/* The first type of the loaded modules (in registration order) whose display name is hName,
   with a reference; null, or -10 with mustExist, when none is. */
Y_API YResult YTypeGetTypeWithNameN(HYString hName, uint32_t mustExist, HYType *phValue);
/* YTypeGetTypeWithNameN with a NUL-terminated 8-bit name. */
Y_API YResult YTypeGetTypeWithNameA(const char *szName, uint32_t mustExist, HYType *phValue);
/* YTypeGetTypeWithNameN with a NUL-terminated 16-bit name. */
Y_API YResult YTypeGetTypeWithNameW(const YWChar *szName, uint32_t mustExist,
                                    HYType *phValue);

/* Store a new reference to the YTypeCode or YAttributes enum type in *phType. */
Y_API YResult YTypeCodeTypeOf(HYType *phType);
Y_API YResult YAttributesTypeOf(HYType *phType);

Y_END_DECLS

#endif
