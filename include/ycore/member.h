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

#endif
