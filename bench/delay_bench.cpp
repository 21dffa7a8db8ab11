// The delay's loop: nanoseconds per inner turn, and that twice the count
// takes twice as long. A figure near 0 would mean the loop was folded away.
#include <benchmark/benchmark.h>

#include <vector>

#include <map>

#include "report.h"
#include "script.h"

namespace {

std::map<long, double> ns_by_count;

void BM_czekaj(benchmark::State& state)
{
    const auto n = static_cast<std::uint32_t>(state.range(0));
    for (auto _ : state)
        czekaj(n);
    state.counters["ns_per_inner_turn"] = benchmark::Counter(
        double(state.iterations()) * 26 * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Collect : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                // The fastest repetition: a busy loop is only ever slowed by others.
                const long n = std::stol(r.benchmark_name().substr(r.benchmark_name().find('/') + 1));
                const double ns = r.GetAdjustedRealTime() * 1e6; // ms to ns
                if (!ns_by_count.count(n) || ns < ns_by_count[n])
                    ns_by_count[n] = ns;
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The repetitions of both counts take turns, so that a slow spell of
    // the machine falls on both and not on one count's alone.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RegisterBenchmark("czekaj", BM_czekaj)
        ->Arg(10000000)
        ->Arg(20000000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->MinTime(0.5);
    Collect reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double per_turn = ns_by_count[20000000] / (26.0 * 20000000);
    const double ratio = ns_by_count[20000000] / ns_by_count[10000000];
    std::vector<Figure> figures{
        {"czekaj, ns per inner turn (near 0: folded away)", per_turn, "ns", 5},
        {"czekaj(2n) / czekaj(n)", ratio, "", 2, 0.05},
    };
    if (per_turn < 0.05)
        figures.push_back({"czekaj was folded away by the compiler", 1, "", 0});
    return print_figures("The delay's figures", figures) == 0 ? 0 : 1;
}
