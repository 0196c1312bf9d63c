// Writes the results of the seeded call corpus as exact bit patterns, one
// line per call: the call's index, the function, its inputs and then its
// status and outputs, all in hexadecimal. scripts/identity.sh builds this
// with GCC and with Clang, at -O0 and at -O2, and compares the four files:
// any difference in any bit of any result is a fault of the build, since
// the order of every floating-point operation is fixed.
//
//   identity_corpus [OUTPUT_FILE] [CALLS]
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "call_corpus.hpp"

namespace {

constexpr std::uint64_t kSeed = 0x6964656e74697479ULL;
constexpr int kDefaultCalls = 16000;

const char* nameOf(zul::corpus::Function function) {
    static const char* const names[] = {
        "cmath_solveQuadratic",          "cmath_solveCubic",
        "cmath_solveQuartic",            "cmath_solveMaxDegreeQuartic",
        "cmath_solveForYEqualsXPlusXXXKMinusC", "cmath_solvePolynomialNumerically",
        "cmath_fitThirdOrderPolynomial", "cmath_fitThirdOrderPolynomialVector"};
    return names[static_cast<int>(function)];
}

}  // namespace

int main(int argc, char** argv) {
    FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const int calls = argc > 2 ? std::atoi(argv[2]) : kDefaultCalls;
    const std::vector<zul::corpus::Call> corpus = zul::corpus::makeCorpus(kSeed, calls);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const zul::corpus::Call& call = corpus[i];
        std::fprintf(out, "%zu %s", i, nameOf(call.function));
        for (double value : call.in) {
            std::fprintf(out, " %016" PRIx64, std::bit_cast<std::uint64_t>(value));
        }
        std::fprintf(out, " count %" PRId32 " ->", call.count);
        for (std::uint64_t bits : zul::corpus::run(call)) {
            std::fprintf(out, " %" PRIx64, bits);
        }
        std::fprintf(out, "\n");
    }
    if (out != stdout) {
        std::fclose(out);
    }
    std::fprintf(stderr, "%zu calls written\n", corpus.size());
    return 0;
}
