// A raw callback of a procedure and its parameter for the length of one call,
// for the functions that take both in place of a callback.
#pragma once

#include "ycore/callback.h"

namespace ycore {

template <typename Proc, typename Use>
YResult WithRawCallback(Proc pProc, void *pParam, Use use) {
  HYCallback hCallback = nullptr;
  if (YResult r = YCallbackCreateRaw(reinterpret_cast<YCallbackProc>(pProc), pParam, &hCallback);
      r < 0)
    return r;
  YResult r = use(hCallback);
  if (hCallback != nullptr) YCallbackFree(hCallback);
  return r;
}

}  // namespace ycore
