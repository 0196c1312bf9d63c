// The published quartic and cubic solvers the accurate mode is timed
// against, behind plain functions: their code is compiled from a folder the
// one who runs the benchmark fetched (ZUL_PEERS_DIR, see bench/CMakeLists.txt)
// and is never part of this repository. Each fills the roots it found (the
// real ones for the cubic forms; real and imaginary parts for the quartics)
// and returns how many.
#ifndef ZUL_BENCH_PEERS_PEER_QUARTICS_HPP
#define ZUL_BENCH_PEERS_PEER_QUARTICS_HPP

namespace zulbench::peers {

// Orellana and De Michele's quartic (ACM TOMS Algorithm 1010): the four
// complex roots of c[0] x^4 + ... + c[4] (highest power first).
int alg1010Quartic(const double* c, double* re, double* im);

// Flocke's solvers (ACM TOMS Algorithm 954), in the C++ port: the real roots
// of the quartic c[0] x^4 + ... + c[4] and of the cubic c[0] x^3 + ... + c[3].
int flockeQuartic(const double* c, double* real);
int flockeCubic(const double* c, double* real);

}  // namespace zulbench::peers

#endif
