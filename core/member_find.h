// Finding member records by display name, and methods by procedure.
//
// Names are matched on the display name (the raw name in the default
// identifier format), ordinally and case-sensitively; records that cache a
// display name compare their 32-bit hash first. The first record in table
// order wins. The requested name's hash is computed once per lookup (when
// nameHash is 0) and reused down the base chain.
//
// Type finders take (pType, hName, nameHash, mustExist, searchBases, out):
// a miss gives null, or -10 with mustExist; searchBases goes on in the base
// types where the kind has them (any kind for methods and properties,
// object types for events and parts). Records are completed on the way.
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/member.h"
#include "ycore/type.h"

namespace ycore {

YResult YTypeFindMethodRecord(YType *pType, HYString hName, uint32_t nameHash,
                              uint32_t mustExist, uint32_t searchBases,
                              YMethodRecord **ppMethod);
YResult YTypeFindPropertyRecord(YType *pType, HYString hName, uint32_t nameHash,
                                uint32_t mustExist, uint32_t searchBases,
                                YPropertyRecord **ppProperty);
// YTypeFindPropertyRecord(pType, name, hash, 0, 1, ...) for a name given
// as 16-bit text (hash its HashUnits), on the common path only: true with
// the record when every record met on the way has its display name made
// and every table is sound; false leaves the decision (a miss included) to
// that finder. Nothing is completed or recorded.
bool FindReadyPropertyRecord(YType *pType, const char16_t *text, int32_t length, uint32_t hash,
                             YPropertyRecord **ppProperty);
YResult YTypeFindEventRecord(YType *pType, HYString hName, uint32_t nameHash,
                             uint32_t mustExist, uint32_t searchBases, YEventRecord **ppEvent);
YResult YTypeFindObjectPartRecord(YType *pType, HYString hName, uint32_t nameHash,
                                  uint32_t mustExist, uint32_t searchBases, YPartRecord **ppPart);
// The three part lists below compare an empty name like any other (and so
// complete their records on the way); nothing matches it.
YResult YTypeFindCollectionRecord(YType *pType, HYString hName, uint32_t nameHash,
                                  uint32_t mustExist, uint32_t searchBases,
                                  YPartRecord **ppCollection);
YResult YTypeFindDictionaryRecord(YType *pType, HYString hName, uint32_t nameHash,
                                  uint32_t mustExist, uint32_t searchBases,
                                  YPartRecord **ppDictionary);
YResult YTypeFindArrayCollectionRecord(YType *pType, HYString hName, uint32_t nameHash,
                                       uint32_t mustExist, uint32_t searchBases,
                                       YPartRecord **ppArrayCollection);

// A struct type's field; an enum type's constant (nameHash unused: enum
// constants keep no display name). Other kinds find nothing; no bases.
YResult YTypeFindFieldRecord(YType *pType, HYString hName, uint32_t nameHash, uint32_t mustExist,
                             YPropertyRecord **ppProperty);
YResult YTypeFindEnumConstantRecord(YType *pType, HYString hName, uint32_t nameHash,
                                    uint32_t mustExist, YEnumConstantRecord **ppEnumConstant);

// One table. *pNameHashCode is computed when 0 and left there for the
// caller; a miss gives null. A part array with allowEmptyName 0 finds
// nothing for an empty name at once.
YResult YTypeFindEventRecordInArray(YEventRecord *arEvents, int32_t eventCount, HYString hName,
                                    uint32_t *pNameHashCode, YEventRecord **ppEvent);
YResult YTypeFindPartRecordInArray(YPartRecord **arpParts, int32_t partCount,
                                   uint32_t allowEmptyName, HYString hName,
                                   uint32_t *pNameHashCode, YPartRecord **ppPart);
YResult YTypeFindConstantRecordInArray(YConstantRecord *arConstants, int32_t constantCount,
                                       HYString hName, YConstantRecord **ppConstant);

// The part record's own table of that kind, nothing else.
YResult YObjectPartFindConstantRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                      uint32_t mustExist, YConstantRecord **ppConstant);
YResult YObjectPartFindEventRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                   uint32_t mustExist, YEventRecord **ppEvent);
YResult YObjectPartFindMethodRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                    uint32_t mustExist, YMethodRecord **ppMethod);
YResult YObjectPartFindPropertyRecord(YPartRecord *pPart, HYString hName, uint32_t nameHash,
                                      uint32_t mustExist, YPropertyRecord **ppProperty);

// The first method whose procedure is pProc: the type's methods, then (an
// object type) those of its object parts, collections, dictionaries and
// array collections in list order, then the same in the base, and so on.
// None (or a null pProc) gives null.
YResult YTypeFindMethodRecordByProc(YType *pType, YMemberProc pProc, YMethodRecord **ppMethod);

}  // namespace ycore
