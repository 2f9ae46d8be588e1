#include "core/result_codes.h"

#include <cerrno>

namespace ycore {
namespace {

// The library's codes -1 to -34, in order, then the outside origins -90 to
// -97: one list for the 8-bit and the 16-bit table.
#define Y_LIBRARY_MESSAGES(X)                                           \
  X("Operation failed")                                                 \
  X("Core error occurred")                                              \
  X("Attempted to reference a NULL object")                             \
  X("Out of memory")                                                    \
  X("Operation is not implemented")                                     \
  X("Operation is not supported")                                       \
  X("Attempted to execute operation that is not valid for the object")  \
  X("Overflow occurred")                                                \
  X("Access with index was out of range")                               \
  X("Invalid argument")                                                 \
  X("Argument is NULL")                                                 \
  X("Argument is out of range")                                         \
  X("Argument format is invalid")                                       \
  X("IO error occurred")                                                \
  X("Unexpected end of stream")                                         \
  X("Argument is an invalid enum value")                                \
  X("Arithmetic error occurred")                                        \
  X("The cast is invalid")                                              \
  X("Directory not found")                                              \
  X("Drive not found")                                                  \
  X("File not found")                                                   \
  X("Error loading module from file")                                   \
  X("Path is too long")                                                 \
  X("Security error occurred")                                          \
  X("The wait completed due to an abandoned mutex")                     \
  X("Module has invalid format")                                        \
  X("Module not found")                                                 \
  X("Entry point not found in a module")                                \
  X("File or stream format is invalid")                                 \
  X("Operation timed out")                                              \
  X("Socket error occurred")                                            \
  X("Key not found")                                                    \
  X("One or more errors occurred")                                      \
  X("Operation canceled")

#define Y_OUTSIDE_MESSAGES(X)  \
  X("External error occurred") \
  X("Win32 error occurred")    \
  X("COM error occurred")      \
  X("CLR error occurred")      \
  X("Sys error occurred")      \
  X("MacOS error occurred")    \
  X("C++ error occurred")      \
  X("JVM error occurred")

#define Y_NARROW(text) text,
#define Y_WIDE(text) u"" text,
constexpr const char *kMessages[] = {Y_LIBRARY_MESSAGES(Y_NARROW)};
constexpr const char16_t *kMessagesW[] = {Y_LIBRARY_MESSAGES(Y_WIDE)};
constexpr const char *kOutsideMessages[] = {Y_OUTSIDE_MESSAGES(Y_NARROW)};
constexpr const char16_t *kOutsideMessagesW[] = {Y_OUTSIDE_MESSAGES(Y_WIDE)};
#undef Y_NARROW
#undef Y_WIDE

static_assert(sizeof kMessages / sizeof kMessages[0] == 34);
static_assert(sizeof kOutsideMessages / sizeof kOutsideMessages[0] == 8);

template <typename Char>
const Char *DefaultMessage(YResult code, const Char *const *library, const Char *const *outside,
                           const Char *empty, const Char *unknown) {
  if (code >= 0) return empty;
  if (code >= -34) return library[-code - 1];
  if (code <= -90 && code >= -97) return outside[-code - 90];
  return unknown;
}

// One row of a mapping table: an inclusive range of outside codes.
struct Row {
  int64_t first, last;
  YResult code;
  bool param;
};

// Rows are searched in order, so a later range gives way to earlier single codes.
template <size_t N>
YResult Map(const Row (&rows)[N], int64_t value, bool *pPassParam) {
  for (const Row &row : rows) {
    if (value >= row.first && value <= row.last) {
      *pPassParam = row.param;
      return row.code;
    }
  }
  *pPassParam = false;
  return 0;
}

constexpr Row kWin32Rows[] = {
    {1, 1, -6, false},        {50, 50, -6, false},
    {2, 2, -21, true},        {3, 3, -19, true},
    {4, 4, -14, false},       {16, 17, -14, false},       {19, 19, -14, false},
    {21, 21, -14, false},     {25, 25, -14, false},       {29, 30, -14, false},
    {33, 33, -14, false},     {39, 39, -14, false},       {51, 51, -14, false},
    {53, 55, -14, false},     {67, 67, -14, false},       {80, 80, -14, false},
    {82, 82, -14, false},     {88, 88, -14, false},       {108, 110, -14, false},
    {112, 112, -14, false},   {132, 132, -14, false},     {183, 183, -14, false},
    {223, 223, -14, false},   {995, 997, -14, false},
    {5, 5, -24, false},       {32, 32, -24, false},       {65, 65, -24, false},
    {6, 6, -10, false},       {87, 87, -10, false},       {122, 122, -10, false},
    {160, 161, -10, false},
    {8, 8, -4, false},        {14, 14, -4, false},
    {15, 15, -20, true},      {38, 38, -15, false},
    {111, 111, -23, true},    {206, 206, -23, true},
    {120, 120, -5, false},
    {121, 121, -30, false},   {258, 258, -30, false},     {594, 594, -30, false},
    {1053, 1053, -30, false}, {1121, 1121, -30, false},   {1460, 1460, -30, false},
    {5910, 5910, -30, false}, {7012, 7012, -30, false},   {7040, 7040, -30, false},
    {8014, 8014, -30, false}, {9705, 9705, -30, false},   {13805, 13805, -30, false},
    {126, 126, -27, true},    {127, 127, -28, true},      {193, 193, -26, true},
    {534, 534, -8, false},
    {1223, 1223, -34, false}, {1818, 1818, -34, false},
    {10103, 10103, -34, false}, {10111, 10111, -34, false},
    {10000, 11999, -31, false},
};

// By meaning: the table the library was made with numbers errno another way
// above 34 (EDEADLK, ENAMETOOLONG, ENOLCK, ENOSYS, ENOTEMPTY, EILSEQ).
constexpr Row kErrnoRows[] = {
    {EPERM, EPERM, -24, false},     {EACCES, EACCES, -24, false},
    {ENOENT, ENOENT, -21, true},
    {EIO, EIO, -14, false},         {ENXIO, ENXIO, -14, false},
    {EBUSY, EBUSY, -14, false},     {EEXIST, EEXIST, -14, false},
    {EXDEV, EXDEV, -14, false},     {ENODEV, ENODEV, -14, false},
    {ENOTDIR, ENOTDIR, -14, false}, {EISDIR, EISDIR, -14, false},
    {ENFILE, ENFILE, -14, false},   {EMFILE, EMFILE, -14, false},
    {ENOTTY, ENOTTY, -14, false},   {EFBIG, EFBIG, -14, false},
    {ENOSPC, ENOSPC, -14, false},   {ESPIPE, ESPIPE, -14, false},
    {EROFS, EROFS, -14, false},     {EMLINK, EMLINK, -14, false},
    {EPIPE, EPIPE, -14, false},     {EDEADLK, EDEADLK, -14, false},
    {ENOLCK, ENOLCK, -14, false},   {ENOTEMPTY, ENOTEMPTY, -14, false},
    {E2BIG, E2BIG, -10, false},     {EINVAL, EINVAL, -10, false},
    {ENOMEM, ENOMEM, -4, false},
    {EDOM, EDOM, -12, false},
    {ERANGE, ERANGE, -17, false},
    {ENAMETOOLONG, ENAMETOOLONG, -23, true},
    {ENOSYS, ENOSYS, -6, false},
    {EILSEQ, EILSEQ, -13, false},
};

constexpr Row kHResultRows[] = {
    {0x80004001, 0x80004001, -5, false},  {0x800300FE, 0x800300FE, -5, false},
    {0x80004005, 0x80004005, -1, false},
    {0x80004021, 0x80004021, -6, false},
    {0x8000401E, 0x8000401E, -30, false}, {0x8000402A, 0x8000402A, -30, false},
    {0x8001011F, 0x8001011F, -30, false}, {0x8004E006, 0x8004E006, -30, false},
    {0x8004E024, 0x8004E024, -30, false}, {0x8010000A, 0x8010000A, -30, false},
    {0x80010002, 0x80010002, -34, false}, {0x80100002, 0x80100002, -34, false},
    {0x80100012, 0x80100012, -34, false}, {0x8010006E, 0x8010006E, -34, false},
    {0x80030002, 0x80030002, -21, true},
    {0x80030003, 0x80030003, -19, true},
    {0x80030004, 0x80030004, -14, false}, {0x80030013, 0x80030013, -14, false},
    {0x80030019, 0x80030019, -14, false}, {0x8003001D, 0x8003001E, -14, false},
    {0x80030021, 0x80030021, -14, false}, {0x80030050, 0x80030050, -14, false},
    {0x80030070, 0x80030070, -14, false}, {0x80030100, 0x80030100, -14, false},
    {0x80030103, 0x80030103, -14, false},
    {0x80030005, 0x80030005, -24, false}, {0x80030020, 0x80030020, -24, false},
    {0x80030008, 0x80030008, -4, false},
    {0x80030057, 0x80030057, -10, false}, {0x800300FC, 0x800300FC, -10, false},
};

// One status per row.
#define Y_MAC(status, code, param) {status, status, code, param}
constexpr Row kMacRows[] = {
    Y_MAC(-1429, -14, false), Y_MAC(-1425, -14, false), Y_MAC(-1407, -14, false),
    Y_MAC(-1310, -14, false), Y_MAC(-1309, -14, false), Y_MAC(-1306, -14, false),
    Y_MAC(-1303, -14, false), Y_MAC(-1302, -14, false), Y_MAC(-189, -14, false),
    Y_MAC(-124, -14, false), Y_MAC(-123, -14, false), Y_MAC(-65, -14, false),
    Y_MAC(-60, -14, false), Y_MAC(-59, -14, false), Y_MAC(-58, -14, false),
    Y_MAC(-57, -14, false), Y_MAC(-56, -14, false), Y_MAC(-55, -14, false),
    Y_MAC(-53, -14, false), Y_MAC(-52, -14, false), Y_MAC(-48, -14, false),
    Y_MAC(-47, -14, false), Y_MAC(-46, -14, false), Y_MAC(-45, -14, false),
    Y_MAC(-44, -14, false), Y_MAC(-42, -14, false), Y_MAC(-40, -14, false),
    Y_MAC(-38, -14, false), Y_MAC(-36, -14, false), Y_MAC(-34, -14, false),
    Y_MAC(-33, -14, false), Y_MAC(-28, -14, false), Y_MAC(-27, -14, false),
    Y_MAC(-24, -14, false), Y_MAC(-23, -14, false), Y_MAC(-22, -14, false),
    Y_MAC(-21, -14, false), Y_MAC(-20, -14, false), Y_MAC(-19, -14, false),
    Y_MAC(-18, -14, false), Y_MAC(-17, -14, false), Y_MAC(14, -14, false),
    Y_MAC(-2053, -6, false), Y_MAC(-1858, -6, false), Y_MAC(-1426, -6, false),
    Y_MAC(-930, -6, false),
    Y_MAC(-2110, -23, true), Y_MAC(-1410, -23, true),
    Y_MAC(-2402, -34, false), Y_MAC(-128, -34, false),
    Y_MAC(-120, -19, true),
    Y_MAC(-620, -4, false), Y_MAC(-108, -4, false), Y_MAC(25, -4, false),
    Y_MAC(-190, -12, false), Y_MAC(-92, -12, false),
    Y_MAC(-64, -20, true), Y_MAC(-35, -20, true),
    Y_MAC(-29276, -24, false), Y_MAC(-61, -24, false), Y_MAC(-54, -24, false),
    Y_MAC(-49, -24, false), Y_MAC(7, -24, false),
    Y_MAC(-2111, -10, false), Y_MAC(-50, -10, false), Y_MAC(-37, -10, false),
    Y_MAC(-2021, -21, true), Y_MAC(-43, -21, true),
    Y_MAC(-39, -15, false),
    Y_MAC(-4, -5, false), Y_MAC(12, -5, false),
    Y_MAC(-2702, -8, false), Y_MAC(6, -8, false),
    Y_MAC(-30393, -30, false), Y_MAC(-29296, -30, false), Y_MAC(-13001, -30, false),
    Y_MAC(-6971, -30, false), Y_MAC(-3259, -30, false), Y_MAC(-2415, -30, false),
};
#undef Y_MAC

constexpr Row kMachRows[] = {
    {3, 3, -14, false},   {4, 4, -10, false},   {15, 15, -10, false}, {17, 17, -10, false},
    {5, 5, -1, false},    {8, 8, -24, false},   {18, 18, -12, false}, {46, 46, -7, false},
    {49, 49, -30, false},
};

}  // namespace

const char *ResultDefaultMessage(YResult code) {
  return DefaultMessage<char>(code, kMessages, kOutsideMessages, "", "Unknown error occurred");
}

const char16_t *ResultDefaultMessageW(YResult code) {
  return DefaultMessage<char16_t>(code, kMessagesW, kOutsideMessagesW, u"",
                                  u"Unknown error occurred");
}

const char *ResultArgumentMessage(YResult code) {
  switch (code) {
    case -10: return "Argument is invalid";
    case -11: return "Argument is NULL";
    case -12: return "Argument is out of range";
    case -16: return "Invalid enum value";
    default: return nullptr;
  }
}

YResult ResultFromWin32(uint32_t win32Code, bool *pPassParam) {
  return Map(kWin32Rows, win32Code, pPassParam);
}

YResult ResultFromErrno(int32_t err, bool enoentIsDirectory, bool *pPassParam) {
  YResult code = Map(kErrnoRows, err, pPassParam);
  return code == -21 && enoentIsDirectory ? -19 : code;
}

YResult ResultFromHResult(uint32_t hr, bool *pPassParam) {
  return Map(kHResultRows, hr, pPassParam);
}

YResult ResultFromMacStatus(int32_t status, bool *pPassParam) {
  return Map(kMacRows, status, pPassParam);
}

YResult ResultFromMach(int32_t machCode, bool *pPassParam) {
  return Map(kMachRows, machCode, pPassParam);
}

}  // namespace ycore
