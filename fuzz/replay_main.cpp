// Runs a fuzz harness without libFuzzer: every file of the corpus
// directories (or single files) named on the command line, in name order,
// then a fixed number of pseudo-random inputs from a fixed seed. Any broken
// invariant aborts, so the test fails; so does a missing or empty corpus.
//
//   <harness>_replay CORPUS_DIR_OR_FILE... [--random N]
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(path)) {
        files.push_back(path);
    }
    return files;
}

// splitmix64: a fixed, portable sequence.
std::uint64_t next(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

int main(int argc, char** argv) {
    long randomInputs = 2000;
    std::size_t corpusInputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--random" && i + 1 < argc) {
            randomInputs = std::strtol(argv[++i], nullptr, 10);
            continue;
        }
        for (const auto& file : inputsOf(arg)) {
            const std::vector<std::uint8_t> data = readFile(file);
            LLVMFuzzerTestOneInput(data.data(), data.size());
            ++corpusInputs;
        }
    }
    if (corpusInputs == 0) {
        std::fprintf(stderr, "no corpus input found\n");
        return 1;
    }

    std::uint64_t state = 0x5eed5eed5eed5eedULL;
    for (long n = 0; n < randomInputs; ++n) {
        std::vector<std::uint8_t> data(next(state) % 200U);
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(next(state));
        }
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%zu corpus inputs and %ld pseudo-random inputs: no invariant broken\n",
                corpusInputs, randomInputs);
    return 0;
}
