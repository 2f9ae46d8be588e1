/*
 * Supplies the default message texts of the result codes and translates error numbers of Win32,
 * errno, HRESULT, Mac status and Mach into result codes. The texts come from a table generated
 * from the code list, in narrow and wide form, and are picked by row. Each translation hands its
 * own constant table to one shared linear search, which returns the code of the first matching row
 * and a flag stored with it. A number without a row gives 0, so the caller must read 0 as "no
 * translation" and choose a fallback. The tables are constant, so the functions share no changing
 * state and can be called in any order.
 */
#include "core/result_codes.h"

#include <cerrno>
#include <iterator>
#include <type_traits>

namespace ycore {
namespace {

// The default messages of both widths, by row of the result codes.
struct Message {
  // Both pointers refer to string literals, which live as long as the program, so callers may keep
  // a returned text and must not free it.
  const char *narrow;
  const char16_t *wide;
};
// The list macro yields one row per result code, in list order, which is the order the row lookup
// relies on. The empty u"" literal joins with the message literal and makes it wide, so each
// message must be a plain string literal. The extra last row is the text for an unknown code.
constexpr Message kMessages[] = {
#define Y_MESSAGE(name, value, message) {message, u"" message},
    Y_RESULT_CODES(Y_MESSAGE)
#undef Y_MESSAGE
    {"Unknown error occurred", u"Unknown error occurred"},
};
// One row per code plus the unknown row: adding or dropping a row by hand breaks the build instead
// of shifting the lookup.
static_assert(std::size(kMessages) == kResultCodeCount + 1);

// The empty text for 0 and above.
constexpr Message kSuccessMessage = {"", u""};

// Instantiated for char and char16_t, so that both widths share one choice of row and cannot drift
// apart.
template <class Ch>
const Ch *DefaultMessage(YResult code) {
  // The sign is tested first, so only negative codes reach the row lookup; 0 and positive results
  // get the empty text, not a null pointer.
  const Message &m = code >= 0 ? kSuccessMessage : kMessages[ResultCodeRow(code)];
  // The choice must be made at compile time: the two members have different pointer types, and an
  // ordinary if would have to compile both returns for each width.
  if constexpr (std::is_same_v<Ch, char>)
    return m.narrow;
  else
    return m.wide;
}

// One row of a mapping table: an inclusive range of outside codes.
struct Row {
  // 64 bits hold both kinds of input without a change of sign: an unsigned HRESULT such as
  // 0x80004005 stays the positive 2147500037, and a Mac status such as -43 stays negative.
  int64_t first, last;
  YResult code;
  // Handed to the caller together with the code. It is true in the rows for files, directories,
  // drives, modules and entry points not found, for too long paths and for bad module formats, and
  // false in the others.
  bool param;
};

// Rows are searched in order, so a later range gives way to earlier single codes.
template <size_t N>
YResult Map(const Row (&rows)[N], int64_t value, bool *pPassParam) {
  for (const Row &row : rows) {
    // Both ends belong to the range, so a single code is written as a row with equal ends.
    if (value >= row.first && value <= row.last) {
      *pPassParam = row.param;
      return row.code;
    }
  }
  *pPassParam = false;
  // The flag is cleared as well, so the caller's variable is set on either way out. No table has a
  // row for 0, so an outside success code also ends here.
  return 0;
}

// The wide socket range has to stay last. 10103 and 10111 lie inside it but have rows of their own
// above, so 10103 gives kCanceled while 10060 falls through to kSocketError. Moved to the top, the
// range would hide both.
constexpr Row kWin32Rows[] = {
    {1, 1, kNotSupported, false},          {50, 50, kNotSupported, false},
    {2, 2, kFileNotFound, true},           {3, 3, kDirectoryNotFound, true},
    {4, 4, kIOError, false},               {16, 17, kIOError, false},
    {19, 19, kIOError, false},             {21, 21, kIOError, false},
    {25, 25, kIOError, false},             {29, 30, kIOError, false},
    {33, 33, kIOError, false},             {39, 39, kIOError, false},
    {51, 51, kIOError, false},             {53, 55, kIOError, false},
    {67, 67, kIOError, false},             {80, 80, kIOError, false},
    {82, 82, kIOError, false},             {88, 88, kIOError, false},
    {108, 110, kIOError, false},           {112, 112, kIOError, false},
    {132, 132, kIOError, false},           {183, 183, kIOError, false},
    {223, 223, kIOError, false},           {995, 997, kIOError, false},
    {5, 5, kSecurityError, false},         {32, 32, kSecurityError, false},
    {65, 65, kSecurityError, false},       {6, 6, kInvalidArgument, false},
    {87, 87, kInvalidArgument, false},     {122, 122, kInvalidArgument, false},
    {160, 161, kInvalidArgument, false},   {8, 8, kOutOfMemory, false},
    {14, 14, kOutOfMemory, false},         {15, 15, kDriveNotFound, true},
    {38, 38, kEndOfStream, false},         {111, 111, kPathTooLong, true},
    {206, 206, kPathTooLong, true},        {120, 120, kNotImplemented, false},
    {121, 121, kTimeout, false},           {258, 258, kTimeout, false},
    {594, 594, kTimeout, false},           {1053, 1053, kTimeout, false},
    {1121, 1121, kTimeout, false},         {1460, 1460, kTimeout, false},
    {5910, 5910, kTimeout, false},         {7012, 7012, kTimeout, false},
    {7040, 7040, kTimeout, false},         {8014, 8014, kTimeout, false},
    {9705, 9705, kTimeout, false},         {13805, 13805, kTimeout, false},
    {126, 126, kModuleNotFound, true},     {127, 127, kEntryPointNotFound, true},
    {193, 193, kBadModuleFormat, true},    {534, 534, kOverflow, false},
    {1223, 1223, kCanceled, false},        {1818, 1818, kCanceled, false},
    {10103, 10103, kCanceled, false},      {10111, 10111, kCanceled, false},
    {10000, 11999, kSocketError, false},
};

// By meaning: the table the library was made with numbers errno another way
// above 34 (EDEADLK, ENAMETOOLONG, ENOLCK, ENOSYS, ENOTEMPTY, EILSEQ).
constexpr Row kErrnoRows[] = {
    {EPERM, EPERM, kSecurityError, false},
    {EACCES, EACCES, kSecurityError, false},
    {ENOENT, ENOENT, kFileNotFound, true},
    {EIO, EIO, kIOError, false},
    {ENXIO, ENXIO, kIOError, false},
    {EBUSY, EBUSY, kIOError, false},
    {EEXIST, EEXIST, kIOError, false},
    {EXDEV, EXDEV, kIOError, false},
    {ENODEV, ENODEV, kIOError, false},
    {ENOTDIR, ENOTDIR, kIOError, false},
    {EISDIR, EISDIR, kIOError, false},
    {ENFILE, ENFILE, kIOError, false},
    {EMFILE, EMFILE, kIOError, false},
    {ENOTTY, ENOTTY, kIOError, false},
    {EFBIG, EFBIG, kIOError, false},
    {ENOSPC, ENOSPC, kIOError, false},
    {ESPIPE, ESPIPE, kIOError, false},
    {EROFS, EROFS, kIOError, false},
    {EMLINK, EMLINK, kIOError, false},
    {EPIPE, EPIPE, kIOError, false},
    {EDEADLK, EDEADLK, kIOError, false},
    {ENOLCK, ENOLCK, kIOError, false},
    {ENOTEMPTY, ENOTEMPTY, kIOError, false},
    {E2BIG, E2BIG, kInvalidArgument, false},
    {EINVAL, EINVAL, kInvalidArgument, false},
    {ENOMEM, ENOMEM, kOutOfMemory, false},
    {EDOM, EDOM, kArgumentOutOfRange, false},
    {ERANGE, ERANGE, kArithmetic, false},
    {ENAMETOOLONG, ENAMETOOLONG, kPathTooLong, true},
    {ENOSYS, ENOSYS, kNotSupported, false},
    {EILSEQ, EILSEQ, kBadFormat, false},
};

// The constants are unsigned, so they are positive in the 64-bit fields. Matching is on the whole
// number, not on its facility or code part: 0x80070005, which wraps Win32 code 5, has no row and
// gives 0.
constexpr Row kHResultRows[] = {
    {0x80004001, 0x80004001, kNotImplemented, false},
    {0x800300FE, 0x800300FE, kNotImplemented, false},
    {0x80004005, 0x80004005, kFailed, false},
    {0x80004021, 0x80004021, kNotSupported, false},
    {0x8000401E, 0x8000401E, kTimeout, false},
    {0x8000402A, 0x8000402A, kTimeout, false},
    {0x8001011F, 0x8001011F, kTimeout, false},
    {0x8004E006, 0x8004E006, kTimeout, false},
    {0x8004E024, 0x8004E024, kTimeout, false},
    {0x8010000A, 0x8010000A, kTimeout, false},
    {0x80010002, 0x80010002, kCanceled, false},
    {0x80100002, 0x80100002, kCanceled, false},
    {0x80100012, 0x80100012, kCanceled, false},
    {0x8010006E, 0x8010006E, kCanceled, false},
    {0x80030002, 0x80030002, kFileNotFound, true},
    {0x80030003, 0x80030003, kDirectoryNotFound, true},
    {0x80030004, 0x80030004, kIOError, false},
    {0x80030013, 0x80030013, kIOError, false},
    {0x80030019, 0x80030019, kIOError, false},
    {0x8003001D, 0x8003001E, kIOError, false},
    {0x80030021, 0x80030021, kIOError, false},
    {0x80030050, 0x80030050, kIOError, false},
    {0x80030070, 0x80030070, kIOError, false},
    {0x80030100, 0x80030100, kIOError, false},
    {0x80030103, 0x80030103, kIOError, false},
    {0x80030005, 0x80030005, kSecurityError, false},
    {0x80030020, 0x80030020, kSecurityError, false},
    {0x80030008, 0x80030008, kOutOfMemory, false},
    {0x80030057, 0x80030057, kInvalidArgument, false},
    {0x800300FC, 0x800300FC, kInvalidArgument, false},
};

// One status per row.
#define Y_MAC(status, code, param) {status, status, code, param}
// Statuses are signed and most are negative, but a few rows are for positive ones, such as 6 for
// kOverflow and 25 for kOutOfMemory. A sign must therefore not be dropped or flipped before the
// search.
constexpr Row kMacRows[] = {
    Y_MAC(-1429, kIOError, false),           Y_MAC(-1425, kIOError, false),
    Y_MAC(-1407, kIOError, false),           Y_MAC(-1310, kIOError, false),
    Y_MAC(-1309, kIOError, false),           Y_MAC(-1306, kIOError, false),
    Y_MAC(-1303, kIOError, false),           Y_MAC(-1302, kIOError, false),
    Y_MAC(-189, kIOError, false),            Y_MAC(-124, kIOError, false),
    Y_MAC(-123, kIOError, false),            Y_MAC(-65, kIOError, false),
    Y_MAC(-60, kIOError, false),             Y_MAC(-59, kIOError, false),
    Y_MAC(-58, kIOError, false),             Y_MAC(-57, kIOError, false),
    Y_MAC(-56, kIOError, false),             Y_MAC(-55, kIOError, false),
    Y_MAC(-53, kIOError, false),             Y_MAC(-52, kIOError, false),
    Y_MAC(-48, kIOError, false),             Y_MAC(-47, kIOError, false),
    Y_MAC(-46, kIOError, false),             Y_MAC(-45, kIOError, false),
    Y_MAC(-44, kIOError, false),             Y_MAC(-42, kIOError, false),
    Y_MAC(-40, kIOError, false),             Y_MAC(-38, kIOError, false),
    Y_MAC(-36, kIOError, false),             Y_MAC(-34, kIOError, false),
    Y_MAC(-33, kIOError, false),             Y_MAC(-28, kIOError, false),
    Y_MAC(-27, kIOError, false),             Y_MAC(-24, kIOError, false),
    Y_MAC(-23, kIOError, false),             Y_MAC(-22, kIOError, false),
    Y_MAC(-21, kIOError, false),             Y_MAC(-20, kIOError, false),
    Y_MAC(-19, kIOError, false),             Y_MAC(-18, kIOError, false),
    Y_MAC(-17, kIOError, false),             Y_MAC(14, kIOError, false),
    Y_MAC(-2053, kNotSupported, false),      Y_MAC(-1858, kNotSupported, false),
    Y_MAC(-1426, kNotSupported, false),      Y_MAC(-930, kNotSupported, false),
    Y_MAC(-2110, kPathTooLong, true),        Y_MAC(-1410, kPathTooLong, true),
    Y_MAC(-2402, kCanceled, false),          Y_MAC(-128, kCanceled, false),
    Y_MAC(-120, kDirectoryNotFound, true),   Y_MAC(-620, kOutOfMemory, false),
    Y_MAC(-108, kOutOfMemory, false),        Y_MAC(25, kOutOfMemory, false),
    Y_MAC(-190, kArgumentOutOfRange, false), Y_MAC(-92, kArgumentOutOfRange, false),
    Y_MAC(-64, kDriveNotFound, true),        Y_MAC(-35, kDriveNotFound, true),
    Y_MAC(-29276, kSecurityError, false),    Y_MAC(-61, kSecurityError, false),
    Y_MAC(-54, kSecurityError, false),       Y_MAC(-49, kSecurityError, false),
    Y_MAC(7, kSecurityError, false),         Y_MAC(-2111, kInvalidArgument, false),
    Y_MAC(-50, kInvalidArgument, false),     Y_MAC(-37, kInvalidArgument, false),
    Y_MAC(-2021, kFileNotFound, true),       Y_MAC(-43, kFileNotFound, true),
    Y_MAC(-39, kEndOfStream, false),         Y_MAC(-4, kNotImplemented, false),
    Y_MAC(12, kNotImplemented, false),       Y_MAC(-2702, kOverflow, false),
    Y_MAC(6, kOverflow, false),              Y_MAC(-30393, kTimeout, false),
    Y_MAC(-29296, kTimeout, false),          Y_MAC(-13001, kTimeout, false),
    Y_MAC(-6971, kTimeout, false),           Y_MAC(-3259, kTimeout, false),
    Y_MAC(-2415, kTimeout, false),
};
#undef Y_MAC

// The same small numbers mean other things in the other tables: 4 is kInvalidArgument here but
// kIOError in the Win32 table. A code must go to the function of the system it came from.
constexpr Row kMachRows[] = {
    {3, 3, kIOError, false},              {4, 4, kInvalidArgument, false},
    {15, 15, kInvalidArgument, false},    {17, 17, kInvalidArgument, false},
    {5, 5, kFailed, false},               {8, 8, kSecurityError, false},
    {18, 18, kArgumentOutOfRange, false}, {46, 46, kInvalidOperation, false},
    {49, 49, kTimeout, false},
};

}  // namespace

// Gives a text for any code, at worst the one for an unknown error, so the result needs no null
// test.
const char *ResultDefaultMessage(YResult code) { return DefaultMessage<char>(code); }

const char16_t *ResultDefaultMessageW(YResult code) { return DefaultMessage<char16_t>(code); }

// Unlike the default messages, this can return null: only codes in the argument message list have
// such a text, and the caller must be ready to do without.
const char *ResultArgumentMessage(YResult code) {
  switch (code) {
// Turns each list entry into a case label, so a code listed twice does not compile.
#define Y_MESSAGE(name, message) \
  case name:                     \
    return message;
    Y_ARGUMENT_MESSAGES(Y_MESSAGE)
#undef Y_MESSAGE
    default:
      return nullptr;
  }
}

// Takes the bare Win32 error number. 2 gives kFileNotFound with the flag true, 112 gives kIOError
// with the flag false.
YResult ResultFromWin32(uint32_t win32Code, bool *pPassParam) {
  return Map(kWin32Rows, win32Code, pPassParam);
}

// The table uses the platform's own errno names, so the numbers follow the system it is built for.
// The number alone cannot tell a missing file from a missing directory, so the caller says which
// one it was looking for.
YResult ResultFromErrno(int32_t err, bool enoentIsDirectory, bool *pPassParam) {
  YResult code = Map(kErrnoRows, err, pPassParam);
  // Only ENOENT maps to kFileNotFound, so enoentIsDirectory changes nothing for other errors. The
  // flag keeps the row's value, true, in both cases.
  return code == kFileNotFound && enoentIsDirectory ? kDirectoryNotFound : code;
}

// The unsigned parameter matters: a negative 32-bit value widened directly to 64 bits would stay
// negative and match no row, while here it becomes the positive number the table holds.
YResult ResultFromHResult(uint32_t hr, bool *pPassParam) {
  return Map(kHResultRows, hr, pPassParam);
}

// The signed parameter keeps negative statuses negative when widened: -43 finds kFileNotFound with
// the flag true.
YResult ResultFromMacStatus(int32_t status, bool *pPassParam) {
  return Map(kMacRows, status, pPassParam);
}

// Covers just a few kernel return codes, for example 49 as kTimeout; others, such as 1, give 0 and
// a false flag.
YResult ResultFromMach(int32_t machCode, bool *pPassParam) {
  return Map(kMachRows, machCode, pPassParam);
}

}  // namespace ycore
