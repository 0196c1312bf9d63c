/*
 * zulmthv142_x64.hpp -- optional C++20 convenience layer over the C interface
 * of zulmthv142_x64 and its container and matrix siblings. Header only; the
 * library itself exports only its eight C functions.
 *
 *   auto roots = zul::solve_cubic(1.0, -6.0, 11.0, -6.0);  // Result<Roots>
 *   if (!roots) std::cerr << roots.error().name() << '\n';
 *   for (double x : *roots) ...
 *
 * Every call returns a Result<T>: either the value, together with the status
 * of the C call (zero or positive; not always 0, since sibling libraries may
 * report success as a positive status), or an Error holding the negative
 * status unchanged, with its name. Result::value() (and * and ->) on an error
 * throws BadResultAccess. Apart from that and std::bad_alloc from the
 * std::vector results, nothing throws.
 *
 * The closed-form solvers return Roots, up to four doubles held in place: no
 * heap allocation. The C functions write their roots into a vector of the
 * sibling library; the wrappers use one such vector per thread, made on the
 * thread's first call and kept (with its room for four roots) until the
 * thread ends, so that later calls allocate nothing. Threads never share it,
 * so the wrappers may be called from any number of threads at once, as the C
 * functions may. A caller that wants no per-thread vector passes its own
 * (the overloads taking a DoubleVector& workspace), which must then not be
 * used by two threads at once; so does code run while a thread's objects are
 * destroyed (destructors of thread_local or static objects), where the
 * thread's vector may already be gone.
 *
 * RAII owners hold the C objects on the heap, so that an owner can be moved
 * without moving the object that the C library constructed in place:
 *   DoubleVector  cstd_vectord            (zulstdv142_x64)
 *   PointVector   cstd_vector_cmath_vect  (zulstvm142_x64)
 *   Matrix        cmath_nmmatrix          (zulmthc142_x64, which the
 *                                          zul::zulmthv142_x64 target brings)
 * get() gives the C object for calls of the C functions. A vector or matrix
 * of the C libraries must be constructed by one of their construct functions
 * before any other call: zero-filled storage is not a constructed object.
 * The owners' factories do that.
 *
 * The functions keep the C functions' semantics exactly (same arithmetic,
 * same results to the last bit, same statuses); see the reference pages in
 * docs/api/ for what each one does.
 *
 * One coefficient order: every function that takes a polynomial takes a
 * PolynomialView (zulmthv142_x64/polynomial.hpp), made by naming the order
 * of the caller's storage -- zul::highest_first(c), zul::lowest_first(c) --
 * or from an owning zul::Polynomial{...} (highest power first, as numpy and
 * as the polynomial is written); a bare span does not convert. The scalar
 * closed forms take every coefficient highest power first, the leading one
 * included: solve_cubic(a, b, c, d) is a*x^3 + b*x^2 + c*x + d. Beneath, the
 * C functions are handed their own orders. Every call refuses a NaN or
 * infinite coefficient with Error{ZUL_E_NONFINITE} before any C call.
 *
 * Beside the wrappers, helpers on a polynomial: evaluate() gives p(x), at a
 * real or a complex argument, by Horner's rule with a running bound on its
 * rounding error; backward_error() gives |p(z)| / sum |c_i| |z|^i. They are
 * computed here, in the caller's build, and never change what the library
 * returned. complex_roots() gives every root, real and complex, by the
 * numerical solver's method with the eigenvalue call's complex results
 * (the matrix library, which the zul::zulmthv142_x64 target brings).
 *
 * zulmthv142_x64/certified.hpp, included at the end: certified_roots() puts
 * a proven inclusion disc around every root and says which are isolated,
 * clustered, real or non-real by proof; refine_root() and
 * refine_complex_root() polish a root by Newton's method that knows its
 * multiplicity.
 *
 * zulmthv142_x64/real_root_enclosures.hpp, included after it:
 * enclose_real_root() proves a sign change around a closed form's real root,
 * enclose_real_roots() around every root of its result at once.
 *
 * zulmthv142_x64/enclosed_roots.hpp, included last: solve_quadratic_enclosed()
 * and the cubic's and quartic's (and accurate::'s) give the roots with those
 * enclosures in one call, the solver's double roots not tried.
 *
 * The third-order fit gives the least-squares cubic, in powers of x, for
 * any points with four or more distinct x values, far from x = 0 or not, and
 * the parabola for fewer; fit_third_order_polynomial reports which in
 * CubicCoefficients::parabola. See docs/api/cmath_fitThirdOrderPolynomial.md.
 */
/* Older C++ stops here with this message alone: the guard below is then
 * defined, so nothing else of the header is compiled. */
#if defined(_MSVC_LANG)
#  if _MSVC_LANG < 202002L
#    error "zulmthv142_x64.hpp needs C++20 (/std:c++20); from C or older C++ include zulmthv142_x64.h"
#    define ZULMTHV142_X64_HPP
#  endif
#elif !defined(__cplusplus) || __cplusplus < 202002L
#  error "zulmthv142_x64.hpp needs C++20 (-std=c++20); from C or older C++ include zulmthv142_x64.h"
#  define ZULMTHV142_X64_HPP
#endif

#ifndef ZULMTHV142_X64_HPP
#define ZULMTHV142_X64_HPP

#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "zulmath142_x64.h"
#include "zulmthc142_x64.h"
#include "zulmthv142_x64.h"
#include "zulstdv142_x64.h"
#include "zulstvm142_x64.h"
#include "zulsys142_x64.h"
#include "zulmthx142_x64.h"

#include "zulmthv142_x64/polynomial.hpp"

namespace zul {

/* The name of a status of the library or of one of its siblings: "success"
 * for zero or positive, the macro's name for a known failure, "unknown
 * failure" for any other negative value. */
constexpr std::string_view status_name(std::int32_t status) noexcept {
    switch (status) {
        case CMATH_E_SINGULAR: return "CMATH_E_SINGULAR";
        case CSTD_VECTORD_E_NOMEM: return "CSTD_VECTORD_E_NOMEM";
        case CSTD_VECTORD_E_NEGATIVE: return "CSTD_VECTORD_E_NEGATIVE";
        case CSTD_VECTORD_E_TOO_LARGE: return "CSTD_VECTORD_E_TOO_LARGE";
        case CSTD_VECTORD_E_NULL: return "CSTD_VECTORD_E_NULL";
        case CSTD_VECTOR_CMATH_VECT_E_NOMEM: return "CSTD_VECTOR_CMATH_VECT_E_NOMEM";
        case CSTD_VECTOR_CMATH_VECT_E_NEGATIVE: return "CSTD_VECTOR_CMATH_VECT_E_NEGATIVE";
        case CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE: return "CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE";
        case CSTD_VECTOR_CMATH_VECT_E_NULL: return "CSTD_VECTOR_CMATH_VECT_E_NULL";
        case CMATH_NMMATRIX_E_NOMEM: return "CMATH_NMMATRIX_E_NOMEM";
        case CMATH_NMMATRIX_E_INVALID_SIZE: return "CMATH_NMMATRIX_E_INVALID_SIZE";
        case CMATH_NMMATRIX_E_SHAPE: return "CMATH_NMMATRIX_E_SHAPE";
        case CMATH_NMMATRIX_E_NONFINITE: return "CMATH_NMMATRIX_E_NONFINITE";
        case CMATH_NMMATRIX_E_INVALID_OPTION: return "CMATH_NMMATRIX_E_INVALID_OPTION";
        case CMATH_NMMATRIX_E_NO_CONVERGENCE: return "CMATH_NMMATRIX_E_NO_CONVERGENCE";
        case CMATH_NMMATRIX_E_NULL: return "CMATH_NMMATRIX_E_NULL";
#ifdef CMATH_NMMATRIX_E_RANGE
        case CMATH_NMMATRIX_E_RANGE: return "CMATH_NMMATRIX_E_RANGE";
#endif
#ifdef CMATH_NMMATRIX_E_ALIAS
        case CMATH_NMMATRIX_E_ALIAS: return "CMATH_NMMATRIX_E_ALIAS";
#endif
        case CMATH_MATRIX_E_SINGULAR: return "CMATH_MATRIX_E_SINGULAR";
        case CMATH_MATRIX_E_NONFINITE: return "CMATH_MATRIX_E_NONFINITE";
        case CMATH_MATRIX_E_NULL: return "CMATH_MATRIX_E_NULL";
        case CSYS_E_INVALID_ARGUMENT: return "CSYS_E_INVALID_ARGUMENT";
        case CSYS_E_BAD_RECORD: return "CSYS_E_BAD_RECORD";
        case ZUL_E_NONFINITE: return "ZUL_E_NONFINITE";
        case ZUL_E_INVALID_ARGUMENT: return "ZUL_E_INVALID_ARGUMENT";
        case ZUL_E_NULL: return "ZUL_E_NULL";
        case ZUL_E_BUFFER_TOO_SMALL: return "ZUL_E_BUFFER_TOO_SMALL";
        case ZUL_E_UNRELIABLE: return "ZUL_E_UNRELIABLE";
        case ZUL_E_NOMEM: return "ZUL_E_NOMEM";
        default: return status >= 0 ? "success" : "unknown failure";
    }
}

/* A failure: the negative status of a C call, unchanged. */
struct Error {
    std::int32_t status;

    constexpr std::string_view name() const noexcept { return status_name(status); }
    friend constexpr bool operator==(const Error&, const Error&) = default;
};

/* Thrown by Result::value() when the Result holds an Error. */
class BadResultAccess : public std::runtime_error {
public:
    explicit BadResultAccess(Error error)
        : std::runtime_error("zulmthv142_x64: " + std::string(error.name()) + " (" +
                             std::to_string(error.status) + ")"),
          error_(error) {}

    Error error() const noexcept { return error_; }

private:
    Error error_;
};

/* Either a value of T with the success status of the call, or an Error. */
template <class T>
class [[nodiscard]] Result {
public:
    using value_type = T;

    Result(T value, std::int32_t status = 0) : state_(std::move(value)), status_(status) {}
    Result(Error error) : state_(error), status_(error.status) {}

    bool has_value() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return has_value(); }

    /* The C call's status: zero or positive with a value, negative with an
     * Error. */
    std::int32_t status() const noexcept { return status_; }

    T& value() & {
        check();
        return std::get<0>(state_);
    }
    const T& value() const& {
        check();
        return std::get<0>(state_);
    }
    T&& value() && {
        check();
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class U>
    T value_or(U&& fallback) const& {
        return has_value() ? std::get<0>(state_) : static_cast<T>(std::forward<U>(fallback));
    }

    /* The Error; throws std::bad_variant_access when there is a value. */
    const Error& error() const { return std::get<1>(state_); }

private:
    void check() const {
        if (!has_value()) throw BadResultAccess(std::get<1>(state_));
    }

    std::variant<T, Error> state_;
    std::int32_t status_;
};

/* The outcome of a call that delivers nothing but its status. */
template <>
class [[nodiscard]] Result<void> {
public:
    using value_type = void;

    Result(std::int32_t status = 0) noexcept : status_(status) {}
    Result(Error error) noexcept : status_(error.status) {}

    bool has_value() const noexcept { return status_ >= 0; }
    explicit operator bool() const noexcept { return has_value(); }
    std::int32_t status() const noexcept { return status_; }
    void value() const {
        if (!has_value()) throw BadResultAccess(Error{status_});
    }
    Error error() const noexcept { return Error{status_}; }

private:
    std::int32_t status_;
};

namespace detail {

/* Owns a heap-held C object that `destruct` releases. The C libraries leave a
 * failed construction in a state that may still be destructed, so an owner
 * made for a construction that then failed releases it like any other. */
template <class T, std::int32_t (*Destruct)(void*)>
struct Release {
    void operator()(T* object) const noexcept {
        (void)Destruct(object);
        delete object;
    }
};

template <class T, std::int32_t (*Destruct)(void*)>
using Owned = std::unique_ptr<T, Release<T, Destruct>>;

template <class T, std::int32_t (*Destruct)(void*)>
Owned<T, Destruct> allocate() noexcept {
    return Owned<T, Destruct>(new (std::nothrow) T{});
}

}  // namespace detail

/* Owner of a cstd_vectord. */
class DoubleVector {
public:
    /* A vector of `size` zeros. */
    static Result<DoubleVector> create(std::int64_t size = 0) {
        Handle handle = detail::allocate<cstd_vectord, cstd_vectord_destruct>();
        if (!handle) return Error{CSTD_VECTORD_E_NOMEM};
        const std::int32_t status = cstd_vectord_construct(handle.get(), size);
        if (status < 0) return Error{status};
        return Result<DoubleVector>(DoubleVector(std::move(handle)), status);
    }

    /* A vector holding a copy of `values`. */
    static Result<DoubleVector> from(std::span<const double> values) {
        Handle handle = detail::allocate<cstd_vectord, cstd_vectord_destruct>();
        if (!handle) return Error{CSTD_VECTORD_E_NOMEM};
        const std::int32_t status = cstd_vectord_constructFromArray(
            handle.get(), values.data(), static_cast<std::int64_t>(values.size()));
        if (status < 0) return Error{status};
        return Result<DoubleVector>(DoubleVector(std::move(handle)), status);
    }

    /* The C object, for the C functions; null only in a moved-from owner. */
    cstd_vectord* get() noexcept { return handle_.get(); }
    const cstd_vectord* get() const noexcept { return handle_.get(); }

    /* A view of the elements, valid while the vector keeps its size. */
    Result<std::span<const double>> values() const {
        const double* begin = nullptr;
        std::int32_t n = 0;
        const std::int32_t status = cstd_vectord_getBeginSizeConst(get(), &begin, &n);
        if (status < 0) return Error{status};
        return Result<std::span<const double>>(
            std::span<const double>(begin, static_cast<std::size_t>(n)), status);
    }

    /* A copy of the elements. */
    Result<std::vector<double>> to_vector() const {
        Result<std::span<const double>> view = values();
        if (!view) return view.error();
        return Result<std::vector<double>>(std::vector<double>(view->begin(), view->end()),
                                           view.status());
    }

    Result<std::int32_t> size() const {
        std::int32_t n = 0;
        const std::int32_t status = cstd_vectord_getSize(get(), &n);
        if (status < 0) return Error{status};
        return Result<std::int32_t>(n, status);
    }

    Result<void> push_back(double value) { return cstd_vectord_pushBack(get(), &value); }
    Result<void> resize(std::int64_t size) { return cstd_vectord_resize(get(), size); }

private:
    using Handle = detail::Owned<cstd_vectord, cstd_vectord_destruct>;
    explicit DoubleVector(Handle handle) noexcept : handle_(std::move(handle)) {}
    Handle handle_;
};

/* Owner of a cstd_vector_cmath_vect. */
class PointVector {
public:
    /* A vector of `size` points (0, 0). */
    static Result<PointVector> create(std::int64_t size = 0) {
        Handle handle = detail::allocate<cstd_vector_cmath_vect, cstd_vector_cmath_vect_destruct>();
        if (!handle) return Error{CSTD_VECTOR_CMATH_VECT_E_NOMEM};
        const std::int32_t status = cstd_vector_cmath_vect_construct(handle.get(), size);
        if (status < 0) return Error{status};
        return Result<PointVector>(PointVector(std::move(handle)), status);
    }

    /* A vector holding a copy of `points`. */
    static Result<PointVector> from(std::span<const cmath_vect> points) {
        Handle handle = detail::allocate<cstd_vector_cmath_vect, cstd_vector_cmath_vect_destruct>();
        if (!handle) return Error{CSTD_VECTOR_CMATH_VECT_E_NOMEM};
        const std::int32_t status = cstd_vector_cmath_vect_constructFromArray(
            handle.get(), points.data(), static_cast<std::int64_t>(points.size()));
        if (status < 0) return Error{status};
        return Result<PointVector>(PointVector(std::move(handle)), status);
    }

    cstd_vector_cmath_vect* get() noexcept { return handle_.get(); }
    const cstd_vector_cmath_vect* get() const noexcept { return handle_.get(); }

    /* A view of the points, valid while the vector keeps its size. */
    Result<std::span<const cmath_vect>> values() const {
        const cmath_vect* begin = nullptr;
        std::int32_t n = 0;
        const std::int32_t status = cstd_vector_cmath_vect_getBeginSizeConst(get(), &begin, &n);
        if (status < 0) return Error{status};
        return Result<std::span<const cmath_vect>>(
            std::span<const cmath_vect>(begin, static_cast<std::size_t>(n)), status);
    }

    Result<std::vector<cmath_vect>> to_vector() const {
        Result<std::span<const cmath_vect>> view = values();
        if (!view) return view.error();
        return Result<std::vector<cmath_vect>>(
            std::vector<cmath_vect>(view->begin(), view->end()), view.status());
    }

    Result<std::int32_t> size() const {
        std::int32_t n = 0;
        const std::int32_t status = cstd_vector_cmath_vect_getSize(get(), &n);
        if (status < 0) return Error{status};
        return Result<std::int32_t>(n, status);
    }

    Result<void> push_back(cmath_vect point) {
        return cstd_vector_cmath_vect_pushBack(get(), &point);
    }

private:
    using Handle = detail::Owned<cstd_vector_cmath_vect, cstd_vector_cmath_vect_destruct>;
    explicit PointVector(Handle handle) noexcept : handle_(std::move(handle)) {}
    Handle handle_;
};

/* Owner of a cmath_nmmatrix. Elements are reached through the matrix's row
 * table, as in C: m(i, j) is row i, column j, counted from 0, unchecked. */
class Matrix {
public:
    struct Shape {
        std::int32_t rows;
        std::int32_t cols;
        friend constexpr bool operator==(const Shape&, const Shape&) = default;
    };

    /* A rows x cols matrix whose elements all equal `value`. */
    static Result<Matrix> create(std::int32_t rows, std::int32_t cols, double value = 0.0) {
        Handle handle = detail::allocate<cmath_nmmatrix, cmath_nmmatrix_destruct>();
        if (!handle) return Error{CMATH_NMMATRIX_E_NOMEM};
        const std::int32_t status =
            cmath_nmmatrix_constructRowsColsVal(handle.get(), rows, cols, value);
        if (status < 0) return Error{status};
        return Result<Matrix>(Matrix(std::move(handle)), status);
    }

    /* An empty (0 x 0) matrix, for instance to receive a solution. */
    static Result<Matrix> empty() {
        Handle handle = detail::allocate<cmath_nmmatrix, cmath_nmmatrix_destruct>();
        if (!handle) return Error{CMATH_NMMATRIX_E_NOMEM};
        const std::int32_t status = cmath_nmmatrix_construct(handle.get());
        if (status < 0) return Error{status};
        return Result<Matrix>(Matrix(std::move(handle)), status);
    }

    cmath_nmmatrix* get() noexcept { return handle_.get(); }
    const cmath_nmmatrix* get() const noexcept { return handle_.get(); }

    double& operator()(std::int32_t row, std::int32_t col) noexcept {
        return handle_->row[row][col];
    }
    double operator()(std::int32_t row, std::int32_t col) const noexcept {
        return handle_->row[row][col];
    }

    Result<Shape> shape() const {
        Shape s{0, 0};
        const std::int32_t status = cmath_nmmatrix_getSize(get(), &s.rows, &s.cols);
        if (status < 0) return Error{status};
        return Result<Shape>(s, status);
    }

    Result<void> resize(std::int32_t rows, std::int32_t cols) {
        return cmath_nmmatrix_resize(get(), rows, cols);
    }

private:
    using Handle = detail::Owned<cmath_nmmatrix, cmath_nmmatrix_destruct>;
    explicit Matrix(Handle handle) noexcept : handle_(std::move(handle)) {}
    Handle handle_;
};

/* The solution X of A * X = B and the solve's condition estimate. */
struct Solution {
    Matrix x;
    double condition_estimate;
};

/* cmath_nmmatrix_solve into a new matrix. */
inline Result<Solution> solve(const Matrix& a, const Matrix& b,
                              std::int32_t option = CMATH_NMMATRIX_SOLVE_LU_EQUILIBRATED,
                              double max_condition = 1e12) {
    Result<Matrix> x = Matrix::empty();
    if (!x) return x.error();
    double condition = 0.0;
    const std::int32_t status =
        cmath_nmmatrix_solve(a.get(), b.get(), x->get(), option, &condition, max_condition);
    if (status < 0) return Error{status};
    return Result<Solution>(Solution{std::move(*x), condition}, status);
}

/* The two lists of cmath_nmmatrix_eigenvalues: with option 0 the real
 * eigenvalues in `first` and the others as (real, imaginary) pairs in
 * `second`; with option 1 all real parts and all imaginary parts. */
struct Eigenvalues {
    std::vector<double> first;
    std::vector<double> second;
};

inline Result<Eigenvalues> eigenvalues(const Matrix& m,
                                       std::int32_t option = CMATH_NMMATRIX_EIGEN_REAL_SPLIT) {
    Result<DoubleVector> first = DoubleVector::create();
    if (!first) return first.error();
    Result<DoubleVector> second = DoubleVector::create();
    if (!second) return second.error();
    const std::int32_t status = cmath_nmmatrix_eigenvalues(m.get(), option, first->get(), second->get());
    if (status < 0) return Error{status};
    Result<std::vector<double>> real = first->to_vector();
    if (!real) return real.error();
    Result<std::vector<double>> other = second->to_vector();
    if (!other) return other.error();
    return Result<Eigenvalues>(Eigenvalues{std::move(*real), std::move(*other)}, status);
}

namespace detail {
struct RootsAccess;
}  // namespace detail

/* Up to four real roots, held in the object itself (no heap): what the
 * closed-form solvers return. A contiguous range of doubles, in the order the
 * solver produced them; a std::span<const double> can view it. */
class Roots {
public:
    using value_type = double;
    using size_type = std::size_t;
    using const_iterator = const double*;
    using iterator = const_iterator;

    static constexpr std::size_t max_size() noexcept { return 4; }

    constexpr Roots() noexcept = default;

    /* Appends x; false, with nothing changed, when four roots are held. */
    constexpr bool push_back(double x) noexcept {
        if (size_ == max_size()) return false;
        values_[size_++] = x;
        return true;
    }

    constexpr std::size_t size() const noexcept { return size_; }
    constexpr bool empty() const noexcept { return size_ == 0; }
    constexpr const double* data() const noexcept { return values_; }
    constexpr const double* begin() const noexcept { return values_; }
    constexpr const double* end() const noexcept { return values_ + size_; }
    /* Unchecked: i < size(). */
    constexpr double operator[](std::size_t i) const noexcept { return values_[i]; }

    /* The same roots in the same order (compared with ==, so a NaN root makes
     * two lists unequal). */
    friend constexpr bool operator==(const Roots& a, const Roots& b) noexcept {
        if (a.size_ != b.size_) return false;
        for (std::size_t i = 0; i < a.size_; ++i) {
            // a == b, written so that -Wfloat-equal has nothing to say.
            if (!(a.values_[i] <= b.values_[i] && a.values_[i] >= b.values_[i])) return false;
        }
        return true;
    }

private:
    friend struct detail::RootsAccess;

    double values_[4] = {0.0, 0.0, 0.0, 0.0};
    std::size_t size_ = 0;
};

namespace detail {

/* Runs `call` with a fresh root vector and returns the roots it left there,
 * with the call's status. */
template <class Call>
Result<std::vector<double>> collect_roots(Call&& call) {
    Result<DoubleVector> roots = DoubleVector::create();
    if (!roots) return roots.error();
    const std::int32_t status = std::forward<Call>(call)(roots->get());
    if (status < 0) return Error{status};
    Result<std::vector<double>> values = roots->to_vector();
    if (!values) return values.error();
    return Result<std::vector<double>>(std::move(*values), status);
}

/* The calling thread's root vector: constructed at the thread's first use
 * with room for four roots, which the closed forms never exceed, so that no
 * later call reallocates it; released when the thread ends. Null when it
 * could not be made (a failed reservation is tried again at the next call). */
inline cstd_vectord* thread_root_vector() noexcept {
    struct Workspace {
        cstd_vectord vector{};
        bool constructed = false;
        bool ready = false;
        Workspace() noexcept : constructed(cstd_vectord_construct(&vector, 0) >= 0) {}
        ~Workspace() {
            if (constructed) (void)cstd_vectord_destruct(&vector);
        }
        Workspace(const Workspace&) = delete;
        Workspace& operator=(const Workspace&) = delete;
    };
    thread_local Workspace workspace;
    if (!workspace.ready && workspace.constructed) {
        workspace.ready = cstd_vectord_reserve(&workspace.vector,
                                               static_cast<std::int64_t>(Roots::max_size())) >= 0;
    }
    return workspace.ready ? &workspace.vector : nullptr;
}

/* Fills a Roots from the n <= 4 roots at `first` without a branch on n (a
 * mix of inputs with one and with three roots would mispredict it on every
 * other call): every slot gets one of the n roots, the last repeated, or 0.0
 * when there is none; only the first n are ever seen. */
struct RootsAccess {
    static Roots copy(const double* first, std::size_t n) noexcept {
        static constexpr double none[1] = {0.0};
        const std::size_t some = std::size_t{0} - static_cast<std::size_t>(n > 0);  // all ones or 0
        const double* source = n > 0 ? first : none;
        const std::size_t last = (n - 1) & some;
        Roots roots;
        for (std::size_t k = 0; k < Roots::max_size(); ++k) {
            // min(k, last) by a mask, which compilers keep free of branches.
            const std::size_t beyond = std::size_t{0} - static_cast<std::size_t>(k > last);
            roots.values_[k] = source[(k & ~beyond) | (last & beyond)];
        }
        roots.size_ = n;
        return roots;
    }
};

/* Runs `call` on `vector` and copies the roots it left there into a Roots,
 * with the call's status. A null vector (a moved-from DoubleVector) gives
 * CSTD_VECTORD_E_NULL without a call, since the C functions do not test
 * their pointers. */
template <class Call>
Result<Roots> closed_form_roots(cstd_vectord* vector, Call&& call) {
    if (vector == nullptr) return Error{CSTD_VECTORD_E_NULL};
    const std::int32_t status = std::forward<Call>(call)(vector);
    if (status < 0) return Error{status};
    const double* begin = nullptr;
    std::int32_t n = 0;
    const std::int32_t view = cstd_vectord_getBeginSizeConst(vector, &begin, &n);
    if (view < 0) return Error{view};
    // The closed forms give at most four roots; more would not fit.
    if (n > static_cast<std::int32_t>(Roots::max_size())) return Error{CSTD_VECTORD_E_TOO_LARGE};
    return Result<Roots>(RootsAccess::copy(begin, static_cast<std::size_t>(n)), status);
}

/* The same with the calling thread's vector. */
template <class Call>
Result<Roots> closed_form_roots(Call&& call) {
    cstd_vectord* vector = thread_root_vector();
    if (vector == nullptr) return Error{CSTD_VECTORD_E_NOMEM};
    return closed_form_roots(vector, std::forward<Call>(call));
}

}  // namespace detail

namespace detail {

/* Zero, either sign; a NaN is not zero. */
inline bool is_zero(double x) noexcept { return std::fpclassify(x) == FP_ZERO; }

/* Whether every one of the values is finite. */
inline bool all_finite(std::initializer_list<double> values) noexcept {
    for (double x : values)
        if (!std::isfinite(x)) return false;
    return true;
}

/* The quotients b/a, c/a, ... of a polynomial's lower coefficients by its
 * leading one a, which is finite and not zero: the monic form the C cubic and
 * quartic take. The division is the one the C dispatcher makes in the same
 * case, and x / 1.0 is x exactly, so a leading 1 keeps the C function's bits.
 * False where a quotient overflows (a leading coefficient far below the
 * others), which the monic form cannot hold. */
template <std::size_t N>
bool monic(double a, const double (&lower)[N], double (&out)[N]) noexcept {
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = lower[i] / a;
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

}  // namespace detail

/* Every scalar solver takes all the coefficients, highest power first, the
 * leading one included, as the polynomial is written. Every C++ call refuses
 * a NaN or infinite coefficient with ZUL_E_NONFINITE before any C call (the C
 * functions themselves keep their documented results for those). */

/* Real roots of a*x^2 + b*x + c = 0: the count distinct roots of
 * cmath_solveQuadratic (none, the double root once, or both roots in its
 * order); CMATH_E_SINGULAR when a and b are both zero. Needs no vector. */
inline Result<Roots> solve_quadratic(double a, double b, double c) {
    if (!detail::all_finite({a, b, c})) return Error{ZUL_E_NONFINITE};
    double root1 = 0.0;
    double root2 = 0.0;
    std::int32_t count = 0;
    const std::int32_t status = cmath_solveQuadratic(a, b, c, &root1, &root2, &count);
    if (status < 0) return Error{status};
    Roots roots;
    if (count >= 1) (void)roots.push_back(root1);
    if (count >= 2) (void)roots.push_back(root2);
    return Result<Roots>(roots, status);
}

namespace detail {

/* The general cubic a*x^3 + b*x^2 + c*x + d through cmath_solveCubic with
 * b/a, c/a, d/a, on `vector` (null: the thread's). */
inline Result<Roots> general_cubic(double a, double b, double c, double d,
                                   cstd_vectord* vector, bool thread_vector) {
    if (!all_finite({a, b, c, d})) return Error{ZUL_E_NONFINITE};
    if (is_zero(a)) return Error{ZUL_E_INVALID_ARGUMENT};
    double m[3];
    if (!monic(a, {b, c, d}, m)) return Error{ZUL_E_INVALID_ARGUMENT};
    const auto call = [&](cstd_vectord* roots) { return cmath_solveCubic(m[0], m[1], m[2], roots); };
    return thread_vector ? closed_form_roots(call) : closed_form_roots(vector, call);
}

/* The general quartic a*x^4 + ... + e through cmath_solveQuartic with b/a,
 * c/a, d/a, e/a. */
inline Result<Roots> general_quartic(double a, double b, double c, double d, double e,
                                     cstd_vectord* vector, bool thread_vector) {
    if (!all_finite({a, b, c, d, e})) return Error{ZUL_E_NONFINITE};
    if (is_zero(a)) return Error{ZUL_E_INVALID_ARGUMENT};
    double m[4];
    if (!monic(a, {b, c, d, e}, m)) return Error{ZUL_E_INVALID_ARGUMENT};
    const auto call = [&](cstd_vectord* roots) {
        return cmath_solveQuartic(m[0], m[1], m[2], m[3], roots);
    };
    return thread_vector ? closed_form_roots(call) : closed_form_roots(vector, call);
}

}  // namespace detail

/* Real roots of a*x^3 + b*x^2 + c*x + d = 0, a != 0: cmath_solveCubic on the
 * monic form x^3 + (b/a)*x^2 + (c/a)*x + d/a, the same division the
 * dispatcher makes in its cubic branch. With a == 1 the quotients are the
 * coefficients themselves, so the roots have the bits of
 * cmath_solveCubic(b, c, d). ZUL_E_INVALID_ARGUMENT when a is zero, or so
 * small next to the others that a quotient overflows: solve() or
 * solve_max_degree_quartic() take such polynomials by their degree. */
inline Result<Roots> solve_cubic(double a, double b, double c, double d) {
    return detail::general_cubic(a, b, c, d, nullptr, true);
}

/* Real roots of a*x^4 + b*x^3 + c*x^2 + d*x + e = 0, a != 0: cmath_solveQuartic
 * on the monic form with b/a, c/a, d/a, e/a, as for solve_cubic (a == 1 keeps
 * the bits of cmath_solveQuartic(b, c, d, e)). */
inline Result<Roots> solve_quartic(double a, double b, double c, double d, double e) {
    return detail::general_quartic(a, b, c, d, e, nullptr, true);
}

/* Real roots of a*x^4 + b*x^3 + c*x^2 + d*x + e = 0, of degree four or less
 * (cmath_solveMaxDegreeQuartic, which picks the degree by the negligible
 * leading coefficients). */
inline Result<Roots> solve_max_degree_quartic(double a, double b, double c, double d, double e) {
    if (!detail::all_finite({a, b, c, d, e})) return Error{ZUL_E_NONFINITE};
    return detail::closed_form_roots([&](cstd_vectord* roots) {
        return cmath_solveMaxDegreeQuartic(a, b, c, d, e, roots);
    });
}

/* The same three with a vector of the caller's in place of the thread's: the
 * C function writes the roots there (its former contents are replaced); a
 * moved-from workspace gives CSTD_VECTORD_E_NULL. */
inline Result<Roots> solve_cubic(double a, double b, double c, double d, DoubleVector& workspace) {
    return detail::general_cubic(a, b, c, d, workspace.get(), false);
}

inline Result<Roots> solve_quartic(double a, double b, double c, double d, double e,
                                   DoubleVector& workspace) {
    return detail::general_quartic(a, b, c, d, e, workspace.get(), false);
}

inline Result<Roots> solve_max_degree_quartic(double a, double b, double c, double d, double e,
                                              DoubleVector& workspace) {
    if (!detail::all_finite({a, b, c, d, e})) return Error{ZUL_E_NONFINITE};
    return detail::closed_form_roots(workspace.get(), [&](cstd_vectord* roots) {
        return cmath_solveMaxDegreeQuartic(a, b, c, d, e, roots);
    });
}

/* Real roots of a polynomial of degree four or less, through the C
 * dispatcher cmath_solveMaxDegreeQuartic: the coefficients of x^4 ... x^0
 * (missing high powers are zero), so that the dispatcher picks the degree by
 * its negligible leading coefficients. A view of more than five coefficients
 * is taken when the ones beyond x^4 are zero (either sign); otherwise
 * ZUL_E_INVALID_ARGUMENT (the numerical solver takes any degree). An empty
 * view is the zero polynomial: no roots. */
inline Result<Roots> solve(PolynomialView p) {
    if (!p.is_finite()) return Error{ZUL_E_NONFINITE};
    for (std::size_t power = 5; power < p.size(); ++power) {
        if (!detail::is_zero(p.coefficient(power))) return Error{ZUL_E_INVALID_ARGUMENT};
    }
    double c[5] = {0.0, 0.0, 0.0, 0.0, 0.0};  // c[i]: the coefficient of x^(4 - i)
    for (std::size_t power = 0; power < 5 && power < p.size(); ++power) {
        c[4 - power] = p.coefficient(power);
    }
    return detail::closed_form_roots([&](cstd_vectord* roots) {
        return cmath_solveMaxDegreeQuartic(c[0], c[1], c[2], c[3], c[4], roots);
    });
}

/* Real roots of a polynomial of any degree (cmath_solvePolynomialNumerically,
 * which is handed the coefficients constant term first, as it takes them). */
inline Result<std::vector<double>> solve_polynomial_numerically(PolynomialView p) {
    if (!p.is_finite()) return Error{ZUL_E_NONFINITE};
    const std::vector<double> lowest = p.to_vector(PolynomialView::Order::lowest_first);
    Result<DoubleVector> input = DoubleVector::from(lowest);
    if (!input) return input.error();
    return detail::collect_roots([&](cstd_vectord* roots) {
        return cmath_solvePolynomialNumerically(input->get(), roots);
    });
}

/* The real root x of k*x^3 + x - c = 0 that
 * cmath_solveForYEqualsXPlusXXXKMinusC gives. */
inline Result<double> solve_for_y_equals_x_plus_xxxk_minus_c(double c, double k) {
    if (!detail::all_finite({c, k})) return Error{ZUL_E_NONFINITE};
    double x = 0.0;
    const std::int32_t status = cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &x);
    if (status < 0) return Error{status};
    return Result<double>(x, status);
}

/* Coefficients of y = a3*x^3 + a2*x^2 + a1*x + a0, and which fit gave them.
 * `parabola` is true when a3 is +0.0, the library's only sign that the
 * points had fewer than four distinct x values and the parabola came back.
 * A cubic whose computed a3 is exactly +0.0 reads as one too, and is one:
 * a least-squares cubic without a cubic term is the least-squares parabola. */
struct CubicCoefficients {
    double a3;
    double a2;
    double a1;
    double a0;
    bool parabola = false;
};

namespace detail {

/* Whether a3 is +0.0: zero, and not -0.0. */
inline bool isPositiveZero(double value) {
    return std::fpclassify(value) == FP_ZERO && !std::signbit(value);
}

}  // namespace detail

/* Least-squares cubic through `points` (cmath_fitThirdOrderPolynomial). More
 * points than a signed 32-bit count holds give
 * CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE without a call. */
inline Result<CubicCoefficients> fit_third_order_polynomial(std::span<const cmath_vect> points) {
    if (points.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return Error{CSTD_VECTOR_CMATH_VECT_E_TOO_LARGE};
    }
    CubicCoefficients k{0.0, 0.0, 0.0, 0.0, false};
    const std::int32_t status = cmath_fitThirdOrderPolynomial(
        points.data(), static_cast<std::int32_t>(points.size()), &k.a3, &k.a2, &k.a1, &k.a0);
    if (status < 0) return Error{status};
    k.parabola = detail::isPositiveZero(k.a3);
    return Result<CubicCoefficients>(k, status);
}

/* The same for the points of a vector (cmath_fitThirdOrderPolynomialVector). */
inline Result<CubicCoefficients> fit_third_order_polynomial(const PointVector& points) {
    CubicCoefficients k{0.0, 0.0, 0.0, 0.0, false};
    const std::int32_t status =
        cmath_fitThirdOrderPolynomialVector(points.get(), &k.a3, &k.a2, &k.a1, &k.a0);
    if (status < 0) return Error{status};
    k.parabola = detail::isPositiveZero(k.a3);
    return Result<CubicCoefficients>(k, status);
}

/* p(x) and a bound on the rounding error of its computed value. */
struct Evaluation {
    double value;        /* p(x) by Horner's rule */
    double error_bound;  /* |value - p(x)| <= error_bound, p(x) the exact value */
};

namespace detail {

/* Horner's rule for p and p' at x, with the running error bound of p:
 *   y = a_n, mu = |a_n| / 2;
 *   for i = n-1 ... 0:  y = x*y + a_i,  mu = |x|*mu + |y|;
 *   bound = u * (2*mu - |y|),  u = DBL_EPSILON / 2,
 * which bounds the rounding errors of the computed y to first order in u
 * (the coefficients and x are taken as exact). The derivative is carried
 * along by the same recurrence (d = x*d + y before y is updated). */
struct HornerStep {
    Evaluation p;
    double derivative;
};

inline HornerStep horner(PolynomialView p, double x) noexcept {
    if (p.empty()) return {{0.0, 0.0}, 0.0};
    const double u = std::numeric_limits<double>::epsilon() / 2.0;
    const double ax = std::fabs(x);
    std::size_t i = p.size() - 1;
    double y = p.coefficient(i);
    double d = 0.0;
    double mu = std::fabs(y) / 2.0;
    while (i-- > 0) {
        d = x * d + y;
        y = x * y + p.coefficient(i);
        mu = ax * mu + std::fabs(y);
    }
    return {{y, u * (2.0 * mu - std::fabs(y))}, d};
}

/* The same for coefficients given constant term first. */
inline HornerStep horner(std::span<const double> coefficients, double x) noexcept {
    return horner(lowest_first(coefficients), x);
}

}  // namespace detail

/* p(x), with the running error bound of Horner's rule (an empty view is
 * p = 0). The computed value is indistinguishable from zero when
 * |value| <= error_bound. ZUL_E_NONFINITE for a NaN or infinite coefficient
 * or x. */
inline Result<Evaluation> evaluate(PolynomialView p, double x) noexcept {
    if (!p.is_finite() || !std::isfinite(x)) return Error{ZUL_E_NONFINITE};
    return detail::horner(p, x).p;
}

/* p(z) at a complex z and a bound on the rounding error of its computed
 * value. */
struct ComplexEvaluation {
    std::complex<double> value;  /* p(z) by Horner's rule */
    double error_bound;          /* |value - p(z)| <= error_bound, p(z) exact */
};

namespace detail {

/* |re + i im|, without overflow on the way. */
inline double modulus(double re, double im) noexcept { return std::hypot(re, im); }

/* Horner's rule at complex z, the products formed componentwise:
 *   t = z*y = (zr*yr - zi*yi, zr*yi + zi*yr),  y = t + a_i,
 * with the running error bound of the recurrence: each complex product has
 * a relative error of at most sqrt(2)*gamma_2 (about 2*sqrt(2)*u), each
 * addition of a real coefficient at most u, so with mu = 0 at the leading
 * coefficient (exact)
 *   mu = |z|*mu + 2*sqrt(2)*|t| + |y|,   bound = u * mu
 * bounds |value - p(z)| to first order in u (coefficients and z exact).
 * `reversed` takes the coefficients in the other order: the polynomial
 * z^n p(1/z). */
inline ComplexEvaluation complex_horner(PolynomialView p, std::complex<double> z,
                                        bool reversed = false) noexcept {
    if (p.empty()) return {{0.0, 0.0}, 0.0};
    const double u = std::numeric_limits<double>::epsilon() / 2.0;
    const double product_weight = 2.0 * 1.4142135623730951;
    const std::size_t n = p.size() - 1;
    const auto a = [&](std::size_t i) { return p.coefficient(reversed ? n - i : i); };
    const double zr = z.real();
    const double zi = z.imag();
    const double az = modulus(zr, zi);
    // On the real axis (im +0 or -0) the real part is the real recurrence
    // itself and the imaginary part an exact zero: 0 * yr would be NaN once
    // yr overflows, and subtracting -0 * yi could turn a -0 into +0.
    const bool real_axis = is_zero(zi);
    std::size_t i = n;
    double yr = a(i);
    double yi = 0.0;
    double mu = 0.0;
    while (i-- > 0) {
        const double tr = real_axis ? zr * yr : zr * yr - zi * yi;
        const double ti = real_axis ? 0.0 : zr * yi + zi * yr;
        yr = tr + a(i);
        yi = ti;
        mu = az * mu + product_weight * modulus(tr, ti) + modulus(yr, yi);
    }
    return {{yr, yi}, u * mu};
}

/* Sum |c_i| r^i by Horner's rule (`reversed` as above). */
inline double magnitude_sum(PolynomialView p, double r, bool reversed = false) noexcept {
    const std::size_t n = p.size();
    if (n == 0) return 0.0;
    // Started at the leading coefficient, not at 0 * r, which is NaN for an
    // r that overflowed (a constant then has its own magnitude).
    double sum = std::fabs(p.coefficient(reversed ? 0 : n - 1));
    for (std::size_t i = n - 1; i-- > 0;) {
        sum = sum * r + std::fabs(p.coefficient(reversed ? n - 1 - i : i));
    }
    return sum;
}

/* The polynomial without its zero leading coefficients (either sign), the
 * constant term never dropped: empty only for an empty view. */
inline PolynomialView without_leading_zeros(PolynomialView p) noexcept {
    std::size_t length = p.size();
    while (length > 1 && is_zero(p.coefficient(length - 1))) --length;
    const std::span<const double> c = p.storage();
    return PolynomialView(p.order() == PolynomialView::Order::lowest_first ? c.first(length)
                                                                            : c.last(length),
                          p.order());
}

/* The numerical solver's change of variable x = s*z: s = exp(-m), m the
 * slope of the least-squares line through the points (i, log|c_i|) of the
 * non-zero c_i (a NaN counts as non-zero), found by inverting the 2 x 2
 * normal matrix and mapping (Sxy, Sy) through it; s = 1 with fewer than two
 * such points. The same sums in the same order, the same 2 x 2 calls: in a
 * build without contraction into fused multiply-adds s has the solver's
 * bits. Returns the status of the last 2 x 2 call (0 when none is made). */
inline std::int32_t companion_scale(PolynomialView p, double& s) noexcept {
    double n = 0.0;
    double sx = 0.0;
    double sxx = 0.0;
    double sy = 0.0;
    double sxy = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double ci = p.coefficient(i);
        if (!is_zero(ci)) {
            const double x = static_cast<double>(i);
            const double l = std::log(std::fabs(ci));
            n += 1.0;
            sx += x;
            sxx += x * x;
            sy += l;
            sxy += l * x;
        }
    }
    s = 1.0;
    if (!(n > 1.0)) return 0;
    const cmath_matrix normal = {sxx, sx, sx, n};
    cmath_matrix inverse = {0.0, 0.0, 0.0, 0.0};
    std::int32_t status = cmath_matrix_initInverse(&inverse, &normal);
    if (status < 0) return status;
    const cmath_vect right_hand_side = {sxy, sy};
    cmath_vect mapped = {0.0, 0.0};
    status = cmath_matrix_mapPoint(&inverse, &right_hand_side, &mapped);
    if (status < 0) return status;
    s = std::exp(-mapped.x);
    return status;
}

}  // namespace detail

/* p(z) at a complex z (real coefficients), with the running error bound of
 * the complex recurrence. At a real z the value's real part has the bits of
 * evaluate(p, z.real()).value. ZUL_E_NONFINITE for a NaN or infinite
 * coefficient or part of z. */
inline Result<ComplexEvaluation> evaluate(PolynomialView p, std::complex<double> z) noexcept {
    if (!p.is_finite() || !std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        return Error{ZUL_E_NONFINITE};
    }
    return detail::complex_horner(p, z);
}

/* The backward error of z as a root: |p(z)| / sum |c_i| |z|^i, the smallest
 * relative change of the coefficients that makes z an exact root, with p(z)
 * from evaluate(). 0 when the denominator is 0 (z = 0 with c0 = 0, or no
 * non-zero coefficient). Where the powers of |z| overflow, the same ratio
 * comes from the reversed polynomial at 1/z (|z|^n cancels).
 * ZUL_E_NONFINITE for a NaN or infinite coefficient or part of z. */
inline Result<double> backward_error(PolynomialView polynomial, std::complex<double> z) noexcept {
    if (!polynomial.is_finite() || !std::isfinite(z.real()) || !std::isfinite(z.imag())) {
        return Error{ZUL_E_NONFINITE};
    }
    // Zero leading coefficients add nothing to either sum, but in the
    // reversed polynomial they would be low powers of 1/z that underflow.
    const PolynomialView p = detail::without_leading_zeros(polynomial);
    const double r = std::abs(z);
    double scale = detail::magnitude_sum(p, r);
    double value = std::abs(detail::complex_horner(p, z).value);
    // r itself may overflow (parts near the top of the range): 1 / z is
    // still finite then.
    if (!std::isfinite(scale) && r > 1.0) {
        const std::complex<double> w = 1.0 / z;
        scale = detail::magnitude_sum(p, std::abs(w), true);
        value = std::abs(detail::complex_horner(p, w, true).value);
    }
    if (!(scale > 0.0) && !std::isnan(value)) return 0.0;
    return value / scale;
}

/* The number of roots complex_roots() gives: the degree left once zero
 * leading coefficients are dropped. */
inline std::size_t complex_root_count(PolynomialView p) noexcept {
    const std::size_t length = detail::without_leading_zeros(p).size();
    return length > 0 ? length - 1 : 0;
}

/* Every root, real and complex, of p, written to the first
 * complex_root_count(p) elements of `roots`; the result views them. The
 * numerical solver's method without its real-or-complex verdict: zero
 * leading coefficients (either sign) are dropped, degree 1 gives (-c0)/c1,
 * and otherwise the companion matrix of the polynomial in z, x = s*z, with s
 * the solver's scale and the last column (pow(s, k - N) * (-c_k)) / c_N,
 * goes to cmath_nmmatrix_eigenvalues with option 1; each eigenvalue, its
 * real and imaginary part multiplied by s, is a root, in the order of the
 * eigenvalue call. A complex pair comes as neighbours, the positive
 * imaginary part first, and the second is the exact conjugate of the first.
 * A root the solver reports as real has its bits here as the real part
 * (built without contraction, every pow in range); here its imaginary part
 * shows whether it is one.
 *
 * Success: the status of the eigenvalue call (0 when no call was needed).
 * Errors: ZUL_E_NONFINITE for a NaN or infinite coefficient (before any
 * call), CSTD_VECTORD_E_TOO_LARGE when `roots` is too short (nothing
 * written), CMATH_NMMATRIX_E_INVALID_SIZE for a degree beyond a matrix's
 * int32_t rows, and any failure of the 2 x 2 calls of the scale, of the
 * construction of the matrix or of the two vectors, of the eigenvalue call
 * or of reading its results, unchanged. Needs zulmthc142_x64 and
 * zulmath142_x64, which the zul::zulmthv142_x64 target and the
 * zulmthv142_x64 pkg-config module bring. */
inline Result<std::span<std::complex<double>>> complex_roots(
    PolynomialView polynomial, std::span<std::complex<double>> roots) {
    if (!polynomial.is_finite()) return Error{ZUL_E_NONFINITE};
    const PolynomialView c = detail::without_leading_zeros(polynomial);
    const std::size_t count = c.empty() ? 0 : c.size() - 1;
    if (roots.size() < count) return Error{CSTD_VECTORD_E_TOO_LARGE};
    if (count == 0) return Result<std::span<std::complex<double>>>(roots.first(0), 0);
    if (count == 1) {
        roots[0] = std::complex<double>((-c.coefficient(0)) / c.coefficient(1), 0.0);
        return Result<std::span<std::complex<double>>>(roots.first(1), 0);
    }
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        return Error{CMATH_NMMATRIX_E_INVALID_SIZE};
    }
    const auto degree = static_cast<std::int32_t>(count);

    double s = 1.0;
    const std::int32_t scaled = detail::companion_scale(c, s);
    if (scaled < 0) return Error{scaled};

    Result<Matrix> matrix = Matrix::create(degree, degree, 0.0);
    if (!matrix) return matrix.error();
    Matrix& m = *matrix;
    for (std::int32_t i = 0; i + 1 < degree; ++i) m(i + 1, i) = 1.0;
    const double leading = c.coefficient(count);
    for (std::int32_t k = 0; k < degree; ++k) {
        const auto j = static_cast<std::size_t>(k);
        m(k, degree - 1) =
            (std::pow(s, static_cast<double>(k - degree)) * (-c.coefficient(j))) / leading;
    }

    Result<DoubleVector> real = DoubleVector::create();
    if (!real) return real.error();
    Result<DoubleVector> imaginary = DoubleVector::create();
    if (!imaginary) return imaginary.error();
    const std::int32_t status = cmath_nmmatrix_eigenvalues(
        m.get(), CMATH_NMMATRIX_EIGEN_REAL_IMAG, real->get(), imaginary->get());
    if (status < 0) return Error{status};
    const Result<std::span<const double>> re = real->values();
    if (!re) return re.error();
    const Result<std::span<const double>> im = imaginary->values();
    if (!im) return im.error();
    const std::size_t found = re->size();
    if (im->size() != found || found > roots.size()) return Error{CSTD_VECTORD_E_TOO_LARGE};

    for (std::size_t j = 0; j < found; ++j) {
        roots[j] = std::complex<double>(s * (*re)[j], s * (*im)[j]);
        if ((*im)[j] > 0.0 && j + 1 < found && (*im)[j + 1] < 0.0) {
            roots[j + 1] = std::conj(roots[j]);
            ++j;
        }
    }
    return Result<std::span<std::complex<double>>>(roots.first(found), status);
}

/* The same into a new std::vector. */
inline Result<std::vector<std::complex<double>>> complex_roots(PolynomialView p) {
    if (!p.is_finite()) return Error{ZUL_E_NONFINITE};
    std::vector<std::complex<double>> roots(complex_root_count(p));
    const Result<std::span<std::complex<double>>> found = complex_roots(p, roots);
    if (!found) return found.error();
    roots.resize(found->size());
    return Result<std::vector<std::complex<double>>>(std::move(roots), found.status());
}

}  // namespace zul

/* Sub-headers that build on the whole of the above, one line each. */
#include "zulmthv142_x64/polyfit.hpp"
#include "zulmthv142_x64/certified.hpp"
#include "zulmthv142_x64/accurate.hpp"
#include "zulmthv142_x64/real_root_enclosures.hpp"
#include "zulmthv142_x64/enclosed_roots.hpp"

#endif /* ZULMTHV142_X64_HPP */
