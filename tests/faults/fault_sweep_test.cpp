// The fault sweep: every sibling call that any exported function makes, on
// every path of its status table, made to fail and made to succeed with an
// unusual status, one call at a time.
//
// For each (function, path) the call is first made as it is, recording its
// sibling calls (N of them). Then, for k = 1 .. N:
//   - the k-th call fails with a status of its own: that very status comes
//     back (the runner's failure excepted: the library ignores the runner's
//     result, so nothing changes), nothing stays alive, and no output holds a
//     value that is written only after that call;
//   - the k-th call returns CMATH_E_SINGULAR: the same, except at the
//     third-order fit's own solve, where the parabola fallback runs and its
//     status comes back;
//   - the k-th call succeeds with a positive status of its own: it comes back
//     exactly when that call is the one whose status the function returns on
//     success, and the outputs are those of the plain run.
// The sweep prints how many (function, path, call) triples it covered and
// checks that every sibling call site of the library, listed by hand below
// as (calling function, sibling) pairs, was reached.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/sibling_faults.hpp"
#include "zulmthv142_x64.h"

namespace {

using zul::test::Sibling;

constexpr double kSentinel = -777.25;
constexpr std::size_t kSentinelSize = 6;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

std::int32_t failureFor(int k) { return -5100000 - k; }
std::int32_t successFor(int k) { return 7 + k; }

// What one call left behind: its status and every output.
struct Outputs {
    std::int32_t status = 0;
    std::vector<double> roots;           // the root vector (sentinels before the call)
    double x[4] = {kSentinel, kSentinel, kSentinel, kSentinel};  // scalar outputs
    std::int32_t count = -99;
};

bool sameOutputs(const Outputs& a, const Outputs& b) {
    if (a.roots.size() != b.roots.size() || a.count != b.count) return false;
    for (std::size_t i = 0; i < a.roots.size(); ++i) {
        if (bits(a.roots[i]) != bits(b.roots[i])) return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (bits(a.x[i]) != bits(b.x[i])) return false;
    }
    return true;
}

bool allSentinel(const std::vector<double>& v) {
    for (double d : v) {
        if (bits(d) != bits(kSentinel)) return false;
    }
    return true;
}

// A vector owned by the test, constructed before recording starts so that
// its own calls are not counted.
class TestVector {
public:
    explicit TestVector(const std::vector<double>& values) {
        EXPECT_EQ(cstd_vectord_constructFromArray(&v_, values.data(),
                                                  static_cast<std::int64_t>(values.size())), 0);
    }
    ~TestVector() { (void)cstd_vectord_destruct(&v_); }
    TestVector(const TestVector&) = delete;
    TestVector& operator=(const TestVector&) = delete;
    cstd_vectord* get() { return &v_; }
    std::vector<double> values() const {
        const double* begin = nullptr;
        std::int32_t size = 0;
        EXPECT_EQ(cstd_vectord_getBeginSizeConst(&v_, &begin, &size), 0);
        return std::vector<double>(begin, begin + size);
    }

private:
    cstd_vectord v_{};
};

class TestPoints {
public:
    explicit TestPoints(const std::vector<cmath_vect>& points) {
        EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(
                      &v_, points.data(), static_cast<std::int64_t>(points.size())), 0);
    }
    ~TestPoints() { (void)cstd_vector_cmath_vect_destruct(&v_); }
    TestPoints(const TestPoints&) = delete;
    TestPoints& operator=(const TestPoints&) = delete;
    const cstd_vector_cmath_vect* get() const { return &v_; }

private:
    cstd_vector_cmath_vect v_{};
};

// How the outputs may look after the k-th call failed: `base` is the plain
// run, `log` its calls.
using FailureCheck = std::function<bool(int k, const std::vector<Sibling>& log,
                                        const Outputs& base, const Outputs& got)>;

struct Path {
    const char* function;
    const char* path;
    // Makes the call; `plan` runs after recording starts, to plan faults.
    std::function<Outputs(const std::function<void()>& plan)> run;
    FailureCheck afterFailure;
    // The 1-based call whose success status the function returns, or 0 when
    // it returns a status of its own (the quadratic's, the resolvent's).
    std::function<int(const std::vector<Sibling>& log)> returningCall;
    // The library function that makes each call of the plain run.
    std::function<std::vector<std::string>(const std::vector<Sibling>& log)> owners;
};

// ---- The outputs rules of each function --------------------------------

// Vectors that are only written through the pointer of the last call
// (cmath_solveCubic, the dispatcher's quadratic and linear steps, the cubic
// solver's temporary): after any failure nothing of this call's results is
// there, only the old sentinels, in whatever size the resizes left.
bool onlySentinels(int, const std::vector<Sibling>&, const Outputs&, const Outputs& got) {
    return allSentinel(got.roots) && bits(got.x[0]) == bits(kSentinel);
}

// Roots appended one at a time (the quartic): after a failure the vector
// holds the roots appended since the last resize before the failing call,
// which are the first ones of the plain run; before the first resize it is
// untouched.
bool appendedPrefix(int k, const std::vector<Sibling>& log, const Outputs& base,
                    const Outputs& got) {
    bool resized = false;
    std::size_t appended = 0;
    for (int i = 0; i + 1 < k; ++i) {
        if (log[static_cast<std::size_t>(i)] == Sibling::VectordResize) {
            resized = true;
            appended = 0;
        } else if (log[static_cast<std::size_t>(i)] == Sibling::VectordPushBack) {
            ++appended;
        }
    }
    if (!resized) return got.roots.size() == kSentinelSize && allSentinel(got.roots);
    if (got.roots.size() != appended || appended > base.roots.size()) return false;
    for (std::size_t i = 0; i < appended; ++i) {
        if (bits(got.roots[i]) != bits(base.roots[i])) return false;
    }
    return true;
}

// The dispatcher's quadratic step: nothing written before the pointer fetch;
// the quadratic solver's writes (0.0 twice without a real root) come before
// the final resize to 0.
bool quadraticInVector(int k, const std::vector<Sibling>& log, const Outputs& base,
                       const Outputs& got) {
    if (k <= 2) return onlySentinels(k, log, base, got);
    return got.roots.size() == 2 && bits(got.roots[0]) == 0 && bits(got.roots[1]) == 0;
}

// The companion finder: the output is emptied first; it is filled by the
// eigenvalue call and scaled after the last pointer fetch.
bool companionOutput(int k, const std::vector<Sibling>& log, const Outputs& base,
                     const Outputs& got) {
    if (k == 1) return got.roots.size() == kSentinelSize && allSentinel(got.roots);
    if (log[static_cast<std::size_t>(k - 1)] == Sibling::VectordGetBeginSize) {
        return got.roots.size() == base.roots.size();
    }
    return got.roots.empty();
}

// The fits and the solver for k x^3 + x - c: nothing written on failure.
bool nothingWritten(int, const std::vector<Sibling>&, const Outputs&, const Outputs& got) {
    for (double v : got.x) {
        if (bits(v) != bits(kSentinel)) return false;
    }
    return true;
}

int lastNonRunner(const std::vector<Sibling>& log) {
    for (int i = static_cast<int>(log.size()); i > 0; --i) {
        if (log[static_cast<std::size_t>(i - 1)] != Sibling::CleanupExecute) return i;
    }
    return 0;
}

std::function<std::vector<std::string>(const std::vector<Sibling>&)> ownedBy(const char* name) {
    return [name](const std::vector<Sibling>& log) {
        return std::vector<std::string>(log.size(), name);
    };
}

// ---- The calls ---------------------------------------------------------

Outputs vectorCall(const std::function<std::int32_t(cstd_vectord*)>& call,
                   const std::function<void()>& plan) {
    TestVector roots(std::vector<double>(kSentinelSize, kSentinel));
    Outputs out;
    {
        zul::test::Recording recording;
        plan();
        out.status = call(roots.get());
    }
    out.roots = roots.values();
    return out;
}

Path cubic(const char* path, double a, double b, double c) {
    return Path{"cmath_solveCubic", path,
                [=](const std::function<void()>& plan) {
                    return vectorCall([=](cstd_vectord* r) { return cmath_solveCubic(a, b, c, r); },
                                      plan);
                },
                onlySentinels, lastNonRunner, ownedBy("cmath_solveCubic")};
}

// The quartic's calls: the biquadratic exit's own (after its resize), the
// fourfold root's (the last four appends and the size query) and those of
// the second try of the largest resolvent root (after the first resize) are
// sites of their own.
enum class QuarticSites { Split, Biquadratic, Fourfold, Retried };

std::vector<std::string> quarticOwners(const std::vector<Sibling>& log, QuarticSites sites) {
    std::vector<std::string> owners(log.size(), "cmath_solveQuartic");
    if (sites == QuarticSites::Biquadratic || sites == QuarticSites::Retried) {
        const char* label = sites == QuarticSites::Biquadratic
                                ? "cmath_solveQuartic (x^4 + d)"
                                : "cmath_solveQuartic (largest resolvent root retried)";
        for (std::size_t i = 1; i < log.size(); ++i) owners[i] = label;
    }
    if (sites == QuarticSites::Fourfold && log.size() >= 5) {
        for (std::size_t i = log.size() - 5; i < log.size(); ++i) {
            owners[i] = "cmath_solveQuartic (fourfold root)";
        }
    }
    return owners;
}

Path quartic(const char* path, double a, double b, double c, double d,
             QuarticSites sites = QuarticSites::Split) {
    return Path{"cmath_solveQuartic", path,
                [=](const std::function<void()>& plan) {
                    return vectorCall(
                        [=](cstd_vectord* r) { return cmath_solveQuartic(a, b, c, d, r); }, plan);
                },
                appendedPrefix, lastNonRunner,
                [=](const std::vector<Sibling>& log) { return quarticOwners(log, sites); }};
}

Path dispatcher(const char* path, std::vector<double> k, FailureCheck check,
                const char* owner, bool ownStatus = false) {
    return Path{"cmath_solveMaxDegreeQuartic", path,
                [=](const std::function<void()>& plan) {
                    return vectorCall(
                        [=](cstd_vectord* r) {
                            return cmath_solveMaxDegreeQuartic(k[0], k[1], k[2], k[3], k[4], r);
                        },
                        plan);
                },
                check,
                [=](const std::vector<Sibling>& log) { return ownStatus ? 0 : lastNonRunner(log); },
                ownedBy(owner)};
}

Path linearTerm(const char* path, double c, double k) {
    return Path{"cmath_solveForYEqualsXPlusXXXKMinusC", path,
                [=](const std::function<void()>& plan) {
                    Outputs out;
                    zul::test::Recording recording;
                    plan();
                    out.status = cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &out.x[0]);
                    return out;
                },
                nothingWritten, lastNonRunner,
                [](const std::vector<Sibling>& log) {
                    // construct, the cubic solver's resize and pointer fetch,
                    // its own pointer fetch, the runner.
                    std::vector<std::string> owners(log.size(), "cmath_solveForYEqualsXPlusXXXKMinusC");
                    for (std::size_t i = 1; i + 2 < log.size(); ++i) owners[i] = "cmath_solveCubic";
                    return owners;
                }};
}

Path companion(const char* path, std::vector<double> coefficients) {
    return Path{"cmath_solvePolynomialNumerically", path,
                [=](const std::function<void()>& plan) {
                    TestVector input(coefficients);
                    return vectorCall(
                        [&input](cstd_vectord* r) {
                            return cmath_solvePolynomialNumerically(input.get(), r);
                        },
                        plan);
                },
                companionOutput, lastNonRunner, ownedBy("cmath_solvePolynomialNumerically")};
}

// The fit's calls: its own system, the parabola's when it falls back (six
// calls and a runner inside), its runner.
std::vector<std::string> fitOwners(const std::vector<Sibling>& log, std::size_t first) {
    std::vector<std::string> owners(log.size(), "cmath_fitThirdOrderPolynomial");
    for (std::size_t i = 0; i < first && i < log.size(); ++i) {
        owners[i] = "cmath_fitThirdOrderPolynomialVector";
    }
    const std::size_t own = first + 6;  // construct, resize, construct, resize, construct, solve
    if (log.size() > own + 1) {
        for (std::size_t i = own; i + 1 < log.size(); ++i) owners[i] = "fitSecondOrderPolynomial";
    }
    return owners;
}

Path fit(const char* path, std::vector<cmath_vect> points, std::int32_t count) {
    return Path{"cmath_fitThirdOrderPolynomial", path,
                [=](const std::function<void()>& plan) {
                    Outputs out;
                    zul::test::Recording recording;
                    plan();
                    out.status = cmath_fitThirdOrderPolynomial(points.empty() ? nullptr : points.data(),
                                                               count, &out.x[0], &out.x[1],
                                                               &out.x[2], &out.x[3]);
                    return out;
                },
                nothingWritten, lastNonRunner,
                [](const std::vector<Sibling>& log) { return fitOwners(log, 0); }};
}

// A fit whose result is the repaired one after the solve's refusal: its
// status is its own 0, not a sibling's.
Path fitRepaired(const char* path, std::vector<cmath_vect> points) {
    Path p = fit(path, points, static_cast<std::int32_t>(points.size()));
    p.returningCall = [](const std::vector<Sibling>&) { return 0; };
    return p;
}

Path fitVector(const char* path, std::vector<cmath_vect> points, bool ownStatus = false) {
    return Path{"cmath_fitThirdOrderPolynomialVector", path,
                [=](const std::function<void()>& plan) {
                    TestPoints vector(points);
                    Outputs out;
                    zul::test::Recording recording;
                    plan();
                    out.status = cmath_fitThirdOrderPolynomialVector(vector.get(), &out.x[0],
                                                                     &out.x[1], &out.x[2], &out.x[3]);
                    return out;
                },
                nothingWritten,
                [ownStatus](const std::vector<Sibling>& log) {
                    return ownStatus ? 0 : lastNonRunner(log);
                },
                [](const std::vector<Sibling>& log) { return fitOwners(log, 1); }};
}

Path quadratic(const char* path, double a, double b, double c) {
    return Path{"cmath_solveQuadratic", path,
                [=](const std::function<void()>& plan) {
                    Outputs out;
                    zul::test::Recording recording;
                    plan();
                    out.status = cmath_solveQuadratic(a, b, c, &out.x[0], &out.x[1], &out.count);
                    return out;
                },
                nothingWritten, lastNonRunner, ownedBy("cmath_solveQuadratic")};
}

const std::vector<cmath_vect> kFourX = {{-1, -1}, {0, 0}, {1, 1}, {2, 8}, {3, 20}};
// Five x values near 300: the cubic system is refused, the repaired cubic is
// the result. Near 10: solved, but compared with the repaired fit and
// replaced. Three x values near 1000, with a repeat: the parabola's system
// is refused too, the repaired parabola is the result.
const std::vector<cmath_vect> kFarX = {
    {299, 1}, {299.5, 2}, {300, 0}, {300.5, 3}, {301, 5}};
const std::vector<cmath_vect> kNearlyFarX = {
    {9, 1}, {9.5, 2}, {10, 0}, {10.5, 3}, {11, 5}, {9.75, 1.5}};
const std::vector<cmath_vect> kThreeFarX = {{999, 1}, {1000, 3}, {1001, 2}, {999, 1.5}};
const std::vector<cmath_vect> kThreeX = {{0, 1}, {1, 2}, {2, 5}, {0, 1.5}};

std::vector<Path> paths() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {
        quadratic("a = b = 0: singular", 0, 0, 5),
        quadratic("linear", 0, 2, 4),
        quadratic("two roots", 1, -3, 2),
        quadratic("double root", 1, -2, 1),
        quadratic("no real root", 1, 0, 1),

        cubic("three distinct roots", -6, 11, -6),
        cubic("repeated root", 0, -3, 2),
        cubic("one real root", 0, 0, -8),

        quartic("four roots", -10, 35, -50, 24),
        quartic("two roots", -3, 3, -3, 2),
        quartic("no real root, every resolvent root tried", 0, 0, 0, 1),
        // Rounding moves the largest resolvent root below the usable range
        // (x^4 - 5x^2 - 2: its root -5 comes out 3.3e-13 too low): it is
        // tried again with R2 = 0.
        quartic("largest resolvent root skipped by rounding, retried", 0, -5, 0, -2,
                QuarticSites::Retried),
        quartic("biquadratic exit", 0, 0, 0, -16, QuarticSites::Biquadratic),
        quartic("fourfold root", -8, 24, -32, 16, QuarticSites::Fourfold),

        dispatcher("quartic", {1, -10, 35, -50, 24}, appendedPrefix, "cmath_solveQuartic"),
        dispatcher("cubic", {0, 1, -6, 11, -6}, onlySentinels, "cmath_solveCubic"),
        dispatcher("quadratic, two roots", {0, 0, 1, -3, 2}, quadraticInVector,
                   "cmath_solveMaxDegreeQuartic", true),
        dispatcher("quadratic, double root", {0, 0, 1, -2, 1}, quadraticInVector,
                   "cmath_solveMaxDegreeQuartic", true),
        dispatcher("quadratic, no real root", {0, 0, 1, 0, 1}, quadraticInVector,
                   "cmath_solveMaxDegreeQuartic"),
        dispatcher("linear", {0, 0, 0, 2, 4}, onlySentinels, "cmath_solveMaxDegreeQuartic"),
        dispatcher("constant", {0, 0, 0, 0, 5}, onlySentinels, "cmath_solveMaxDegreeQuartic"),

        linearTerm("k = 0", 2, 0),
        linearTerm("Cardano form", 2, 1),
        linearTerm("trigonometric form", 1, -0.01),
        linearTerm("cubic-solver path", 5, -1),

        companion("no coefficient", {}),
        companion("one coefficient", {4}),
        companion("degree 1", {2, 3}),
        companion("zero leading coefficient", {-1000000, 0, 0, 1, 0}),
        companion("zeros only", {0, 0, 0}),
        companion("main path with the scale's fit", {-6, 11, -6, 1}),
        companion("main path, only the leading coefficient", {0, 0, 1}),
        companion("non-finite matrix refused", {1, nan, 1}),

        fit("cubic solved", kFourX, static_cast<std::int32_t>(kFourX.size())),
        fit("three x values: parabola fallback", kThreeX, static_cast<std::int32_t>(kThreeX.size())),
        fit("no point: both refused", {}, 0),
        fit("negative count", kFourX, -3),
        fit("non-finite sums: no fallback", {{0, nan}, {1, 1}, {2, 2}, {3, 3}}, 4),
        fitRepaired("refused cubic: repaired", kFarX),
        fit("unsound cubic: compared and replaced", kNearlyFarX,
            static_cast<std::int32_t>(kNearlyFarX.size())),
        fitRepaired("three x values far out: parabola repaired", kThreeFarX),

        fitVector("cubic solved", kFourX),
        fitVector("parabola fallback", kThreeX),
        fitVector("empty vector", {}),
        fitVector("refused cubic: repaired", kFarX, true),
    };
}

// Every sibling call site of the library, as (calling function, sibling).
const std::set<std::pair<std::string, Sibling>> kCallSites = {
    {"cmath_solveCubic", Sibling::VectordResize},
    {"cmath_solveCubic", Sibling::VectordGetBegin},
    {"cmath_solveQuartic", Sibling::VectordResize},
    {"cmath_solveQuartic", Sibling::VectordPushBack},
    {"cmath_solveQuartic", Sibling::VectordGetSize},
    {"cmath_solveQuartic (x^4 + d)", Sibling::VectordResize},
    {"cmath_solveQuartic (x^4 + d)", Sibling::VectordPushBack},
    {"cmath_solveQuartic (fourfold root)", Sibling::VectordPushBack},
    {"cmath_solveQuartic (fourfold root)", Sibling::VectordGetSize},
    {"cmath_solveQuartic (largest resolvent root retried)", Sibling::VectordPushBack},
    {"cmath_solveQuartic (largest resolvent root retried)", Sibling::VectordGetSize},
    {"cmath_solveMaxDegreeQuartic", Sibling::VectordResize},
    {"cmath_solveMaxDegreeQuartic", Sibling::VectordGetBegin},
    {"cmath_solveForYEqualsXPlusXXXKMinusC", Sibling::VectordConstruct},
    {"cmath_solveForYEqualsXPlusXXXKMinusC", Sibling::VectordGetBeginSize},
    {"cmath_solveForYEqualsXPlusXXXKMinusC", Sibling::CleanupExecute},
    {"cmath_solvePolynomialNumerically", Sibling::VectordResize},
    {"cmath_solvePolynomialNumerically", Sibling::VectordGetBeginSizeConst},
    {"cmath_solvePolynomialNumerically", Sibling::VectordConstructCopy},
    {"cmath_solvePolynomialNumerically", Sibling::VectordPushBack},
    {"cmath_solvePolynomialNumerically", Sibling::Matrix2InitInverse},
    {"cmath_solvePolynomialNumerically", Sibling::Matrix2MapPoint},
    {"cmath_solvePolynomialNumerically", Sibling::MatrixConstructRowsColsVal},
    {"cmath_solvePolynomialNumerically", Sibling::VectordConstruct},
    {"cmath_solvePolynomialNumerically", Sibling::MatrixEigenvalues},
    {"cmath_solvePolynomialNumerically", Sibling::VectordGetBeginSize},
    {"cmath_solvePolynomialNumerically", Sibling::CleanupExecute},
    {"cmath_fitThirdOrderPolynomial", Sibling::MatrixConstruct},
    {"cmath_fitThirdOrderPolynomial", Sibling::MatrixResize},
    {"cmath_fitThirdOrderPolynomial", Sibling::MatrixSolve},
    {"cmath_fitThirdOrderPolynomial", Sibling::CleanupExecute},
    {"fitSecondOrderPolynomial", Sibling::MatrixConstruct},
    {"fitSecondOrderPolynomial", Sibling::MatrixResize},
    {"fitSecondOrderPolynomial", Sibling::MatrixSolve},
    {"fitSecondOrderPolynomial", Sibling::CleanupExecute},
    {"cmath_fitThirdOrderPolynomialVector", Sibling::PointsGetBeginSizeConst},
};

std::string describe(const Path& p, int k, const std::vector<Sibling>& log) {
    return std::string(p.function) + ", " + p.path + ", call " + std::to_string(k) + " (" +
           zul::test::siblingName(log[static_cast<std::size_t>(k - 1)]) + ") of " +
           zul::test::callLogText();
}

// The index of the fit's own solve (nth = 1), or of the parabola's in its
// fallback (nth = 2), in a plain run's log, or 0.
int fitSolve(const Path& p, const std::vector<Sibling>& log, int nth = 1) {
    const std::string function = p.function;
    if (function != "cmath_fitThirdOrderPolynomial" &&
        function != "cmath_fitThirdOrderPolynomialVector") {
        return 0;
    }
    int seen = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == Sibling::MatrixSolve && ++seen == nth) return static_cast<int>(i) + 1;
    }
    return 0;
}

TEST(FaultSweep, EverySiblingCallFailsAndSucceedsWhereTheStatusTablesSay) {
    std::set<std::pair<std::string, Sibling>> reached;
    long triples = 0;
    for (const Path& p : paths()) {
        const long liveAtStart = zul::test::liveObjects();
        const Outputs base = p.run([] {});
        const std::vector<Sibling> log = zul::test::callLog();
        ASSERT_EQ(zul::test::liveObjects(), liveAtStart) << p.function << ", " << p.path;
        const std::vector<std::string> owners = p.owners(log);
        ASSERT_EQ(owners.size(), log.size());
        const int returning = p.returningCall(log);
        const int solve = fitSolve(p, log);
        const int parabolaSolve = fitSolve(p, log, 2);
        const int n = static_cast<int>(log.size());

        for (int k = 1; k <= n; ++k) {
            const Sibling sibling = log[static_cast<std::size_t>(k - 1)];
            const bool runner = sibling == Sibling::CleanupExecute;
            // The root finder empties its output after a failed eigenvalue
            // call; like the runner's, that call's status is not the one
            // returned (the eigenvalue call's failure is).
            const bool emptying = sibling == Sibling::VectordResize && k >= 2 &&
                                  log[static_cast<std::size_t>(k - 2)] == Sibling::MatrixEigenvalues;
            reached.insert({owners[static_cast<std::size_t>(k - 1)], sibling});
            ++triples;

            for (const std::int32_t injected : {failureFor(k), CMATH_E_SINGULAR}) {
                const Outputs got = p.run([k, injected] { zul::test::injectAtCall(k, injected); });
                const std::string where = describe(p, k, log) + ", injected " + std::to_string(injected);
                EXPECT_EQ(zul::test::pendingFaults(), 0) << where;
                EXPECT_EQ(zul::test::liveObjects(), liveAtStart) << where;
                if (runner || emptying) {
                    EXPECT_EQ(got.status, base.status) << where;
                    EXPECT_TRUE(sameOutputs(got, base)) << where;
                } else if (injected == CMATH_E_SINGULAR && k == solve) {
                    // The solve's refusal leads on: to the repaired fit, which
                    // makes no sibling call, where the points have four
                    // distinct x, else to the parabola's calls. Where the
                    // plain run's solve refused already, or the points are not
                    // finite, that is what the plain run did; where the cubic
                    // was solved, the repaired cubic comes back with status 0.
                    const bool same = got.status == base.status && sameOutputs(got, base);
                    EXPECT_TRUE(same || (got.status == 0 && base.status >= 0 &&
                                         zul::test::callCount(Sibling::MatrixSolve) == 1))
                        << where;
                } else if (injected == CMATH_E_SINGULAR && k == parabolaSolve) {
                    // The parabola's refusal of points with three distinct x
                    // leads to the repaired parabola: status 0, a3 = +0.0.
                    const bool same = got.status == base.status && sameOutputs(got, base);
                    EXPECT_TRUE(same || (got.status == 0 && bits(got.x[0]) == bits(0.0))) << where;
                } else {
                    EXPECT_EQ(got.status, injected) << where;
                    EXPECT_TRUE(p.afterFailure(k, log, base, got)) << where;
                }
            }

            const Outputs got = p.run([k] { zul::test::injectAtCall(k, successFor(k)); });
            const std::string where = describe(p, k, log) + ", success " + std::to_string(successFor(k));
            EXPECT_EQ(zul::test::liveObjects(), liveAtStart) << where;
            // A planned success applies only where the real call succeeds.
            EXPECT_EQ(got.status, k == returning && base.status >= 0 ? successFor(k) : base.status)
                << where;
            EXPECT_TRUE(sameOutputs(got, base)) << where;
        }
    }

    std::printf("fault sweep: %ld (function, path, call) triples; %zu of %zu call sites reached\n",
                triples, reached.size(), kCallSites.size());
    for (const auto& site : kCallSites) {
        EXPECT_TRUE(reached.count(site) == 1)
            << "call site not reached: " << site.first << " -> " << zul::test::siblingName(site.second);
    }
    for (const auto& site : reached) {
        EXPECT_TRUE(kCallSites.count(site) == 1)
            << "a call site the list does not know: " << site.first << " -> "
            << zul::test::siblingName(site.second);
    }
}

// With three distinct x the fallback's status is that of the parabola's
// solve, success and failure alike, when the cubic's solve refuses its
// system as singular; the parabola's own refusal leads to the repaired
// parabola, status 0.
TEST(FaultSweep, TheFitsSingularSolveHandsOverToTheParabola) {
    for (const std::int32_t parabola : {std::int32_t{9}, std::int32_t{-5200001}, CMATH_E_SINGULAR}) {
        Outputs out;
        {
            zul::test::Recording recording;
            zul::test::injectAt(Sibling::MatrixSolve, 1, CMATH_E_SINGULAR);
            zul::test::injectAt(Sibling::MatrixSolve, 2, parabola);
            out.status = cmath_fitThirdOrderPolynomial(kThreeX.data(),
                                                       static_cast<std::int32_t>(kThreeX.size()),
                                                       &out.x[0], &out.x[1], &out.x[2], &out.x[3]);
            EXPECT_EQ(zul::test::pendingFaults(), 0);
        }
        EXPECT_EQ(out.status, parabola == CMATH_E_SINGULAR ? 0 : parabola);
        if (out.status >= 0) {
            EXPECT_EQ(bits(out.x[0]), bits(0.0));  // a3 = +0.0 after the parabola's three
        } else {
            EXPECT_TRUE(nothingWritten(0, {}, out, out));
        }
    }
}

}  // namespace
