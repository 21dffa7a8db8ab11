// The Win32 window backend and its thread (user32 and gdi32 only).
//
// The thread creates the window, runs its message loop and destroys it;
// nothing else touches the window. It sleeps in GetMessage. A drawing call
// that turns the picture from clean to changed posts one message; the
// thread then copies the changed rectangle out of the canvas and draws it
// as an 8-bit DIB with the 16-colour palette, at most once a frame (a
// one-shot timer holds back a change that comes sooner). Nothing polls.
#include "window/backend.h"

#include <windows.h>

#include <cstdlib>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "window/keys.h"
#include "draw/palette.h"
#include "window/shown.h"
#include "record/still_image.h"
#include "window/window_thread.h"

namespace bgi {

namespace {

constexpr ULONGLONG frame_ms = 16;
constexpr UINT wm_changed = WM_APP + 1;
constexpr UINT wm_stop = WM_APP + 2;
constexpr UINT wm_title = WM_APP + 3;
constexpr UINT_PTR frame_timer = 1;
constexpr UINT save_command = 0x0010; // below 0xF000, where the system's own commands start
constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const wchar_t* const class_name = L"bgi-window";

constexpr std::pair<WPARAM, Key> special_keys[] = {
    {VK_RETURN, Key::enter}, {VK_ESCAPE, Key::escape}, {VK_BACK, Key::backspace},
    {VK_TAB, Key::tab},      {VK_UP, Key::up},         {VK_DOWN, Key::down},
    {VK_LEFT, Key::left},    {VK_RIGHT, Key::right},   {VK_HOME, Key::home},
    {VK_END, Key::end},      {VK_PRIOR, Key::page_up}, {VK_NEXT, Key::page_down},
    {VK_INSERT, Key::insert}, {VK_DELETE, Key::del},   {VK_F1, Key::f1},
    {VK_F2, Key::f2},        {VK_F3, Key::f3},         {VK_F4, Key::f4},
    {VK_F5, Key::f5},        {VK_F6, Key::f6},         {VK_F7, Key::f7},
    {VK_F8, Key::f8},        {VK_F9, Key::f9},         {VK_F10, Key::f10},
    {VK_F11, Key::f11},      {VK_F12, Key::f12},
};

std::wstring widen(const std::string& s)
{
    if (s.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

// Whether this is Wine, which draws through an X server or Wayland.
bool under_wine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// What failed and why, in the system's words and with its number.
std::string last_error(const char* what)
{
    const DWORD code = GetLastError();
    // Under Wine with no display named, every window fails: say that.
    const auto named = [](const char* v) { return v && *v; };
    if (under_wine() && !named(std::getenv("DISPLAY")) && !named(std::getenv("WAYLAND_DISPLAY")))
        return "there is no display (DISPLAY is not set)";
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words;
    if (n && text) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
        words.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), words.data(), size, nullptr, nullptr);
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' ||
                                  words.back() == '.'))
            words.pop_back();
    }
    if (text)
        LocalFree(text);
    return std::string(what) + ": " + (words.empty() ? "Windows error" : words) + " (error " + std::to_string(code) +
           ")";
}

// A DIB header for 8-bit rows with the colour numbers' colours.
struct PaletteBitmap {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

class Win32Window final : public Backend {
public:
    Win32Window(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate, WindowOptions options,
                CloseHandler on_close)
        : canvas_(canvas), keys_(keys), mouse_(mouse), gate_(gate), options_(std::move(options)), on_close_(std::move(on_close)),
          staging_(canvas.width(), canvas.height())
    {
        info_.header.biSize = sizeof(BITMAPINFOHEADER);
        info_.header.biPlanes = 1;
        info_.header.biBitCount = 8;
        info_.header.biCompression = BI_RGB;
        set_colours(Colours::classic());

        thread_ = start_window_thread([this] { open(); }, [] {
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0) > 0) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
        });
        gate_.on_change([this] { PostMessageW(window_, wm_title, 0, 0); });
    }

    ~Win32Window() override
    {
        gate_.on_change(nullptr);
        PostMessageW(window_, wm_stop, 0, 0);
        thread_.join();
    }

    void changed() override { PostMessageW(window_, wm_changed, 0, 0); }

    void wait_shown() override { shown_.wait_for(canvas_.version()); }

private:
    // The window's outer size for a client area of the picture at its zoom.
    SIZE outer_size() const
    {
        RECT r{0, 0, canvas_.width() * view_.zoom, canvas_.height() * view_.zoom};
        if (!AdjustWindowRectEx(&r, style, FALSE, 0))
            throw std::runtime_error(last_error("cannot size the window"));
        return {r.right - r.left, r.bottom - r.top};
    }

    // 2 on a screen of about 144 dpi or more where the doubled window fits.
    int default_zoom() const
    {
        const HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
        return dpi >= 144 && 2 * canvas_.width() <= GetSystemMetrics(SM_CXSCREEN) &&
                       2 * canvas_.height() <= GetSystemMetrics(SM_CYSCREEN)
                   ? 2
                   : 1;
    }

    void set_zoom(int zoom)
    {
        view_.zoom = zoom;
        if (view_.full_screen)
            return;
        const SIZE outer = outer_size();
        SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER);
        layout();
        InvalidateRect(window_, nullptr, FALSE);
    }

    void set_full_screen(bool on)
    {
        view_.full_screen = on;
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
        layout();
        InvalidateRect(window_, nullptr, FALSE);
    }

    void layout()
    {
        RECT c{};
        GetClientRect(window_, &c);
        view_.lay_out(c.right, c.bottom, canvas_.width(), canvas_.height());
    }

    // Windows' names for the keys that may be the kit's.
    static std::optional<KitKey> kit_key(WPARAM vk)
    {
        switch (vk) {
        case 'S': return KitKey::s;
        case 'P': return KitKey::p;
        case VK_PAUSE: return KitKey::pause;
        case VK_F11: return KitKey::f11;
        case VK_ESCAPE: return KitKey::escape;
        case VK_OEM_PLUS:
        case VK_ADD: return KitKey::plus;
        case VK_OEM_MINUS:
        case VK_SUBTRACT: return KitKey::minus;
        case '0':
        case VK_NUMPAD0: return KitKey::zero;
        case VK_SPACE: return KitKey::space;
        case VK_RETURN: return KitKey::enter;
        case VK_RIGHT: return KitKey::right;
        default: return std::nullopt;
        }
    }

    // Does what the key means to the kit; true when it was the kit's.
    bool teachers_key(WPARAM vk)
    {
        const std::optional<KitKey> k = kit_key(vk);
        const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
        const KitAction action = k ? kit_action(*k, ctrl, view_, gate_) : KitAction::none;
        return carry_out(
            action, view_, gate_, canvas_, [this](int zoom) { set_zoom(zoom); },
            [this](bool on) { set_full_screen(on); });
    }

    void open()
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS; // a second click comes as WM_LBUTTONDBLCLK and its kin
        wc.lpfnWndProc = &Win32Window::procedure;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = class_name;
        // A second window after closegraph finds the class already there.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            throw std::runtime_error(last_error("cannot register the window class"));
        view_.zoom = view_.shown_zoom = options_.zoom > 0 ? options_.zoom : default_zoom();
        const SIZE outer = outer_size();
        window_ = CreateWindowExW(0, class_name, widen(options_.title).c_str(), style, options_.left,
                                  options_.top, outer.cx, outer.cy, nullptr, nullptr, instance, this);
        if (!window_)
            throw std::runtime_error(last_error("cannot create the window"));
        if (HMENU menu = GetSystemMenu(window_, FALSE)) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(menu, MF_STRING, save_command, L"Save image as...");
        }
        ShowWindow(window_, SW_SHOWNORMAL);
        present();
        UpdateWindow(window_);
    }

    static LRESULT CALLBACK procedure(HWND w, UINT message, WPARAM wp, LPARAM lp)
    {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
            SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(w, GWLP_USERDATA));
        if (self && self->handle(message, wp, lp))
            return 0;
        return DefWindowProcW(w, message, wp, lp);
    }

    // True when the message is handled here and the default must not run.
    bool handle(UINT message, WPARAM wp, LPARAM lp)
    {
        switch (message) {
        case wm_changed:
            frame_due();
            return true;
        case WM_TIMER:
            KillTimer(window_, frame_timer);
            timer_set_ = false;
            present();
            return true;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(window_, &ps);
            if (view_.offset_x || view_.offset_y)
                FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            // The picture's pixels the painted rectangle touches, partly or wholly.
            const int z = view_.shown_zoom;
            blit(dc, Rect{view_.picture_x(ps.rcPaint.left), view_.picture_y(ps.rcPaint.top),
                          view_.picture_x(ps.rcPaint.right + z - 1), view_.picture_y(ps.rcPaint.bottom + z - 1)}
                         .intersect(staging_.bounds()));
            EndPaint(window_, &ps);
            return true;
        }
        case WM_SIZE:
            layout();
            return false;
        case wm_title:
            SetWindowTextW(window_, widen(options_.title + gate_.note()).c_str());
            return true;
        case WM_CLOSE:
            if (options_.close_ends_process)
                on_close_();
            return true; // without the flag the close box does nothing
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == save_command) {
                save_picture(canvas_.snapshot(), canvas_.colours(), Still::bmp);
                return true;
            }
            return false;
        case WM_KEYDOWN:
            if (teachers_key(wp))
                return true;
            // Ctrl+letter: its control code (the WM_CHAR that follows is a
            // control character, which typed() leaves out). AltGr is Ctrl
            // and Alt together, and types letters of its own.
            if (wp >= 'A' && wp <= 'Z' && (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000) &&
                push_letter_with(keys_, static_cast<char>(wp), true, false))
                return true;
            for (const auto& [vk, key] : special_keys)
                if (vk == wp)
                    push_key(keys_, key);
            return false; // TranslateMessage still makes the WM_CHAR
        case WM_SYSKEYDOWN:
            // Windows sends F10, and keys with Alt, as system keys; Alt+F4
            // and the rest stay the system's.
            if (wp == VK_F10) {
                push_key(keys_, Key::f10);
                return true;
            }
            if (wp >= 'A' && wp <= 'Z' && push_letter_with(keys_, static_cast<char>(wp), false, true))
                return true;
            return false;
        case WM_SYSCHAR:
            // Alt+letter's character: already queued as its scan code, and
            // no menu to open (nor a beep for one missing).
            return (wp >= 'a' && wp <= 'z') || (wp >= 'A' && wp <= 'Z');
        case WM_CHAR:
            if (!(wp == ' ' && gate_.step_mode())) // Space steps, in step mode
                typed(static_cast<wchar_t>(wp));
            return true;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            if (gate_.step_mode() && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
                gate_.step();
                return true;
            }
            if (gate_.step_mode() && message == WM_LBUTTONUP)
                return true;
            // The kinds are the messages' own numbers; the position is signed,
            // in the window's pixels, mapped back to the picture's.
            mouse_.event(static_cast<int>(message), view_.picture_x(static_cast<short>(LOWORD(lp))),
                         view_.picture_y(static_cast<short>(HIWORD(lp))));
            return true;
        case wm_stop:
            // The thread ends its loop and the window goes with the thread,
            // as every window of a thread that ends does. DestroyWindow would
            // hide it first, and Wine then waits two seconds for a window
            // manager to confirm the hiding when the X server has none.
            PostQuitMessage(0);
            return true;
        case WM_DESTROY:
            PostQuitMessage(0);
            return false;
        default:
            (void)lp;
            return false;
        }
    }

    // Characters go to the queue as UTF-8 bytes; the control characters
    // that keys also make (Enter, Tab, Ctrl+letters) come from WM_KEYDOWN.
    void typed(wchar_t unit)
    {
        char32_t c = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_surrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (!high_surrogate_)
                return;
            c = 0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
            high_surrogate_ = 0;
        }
        if (c < 32 || c == 127)
            return;
        char bytes[4];
        int n;
        if (c < 0x80) {
            bytes[0] = static_cast<char>(c), n = 1;
        } else if (c < 0x800) {
            bytes[0] = static_cast<char>(0xC0 | (c >> 6)), n = 2;
        } else if (c < 0x10000) {
            bytes[0] = static_cast<char>(0xE0 | (c >> 12)), n = 3;
        } else {
            bytes[0] = static_cast<char>(0xF0 | (c >> 18)), n = 4;
        }
        for (int i = 1; i < n; ++i)
            bytes[i] = static_cast<char>(0x80 | ((c >> (6 * (n - 1 - i))) & 0x3F));
        for (int i = 0; i < n; ++i)
            keys_.push(static_cast<unsigned char>(bytes[i]));
    }

    // A change came: present now, or when a frame has passed since the last.
    void frame_due()
    {
        const ULONGLONG now = GetTickCount64();
        if (now >= next_present_) {
            present();
        } else if (!timer_set_) {
            timer_set_ = true;
            SetTimer(window_, frame_timer, static_cast<UINT>(next_present_ - now), nullptr);
        }
    }

    void present()
    {
        // A frame counts from the start of one present to the next, so that
        // a change that comes as one ends is shown within the frame.
        next_present_ = GetTickCount64() + frame_ms;
        const auto [r, version, colours] = canvas_.take_copy(View::screen, staging_);
        set_colours(colours);
        if (!r.empty()) {
            const HDC dc = GetDC(window_);
            blit(dc, r);
            ReleaseDC(window_, dc);
        }
        shown_.shown(version);
    }

    void set_colours(const Colours& colours)
    {
        info_.header.biClrUsed = 256;
        for (std::size_t i = 0; i < colours.rgb.size(); ++i)
            info_.colours[i] = {colours.rgb[i].b, colours.rgb[i].g, colours.rgb[i].r, 0};
    }

    // Draws rectangle r of the staging picture at its place in the window.
    void blit(HDC dc, const Rect& r)
    {
        if (r.empty())
            return;
        const int w = r.width();
        const std::size_t stride = (static_cast<std::size_t>(w) + 3) & ~std::size_t{3};
        rows_.resize(stride * static_cast<std::size_t>(r.height()));
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* src = staging_.row(y) + r.left;
            std::copy(src, src + w, rows_.begin() + static_cast<std::ptrdiff_t>((y - r.top) * stride));
        }
        info_.header.biWidth = w;
        info_.header.biHeight = -r.height(); // rows top-down
        const int z = view_.shown_zoom; // a whole factor: each pixel a z x z block
        StretchDIBits(dc, view_.offset_x + r.left * z, view_.offset_y + r.top * z, w * z, r.height() * z, 0, 0, w,
                      r.height(), rows_.data(), reinterpret_cast<const BITMAPINFO*>(&info_), DIB_RGB_COLORS,
                      SRCCOPY);
    }

    Canvas& canvas_;
    KeyQueue& keys_;
    Mouse& mouse_;
    Gate& gate_;
    const WindowOptions options_;
    const CloseHandler on_close_;

    // The window's thread only.
    Image staging_; // the picture as last drawn into the window
    std::vector<std::uint8_t> rows_;
    PaletteBitmap info_{};
    ULONGLONG next_present_ = 0;
    bool timer_set_ = false;
    Presentation view_;
    RECT windowed_{};    // the window's place before full screen
    wchar_t high_surrogate_ = 0;

    HWND window_ = nullptr; // set before the constructor returns, constant after
    std::thread thread_;
    ShownVersion shown_;
};

} // namespace

std::unique_ptr<Backend> open_window(Canvas& canvas, KeyQueue& keys, Mouse& mouse, Gate& gate,
                                     const WindowOptions& options,
                                     CloseHandler on_close, LostHandler)
{
    return std::make_unique<Win32Window>(canvas, keys, mouse, gate, options, std::move(on_close));
}

} // namespace bgi
