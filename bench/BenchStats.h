#pragma once

// Samples of the two sides of an interleaved comparison, and their summary: min and median of
// each side and the ratio of the mins and of the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class Samples {
public:
    void add(double value) { values_.push_back(value); }
    int count() const { return int(values_.size()); }
    double last() const { return values_.empty() ? 0 : values_.back(); }
    double min() const { return values_.empty() ? 0 : *std::min_element(values_.begin(), values_.end()); }
    double max() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }
    double median() const
    {
        if (values_.empty())
            return 0;
        std::vector<double> v = values_;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    std::vector<double> values_;
};

inline double ratio(double x, double y) { return y > 0 ? x / y : 0; }

// "what   app min 12.30 median 14.00 ms (20) | bare min ... | ratio min 3.08 median 3.11"
inline std::string summaryLine(const std::string& what, const std::string& unit, const std::string& aName, const Samples& a,
                               const std::string& bName, const Samples& b)
{
    char line[512];
    std::snprintf(line, sizeof line,
                  "%-28s %s min %8.2f median %8.2f %s (%d) | %s min %8.2f median %8.2f %s (%d) | ratio min %.2f median %.2f",
                  what.c_str(), aName.c_str(), a.min(), a.median(), unit.c_str(), a.count(), bName.c_str(), b.min(), b.median(),
                  unit.c_str(), b.count(), ratio(a.min(), b.min()), ratio(a.median(), b.median()));
    return line;
}

// The summary line, with its figures also as counters <key>_<aName>_min, ..., <key>_ratio_median.
inline std::string compare(benchmark::State& state, const std::string& what, const std::string& key, const std::string& unit,
                           const std::string& aName, const Samples& a, const std::string& bName, const Samples& b)
{
    state.counters[key + "_" + aName + "_min"] = a.min();
    state.counters[key + "_" + aName + "_median"] = a.median();
    state.counters[key + "_" + bName + "_min"] = b.min();
    state.counters[key + "_" + bName + "_median"] = b.median();
    state.counters[key + "_ratio_min"] = ratio(a.min(), b.min());
    state.counters[key + "_ratio_median"] = ratio(a.median(), b.median());
    return summaryLine(what, unit, aName, a, bName, b);
}

// kB of a line of /proc/self/status ("VmRSS:", "VmHWM:"); 0 where there is none.
inline long long statusKb(const char* key)
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    long long kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0) {
            kb = std::atoll(line + n);
            break;
        }
    std::fclose(f);
    return kb;
}

// Starts counting the peak (VmHWM) again from the present size (Linux: clear_refs 5).
inline void resetPeak()
{
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The value of "--name=N" among the arguments left after benchmark::Initialize, or `fallback`.
inline int intArgument(int argc, char** argv, const std::string& name, int fallback)
{
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(prefix, 0) == 0)
            return std::max(1, std::atoi(argv[i] + prefix.size()));
    return fallback;
}
