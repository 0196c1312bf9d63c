// The memory of an eigenvalue call: n^2 + 3 n doubles followed by the order
// (n indices) and the scratch (the positions of the nonzeros, then 2 n for
// the isolation or the balancing), doubles and indices both of 8 bytes, so
// every part is aligned.
//
// Special cases:
//   n == 0     nothing is allocated, and the workspace is valid
//   n <= 16    the workspace's own buffer (4.1 KiB), no allocation: at the
//              usual polynomial degrees the allocation was a visible part of
//              the cost of a call
//   no memory  malloc's null pointer leaves the workspace invalid; nothing
//              is thrown
//   size       n comes from an int32 dimension, so n^2 + 16 n + 2 elements
//              of 8 bytes stay far below the range of size_t on a 64-bit
//              platform (on a 32-bit one the size is checked)
#include "dense/eigen_workspace.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dense/nonzero_positions.hpp"

namespace zulmthc {

namespace {

static_assert(sizeof(double) == sizeof(Index), "both parts share one alignment");

// The number of 8-byte elements for n, or 0 when it does not fit in size_t.
std::size_t elementsFor(Index n) {
    const auto un = static_cast<std::size_t>(n);
    const std::size_t limit = SIZE_MAX / sizeof(double);
    const std::size_t rest = 4 * un + static_cast<std::size_t>(EigenWorkspace::scratchSize(n));
    if (un != 0 && (un > limit / un || rest > limit || un * un > limit - rest)) {
        return 0;
    }
    return un * un + rest;
}

}  // namespace

Index EigenWorkspace::scratchSize(Index n) { return nonzeroPositionsScratch(n) + 2 * n; }

EigenWorkspace::EigenWorkspace(Index n) : n_(n) {
    const std::size_t elements = elementsFor(n);
    if (elements == 0) {
        return;
    }
    void* memory = local_;
    if (elements > static_cast<std::size_t>(kLocalElements)) {
        block_ = std::malloc(elements * sizeof(double));
        if (block_ == nullptr) {
            return;
        }
        memory = block_;
    }
    matrix_ = static_cast<double*>(memory);
    re_ = matrix_ + n * n;
    im_ = re_ + n;
    factors_ = im_ + n;
    order_ = reinterpret_cast<Index*>(factors_ + n);
    scratch_ = order_ + n;
}

EigenWorkspace::~EigenWorkspace() { std::free(block_); }

}  // namespace zulmthc
