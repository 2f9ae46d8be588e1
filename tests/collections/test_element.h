// An 8-byte element type for container tests: its copy fails at a chosen
// call, its free fails for a chosen value, and it logs the stored values its
// equals operation is asked about. It counts the values it holds.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/type_registry.h"
#include "ycore/error.h"
#include "ycore/type.h"

namespace testelement {

struct State {
  int copies = 0;
  int failCopyAt = 0;  // the copy call (1-based) that fails; 0: none
  int live = 0;
  int64_t failFreeOf = -1;  // the value whose free fails; -1: none
  int failFreesLeft = 0;    // how many times it fails
  std::vector<int64_t> equalsLog;  // the first operand of each equals call
  void Reset() { *this = State{}; }
};
inline State gState;

inline int64_t Read(const void *p) {
  int64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline YResult Copy(const void *pSrc, uint64_t, void *pDst, uint64_t) {
  if (++gState.copies == gState.failCopyAt) return YErrorSetLastCMA(-5, "copy failed");
  std::memcpy(pDst, pSrc, 8);
  ++gState.live;
  return 0;
}
inline YResult Free(void *pValue, uint64_t) {
  --gState.live;
  if (Read(pValue) == gState.failFreeOf && gState.failFreesLeft > 0) {
    --gState.failFreesLeft;
    return YErrorSetLastCMA(-5, "free failed");
  }
  return 0;
}
inline YResult Set(const void *pSrc, uint64_t, void *pDst, uint64_t) {
  std::memcpy(pDst, pSrc, 8);
  return 0;
}
inline YResult Equals(const void *p1, uint64_t, const void *p2, uint64_t, uint32_t *pResult) {
  gState.equalsLog.push_back(Read(p1));
  *pResult = Read(p1) == Read(p2);
  return 0;
}
inline YResult Hash(const void *p, uint64_t, uint32_t *pResult) {
  *pResult = static_cast<uint32_t>(Read(p));
  return 0;
}

inline YType gRecord{};
inline HYType gType = nullptr;
inline YResult Init(void **ppType) {
  YType &t = ycore::BeginCoreRecord(gRecord, u"TestElement", Y_TYPE_RECORD_SIZE);
  t.kind = Y_TYPE_KIND_BASIC;
  t.instanceSize = 8;
  t.equatable = 1;
  t.pCopyValue = Copy;
  t.pFreeValue = Free;
  t.pSetValue = Set;
  t.pEqualsValue = Equals;
  t.pHashValue = Hash;
  *ppType = &gRecord;
  return 0;
}
inline YResult TypeOf(HYType *phType) { return ycore::TypeOf(Init, &gType, phType); }

}  // namespace testelement
