/* YCore: loaded shared libraries. */
#ifndef YCORE_DLL_H
#define YCORE_DLL_H

#include "ycore/base.h"
#include "ycore/object.h"

/* The handle of a YDll object. */
typedef void *HYDll;

/* A YDll instance: the header, then the system's handle of the library and whether
   disposing the object gives the reference to the library back. */
typedef struct YDll {
  YObject header;
  void *hModule;          /* never null in an object handed out */
  uint32_t ownsReference; /* non-zero: disposal unloads one reference of the library */
} YDll;

Y_BEGIN_DECLS

/* Stores a new reference to the YDll type in *phType. */
Y_API YResult YDllTypeOf(HYType *phType);
/* Loads the library file hFileName into a new YDll that owns its reference. */
Y_API YResult YDllLoadN(HYString hFileName, HYDll *phDll);
/* The address of the exported symbol hName; null (and 0) when the library has none. */
Y_API YResult YDllGetAddressN(HYDll hDll, HYString hName, void **pAddr);
/* The full file name of the loaded library (or program) that holds pAddress. */
Y_API YResult YDllGetFileNameByAddressN(const void *pAddress, HYString *phFileName);

Y_END_DECLS

#endif
