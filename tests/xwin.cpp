/*
 * Drives and inspects X windows through plain Xlib and XTEST requests. Callers open a Connection
 * and pass its Display to the free functions, usually with a window that find() picked out of the
 * tree by its title. Reading functions copy what the server returns into ordinary values and free
 * Xlib's memory before they return. Input functions finish with XSync, so the server has processed
 * the faked events by then, though the program under test may not have reacted yet. wait_until()
 * closes that gap by asking a condition again as events arrive or a short interval passes.
 */
#include "xwin.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace xwin {

Connection::Connection(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str()))
{
    // Throwing here means the destructor never runs, so XCloseDisplay is not handed a null
    // display.
    if (!display_)
        throw std::runtime_error("cannot open the X display");
}

Connection::~Connection()
{
    XCloseDisplay(display_);
}

std::string title(Display* d, Window w)
{
    const Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string out;
    // A missing property still returns Success but leaves data null, so both are tested before
    // falling back to the older WM_NAME below. The length counts 4-byte units: 1024 reads at most
    // 4096 bytes of title.
    if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        out.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return out;
    }
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        out = name;
        XFree(name);
    }
    return out;
}

namespace {

// Depth first, a window before its children. A window that vanished midway fails both queries and
// counts as not found, so the walk goes on with its siblings.
Window search(Display* d, Window w, const std::string& wanted)
{
    XWindowAttributes a;
    if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && title(d, w) == wanted)
        return w;
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = search(d, children[i], wanted);
    if (children)
        XFree(children);
    return found;
}

} // namespace

// Windows may go away while the tree is walked (Wine makes and drops
// helper windows as it starts): their BadWindow errors are ignored there.
static int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

Window find(Display* d, const std::string& wanted)
{
    // Errors arrive asynchronously and the handler is shared by the whole process. This sync
    // leaves errors of earlier requests to the previous handler; the one after the search collects
    // the search's own before that handler returns.
    XSync(d, False);
    const auto previous = XSetErrorHandler(ignore_errors);
    const Window found = search(d, DefaultRootWindow(d), wanted);
    XSync(d, False);
    XSetErrorHandler(previous);
    return found;
}

std::string wm_class(Display* d, Window w)
{
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint))
        return {};
    std::string out = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return out;
}

WmIcon wm_icon(Display* d, Window w)
{
    const Atom icon = XInternAtom(d, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    WmIcon out;
    if (XGetWindowProperty(d, w, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count >= 2) {
        // Xlib gives 32-bit items as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.width = static_cast<int>(items[0]);
        out.height = static_cast<int>(items[1]);
        const std::size_t n = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
        // The first two items are the size, so pixel i is item i + 2: a 16 x 16 icon needs 258
        // items. The second test stops at the data received when the property holds fewer than its
        // size promises.
        for (std::size_t i = 0; i < n && i + 2 < count; ++i)
            out.argb.push_back(static_cast<std::uint32_t>(items[i + 2]));
    }
    if (data)
        XFree(data);
    return out;
}

Geometry geometry(Display* d, Window w)
{
    XWindowAttributes a{};
    XGetWindowAttributes(d, w, &a);
    int x = 0, y = 0;
    Window child;
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame; translating the window's origin to the root gives its place on the screen.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    return {x, y, a.width, a.height, a.map_state == IsViewable};
}

SizeHints size_hints(Display* d, Window w)
{
    // Zeroed first, so a window without hints reads as having neither limit set.
    XSizeHints h{};
    long supplied = 0;
    XGetWMNormalHints(d, w, &h, &supplied);
    return {(h.flags & PMinSize) != 0, (h.flags & PMaxSize) != 0, h.min_width, h.min_height,
            h.max_width, h.max_height};
}

std::vector<bgi::Rgb> screenshot(Display* d, Window w)
{
    const Geometry g = geometry(d, w);
    // XGetImage needs the window viewable and wholly on the screen; otherwise the server answers
    // BadMatch.
    XImage* im = XGetImage(d, w, 0, 0, static_cast<unsigned>(g.width),
                           static_cast<unsigned>(g.height), AllPlanes, ZPixmap);
    if (!im)
        throw std::runtime_error("XGetImage failed");
    std::vector<bgi::Rgb> out;
    out.reserve(static_cast<std::size_t>(g.width * g.height));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const unsigned long p = XGetPixel(im, x, y);
            // Shifts the mask down to its lowest set bit to find the channel's place: mask
            // 0xFF0000 gives shift 16, so pixel 0x123456 yields 0x12. Eight bits a channel are
            // assumed.
            const auto channel = [&](unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<std::uint8_t>((p >> shift) & 0xFF);
            };
            out.push_back({channel(im->red_mask), channel(im->green_mask), channel(im->blue_mask)});
        }
    XDestroyImage(im);
    return out;
}

std::vector<int> screenshot_colours(Display* d, Window w)
{
    std::vector<int> out;
    for (const bgi::Rgb& p : screenshot(d, w)) {
        const auto it = std::find(bgi::palette.begin(), bgi::palette.end(), p);
        out.push_back(it == bgi::palette.end() ? -1 : static_cast<int>(it - bgi::palette.begin()));
    }
    return out;
}

void request_close(Display* d, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

void type_key(Display* d, Window w, const char* keys)
{
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    std::vector<KeyCode> held;
    std::string all = keys;
    // "Control_L+s" finds the plus at 9 and takes "Control_L", then starts at 10, finds no other
    // and takes "s".
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t plus = all.find('+', start + 1);
        const std::string name = all.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        held.push_back(XKeysymToKeycode(d, XStringToKeysym(name.c_str())));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (KeyCode k : held)
        XTestFakeKeyEvent(d, k, True, CurrentTime);
    for (auto k = held.rbegin(); k != held.rend(); ++k)
        XTestFakeKeyEvent(d, *k, False, CurrentTime);
    XSync(d, False);
}

void move_pointer(Display* d, Window w, int x, int y)
{
    const Geometry g = geometry(d, w);
    // XTEST wants root coordinates: with the client area at (100, 50), the point (20, 30) becomes
    // (120, 80).
    XTestFakeMotionEvent(d, DefaultScreen(d), g.x + x, g.y + y, CurrentTime);
    XSync(d, False);
}

void click(Display* d, int button)
{
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime);
    XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime);
    XSync(d, False);
}

bool wait_until(Display* d, Window w, const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    // This replaces whatever event mask the connection had on w. The sync puts it into effect
    // before done() is first asked, so a later change cannot slip by unreported.
    XSelectInput(d, w, StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask);
    XSync(d, False);
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (done())
            return true;
        // done() may itself make Xlib read events into its queue, where poll() on the socket would
        // not see them. The queue is emptied, discarding other windows' events too, and done()
        // asked again in case those events announced the change.
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
        if (done())
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return done();
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(std::min(left, recheck).count()));
    }
}

} // namespace xwin
