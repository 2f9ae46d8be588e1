// The Disposed handler of weak references, which the root's disposal calls
// even behind a failing handler: a block left holding the freed object would
// hand it out again.
#pragma once

#include "ycore/base.h"

namespace ycore {

// Called with the disposed object and the weak reference's block.
YResult WeakReferenceOnDisposed(HYObject hObject, void *pBlock);

}  // namespace ycore
