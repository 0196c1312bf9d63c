// The LAPACK routines the companion-matrix benchmarks call, declared by
// hand (the reference LAPACK of Debian ships no C header for them). The
// trailing size_t arguments are the lengths of the character arguments that
// Fortran compilers pass by value.
#ifndef ZUL_BENCH_LAPACK_HPP
#define ZUL_BENCH_LAPACK_HPP

#include <cstddef>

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

#endif
