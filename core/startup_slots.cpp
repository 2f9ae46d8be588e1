#include "core/startup_slots.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace ycore {
namespace {

// Until the diagnostics subsystem brings its own: the C runtime's, which
// allocates nothing either.
const char *GetEnvRaw(const char *szName, uint32_t *pLength) {
  const char *value = getenv(szName);
  if (pLength != nullptr) *pLength = value != nullptr ? static_cast<uint32_t>(strlen(value)) : 0;
  return value;
}

// Until threads bring theirs: the kernel's id of the calling thread.
YResult CurrentThreadId(uint64_t *pValue) {
  *pValue = static_cast<uint64_t>(gettid());
  return 0;
}

}  // namespace

constinit StartupSlots gStartupSlots = [] {
  StartupSlots slots{};
  slots.environmentGetVariableRaw = &GetEnvRaw;
  slots.threadGetCurrentId = &CurrentThreadId;
  return slots;
}();

const char *EnvironmentGetVariableRaw(const char *szName) {
  return gStartupSlots.environmentGetVariableRaw(szName, nullptr);
}

}  // namespace ycore
