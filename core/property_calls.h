// How property procedures receive an owner or a plain value: by the root
// type code of its type, through one table of exactly typed casts (floating
// arguments travel in XMM registers, so each width is called as itself).
#pragma once

#include <cstdint>
#include <cstring>

#include "core/check.h"
#include "ycore/member.h"
#include "ycore/type.h"

namespace ycore {

enum class ArgForm : uint8_t {
  kNone,     // a static property's procedure: no owner argument
  kByte,     // the 1-byte value
  kWord16,   // the 2-byte value
  kWord32,   // the 4-byte value
  kWord64,   // the 8-byte value
  kSingle,   // a float
  kDouble,   // a double
  kAddress,  // the address of the value (a struct)
  kHandle,   // the 8-byte value as a handle
  kMissing,  // no way to pass it: -5
};

// The form of a value of pType by its root type code and kind.
ArgForm ArgFormByRootCode(const YType *pType);

// The owner of a set or reset procedure: the handle for handle and
// primitive kinds, else the address of the owner's value.
inline ArgForm SetOwnerForm(const YType *pOwnerType) {
  return (pOwnerType->kind & (Y_TYPE_KIND_PRIMITIVE | Y_TYPE_KIND_HANDLE)) != 0 ? ArgForm::kHandle
                                                                                : ArgForm::kAddress;
}

template <typename T>
inline T LoadArg(const void *p) {
  T value;
  memcpy(&value, p, sizeof value);
  return value;
}

// call(args...) with the argument at p passed in its form (none for kNone).
template <typename Call>
[[gnu::always_inline]] inline YResult WithArg(ArgForm form, const void *p, Call &&call) {
  switch (form) {
    case ArgForm::kNone:
      return call();
    case ArgForm::kByte:
      return call(LoadArg<uint8_t>(p));
    case ArgForm::kWord16:
      return call(LoadArg<uint16_t>(p));
    case ArgForm::kWord32:
      return call(LoadArg<uint32_t>(p));
    case ArgForm::kWord64:
      return call(LoadArg<uint64_t>(p));
    case ArgForm::kSingle:
      return call(LoadArg<float>(p));
    case ArgForm::kDouble:
      return call(LoadArg<double>(p));
    case ArgForm::kAddress:
      return call(const_cast<void *>(p));
    case ArgForm::kHandle:
      return call(LoadArg<void *>(p));
    case ArgForm::kMissing:
      break;
  }
  return Fail(kNotImplemented);
}

// A record's procedure called with exactly these argument types.
template <typename... Args>
[[gnu::always_inline]] inline YResult CallProc(YMemberProc proc, Args... args) {
  return reinterpret_cast<YResult (*)(Args...)>(proc)(args...);
}

// A procedure with the owner first, then the rest as given.
template <typename... Rest>
[[gnu::always_inline]] inline YResult CallWithOwner(YMemberProc proc, ArgForm ownerForm,
                                                    const void *pOwner, Rest... rest) {
  return WithArg(ownerForm, pOwner,
                 [&](auto... owner) { return CallProc(proc, owner..., rest...); });
}

}  // namespace ycore
