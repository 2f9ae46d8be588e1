// Member infos of records found by procedure or by address. Not floor:
// these make infos; only upper code (object parts, collections, the infos'
// own accessors) includes this header.
#pragma once

#include "ycore/base.h"
#include "ycore/member.h"

namespace ycore {

// The YMethodInfo of the first method record whose procedure is pProc (the
// type's methods, its part records' methods, then the bases'), with hType as
// the declaring type; none (or a null pProc) sets *phValue to null. -11
// "hType", -11 "phValue".
YResult YTypeGetMethodInfoByProc(HYType hType, YMemberProc pProc, HYObject *phValue);

// The info of a part record that hType or one of its bases holds in the list
// of that kind (by address), with the first type that holds it as the
// declaring type. A record no type of the chain holds leaves *phValue
// unwritten and succeeds. -11 "hType", -7, -10 for a type that is no object
// type, -11 for a null record ("pPart", "pCollection", "pDictionary",
// "pArrayCollection"), -11 "phValue".
YResult YTypeGetObjectPartInfoForRecord(HYType hType, YPartRecord *pPart, HYObject *phValue);
YResult YTypeGetCollectionInfoForRecord(HYType hType, YPartRecord *pCollection,
                                        HYObject *phValue);
YResult YTypeGetDictionaryInfoForRecord(HYType hType, YPartRecord *pDictionary,
                                        HYObject *phValue);
YResult YTypeGetArrayCollectionInfoForRecord(HYType hType, YPartRecord *pArrayCollection,
                                             HYObject *phValue);

}  // namespace ycore
