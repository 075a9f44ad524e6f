#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace Kv::Bench {

/// One thing to time. Its name is unique.
struct Measurement {
    std::string name;
    std::function<void(benchmark::State&)> run;
};

/// The median time of `subject` over that of `baseline`. Of the comparisons that share a name, the worst counts.
struct Comparison {
    std::string name;
    Measurement subject;
    Measurement baseline;
};

/// Whole frames of the running game, against a plain SDL loop that draws the same scene.
std::vector<Comparison> FrameComparisons();

/// Reading a large configuration file, and flushing it, against the same with one of a tenth the size. Writes the
/// files.
std::vector<Comparison> ConfigComparisons();

}  // namespace Kv::Bench
