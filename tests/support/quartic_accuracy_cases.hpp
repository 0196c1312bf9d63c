// Test support: 24 hard monic quartics with known roots, the published
// accuracy benchmark for quartic solvers (widely spread real roots, tight
// clusters, nearly coincident complex pairs, roots near the ends of the range
// of double).
//
// Each row gives the exact roots as decimal values: up to four real roots and
// up to two complex pairs re +- i im. The polynomial to solve is the monic
// product of (x - r) over the roots, each coefficient rounded once to double
// from the exact expansion of the decimal roots. Two rows (by_coefficients)
// are defined by their coefficients instead (each the rounding of an exact
// value); their roots are those of the exact coefficients (to 20 digits where
// they are not decimal).
//
// Header only, no dependencies, usable in constant expressions.
#ifndef ZUL_TESTS_SUPPORT_QUARTIC_ACCURACY_CASES_HPP
#define ZUL_TESTS_SUPPORT_QUARTIC_ACCURACY_CASES_HPP

namespace zul::test {

struct QuarticAccuracyCase {
    const char* label;
    int real_count;       // 0, 2 or 4
    double real[4];       // the real roots, descending order of magnitude
    int pair_count;       // 0, 1 or 2
    double pair_re[2];    // complex pairs: re + i im and re - i im
    double pair_im[2];    // (im > 0)
    bool by_coefficients; // the case is its coefficients, below
    double coefficient[5]; // highest power first (1, a, b, c, d); zero unless by_coefficients
};

inline constexpr int quartic_accuracy_case_count = 24;

inline constexpr QuarticAccuracyCase quartic_accuracy_cases[quartic_accuracy_case_count] = {
    {"real 1e9, 1e6, 1e3, 1", 4, {1e9, 1e6, 1e3, 1.0}, 0, {}, {}, false, {}},
    {"real cluster 2.003, 2.002, 2.001, 2", 4, {2.003, 2.002, 2.001, 2.0}, 0, {}, {}, false, {}},
    {"real 1e53, 1e50, 1e49, 1e47", 4, {1e53, 1e50, 1e49, 1e47}, 0, {}, {}, false, {}},
    {"real 1e14, 2, 1, -1", 4, {1e14, 2.0, 1.0, -1.0}, 0, {}, {}, false, {}},
    {"real -2e7, 1e7, 1, -1", 4, {-2e7, 1e7, 1.0, -1.0}, 0, {}, {}, false, {}},
    {"real 1e7, -1e6; pair 1 +- i", 2, {1e7, -1e6}, 1, {1.0}, {1.0}, false, {}},
    {"real -7, -4; pair -1e6 +- 1e5 i", 2, {-7.0, -4.0}, 1, {-1e6}, {1e5}, false, {}},
    {"real 1e8, 11; pair 1e3 +- i", 2, {1e8, 11.0}, 1, {1e3}, {1.0}, false, {}},
    {"pairs 1e7 +- 1e6 i, 1 +- 2 i", 0, {}, 2, {1e7, 1.0}, {1e6, 2.0}, false, {}},
    {"pairs 1e4 +- 3 i, -7 +- 1e3 i", 0, {}, 2, {1e4, -7.0}, {3.0, 1e3}, false, {}},
    {"pairs 1.001 +- 4.998 i, 1 +- 5.001 i", 0, {}, 2, {1.001, 1.0}, {4.998, 5.001}, false, {}},
    {"pairs 1e3 +- 3 i, 1e3 +- i", 0, {}, 2, {1e3, 1e3}, {3.0, 1.0}, false, {}},
    {"pairs 2 +- 1e4 i, 1 +- 1e3 i", 0, {}, 2, {2.0, 1.0}, {1e4, 1e3}, false, {}},
    {"fourfold 1000", 4, {1000.0, 1000.0, 1000.0, 1000.0}, 0, {}, {}, false, {}},
    {"threefold 1000 and 2^-48", 4, {1000.0, 1000.0, 1000.0, 0x1p-48}, 0, {}, {}, false, {}},
    {"pairs 1e16 +- 1e7 i, 1 +- 0.1 i", 0, {}, 2, {1e16, 1.0}, {1e7, 0.1}, false, {}},
    {"real 10100, 10010, 10001, 10000", 4, {10100.0, 10010.0, 10001.0, 10000.0}, 0, {}, {}, false, {}},
    {"pairs 4e5 +- 3e2 i, 3e4 +- 7e3 i", 0, {}, 2, {4e5, 3e4}, {3e2, 7e3}, false, {}},
    {"real 1e44, double 1e30, 1", 4, {1e44, 1e30, 1e30, 1.0}, 0, {}, {}, false, {}},
    {"real 1e14, double 1e7, 1", 4, {1e14, 1e7, 1e7, 1.0}, 0, {}, {}, false, {}},
    {"real 1e15, double 1e7, 1", 4, {1e15, 1e7, 1e7, 1.0}, 0, {}, {}, false, {}},
    {"real 1e154, 1e152, 10, 1", 4, {1e154, 1e152, 10.0, 1.0}, 0, {}, {}, false, {}},
    {"coefficients 1, 1, 1, 3/8, 0.001", 2, {-0.49731414806004851051, -0.0026858519399514894938}, 1,
     {-0.25}, {0.82835034123893954996}, true, {1.0, 1.0, 1.0, 0.375, 0.001}},
    {"real 1e30, -1e30, 1, 1e-30", 4, {1e30, -1e30, 1.0, 1e-30}, 0, {}, {}, true,
     {1.0, -1.0, -1e60, 1e60, -1e30}},
};

} // namespace zul::test

#endif
