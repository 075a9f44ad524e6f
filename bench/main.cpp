/*
 * Runs the comparisons inside a temporary game folder, without a real screen or sound device, and
 * prints one ratio per name. The comparisons are registered as pairs of benchmarks, MedianReporter
 * collects a median for each benchmark, and PrintRatios joins the pairs again by the names of
 * their measurements. Those names are the only link between the steps, so they must be unique.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "Comparison.h"
#include "GameFolder.h"
#include "app/Korvane.h"
#include "platform/CommandLine.h"

namespace {

using Kv::Bench::Comparison;
using Medians = std::map<std::string, double>;

/// Prints the median of each measurement, and keeps its processor time.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports the single runs and other aggregates such
            // as the mean; these are passed over.
            if (run.aggregate_name != "median") continue;
            // This part of the name is the one given at registration, without the suffixes that
            // the library adds for display, so PrintRatios can look it up.
            medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            ConsoleReporter::ReportRuns({run});
        }
    }

    Medians medians;
};

/// Many short repetitions in random order, so that a change in the machine's load reaches both sides of a ratio.
bool ReadOptions(int argc, char** argv) {
    static char repetitions[] = "--benchmark_repetitions=21";
    static char duration[] = "--benchmark_min_time=0.1";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";

    std::vector<char*> options{argv[0], repetitions, duration, interleaving};
    // The user's options come last, so they override the defaults above.
    options.insert(options.end(), argv + 1, argv + argc);
    int count = static_cast<int>(options.size());
    // Takes out the options it knows and lowers `count`, so that what is left after the program's
    // name is unrecognized.
    benchmark::Initialize(&count, options.data());
    return !benchmark::ReportUnrecognizedArguments(count, options.data());
}

Medians Measure(const std::vector<Comparison>& comparisons) {
    for (const Comparison& comparison : comparisons) {
        for (const auto& [name, run] : {comparison.subject, comparison.baseline}) {
            benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMicrosecond);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.medians;
}

void PrintRatios(const std::vector<Comparison>& comparisons, const Medians& medians) {
    std::vector<std::pair<std::string, double>> rows;
    for (const auto& [name, subject, baseline] : comparisons) {
        // A filter on the command line can leave out either side, and then there is no ratio.
        if (!medians.contains(subject.name) || !medians.contains(baseline.name)) continue;

        // Only neighbours share a row, so comparisons of one name must follow each other. Ratios
        // of 9.8 and 10.4 under one name print as 10.400.
        if (rows.empty() || rows.back().first != name) rows.emplace_back(name, 0);
        rows.back().second = std::max(rows.back().second, medians.at(subject.name) / medians.at(baseline.name));
    }
    std::puts("");
    for (const auto& [name, ratio] : rows) std::printf("%s %.3f\n", name.c_str(), ratio);
}

}  // namespace

int main(int argc, char** argv) {
    if (!ReadOptions(argc, argv)) return EXIT_FAILURE;

    // Declared before `app`, so the folder outlives it and is removed last, on a failed start too.
    const Kv::Bench::GameFolder folder;
    // Both drivers must be chosen before OnInit, because SDL reads these variables when it starts
    // its subsystems.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Kv::Platform::ReplaceCommandLine({argv[0]});  // The game would take an option for a saved game.
    Korvane app;
    if (!app.OnInit(1, argv)) return EXIT_FAILURE;

    std::vector<Comparison> comparisons = Kv::Bench::FrameComparisons();
    for (Comparison& comparison : Kv::Bench::ConfigComparisons()) comparisons.push_back(std::move(comparison));
    PrintRatios(comparisons, Measure(comparisons));

    app.OnExit();
    return EXIT_SUCCESS;
}
