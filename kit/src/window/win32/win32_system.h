// What the Win32 backend asks of the system beyond its window: UTF-16
// text, the system's words for a failure, an icon from pixels, and the
// console's window.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "draw/rect.h"

#include "window/icon.h"

namespace bgi {

std::wstring widen(const std::string& s);

// Whether this is Wine, which draws through an X server or Wayland.
bool under_wine();

// What failed and why, in the system's words and with its number.
std::string last_error(const char* what);

// The icon's pixels as a Windows icon; nullptr if it cannot be made.
HICON make_icon(const Icon& icon);

// The console's window on the screen, and the usable part of its monitor,
// when the process's console is a window on view (started by a double
// click, by start, or from cmd); nothing when it has none (a terminal
// under Wine, a pseudo console, no console at all).
struct ConsoleView {
    Rect window, work;
};
std::optional<ConsoleView> console_in_view();

} // namespace bgi
