/* YCore: object parts, the named views of an object that its type declares in part
   records. A part holds a reference to its owner (none for a Static part); the methods,
   properties and events its record declares act on the owner. Two parts of equal
   owners and the same record are equal and hash alike. */
#ifndef YCORE_OBJECT_PART_H
#define YCORE_OBJECT_PART_H

#include "ycore/base.h"

typedef void *HYObjectPart;
typedef void *HYObjectPartInfo;

Y_BEGIN_DECLS

/* The YObjectPart type (base YObject, type code ObjectPart), one reference to the caller. */
Y_API YResult YObjectPartTypeOf(HYType *phValue);
/* The info of the part's record, for the type of the owner's chain that declares it; -3
   for a part without owner. */
Y_API YResult YObjectPartGetObjectPartInfo(HYObjectPart hObjectPart, HYObjectPartInfo *phValue);

Y_END_DECLS

#endif
