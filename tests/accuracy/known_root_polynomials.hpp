// Polynomials with known real roots, for measuring the accuracy of the
// companion-matrix root finder against an independent reference.
//
// Each polynomial is built from its roots: the product lead * prod (x - r_i)
// is expanded in long double and rounded to double once per coefficient, so
// the known roots are exact to within the conditioning of the rounded
// coefficients. Errors are therefore judged relative to each root's
// condition number
//
//   kappa_i = sum_k |c_k| |r_i|^k / (|r_i| |p'(r_i)|),
//
// the relative change of r_i per unit relative change of every coefficient:
// a backward-stable method has |r^_i - r_i| / |r_i| of order eps * kappa_i.
//
// The set is fixed (its own generator, no standard distribution, so every
// platform builds the same polynomials): for each degree 3 to 20, roots
// evenly spaced with a jitter at a varying scale, random roots with a minimum
// gap, roots in geometric progression, two kinds of cluster (pairs and
// triples of close roots beside separated ones), and the integers 1 ... d.
#ifndef ZUL_TESTS_ACCURACY_KNOWN_ROOT_POLYNOMIALS_HPP
#define ZUL_TESTS_ACCURACY_KNOWN_ROOT_POLYNOMIALS_HPP

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/splitmix64.hpp"

namespace zul::accuracy {

inline constexpr double kEpsilon = 2.220446049250313e-16;

struct KnownRootPolynomial {
    std::string family;
    std::vector<double> roots;         // ascending
    std::vector<double> coefficients;  // c0 first, leading coefficient last
};

// Draws from the splitmix64 sequence.
class Generator : public zul::test::SplitMix64 {
public:
    using SplitMix64::SplitMix64;
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    // Uniform in [-1, 1).
    double symmetric() { return 2.0 * unit() - 1.0; }
};

inline std::vector<double> expand(const std::vector<double>& roots, double lead) {
    std::vector<long double> p(1, static_cast<long double>(lead));
    for (double r : roots) {
        std::vector<long double> q(p.size() + 1, 0.0L);
        for (std::size_t k = 0; k < p.size(); ++k) {
            q[k + 1] += p[k];
            q[k] -= static_cast<long double>(r) * p[k];
        }
        p = q;
    }
    std::vector<double> c(p.size());
    for (std::size_t k = 0; k < p.size(); ++k) c[k] = static_cast<double>(p[k]);
    return c;
}

inline KnownRootPolynomial make(std::string family, std::vector<double> roots, double lead) {
    std::sort(roots.begin(), roots.end());
    std::vector<double> coefficients = expand(roots, lead);
    return {std::move(family), std::move(roots), std::move(coefficients)};
}

// Roots in [-range, range], no closer than `gap` to one another nor to 0 (a
// zero root has no relative error). The range must leave room: it is at
// least twice the gap times the number of roots.
inline std::vector<double> randomRoots(Generator& g, int degree, double range, double gap) {
    std::vector<double> roots;
    while (static_cast<int>(roots.size()) < degree) {
        const double r = range * g.symmetric();
        bool ok = std::fabs(r) >= gap;
        for (double s : roots) ok = ok && std::fabs(r - s) >= gap;
        if (ok) roots.push_back(r);
    }
    return roots;
}

inline std::vector<KnownRootPolynomial> knownRootPolynomials() {
    std::vector<KnownRootPolynomial> set;
    Generator g(0x5eed0c0a9a7104ull);
    const double scales[] = {1e-3, 1.0, 1e3, 0.1, 10.0};
    const double leads[] = {1.0, -2.5, 0.001, 7.0, -1.0};
    for (int d = 3; d <= 20; ++d) {
        const double scale = scales[d % 5];
        const double lead = leads[(d / 2) % 5];

        // Evenly spaced, with a jitter of a quarter of the spacing, shifted
        // off zero.
        std::vector<double> even;
        for (int k = 0; k < d; ++k) {
            even.push_back(scale * (k - (d - 1) / 2.0 + 0.37 + 0.25 * g.symmetric()));
        }
        set.push_back(make("separated", even, lead));

        set.push_back(make("random", randomRoots(g, d, 10.0, 0.2), lead));

        // Geometric: magnitudes 1.5^k, alternating signs, slightly jittered.
        std::vector<double> geometric;
        for (int k = 0; k < d; ++k) {
            const double sign = (k % 2 == 0) ? 1.0 : -1.0;
            geometric.push_back(sign * std::pow(1.5, k) * (1.0 + 0.05 * g.symmetric()));
        }
        set.push_back(make("geometric", geometric, 1.0));

        // A pair 1e-3 apart and a triple 1e-2 apart (relative to the
        // cluster's centre), the rest random and separated.
        {
            std::vector<double> roots = randomRoots(g, d - 2, 5.0 + 0.5 * d, 0.5);
            const double centre = 2.0 + g.unit();
            std::vector<double> cluster = {centre, centre * (1.0 + 1e-3)};
            // Keep the cluster clear of the other roots.
            for (double& r : roots) {
                if (std::fabs(r - centre) < 0.3) r += (r < centre ? -0.6 : 0.6);
            }
            roots.insert(roots.end(), cluster.begin(), cluster.end());
            set.push_back(make("clustered pair", roots, lead));
        }
        {
            std::vector<double> roots = randomRoots(g, d - 3, 5.0 + 0.5 * d, 0.5);
            const double centre = -(1.0 + g.unit());
            for (double& r : roots) {
                if (std::fabs(r - centre) < 0.3) r += (r < centre ? -0.6 : 0.6);
            }
            for (int j = -1; j <= 1; ++j) roots.push_back(centre * (1.0 + 1e-2 * j));
            set.push_back(make("clustered triple", roots, lead));
        }

        std::vector<double> integers;
        for (int k = 1; k <= d; ++k) integers.push_back(k);
        set.push_back(make("integers 1..d", integers, 1.0));
    }
    return set;
}

// kappa_i of the polynomial's i-th root, with p'(r_i) from the product form,
// lead * prod_{j != i} (r_i - r_j), and the sum from the rounded
// coefficients.
inline double conditionNumber(const KnownRootPolynomial& p, std::size_t i) {
    const long double r = static_cast<long double>(p.roots[i]);
    long double sum = 0.0L;
    long double power = 1.0L;
    for (double c : p.coefficients) {
        sum += std::fabs(static_cast<long double>(c)) * std::fabs(power);
        power *= r;
    }
    long double derivative = static_cast<long double>(p.coefficients.back());
    for (std::size_t j = 0; j < p.roots.size(); ++j) {
        if (j != i) derivative *= r - static_cast<long double>(p.roots[j]);
    }
    return static_cast<double>(sum / (std::fabs(r) * std::fabs(derivative)));
}

// Pairs each known root with the nearest unused computed value (complex
// values given by their real and imaginary parts), in order of increasing
// distance over all pairs. Returns for each known root the index of its
// value, or -1 when there were fewer values than roots.
inline std::vector<int> matchNearest(const std::vector<double>& known,
                                     const std::vector<double>& re,
                                     const std::vector<double>& im) {
    struct Pair {
        double distance;
        std::size_t root;
        std::size_t value;
    };
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < known.size(); ++i) {
        for (std::size_t j = 0; j < re.size(); ++j) {
            pairs.push_back({std::hypot(re[j] - known[i], im.empty() ? 0.0 : im[j]), i, j});
        }
    }
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.distance < b.distance; });
    std::vector<int> match(known.size(), -1);
    std::vector<bool> used(re.size(), false);
    for (const Pair& pair : pairs) {
        if (match[pair.root] < 0 && !used[pair.value]) {
            match[pair.root] = static_cast<int>(pair.value);
            used[pair.value] = true;
        }
    }
    return match;
}

}  // namespace zul::accuracy

#endif
