/*
 * Helpers around Win32 calls that share no state: UTF-8 text to UTF-16, the last failure put in
 * words, pixels made into an icon, and the console window's place. The failure text depends on the
 * Wine check, because a missing display there explains more than the system's own code. The others
 * stand alone and report failure by an empty or null result.
 */
#include "window/win32/win32_system.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace bgi {

std::wstring widen(const std::string& s)
{
    if (s.empty())
        return {};
    // The first call only measures. The length is passed explicitly, so no terminator is counted.
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

bool under_wine()
{
    // Wine's ntdll exports this function and Windows' own does not. The handle adds no reference,
    // so nothing is released.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::string last_error(const char* what)
{
    // Read before anything else, since later calls can overwrite the thread's error code.
    const DWORD code = GetLastError();
    // Under Wine with no display named, every window fails: say that.
    const auto named = [](const char* v) { return v && *v; };
    if (under_wine() && !named(std::getenv("DISPLAY")) && !named(std::getenv("WAYLAND_DISPLAY")))
        return "there is no display (DISPLAY is not set)";
    wchar_t* text = nullptr;
    // The system allocates the buffer, hence the pointer's address and LocalFree below. Inserts
    // stay as they are because no arguments are passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words;
    if (n && text) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        words.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), words.data(), size, nullptr, nullptr);
        // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes
        // "Access is denied", ready for " (error 5)".
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                                  words.back() == '.'))
            words.pop_back();
    }
    if (text)
        LocalFree(text);
    return std::string(what) + ": " + (words.empty() ? "Windows error" : words) + " (error " + std::to_string(code) +
           ")";
}

HICON make_icon(const Icon& icon)
{
    BITMAPV5HEADER h{};
    h.bV5Size = sizeof h;
    h.bV5Width = icon.width;
    h.bV5Height = -icon.height; // rows top-down
    h.bV5Planes = 1;
    h.bV5BitCount = 32;
    h.bV5Compression = BI_BITFIELDS;
    // The masks describe 0xAARRGGBB pixels, so argb can be copied in unconverted; it must hold no
    // more than width times height of them.
    h.bV5RedMask = 0x00FF0000;
    h.bV5GreenMask = 0x0000FF00;
    h.bV5BlueMask = 0x000000FF;
    h.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC dc = GetDC(nullptr);
    const HBITMAP colour =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, dc);
    const HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, nullptr);
    HICON made = nullptr;
    if (colour && mask && bits) {
        std::copy(icon.argb.begin(), icon.argb.end(), static_cast<std::uint32_t*>(bits));
        ICONINFO info{TRUE, 0, 0, mask, colour};
        made = CreateIconIndirect(&info); // copies both bitmaps
    }
    // Deleted whether or not the icon was made; the caller owns only the icon, to be freed with
    // DestroyIcon.
    if (colour)
        DeleteObject(colour);
    if (mask)
        DeleteObject(mask);
    return made;
}

std::optional<ConsoleView> console_in_view()
{
    const HWND console = GetConsoleWindow();
    RECT r;
    // A minimized window is ruled out because its rectangle is not where the user sees it.
    if (!console || !IsWindowVisible(console) || IsIconic(console) || !GetWindowRect(console, &r))
        return std::nullopt;
    MONITORINFO m{};
    m.cbSize = sizeof m;
    if (!GetMonitorInfoW(MonitorFromWindow(console, MONITOR_DEFAULTTONEAREST), &m))
        return std::nullopt;
    const RECT& w = m.rcWork;
    return ConsoleView{{r.left, r.top, r.right, r.bottom}, {w.left, w.top, w.right, w.bottom}};
}

} // namespace bgi
