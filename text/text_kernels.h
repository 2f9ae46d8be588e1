// Vector kernels of the converter loop, chosen at start-up from the
// processor's features (diagnostics/processor_info.cpp). Each kernel converts
// whole characters it has fully validated (four-byte characters and surrogate
// pairs the vector code does not take, one by one) and stops at a character
// boundary before anything else (invalid or short input, a full
// destination): the scalar loop takes over there and stays the reference for
// every result and failure.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ycore::enc {

// Source bytes read and destination units written.
struct KernelRun {
  size_t read;
  size_t written;
};

// UTF-8 bytes to UTF-16LE units; d null: count only. room: units the
// destination has.
using Utf8ToUtf16Kernel = KernelRun (*)(const uint8_t *s, size_t n, char16_t *d, size_t room);
// UTF-16LE units (n bytes) to UTF-8 bytes; d null: count only.
using Utf16ToUtf8Kernel = KernelRun (*)(const uint8_t *s, size_t n, uint8_t *d, size_t room);
// The UTF-16 units of n bytes of UTF-8 without validating: the characters
// plus the four-byte ones. Exact for valid text; for any text at least the
// units of the characters before its first fault.
using Utf16UnitsKernel = size_t (*)(const uint8_t *s, size_t n);

// The UTF-8 bytes of n bytes of UTF-16LE units without validating: three
// a unit, less one below 0x800 and below 0x80 and for a surrogate, so that
// a pair gives four. Exact for valid text; for any text at least the bytes
// of the characters before its first fault.
using Utf8UnitsKernel = size_t (*)(const uint8_t *s, size_t n);

// The same for one unit, the scalar reference.
constexpr uint32_t Utf8UnitsOf(uint32_t u) {
  return 1 + static_cast<uint32_t>(u >= 0x80) + static_cast<uint32_t>(u >= 0x800) -
         static_cast<uint32_t>((u & 0xF800) == 0xD800);
}

// The UTF-16 units one byte of UTF-8 adds, the scalar reference of
// Utf16UnitsKernel: one for a byte that is no continuation, one more for a
// four-byte lead.
constexpr uint32_t Utf16UnitsOf(uint8_t b) {
  return static_cast<uint32_t>((b & 0xC0) != 0x80) + static_cast<uint32_t>(b >= 0xF0);
}

struct TextKernels {
  Utf8ToUtf16Kernel utf8ToUtf16;  // null: scalar only
  Utf16ToUtf8Kernel utf16ToUtf8;
  Utf16UnitsKernel utf16Units;
  Utf8UnitsKernel utf8Units;
};

// Written at start-up before other threads exist, read-only after.
extern constinit TextKernels gTextKernels;

// Installs the AVX2 kernels when avx2 is true, the scalar loop alone otherwise.
void SelectTextKernels(bool avx2);

// The AVX2 kernels themselves, for the tests that compare them with the scalar loop.
KernelRun Utf8ToUtf16Avx2(const uint8_t *s, size_t n, char16_t *d, size_t room);
KernelRun Utf16ToUtf8Avx2(const uint8_t *s, size_t n, uint8_t *d, size_t room);
size_t Utf16UnitsAvx2(const uint8_t *s, size_t n);
size_t Utf8UnitsAvx2(const uint8_t *s, size_t n);

}  // namespace ycore::enc
