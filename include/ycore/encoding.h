/* YCore: text encodings and the strict converter between them. */
#ifndef YCORE_ENCODING_H
#define YCORE_ENCODING_H

#include "ycore/base.h"

/* The encodings. Default is the system code page, UTF-8 on this build. */
typedef int32_t YEncoding;
#define Y_ENCODING_CONSTANTS(X)                                            \
  X(YEDefault, 0)                                                          \
  X(YEUtf8, 1)                                                             \
  X(YEAscii, 2)                                                            \
  X(YEUtf7, 3) /* named only: converting a non-empty text fails with -5 */ \
  X(YEUtf16BE, 4)                                                          \
  X(YEUtf16LE, 5)                                                          \
  X(YEUtf32BE, 6)                                                          \
  X(YEUtf32LE, 7)
enum { Y_ENCODING_CONSTANTS(Y_ENUM_MEMBER) };

Y_BEGIN_DECLS

/* The converter. */

/* Converts srcDataSize bytes (-1: up to a code point 0) from srcEncoding into dstEncoding;
   a null pDstData only counts. A non-zero srcFlags / dstFlags stops cleanly at an incomplete
   source / a full destination (*pCompleted 0). Out-parameters are written only on success. */
Y_API YResult YEncodingConvert(YEncoding srcEncoding, const void *pSrcData, uint64_t srcDataSize,
                               YBoolean srcFlags, uint64_t *pSrcDataUsed, YEncoding dstEncoding,
                               void *pDstData, uint64_t dstDataSize, YBoolean dstFlags,
                               uint64_t *pDstDataUsed, YBoolean *pCompleted);

/* Bytes from text. */

/* Encodes NUL-terminated 8-bit text (system code page) into encoding, terminator excluded. */
Y_API YResult YEncodingGetBytesA(YEncoding encoding, const char *szValue, void *pBytes,
                                 uint64_t bytesSize, uint64_t *pBytesUsed);
/* Encodes NUL-terminated UTF-16 text into encoding, terminator excluded. */
Y_API YResult YEncodingGetBytesW(YEncoding encoding, const YWChar *szValue, void *pBytes,
                                 uint64_t bytesSize, uint64_t *pBytesUsed);
/* Encodes charsLength 8-bit characters (-1: up to the NUL) into at most bytesSize bytes. */
Y_API YResult YEncodingGetBytesForCharsA(YEncoding encoding, const char *arChars,
                                         int32_t charsLength, YBoolean flags,
                                         int32_t *pCharsUsed, void *pBytes, uint64_t bytesSize,
                                         uint64_t *pBytesUsed);
/* Encodes charsLength UTF-16 units (-1: up to the NUL) into at most bytesSize bytes. */
Y_API YResult YEncodingGetBytesForCharsW(YEncoding encoding, const YWChar *arChars,
                                         int32_t charsLength, YBoolean flags,
                                         int32_t *pCharsUsed, void *pBytes, uint64_t bytesSize,
                                         uint64_t *pBytesUsed);
/* Encodes the text of a string (its 16-bit form when it has one, else its 8-bit form). */
Y_API YResult YEncodingGetBytesN(YEncoding encoding, HYString hString, void *pBytes,
                                 uint64_t bytesSize, uint64_t *pBytesUsed);

/* Text from bytes. */

/* Decodes bytesSize bytes (-1: up to the terminator) into at most charsLength 8-bit units. */
Y_API YResult YEncodingGetCharsA(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                                 YBoolean flags, uint64_t *pBytesUsed, char *arChars,
                                 int32_t charsLength, int32_t *pCharsUsed);
/* Decodes bytesSize bytes (-1: up to the terminator) into at most charsLength UTF-16 units. */
Y_API YResult YEncodingGetCharsW(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                                 YBoolean flags, uint64_t *pBytesUsed, YWChar *arChars,
                                 int32_t charsLength, int32_t *pCharsUsed);
/* A new string (one reference, the caller's) of the bytes decoded strictly (-1: up to the
   terminator). */
Y_API YResult YEncodingGetStringN(YEncoding encoding, const void *pBytes, uint64_t bytesSize,
                                  HYString *phString);

/* Sizes. */

/* The most bytes that charCount 8-bit characters can take in encoding. */
Y_API YResult YEncodingGetMaxByteCountA(YEncoding encoding, int32_t charCount,
                                        uint64_t *pByteCount);
/* The most bytes that charCount UTF-16 units can take in encoding. */
Y_API YResult YEncodingGetMaxByteCountW(YEncoding encoding, int32_t charCount,
                                        uint64_t *pByteCount);
/* The most 8-bit characters that byteCount bytes of encoding can decode to. */
Y_API YResult YEncodingGetMaxCharCountA(YEncoding encoding, uint64_t byteCount,
                                        int32_t *pCharCount);
/* The most UTF-16 units that byteCount bytes of encoding can decode to. */
Y_API YResult YEncodingGetMaxCharCountW(YEncoding encoding, uint64_t byteCount,
                                        int32_t *pCharCount);
/* Bytes of the encoding's smallest character. */
Y_API YResult YEncodingGetMinBytesPerChar(YEncoding encoding, uint64_t *pValue);
/* Whether every character of encoding takes one byte. */
Y_API YResult YEncodingIsSingleByte(YEncoding encoding, YBoolean *pValue);
/* True when value is one of the encodings; records no error. */
Y_API YBoolean YEncodingIsValid(YEncoding value);

/* Byte-order marks. */

/* Length of the encoding's byte-order mark, 0 when it has none. */
Y_API YResult YEncodingGetPreambleLength(YEncoding encoding, uint64_t *pValue);
/* Copies the encoding's byte-order mark into pData; *pDataWritten receives its length. */
Y_API YResult YEncodingGetPreamble(YEncoding encoding, void *pData, uint64_t dataSize,
                                   uint64_t *pDataWritten);
/* The encoding whose byte-order mark begins the data (Default and 0 when none does). */
Y_API YResult YEncodingDetect(const void *pData, uint64_t dataSize, uint64_t *pPreambleLength,
                              YEncoding *pEncoding);

/* Stores a new reference to the YEncoding enum type in *phType. */
Y_API YResult YEncodingTypeOf(HYType *phType);

Y_END_DECLS

#endif
