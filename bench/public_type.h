// An object type as a program declares it: the public record over YObject,
// a static record of the core module, filled in before YTypeRegister.
#pragma once

#include <cstdint>
#include <cstring>

#include "ycore/core.h"
#include "ycore/object.h"
#include "ycore/type.h"

inline YType &BeginPublicObjectRecord(YObjectType &record, const char16_t *szName,
                                      uint64_t instanceSize) {
  memset(static_cast<void *>(&record), 0, sizeof record);
  YType &t = record.type;
  t.header.flags = Y_OBJECT_STATIC_FLAGS;
  t.pModuleOf = YCoreModuleOf;
  t.size = sizeof record;
  t.szName = szName;
  t.typeCode = YTCOther;
  t.attributes = YAPublic;
  t.pBaseTypeOf = YObjectTypeOf;
  t.baseSize = Y_OBJECT_TYPE_RECORD_SIZE;
  t.baseInstanceSize = sizeof(YObject);
  t.instanceSize = instanceSize;
  t.kind = Y_TYPE_KIND_HANDLE | Y_TYPE_KIND_OBJECT;
  return t;
}
