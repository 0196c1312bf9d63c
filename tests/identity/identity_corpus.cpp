// Writes the results of the seeded call corpus as exact bit patterns, one
// line per call after a short header (corpus_lines.hpp gives the format).
// scripts/identity.sh builds this with GCC and with Clang, at -O0 and at -O2,
// and compares the four files: any difference in any bit of any result is a
// fault of the build, since the order of every floating-point operation is
// fixed. scripts/update-reference.sh writes the stored reference with it.
//
//   identity_corpus [OUTPUT_FILE] [CALLS]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "identity/corpus_lines.hpp"

int main(int argc, char** argv) {
    FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const int calls = argc > 2 ? std::atoi(argv[2]) : zul::corpus::kReferenceCalls;
    const std::vector<zul::corpus::Call> corpus =
        zul::corpus::makeCorpus(zul::corpus::kReferenceSeed, calls);
    std::fputs(zul::corpus::headerText(zul::corpus::kReferenceSeed, calls).c_str(), out);
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        std::fprintf(out, "%s\n", zul::corpus::lineOf(i, corpus[i]).c_str());
    }
    if (out != stdout && std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(stderr, "%zu calls written\n", corpus.size());
    return 0;
}
