/* YCore: declared properties read, written and reset by name, through a type or
   through an object's own type, and default instances of any type.

   A read hands the value over in the value type and attributes the caller asks for
   (converted when they differ from the property's, boxed for YValue); an Array read
   returns the element count, and with a null pValue (valuesSize 0, valuesLength 0) only
   counts. A write takes the value in any type the conversion can read (a single YValue is
   unboxed). A null hObject reaches the Static properties. */
#ifndef YCORE_PROPERTY_H
#define YCORE_PROPERTY_H

#include "ycore/base.h"
#include "ycore/type.h"

Y_BEGIN_DECLS

/* Reading through a type. */
Y_API YResult YTypeGetPropertyValueNN(HYType hType, HYObject hObject, HYString hName,
                                      HYType hValueType, uint32_t attributes, void *pValue,
                                      uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue);
/* The value boxed as a new YValue. */
Y_API YResult YTypeGetPropertyValueN(HYType hType, HYObject hObject, HYString hName,
                                     HYValue *phValue);
Y_API YResult YTypeGetPropertyValuePA(HYType hType, HYObject hObject, const char *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue);
Y_API YResult YTypeGetPropertyValuePW(HYType hType, HYObject hObject, const YWChar *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t *pHasValue);

/* Writing through a type. A null pValueTypeOf writes a null value. */
Y_API YResult YTypeSetPropertyValueNN(HYType hType, HYObject hObject, HYString hName,
                                      HYType hValueType, uint32_t attributes, const void *pValue,
                                      uint64_t valuesSize, int32_t valuesLength,
                                      uint32_t hasValue);
Y_API YResult YTypeSetPropertyValueN(HYType hType, HYObject hObject, HYString hName,
                                     HYValue hValue);
Y_API YResult YTypeSetPropertyValuePA(HYType hType, HYObject hObject, const char *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      const void *pValue, uint64_t valuesSize,
                                      int32_t valuesLength, uint32_t hasValue);
Y_API YResult YTypeSetPropertyValuePW(HYType hType, HYObject hObject, const YWChar *szName,
                                      YTypeOfProc pValueTypeOf, uint32_t attributes,
                                      const void *pValue, uint64_t valuesSize,
                                      int32_t valuesLength, uint32_t hasValue);

/* Defaults through a type: every property of every level (the instance ones of hObject,
   or the Static ones for a null hObject), or one by name. */
Y_API YResult YTypeReset(HYType hType, HYObject hObject);
Y_API YResult YTypeResetPropertyValueN(HYType hType, HYObject hObject, HYString hName);
Y_API YResult YTypeResetPropertyValueA(HYType hType, HYObject hObject, const char *szName);
Y_API YResult YTypeResetPropertyValueW(HYType hType, HYObject hObject, const YWChar *szName);

/* The same through the object's own type. */
Y_API YResult YObjectGetPropertyN(HYObject hObject, HYString hName, HYValue *phValue);
Y_API YResult YObjectGetPropertyNN(HYObject hObject, HYString hName, HYType hValueType,
                                   uint32_t attributes, void *pValue, uint64_t valueSize,
                                   int32_t valuesLength, uint32_t *pHasValue);
Y_API YResult YObjectGetPropertyPA(HYObject hObject, const char *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes, void *pValue,
                                   uint64_t valueSize, int32_t valuesLength, uint32_t *pHasValue);
Y_API YResult YObjectGetPropertyPW(HYObject hObject, const YWChar *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes, void *pValue,
                                   uint64_t valueSize, int32_t valuesLength, uint32_t *pHasValue);
Y_API YResult YObjectSetPropertyN(HYObject hObject, HYString hName, HYValue hValue);
Y_API YResult YObjectSetPropertyNN(HYObject hObject, HYString hName, HYType hValueType,
                                   uint32_t attributes, const void *pValue, uint64_t valuesSize,
                                   int32_t valuesLength, uint32_t hasValue);
Y_API YResult YObjectSetPropertyPA(HYObject hObject, const char *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes,
                                   const void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                   uint32_t hasValue);
Y_API YResult YObjectSetPropertyPW(HYObject hObject, const YWChar *szName,
                                   YTypeOfProc pValueTypeOf, uint32_t attributes,
                                   const void *pValue, uint64_t valuesSize, int32_t valuesLength,
                                   uint32_t hasValue);
Y_API YResult YObjectResetPropertyN(HYObject hObject, HYString hName);
Y_API YResult YObjectResetPropertyA(HYObject hObject, const char *szName);
Y_API YResult YObjectResetPropertyW(HYObject hObject, const YWChar *szName);
Y_API YResult YObjectReset(HYObject hObject);

/* A default instance of any type boxed as a new YValue: an object type's parameterless
   constructor, a value without value for Nullable, else a zero value. */
Y_API YResult YTypeCreateInstance(HYType hType, uint32_t attributes, HYValue *phValue);
/* The same for the type of that name in the loaded modules. */
Y_API YResult YTypeCreateInstanceWithNameN(HYString hName, uint32_t attributes,
                                           HYValue *phValue);
Y_API YResult YTypeCreateInstanceWithNameA(const char *szName, uint32_t attributes,
                                           HYValue *phValue);
Y_API YResult YTypeCreateInstanceWithNameW(const YWChar *szName, uint32_t attributes,
                                           HYValue *phValue);

Y_END_DECLS

#endif
