// What the Win32 backend asks of the system beyond its window: UTF-16
// text, the system's words for a failure, and an icon from pixels.
#pragma once

#include <windows.h>

#include <string>

#include "window/icon.h"

namespace bgi {

std::wstring widen(const std::string& s);

// Whether this is Wine, which draws through an X server or Wayland.
bool under_wine();

// What failed and why, in the system's words and with its number.
std::string last_error(const char* what);

// The icon's pixels as a Windows icon; nullptr if it cannot be made.
HICON make_icon(const Icon& icon);

} // namespace bgi
