// Display names of type and member records.
//
// A record's display name and its hash are made on first need and
// installed without a lock: the hash is stored before the name is
// published, so a reader that finds the name also finds its hash (two
// racers make the same name, hence the same hash).
#pragma once

#include <cstdint>

#include "ycore/base.h"
#include "ycore/type.h"

namespace ycore {

// The lazy completion shared by type and member records: when *phDisplayName
// is null, the raw name in the default identifier format is installed by
// compare-and-swap (a racer that loses frees its own); *pHash is the
// name's string hash. Failures of the formatter are returned.
YResult CompleteDisplayName(const char16_t *szRawName, HYString *phDisplayName,
                            uint32_t *pHash);

// The to-string operation of YType: the display name, the raw name in
// hFormat's style, or "Non-available YType" for a dropped record.
YResult TypeToString(HYObject hObject, HYString hFormat, HYString *phValue);

}  // namespace ycore
