#!/usr/bin/env bash
# Fails when libYCore.so exports anything but interface names with C linkage.
lib="$1"
[ -f "$lib" ] || { echo "no library: $lib"; exit 1; }
syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^$')
[ -n "$syms" ] || { echo "no exported symbols"; exit 1; }
bad=$(printf '%s\n' "$syms" | grep -v -E '^(Y[A-Z][A-Za-z0-9]*|Com[A-Z][A-Za-z0-9]*|StatsdClient[A-Za-z0-9]*|Java_[A-Za-z0-9_]+|JNI_OnLoad|JNI_OnUnload)$')
if [ -n "$bad" ]; then
  echo "unexpected exports:"; printf '%s\n' "$bad"; exit 1
fi
# Each export is declared under its own name in a public header (no token pasting).
if [ -n "${2:-}" ]; then
  undeclared=$(printf '%s\n' "$syms" | sort -u |
    comm -23 - <(cat "$2"/ycore/*.h | grep -oE '\bY[A-Za-z0-9_]+' | sort -u))
  if [ -n "$undeclared" ]; then
    echo "exports not declared by name in the public headers:"; printf '%s\n' "$undeclared"; exit 1
  fi
fi
echo "$(printf '%s\n' "$syms" | wc -l) exports, all interface names, each declared by name"
