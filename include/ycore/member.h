/* YCore: the static member records that modules build for their types.

   Modules build these tables in their own static data and the core of another module
   reads them: every field keeps its offset (pointers and 64-bit fields 8 bytes, 32-bit
   fields 4, each aligned to its width) and every record its size. */
#ifndef YCORE_MEMBER_H
#define YCORE_MEMBER_H

#include "ycore/base.h"

/* A constant of a record (16 bytes): a default, minimum or maximum, the value of a
   constant or of a standard value. How it reads depends on the value type's root type
   code: integer, boolean, character and pointer kinds in the low bits of the first
   word; Single and Double in doubleValue; String and every other kind as a pointer to
   UTF-16 text in szValue (the others parse it). For a Nullable value a first word of 0
   means no value. */
typedef struct YConstValue {
  union {
    uint64_t value;
    int64_t signedValue;
    const YWChar *szValue;
  };
  double doubleValue;
} YConstValue;

/* One standard value (24 bytes): its name and its value. */
typedef struct YStdValueRecord {
  const YWChar *szName;
  YConstValue value;
} YStdValueRecord;

/* One parameter row of a method, a constructor or a callback type (96 bytes). Row 0 of
   a method is its result (a null name for none); a callback type lists only the
   arguments before the callback's parameter. */
typedef struct YParameterRecord {
  const YWChar *szName;             /* raw name; null for an unnamed result */
  YTypeOfProc pValueTypeOf;         /* the value's type */
  uint32_t attributes;              /* YAttributes: ByRef, NoRead, Optional, ... */
  const YWChar *szFormat;           /* format of text conversions, or null */
  YConstValue defaultValue;         /* with DefaultValue */
  YConstValue minValue;             /* with MinValue */
  YConstValue maxValue;             /* with MaxValue */
  const YStdValueRecord *arStdValues; /* with StdValues */
  int32_t stdValueCount;
} YParameterRecord;

/* A member procedure as a record stores it. Property get, set and reset procedures take the
   owner by its root type code (a value, a float or double, a struct pointer or a handle;
   none for a static property), so callers cast it to the exact signature before the
   call. */
typedef void (*YMemberProc)(void);

/* One declared property or struct field (184 bytes); a type's records form one table. */
typedef struct YPropertyRecord {
  const YWChar *szName;               /* raw name as declared */
  HYString hDisplayName;              /* made on first use */
  uint32_t nameHash;                  /* hash of the display name; 0 until made */
  uint32_t id;                        /* the member's id (0 in the library's own tables) */
  YTypeOfProc pValueTypeOf;           /* the property's type */
  uint32_t attributes;                /* YAttributes */
  const YWChar *szFormat;             /* format of text conversions, or null */
  uint64_t valueOffset;               /* of the value variable from the owner's field base */
  uint64_t lengthOffset;              /* Array: of the i32 element count */
  uint64_t hasValueOffset;            /* Nullable: of the u32 has-value flag */
  void *pStaticValue;                 /* Static: the value variable */
  int32_t *pStaticLength;             /* Static and Array: the element count */
  uint32_t *pStaticHasValue;          /* Static and Nullable: the has-value flag */
  YConstValue defaultValue;           /* with DefaultValue (a part property: its raw name) */
  YConstValue minValue;               /* with MinValue */
  YConstValue maxValue;               /* with MaxValue */
  const YStdValueRecord *arStdValues; /* with StdValues */
  int32_t stdValueCount;
  YMemberProc pGet;                 /* null: read from the storage */
  YMemberProc pSet;                 /* null: written to the storage */
  YMemberProc pReset;               /* null: the default applies */
} YPropertyRecord;

/* One method or constructor (64 bytes); a type has one table of each. Overloads share
   a raw name. */
typedef struct YMethodRecord {
  const YWChar *szName;                /* raw name as declared */
  HYString hDisplayName;               /* made on first use */
  uint32_t nameHash;                   /* hash of the display name; 0 until made */
  uint32_t id;                         /* the member's id (0 in the library's own tables) */
  const YWChar *szNativeName;          /* the exported function that implements it */
  uint32_t attributes;                 /* YAttributes: Static, Public, Deprecated */
  YMemberProc pProc;                 /* that function */
  const YParameterRecord *arParameters; /* row 0 the result, then the arguments */
  int32_t parameterCount;
} YMethodRecord;

/* One event (72 bytes). The add and remove procedures take the owner and a YCallback
   handle (a Static event's take the handle alone); the callback forms take the owner,
   a raw procedure and its parameter. */
typedef struct YEventRecord {
  const YWChar *szName;          /* raw name as declared */
  HYString hDisplayName;         /* made on first use */
  uint32_t nameHash;             /* hash of the display name; 0 until made */
  uint32_t id;                   /* the member's id (0 in the library's own tables) */
  YTypeOfProc pCallbackTypeOf;   /* the event's callback type */
  uint32_t attributes;           /* YAttributes: Static, Public, Deprecated */
  YMemberProc pAdd;
  YMemberProc pRemove;
  YMemberProc pAddCallback;
  YMemberProc pRemoveCallback;
} YEventRecord;

/* One constant of a type (40 bytes). */
typedef struct YConstantRecord {
  const YWChar *szName;      /* raw name as declared */
  YTypeOfProc pValueTypeOf;  /* the constant's type */
  uint32_t attributes;       /* YAttributes */
  YConstValue value;
} YConstantRecord;

/* The head of every part record (96 bytes): the part's name and the members it
   declares. Collection, dictionary and array-collection records continue it. */
typedef struct YPartRecord {
  const YWChar *szName;           /* raw name as declared */
  HYString hDisplayName;          /* made on first use */
  uint32_t nameHash;              /* hash of the display name; 0 until made */
  uint32_t attributes;            /* YAttributes: Public, Static */
  const YWChar *szItemName;       /* a collection's item name, or null */
  YConstantRecord *arConstants;
  int32_t constantCount;
  YMethodRecord *arMethods;
  int32_t methodCount;
  YPropertyRecord *arProperties;
  int32_t propertyCount;
  YEventRecord *arEvents;
  int32_t eventCount;
} YPartRecord;

Y_BEGIN_DECLS

/* Each makes the record's display name and hash unless it has them. */
Y_API YResult YTypeCompletePropertyRecord(YPropertyRecord *pProperty);
Y_API YResult YTypeCompleteMethodRecord(YMethodRecord *pMethod);
Y_API YResult YTypeCompleteEventRecord(YEventRecord *pEvent);
Y_API YResult YTypeCompletePartRecord(YPartRecord *pPart);

Y_END_DECLS

#endif
