// Benchmark names and registration, one way for every family of the suite, so
// that the report finds every figure under "<family>/<case>/<variant>" or
// "<family>/<variant>/<parameter>".
#ifndef ZUL_BENCH_REGISTRATION_HPP
#define ZUL_BENCH_REGISTRATION_HPP

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

namespace zulbench {

// "<family>/<variant>/<parameter>", built by appending (GCC 12 misreads the
// operator+ form as an overlapping copy).
inline std::string benchName(const char* family, const char* variant,
                             unsigned long long parameter) {
    std::string name = family;
    name += '/';
    name += variant;
    name += '/';
    name += std::to_string(parameter);
    return name;
}

// One benchmark body of a family whose inputs come in mixes (the closed-form
// solvers' streams); a null body is not registered (our function where the
// library does not export it).
template <typename Mix>
using MixBody = void (*)(benchmark::State&, Mix);

template <typename Mix>
struct Variant {
    const char* label;
    MixBody<Mix> body;
};

// Registers "<family>/<name(mix)>/<label>" for every mix and, within a mix,
// every variant, in the order given.
template <typename Mix>
void registerMixes(const char* family, std::initializer_list<Mix> mixes,
                   std::initializer_list<Variant<Mix>> variants) {
    for (Mix mix : mixes) {
        const std::string prefix = std::string(family) + "/" + name(mix) + "/";
        for (const Variant<Mix>& variant : variants) {
            if (variant.body != nullptr) {
                benchmark::RegisterBenchmark((prefix + variant.label).c_str(), variant.body, mix);
            }
        }
    }
}

// The four variants of a closed-form solver's family: our function (null
// where the library does not export it), GSL's, Boost.Math's, and the
// lower-bound kernel.
template <typename Mix>
void registerAgainstPeers(const char* family, std::initializer_list<Mix> mixes,
                          MixBody<Mix> ours, MixBody<Mix> gsl, MixBody<Mix> boost,
                          MixBody<Mix> lowerBound) {
    registerMixes<Mix>(family, mixes,
                       {{"ours", ours}, {"gsl", gsl}, {"boost", boost}, {"lower_bound", lowerBound}});
}

}  // namespace zulbench

#endif
