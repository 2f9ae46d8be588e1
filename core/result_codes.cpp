#include "core/result_codes.h"

namespace ycore {
namespace {

constexpr const char *kMessages[] = {
    "Operation failed",                                   // -1
    "Core error occurred",                                // -2
    "Attempted to reference a NULL object",               // -3
    "Out of memory",                                      // -4
    "Operation is not implemented",                       // -5
    "Operation is not supported",                         // -6
    "Attempted to execute operation that is not valid for the object",  // -7
    "Overflow occurred",                                  // -8
    "Access with index was out of range",                 // -9
    "Invalid argument",                                   // -10
    "Argument is NULL",                                   // -11
    "Argument is out of range",                           // -12
    "Argument format is invalid",                         // -13
    "IO error occurred",                                  // -14
    "Unexpected end of stream",                           // -15
    "Argument is an invalid enum value",                  // -16
    "Arithmetic error occurred",                          // -17
    "The cast is invalid",                                // -18
    "Directory not found",                                // -19
    "Drive not found",                                    // -20
    "File not found",                                     // -21
    "Error loading module from file",                     // -22
    "Path is too long",                                   // -23
    "Security error occurred",                            // -24
    "The wait completed due to an abandoned mutex",       // -25
    "Module has invalid format",                          // -26
    "Module not found",                                   // -27
    "Entry point not found in a module",                  // -28
    "File or stream format is invalid",                   // -29
    "Operation timed out",                                // -30
    "Socket error occurred",                              // -31
    "Key not found",                                      // -32
    "One or more errors occurred",                        // -33
    "Operation canceled",                                 // -34
};

constexpr const char *kOutsideMessages[] = {
    "External error occurred", "Win32 error occurred", "COM error occurred",
    "CLR error occurred",      "Sys error occurred",   "MacOS error occurred",
    "C++ error occurred",      "JVM error occurred",
};

struct Win32Row {
  uint32_t first, last;  // inclusive range of Windows codes
  YResult code;
  bool param;
};

// Searched in order; the socket range comes last so that its exceptions win.
constexpr Win32Row kWin32Rows[] = {
    {1, 1, -6, false},       {50, 50, -6, false},
    {2, 2, -21, true},       {3, 3, -19, true},
    {4, 4, -14, false},      {16, 17, -14, false},     {19, 19, -14, false},
    {21, 21, -14, false},    {25, 25, -14, false},     {29, 30, -14, false},
    {33, 33, -14, false},    {39, 39, -14, false},     {51, 51, -14, false},
    {53, 55, -14, false},    {67, 67, -14, false},     {80, 80, -14, false},
    {82, 82, -14, false},    {88, 88, -14, false},     {108, 110, -14, false},
    {112, 112, -14, false},  {132, 132, -14, false},   {183, 183, -14, false},
    {223, 223, -14, false},  {995, 997, -14, false},
    {5, 5, -24, false},      {32, 32, -24, false},     {65, 65, -24, false},
    {6, 6, -10, false},      {87, 87, -10, false},     {122, 122, -10, false},
    {160, 161, -10, false},
    {8, 8, -4, false},       {14, 14, -4, false},
    {15, 15, -20, true},     {38, 38, -15, false},
    {111, 111, -23, true},   {206, 206, -23, true},
    {120, 120, -5, false},
    {121, 121, -30, false},  {258, 258, -30, false},   {594, 594, -30, false},
    {1053, 1053, -30, false}, {1121, 1121, -30, false}, {1460, 1460, -30, false},
    {5910, 5910, -30, false}, {7012, 7012, -30, false}, {7040, 7040, -30, false},
    {8014, 8014, -30, false}, {9705, 9705, -30, false}, {13805, 13805, -30, false},
    {126, 126, -27, true},   {127, 127, -28, true},    {193, 193, -26, true},
    {534, 534, -8, false},
    {1223, 1223, -34, false}, {1818, 1818, -34, false},
    {10103, 10103, -34, false}, {10111, 10111, -34, false},
    {10000, 11999, -31, false},
};

}  // namespace

const char *ResultDefaultMessage(YResult code) {
  if (code <= -1 && code >= -34) return kMessages[-code - 1];
  if (code <= -90 && code >= -97) return kOutsideMessages[-code - 90];
  return "Unknown error occurred";
}

YResult ResultFromWin32(uint32_t win32Code, bool *pPassParam) {
  for (const Win32Row &row : kWin32Rows) {
    if (win32Code >= row.first && win32Code <= row.last) {
      *pPassParam = row.param;
      return row.code;
    }
  }
  *pPassParam = false;
  return 0;
}

}  // namespace ycore
