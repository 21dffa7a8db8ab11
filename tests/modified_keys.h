// The keys with Shift, Ctrl and Alt that the window tests type through
// XTEST, on Linux and under Wine, each with the bytes classic getch gives
// for it: the PC keyboard BIOS's extended codes, worked out by hand from
// its table. Alt+F4 is left out: the system's or the window manager's.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "child.h"
#include "xwin.h"

namespace modified_keys {

using Typed = std::pair<const char*, std::vector<int>>;

inline const std::vector<Typed>& table()
{
    static const std::vector<Typed> keys = {
        {"Shift_L+F1", {0, 84}},        {"Control_L+F1", {0, 94}},     {"Alt_L+F1", {0, 104}},
        {"Shift_L+F5", {0, 88}},        {"Control_L+F5", {0, 98}},     {"Alt_L+F5", {0, 108}},
        {"Shift_L+F10", {0, 93}},       {"Control_L+F10", {0, 103}},   {"Alt_L+F10", {0, 113}},
        // F11 alone is the kit's full screen; with any of them the program's.
        {"Shift_L+F11", {0, 135}},      {"Control_L+F11", {0, 137}},   {"Alt_L+F11", {0, 139}},
        {"Shift_L+F12", {0, 136}},      {"Control_L+F12", {0, 138}},   {"Alt_L+F12", {0, 140}},
        {"Control_L+Left", {0, 115}},   {"Control_L+Right", {0, 116}}, {"Control_L+Up", {0, 141}},
        {"Control_L+Down", {0, 145}},   {"Alt_L+Left", {0, 155}},      {"Alt_L+Right", {0, 157}},
        {"Alt_L+Up", {0, 152}},         {"Alt_L+Down", {0, 160}},      {"Shift_L+Up", {0, 72}},
        {"Control_L+Home", {0, 119}},   {"Control_L+End", {0, 117}},   {"Control_L+Prior", {0, 132}},
        {"Control_L+Next", {0, 118}},   {"Control_L+Insert", {0, 146}}, {"Control_L+Delete", {0, 147}},
        {"Alt_L+Home", {0, 151}},       {"Alt_L+End", {0, 159}},       {"Alt_L+Prior", {0, 153}},
        {"Alt_L+Next", {0, 161}},       {"Alt_L+Insert", {0, 162}},    {"Alt_L+Delete", {0, 163}},
        // The digit row: with Alt its codes, and not its "1" as well.
        {"Alt_L+1", {0, 120}},          {"a", {'a'}},                  {"Alt_L+5", {0, 124}},
        {"Alt_L+0", {0, 129}},          {"Control_L+2", {0, 3}},       {"Control_L+6", {30}},
        {"Control_L+1", {}},            {"b", {'b'}},                  {"Shift_L+1", {'!'}},
        {"Shift_L+Tab", {0, 15}},       {"Tab", {9}},                  {"Shift_L+F1", {0, 84}},
        {"F1", {0, 59}},
    };
    return keys;
}

// What headless_keys_target prints for the keys typed, line ends aside.
inline std::string printed(const std::vector<Typed>& keys, const std::string& end = "\n")
{
    std::string out;
    for (const auto& [name, bytes] : keys)
        for (int b : bytes)
            out += "key " + std::to_string(b) + end;
    return out;
}

// Types the table, then Escape, into headless_keys_target's window w, each
// key once the program has printed the one before: a window that has just
// got the focus may read the keyboard's state as it is at that moment,
// with a modifier typed later held. True when every key came as it should;
// what the program printed is in its output.
inline bool type_table(Display* d, ::Window w, child::Process& target, const std::string& end = "\n")
{
    std::string want = "kbhit 0" + end;
    std::vector<Typed> keys = table();
    keys.push_back({"Escape", {27}});
    for (const Typed& key : keys) {
        xwin::type_key(d, w, key.first);
        want += printed({key}, end);
        if (target.read_until(want, std::chrono::seconds(10)).find(want) == std::string::npos)
            return false;
    }
    return true;
}

} // namespace modified_keys
