// The Win32 backend (user32 and gdi32 only).
//
// The window's thread creates the window, runs its message loop and sleeps
// in GetMessage; the window goes with the thread. A wake-up posts one
// message; a present the core holds back to the next frame waits on a
// one-shot timer. Nothing polls.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <vector>

#include "record/still_image.h"
#include "window/backend.h"
#include "window/beside.h"
#include "window/win32/win32_system.h"
#include "window/window_core.h"

namespace bgi {

namespace {

constexpr UINT wm_wake = WM_APP + 1;
constexpr UINT wm_stop = WM_APP + 2;
constexpr UINT_PTR frame_timer = 1;
constexpr UINT save_command = 0x0010; // below 0xF000, where the system's own commands start
constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const wchar_t* const class_name = L"bgi-window";

constexpr std::pair<WPARAM, Key> named_keys[] = {
    {VK_RETURN, Key::enter},  {VK_ESCAPE, Key::escape},  {VK_BACK, Key::backspace}, {VK_TAB, Key::tab},
    {VK_UP, Key::up},         {VK_DOWN, Key::down},      {VK_LEFT, Key::left},      {VK_RIGHT, Key::right},
    {VK_HOME, Key::home},     {VK_END, Key::end},        {VK_PRIOR, Key::page_up},  {VK_NEXT, Key::page_down},
    {VK_INSERT, Key::insert}, {VK_DELETE, Key::del},     {VK_F1, Key::f1},          {VK_F2, Key::f2},
    {VK_F3, Key::f3},         {VK_F4, Key::f4},          {VK_F5, Key::f5},          {VK_F6, Key::f6},
    {VK_F7, Key::f7},         {VK_F8, Key::f8},          {VK_F9, Key::f9},          {VK_F10, Key::f10},
    {VK_F11, Key::f11},       {VK_F12, Key::f12},        {VK_PAUSE, Key::pause},    {VK_SPACE, Key::space},
    {VK_OEM_PLUS, Key::plus}, {VK_ADD, Key::plus},       {VK_OEM_MINUS, Key::minus}, {VK_SUBTRACT, Key::minus},
    {'0', Key::zero},         {VK_NUMPAD0, Key::zero},
};

// The mouse messages, as the core names them.
struct MouseMessage {
    UINT message;
    MouseButton button;
    Press press;
};
constexpr MouseMessage mouse_messages[] = {
    {WM_LBUTTONDOWN, MouseButton::left, Press::down},   {WM_LBUTTONUP, MouseButton::left, Press::up},
    {WM_LBUTTONDBLCLK, MouseButton::left, Press::double_click},
    {WM_RBUTTONDOWN, MouseButton::right, Press::down},  {WM_RBUTTONUP, MouseButton::right, Press::up},
    {WM_RBUTTONDBLCLK, MouseButton::right, Press::double_click},
    {WM_MBUTTONDOWN, MouseButton::middle, Press::down}, {WM_MBUTTONUP, MouseButton::middle, Press::up},
    {WM_MBUTTONDBLCLK, MouseButton::middle, Press::double_click},
};

bool held(int vk)
{
    return GetKeyState(vk) & 0x8000;
}

// A key as it went down. AltGr is Ctrl and Alt together, and types letters
// of its own; Alt alone comes as a system key.
KeyStroke key_stroke(WPARAM vk, bool system_key)
{
    KeyStroke press;
    for (const auto& [code, key] : named_keys)
        if (code == vk)
            press.key = key;
    if (vk >= 'A' && vk <= 'Z')
        press.letter = static_cast<char>(vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') // the digit row, on every layout
        press.letter = static_cast<char>(vk);
    press.ctrl = held(VK_CONTROL) && !held(VK_MENU);
    press.alt = system_key && held(VK_MENU) && !held(VK_CONTROL);
    press.shift = held(VK_SHIFT);
    return press;
}

class Win32Backend final : public WindowBackend {
public:
    bool make_window(WindowCore& core, const std::string& title, int left, int top, ClientSize size,
                     std::string&) override
    {
        core_ = &core;
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS; // a second click comes as WM_LBUTTONDBLCLK and its kin
        wc.lpfnWndProc = &Win32Backend::procedure;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = class_name;
        // A second window after closegraph finds the class already there.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw std::runtime_error(last_error("cannot register the window class"));
        const SIZE outer = outer_size(size);
        if (!CreateWindowExW(0, class_name, widen(title).c_str(), style, left, top, outer.cx, outer.cy, nullptr,
                             nullptr, instance, this))
            throw std::runtime_error(last_error("cannot create the window"));
        if (HMENU menu = GetSystemMenu(window_, FALSE)) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(menu, MF_STRING, save_command, L"Save image as...");
        }
        return true;
    }

    void show_window() override
    {
        keep_console_in_view();
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }

    // The window goes when its thread ends, as every window of a thread
    // that ends does. DestroyWindow would hide it first, and Wine then
    // waits two seconds for a window manager to confirm the hiding when
    // the X server has none.
    void destroy_window() override {}

    void run() override
    {
        MSG m;
        while (GetMessageW(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }

    void set_client_size(ClientSize size) override
    {
        const SIZE outer = outer_size(size);
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
    }

    void set_title(const std::string& utf8) override { SetWindowTextW(window_, widen(utf8).c_str()); }

    // As the title bar's and the task bar's icon; the system scales it.
    void set_icon(const Icon& icon) override
    {
        icon_.reset(make_icon(icon));
        if (icon_) {
            SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
            SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_.get()));
        }
    }

    void set_full_screen(bool on, ClientSize) override
    {
        if (on) {
            GetWindowRect(window_, &windowed_);
            MONITORINFO m{};
            m.cbSize = sizeof m;
            GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &m);
            const RECT& r = m.rcMonitor;
            SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
            SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
        } else {
            SetWindowLongPtrW(window_, GWL_STYLE, style | WS_VISIBLE);
            SetWindowPos(window_, nullptr, windowed_.left, windowed_.top, windowed_.right - windowed_.left,
                         windowed_.bottom - windowed_.top, SWP_FRAMECHANGED | SWP_NOZORDER);
        }
    }

    void show(const WindowPixels& pixels, const Rect& r) override
    {
        const HDC dc = GetDC(window_);
        blit(dc, pixels, r);
        ReleaseDC(window_, dc);
    }

    float dpi() override
    {
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return static_cast<float>(dpi);
    }

    ClientSize screen() override { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

    void save(const Image& picture, const Colours& colours) override { save_picture(picture, colours, Still::png); }

    void wake() override { PostMessageW(window_, wm_wake, 0, 0); }

    void stop() override { PostMessageW(window_, wm_stop, 0, 0); }

private:
    // A console window of the program's own (a double click, start) keeps
    // its prompt in view: the window opens beside it, not over it.
    void keep_console_in_view()
    {
        const std::optional<ConsoleView> console = console_in_view();
        RECT r;
        if (!console || !GetWindowRect(window_, &r))
            return;
        const Rect at = beside({r.left, r.top, r.right, r.bottom}, console->window, console->work);
        if (at.left != r.left || at.top != r.top)
            SetWindowPos(window_, nullptr, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The window's outer size for a client area of `size`.
    static SIZE outer_size(ClientSize size)
    {
        RECT r{0, 0, size.width, size.height};
        if (!AdjustWindowRectEx(&r, style, FALSE, 0))
            throw std::runtime_error(last_error("cannot size the window"));
        return {r.right - r.left, r.bottom - r.top};
    }

    static LRESULT CALLBACK procedure(HWND w, UINT message, WPARAM wp, LPARAM lp)
    {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Win32Backend*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
            self->window_ = w;
            SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        if (self && self->handle(message, wp, lp))
            return 0;
        return DefWindowProcW(w, message, wp, lp);
    }

    // True when the message is handled here and the default must not run.
    bool handle(UINT message, WPARAM wp, LPARAM lp)
    {
        switch (message) {
        case wm_wake:
        case WM_TIMER:
            if (message == WM_TIMER) {
                KillTimer(window_, frame_timer);
                timer_set_ = false;
            }
            if (const int wait = core_->tick(GetTickCount64()); wait > 0 && !timer_set_) {
                timer_set_ = true;
                SetTimer(window_, frame_timer, static_cast<UINT>(wait), nullptr);
            }
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(window_, &ps);
            const RECT& p = ps.rcPaint;
            blit(dc, core_->pixels(), {p.left, p.top, p.right, p.bottom});
            EndPaint(window_, &ps);
            return true;
        }
        case WM_SIZE:
            core_->resized({LOWORD(lp), HIWORD(lp)});
            return false;
        case WM_CLOSE: core_->close_asked(); return true; // without the close flag the close box does nothing
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == save_command) {
                save_picture(core_->picture_to_save(), core_->canvas().colours(), Still::bmp);
                return true;
            }
            return false;
        case WM_KEYDOWN: return core_->key_down(key_stroke(wp, false)); // TranslateMessage made the WM_CHAR
        case WM_SYSKEYDOWN: {
            // Windows sends F10, and keys with Alt, as system keys. Alt+F4
            // (close) and Alt+Space (the window's menu) stay the system's,
            // as does a key the kit does not take (Alt alone).
            const KeyStroke key = key_stroke(wp, true);
            system_key_taken_ = !(key.alt && (wp == VK_F4 || wp == VK_SPACE)) && core_->key_down(key);
            return system_key_taken_;
        }
        case WM_SYSCHAR:
            // A taken system key's character (Alt+1's "1"): already queued
            // as its code, and no menu to open (nor a beep for one missing).
            return system_key_taken_;
        case WM_CHAR: typed(static_cast<wchar_t>(wp)); return true;
        case WM_MOUSEMOVE:
            core_->mouse_moved(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            return true;
        case WM_MOUSEACTIVATE: // a click on the window while another has the focus
            core_->focus_gained(GetTickCount64());
            return false;
        case WM_KILLFOCUS: core_->focus_lost(); return false;
        case wm_stop: PostQuitMessage(0); return true;
        case WM_DESTROY: PostQuitMessage(0); return false;
        default:
            for (const MouseMessage& m : mouse_messages)
                if (m.message == message) {
                    // The position is signed, in the window's pixels.
                    core_->button(m.button, m.press, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)),
                                  GetTickCount64());
                    return true;
                }
            return false;
        }
    }

    // WM_CHAR's UTF-16 units, joined into characters for the core.
    void typed(wchar_t unit)
    {
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_surrogate_ = unit;
            return;
        }
        char32_t c = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (!high_surrogate_)
                return;
            c = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
            high_surrogate_ = 0;
        }
        core_->character(c);
    }

    // Draws rectangle r of the window pixels, as a top-down 32-bit DIB of
    // just those rows.
    void blit(HDC dc, const WindowPixels& pixels, Rect r)
    {
        r = r.intersect(pixels.bounds());
        if (r.empty())
            return;
        // Straight from the core's rows: the DIB is those rows at their
        // full width, of which the rectangle's columns are shown.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = static_cast<LONG>(pixels.lent ? pixels.pitch : pixels.width);
        info.bmiHeader.biHeight = -r.height(); // rows top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(r.width()), static_cast<DWORD>(r.height()), r.left,
                          0, 0, static_cast<UINT>(r.height()), pixels.row(r.top), &info, DIB_RGB_COLORS);
    }

    WindowCore* core_ = nullptr;
    HWND window_ = nullptr; // set before make_window returns, constant after
    bool timer_set_ = false;
    bool system_key_taken_ = false; // the last WM_SYSKEYDOWN was the kit's or the program's
    RECT windowed_{}; // the window's place before full screen
    wchar_t high_surrogate_ = 0;
    struct DestroyIcon {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    std::unique_ptr<std::remove_pointer_t<HICON>, DestroyIcon> icon_; // outlives the window, which shows it
};

} // namespace

std::unique_ptr<WindowBackend> make_backend()
{
    return std::make_unique<Win32Backend>();
}

} // namespace bgi
