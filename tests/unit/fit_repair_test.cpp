// The third-order fit where its normal equations in powers of x fail: points
// far from x = 0 next to their spread, tiny and huge x. The written steps'
// result is recomputed here (the library's own power sums, the matrix
// library's solve) so that a fit whose result is sound can be checked to
// keep its bits, and one whose result is not to be replaced by the repaired
// fit. Also the soundness tests and the rank test on their own, both sides
// of each. The fits compiled into this test are internal and not exported.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "fit/centred_qr.hpp"
#include "fit/fit_soundness.hpp"
#include "fit/power_sums.hpp"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstvm142_x64.h"

namespace {

namespace fit = zulmthv::fit;

constexpr double kUntouched = -12345.0;
constexpr double kEpsilon = 0x1p-52;

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Fit {
    std::int32_t status = 0;
    double c[4] = {kUntouched, kUntouched, kUntouched, kUntouched};  // a3, a2, a1, a0

    bool untouched() const {
        for (double v : c) {
            if (bits(v) != bits(kUntouched)) return false;
        }
        return true;
    }
    bool sameBits(const Fit& o) const {
        if (status != o.status) return false;
        for (int k = 0; k < 4; ++k) {
            if (bits(c[k]) != bits(o.c[k])) return false;
        }
        return true;
    }
};

Fit fitOf(const std::vector<cmath_vect>& points) {
    Fit out;
    out.status = cmath_fitThirdOrderPolynomial(points.data(),
                                               static_cast<std::int32_t>(points.size()), &out.c[0],
                                               &out.c[1], &out.c[2], &out.c[3]);
    cstd_vector_cmath_vect vector;
    EXPECT_EQ(cstd_vector_cmath_vect_constructFromArray(&vector, points.data(),
                                                        static_cast<std::int64_t>(points.size())),
              0);
    Fit viaVector;
    viaVector.status = cmath_fitThirdOrderPolynomialVector(&vector, &viaVector.c[0],
                                                           &viaVector.c[1], &viaVector.c[2],
                                                           &viaVector.c[3]);
    (void)cstd_vector_cmath_vect_destruct(&vector);
    EXPECT_TRUE(viaVector.sameBits(out)) << "the vector form differs";
    return out;
}

// What the written steps give: the cubic's normal equations from the
// library's power sums, solved as the fit solves them, with the solve's
// condition estimate.
struct Written {
    std::int32_t status;
    double condition;
    double c[4];
    fit::PowerSums<3> sums;
};

Written writtenSteps(const std::vector<cmath_vect>& points) {
    const fit::PowerSums<3> sums =
        fit::sumPowers<3>(points.data(), static_cast<std::int32_t>(points.size()));
    cmath_nmmatrix a;
    cmath_nmmatrix b;
    cmath_nmmatrix x;
    EXPECT_EQ(cmath_nmmatrix_constructRowsColsVal(&a, 4, 4, 0.0), 0);
    EXPECT_EQ(cmath_nmmatrix_constructRowsColsVal(&b, 4, 1, 0.0), 0);
    EXPECT_EQ(cmath_nmmatrix_construct(&x), 0);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) a.row[r][c] = sums.ofX[6 - r - c];
        b.row[r][0] = sums.ofXY[3 - r];
    }
    Written w{0, std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0}, sums};
    w.status = cmath_nmmatrix_solve(&a, &b, &x, 1, &w.condition, 1e12);
    if (w.status >= 0) {
        for (int k = 0; k < 4; ++k) w.c[k] = x.row[k][0];
    }
    (void)cmath_nmmatrix_destruct(&a);
    (void)cmath_nmmatrix_destruct(&b);
    (void)cmath_nmmatrix_destruct(&x);
    return w;
}

// The largest |p(x) - y| at the points, in long double, and one rounding of
// sum |a_k| |x|^k there: what coefficients in powers of x can promise.
struct Misfit {
    double error;
    double floor;
};

Misfit misfit(const double c[4], const std::vector<cmath_vect>& points) {
    Misfit m{0.0, 0.0};
    const auto wide = [](double v) { return static_cast<long double>(v); };
    const long double a3 = wide(c[0]), a2 = wide(c[1]), a1 = wide(c[2]), a0 = wide(c[3]);
    for (const cmath_vect& p : points) {
        const long double x = wide(p.x);
        const long double v = ((a3 * x + a2) * x + a1) * x + a0;
        const long double ax = std::fabs(x);
        const long double size = ((std::fabs(a3) * ax + std::fabs(a2)) * ax + std::fabs(a1)) * ax +
                                 std::fabs(a0);
        m.error = std::fmax(m.error, static_cast<double>(std::fabs(v - wide(p.y))));
        m.floor = std::fmax(m.floor, static_cast<double>(wide(kEpsilon) * size));
    }
    return m;
}

// 200 points x = centre + t, t spread over [-1, 1] by a fixed sequence,
// y = 0.5 t^3 - t^2 + 2 t + 3: an exact cubic in t, so the least-squares fit
// leaves only the rounding of y.
std::vector<cmath_vect> shiftedCubic(double centre, double spread = 1.0, int count = 200) {
    std::vector<cmath_vect> points;
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < count; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double t = static_cast<double>(state >> 11) * 0x1p-52 - 1.0;
        const double x = spread * (centre + t);
        points.push_back({x, ((0.5 * t - 1.0) * t + 2.0) * t + 3.0});
    }
    return points;
}

struct ShiftedCase {
    double centre;
    std::int32_t writtenStatus;  // what the written steps give
    bool keepsWrittenBits;
    double misfitOverFloor;      // the fit's largest error over one rounding of sum |a_k||x|^k
};

// The table. Written steps: c = 0 sound (condition about 40, kept
// without a comparison); c = 10 solved with an error of 3e-8 (replaced);
// c = 30, 100 refused, formerly the parabola with an error of 0.2;
// c = 300 .. 2020 refused by the parabola too, formerly CMATH_E_SINGULAR.
// The repaired fits stay within a few roundings of what powers of x can
// express (numpy.polyfit: 2.7e-12 at c = 10 up to 8.4e-6 at c = 2020).
const ShiftedCase kShifted[] = {
    {0, 0, true, 4},
    {10, 0, false, 4},
    {30, CMATH_E_SINGULAR, false, 4},
    {100, CMATH_E_SINGULAR, false, 4},
    {300, CMATH_E_SINGULAR, false, 4},
    {1000, CMATH_E_SINGULAR, false, 4},
    {2020, CMATH_E_SINGULAR, false, 4},
};

TEST(FitRepair, DataAwayFromTheOriginGetsTheCubic) {
    for (const ShiftedCase& k : kShifted) {
        const std::vector<cmath_vect> points = shiftedCubic(k.centre);
        const Written w = writtenSteps(points);
        EXPECT_EQ(w.status, k.writtenStatus) << k.centre;
        const Fit got = fitOf(points);
        ASSERT_EQ(got.status, 0) << k.centre;
        const Misfit m = misfit(got.c, points);
        EXPECT_LE(m.error, k.misfitOverFloor * m.floor) << k.centre << ": error " << m.error;
        // The cubic in t has 0.5 t^3, and so the cubic in x 0.5 x^3.
        EXPECT_NEAR(got.c[0], 0.5, 1e-6 * (1.0 + k.centre)) << k.centre;
        bool same = w.status >= 0;
        for (int i = 0; same && i < 4; ++i) same = bits(w.c[i]) == bits(got.c[i]);
        EXPECT_EQ(same, k.keepsWrittenBits) << k.centre;
        if (w.status >= 0 && !k.keepsWrittenBits) {
            EXPECT_GT(misfit(w.c, points).error, 100.0 * m.error) << k.centre;
        }
    }
}

// Both sides of the soundness test, each shown by whether the written bits
// stay: the bench's points over [-4, 4] (condition estimate 31 to 43) pass the
// cheap test, and so do symmetric whole numbers on a cubic, whose odd sums of
// x are zero; an even function on them makes the sums of x * y and x^3 * y
// zero too, so it is compared with the repaired fit, and keeps its bits; so
// is a noisy cubic over [0, 100] (estimate about 1.8e4), whose error at the
// points, 1.9e-12, is within that of any power form there (the repaired
// one's is 7.7e-12); the cubic over [9, 11] is compared and replaced, its
// error (3e-8) far above the repaired one's.
TEST(FitRepair, SoundnessDecidesWhetherTheWrittenBitsStay) {
    std::vector<cmath_vect> wide;
    for (int i = 0; i <= 100; ++i) {
        const double x = i;
        wide.push_back({x, ((0.001 * x - 0.2) * x + 3.0) * x + 5.0 + (i % 3 == 0 ? 0.5 : -0.25)});
    }
    std::vector<cmath_vect> symmetric;
    std::vector<cmath_vect> even;
    for (int i = -5; i <= 5; ++i) {
        const double x = i;
        symmetric.push_back({x, (x * x - 2.0) * x + 1.0});
        even.push_back({x, x * x + 1.0});
    }
    struct SoundnessCase {
        const char* name;
        std::vector<cmath_vect> points;
        bool compared;
        bool keeps;
    };
    const SoundnessCase cases[] = {
        {"bench points", shiftedCubic(0.0, 4.0, 1000), false, true},
        {"symmetric whole numbers", symmetric, false, true},
        {"an even function on them", even, true, true},
        {"noisy over [0, 100]", wide, true, true},
        {"cubic over [9, 11]", shiftedCubic(10.0), true, false},
    };
    for (const SoundnessCase& k : cases) {
        const Written w = writtenSteps(k.points);
        ASSERT_EQ(w.status, 0) << k.name;
        EXPECT_EQ(fit::worthComparing(w.sums, w.condition), k.compared) << k.name;
        const Fit got = fitOf(k.points);
        ASSERT_EQ(got.status, 0) << k.name;
        bool same = true;
        for (int i = 0; i < 4; ++i) same = same && bits(got.c[i]) == bits(w.c[i]);
        EXPECT_EQ(same, k.keeps) << k.name;
        if (!k.keeps) {
            // Against the least-squares values: the residuals of the two fits
            // differ by their errors, so compare the fits' distance to the
            // exact cubic's least-squares fit through the centred QR.
            fit::CentredQr qr;
            ASSERT_TRUE(fit::factorCentred(k.points.data(),
                                           static_cast<std::int32_t>(k.points.size()), qr));
            double inT[4];
            fit::solveCentred(qr, 3, inT);
            double writtenError = 0.0;
            double repairedError = 0.0;
            const auto extend = [](double v) { return static_cast<long double>(v); };
            const auto value = [&extend](const double* c, double at) {
                const long double x = extend(at);
                return ((extend(c[0]) * x + extend(c[1])) * x + extend(c[2])) * x + extend(c[3]);
            };
            for (const cmath_vect& p : k.points) {
                const long double best = extend(fit::centredValue(qr.frame, inT, p.x));
                writtenError = std::fmax(writtenError,
                                         static_cast<double>(std::fabs(value(w.c, p.x) - best)));
                repairedError = std::fmax(
                    repairedError, static_cast<double>(std::fabs(value(got.c, p.x) - best)));
            }
            EXPECT_GT(writtenError, 4.0 * repairedError) << k.name;
        }
    }
}

// Tiny and huge x: (k h, k^3), k = 0 .. 4, are fitted by x^3 / h^3. The
// written steps' power sums underflow (h = 1e-55: errors of 2.4 with status
// 0; h = 1e-100: 101) or overflow (h = 1e60: refused).
TEST(FitRepair, TinyAndHugeXAreFitted) {
    for (double h : {1e-55, 1e-100, 1e60, 0x1p-340}) {
        std::vector<cmath_vect> points;
        for (int k = 0; k <= 4; ++k) points.push_back({k * h, static_cast<double>(k * k * k)});
        const Fit got = fitOf(points);
        ASSERT_EQ(got.status, 0) << h;
        EXPECT_NEAR(got.c[0] * h * h * h, 1.0, 1e-12) << h;
        const Misfit m = misfit(got.c, points);
        EXPECT_LE(m.error, 4 * m.floor) << h << ": error " << m.error;
    }
    // 2^-1074 .. 4 * 2^-1074 with y = 1 .. 4: the fit is y = x * 2^1074,
    // beyond the range of double in powers of x.
    const double sub = std::numeric_limits<double>::denorm_min();
    const Fit beyond = fitOf({{sub, 1}, {2 * sub, 2}, {3 * sub, 3}, {4 * sub, 4}, {5 * sub, 5}});
    EXPECT_EQ(beyond.status, CMATH_NMMATRIX_E_RANGE);
    EXPECT_TRUE(beyond.untouched());
}

// With three distinct x the parabola comes back, a3 = +0.0, also where its
// own normal equations are refused (x near 1000); with four, the cubic
// through them.
TEST(FitRepair, ThreeDistinctXGiveTheParabolaFourTheCubic) {
    std::vector<cmath_vect> three;
    std::vector<cmath_vect> four;
    for (int i = 0; i < 8; ++i) {
        const double t = (i % 3) - 1.0;
        three.push_back({1000.0 + t, t * t - 2.0 * t + (i < 3 ? 0.0 : 0.25)});
    }
    for (int i = 0; i < 4; ++i) {
        const double t = i - 1.5;
        four.push_back({1000.0 + t, ((0.5 * t - 1.0) * t + 2.0) * t + 3.0});
    }
    EXPECT_EQ(writtenSteps(three).status, CMATH_E_SINGULAR);
    const Fit parabola = fitOf(three);
    ASSERT_EQ(parabola.status, 0);
    EXPECT_EQ(bits(parabola.c[0]), bits(0.0));
    // The least-squares parabola passes through the mean y of each x.
    for (double t : {-1.0, 0.0, 1.0}) {
        double sum = 0.0;
        int n = 0;
        for (const cmath_vect& p : three) {
            if (p.x == 1000.0 + t) {
                sum += p.y;
                ++n;
            }
        }
        const double x = 1000.0 + t;
        const double value = (parabola.c[1] * x + parabola.c[2]) * x + parabola.c[3];
        EXPECT_NEAR(value, sum / n, 1e-6) << t;
    }
    const Fit cubic = fitOf(four);
    ASSERT_EQ(cubic.status, 0);
    EXPECT_NEAR(cubic.c[0], 0.5, 1e-6);
    const Misfit m = misfit(cubic.c, four);
    EXPECT_LE(m.error, 4 * m.floor);
}

// Near-repeated x: four x values of which two are 1e-9 apart count as four
// (numpy's relative tolerance, count * eps, is far below): the cubic through
// them. Two that are one ulp apart count as one: the parabola.
TEST(FitRepair, NearRepeatedXAndTheRankTest) {
    for (const double gap : {1e-9, 0x1p-52}) {
        const std::vector<cmath_vect> points = {
            {-1.0, 1.0}, {0.0, 0.0}, {1.0, 1.0}, {1.0 + gap, 1.0 + 3.0 * gap}, {-1.0, 1.0}};
        const Fit got = fitOf(points);
        ASSERT_EQ(got.status, 0) << gap;
        if (gap > 1e-12) {
            EXPECT_NE(bits(got.c[0]), bits(0.0));
            EXPECT_LE(misfit(got.c, points).error, 1e-6);
        } else {
            EXPECT_EQ(bits(got.c[0]), bits(0.0));
        }
    }
}

TEST(FitRepair, RankTestCountsDistinctXWithARelativeTolerance) {
    struct RankCase {
        std::vector<double> xs;
        int rank;
    };
    const RankCase cases[] = {
        {{}, 0},
        {{3.0, 3.0, 3.0}, 1},
        {{1e300, -1e300, 1e300}, 2},
        {{2020.0, 2021.0, 2022.0, 2020.0, 2021.0, 2022.0}, 3},
        {{2020.0, 2021.0, 2022.0, 2023.0}, 4},
        // a fourth x 1e-13 of the spread from another: above 5 eps ...
        {{-1.0, 0.0, 1.0, 1.0 - 1e-13, -1.0}, 4},
        // ... and one ulp from it: below.
        {{-1.0, 0.0, 1.0, 1.0 - 0x1p-53, -1.0}, 3},
        {{1e-310, 2e-310, 3e-310, 4e-310}, 4},
    };
    for (const RankCase& k : cases) {
        std::vector<cmath_vect> points;
        for (double x : k.xs) points.push_back({x, 1.0});
        fit::CentredQr qr;
        ASSERT_TRUE(fit::factorCentred(points.data(), static_cast<std::int32_t>(points.size()), qr));
        EXPECT_EQ(qr.rank, k.rank) << k.xs.size() << " points";
    }
    const cmath_vect nan[] = {{1.0, 1.0}, {2.0, std::numeric_limits<double>::quiet_NaN()}};
    fit::CentredQr qr;
    EXPECT_FALSE(fit::factorCentred(nan, 2, qr));
}

// The cheap test: the condition estimate against its bound, and sums near the
// bottom of the range.
TEST(FitRepair, CheapTestBothSides) {
    fit::PowerSums<3> sums;
    for (double& s : sums.ofX) s = 1.0;
    for (double& s : sums.ofXY) s = 1.0;
    EXPECT_FALSE(fit::worthComparing(sums, fit::kCompareAbove));
    EXPECT_TRUE(fit::worthComparing(sums, std::nextafter(fit::kCompareAbove, 2e3)));
    EXPECT_TRUE(fit::worthComparing(sums, std::numeric_limits<double>::quiet_NaN()));
    for (int k = 2; k <= 6; k += 2) {
        fit::PowerSums<3> s = sums;
        s.ofX[k] = 0x1p-969;
        EXPECT_FALSE(fit::worthComparing(s, 1.0)) << k;
        s.ofX[k] = std::nextafter(0x1p-969, 0.0);
        EXPECT_TRUE(fit::worthComparing(s, 1.0)) << k;
    }
    // Odd sums of x are no reason, zero or tiny.
    for (int k = 1; k <= 5; k += 2) {
        fit::PowerSums<3> s = sums;
        s.ofX[k] = 0.0;
        EXPECT_FALSE(fit::worthComparing(s, 1.0)) << k;
    }
    for (int k = 0; k <= 3; ++k) {
        fit::PowerSums<3> s = sums;
        s.ofXY[k] = -0x1p-969;
        EXPECT_FALSE(fit::worthComparing(s, 1.0)) << k;
        s.ofXY[k] = -std::nextafter(0x1p-969, 0.0);
        EXPECT_TRUE(fit::worthComparing(s, 1.0)) << k;
    }
    for (int k = 0; k <= 3; ++k) {
        fit::PowerSums<3> s = sums;
        s.ofXY[k] = 0.0;
        EXPECT_TRUE(fit::worthComparing(s, 1.0)) << k;
    }
    // The overflow test: the sums of x and y finite, a higher one not.
    fit::PowerSums<3> over = sums;
    over.ofX[6] = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(fit::powersOverflowed(over, 3));
    EXPECT_FALSE(fit::powersOverflowed(over, 2));
    over.ofX[1] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(fit::powersOverflowed(over, 3));
}

// The comparison: a written fit within twice the repaired one's error plus
// four roundings of sum |a_k| |x|^k is kept, one beyond it is not.
TEST(FitRepair, ComparisonBothSides) {
    const std::vector<cmath_vect> points = shiftedCubic(0.0);
    fit::CentredQr qr;
    ASSERT_TRUE(fit::factorCentred(points.data(), 200, qr));
    double inT[4];
    fit::solveCentred(qr, 3, inT);
    // The exact fit in t as its own power form: centre about 0, so the
    // coefficients in x are those in t scaled. Offsetting a0 by d moves every
    // value by d.
    double repaired[4];
    const double h = std::ldexp(1.0, qr.frame.xExponent);
    const double m = qr.frame.centre;
    // p(x) = sum b_k ((x - m) / h)^k, expanded.
    const double b3 = inT[3] / (h * h * h), b2 = inT[2] / (h * h), b1 = inT[1] / h, b0 = inT[0];
    repaired[0] = b3;
    repaired[1] = b2 - 3 * m * b3;
    repaired[2] = b1 - 2 * m * b2 + 3 * m * m * b3;
    repaired[3] = b0 - m * b1 + m * m * b2 - m * m * m * b3;
    double repairedError = 0.0;
    double size = 0.0;
    for (const cmath_vect& p : points) {
        const double v = ((repaired[0] * p.x + repaired[1]) * p.x + repaired[2]) * p.x + repaired[3];
        repairedError = std::fmax(repairedError, std::fabs(v - fit::centredValue(qr.frame, inT, p.x)));
        const double ax = std::fabs(p.x);
        size = std::fmax(size, ((std::fabs(repaired[0]) * ax + std::fabs(repaired[1])) * ax +
                                std::fabs(repaired[2])) * ax + std::fabs(repaired[3]));
    }
    const double bound = 2.0 * repairedError + 4.0 * kEpsilon * size;
    double written[4] = {repaired[0], repaired[1], repaired[2], repaired[3]};
    EXPECT_TRUE(fit::asCloseAsRepaired(points.data(), 200, qr.frame, inT, written, repaired, 0.0));
    written[3] = repaired[3] + 0.5 * bound;
    EXPECT_TRUE(fit::asCloseAsRepaired(points.data(), 200, qr.frame, inT, written, repaired, 0.0));
    written[3] = repaired[3] + 4.0 * bound;
    EXPECT_FALSE(fit::asCloseAsRepaired(points.data(), 200, qr.frame, inT, written, repaired, 0.0));
    written[3] = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(fit::asCloseAsRepaired(points.data(), 200, qr.frame, inT, written, repaired, 0.0));
}

}  // namespace
