/* YCore: basic types shared by every public header. */
#ifndef YCORE_BASE_H
#define YCORE_BASE_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
#define Y_EXTERN_C extern "C"
#define Y_BEGIN_DECLS extern "C" {
#define Y_END_DECLS }
#else
#define Y_EXTERN_C
#define Y_BEGIN_DECLS
#define Y_END_DECLS
#endif

#if defined(YCORE_BUILDING)
#define Y_API Y_EXTERN_C __attribute__((visibility("default")))
#else
#define Y_API Y_EXTERN_C
#endif

/* Enum constants are declared from one list per enum, X(Name, Value) rows,
   which the library expands again for the enum's type record. */
#define Y_ENUM_MEMBER(Name, Value) Name = Value,

/* Signed result of nearly every function: 0 or positive is success. */
typedef int32_t YResult;

/* 32-bit truth value: 0 is false, any other value true. */
typedef int32_t YBoolean;

/* 16-bit text is UTF-16. */
typedef char16_t YWChar;

/* Opaque handles: the address of the object they name. */
typedef void *HYObject;
typedef void *HYType;
typedef void *HYString;
typedef void *HYValue;
typedef void *HYCallback;
typedef void *HYPropertyBag;
typedef void *HYStream;
typedef void *HYBuffer;

/* Reads a handle variable that a registration publishes (YModuleRegister,
   YTypeRegister) with acquire ordering, as the first-use pattern of a
   ModuleOf or TypeOf function must:
     if (Y_LOAD_HANDLE(gModule) == NULL) { ... YModuleRegister(Create, &gModule) ... }
     return YObjectGet(Y_LOAD_HANDLE(gModule), phModule); */
#define Y_LOAD_HANDLE(variable) __atomic_load_n(&(variable), __ATOMIC_ACQUIRE)

/* A type's TypeOf function: stores a new reference to the type in *phType. */
typedef YResult (*YTypeOfProc)(HYType *phType);

#endif
