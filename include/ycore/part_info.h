/* YCore: part infos, the member infos of the parts a type declares: plain object parts,
   collections, array collections and dictionaries. */
#ifndef YCORE_PART_INFO_H
#define YCORE_PART_INFO_H

#include "ycore/base.h"

/* The operation YObjectPartInfo appends after YMemberInfo's: the part object of an
   owner. */
typedef YResult (*YObjectPartInfoGetObjectPartProc)(HYObject hObjectPartInfo, HYObject hObject,
                                                    HYObject *phObjectPart);

Y_BEGIN_DECLS

/* The part info types, registered on first use; one reference to the caller. */
Y_API YResult YObjectPartInfoTypeOf(HYType *phType);
Y_API YResult YCollectionInfoTypeOf(HYType *phType);
Y_API YResult YArrayCollectionInfoTypeOf(HYType *phType);
Y_API YResult YDictionaryInfoTypeOf(HYType *phType);

Y_END_DECLS

#endif
