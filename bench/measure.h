// What the Linux benchmarks measure the same way: the CPU time of the kit's
// threads, the peak memory of a program run to its end, and Google
// Benchmark's figures collected by name.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "child.h"

// CPU time, in ns, of every thread but the calling (main) one.
inline std::int64_t kit_threads_cpu_ns()
{
    std::int64_t total = 0;
    DIR* d = opendir("/proc/self/task");
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.' || std::stoi(e->d_name) == getpid())
            continue;
        std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/schedstat");
        std::int64_t ns = 0;
        in >> ns;
        total += ns;
    }
    closedir(d);
    return total;
}

// Runs the program, standard input at its end, until it ends; the largest
// resident size, in MB, of the children run so far.
inline double peak_rss_mb_of(const std::string& program)
{
    child::Process run({program}, {.stdin_pipe = false});
    run.read_all(std::chrono::seconds(300));
    run.wait(std::chrono::seconds(300));
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Prints as the console reporter does, and keeps each benchmark's time per
// iteration in ns under its name.
class Collect : public benchmark::ConsoleReporter {
public:
    explicit Collect(std::map<std::string, double>& ns_per_call) : ns_(ns_per_call) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                ns_[r.benchmark_name()] =
                    r.GetAdjustedRealTime() * (r.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double>& ns_;
};
