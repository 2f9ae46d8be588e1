/* YCore: the YChar classification, digit and case functions of single 8-bit and 16-bit
   characters. */
#ifndef YCORE_CHAR_H
#define YCORE_CHAR_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The YChar functions return their result directly and record no error. The digit functions
   are ASCII only; the classification and case functions follow the thread's locale, and in
   the A forms a byte 0x80-0xFF is no letter, no case and no white space and maps to itself. */

Y_API YBoolean YCharIsAsciiA(char value);
Y_API YBoolean YCharIsDigitA(char value);
Y_API YBoolean YCharIsBinDigitA(char value);
Y_API YBoolean YCharIsOctDigitA(char value);
Y_API YBoolean YCharIsHexDigitA(char value);
Y_API YBoolean YCharIsLetterA(char value);
Y_API YBoolean YCharIsLowerA(char value);
Y_API YBoolean YCharIsUpperA(char value);
Y_API YBoolean YCharIsWhiteSpaceA(char value);
Y_API int32_t YCharToDigitA(char value);
Y_API int32_t YCharToBinDigitA(char value);
Y_API int32_t YCharToOctDigitA(char value);
Y_API int32_t YCharToHexDigitA(char value);
Y_API char YCharFromDigitA(int32_t value);
Y_API char YCharFromBinDigitA(int32_t value);
Y_API char YCharFromOctDigitA(int32_t value);
Y_API char YCharFromHexDigitA(int32_t value, YBoolean lowerCase);
Y_API char YCharToLowerA(char value);
Y_API char YCharToUpperA(char value);

Y_API YBoolean YCharIsAsciiW(YWChar value);
Y_API YBoolean YCharIsDigitW(YWChar value);
Y_API YBoolean YCharIsBinDigitW(YWChar value);
Y_API YBoolean YCharIsOctDigitW(YWChar value);
Y_API YBoolean YCharIsHexDigitW(YWChar value);
Y_API YBoolean YCharIsLetterW(YWChar value);
Y_API YBoolean YCharIsLowerW(YWChar value);
Y_API YBoolean YCharIsUpperW(YWChar value);
Y_API YBoolean YCharIsWhiteSpaceW(YWChar value);
Y_API int32_t YCharToDigitW(YWChar value);
Y_API int32_t YCharToBinDigitW(YWChar value);
Y_API int32_t YCharToOctDigitW(YWChar value);
Y_API int32_t YCharToHexDigitW(YWChar value);
Y_API YWChar YCharFromDigitW(int32_t value);
Y_API YWChar YCharFromBinDigitW(int32_t value);
Y_API YWChar YCharFromOctDigitW(int32_t value);
Y_API YWChar YCharFromHexDigitW(int32_t value, YBoolean lowerCase);
Y_API YWChar YCharToLowerW(YWChar value);
Y_API YWChar YCharToUpperW(YWChar value);

Y_END_DECLS

#endif
