/* YCore: the string handle, an immutable reference-counted text with a lazy 8-bit (UTF-8)
   and 16-bit (UTF-16) form. A null HYString is the empty string everywhere. */
#ifndef YCORE_STRING_H
#define YCORE_STRING_H

#include "ycore/base.h"
#include "ycore/memory.h"

/* The string record (32 bytes). Callers allocate one only as the header of a wrapper
   (YStringCreateWrapperA/W) and never read or write its fields. */
typedef struct YString {
  char *szA;        /* 8-bit form, NUL-terminated; null while absent */
  YWChar *szW;      /* 16-bit form, NUL-terminated; null while absent */
  int32_t lengthA;  /* -1 while not known */
  int32_t lengthW;  /* -1 while not known */
  int32_t refCount;
  uint32_t flags;
} YString;

Y_BEGIN_DECLS

/* Creation. Each hands the caller one reference through the out-parameter. */

/* A copy of valueLength 8-bit units (-1: up to the NUL); empty text gives a new empty string. */
Y_API YResult YStringCreateFromStrOrCharsA(const char *arValue, int32_t valueLength,
                                           HYString *phString);
/* A copy of valueLength UTF-16 units (-1: up to the NUL); empty text gives a new empty string. */
Y_API YResult YStringCreateFromStrOrCharsW(const YWChar *arValue, int32_t valueLength,
                                           HYString *phString);
/* count copies of value. */
Y_API YResult YStringCreateFromCharA(char value, int32_t count, HYString *phString);
/* count copies of value. */
Y_API YResult YStringCreateFromCharW(YWChar value, int32_t count, HYString *phString);
/* Makes *pStringHeader a string over the caller's NUL-terminated text without copying; a null
   text gives a null handle. The caller keeps header and text alive until YStringFree. */
Y_API YResult YStringCreateWrapperA(const char *szValue, int32_t length, YString *pStringHeader,
                                    HYString *phString);
/* The 16-bit form of YStringCreateWrapperA. */
Y_API YResult YStringCreateWrapperW(const YWChar *szValue, int32_t length,
                                    YString *pStringHeader, HYString *phString);
/* A string that takes over the caller's NUL-terminated buffer, freed with memoryType at the
   last release. On failure the buffer stays the caller's. */
Y_API YResult YStringPromoteBufferA(char *arValue, int32_t length, YMemoryType memoryType,
                                    HYString *phString);
/* The 16-bit form of YStringPromoteBufferA. */
Y_API YResult YStringPromoteBufferW(YWChar *arValue, int32_t length, YMemoryType memoryType,
                                    HYString *phString);
/* A reference to the shared empty string. */
Y_API YResult YStringGetEmpty(HYString *phResultString);

/* Release. */

/* Releases one reference; null is ignored. */
Y_API void YStringFree(HYString hString);
/* Releases every element (nulls skipped), then YFree of the array. */
Y_API void YStringFreeArray(HYString *arhValues, int32_t count);
/* Releases every element and sets it to null; the array stays. */
Y_API void YStringFreeElements(HYString *arhValues, int32_t count);

/* References and variables. */

/* A reference to the same string (a copy of a wrapper); null gives null. */
Y_API YResult YStringClone(HYString hString, HYString *phResultString);
/* Assigns hValue to *phVariable: references the new value, then releases the old one. */
Y_API YResult YStringSet(HYString hValue, HYString *phVariable);
/* Reads a variable that other threads assign, with a new reference. */
Y_API YResult YStringGetConcurrent(HYString *phVariable, HYString *phValue);
/* Assigns to a variable that other threads read or assign. */
Y_API YResult YStringSetConcurrent(HYString hValue, HYString *phVariable);
/* A new array (free with YStringFreeArray) with a reference to every element. */
Y_API YResult YStringGetArray(const HYString *arhStrings, int32_t stringCount,
                              HYString **parhValues, int32_t *pValueCount);
/* Fills arhValues with a reference to each element; a null arhValues only asks. Returns
   stringCount. */
Y_API YResult YStringGetElements(const HYString *arhStrings, int32_t stringCount,
                                 HYString *arhValues, int32_t valuesLength);
/* A reference to hString itself; the format is ignored. */
Y_API YResult YStringToStringA(HYString hString, const char *szFormat, HYString *phResultString);
/* A reference to hString itself; the format is ignored. */
Y_API YResult YStringToStringN(HYString hString, HYString hFormat, HYString *phResultString);
/* A reference to hString itself; the format is ignored. */
Y_API YResult YStringToStringW(HYString hString, const YWChar *szFormat,
                               HYString *phResultString);

/* Access. */

/* The 8-bit form (made if missing), owned by the string; *pLength (optional) its length. */
Y_API YResult YStringGetBufferA(HYString hString, int32_t *pLength, const char **pszBuffer);
/* The 16-bit form (made if missing), owned by the string; *pLength (optional) its length. */
Y_API YResult YStringGetBufferW(HYString hString, int32_t *pLength, const YWChar **pszBuffer);
/* Length of the 8-bit form in bytes (made if missing); null gives 0. */
Y_API YResult YStringGetLengthA(HYString hString, int32_t *pValue);
/* Length of the 16-bit form in UTF-16 units (made if missing); null gives 0. */
Y_API YResult YStringGetLengthW(HYString hString, int32_t *pValue);
/* The 8-bit unit at index. */
Y_API YResult YStringGetCharA(HYString hString, int32_t index, char *pValue);
/* The 16-bit unit at index. */
Y_API YResult YStringGetCharW(HYString hString, int32_t index, YWChar *pValue);
/* Whether the 8-bit form exists now (null: false). */
Y_API YBoolean YStringIsA(HYString hString);
/* Whether the 16-bit form exists now (null: false). */
Y_API YBoolean YStringIsW(HYString hString);
/* Whether the string is null or has a length known to be 0. */
Y_API YBoolean YStringIsEmpty(HYString hString);
/* Whether the text holds a NUL unit within its length. */
Y_API YResult YStringHasEmbeddedNull(HYString hString, YBoolean *pValue);
/* Copies count 8-bit units from sourceIndex to the start of arValue (then a NUL when
   nullTerminate is set). */
Y_API YResult YStringCopyToStrOrCharsA(HYString hString, int32_t sourceIndex, char *arValue,
                                       int32_t valueLength, YBoolean nullTerminate,
                                       int32_t count);
/* Copies count 16-bit units from sourceIndex to the start of arValue (then a NUL when
   nullTerminate is set). */
Y_API YResult YStringCopyToStrOrCharsW(HYString hString, int32_t sourceIndex, YWChar *arValue,
                                       int32_t valueLength, YBoolean nullTerminate,
                                       int32_t count);
/* A new array (YFree) holding the 8-bit form; *pLength (optional) its length. Returns the
   length. */
Y_API YResult YStringToStrOrCharArrayA(HYString hString, YBoolean nullTerminate,
                                       char **parValues, int32_t *pLength);
/* A new array (YFree) holding the 16-bit form; *pLength (optional) its length. Returns the
   length. */
Y_API YResult YStringToStrOrCharArrayW(HYString hString, YBoolean nullTerminate,
                                       YWChar **parValues, int32_t *pLength);
/* A new array (YFree) holding length 8-bit units from startIndex. */
Y_API YResult YStringToStrOrCharArrayRangeA(HYString hString, YBoolean nullTerminate,
                                            int32_t startIndex, int32_t length,
                                            char **parValues, int32_t *pLength);
/* A new array (YFree) holding length 16-bit units from startIndex. */
Y_API YResult YStringToStrOrCharArrayRangeW(HYString hString, YBoolean nullTerminate,
                                            int32_t startIndex, int32_t length,
                                            YWChar **parValues, int32_t *pLength);

/* Forms for the string functions of the library. */

/* Makes the missing 8-bit form when makeForm is set; resolves its length when needLength is
   set. Null does nothing. */
Y_API YResult YStringEnsureBufferA(HYString hString, YBoolean makeForm, YBoolean needLength);
/* Makes the missing 16-bit form when makeForm is set; resolves its length when needLength is
   set. Null does nothing. */
Y_API YResult YStringEnsureBufferW(HYString hString, YBoolean makeForm, YBoolean needLength);
/* Releases the shared empty string at shutdown; later requests make fresh empty strings. */
Y_API YResult YStringFreeEmptyCache(void);

/* Type. */

/* Stores a new reference to the YString type in *phType, registering it on the first call. */
Y_API YResult YStringTypeOf(HYType *phType);
/* The type's init procedure: fills the static record and stores its address in *ppType. */
Y_API YResult YStringTypeInit(void **ppType);

/* Value operations of the type: a value is one 8-byte handle. */

/* Releases the handle in the variable and sets it to null. */
Y_API YResult YStringFreeValue(void *pValue, uint64_t valueSize);
/* A reference to the source handle into the destination (its old content is not released). */
Y_API YResult YStringCopyValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                               uint64_t dstValueSize);
/* YStringSet of the source handle into the destination variable. */
Y_API YResult YStringSetValue(const void *pSrcValue, uint64_t srcValueSize, void *pDstValue,
                              uint64_t dstValueSize);
/* A reference to the handle itself; the format is ignored. */
Y_API YResult YStringValueToString(const void *pValue, uint64_t valueSize, HYString hFormat,
                                   HYString *phResultString);
/* The parsed value is a reference to hString itself; in try mode *pResult receives 1. */
Y_API YResult YStringParseValue(HYType hType, HYString hString, HYString hFormat,
                                uint32_t tryParse, void *pValue, uint64_t valueSize,
                                uint32_t *pResult);

/* Comparison, equality and hashing: ordinal by code unit (8-bit units as signed bytes, 16-bit
   units unsigned). A comparison result is the difference of the first differing units, or -1 /
   1 when one text ends first; ignoreCase upper-cases differing units with toupper / towupper.
   A text is a pointer and a length, -1 meaning up to the NUL; a null text with 0 or -1 is empty.
   Two-handle functions use the 16-bit forms when either string holds one, else the 8-bit. */

/* Whether the two strings are equal. */
Y_API YResult YStringEqualsN(HYString hString, HYString hOtherString, YBoolean ignoreCase,
                             YBoolean *pResult);
/* Whether the string's 8-bit form equals the text. */
Y_API YResult YStringEqualsStrOrCharsA(HYString hString, const char *arValue, int32_t valueLength,
                                       YBoolean ignoreCase, YBoolean *pResult);
/* Whether the string's 16-bit form equals the text. */
Y_API YResult YStringEqualsStrOrCharsW(HYString hString, const YWChar *arValue,
                                       int32_t valueLength, YBoolean ignoreCase,
                                       YBoolean *pResult);
/* Compares at most length 8-bit units from index of hString with those from otherIndex. */
Y_API YResult YStringCompareRangeNA(HYString hString, int32_t index, HYString hOtherString,
                                    int32_t otherIndex, int32_t length, YBoolean ignoreCase,
                                    int32_t *pResult);
/* Compares at most length 16-bit units from index of hString with those from otherIndex. */
Y_API YResult YStringCompareRangeNW(HYString hString, int32_t index, HYString hOtherString,
                                    int32_t otherIndex, int32_t length, YBoolean ignoreCase,
                                    int32_t *pResult);
/* Compares at most length 8-bit units from index of hString with the text. */
Y_API YResult YStringCompareRangeStrOrCharsA(HYString hString, int32_t index,
                                             const char *arValue, int32_t valueLength,
                                             int32_t length, YBoolean ignoreCase,
                                             int32_t *pResult);
/* Compares at most length 16-bit units from index of hString with the text. */
Y_API YResult YStringCompareRangeStrOrCharsW(HYString hString, int32_t index,
                                             const YWChar *arValue, int32_t valueLength,
                                             int32_t length, YBoolean ignoreCase,
                                             int32_t *pResult);
/* Whether hString begins with hValue (a null hValue always). */
Y_API YResult YStringStartsWithN(HYString hString, HYString hValue, YBoolean ignoreCase,
                                 YBoolean *pResult);
/* Whether the string's 8-bit form begins with the text. */
Y_API YResult YStringStartsWithStrOrCharsA(HYString hString, const char *arValue,
                                           int32_t valueLength, YBoolean ignoreCase,
                                           YBoolean *pResult);
/* Whether the string's 16-bit form begins with the text. */
Y_API YResult YStringStartsWithStrOrCharsW(HYString hString, const YWChar *arValue,
                                           int32_t valueLength, YBoolean ignoreCase,
                                           YBoolean *pResult);
/* Whether hString ends with hValue (a null hValue always). */
Y_API YResult YStringEndsWithN(HYString hString, HYString hValue, YBoolean ignoreCase,
                               YBoolean *pResult);
/* Whether the string's 8-bit form ends with the text. */
Y_API YResult YStringEndsWithStrOrCharsA(HYString hString, const char *arValue,
                                         int32_t valueLength, YBoolean ignoreCase,
                                         YBoolean *pResult);
/* Whether the string's 16-bit form ends with the text. */
Y_API YResult YStringEndsWithStrOrCharsW(HYString hString, const YWChar *arValue,
                                         int32_t valueLength, YBoolean ignoreCase,
                                         YBoolean *pResult);
/* The 32-bit hash of the 16-bit form (made if missing); 8-bit and 16-bit strings of the same
   text hash alike. */
Y_API YResult YStringGetHashCode(HYString hString, uint32_t *pHashCode);
/* Whether the string is empty or holds only white space (isspace / iswspace per unit). */
Y_API YResult YStringIsWhiteSpace(HYString hString, YBoolean *pValue);

/* Ordinal, case-sensitive equality of the handles the two variables hold. */
Y_API YResult YStringEqualsValues(const void *pValue1, uint64_t value1Size, const void *pValue2,
                                  uint64_t value2Size, uint32_t *pResult);
/* Ordinal comparison of the 16-bit forms of the handles the two variables hold. */
Y_API YResult YStringCompareValues(const void *pValue1, uint64_t value1Size,
                                   const void *pValue2, uint64_t value2Size, int32_t *pResult);
/* YStringGetHashCode of the handle the variable holds. */
Y_API YResult YStringGetValueHashCode(const void *pValue, uint64_t valueSize,
                                      uint32_t *pHashCode);

Y_END_DECLS

#endif
