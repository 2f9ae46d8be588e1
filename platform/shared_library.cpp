#include "platform/shared_library.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace yplat {
namespace {

constexpr uint32_t kAccessDenied = 5;
constexpr uint32_t kInvalidHandle = 6;
constexpr uint32_t kModuleNotFound = 126;
constexpr uint32_t kProcNotFound = 127;
constexpr uint32_t kBadExeFormat = 193;
constexpr uint32_t kFileNameTooLong = 206;

// True when the file at path starts as an ELF object of this machine's class.
bool LooksLikeNativeElf(int fd) {
  unsigned char ident[EI_NIDENT];
  ssize_t n = read(fd, ident, sizeof ident);
  return n == static_cast<ssize_t>(sizeof ident) && memcmp(ident, ELFMAG, SELFMAG) == 0 &&
         ident[EI_CLASS] == (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32);
}

// dlopen says why only in text: what the file itself shows decides the
// code, the loader's text only tells a missing symbol from the rest.
uint32_t LoadFailureCode(const char *path, const char *reason) {
  if (strchr(path, '/') != nullptr) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES || errno == EPERM ? kAccessDenied : kModuleNotFound;
    bool elf = LooksLikeNativeElf(fd);
    close(fd);
    if (!elf) return kBadExeFormat;
  }
  if (reason != nullptr && strstr(reason, "undefined symbol") != nullptr) return kProcNotFound;
  return kModuleNotFound;
}

uint32_t CopyName(const char *name, char *buf, size_t size, size_t *pLength) {
  size_t length = strlen(name);
  if (length >= size) return kFileNameTooLong;
  memcpy(buf, name, length + 1);
  *pLength = length;
  return 0;
}

}  // namespace

uint32_t SharedLibraryLoad(const char *path, void **pHandle) {
  *pHandle = nullptr;
  dlerror();
  void *handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return LoadFailureCode(path, dlerror());
  *pHandle = handle;
  return 0;
}

uint32_t SharedLibraryFree(void *handle) { return dlclose(handle) == 0 ? 0 : kInvalidHandle; }

void *SharedLibrarySymbol(void *handle, const char *name) { return dlsym(handle, name); }

uint32_t SharedLibraryFileNameOf(const void *address, char *buf, size_t size, size_t *pLength) {
  Dl_info info;
  link_map *map = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) == 0 ||
      map == nullptr)
    return kModuleNotFound;
  // The program's own map has no name; dladdr would offer argv[0] instead.
  if (map->l_name == nullptr || map->l_name[0] == '\0') {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return kModuleNotFound;
    exe[n] = '\0';
    return CopyName(exe, buf, size, pLength);
  }
  if (map->l_name[0] != '/') {
    char full[PATH_MAX];
    if (realpath(map->l_name, full) != nullptr) return CopyName(full, buf, size, pLength);
  }
  return CopyName(map->l_name, buf, size, pLength);
}

}  // namespace yplat
