#pragma once
// Side-by-side timing for the benchmarks: our code and its baseline run in
// turn (A B A B ...), so that a noisy stretch of the machine falls on both
// sides alike, and each round's ratio is taken between neighbours. Prints
// the median with the spread (the middle half of the rounds, 25th to 75th
// percentile) of each side and of the ratio.

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace torvan::bench {

struct Spread {
    double median = 0;
    double low = 0;  // 25th percentile
    double high = 0; // 75th percentile
};

inline double Percentile(const std::vector<double>& sorted, double p) {
    const double at = p * double(sorted.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

inline Spread Summarise(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {Percentile(values, 0.5), Percentile(values, 0.25), Percentile(values, 0.75)};
}

struct Comparison {
    Spread ours;  // milliseconds per call
    Spread base;  // milliseconds per call
    Spread ratio; // ours / base, round by round
};

// Milliseconds per call of work, timed over calls calls.
inline double TimeMs(const std::function<void()>& work, int calls) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e6 / calls;
}

// One warm-up call of each side, then rounds rounds of calls calls of ours
// and calls calls of base, in turn.
inline Comparison CompareInterleaved(int rounds, int calls, const std::function<void()>& ours,
                                     const std::function<void()>& base) {
    ours();
    base();
    std::vector<double> a, b, r;
    for (int i = 0; i < rounds; ++i) {
        a.push_back(TimeMs(ours, calls));
        b.push_back(TimeMs(base, calls));
        r.push_back(a.back() / b.back());
    }
    return {Summarise(a), Summarise(b), Summarise(r)};
}

// "12.34 ms [12.10-12.80]"
inline void PrintSpread(const char* name, const Spread& s, const char* unit = "ms") {
    std::printf("  %-44s %10.3f %s  [%.3f-%.3f]\n", name, s.median, unit, s.low, s.high);
}

// One goal of a benchmark as the line that scripts/bench.sh collects:
// "goal: NAME: VALUE (goal <= LIMIT): MET" or "NOT MET". Returns whether it
// is met.
enum class Bound { AtMost, AtLeast };
inline bool ReportGoal(const char* name, double value, const char* unit, Bound bound,
                       double limit) {
    const bool met = bound == Bound::AtMost ? value <= limit : value >= limit;
    std::printf("goal: %s: %.2f%s (goal %s %.2f): %s\n", name, value, unit,
                bound == Bound::AtMost ? "<=" : ">=", limit, met ? "MET" : "NOT MET");
    return met;
}

// The two sides and the ratio of ours to base, round by round.
inline void PrintComparison(const char* title, const char* oursName, const char* baseName,
                            const Comparison& c) {
    std::printf("%s\n", title);
    PrintSpread(oursName, c.ours);
    PrintSpread(baseName, c.base);
    std::printf("  %-44s %10.2f x   [%.2f-%.2f]\n", "ratio", c.ratio.median, c.ratio.low,
                c.ratio.high);
}

} // namespace torvan::bench
