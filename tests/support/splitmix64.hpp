// splitmix64: a fixed sequence of 64-bit numbers from a seed, the same on every
// platform and compiler. The seeded inputs of the call corpus, the bit-pattern
// printer and the accuracy tests are all drawn from it, so that every build
// sees the same calls.
#ifndef ZUL_TESTS_SUPPORT_SPLITMIX64_HPP
#define ZUL_TESTS_SUPPORT_SPLITMIX64_HPP

#include <cstdint>

namespace zul::test {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

}  // namespace zul::test

#endif
