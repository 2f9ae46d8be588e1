#!/bin/sh
# Fails when libYCore.so exports anything but interface names with C linkage.
lib="$1"
[ -f "$lib" ] || { echo "no library: $lib"; exit 1; }
syms=$(nm -D --defined-only "$lib" | awk '{print $3}' | grep -v '^$')
[ -n "$syms" ] || { echo "no exported symbols"; exit 1; }
bad=$(printf '%s\n' "$syms" | grep -v -E '^(Y[A-Z][A-Za-z0-9]*|Com[A-Z][A-Za-z0-9]*|StatsdClient[A-Za-z0-9]*|Java_[A-Za-z0-9_]+|JNI_OnLoad|JNI_OnUnload)$')
if [ -n "$bad" ]; then
  echo "unexpected exports:"; printf '%s\n' "$bad"; exit 1
fi
echo "$(printf '%s\n' "$syms" | wc -l) exports, all interface names"
