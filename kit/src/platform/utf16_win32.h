// Names and text between the kit's UTF-8 and the UTF-16 of Windows's wide
// calls, which take any name the file system can hold and any letter the
// console shows (the "ANSI" calls take only the system code page's letters
// and put others in their place).
#pragma once

#include <windows.h>

#include <string>

namespace bgi::platform {

// Text that is not valid UTF-8 is taken in the system code page, as an
// "ANSI" call would take it: bytes from an editor that saves in it.
inline std::wstring utf16(const std::string& name)
{
    if (name.empty())
        return {};
    const int size = static_cast<int>(name.size());
    for (const UINT code_page : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
        const DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int n = MultiByteToWideChar(code_page, flags, name.data(), size, nullptr, 0);
        if (n <= 0)
            continue;
        std::wstring wide(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(code_page, flags, name.data(), size, wide.data(), n);
        return wide;
    }
    return {};
}

inline std::string utf8(const wchar_t* name, std::size_t length)
{
    if (length == 0)
        return {};
    const int size = static_cast<int>(length);
    const int n = WideCharToMultiByte(CP_UTF8, 0, name, size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, size, out.data(), n, nullptr, nullptr);
    return out;
}

inline std::string utf8(const std::wstring& name)
{
    return utf8(name.data(), name.size());
}

} // namespace bgi::platform
