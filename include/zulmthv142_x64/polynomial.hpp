/*
 * zulmthv142_x64/polynomial.hpp -- the C++ layer's one coefficient order.
 * Included by zulmthv142_x64.hpp; not meant to be included on its own.
 *
 * Every C++ function that takes a polynomial takes a PolynomialView, whose
 * coefficients are read highest power first, as numpy orders them and as the
 * polynomial is written: {1, -3, 2} is x^2 - 3x + 2. A bare span says nothing
 * of its order, so a view is only made by naming it:
 *
 *   zul::highest_first(c)   c[0] is the leading coefficient (numpy's order)
 *   zul::lowest_first(c)    c[0] is the constant term (the C finder's order)
 *   zul::Polynomial{1, -3, 2}   an owning polynomial, highest power first
 *
 * Either view reads the caller's storage in place (no copy, no allocation);
 * the view does not own it, so the storage must outlive the call.
 * p.coefficient(i) is the coefficient of x^i whatever the order.
 */
#ifndef ZULMTHV142_X64_POLYNOMIAL_HPP
#define ZULMTHV142_X64_POLYNOMIAL_HPP

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace zul {

class PolynomialView {
public:
    enum class Order : unsigned char { highest_first, lowest_first };

    /* The zero polynomial with no coefficients. */
    constexpr PolynomialView() noexcept = default;
    constexpr PolynomialView(std::span<const double> coefficients, Order order) noexcept
        : c_(coefficients), order_(order) {}

    /* Number of coefficients stored (degree + 1 as stored, leading zeros
     * included). */
    constexpr std::size_t size() const noexcept { return c_.size(); }
    constexpr bool empty() const noexcept { return c_.empty(); }
    /* The degree as stored: size() - 1, leading zeros included; -1 when
     * empty. */
    constexpr std::ptrdiff_t degree() const noexcept {
        return static_cast<std::ptrdiff_t>(c_.size()) - 1;
    }
    /* The coefficient of x^power; power < size(). */
    constexpr double coefficient(std::size_t power) const noexcept {
        return order_ == Order::lowest_first ? c_[power] : c_[c_.size() - 1 - power];
    }
    /* The coefficient of the highest stored power (may be zero); the view is
     * not empty. */
    constexpr double leading() const noexcept { return coefficient(c_.size() - 1); }
    constexpr Order order() const noexcept { return order_; }
    /* The storage as given, in order(). */
    constexpr std::span<const double> storage() const noexcept { return c_; }

    /* Whether every coefficient is finite (an empty view is). */
    bool is_finite() const noexcept {
        for (double x : c_)
            if (!std::isfinite(x)) return false;
        return true;
    }

    /* The coefficients copied in the order asked for. */
    std::vector<double> to_vector(Order order) const {
        std::vector<double> out(c_.begin(), c_.end());
        if (order != order_) std::vector<double>(out.rbegin(), out.rend()).swap(out);
        return out;
    }

private:
    std::span<const double> c_;
    Order order_ = Order::highest_first;
};

/* c[0] is the coefficient of the highest power (numpy's order). */
constexpr PolynomialView highest_first(std::span<const double> c) noexcept {
    return PolynomialView(c, PolynomialView::Order::highest_first);
}

/* c[0] is the constant term. */
constexpr PolynomialView lowest_first(std::span<const double> c) noexcept {
    return PolynomialView(c, PolynomialView::Order::lowest_first);
}

/* An owning polynomial, coefficients highest power first. */
class Polynomial {
public:
    Polynomial() = default;
    Polynomial(std::initializer_list<double> highest) : c_(highest) {}
    explicit Polynomial(std::vector<double> highest) : c_(std::move(highest)) {}
    /* From coefficients given constant term first. */
    static Polynomial from_lowest_first(std::span<const double> lowest) {
        return Polynomial(std::vector<double>(lowest.rbegin(), lowest.rend()));
    }
    static Polynomial from(PolynomialView p) {
        return Polynomial(p.to_vector(PolynomialView::Order::highest_first));
    }

    PolynomialView view() const noexcept { return highest_first(c_); }
    operator PolynomialView() const noexcept { return view(); }

    /* Highest power first. */
    std::span<const double> coefficients() const noexcept { return c_; }
    std::size_t size() const noexcept { return c_.size(); }
    std::ptrdiff_t degree() const noexcept { return view().degree(); }
    double coefficient(std::size_t power) const noexcept { return view().coefficient(power); }

    friend bool operator==(const Polynomial&, const Polynomial&) = default;

private:
    std::vector<double> c_;
};

}  // namespace zul

#endif  // ZULMTHV142_X64_POLYNOMIAL_HPP
