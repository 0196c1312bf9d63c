// The roots of a polynomial as LAPACK's dgeev gives them, the peer that the
// accuracy tools compare the root finder with.
#ifndef ZUL_TESTS_ACCURACY_DGEEV_ROOTS_HPP
#define ZUL_TESTS_ACCURACY_DGEEV_ROOTS_HPP

#include <cmath>
#include <cstddef>
#include <vector>

extern "C" void dgeev_(const char* jobvl, const char* jobvr, const int* n, double* a,
                       const int* lda, double* wr, double* wi, double* vl, const int* ldvl,
                       double* vr, const int* ldvr, double* work, const int* lwork, int* info,
                       std::size_t jobvlLength, std::size_t jobvrLength);

namespace zul::accuracy {

// The eigenvalues of the companion matrix of c[0] + ... + c[N] x^N, with ones
// below the diagonal and the last column (s^(k-N) * (-c_k)) / c_N,
// column-major, times s: the roots. s = 1 gives the plain companion matrix.
// False where dgeev reports a failure.
inline bool dgeevRoots(const std::vector<double>& c, double s, std::vector<double>& re,
                       std::vector<double>& im) {
    const int n = static_cast<int>(c.size()) - 1;
    const std::size_t size = static_cast<std::size_t>(n);
    std::vector<double> a(size * size, 0.0);
    for (std::size_t i = 0; i + 1 < size; ++i) a[i * size + (i + 1)] = 1.0;  // (i+1, i)
    for (std::size_t k = 0; k < size; ++k) {
        a[(size - 1) * size + k] =
            (std::pow(s, static_cast<double>(static_cast<int>(k) - n)) * (-c[k])) / c[size];
    }
    re.assign(size, 0.0);
    im.assign(size, 0.0);
    int lwork = -1;
    int info = 0;
    double query = 0.0;
    double dummy = 0.0;
    const int one = 1;
    dgeev_("N", "N", &n, a.data(), &n, re.data(), im.data(), &dummy, &one, &dummy, &one, &query,
           &lwork, &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(static_cast<std::size_t>(lwork));
    dgeev_("N", "N", &n, a.data(), &n, re.data(), im.data(), &dummy, &one, &dummy, &one,
           work.data(), &lwork, &info, 1, 1);
    for (std::size_t j = 0; j < size; ++j) {
        re[j] *= s;
        im[j] *= s;
    }
    return info == 0;
}

}  // namespace zul::accuracy

#endif
