/* YCore: the type records of the primitive value types, the day-of-week and
   operating-system enums, YHandle and the static type YTypes. */
#ifndef YCORE_VALUE_TYPES_H
#define YCORE_VALUE_TYPES_H

#include "ycore/base.h"

/* Day of the week. */
typedef int32_t YDayOfWeek;
#define Y_DAY_OF_WEEK_CONSTANTS(X) \
  X(YDOWSunday, 0)                 \
  X(YDOWMonday, 1)                 \
  X(YDOWTuesday, 2)                \
  X(YDOWWednesday, 3)              \
  X(YDOWThursday, 4)               \
  X(YDOWFriday, 5)                 \
  X(YDOWSaturday, 6)
enum { Y_DAY_OF_WEEK_CONSTANTS(Y_ENUM_MEMBER) };

/* Operating-system families (flags). No constant has the value 256. */
typedef int32_t YOSFamily;
#define Y_OS_FAMILY_CONSTANTS(X) \
  X(YOSFNone, 0)                 \
  X(YOSFWindows, 1)              \
  X(YOSFWindowsCE, 2)            \
  X(YOSFWindowsPhone, 4)         \
  X(YOSFMacOS, 8)                \
  X(YOSFIOS, 16)                 \
  X(YOSFLinux, 32)               \
  X(YOSFEmbeddedLinux, 64)       \
  X(YOSFAndroid, 128)            \
  X(YOSFMobile, 512)
enum { Y_OS_FAMILY_CONSTANTS(Y_ENUM_MEMBER) };

/* Each stores a new reference to its type in *phType, registering it on the first call. */
#define Y_DECLARE_TYPE_OF(T) Y_API YResult T##TypeOf(HYType *phType);
/* Written out by scripts/gen-headers from:
   Y_DECLARE_TYPE_OF(YInt8)
   Y_DECLARE_TYPE_OF(YUInt8)
   Y_DECLARE_TYPE_OF(YInt16)
   Y_DECLARE_TYPE_OF(YUInt16)
   Y_DECLARE_TYPE_OF(YInt32)
   Y_DECLARE_TYPE_OF(YUInt32)
   Y_DECLARE_TYPE_OF(YInt64)
   Y_DECLARE_TYPE_OF(YUInt64)
   Y_DECLARE_TYPE_OF(YSizeType)
   Y_DECLARE_TYPE_OF(YSSizeType)
   Y_DECLARE_TYPE_OF(YPointer)
   Y_DECLARE_TYPE_OF(YResult)
   Y_DECLARE_TYPE_OF(YBoolean)
   Y_DECLARE_TYPE_OF(YSingle)
   Y_DECLARE_TYPE_OF(YDouble)
   Y_DECLARE_TYPE_OF(YDayOfWeek)
   Y_DECLARE_TYPE_OF(YOSFamily)
   Y_DECLARE_TYPE_OF(YHandle)
   Y_DECLARE_TYPE_OF(YTypes)
*/
Y_API YResult YInt8TypeOf(HYType *phType);
Y_API YResult YUInt8TypeOf(HYType *phType);
Y_API YResult YInt16TypeOf(HYType *phType);
Y_API YResult YUInt16TypeOf(HYType *phType);
Y_API YResult YInt32TypeOf(HYType *phType);
Y_API YResult YUInt32TypeOf(HYType *phType);
Y_API YResult YInt64TypeOf(HYType *phType);
Y_API YResult YUInt64TypeOf(HYType *phType);
Y_API YResult YSizeTypeTypeOf(HYType *phType);
Y_API YResult YSSizeTypeTypeOf(HYType *phType);
Y_API YResult YPointerTypeOf(HYType *phType);
Y_API YResult YResultTypeOf(HYType *phType);
Y_API YResult YBooleanTypeOf(HYType *phType);
Y_API YResult YSingleTypeOf(HYType *phType);
Y_API YResult YDoubleTypeOf(HYType *phType);
Y_API YResult YDayOfWeekTypeOf(HYType *phType);
Y_API YResult YOSFamilyTypeOf(HYType *phType);
Y_API YResult YHandleTypeOf(HYType *phType);
Y_API YResult YTypesTypeOf(HYType *phType);
/* End of the written-out block. */
#undef Y_DECLARE_TYPE_OF

/* The family of the running system: YOSFLinux. */
Y_API YOSFamily YOSFamilyGetCurrent(void);
/* Returns pointer unchanged (for bindings that carry addresses as integers). */
Y_API void *YTypesGetPointer(void *pointer);

#endif
