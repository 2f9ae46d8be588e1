/* YCore: the members a type declares itself, as member infos (ycore/member_info.h,
   ycore/part_info.h).

   For each kind of member a count, the member at an index and all of them; while YType's
   switch ReturnNonPublicMembers is off, constants, constructors, methods, properties,
   events and parts show only their Public members (enum constants and fields always show
   every row). Parts are the object parts, then the collections, then the dictionaries;
   array collections are found by name only. Lookups by name search the type's own table
   (no bases, no Public filter) and give a null info when nothing matches. Every info is a
   new object with one reference for the caller; arrays are released with
   YObjectUnrefArray. */
#ifndef YCORE_DECLARED_MEMBERS_H
#define YCORE_DECLARED_MEMBERS_H

#include "ycore/base.h"

Y_BEGIN_DECLS

Y_API YResult YTypeGetDeclaredEnumConstantCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredEnumConstant(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredEnumConstants(HYType hType, HYObject **parhValues,
                                            int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredFieldCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredField(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredFields(HYType hType, HYObject **parhValues, int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredConstantCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredConstant(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredConstants(HYType hType, HYObject **parhValues, int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredConstructorCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredConstructor(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredConstructors(HYType hType, HYObject **parhValues,
                                           int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredMethodCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredMethod(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredMethods(HYType hType, HYObject **parhValues, int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredPropertyCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredProperty(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredProperties(HYType hType, HYObject **parhValues, int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredEventCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredEvent(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredEvents(HYType hType, HYObject **parhValues, int32_t *pValueCount);

Y_API YResult YTypeGetDeclaredPartCount(HYType hType, uint32_t *pValue);
Y_API YResult YTypeGetDeclaredPart(HYType hType, int32_t index, HYObject *phValue);
Y_API YResult YTypeGetDeclaredParts(HYType hType, HYObject **parhValues, int32_t *pValueCount);

/* Lookups by name: N a string, A and W NUL-terminated text wrapped for the call. */
Y_API YResult YTypeGetDeclaredConstantWithNameN(HYType hType, HYString hName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredConstantWithNameA(HYType hType, const char *szName,
                                                HYObject *phValue);
Y_API YResult YTypeGetDeclaredConstantWithNameW(HYType hType, const YWChar *szName,
                                                HYObject *phValue);
Y_API YResult YTypeGetDeclaredEnumConstantWithNameN(HYType hType, HYString hName,
                                                    HYObject *phValue);
Y_API YResult YTypeGetDeclaredEnumConstantWithNameA(HYType hType, const char *szName,
                                                    HYObject *phValue);
Y_API YResult YTypeGetDeclaredEnumConstantWithNameW(HYType hType, const YWChar *szName,
                                                    HYObject *phValue);
Y_API YResult YTypeGetDeclaredEventWithNameN(HYType hType, HYString hName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredEventWithNameA(HYType hType, const char *szName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredEventWithNameW(HYType hType, const YWChar *szName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredFieldWithNameN(HYType hType, HYString hName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredFieldWithNameA(HYType hType, const char *szName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredFieldWithNameW(HYType hType, const YWChar *szName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredMethodWithNameN(HYType hType, HYString hName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredMethodWithNameA(HYType hType, const char *szName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredMethodWithNameW(HYType hType, const YWChar *szName,
                                              HYObject *phValue);
Y_API YResult YTypeGetDeclaredPropertyWithNameN(HYType hType, HYString hName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredPropertyWithNameA(HYType hType, const char *szName,
                                                HYObject *phValue);
Y_API YResult YTypeGetDeclaredPropertyWithNameW(HYType hType, const YWChar *szName,
                                                HYObject *phValue);
Y_API YResult YTypeGetDeclaredPartWithNameN(HYType hType, HYString hName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredPartWithNameA(HYType hType, const char *szName, HYObject *phValue);
Y_API YResult YTypeGetDeclaredPartWithNameW(HYType hType, const YWChar *szName, HYObject *phValue);

/* Every method of the type's own table with the name, overloads in table order, as an
   array of YMethodInfo handles; an empty or null name gives none. */
Y_API YResult YTypeGetDeclaredMethodsWithNameN(HYType hType, HYString hName, HYObject **parhValues,
                                               int32_t *pValueCount);
Y_API YResult YTypeGetDeclaredMethodsWithNameA(HYType hType, const char *szName,
                                               HYObject **parhValues, int32_t *pValueCount);
Y_API YResult YTypeGetDeclaredMethodsWithNameW(HYType hType, const YWChar *szName,
                                               HYObject **parhValues, int32_t *pValueCount);

Y_END_DECLS

#endif
