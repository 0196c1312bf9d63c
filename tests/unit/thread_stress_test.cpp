// Many threads calling all eight functions at once, each with its own
// outputs, must get exactly what one thread gets calling them one after
// another: the library keeps no state, so nothing one call does may show in
// another. The calls are the seeded corpus of the compiler-identity check
// (hostile values included); every thread runs the whole corpus several
// times from its own starting point, so different functions overlap, and a
// latch starts the threads together. The corpus ends with root finder calls
// of high degree, which take the matrix library's structured iteration.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <latch>
#include <thread>
#include <vector>

#include "identity/call_corpus.hpp"

namespace {

using zul::corpus::Call;

constexpr std::uint64_t kSeed = 0x7468726561647321ULL;
constexpr int kCalls = 2400;
constexpr int kRounds = 4;

unsigned threadCount() { return std::max(4U, std::thread::hardware_concurrency()); }

TEST(ThreadStress, ConcurrentCallsMatchASerialRunBitForBit) {
    const std::vector<Call> corpus = zul::corpus::makeCorpus(kSeed, kCalls);
    std::vector<std::vector<std::uint64_t>> serial;
    serial.reserve(corpus.size());
    for (const Call& call : corpus) {
        serial.push_back(zul::corpus::run(call));
    }

    const unsigned threads = threadCount();
    std::atomic<long> mismatches{0};
    std::atomic<long> firstMismatch{-1};
    std::atomic<long> calls{0};
    std::latch start(static_cast<std::ptrdiff_t>(threads));
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            const std::size_t n = corpus.size();
            const std::size_t offset = (n * t) / threads;
            for (int round = 0; round < kRounds; ++round) {
                for (std::size_t i = 0; i < n; ++i) {
                    const std::size_t index = (offset + i) % n;
                    if (zul::corpus::run(corpus[index]) != serial[index]) {
                        long expected = -1;
                        firstMismatch.compare_exchange_strong(expected, static_cast<long>(index));
                        ++mismatches;
                    }
                    ++calls;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    EXPECT_EQ(calls.load(), static_cast<long>(threads) * kRounds * static_cast<long>(corpus.size()));
    EXPECT_EQ(mismatches.load(), 0) << "first differing call: corpus index " << firstMismatch.load();
    std::printf("%u threads, %ld calls, %ld differing from the serial run\n", threads, calls.load(),
                mismatches.load());
}

}  // namespace
