#include "core/startup_slots.h"

#include <cstdlib>
#include <cstring>

namespace ycore {
namespace {

// Until the diagnostics subsystem brings its own: the C runtime's, which
// allocates nothing either.
const char *GetEnvRaw(const char *szName, int32_t *pLength) {
  const char *value = getenv(szName);
  if (pLength != nullptr) *pLength = value != nullptr ? static_cast<int32_t>(strlen(value)) : 0;
  return value;
}

}  // namespace

constinit StartupSlots gStartupSlots = [] {
  StartupSlots slots{};
  slots.environmentGetVariableRaw = &GetEnvRaw;
  return slots;
}();

const char *EnvironmentGetVariableRaw(const char *szName) {
  return gStartupSlots.environmentGetVariableRaw(szName, nullptr);
}

}  // namespace ycore
