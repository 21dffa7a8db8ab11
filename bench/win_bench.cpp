// The Windows build's figures, measured under Wine or on Windows: what the
// kit's window thread spends while the program busy-waits and per full-frame
// present, a text-size change, start-up to the window shown with Wine already running,
// closegraph to the process's exit (with --window-manager only that), the
// size of the Release demonstration, and that
// the delay's loop scales with its count. Plain Win32 timing calls: Google
// Benchmark is not cross-built.
#include <graphics.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "report.h"
#include "script.h"
#include "api/session.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::int64_t ns(const FILETIME& t) // FILETIME counts 100 ns
{
    return ((std::int64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100;
}

// CPU time, in ns, of every thread of the process but the calling one,
// summed thread by thread: the process's total less the caller's would mix
// two clocks that tick apart, and can come out below zero.
std::int64_t kit_threads_cpu_ns()
{
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    std::int64_t total = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() || entry.th32ThreadID == GetCurrentThreadId())
            continue;
        if (const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID)) {
            FILETIME created, ended, kernel, user;
            if (GetThreadTimes(thread, &created, &ended, &kernel, &user))
                total += ns(kernel) + ns(user);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
    return total;
}

// Share of a busy wait of the main thread that the kit's threads use. Long,
// because the system's CPU clocks may tick only every 10 ms or so.
double idle_share_percent()
{
    bgi::detail::wait_shown();
    const std::int64_t before = kit_threads_cpu_ns();
    const auto start = Clock::now();
    while (Clock::now() - start < 5s)
        __asm__ volatile("");
    const double spent = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return double(kit_threads_cpu_ns() - before) / spent * 100;
}

double full_frame_present_us()
{
    constexpr int presents = 200;
    const std::int64_t before = kit_threads_cpu_ns();
    for (int i = 0; i < presents; ++i) {
        setfillstyle(SOLID_FILL, i & 1 ? BLUE : BLACK);
        bar(0, 0, 600, 400);
        bgi::detail::wait_shown();
    }
    return double(kit_threads_cpu_ns() - before) / presents / 1e3;
}

// A run of the start-up target, timed from CreateProcess to its "mapped"
// line (printed once initwindow has returned with its window shown), and
// with "close" from its "closing" line (just before closegraph) to its exit.
struct Run {
    double to_mapped_ms = 1e9;
    double closing_to_exit_ms = 1e9;
};

Run run_once(const std::string& target, bool close)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end, write_end;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0))
        return {};
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = write_end;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    std::string command = "\"" + target + "\"" + (close ? " close" : "");
    const auto start = Clock::now();
    const bool started =
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(write_end);
    Run run;
    if (started) {
        std::string seen;
        const auto read_until = [&](const char* line) {
            char buf[64];
            DWORD got = 0;
            while (seen.find(line) == std::string::npos && ReadFile(read_end, buf, sizeof buf, &got, nullptr) &&
                   got > 0)
                seen.append(buf, got);
            return seen.find(line) != std::string::npos;
        };
        if (read_until("mapped"))
            run.to_mapped_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (close && read_until("closing")) {
            const auto closing = Clock::now();
            if (WaitForSingleObject(pi.hProcess, 10000) == WAIT_OBJECT_0)
                run.closing_to_exit_ms = std::chrono::duration<double, std::milli>(Clock::now() - closing).count();
        }
        WaitForSingleObject(pi.hProcess, 10000);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(read_end);
    return run;
}

// The median of ten runs, after one that loads what later ones find ready.
double median_of_runs(const std::string& target, bool close, double Run::*figure)
{
    run_once(target, close);
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i)
        ms.push_back(run_once(target, close).*figure);
    return median(ms);
}

// czekaj(n) and czekaj(2n), the fastest of seven rounds each: a busy loop
// is only ever slowed by others. The rounds take turns, so that whatever
// slows the machine meanwhile (Wine's own programs starting beside this
// one) falls on both.
struct Pace {
    double n_ms, two_n_ms;
};

Pace czekaj_pace(std::uint32_t n)
{
    Pace best{1e18, 1e18};
    const auto ms = [](std::uint32_t count) {
        const auto start = Clock::now();
        czekaj(count);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (int i = 0; i < 7; ++i) {
        best.n_ms = std::min(best.n_ms, ms(n));
        best.two_n_ms = std::min(best.two_n_ms, ms(2 * n));
    }
    return best;
}

// A text-size change and a caption, two sizes in turn: microseconds a call,
// the best of five rounds of 200.
double text_sizes_in_turn_us()
{
    double best = 1e18;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < 200; ++i) {
            settextstyle(SANS_SERIF_FONT, HORIZ_DIR, i & 1 ? 1 : 3);
            outtextxy(10, 300, "f(x) = 130 sin(x / -180)");
        }
        best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count() / 200);
    }
    return best;
}

// Megabytes of the file, 0 if it cannot be read.
double file_mb(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA a{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return double((std::uint64_t(a.nFileSizeHigh) << 32) | a.nFileSizeLow) / 1e6;
}

std::string beside_this_program(const char* name)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path, n);
    return s.substr(0, s.find_last_of("\\/") + 1) + name;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string target = beside_this_program("startup_target.exe");
    // Run again on a display with a window manager: the figure that depends on one.
    if (argc > 1 && std::string(argv[1]) == "--window-manager")
        return print_figures("The Windows build's figures, with a window manager",
                             {{"closegraph to process exit, with a window manager, median of 10",
                               median_of_runs(target, true, &Run::closing_to_exit_ms), "ms", 100}}) == 0
                   ? 0
                   : 1;
    const auto [n_ms, two_n_ms] = czekaj_pace(10000000);
    const double startup = median_of_runs(target, false, &Run::to_mapped_ms);
    const double closing = median_of_runs(target, true, &Run::closing_to_exit_ms);
    if (initwindow(600, 400, "kit bench") != 0)
        return 1;
    std::vector<Figure> figures{
        {"kit thread per present, the full frame", full_frame_present_us(), "us", 5000},
        {"kit threads while the program busy-waits 5 s", idle_share_percent(), "%", 0.2},
        {"settextstyle and outtextxy, two sizes in turn, per call", text_sizes_in_turn_us(), "us", 100},
        {"start-up to the window shown, Wine warm, median of 10", startup, "ms", 300},
        {"closegraph to process exit, no window manager, median of 10", closing, "ms", 100},
        {"size of the Release demonstration, zloty_podzial.exe", file_mb(beside_this_program("..\\src\\zloty_podzial.exe")),
         "MB", 1.5},
        {"czekaj, ns per inner turn (near 0: folded away)", two_n_ms * 1e6 / (26.0 * 20000000), "ns", 5},
        {"czekaj(2n) / czekaj(n)", two_n_ms / n_ms, "", 2, 0.05},
    };
    closegraph();
    return print_figures("The Windows build's figures", figures) == 0 ? 0 : 1;
}
