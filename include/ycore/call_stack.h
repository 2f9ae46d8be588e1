/* YCore: call-stack capture and symbolisation. */
#ifndef YCORE_CALL_STACK_H
#define YCORE_CALL_STACK_H

#include "ycore/base.h"

Y_BEGIN_DECLS

/* The return addresses of the calling thread, innermost first, leaving out skipFrames
   frames above the caller (negative: none), at most 256; a malloc block the caller frees,
   or null with *pFrameCount 0 while capture is off or symbols are not initialised. */
Y_API uint64_t *YCallStackCapture(int32_t skipFrames, uint32_t *pFrameCount);
/* The text of frames, one "   at module!symbol..." line each; a malloc text the caller
   frees, *pLength its length, or null. */
Y_API char *YCallStackToString(const uint64_t *arFrames, int32_t frameCount, uint32_t *pLength);
/* The same as YCallStackToString. */
Y_API char *YCallStackFramesToString(const uint64_t *arFrames, int32_t frameCount,
                                     uint32_t *pLength);
/* The compact text of one address ("module!symbol+0xD" or "module+0xOFFSET"); a malloc
   text the caller frees, or null when no module or symbol holds it. */
Y_API char *YCallStackAddressToString(uint64_t address);
/* Turns full call-stack capture on (non-zero) or off. */
Y_API void YCallStackSetCaptureEnabled(uint32_t value);
/* Non-zero while full capture is off. */
Y_API YBoolean YCallStackIsCaptureDisabled(void);

Y_END_DECLS

#endif
