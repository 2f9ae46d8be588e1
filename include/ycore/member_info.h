/* YCore: member infos, reference-counted objects that describe one member a type declares
   in its static member tables: a constant, an enum constant, an event, a method or
   constructor, a property or field.

   An info holds one reference to its declaring type and points at the static record,
   which belongs to the declaring module and outlives the info. Every request makes a new
   info; two infos of one record are different objects. */
#ifndef YCORE_MEMBER_INFO_H
#define YCORE_MEMBER_INFO_H

#include "ycore/base.h"

/* The operations YMemberInfo appends to YObject's, in this order; each is abstract in
   YMemberInfo itself. */
typedef YResult (*YMemberInfoGetIdProc)(HYObject hMemberInfo, int32_t *pValue);
typedef YResult (*YMemberInfoGetNameProc)(HYObject hMemberInfo, HYString *phValue);
typedef YResult (*YMemberInfoGetAttributesProc)(HYObject hMemberInfo, uint32_t *pValue);

Y_BEGIN_DECLS

/* The declaring type, with one reference. */
Y_API YResult YMemberInfoGetDeclaringType(HYObject hMemberInfo, HYType *phValue);
/* The record's id (0 for constants and enum constants). */
Y_API YResult YMemberInfoGetId(HYObject hMemberInfo, int32_t *pValue);
/* The member's display name as a new string: an enum constant's full identifier. */
Y_API YResult YMemberInfoGetName(HYObject hMemberInfo, HYString *phValue);
/* The record's attributes (YAttributes). */
Y_API YResult YMemberInfoGetAttributes(HYObject hMemberInfo, uint32_t *pValue);

/* The info types, registered on first use; one reference to the caller. */
Y_API YResult YMemberInfoTypeOf(HYType *phType);
Y_API YResult YConstantInfoTypeOf(HYType *phType);
Y_API YResult YEnumConstantInfoTypeOf(HYType *phType);
Y_API YResult YEventInfoTypeOf(HYType *phType);
Y_API YResult YMethodInfoTypeOf(HYType *phType);
Y_API YResult YPropertyInfoTypeOf(HYType *phType);

Y_END_DECLS

#endif
