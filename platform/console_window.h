// The process's console, as the debug output asks for it.
//
// A process has a console when one of its standard descriptors is a
// terminal; a console write goes to standard error only while that is a
// terminal itself, as a console write fails on a redirected handle.
#pragma once

namespace yplat {

bool ConsoleWindowPresent();

bool StdErrIsConsole();

}  // namespace yplat
