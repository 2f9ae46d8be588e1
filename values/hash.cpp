// YHash: one-shot and incremental CRC-16, CRC-32, CRC-32C and MurmurHash2.
#include "ycore/hash.h"

#include <cstddef>
#include <cstring>

#include "core/check.h"
#include "core/type_decl.h"
#include "values/crc_kernels.h"
#include "ycore/buffer.h"
#include "ycore/processor_info.h"

// Callers hold the context themselves, so its size and offsets are part of the binary interface.
static_assert(sizeof(YHashContext) == 12);
static_assert(offsetof(YHashContext, state) == 4 && offsetof(YHashContext, stateSize) == 8);

namespace ycore {
namespace {

// Stored in the context by YHashBegin and read by the later calls. Zero is left out, so a zeroed
// context is refused. YHashEnd tests the kind as a range, so a new value also needs its bounds and
// state size looked at.
enum : uint32_t {
  kKindCrc16 = 1,
  kKindCrc32 = 2,
  kKindCrc32cTable = 3,
  kKindMurmur2 = 4,
  kKindReserved = 5,
  kKindCrc32cInstruction = 6
};

constexpr TypeDecl kHashDecl = StaticObjectDecl(u"YHash");

inline const uint8_t *Bytes(const void *p) { return static_cast<const uint8_t *>(p); }

// Checks of the one-shot forms; each failure returns from the caller at once,
// so that the hash path keeps no state across the error call.
#define Y_CHECK_HASH_MEMORY(pBuffer, size, pResult)               \
  do {                                                            \
    if ((pBuffer) == nullptr && (size) != 0) [[unlikely]]         \
      return ::ycore::FailArg(::ycore::kArgumentNull, "pBuffer"); \
    Y_CHECK_NULL(pResult);                                        \
  } while (0)

// The data of a YBuffer, for the N forms.
YResult BufferData(HYBuffer hBuffer, const uint8_t **pData, uint64_t *pSize) {
  // The pointer is borrowed from the buffer, which must stay alive and unchanged while it is
  // hashed. *pData is set only when both queries succeed.
  Y_CHECK_NULL(hBuffer);
  void *ptr = nullptr;
  if (YResult r = YBufferGetPtr(hBuffer, &ptr); r < 0) return r;
  if (YResult r = YBufferGetSize(hBuffer, pSize); r < 0) return r;
  *pData = Bytes(ptr);
  return kOk;
}

// Starts from 0xFFFF and, unlike CRC-32, does not invert the result.
uint32_t Crc16Of(const void *p, uint64_t n) { return Crc16Table(0xFFFF, Bytes(p), n); }
uint32_t Crc32Of(const void *p, uint64_t n) {
  // The shortcut for empty input agrees with the formula: the inverse of the starting value
  // 0xFFFFFFFF is 0.
  return n == 0 ? 0 : ~Crc32Best(0xFFFFFFFFu, Bytes(p), n);
}

}  // namespace
}  // namespace ycore

using namespace ycore;

// The context is written only after every check has passed, so a failed call leaves it as it was.
Y_API YResult YHashBegin(YHashContext *pContext, YHashType type, const void *pSeed,
                         uint32_t seedSize) {
  Y_CHECK_NULL(pContext);
  if (seedSize != 0 && pSeed == nullptr) return FailArg(kArgumentNull, "pSeed");
  // These defaults serve the 4-byte kinds; Murmur2 keeps the state 0 as its seed, while the CRC
  // cases set their own start.
  uint32_t kind = 0, state = 0, stateSize = 4;
  switch (type) {
    case YHTCrc16:
      kind = kKindCrc16;
      state = 0xFFFF;
      stateSize = 2;
      break;
    case YHTCrc32:
      kind = kKindCrc32;
      state = 0xFFFFFFFFu;
      break;
    case YHTCrc32C: {
      state = 0xFFFFFFFFu;
      YBoolean hasCrc32 = 0;
      // The processor is asked once per hash and the answer kept as the kind. Both kinds stand for
      // the same CRC-32C, so the choice affects speed and not the result.
      if (YResult r = YProcessorInfoIsFeatureSupported(Y_PROCESSOR_FEATURE_SSE42, &hasCrc32); r < 0)
        return r;
      kind = hasCrc32 != 0 ? kKindCrc32cInstruction : kKindCrc32cTable;
      break;
    }
    case YHTMurmur2:
      kind = kKindMurmur2;
      break;
    default:
      return FailArg(kInvalidEnum, "type");
  }
  if (seedSize != 0) {
    // The seed replaces the whole state, so its size must match: 2 bytes for CRC-16, otherwise 4.
    // It is the raw state: to continue from a finished CRC-32, pass the inverse of that result,
    // because YHashEnd inverts.
    if (seedSize != stateSize) return FailArg(kArgumentOutOfRange, "seedSize");
    // Clears the bytes that a 2-byte CRC-16 seed does not fill, which would otherwise keep part of
    // the default 0xFFFF.
    state = 0;
    memcpy(&state, pSeed, seedSize);
  }
  pContext->state = state;
  pContext->stateSize = stateSize;
  pContext->kind = kind;
  return kOk;
}

Y_API YResult YHashUpdate(YHashContext *pContext, const void *pBuffer, uint64_t size) {
  Y_CHECK_NULL(pContext);
  // A null buffer is accepted with size 0, as an empty piece.
  if (pBuffer == nullptr && size != 0) return FailArg(kArgumentNull, "pBuffer");
  const uint8_t *p = Bytes(pBuffer);
  switch (pContext->kind) {
    case kKindCrc16:
      pContext->state = Crc16Table(pContext->state, p, size);
      return kOk;
    case kKindCrc32:
      pContext->state = Crc32Best(pContext->state, p, size);
      return kOk;
    case kKindCrc32cTable:
      pContext->state = Crc32cSlicing(pContext->state, p, size);
      return kOk;
    case kKindCrc32cInstruction:
      // Falls back to the table when a new detection took the instruction away.
      pContext->state = Crc32cBest(pContext->state, p, size);
      return kOk;
    case kKindMurmur2:
      // The previous hash becomes the seed of the next piece. MurmurHash2 mixes in the length and
      // finishes on each call, so the split matters: "ab" then "c" does not hash as "abc" in one
      // piece. The CRC kinds do not depend on the split.
      pContext->state = Murmur2(p, size, pContext->state);
      return kOk;
    default:
      return Fail(kInvalidOperation);
  }
}

// The context is only read, so a caller may take an interim result and go on with updates. A
// resultSize below the state size copies just the first bytes of the value.
Y_API YResult YHashEnd(YHashContext *pContext, void *pResult, uint32_t resultSize) {
  Y_CHECK_NULL(pContext);
  Y_CHECK_NULL(pResult);
  if (resultSize > pContext->stateSize) return FailArg(kArgumentOutOfRange, "resultSize");
  const uint32_t kind = pContext->kind;
  // The state size belongs to the kind: nothing past the 4 state bytes is copied.
  const uint32_t kindStateSize = kind == kKindCrc16 ? 2 : 4;
  // Together with the check of resultSize above, this catches a context whose stateSize was not
  // set by YHashBegin, such as a CRC-16 kind with size 4.
  if (kind < kKindCrc16 || kind > kKindCrc32cInstruction || pContext->stateSize != kindStateSize)
    return Fail(kInvalidOperation);
  uint32_t value = pContext->state;
  // The CRC-32 and CRC-32C kinds keep their state inverted until the end; for CRC-16 and Murmur2
  // the state already is the result.
  if (kind != kKindCrc16 && kind != kKindMurmur2) value = ~value;
  memcpy(pResult, &value, resultSize);
  return kOk;
}

// The context of this short form is the bare CRC state, without kind or size, so it cannot be
// passed to YHashUpdate or YHashEnd.
Y_API YResult YHashBeginCrc32(uint32_t *pContext) {
  Y_CHECK_NULL(pContext);
  *pContext = 0xFFFFFFFFu;
  return kOk;
}

Y_API YResult YHashUpdateCrc32(uint32_t *pContext, const void *pBuffer, uint64_t size) {
  Y_CHECK_NULL(pContext);
  if (pBuffer == nullptr && size != 0) return FailArg(kArgumentNull, "pBuffer");
  *pContext = Crc32Best(*pContext, Bytes(pBuffer), size);
  return kOk;
}

// Inverts a copy and leaves the context as it is, so updates may continue afterwards.
Y_API YResult YHashEndCrc32(const uint32_t *pContext, uint32_t *pResult) {
  Y_CHECK_NULL(pContext);
  Y_CHECK_NULL(pResult);
  *pResult = ~*pContext;
  return kOk;
}

Y_API YResult YHashComputeCrc16(const void *pBuffer, uint64_t size, uint32_t *pResult) {
  Y_CHECK_HASH_MEMORY(pBuffer, size, pResult);
  *pResult = Crc16Of(pBuffer, size);
  return kOk;
}

Y_API YResult YHashComputeCrc32(const void *pBuffer, uint64_t size, uint32_t *pResult) {
  Y_CHECK_HASH_MEMORY(pBuffer, size, pResult);
  *pResult = Crc32Of(pBuffer, size);
  return kOk;
}

// Gives the same hash as YHashBegin with this seed followed by a single YHashUpdate over the whole
// data.
Y_API YResult YHashComputeMurmur2(const void *pBuffer, uint64_t size, uint32_t seed,
                                  uint32_t *pResult) {
  Y_CHECK_HASH_MEMORY(pBuffer, size, pResult);
  *pResult = Murmur2(Bytes(pBuffer), size, seed);
  return kOk;
}

// The buffer is examined first and pResult only in the memory form, so when both are null the
// buffer is the one reported.
Y_API YResult YHashComputeCrc16N(HYBuffer hBuffer, uint32_t *pResult) {
  const uint8_t *p = nullptr;
  uint64_t size = 0;
  if (YResult r = BufferData(hBuffer, &p, &size); r < 0) return r;
  return YHashComputeCrc16(p, size, pResult);
}

Y_API YResult YHashComputeCrc32N(HYBuffer hBuffer, uint32_t *pResult) {
  const uint8_t *p = nullptr;
  uint64_t size = 0;
  if (YResult r = BufferData(hBuffer, &p, &size); r < 0) return r;
  return YHashComputeCrc32(p, size, pResult);
}

Y_API YResult YHashComputeMurmur2N(HYBuffer hBuffer, uint32_t seed, uint32_t *pResult) {
  const uint8_t *p = nullptr;
  uint64_t size = 0;
  if (YResult r = BufferData(hBuffer, &p, &size); r < 0) return r;
  return YHashComputeMurmur2(p, size, seed, pResult);
}

Y_API YResult YHashTypeOf(HYType *phType) { return DeclaredType<kHashDecl>::TypeOf(phType); }
