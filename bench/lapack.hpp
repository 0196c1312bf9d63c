// The LAPACK routines the companion-matrix benchmarks call, declared by
// hand (the reference LAPACK of Debian ships no C header for them). The
// trailing size_t arguments are the lengths of the character arguments that
// Fortran compilers pass by value.
#ifndef ZUL_BENCH_LAPACK_HPP
#define ZUL_BENCH_LAPACK_HPP

#include <algorithm>
#include <cstddef>
#include <vector>

extern "C" {

// Eigenvalues (and optionally eigenvectors) of a general matrix: balancing,
// Hessenberg reduction, then the QR algorithm.
void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a, const int* lda,
            double* wr, double* wi, double* vl, const int* ldvl, double* vr, const int* ldvr,
            double* work, const int* lwork, int* info, std::size_t jobvlLength,
            std::size_t jobvrLength);

// Balancing: permutations that isolate eigenvalues, then a diagonal
// similarity by powers of the radix.
void dgebal_(const char* job, const int* n, double* a, const int* lda, int* ilo, int* ihi,
             double* scale, int* info, std::size_t jobLength);

// Eigenvalues of an upper Hessenberg matrix by the QR algorithm.
void dhseqr_(const char* job, const char* compz, const int* n, const int* ilo, const int* ihi,
             double* h, const int* ldh, double* wr, double* wi, double* z, const int* ldz,
             double* work, const int* lwork, int* info, std::size_t jobLength,
             std::size_t compzLength);
}

namespace zulbench {

// The companion matrix of the monic polynomial c[0] + c[1] x + ... + c[n] x^n,
// divided by c[n], column-major into the n x n `a`: ones below the diagonal
// and -c[k]/c[n] in the last column, zeros elsewhere.
inline void fillCompanion(const std::vector<double>& c, std::vector<double>& a) {
    const std::size_t n = c.size() - 1;
    std::fill(a.begin(), a.end(), 0.0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        a[(i + 1) + i * n] = 1.0;
    }
    for (std::size_t k = 0; k < n; ++k) {
        a[k + (n - 1) * n] = -c[k] / c[n];
    }
}

}  // namespace zulbench

#endif
