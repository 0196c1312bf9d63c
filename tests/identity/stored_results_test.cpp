// The seeded call corpus recomputed and compared bit for bit with the stored
// reference, tests/identity/stored_results.txt. A change that moves any last
// bit of any result of the eight functions on the corpus fails here, even
// when every compiler moves it the same way.
//
// Two checks, split by what the results depend on:
//   - the quadratic solver and the two fits use sqrt and the four operations
//     only; sqrt is correctly rounded by every C runtime, so these calls must
//     match the reference exactly on every platform;
//   - the other five functions go through pow, acos, cos, cbrt, exp or log,
//     whose last bits belong to the C runtime's math library (on x86-64,
//     glibc even picks other variants of them on a processor with fused
//     multiply-add). The reference records the runtime it was made with;
//     on the same runtime these calls must match exactly too, and on another
//     one a difference is reported and the check is skipped, not failed.
//
// A change that is meant to move results regenerates the reference with
// scripts/update-reference.sh and commits it with the change, so that the
// reference's diff shows exactly which calls moved.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "identity/corpus_lines.hpp"

#ifndef ZUL_STORED_RESULTS
#error "ZUL_STORED_RESULTS must name the stored reference file"
#endif

namespace {

using zul::corpus::Call;
using zul::corpus::Function;

constexpr std::size_t kShown = 10;  // differing calls named in a failure

struct Reference {
    std::string error;  // empty when the file was read
    std::string runtime;
    std::uint64_t seed = 0;
    int calls = -1;
    std::vector<std::string> lines;
};

Reference readReference(const char* path) {
    Reference reference;
    std::ifstream in(path);
    if (!in) {
        reference.error = std::string("cannot open ") + path;
        return reference;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("# seed ", 0) == 0) {
            reference.seed = std::strtoull(line.c_str() + 7, nullptr, 16);
        } else if (line.rfind("# calls ", 0) == 0) {
            reference.calls = std::atoi(line.c_str() + 8);
        } else if (line.rfind("# math runtime ", 0) == 0) {
            reference.runtime = line.substr(15);
        } else if (line.empty() || line[0] != '#') {
            reference.lines.push_back(line);
        }
    }
    if (reference.calls < 0 || reference.runtime.empty()) {
        reference.error = std::string(path) + " has no header (seed, calls, math runtime)";
    }
    return reference;
}

// The call's inputs as numbers, for a reader: "cmath_solveCubic(-1.5, 3, 2)".
std::string readableCall(const Call& call) {
    std::string text = std::string(zul::corpus::nameOf(call.function)) + "(";
    char buffer[40];
    const bool fit = call.function == Function::Fit || call.function == Function::FitVector;
    for (std::size_t i = 0; i < call.in.size(); ++i) {
        if (fit && i % 2 == 0) text += i == 0 ? "(" : ", (";
        else if (i > 0) text += ", ";
        std::snprintf(buffer, sizeof buffer, "%.17g", call.in[i]);
        text += buffer;
        if (fit && i % 2 == 1) text += ")";
    }
    if (fit) text += "; count " + std::to_string(call.count);
    return text + ")";
}

struct Comparison {
    std::size_t compared = 0;
    std::size_t differing = 0;
    std::size_t corpusChanged = 0;  // calls whose inputs are not the stored ones
    std::string report;             // the first differing calls
};

// Compares the calls of one kind (sqrt only, or not) with the stored lines.
Comparison compare(const Reference& reference, const std::vector<Call>& corpus, bool sqrtOnly) {
    Comparison result;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const Call& call = corpus[i];
        if (zul::corpus::usesOnlySqrt(call.function) != sqrtOnly) continue;
        ++result.compared;
        const std::string& stored = reference.lines[i];
        const std::string callPart = zul::corpus::callText(i, call) + " ->";
        if (stored.compare(0, callPart.size(), callPart) != 0) {
            ++result.corpusChanged;
            if (shown++ < kShown) {
                result.report += "  call " + std::to_string(i) + ": the corpus now makes\n    " +
                                 callPart + "\n  where the reference has\n    " + stored + "\n";
            }
            continue;
        }
        const std::string storedResult = stored.substr(callPart.size());
        const std::string computedResult = zul::corpus::resultText(zul::corpus::run(call));
        if (storedResult != computedResult) {
            ++result.differing;
            if (shown++ < kShown) {
                result.report += "  call " + std::to_string(i) + ": " + readableCall(call) +
                                 "\n    inputs  " + callPart.substr(0, callPart.size() - 3) +
                                 "\n    stored  ->" + storedResult +
                                 "\n    now     ->" + computedResult + "\n";
            }
        }
    }
    return result;
}

std::string summary(const Comparison& c, const char* what) {
    std::string text = std::to_string(c.differing + c.corpusChanged) + " of " +
                       std::to_string(c.compared) + " calls of " + what +
                       " differ from the stored reference";
    if (c.corpusChanged > 0) {
        text += " (" + std::to_string(c.corpusChanged) +
                " of them because the corpus itself now makes other inputs)";
    }
    return text + "; the first of them (status, then counts and values, in hexadecimal):\n" +
           c.report;
}

const char* const kRegenerate =
    "If the change of these results is meant, regenerate the reference with\n"
    "scripts/update-reference.sh and commit it with the change: its diff then shows\n"
    "every call whose bits moved.";

class StoredResults : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        reference_ = new Reference(readReference(ZUL_STORED_RESULTS));
        if (reference_->error.empty()) {
            corpus_ = new std::vector<Call>(
                zul::corpus::makeCorpus(reference_->seed, reference_->calls));
        }
    }
    static void TearDownTestSuite() {
        delete corpus_;
        corpus_ = nullptr;
        delete reference_;
        reference_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(reference_->error.empty()) << reference_->error;
        ASSERT_EQ(reference_->seed, zul::corpus::kReferenceSeed)
            << "the reference was made from another seed than the corpus's";
        // The seeded calls and the high-degree calls that follow them.
        ASSERT_EQ(reference_->lines.size(), corpus_->size())
            << "the reference holds " << reference_->lines.size() << " lines for a corpus of "
            << corpus_->size() << " calls; regenerate it with scripts/update-reference.sh";
    }

    static Reference* reference_;
    static std::vector<Call>* corpus_;
};

Reference* StoredResults::reference_ = nullptr;
std::vector<Call>* StoredResults::corpus_ = nullptr;

// The quadratic solver and the fits: the same bits on every runtime.
TEST_F(StoredResults, CallsThroughSqrtOnlyMatchEverywhere) {
    const Comparison c = compare(*reference_, *corpus_, true);
    EXPECT_GT(c.compared, 0U);
    EXPECT_EQ(c.differing + c.corpusChanged, 0U)
        << summary(c, "the quadratic solver and the fits (sqrt and the four operations only)")
        << "These results do not depend on the C runtime. " << kRegenerate;
}

// The other five functions: exact on the runtime that made the reference.
TEST_F(StoredResults, CallsThroughOtherMathFunctionsMatchOnTheSameRuntime) {
    const Comparison c = compare(*reference_, *corpus_, false);
    EXPECT_GT(c.compared, 0U);
    EXPECT_EQ(c.corpusChanged, 0U) << summary(c, "the functions that call pow, acos, cos, cbrt, exp or log");
    const std::string here = zul::corpus::mathRuntime();
    if (here == reference_->runtime) {
        EXPECT_EQ(c.differing, 0U)
            << summary(c, "the functions that call pow, acos, cos, cbrt, exp or log")
            << "This process runs on the math runtime the reference was made with (" << here
            << "), so these differences come from the library or its build, not from the runtime. "
            << kRegenerate;
    } else if (c.differing > 0) {
        GTEST_SKIP() << "The reference was made with the math runtime \"" << reference_->runtime
                     << "\"; this process runs on \"" << here << "\". "
                     << summary(c, "the functions that call pow, acos, cos, cbrt, exp or log")
                     << "These functions inherit the last bits of the runtime's math library, so "
                        "such differences are expected here and are not failed; the calls through "
                        "sqrt only are still checked exactly. Run the suite on the reference's "
                        "runtime, or regenerate the reference there, to check these.";
    } else {
        std::printf("math runtime \"%s\" differs from the reference's \"%s\", yet all %zu calls match\n",
                    here.c_str(), reference_->runtime.c_str(), c.compared);
    }
}

}  // namespace
