// The slot record and the process-wide slot registry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ycore/tls.h"

struct YTls {
  uint32_t index;                  // the system's slot index
  YTlsDestructorProc destructor;   // null: values are never released
  YTls *previous;                  // registered after this one (towards the head)
  YTls *next;                      // registered before this one
};

static_assert(offsetof(YTls, index) == 0);
static_assert(offsetof(YTls, destructor) == 8);
static_assert(offsetof(YTls, previous) == 16);
static_assert(offsetof(YTls, next) == 24);
static_assert(sizeof(YTls) == 32);
