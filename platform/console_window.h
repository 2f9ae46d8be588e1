// The process's console, as the debug output asks for it.
//
// A process has a console when one of its standard descriptors is a
// terminal.
#pragma once

namespace yplat {

bool ConsoleWindowPresent();

}  // namespace yplat
