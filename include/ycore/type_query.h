/* YCore: questions about a type record (its module, name, base, codes, sizes, kind and
   flags) and its relation to other types and to objects. Boolean answers are 0 or 1;
   handles are handed out with one reference. */
#ifndef YCORE_TYPE_QUERY_H
#define YCORE_TYPE_QUERY_H

#include "ycore/base.h"
#include "ycore/type.h"

Y_BEGIN_DECLS

/* The type's module with a reference (a core type: its ModuleOf result). */
Y_API YResult YTypeGetModule(HYType hType, HYModule *phValue);
/* The base type with a reference; null for a root type. */
Y_API YResult YTypeGetBaseType(HYType hType, HYType *phValue);
/* The record's type code. */
Y_API YResult YTypeGetTypeCode(HYType hType, YTypeCode *pValue);
/* The last type of the base chain (the type itself for a root), with a reference. */
Y_API YResult YTypeGetRootType(HYType hType, HYType *phValue);
/* The type code of the root type. */
Y_API YResult YTypeGetRootTypeCode(HYType hType, YTypeCode *pValue);
/* The size of one value: 8 for primitive and handle kinds, else the instance size. */
Y_API YResult YTypeGetValueSize(HYType hType, uint64_t *pValue);
/* The record's attributes. */
Y_API YResult YTypeGetAttributes(HYType hType, YAttributes *pValue);
/* The type to use instead, or null. */
Y_API YResult YTypeGetUseInsteadType(HYType hType, HYType *phValue);
/* An object type's owner type, or null. */
Y_API YResult YTypeGetOwnerType(HYType hType, HYType *phValue);
/* The type an enum type names to stand for it, with a reference; null for none or another
   kind. */
Y_API YResult YTypeGetEnumAlternative(HYType hType, HYType *phValue);
/* Whether an object type or one of its bases has an owner type. */
Y_API YResult YTypeHasOwnerType(HYType hType, uint32_t *pValue);

/* Kind bits. */
Y_API YResult YTypeIsBasic(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsPrimitive(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsEnum(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsStruct(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsCallback(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsHandle(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsObject(HYType hType, uint32_t *pValue);
/* The type has a free value operation. */
Y_API YResult YTypeIsDisposable(HYType hType, uint32_t *pValue);
/* Attributes: Public, Abstract and Deprecated for any type; Static and Sealed only for
   object types. */
Y_API YResult YTypeIsPublic(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsStatic(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsSealed(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsAbstract(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsDeprecated(HYType hType, uint32_t *pValue);
/* The record's flags as stored. */
Y_API YResult YTypeIsEquatable(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsComparable(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsParsable(HYType hType, uint32_t *pValue);
/* A basic type with SignNeutral. */
Y_API YResult YTypeIsSignNeutral(HYType hType, uint32_t *pValue);
/* An enum type with Set. */
Y_API YResult YTypeIsFlagsEnum(HYType hType, uint32_t *pValue);
/* Object types' flags. */
Y_API YResult YTypeIsCloneable(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsSerializable(HYType hType, uint32_t *pValue);
Y_API YResult YTypeIsMemorySerializable(HYType hType, uint32_t *pValue);

/* Whether hType is hOtherType or one of its bases. */
Y_API YResult YTypeIsAssignableFrom(HYType hType, HYType hOtherType, uint32_t *pValue);
/* Whether hOtherType is one of hType's bases (not hType itself). */
Y_API YResult YTypeIsSubclassOf(HYType hType, HYType hOtherType, uint32_t *pValue);
/* Whether hObject is an instance of hType or of a type derived from it. */
Y_API YResult YTypeIsInstanceOfType(HYType hType, HYObject hObject, uint32_t *pValue);
/* YTypeIsInstanceOfType with the type that pTypeOf returns; a null object answers 0
   without calling pTypeOf. */
Y_API YResult YTypeIsInstanceOfTypeP(YTypeOfProc pTypeOf, HYObject hObject, uint32_t *pValue);

Y_END_DECLS

#endif
