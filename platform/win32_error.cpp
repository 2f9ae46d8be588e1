#include "platform/win32_error.h"

#include <cerrno>
#include <cstring>

namespace yplat {
namespace {

struct ErrnoRow {
  int err;
  uint32_t win32;
};

// First row wins in both directions.
constexpr ErrnoRow kRows[] = {
    {ENOENT, 2},         {ENOTDIR, 3},       {EMFILE, 4},
    {ENFILE, 4},         {EACCES, 5},        {EPERM, 5},
    {EISDIR, 5},         {EBADF, 6},         {ENOMEM, 8},
    {ENODEV, 15},        {EXDEV, 17},        {EROFS, 19},
    {EIO, 30},           {EBUSY, 32},        {ENOTSUP, 50},
    {EEXIST, 80},        {EINVAL, 87},       {EPIPE, 109},
    {ENOSPC, 112},       {ENOSYS, 120},      {ESPIPE, 132},
    {ENOTEMPTY, 145},    {ENOEXEC, 193},     {ENAMETOOLONG, 206},
    {EFBIG, 223},        {EOVERFLOW, 534},   {ECANCELED, 1223},
    {ETIMEDOUT, 1460},   {EILSEQ, 1113},
    {EINTR, 995},        {EDEADLK, 1131},    {ELOOP, 1921},
};

// The errno value that maps to a Windows code, 0 when none does.
int ErrnoFromWin32(uint32_t code) {
  for (const ErrnoRow &row : kRows)
    if (row.win32 == code) return row.err;
  return 0;
}

}  // namespace

uint32_t Win32FromErrno(int err) {
  if (err == 0) return kWin32Success;
  for (const ErrnoRow &row : kRows)
    if (row.err == err) return row.win32;
  return 31;  // "a device attached to the system is not functioning"
}

size_t Win32ErrorText(uint32_t code, char *buf, size_t size) {
  if (size == 0) return 0;
  buf[0] = '\0';
  int err = ErrnoFromWin32(code);
  if (err == 0) return 0;
  char tmp[256];
  const char *text = strerror_r(err, tmp, sizeof tmp);  // GNU form
  size_t n = strlen(text);
  if (n >= size) n = size - 1;
  memcpy(buf, text, n);
  buf[n] = '\0';
  return n;
}

}  // namespace yplat
