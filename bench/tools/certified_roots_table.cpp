// What the inclusion discs prove, family by family: the share of roots
// certified isolated, the share whose realness is decided (real or non-real
// by proof), the median disc radius relative to |z|, and the time of the
// discs beside the finder's, both taken in interleaved rounds. It prints a
// Markdown table (docs/performance.md); with --write-pol DIR it also writes
// each polynomial as a text file of coefficients (constant term first, one
// per line, 17 digits) for a comparison with other isolation codes; with
// --quick the discs are made with zul::Effort::quick.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "accuracy/high_degree_polynomials.hpp"
#include "zulmthv142_x64.hpp"

namespace {

using zul::accuracy::Generator;

// One table row: the figures of all its polynomials are pooled. The name is both the row's label
// and the stem of the file names in write_pol.
struct Family {
    std::string name;
    std::vector<std::vector<double>> polynomials;  // constant term first
};

// Draws n + 1 values, leading coefficient included, so each call moves the shared generator on and
// affects every later random family.
std::vector<double> normal_coefficients(Generator& g, int n) {
    std::vector<double> c(static_cast<std::size_t>(n) + 1);
    for (double& v : c) v = zul::accuracy::normal(g);
    return c;
}

// Multiplies the factors x - k for k = 1 to n, each stored as {-k, 1}. The products are formed
// from long double factors and come back as double; for n = 10 the constant term is 10! = 3628800.
std::vector<double> from_roots(int n) {
    std::vector<std::vector<long double>> f;
    for (int k = 1; k <= n; ++k) f.push_back({-static_cast<long double>(k), 1.0L});
    return zul::accuracy::expandFactors(f);
}

// Each factor x^2 - 2 cos(t) x + 1 has the roots e^(it) and e^(-it), so the coefficients stay real
// and the degree is 2 * pairs. For t = pi/3 the factor is x^2 - x + 1.
std::vector<double> unit_circle_pairs(Generator& g, int pairs) {
    std::vector<std::vector<long double>> f;
    for (int k = 0; k < pairs; ++k) {
        const long double t = 3.14159265358979323846L * static_cast<long double>(g.unit());
        f.push_back({1.0L, -2.0L * std::cos(t), 1.0L});
    }
    return zul::accuracy::expandFactors(f);
}

// x^n - 2 (a x - 1)^2: two real roots within about a^-(n+2)/2 of 1/a.
std::vector<double> mignotte(int n, double a) {
    std::vector<double> c(static_cast<std::size_t>(n) + 1, 0.0);
    c[0] = -2.0;
    c[1] = 4.0 * a;
    c[2] = -2.0 * a * a;
    // Added rather than assigned, so that with n = 2 the x^2 term set above is kept. For a = 10
    // the low coefficients are -2, 40, -200.
    c[static_cast<std::size_t>(n)] += 1.0;
    return c;
}

std::vector<double> chebyshev(int n) {
    std::vector<double> t0{1.0};
    std::vector<double> t1{0.0, 1.0};
    if (n == 0) return t0;
    // T_(k+1) = 2x T_k - T_(k-1): multiplying by x shifts each coefficient up one place. From {1}
    // and {0, 1} the first pass gives {-1, 0, 2}, which is 2x^2 - 1.
    for (int k = 1; k < n; ++k) {
        std::vector<double> t2(t1.size() + 1, 0.0);
        for (std::size_t i = 0; i < t1.size(); ++i) t2[i + 1] += 2.0 * t1[i];
        for (std::size_t i = 0; i < t0.size(); ++i) t2[i] -= t0[i];
        t0 = t1;
        t1 = t2;
    }
    return t1;
}

// (x - 1)^k q(x), q of degree 20 with N(0, 1) coefficients, expanded in long
// double.
std::vector<double> multiple_root(Generator& g, int k) {
    std::vector<std::vector<long double>> f;
    for (int i = 0; i < k; ++i) f.push_back({-1.0L, 1.0L});
    std::vector<long double> q;
    for (int i = 0; i <= 20; ++i) q.push_back(static_cast<long double>(zul::accuracy::normal(g)));
    f.push_back(q);
    return zul::accuracy::expandFactors(f);
}

// Mean time of one call over `repeat` calls, on a clock that system time changes do not move.
double seconds_of(const std::function<void()>& f, int repeat) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(t1 - t0).count() / repeat;
}

// Tallies over all polynomials of a family. `real` is a part of `decided`; a root counts in at
// most one of `isolated` and `unresolved`.
struct Row {
    std::size_t roots = 0, isolated = 0, decided = 0, real = 0, unresolved = 0;
    std::vector<double> relative;
    double finder = 0.0, discs = 0.0;
};

// Set by main before the first measure call, and used for both the counted discs and the timed
// ones.
zul::Effort effort = zul::Effort::thorough;

void measure(const Family& family, bool timing) {
    Row row;
    for (const std::vector<double>& c : family.polynomials) {
        const zul::PolynomialView p = zul::lowest_first(c);
        auto found = zul::complex_roots(p);
        if (!found) {
            // A failure replaces the whole family's row and drops the tallies so far; main then
            // goes on to the next family.
            std::printf("| %s | finder failed %d |\n", family.name.c_str(), found.status());
            return;
        }
        auto cert = zul::certified_roots(p, *found, effort);
        if (!cert) {
            std::printf("| %s | discs failed %d |\n", family.name.c_str(), cert.status());
            return;
        }
        for (const zul::CertifiedRoot& r : cert->roots) {
            ++row.roots;
            row.isolated += r.enclosure == zul::Enclosure::isolated;
            row.unresolved += r.enclosure == zul::Enclosure::unresolved;
            row.decided += r.realness != zul::Realness::undecided;
            row.real += r.realness == zul::Realness::real;
            const double m = std::abs(r.value);
            // A root at exactly zero has no relative radius, so its absolute one is taken.
            row.relative.push_back(m > 0.0 ? r.radius / m : r.radius);
        }
        // The repeat count goes by the number of coefficients, degree + 1: degree 80 gets 200
        // repeats, degree 100 (101 coefficients) gets 3 and degree 1000 gets 1.
        if (timing) {
            // Interleaved: finder, discs, finder, discs, ...
            const int repeat = c.size() > 1000 ? 1 : c.size() > 100 ? 3 : 200;
            double tf = 0.0, td = 0.0;
            for (int round = 0; round < 3; ++round) {
                tf += seconds_of([&] { auto r = zul::complex_roots(p); (void)r; }, repeat);
                // Starts from the roots already found, so the disc time does not include the
                // finder's.
                td += seconds_of([&] { auto r = zul::certified_roots(p, *found, effort); (void)r; }, repeat);
            }
            row.finder += tf;
            row.discs += td;
        }
    }
    std::sort(row.relative.begin(), row.relative.end());
    // The upper median: of 10 radii, sorted index 5, the sixth, is taken.
    const double median = row.relative.empty() ? 0.0 : row.relative[row.relative.size() / 2];
    const double share = 100.0 / static_cast<double>(row.roots);
    std::printf("| %s | %zu | %.1f %% | %.1f %% (%zu real) | %.2g |", family.name.c_str(), row.roots,
                share * static_cast<double>(row.isolated), share * static_cast<double>(row.decided), row.real,
                median);
    if (timing) {
        // The sums hold three rounds per polynomial, in seconds: 0.06 s over 10 polynomials prints
        // as 2 ms. The ratio needs no such scaling because both sums share the factors.
        std::printf(" %.3g ms | %.3g ms | %.2f |", 1e3 * row.finder / 3.0 / static_cast<double>(family.polynomials.size()),
                    1e3 * row.discs / 3.0 / static_cast<double>(family.polynomials.size()),
                    row.discs / row.finder);
    }
    if (row.unresolved > 0) std::printf(" %zu unresolved", row.unresolved);
    std::printf("\n");
}

void write_pol(const std::string& dir, const Family& family) {
    for (std::size_t k = 0; k < family.polynomials.size(); ++k) {
        std::string name = family.name;
        // "N(0,1), degree 10" becomes "N_0_1___degree_10".
        for (char& ch : name) if (ch == ' ' || ch == '(' || ch == ')' || ch == '^' || ch == ',' || ch == '=') ch = '_';
        const std::string path = dir + "/" + name + "_" + std::to_string(k) + ".txt";
        FILE* f = std::fopen(path.c_str(), "w");
        // A file that cannot be opened is skipped silently and the others are still written; the
        // directory is not created here.
        if (!f) continue;
        // 17 significant digits are enough to read back the same double.
        for (double v : family.polynomials[k]) std::fprintf(f, "%.17g\n", v);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool timing = true;
    std::string pol_dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-timing") == 0) timing = false;
        if (std::strcmp(argv[i], "--quick") == 0) effort = zul::Effort::quick;
        // Takes the next argument as the directory and steps past it; as the last argument the
        // option is ignored, as are unknown ones.
        if (std::strcmp(argv[i], "--write-pol") == 0 && i + 1 < argc) pol_dir = argv[++i];
    }
    // A constant seed, with one generator for all random families: changing a count or the order
    // below changes the polynomials of the later ones.
    Generator g(0xd15c5);
    std::vector<Family> families;
    for (int n : {10, 100, 1000, 4000}) {
        Family f{"N(0,1), degree " + std::to_string(n), {}};
        // 100, 10, 1 and 1 polynomials, so the degrees 10, 100 and 1000 each put 1000 roots in
        // their row.
        const int count = n <= 10 ? 100 : n <= 100 ? 10 : 1;
        for (int k = 0; k < count; ++k) f.polynomials.push_back(normal_coefficients(g, n));
        families.push_back(f);
    }
    for (int pairs : {25, 100, 250}) {
        families.push_back({"unit-circle pairs, degree " + std::to_string(2 * pairs), {unit_circle_pairs(g, pairs)}});
    }
    for (int n : {10, 15, 20}) families.push_back({"(x-1)...(x-" + std::to_string(n) + ")", {from_roots(n)}});
    for (int n : {10, 20, 40}) families.push_back({"x^" + std::to_string(n) + " - 2(10x-1)^2", {mignotte(n, 10.0)}});
    for (int n : {10, 20, 40, 80}) families.push_back({"Chebyshev T_" + std::to_string(n), {chebyshev(n)}});
    // k is the multiplicity of the root 1, so the full degree is 20 + k.
    for (int k = 2; k <= 5; ++k) {
        Family f{"(x-1)^" + std::to_string(k) + " q(x), q degree 20", {}};
        for (int i = 0; i < 10; ++i) f.polynomials.push_back(multiple_root(g, k));
        families.push_back(f);
    }
    // The timing columns here and in the separator must match the three that measure appends.
    std::printf("| family | roots | isolated | realness decided | median r/|z| |%s\n",
                timing ? " finder | discs | discs / finder |" : "");
    std::printf("|---|---|---|---|---|%s\n", timing ? "---|---|---|" : "");
    for (const Family& f : families) {
        measure(f, timing);
        if (!pol_dir.empty()) write_pol(pol_dir, f);
    }
}
