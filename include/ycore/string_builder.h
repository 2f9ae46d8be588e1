/* YCore: the caller-owned growable text buffers, 8-bit (YStringBuilderA) and 16-bit
   (YStringBuilderW). Lengths, indexes and capacities count units of the builder's width. */
#ifndef YCORE_STRING_BUILDER_H
#define YCORE_STRING_BUILDER_H

#include "ycore/base.h"
#include "ycore/string.h"

/* The 24-byte header, owned by the caller. 0 <= length <= capacity <= maxCapacity; the
   content is not NUL-terminated. A disposed builder is all zero. */
typedef struct YStringBuilderA {
  int32_t maxCapacity; /* largest capacity the builder may take */
  int32_t growth;      /* 0: fixed; >0: units per step; <0: max(capacity, 16) / -growth */
  int32_t capacity;    /* units the buffer has room for */
  int32_t length;      /* units in use */
  char *buffer;        /* null exactly when capacity is 0 */
} YStringBuilderA;

/* The 16-bit builder: the same layout over UTF-16 units. */
typedef struct YStringBuilderW {
  int32_t maxCapacity;
  int32_t growth;
  int32_t capacity;
  int32_t length;
  YWChar *buffer;
} YStringBuilderW;

Y_BEGIN_DECLS

/* Initialisation and disposal. Init never frees what the header held before. */

/* Defaults: maxCapacity 0x7fffffff, growth -1, no buffer. */
Y_API YResult YStringBuilderInitA(YStringBuilderA *pStringBuilder);
/* Defaults: maxCapacity 0x7fffffff, growth -1, no buffer. */
Y_API YResult YStringBuilderInitW(YStringBuilderW *pStringBuilder);
/* Defaults with a buffer of capacity units (none for 0). */
Y_API YResult YStringBuilderInitWithCapacityA(YStringBuilderA *pStringBuilder, int32_t capacity);
/* Defaults with a buffer of capacity units (none for 0). */
Y_API YResult YStringBuilderInitWithCapacityW(YStringBuilderW *pStringBuilder, int32_t capacity);
/* Every field given; growth may be any value. */
Y_API YResult YStringBuilderInitExA(YStringBuilderA *pStringBuilder, int32_t capacity,
                                    int32_t maxCapacity, int32_t growth);
/* Every field given; growth may be any value. */
Y_API YResult YStringBuilderInitExW(YStringBuilderW *pStringBuilder, int32_t capacity,
                                    int32_t maxCapacity, int32_t growth);
/* A builder holding a copy of the text (-1: up to the NUL); capacity equals its length. */
Y_API YResult YStringBuilderInitWithStrOrCharsA(YStringBuilderA *pStringBuilder,
                                                const char *arValue, int32_t valueLength);
/* A builder holding a copy of the text (-1: up to the NUL); capacity equals its length. */
Y_API YResult YStringBuilderInitWithStrOrCharsW(YStringBuilderW *pStringBuilder,
                                                const YWChar *arValue, int32_t valueLength);
/* A builder holding a copy of the string's 8-bit text. */
Y_API YResult YStringBuilderInitWithStringNA(YStringBuilderA *pStringBuilder, HYString hValue);
/* A builder holding a copy of the string's 16-bit text. */
Y_API YResult YStringBuilderInitWithStringNW(YStringBuilderW *pStringBuilder, HYString hValue);
/* Frees the buffer and zeroes the header; a second dispose does nothing. */
Y_API YResult YStringBuilderDisposeA(YStringBuilderA *pStringBuilder);
/* Frees the buffer and zeroes the header; a second dispose does nothing. */
Y_API YResult YStringBuilderDisposeW(YStringBuilderW *pStringBuilder);

/* Capacity. */

/* The capacity into *pValue. */
Y_API YResult YStringBuilderGetCapacityA(const YStringBuilderA *pStringBuilder, int32_t *pValue);
/* The capacity into *pValue. */
Y_API YResult YStringBuilderGetCapacityW(const YStringBuilderW *pStringBuilder, int32_t *pValue);
/* Resizes the buffer to exactly value units (down to the length); -6 on a fixed builder. */
Y_API YResult YStringBuilderSetCapacityA(YStringBuilderA *pStringBuilder, int32_t value);
/* Resizes the buffer to exactly value units (down to the length); -6 on a fixed builder. */
Y_API YResult YStringBuilderSetCapacityW(YStringBuilderW *pStringBuilder, int32_t value);
/* Makes the capacity at least value by the growth rule (one reallocation). For the library's
   text routines. */
Y_API YResult YStringBuilderEnsureCapacityA(YStringBuilderA *pStringBuilder, int32_t value);
/* Makes the capacity at least value by the growth rule (one reallocation). For the library's
   text routines. */
Y_API YResult YStringBuilderEnsureCapacityW(YStringBuilderW *pStringBuilder, int32_t value);
/* Makes room for count more units after the content. For the library's text routines. */
Y_API YResult YStringBuilderReserveA(YStringBuilderA *pStringBuilder, int32_t count);
/* Makes room for count more units after the content. For the library's text routines. */
Y_API YResult YStringBuilderReserveW(YStringBuilderW *pStringBuilder, int32_t count);

/* Length and units. */

/* The length into *pValue. */
Y_API YResult YStringBuilderGetLengthA(const YStringBuilderA *pStringBuilder, int32_t *pValue);
/* The length into *pValue. */
Y_API YResult YStringBuilderGetLengthW(const YStringBuilderW *pStringBuilder, int32_t *pValue);
/* Cuts the content to value units, or extends it with zero units. */
Y_API YResult YStringBuilderSetLengthA(YStringBuilderA *pStringBuilder, int32_t value);
/* Cuts the content to value units, or extends it with zero units. */
Y_API YResult YStringBuilderSetLengthW(YStringBuilderW *pStringBuilder, int32_t value);
/* Length 0; capacity and buffer stay. */
Y_API YResult YStringBuilderClearA(YStringBuilderA *pStringBuilder);
/* Length 0; capacity and buffer stay. */
Y_API YResult YStringBuilderClearW(YStringBuilderW *pStringBuilder);
/* The unit at index into *pValue. */
Y_API YResult YStringBuilderGetCharA(const YStringBuilderA *pStringBuilder, int32_t index,
                                     char *pValue);
/* The unit at index into *pValue. */
Y_API YResult YStringBuilderGetCharW(const YStringBuilderW *pStringBuilder, int32_t index,
                                     YWChar *pValue);
/* Overwrites the unit at index. */
Y_API YResult YStringBuilderSetCharA(YStringBuilderA *pStringBuilder, int32_t index, char value);
/* Overwrites the unit at index. */
Y_API YResult YStringBuilderSetCharW(YStringBuilderW *pStringBuilder, int32_t index,
                                     YWChar value);

/* Appending and inserting. A text may lie inside the builder's own buffer. */

/* Appends the NUL-terminated text (null: nothing). */
Y_API YResult YStringBuilderAppendA(YStringBuilderA *pStringBuilder, const char *szValue);
/* Appends the NUL-terminated text (null: nothing). */
Y_API YResult YStringBuilderAppendW(YStringBuilderW *pStringBuilder, const YWChar *szValue);
/* Appends valueLength units, NULs included. */
Y_API YResult YStringBuilderAppendCharsA(YStringBuilderA *pStringBuilder, const char *arValue,
                                         int32_t valueLength);
/* Appends valueLength units, NULs included. */
Y_API YResult YStringBuilderAppendCharsW(YStringBuilderW *pStringBuilder, const YWChar *arValue,
                                         int32_t valueLength);
/* Appends one unit. */
Y_API YResult YStringBuilderAppendCharA(YStringBuilderA *pStringBuilder, char value);
/* Appends one unit. */
Y_API YResult YStringBuilderAppendCharW(YStringBuilderW *pStringBuilder, YWChar value);
/* Appends repeatCount copies of value. */
Y_API YResult YStringBuilderAppendCharRepeatA(YStringBuilderA *pStringBuilder, char value,
                                              int32_t repeatCount);
/* Appends repeatCount copies of value. */
Y_API YResult YStringBuilderAppendCharRepeatW(YStringBuilderW *pStringBuilder, YWChar value,
                                              int32_t repeatCount);
/* Appends the string's whole 8-bit text. */
Y_API YResult YStringBuilderAppendNA(YStringBuilderA *pStringBuilder, HYString hValue);
/* Appends the string's whole 16-bit text. */
Y_API YResult YStringBuilderAppendNW(YStringBuilderW *pStringBuilder, HYString hValue);
/* Appends the text, then CR LF; when CR LF fails the text stays. */
Y_API YResult YStringBuilderAppendLineA(YStringBuilderA *pStringBuilder, const char *szValue);
/* Appends the text, then CR LF; when CR LF fails the text stays. */
Y_API YResult YStringBuilderAppendLineW(YStringBuilderW *pStringBuilder, const YWChar *szValue);
/* Appends the string's 8-bit text, then CR LF. */
Y_API YResult YStringBuilderAppendLineNA(YStringBuilderA *pStringBuilder, HYString hValue);
/* Appends the string's 16-bit text, then CR LF. */
Y_API YResult YStringBuilderAppendLineNW(YStringBuilderW *pStringBuilder, HYString hValue);
/* Appends CR LF. */
Y_API YResult YStringBuilderAppendEmptyLineA(YStringBuilderA *pStringBuilder);
/* Appends CR LF. */
Y_API YResult YStringBuilderAppendEmptyLineW(YStringBuilderW *pStringBuilder);
/* Inserts the NUL-terminated text at index. */
Y_API YResult YStringBuilderInsertA(YStringBuilderA *pStringBuilder, int32_t index,
                                    const char *szValue);
/* Inserts the NUL-terminated text at index. */
Y_API YResult YStringBuilderInsertW(YStringBuilderW *pStringBuilder, int32_t index,
                                    const YWChar *szValue);
/* Inserts valueLength units at index. */
Y_API YResult YStringBuilderInsertCharsA(YStringBuilderA *pStringBuilder, int32_t index,
                                         const char *arValue, int32_t valueLength);
/* Inserts valueLength units at index. */
Y_API YResult YStringBuilderInsertCharsW(YStringBuilderW *pStringBuilder, int32_t index,
                                         const YWChar *arValue, int32_t valueLength);
/* Inserts one unit at index. */
Y_API YResult YStringBuilderInsertCharA(YStringBuilderA *pStringBuilder, int32_t index,
                                        char value);
/* Inserts one unit at index. */
Y_API YResult YStringBuilderInsertCharW(YStringBuilderW *pStringBuilder, int32_t index,
                                        YWChar value);
/* Inserts the string's 8-bit text at index. */
Y_API YResult YStringBuilderInsertNA(YStringBuilderA *pStringBuilder, int32_t index,
                                     HYString hValue);
/* Inserts the string's 16-bit text at index. */
Y_API YResult YStringBuilderInsertNW(YStringBuilderW *pStringBuilder, int32_t index,
                                     HYString hValue);
/* The routine every insertion ends in: valueLength units (-1: up to the NUL) at index. For the
   library's text routines. */
Y_API YResult YStringBuilderInsertCharsCoreA(YStringBuilderA *pStringBuilder, int32_t index,
                                             const char *arValue, int32_t valueLength);
/* The routine every insertion ends in: valueLength units (-1: up to the NUL) at index. For the
   library's text routines. */
Y_API YResult YStringBuilderInsertCharsCoreW(YStringBuilderW *pStringBuilder, int32_t index,
                                             const YWChar *arValue, int32_t valueLength);

/* Removing and replacing. */

/* Removes count units from startIndex; the capacity stays. */
Y_API YResult YStringBuilderRemoveA(YStringBuilderA *pStringBuilder, int32_t startIndex,
                                    int32_t count);
/* Removes count units from startIndex; the capacity stays. */
Y_API YResult YStringBuilderRemoveW(YStringBuilderW *pStringBuilder, int32_t startIndex,
                                    int32_t count);
/* Every unit equal to oldValue becomes newValue. */
Y_API YResult YStringBuilderReplaceA(YStringBuilderA *pStringBuilder, char oldValue,
                                     char newValue);
/* Every unit equal to oldValue becomes newValue. */
Y_API YResult YStringBuilderReplaceW(YStringBuilderW *pStringBuilder, YWChar oldValue,
                                     YWChar newValue);
/* Every unit equal to oldValue among count units from startIndex becomes newValue. */
Y_API YResult YStringBuilderReplaceInRangeA(YStringBuilderA *pStringBuilder, char oldValue,
                                            char newValue, int32_t startIndex, int32_t count);
/* Every unit equal to oldValue among count units from startIndex becomes newValue. */
Y_API YResult YStringBuilderReplaceInRangeW(YStringBuilderW *pStringBuilder, YWChar oldValue,
                                            YWChar newValue, int32_t startIndex, int32_t count);
/* Replaces the occurrences of the old text that start among count positions from startIndex. */
Y_API YResult YStringBuilderReplaceStrOrCharsInRangeA(YStringBuilderA *pStringBuilder,
                                                      const char *arOldValue,
                                                      int32_t oldValueLength,
                                                      const char *arNewValue,
                                                      int32_t newValueLength,
                                                      int32_t startIndex, int32_t count);
/* Replaces the occurrences of the old text that start among count positions from startIndex. */
Y_API YResult YStringBuilderReplaceStrOrCharsInRangeW(YStringBuilderW *pStringBuilder,
                                                      const YWChar *arOldValue,
                                                      int32_t oldValueLength,
                                                      const YWChar *arNewValue,
                                                      int32_t newValueLength,
                                                      int32_t startIndex, int32_t count);
/* Replaces every occurrence of the old text by the new text. */
Y_API YResult YStringBuilderReplaceStrOrCharsA(YStringBuilderA *pStringBuilder,
                                               const char *arOldValue, int32_t oldValueLength,
                                               const char *arNewValue, int32_t newValueLength);
/* Replaces every occurrence of the old text by the new text. */
Y_API YResult YStringBuilderReplaceStrOrCharsW(YStringBuilderW *pStringBuilder,
                                               const YWChar *arOldValue, int32_t oldValueLength,
                                               const YWChar *arNewValue, int32_t newValueLength);
/* YStringBuilderReplaceStrOrCharsInRangeA with the 8-bit texts of two strings. */
Y_API YResult YStringBuilderReplaceStringInRangeNA(YStringBuilderA *pStringBuilder,
                                                   HYString hOldValue, HYString hNewValue,
                                                   int32_t startIndex, int32_t count);
/* YStringBuilderReplaceStrOrCharsInRangeW with the 16-bit texts of two strings. */
Y_API YResult YStringBuilderReplaceStringInRangeNW(YStringBuilderW *pStringBuilder,
                                                   HYString hOldValue, HYString hNewValue,
                                                   int32_t startIndex, int32_t count);
/* YStringBuilderReplaceStrOrCharsA with the 8-bit texts of two strings. */
Y_API YResult YStringBuilderReplaceStringNA(YStringBuilderA *pStringBuilder, HYString hOldValue,
                                            HYString hNewValue);
/* YStringBuilderReplaceStrOrCharsW with the 16-bit texts of two strings. */
Y_API YResult YStringBuilderReplaceStringNW(YStringBuilderW *pStringBuilder, HYString hOldValue,
                                            HYString hNewValue);

/* Reading the content out. */

/* A new string holding a copy of the content; the builder is unchanged. */
Y_API YResult YStringBuilderToStringA(const YStringBuilderA *pStringBuilder, HYString *phValue);
/* A new string holding a copy of the content; the builder is unchanged. */
Y_API YResult YStringBuilderToStringW(const YStringBuilderW *pStringBuilder, HYString *phValue);
/* A new string holding a copy of length units from startIndex. */
Y_API YResult YStringBuilderToStringRangeA(const YStringBuilderA *pStringBuilder,
                                           int32_t startIndex, int32_t length,
                                           HYString *phValue);
/* A new string holding a copy of length units from startIndex. */
Y_API YResult YStringBuilderToStringRangeW(const YStringBuilderW *pStringBuilder,
                                           int32_t startIndex, int32_t length,
                                           HYString *phValue);
/* Copies count units from sourceIndex to the start of arValue (then a NUL when nullTerminate
   is set); valueLength must cover sourceIndex + count (+ 1). */
Y_API YResult YStringBuilderCopyToStrOrCharsA(const YStringBuilderA *pStringBuilder,
                                              int32_t sourceIndex, char *arValue,
                                              int32_t valueLength, YBoolean nullTerminate,
                                              int32_t count);
/* Copies count units from sourceIndex to the start of arValue (then a NUL when nullTerminate
   is set); valueLength must cover sourceIndex + count (+ 1). */
Y_API YResult YStringBuilderCopyToStrOrCharsW(const YStringBuilderW *pStringBuilder,
                                              int32_t sourceIndex, YWChar *arValue,
                                              int32_t valueLength, YBoolean nullTerminate,
                                              int32_t count);
/* Hands the buffer to a new string without a copy; the builder is left empty and reusable. */
Y_API YResult YStringBuilderDetachStringNA(YStringBuilderA *pStringBuilder, HYString *phValue);
/* Hands the buffer to a new string without a copy; the builder is left empty and reusable. */
Y_API YResult YStringBuilderDetachStringNW(YStringBuilderW *pStringBuilder, HYString *phValue);
/* Hands the buffer (free with YFree) and its length to the caller; the builder is left empty. */
Y_API YResult YStringBuilderDetachStrOrCharsA(YStringBuilderA *pStringBuilder,
                                              YBoolean nullTerminate, char **parValue,
                                              int32_t *pLength);
/* Hands the buffer (free with YFree) and its length to the caller; the builder is left empty. */
Y_API YResult YStringBuilderDetachStrOrCharsW(YStringBuilderW *pStringBuilder,
                                              YBoolean nullTerminate, YWChar **parValue,
                                              int32_t *pLength);
/* Lends the buffer and its length; valid until the builder next changes. */
Y_API YResult YStringBuilderGetStrOrCharsBufferA(YStringBuilderA *pStringBuilder,
                                                 YBoolean nullTerminate, int32_t *pLength,
                                                 char **parValue);
/* Lends the buffer and its length; valid until the builder next changes. */
Y_API YResult YStringBuilderGetStrOrCharsBufferW(YStringBuilderW *pStringBuilder,
                                                 YBoolean nullTerminate, int32_t *pLength,
                                                 YWChar **parValue);
/* Makes *pStringHeader a wrapper string over the NUL-terminated content, without a copy;
   valid while the builder is unchanged. */
Y_API YResult YStringBuilderGetStringWrapperA(YStringBuilderA *pStringBuilder,
                                              YString *pStringHeader, HYString *phString);
/* Makes *pStringHeader a wrapper string over the NUL-terminated content, without a copy;
   valid while the builder is unchanged. */
Y_API YResult YStringBuilderGetStringWrapperW(YStringBuilderW *pStringBuilder,
                                              YString *pStringHeader, HYString *phString);

/* Types. */

/* Stores a new reference to the YStringBuilderA type in *phType. */
Y_API YResult YStringBuilderATypeOf(HYType *phType);
/* Stores a new reference to the YStringBuilderW type in *phType. */
Y_API YResult YStringBuilderWTypeOf(HYType *phType);
/* The YStringBuilderA type's init procedure: fills the static record into *ppType. */
Y_API YResult YStringBuilderATypeInit(void **ppType);
/* The YStringBuilderW type's init procedure: fills the static record into *ppType. */
Y_API YResult YStringBuilderWTypeInit(void **ppType);

Y_END_DECLS

#endif
