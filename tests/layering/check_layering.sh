#!/bin/sh
# Fails when a source file breaks the layering of the library:
#  1. platform/ includes nothing of the library but platform/ headers;
#  2. no folder includes another folder's private header, except the floor
#     headers offered below (platform/ headers are offered to every folder);
#  3. the floor (core/, text/, collections/list*, threading/tls*, monitor*,
#     rwlock*, interlocked*, plugins/dll*) includes no header of an upper
#     file: neither a private header outside the floor nor a public header
#     that upper code implements. The floor reaches upper code only through
#     core/startup_slots.h and the operation slots.
root="$1"
[ -d "$root/core" ] || { echo "no source tree: $root"; exit 1; }
cd "$root" || exit 1

# Private headers one folder offers to the others.
offered="core/check.h core/lifecycle.h core/memory.h core/module.h core/object_seams.h
core/member_slots.h core/startup_slots.h core/stream_slots.h core/text_arg.h core/text_result.h core/thread_exit.h core/type_decl.h
core/type_registry.h core/value_storage.h diagnostics/processor_features.h text/char_units.h
text/string_floor.h text/strorchars.h text/text_kernels.h core/type_values.h core/value_text.h
values/element_convert.h reflection/value_convert.h core/member_records.h
reflection/member_info.h core/member_infos.h"

# Public headers of upper files.
upper_public="ycore/array.h ycore/value.h ycore/pair.h ycore/boolean.h ycore/buffer.h ycore/byte_order.h ycore/char_types.h ycore/composite.h
ycore/date_time.h ycore/debug.h ycore/floating.h ycore/guid.h ycore/hash.h ycore/time_span.h
ycore/integer.h ycore/number_text.h ycore/processor_info.h ycore/trace_event.h
ycore/value_types.h ycore/property.h ycore/member_info.h ycore/part_info.h ycore/declared_members.h
ycore/invoke.h ycore/property_values.h ycore/object_part.h"

# Floor files that name upper types by their TypeOf: the core module's type
# table registers every type of the library (and sets its SrcRevision through
# the property entry point), YErrorSuppressedCallback's
# ErrorCode row is of the type YResult, YCallStackEntry's field rows and
# YError's property rows are of value types, and so are the member rows of
# YObject, YType and YModule.
typeof_users="core/core_module.cpp core/callback_types.cpp core/error_object.cpp
core/object_type.cpp core/type_record.cpp core/module.cpp"

# Object-runtime files of core/ that call boxes, pairs, infos or bags: no
# floor. No floor file includes them; the floor reaches them through slots.
upper_core="core/member_infos.cpp core/member_infos.h core/member_services.h
core/member_services.cpp core/method_invoke.cpp core/event_handlers.cpp core/object_part.cpp
core/object_methods.cpp core/std_value_lists.cpp core/property_capture.cpp"

is_floor() {
  contains "$1" "$upper_core" && return 1
  case "$1" in
    # Object-runtime code of core/ that calls boxes and the conversion: upper
    # code, which the floor reaches through its slots (core/property_slots.h).
    core/property_access* | core/property_calls* | core/property_get* | core/property_set* | \
    core/property_reset* | core/property_parts* | core/property_entries* | core/const_values* | \
    core/type_instance*) return 1 ;;
    core/* | text/* | collections/list* | threading/tls* | threading/monitor* | \
    threading/rwlock* | threading/interlocked* | plugins/dll*) return 0 ;;
  esac
  return 1
}

contains() {
  for w in $2; do [ "$w" = "$1" ] && return 0; done
  return 1
}

bad=0
files=$(git ls-files -- '*.cpp' '*.h' '*.inc' 2>/dev/null | grep -v -E '^(tests|bench|fuzz|examples|include)/')
[ -n "$files" ] || files=$(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' |
  grep -v -E '^(tests|bench|fuzz|examples|include|build)/')
for f in $files; do
  dir=${f%%/*}
  for inc in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$f"); do
    idir=${inc%%/*}
    [ "$idir" = "$inc" ] && continue  # a file beside it
    if [ "$dir" = platform ]; then
      [ "$idir" = platform ] || { echo "$f: platform includes $inc"; bad=1; }
      continue
    fi
    if [ "$idir" != ycore ] && [ "$idir" != "$dir" ] && [ "$idir" != platform ]; then
      contains "$inc" "$offered" || { echo "$f: includes the private header $inc"; bad=1; }
    fi
    if is_floor "$f"; then
      if [ "$idir" = ycore ]; then
        if contains "$inc" "$upper_public" && ! contains "$f" "$typeof_users"; then
          echo "$f: the floor includes $inc of an upper file"; bad=1
        fi
      elif [ "$idir" != platform ] && ! is_floor "$inc"; then
        echo "$f: the floor includes $inc of an upper file"; bad=1
      fi
    fi
  done
done
[ "$bad" = 0 ] || exit 1
echo "$(printf '%s\n' $files | wc -l) files follow the layering"
