// One cubic or quartic solver on a stream of polynomials, for
// scripts/accuracy_sweep.py: `driver SOLVER` reads lines of a degree n (3 or
// 4) and n + 1 coefficients, highest power first, in hexadecimal floating
// point, and writes for each the real roots that SOLVER gives (complex ones
// left out, a root of multiplicity m m times), in the same notation.
//
// Solvers:
//   quartic, cubic, dispatcher   this library's C functions (the monic forms
//                                get the coefficients divided by the leading
//                                one, as a caller would)
//   accurate, accurate-dispatcher
//                                the C++ layer's accurate mode (its quartic or
//                                cubic by degree, and its solve of a
//                                PolynomialView), where its header is present
//   gsl, boost                   gsl_poly_solve_cubic and the companion
//                                solver gsl_poly_complex_solve for the
//                                quartic; Boost.Math's cubic_roots and
//                                quartic_roots
//   alg1010, alg954              the public codes of Orellana and De
//                                Michele's quartic solver (ACM TOMS 1010) and
//                                of Flocke's cubic and quartic solver (ACM
//                                TOMS 954, in its C++ form), when the script
//                                compiles them in (ZUL_PEER_ALG1010,
//                                ZUL_PEER_ALG954) from a folder outside this
//                                repository
// A solver not compiled in exits with status 3 before reading anything; one
// that has no form for the degree (alg1010 on a cubic) writes "-".
//
// Built by the sweep itself, against a build directory's libraries.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>

#include <array>
#include <boost/math/tools/cubic_roots.hpp>
#include <boost/math/tools/quartic_roots.hpp>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "zulmthv142_x64.h"
#include "zulmthv142_x64.hpp"
#include "zulstdv142_x64.h"

#if __has_include("zulmthv142_x64/accurate.hpp")
#include "zulmthv142_x64/accurate.hpp"
#define ZUL_HAVE_ACCURATE 1
#endif

// The research codes' adapters (tests/accuracy/closed_form_peers_shim.cpp).
#ifdef ZUL_PEER_ALG1010
int peerAlg1010RealRoots(int n, const double* c, double* r);
#endif
#ifdef ZUL_PEER_ALG954
int peerAlg954RealRoots(int n, const double* c, double* r);
#endif

namespace {

using Roots = std::vector<double>;
using Solver = bool (*)(int n, const double* c, Roots* out);

// The library's vector of double, constructed once.
cstd_vectord* vector() {
    static cstd_vectord v;
    static bool ready = cstd_vectord_construct(&v, 0) >= 0;
    return ready ? &v : nullptr;
}

void fromVector(Roots* out) {
    const double* begin = nullptr;
    std::int32_t n = 0;
    if (cstd_vectord_getBeginSizeConst(vector(), &begin, &n) < 0) {
        out->push_back(NAN);
        return;
    }
    out->assign(begin, begin + n);
}

bool ours(int n, const double* c, Roots* out, bool dispatcher) {
    std::int32_t status = 0;
    if (dispatcher) {
        const double z = 0.0;
        status = n == 4 ? cmath_solveMaxDegreeQuartic(c[0], c[1], c[2], c[3], c[4], vector())
                        : cmath_solveMaxDegreeQuartic(z, c[0], c[1], c[2], c[3], vector());
    } else if (n == 4) {
        status = cmath_solveQuartic(c[1] / c[0], c[2] / c[0], c[3] / c[0], c[4] / c[0], vector());
    } else {
        status = cmath_solveCubic(c[1] / c[0], c[2] / c[0], c[3] / c[0], vector());
    }
    if (status < 0) {
        out->push_back(NAN);
        return true;
    }
    fromVector(out);
    return true;
}

bool oursQuartic(int n, const double* c, Roots* out) {
    return n == 4 && ours(n, c, out, false);
}
bool oursCubic(int n, const double* c, Roots* out) {
    return n == 3 && ours(n, c, out, false);
}
bool oursDispatcher(int n, const double* c, Roots* out) {
    return ours(n, c, out, true);
}

#ifdef ZUL_HAVE_ACCURATE
template <class R>
void fromAccurate(const R& result, Roots* out) {
    if (!result) {
        out->push_back(NAN);
        return;
    }
    for (const auto& root : *result) {
        for (int k = 0; k < static_cast<int>(root.multiplicity); ++k) {
            out->push_back(root.value);
        }
    }
}

bool accurate(int n, const double* c, Roots* out) {
    if (n == 4) {
        fromAccurate(zul::accurate::solve_quartic(c[0], c[1], c[2], c[3], c[4]), out);
    } else {
        fromAccurate(zul::accurate::solve_cubic(c[0], c[1], c[2], c[3]), out);
    }
    return true;
}

bool accurateDispatcher(int n, const double* c, Roots* out) {
    fromAccurate(zul::accurate::solve(zul::highest_first(std::span<const double>(c, n + 1))),
                 out);
    return true;
}
#endif

bool gsl(int n, const double* c, Roots* out) {
    if (n == 3) {
        double x[3] = {0.0, 0.0, 0.0};
        const int k = gsl_poly_solve_cubic(c[1] / c[0], c[2] / c[0], c[3] / c[0], &x[0], &x[1],
                                           &x[2]);
        out->assign(x, x + k);
        return true;
    }
    double ascending[5];
    for (int i = 0; i <= 4; ++i) {
        ascending[i] = c[4 - i];
    }
    double z[8];
    gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(5);
    const int status = gsl_poly_complex_solve(ascending, 5, w, z);
    gsl_poly_complex_workspace_free(w);
    if (status != GSL_SUCCESS) {
        out->push_back(NAN);
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (z[2 * i + 1] == 0.0) {
            out->push_back(z[2 * i]);
        }
    }
    return true;
}

bool boost(int n, const double* c, Roots* out) {
    auto keep = [out](double x) {
        if (!std::isnan(x)) out->push_back(x);
    };
    if (n == 3) {
        for (double x : boost::math::tools::cubic_roots(c[0], c[1], c[2], c[3])) keep(x);
    } else {
        for (double x : boost::math::tools::quartic_roots(c[0], c[1], c[2], c[3], c[4])) keep(x);
    }
    return true;
}

// One of the research codes' adapters, or false where it has no form for the
// degree.
bool peer(int (*adapter)(int, const double*, double*), int n, const double* c, Roots* out) {
    double r[4];
    const int k = adapter(n, c, r);
    if (k < 0) {
        return false;
    }
    out->assign(r, r + k);
    return true;
}

#ifdef ZUL_PEER_ALG1010
bool alg1010(int n, const double* c, Roots* out) {
    return peer(peerAlg1010RealRoots, n, c, out);
}
#endif
#ifdef ZUL_PEER_ALG954
bool alg954(int n, const double* c, Roots* out) {
    return peer(peerAlg954RealRoots, n, c, out);
}
#endif

struct Named {
    const char* name;
    Solver solver;
};

constexpr Named kSolvers[] = {
    {"quartic", oursQuartic},
    {"cubic", oursCubic},
    {"dispatcher", oursDispatcher},
#ifdef ZUL_HAVE_ACCURATE
    {"accurate", accurate},
    {"accurate-dispatcher", accurateDispatcher},
#endif
    {"gsl", gsl},
    {"boost", boost},
#ifdef ZUL_PEER_ALG1010
    {"alg1010", alg1010},
#endif
#ifdef ZUL_PEER_ALG954
    {"alg954", alg954},
#endif
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SOLVER\n", argv[0]);
        return EXIT_FAILURE;
    }
    Solver solver = nullptr;
    for (const Named& s : kSolvers) {
        if (std::strcmp(s.name, argv[1]) == 0) {
            solver = s.solver;
        }
    }
    if (solver == nullptr) {
        return 3;
    }
    gsl_set_error_handler_off();
    int n = 0;
    Roots roots;
    while (std::scanf("%d", &n) == 1) {
        if (n < 3 || n > 4) {
            return EXIT_FAILURE;
        }
        double c[5];
        for (int i = 0; i <= n; ++i) {
            if (std::scanf("%la", &c[i]) != 1) {
                return EXIT_FAILURE;
            }
        }
        roots.clear();
        if (!solver(n, c, &roots)) {
            std::printf("-\n");
            continue;
        }
        for (std::size_t i = 0; i < roots.size(); ++i) {
            std::printf(i == 0 ? "%a" : " %a", roots[i]);
        }
        std::printf("\n");
    }
    return EXIT_SUCCESS;
}
