// Prints the exact bits of a fixed set of calls, so that two builds of the
// library (Linux and Windows, GCC and Clang, ...) can be compared bit for bit.
//
//   bit_patterns library        the eight functions over a fixed set of inputs
//   bit_patterns math           the C runtime's pow, acos, cos, cbrt, exp, log
//                               and sqrt over fixed arguments
//   bit_patterns compare A B [F,G...]
//                               compares two such outputs and summarises the
//                               differences per function (ULP distance,
//                               cases); fails when a function other than the
//                               listed ones F, G... differs
//
// Each output line is "<name> <inputs...> | <status> <outputs...>", doubles as
// 16 hex digits of their bits. The inputs come from a fixed-seed generator
// whose doubles are built with exact operations only, so every platform sees
// the same arguments.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/splitmix64.hpp"
#include "zulmthv142_x64.h"

namespace {

// Runs a fixed programme of calls and prints one text line per call, or reads two such listings
// back and tallies how they differ. The library and math modes each draw their arguments from one
// seeded generator, so a draw added or moved changes the inputs after it. Small wrappers make each
// call and hand arguments, status and results to Line, which writes doubles by their bits. The
// compare mode reads both files in step: parse_line undoes the format of Line, difference and
// reference judge a mismatch, and one Summary per name collects the verdicts. Line and parse_line
// therefore have to change together.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Copying the bytes keeps what a numeric conversion would lose, such as the sign of zero and the
// payload of a NaN, and avoids the aliasing rules that a pointer cast would break.
std::uint64_t bits_of(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

double double_of(std::uint64_t u) {
    double v = 0.0;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// Fills the string from its last digit backwards, so the most significant digit comes first
// whatever the byte order of the machine. Leading zeros stay, because is_double_token recognises a
// double by its 16 digits: 1.0 gives 3ff0000000000000.
std::string hex(double v) {
    static const char digits[] = "0123456789abcdef";
    std::uint64_t u = bits_of(v);
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = digits[u & 0xFu];
        u >>= 4;
    }
    return s;
}

// Draws from the splitmix64 sequence.
class Generator : public zul::test::SplitMix64 {
public:
    using SplitMix64::SplitMix64;

    // Uniform in [0, 1), exactly k * 2^-53.
    double unit() { return std::ldexp(static_cast<double>(next() >> 11), -53); }

    // Uniform in [lo, hi) for small integer bounds.
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }

    // An integer in [lo, hi].
    int integer(int lo, int hi) {
        // Both ends count: for -20 and 20 the span is 41, the remainder runs from 0 to 40 and the
        // result from -20 to 20. hi must not be below lo, since hi == lo - 1 would make the span
        // zero and the modulo undefined.
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo + 1);
        return lo + static_cast<int>(next() % span);
    }

    // A double of random sign, mantissa and binary exponent in [lo, hi].
    double wide(int lo, int hi) {
        // Three draws are taken in separate statements, which fixes their order: mantissa,
        // exponent, sign. The mantissa is at least 1, so the result is never zero; max_degree
        // relies on this for its leading coefficient.
        const double mantissa = 1.0 + unit();
        const double v = std::ldexp(mantissa, integer(lo, hi));
        return (next() & 1u) != 0 ? -v : v;
    }
};

// One output line.
class Line {
public:
    explicit Line(const char* name) : text_(name) {}
    Line& in(double v) {
        text_ += ' ';
        text_ += hex(v);
        return *this;
    }
    // Writes the bar that parse_line splits at, so it has to be called once per line, after the
    // inputs and before any count or output.
    Line& status(std::int32_t s) {
        text_ += " | ";
        text_ += std::to_string(s);
        return *this;
    }
    // The leading n, together with the short length, keeps a count from being taken for a double,
    // so a different number of roots is reported as a difference in kind and not in ULP.
    Line& count(std::int32_t n) {
        text_ += " n";
        text_ += std::to_string(n);
        return *this;
    }
    // Inputs and outputs share one token form; only their place before or after the bar tells them
    // apart.
    Line& out(double v) { return in(v); }
    void print() const { std::cout << text_ << '\n'; }

private:
    std::string text_;
};

// The contents of a vector of double, as output tokens.
void out_vector(Line& line, const cstd_vectord* v) {
    const double* begin = nullptr;
    std::int32_t n = 0;
    // A count of -1 marks contents that could not be read, which stays distinct from n0, a vector
    // read successfully but empty.
    if (cstd_vectord_getBeginSizeConst(v, &begin, &n) < 0) {
        line.count(-1);
        return;
    }
    line.count(n);
    for (std::int32_t i = 0; i < n; ++i) line.out(begin[i]);
}

// Owns one library vector for the length of a scope. Copying is deleted because two copies would
// destruct the same storage. A failed construction aborts, since there would be nothing meaningful
// to print.
struct RootVector {
    cstd_vectord v;
    RootVector() {
        if (cstd_vectord_construct(&v, 0) < 0) std::abort();
    }
    ~RootVector() { cstd_vectord_destruct(&v); }
    RootVector(const RootVector&) = delete;
    RootVector& operator=(const RootVector&) = delete;
};

// Coefficients of the monic polynomial with the given roots, highest power
// first without the leading 1. Small integers and halves keep every product
// exact.
std::vector<double> monic_from_roots(const std::vector<double>& roots) {
    // Each round multiplies the polynomial so far by (x - r): the shifted copy goes to next[i],
    // the copy times -r to next[i + 1]. Roots 1 and 2 take {1} to {1, -1} and then to {1, -3, 2};
    // dropping the leading 1 returns {-3, 2}.
    std::vector<double> c{1.0};
    for (double r : roots) {
        std::vector<double> next(c.size() + 1, 0.0);
        for (std::size_t i = 0; i < c.size(); ++i) {
            next[i] += c[i];
            next[i + 1] -= c[i] * r;
        }
        c = next;
    }
    c.erase(c.begin());
    return c;
}

// Gives one of the 41 multiples of a half from -10 to 10, so repeated roots turn up often. Even
// eight such roots give coefficients that are multiples of 2^-8 and below 11^8, which fits easily
// in 53 bits.
double small_root(Generator& g) { return static_cast<double>(g.integer(-20, 20)) * 0.5; }

// Both zeros, the smallest subnormal, the largest finite value, the infinities and NaN are here.
// The loops put them into one coefficient at a time, or into all 169 pairs where two arguments
// vary.
const double kSpecial[] = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e-300, 1e300, -1e300,
                           5e-324, std::numeric_limits<double>::max(), kInf, -kInf, kNaN};

void quadratic(double a, double b, double c) {
    // The results start at zero, so a call that leaves them unwritten still prints defined bits.
    // Both are printed whatever the count says, which also shows what the function leaves in an
    // unused one.
    double r1 = 0.0, r2 = 0.0;
    std::int32_t n = 0;
    const std::int32_t s = cmath_solveQuadratic(a, b, c, &r1, &r2, &n);
    Line("solveQuadratic").in(a).in(b).in(c).status(s).count(n).out(r1).out(r2).print();
}

void cubic(double a, double b, double c) {
    // A new vector for each call keeps the roots of an earlier call out of this line.
    RootVector roots;
    const std::int32_t s = cmath_solveCubic(a, b, c, &roots.v);
    Line line("solveCubic");
    line.in(a).in(b).in(c).status(s);
    out_vector(line, &roots.v);
    line.print();
}

void quartic(double a, double b, double c, double d) {
    RootVector roots;
    const std::int32_t s = cmath_solveQuartic(a, b, c, d, &roots.v);
    Line line("solveQuartic");
    line.in(a).in(b).in(c).in(d).status(s);
    out_vector(line, &roots.v);
    line.print();
}

// Unlike the quartic wrapper, this one passes the leading coefficient too, so leading zeros select
// a lower degree: 0, 0, 1, -3, 2 is the quadratic with roots 1 and 2.
void max_degree(double a, double b, double c, double d, double e) {
    RootVector roots;
    const std::int32_t s = cmath_solveMaxDegreeQuartic(a, b, c, d, e, &roots.v);
    Line line("solveMaxDegreeQuartic");
    line.in(a).in(b).in(c).in(d).in(e).status(s);
    out_vector(line, &roots.v);
    line.print();
}

void linear_term(double c, double k) {
    double x = 0.0;
    const std::int32_t s = cmath_solveForYEqualsXPlusXXXKMinusC(c, k, &x);
    Line("solveForYEqualsXPlusXXXKMinusC").in(c).in(k).status(s).out(x).print();
}

// Coefficients go constant term first, the reverse of the other solvers. The input vector has no
// owner object, so it is destructed by hand at the end; a return added in between would leak it.
void numerically(const std::vector<double>& coefficients) {
    cstd_vectord input;
    if (cstd_vectord_constructFromArray(&input, coefficients.data(),
                                        static_cast<std::int64_t>(coefficients.size())) < 0) {
        std::abort();
    }
    RootVector roots;
    const std::int32_t s = cmath_solvePolynomialNumerically(&input, &roots.v);
    Line line("solvePolynomialNumerically");
    for (double c : coefficients) line.in(c);
    line.status(s);
    out_vector(line, &roots.v);
    line.print();
    cstd_vectord_destruct(&input);
}

// Sends the same points through the array function and the vector function and prints a line for
// each, under different names, so compare keeps separate tallies for the two entry points.
void fit(const std::vector<cmath_vect>& points) {
    double a3 = 0.0, a2 = 0.0, a1 = 0.0, a0 = 0.0;
    const std::int32_t s = cmath_fitThirdOrderPolynomial(
        points.data(), static_cast<std::int32_t>(points.size()), &a3, &a2, &a1, &a0);
    Line line("fitThirdOrderPolynomial");
    for (const cmath_vect& p : points) line.in(p.x).in(p.y);
    line.status(s).out(a3).out(a2).out(a1).out(a0).print();

    cstd_vector_cmath_vect vector;
    if (cstd_vector_cmath_vect_constructFromArray(&vector, points.data(),
                                                  static_cast<std::int64_t>(points.size())) < 0) {
        std::abort();
    }
    // Without this reset, a second call that wrote nothing would print the coefficients of the
    // first.
    a3 = a2 = a1 = a0 = 0.0;
    const std::int32_t sv = cmath_fitThirdOrderPolynomialVector(&vector, &a3, &a2, &a1, &a0);
    Line vline("fitThirdOrderPolynomialVector");
    for (const cmath_vect& p : points) vline.in(p.x).in(p.y);
    vline.status(sv).out(a3).out(a2).out(a1).out(a0).print();
    cstd_vector_cmath_vect_destruct(&vector);
}

// The examples of the reference pages first, so that a difference in one of
// them is easy to find.
void documented_examples() {
    quadratic(1, -3, 2);
    // The roots are near -1e8 and -1e-8, so the textbook formula for the small one subtracts two
    // almost equal numbers and loses nearly all its digits.
    quadratic(1, 1e8, 1);
    cubic(-6, 11, -6);
    cubic(0, -3, 2);
    cubic(-3, 3, -1);
    cubic(0, 0, -8);
    cubic(1, 1, 1);
    quartic(-10, 35, -50, 24);
    quartic(0, -5, 0, 4);
    quartic(-3, 3, -3, 2);
    // This is (x - 1)^2 (x - 3)^2, two double roots, where a rounding error in a discriminant can
    // change the number of real roots found. The last quartic below is (x - 2)^4.
    quartic(-8, 22, -24, 9);
    quartic(0, 1, 0, 0);
    quartic(0, 0, 0, -16);
    quartic(-8, 24, -32, 16);
    max_degree(1, -10, 35, -50, 24);
    max_degree(0, 0, 1, -3, 2);
    max_degree(0, 1, -6, 11, -6);
    linear_term(2, 1);
    linear_term(1, 0.01);
    linear_term(1, -0.01);
    linear_term(5, -1);
    numerically({2, 3});
    numerically({-4, 0, 1});
    numerically({-6, 11, -6, 1});
    // The highest coefficient is zero, so the list is one longer than the real degree: it is x^3 =
    // 1000000, with the real root 100.
    numerically({-1000000, 0, 0, 1, 0});
    // Three points on x^2 + 1 do not determine a cubic. The two sets after it lie exactly on 2x^3
    // - x + 1.
    fit({{0, 1}, {1, 2}, {2, 5}});
    fit({{-1, 0}, {0, 1}, {1, 2}, {2, 15}});
    fit({{-3, -50}, {-2, -13}, {-1, 0}, {0, 1}, {1, 2}, {2, 15}, {3, 52}});
}

void library() {
    Generator g(0x5EED0001u);
    constexpr int kRandom = 400;

    documented_examples();

    for (double a : kSpecial)
        for (double b : kSpecial) quadratic(a, b, 1.0);
    for (int i = 0; i < kRandom; ++i) {
        const double r1 = small_root(g), r2 = small_root(g), a = static_cast<double>(g.integer(1, 9));
        // Expands a(x - r1)(x - r2), so the roots are known and the coefficients exact: a = 2, r1
        // = 1.5, r2 = -3 gives 2, 3, -9. The next call uses coefficients of unrelated sizes
        // instead.
        quadratic(a, -a * (r1 + r2), a * r1 * r2);
        quadratic(g.wide(-60, 60), g.wide(-60, 60), g.wide(-60, 60));
    }

    for (double s : kSpecial) {
        cubic(s, 1.0, -2.0);
        cubic(0.0, s, 1.0);
        cubic(-1.0, 2.0, s);
    }
    for (int i = 0; i < kRandom; ++i) {
        const auto c = monic_from_roots({small_root(g), small_root(g), small_root(g)});
        cubic(c[0], c[1], c[2]);
        cubic(g.wide(-40, 40), g.wide(-40, 40), g.wide(-40, 40));
        cubic(g.uniform(-10, 10), g.uniform(-10, 10), g.uniform(-10, 10));
    }

    for (double s : kSpecial) {
        quartic(s, 1.0, -2.0, 0.5);
        quartic(0.0, s, 0.0, -1.0);
        quartic(-1.0, 2.0, 3.0, s);
    }
    for (int i = 0; i < kRandom; ++i) {
        const auto c = monic_from_roots({small_root(g), small_root(g), small_root(g), small_root(g)});
        quartic(c[0], c[1], c[2], c[3]);
        quartic(g.wide(-30, 30), g.wide(-30, 30), g.wide(-30, 30), g.wide(-30, 30));
        quartic(g.uniform(-10, 10), g.uniform(-10, 10), g.uniform(-10, 10), g.uniform(-10, 10));
    }

    for (double s : kSpecial) {
        max_degree(s, 1.0, -2.0, 0.5, 3.0);
        max_degree(0.0, 0.0, s, -1.0, 2.0);
        max_degree(0.0, 0.0, 0.0, s, 4.0);
    }
    for (int i = 0; i < kRandom; ++i) {
        // Scaling every coefficient by the same small integer leaves the roots alone but makes the
        // solver deal with a leading coefficient other than 1.
        const double lead = static_cast<double>(g.integer(1, 5));
        const auto c = monic_from_roots({small_root(g), small_root(g), small_root(g), small_root(g)});
        max_degree(lead, lead * c[0], lead * c[1], lead * c[2], lead * c[3]);
        const int degree = g.integer(0, 4);
        double k[5];
        // Zeroes the coefficients above the chosen degree. For degree 2, k[0] and k[1] are zero
        // and k[2] to k[4] are drawn; for degree 0 only the constant k[4] is left.
        for (int j = 0; j < 5; ++j) k[j] = j < 4 - degree ? 0.0 : g.wide(-20, 20);
        max_degree(k[0], k[1], k[2], k[3], k[4]);
    }

    for (double c : kSpecial)
        for (double k : kSpecial) linear_term(c, k);
    for (int i = 0; i < kRandom; ++i) {
        linear_term(g.uniform(-10, 10), g.wide(-30, 10));
        linear_term(g.wide(-30, 30), g.wide(-30, 30));
        // Gives k in (-1, 0], often close to zero: a unit of 0.5 with an exponent of 3 makes
        // -0.0625. A negative k bends x + k x^3 back, so there can be more than one solution.
        linear_term(g.uniform(-10, 10), -std::ldexp(g.unit(), -g.integer(0, 20)));
    }

    numerically({});
    numerically({5.0});
    numerically({0.0, 0.0, 0.0});
    for (double s : kSpecial) numerically({s, 1.0, -2.0, 1.0});
    for (int i = 0; i < kRandom / 2; ++i) {
        const int degree = g.integer(2, 8);
        std::vector<double> roots;
        for (int j = 0; j < degree; ++j) roots.push_back(small_root(g));
        auto monic = monic_from_roots(roots);  // highest power first
        // Turns the order round for the numerical solver and puts the leading 1 back at the end:
        // roots 1 and 2 come as {-3, 2} and leave as {2, -3, 1}.
        std::vector<double> ascending(monic.rbegin(), monic.rend());
        ascending.push_back(1.0);
        numerically(ascending);
        std::vector<double> random;
        for (int j = 0; j <= degree; ++j) random.push_back(g.wide(-30, 30));
        numerically(random);
    }

    fit({});
    fit({{1.0, 2.0}});
    fit({{0.0, 1.0}, {1.0, 2.0}, {2.0, 5.0}});
    fit({{kNaN, 1.0}, {1.0, 2.0}, {2.0, 5.0}, {3.0, 1.0}});
    // The square of 1e300 is already beyond the range of a double, so powers of this x become
    // infinite.
    fit({{1e300, 1.0}, {1.0, 2.0}, {2.0, 5.0}, {3.0, 1.0}});
    for (int i = 0; i < kRandom / 2; ++i) {
        const int n = g.integer(3, 12);
        const double a3 = g.uniform(-3, 3), a2 = g.uniform(-3, 3), a1 = g.uniform(-3, 3),
                     a0 = g.uniform(-3, 3);
        std::vector<cmath_vect> points;
        for (int j = 0; j < n; ++j) {
            const double x = g.uniform(-10, 10);
            // Evaluates the cubic by Horner's rule and adds noise of up to a half, so the fit has
            // a real residual to minimise and does not just recover the coefficients.
            points.push_back({x, ((a3 * x + a2) * x + a1) * x + a0 + g.uniform(-0.5, 0.5)});
        }
        fit(points);
    }
}

// The runtime functions have no status, so a constant 0 fills its place. This keeps the value at
// outputs[1], where compare looks for it.
void unary(const char* name, double (*f)(double), double x) {
    Line(name).in(x).status(0).out(f(x)).print();
}

void math() {
    Generator g(0x5EED0002u);
    constexpr int kCount = 20000;
    // volatile hides the exponent from the compiler, which could otherwise fold or replace the
    // call, so that the runtime's own pow is what gets printed.
    volatile double third = 0.3333333333333333;  // as the cubic solver passes it
    for (int i = 0; i < kCount; ++i) {
        // The absolute value is needed because pow of a negative number to a fraction is NaN.
        const double x = std::fabs(g.wide(-200, 200));
        Line("pow_third").in(x).status(0).out(std::pow(x, third)).print();
    }
    for (int i = 0; i < kCount / 2; ++i) {
        // pow(s, k - N) of the companion matrix: a scale near 1 to a whole
        // negative power.
        const double s = std::fabs(g.wide(-11, 11));
        const double k = -static_cast<double>(g.integer(1, 20));
        Line("pow_int").in(s).in(k).status(0).out(std::pow(s, k)).print();
    }
    // The lambda picks the double overload, since the bare name of an overloaded function is
    // ambiguous. Here and below the ranges keep to each function's domain, hence the absolute
    // values for log and sqrt.
    for (int i = 0; i < kCount; ++i) unary("acos", [](double v) { return std::acos(v); }, g.uniform(-1, 1));
    for (int i = 0; i < kCount; ++i) unary("cos", [](double v) { return std::cos(v); }, g.uniform(-7, 7));
    for (int i = 0; i < kCount; ++i) unary("cbrt", [](double v) { return std::cbrt(v); }, g.wide(-200, 200));
    for (int i = 0; i < kCount / 2; ++i) unary("exp", [](double v) { return std::exp(v); }, g.uniform(-20, 20));
    for (int i = 0; i < kCount / 2; ++i) unary("log", [](double v) { return std::log(v); }, std::fabs(g.wide(-100, 100)));
    for (int i = 0; i < kCount / 4; ++i) unary("sqrt", [](double v) { return std::sqrt(v); }, std::fabs(g.wide(-200, 200)));
}

// --- compare ---------------------------------------------------------------

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> tokens;
    std::istringstream in(s);
    std::string t;
    while (in >> t) tokens.push_back(t);
    return tokens;
}

bool is_double_token(const std::string& t) {
    // Length alone rules out a status or a count, which have at most 12 characters; the letters
    // must be lower case, as hex writes them.
    if (t.size() != 16) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

double parse_hex(const std::string& t) { return double_of(std::strtoull(t.c_str(), nullptr, 16)); }

// Units in the last place between two finite doubles of the same sign.
std::uint64_t ulp_distance(double a, double b) {
    // For equal signs the bit patterns, read as integers, are ordered like the magnitudes, so
    // their difference counts the steps between the values: 1.0 and the next double give 1. The
    // sign is masked off, so 1.0 and -1.0 would give 0; the caller has to sort out such pairs
    // first.
    const std::uint64_t x = bits_of(a) & 0x7FFFFFFFFFFFFFFFull;
    const std::uint64_t y = bits_of(b) & 0x7FFFFFFFFFFFFFFFull;
    return x > y ? x - y : y - x;
}

std::string decimal(double v) {
    char buffer[40];
    // Seventeen significant digits are enough to tell any two different doubles apart.
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// The tokens after the bar, doubles in decimal.
std::string readable(const std::vector<std::string>& tokens) {
    std::string s;
    for (const auto& t : tokens) s += " " + (is_double_token(t) ? decimal(parse_hex(t)) : t);
    return s;
}

// The inputs field holds the text before the bar, then a tab and the arguments in decimal. The
// first part identifies the call, the second is for the reader. outputs[0] is the status.
struct ParsedLine {
    std::string name;
    std::string inputs;
    std::vector<double> arguments;
    std::vector<std::string> outputs;
};

bool parse_line(std::string text, ParsedLine& line) {
    // A file written on Windows and read on Linux keeps its carriage return, which would otherwise
    // stay on the text being parsed.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const auto bar = text.find(" | ");
    if (bar == std::string::npos) return false;
    const auto head = split(text.substr(0, bar));
    if (head.empty()) return false;
    line.name = head[0];
    line.inputs.clear();
    line.arguments.clear();
    for (std::size_t i = 1; i < head.size(); ++i) {
        line.arguments.push_back(parse_hex(head[i]));
        line.inputs += (i > 1 ? ", " : "") + decimal(line.arguments.back());
    }
    // For the logarithm of 1.5 this gives "log 3ff8000000000000", a tab and "(1.5)". Since name
    // and bits are included, comparing this one string checks that two lines are of the same call.
    line.inputs = text.substr(0, bar) + "\t(" + line.inputs + ")";
    line.outputs = split(text.substr(bar + 3));
    return true;
}

// For the math functions: the correctly rounded result, from the long double
// function of the native C runtime (11 more bits, rounded once more; wrong
// only in the rare cases that lie within that margin of a tie). Empty for
// the library's functions.
bool reference(const ParsedLine& line, double& value) {
    const auto& x = line.arguments;
    auto l = [](double v) { return static_cast<long double>(v); };
    long double r = 0.0L;
    if (line.name == "pow_third" || line.name == "pow_int") {
        // A pow_third line records only x, so the exponent is repeated here and must match the one
        // in math. It is widened from the double, not written as a long double, because the
        // reference has to use the exponent the call really had.
        if (x.size() == 1) r = std::pow(l(x[0]), l(0.3333333333333333));
        else if (x.size() == 2) r = std::pow(l(x[0]), l(x[1]));
        else return false;
    } else if (x.size() != 1) {
        return false;
    } else if (line.name == "acos") {
        r = std::acos(l(x[0]));
    } else if (line.name == "cos") {
        r = std::cos(l(x[0]));
    } else if (line.name == "cbrt") {
        r = std::cbrt(l(x[0]));
    } else if (line.name == "exp") {
        r = std::exp(l(x[0]));
    } else if (line.name == "log") {
        r = std::log(l(x[0]));
    } else if (line.name == "sqrt") {
        r = std::sqrt(l(x[0]));
    } else {
        return false;
    }
    value = static_cast<double>(r);
    return true;
}

// The counters are per line, not per value, and one line can raise both shape and crossing. The
// three on correct rounding stay zero for functions without a reference.
struct Summary {
    long first_right = 0;   // differing cases where only the first output is correctly rounded
    long second_right = 0;  // ... only the second
    long neither = 0;       // ... neither
    long cases = 0;
    long differing = 0;
    long shape = 0;     // a status, a count, or a NaN on one side only
    long crossing = 0;  // a value of the other sign, or zero against non-zero
    std::uint64_t max_ulp = 0;
    std::string worst;
    std::vector<std::string> examples;
};

// What one differing line tells: the worst ULP distance of its values, and
// whether it differs in kind.
struct LineDifference {
    bool shape = false;
    bool crossing = false;
    std::uint64_t ulp = 0;
};

LineDifference difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    LineDifference d;
    // With different lengths the tokens no longer pair up, so comparing them one by one would say
    // nothing.
    if (a.size() != b.size()) {
        d.shape = true;
        return d;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!is_double_token(a[i]) || !is_double_token(b[i])) {
            d.shape = true;
            continue;
        }
        const double x = parse_hex(a[i]), y = parse_hex(b[i]);
        // These cases come before the ULP distance because it has no meaning for them. Tokens of
        // equal text were skipped above, so the same NaN on both sides is no difference, while 0.0
        // against -0.0 gets here and counts as a crossing.
        if (std::isnan(x) || std::isnan(y) || std::isinf(x) || std::isinf(y)) {
            d.shape = true;
        } else if (x == 0.0 || y == 0.0 || std::signbit(x) != std::signbit(y)) {
            d.crossing = true;
        } else {
            const std::uint64_t u = ulp_distance(x, y);
            if (u > d.ulp) d.ulp = u;
        }
    }
    return d;
}

// Compares two outputs of the same mode. Functions named in `may_differ`
// (comma-separated) are reported but do not fail the comparison. Returns 0
// when nothing else differs, 1 when something else does, 2 when the outputs
// are not of the same calls.
int compare(const char* first, const char* second, const std::string& may_differ) {
    std::ifstream fa(first), fb(second);
    if (!fa || !fb) {
        std::cerr << "cannot read " << (!fa ? first : second) << '\n';
        return 2;
    }
    std::map<std::string, Summary> by_name;
    std::string ta, tb;
    long number = 0;
    while (true) {
        // Both files are read before either result is tested, which keeps them in step; if only
        // one has ended, the check below rejects the pair.
        const bool ga = static_cast<bool>(std::getline(fa, ta));
        const bool gb = static_cast<bool>(std::getline(fb, tb));
        if (!ga && !gb) break;
        ++number;
        ParsedLine a, b;
        if (ga != gb || !parse_line(ta, a) || !parse_line(tb, b) || a.inputs != b.inputs) {
            std::cerr << "the outputs are not of the same calls (line " << number << ")\n";
            return 2;
        }
        Summary& s = by_name[a.name];
        ++s.cases;
        if (a.outputs == b.outputs) continue;
        ++s.differing;
        double correct = 0.0;
        // Two tokens mean a status and a single value. The reference is compared as text, so only
        // the exact bits count as correctly rounded.
        if (reference(a, correct) && a.outputs.size() == 2 && b.outputs.size() == 2) {
            const std::string want = hex(correct);
            if (a.outputs[1] == want) ++s.first_right;
            else if (b.outputs[1] == want) ++s.second_right;
            else ++s.neither;
        }
        const LineDifference d = difference(a.outputs, b.outputs);
        if (d.shape) ++s.shape;
        if (d.crossing) ++s.crossing;
        std::string tag = d.shape ? "status, count, NaN or infinity" : "";
        if (d.crossing) tag += std::string(tag.empty() ? "" : "; ") + "sign or zero";
        if (d.ulp != 0) tag += std::string(tag.empty() ? "" : "; ") + std::to_string(d.ulp) + " ulp";
        const std::string example = a.inputs.substr(a.inputs.find('\t') + 1) + ":" +
                                    readable(a.outputs) + "  vs" + readable(b.outputs) + "  [" +
                                    tag + "]";
        // Only a strictly larger distance replaces the worst case, so the earliest line wins a
        // tie, and a line that differs only in kind is never shown as worst.
        if (d.ulp > s.max_ulp) {
            s.max_ulp = d.ulp;
            s.worst = example;
        }
        if (s.examples.size() < 6) s.examples.push_back(example);
    }

    std::vector<std::string> allowed;
    {
        // Names are cut at commas and later matched whole, without trimming, so a blank after a
        // comma would stop a name from matching. An empty argument allows none.
        std::istringstream in(may_differ);
        std::string name;
        while (std::getline(in, name, ',')) allowed.push_back(name);
    }
    int result = 0;
    for (const auto& [name, s] : by_name) {
        std::cout << name << ": " << s.cases << " cases, " << s.differing << " differ";
        if (s.differing != 0) {
            std::cout << " (max " << s.max_ulp << " ulp between values of the same sign";
            if (s.crossing != 0) std::cout << "; " << s.crossing << " in sign or zero";
            if (s.shape != 0) std::cout << "; " << s.shape << " in status, count, NaN or infinity";
            std::cout << ")";
            if (s.first_right + s.second_right + s.neither != 0) {
                std::cout << "; correctly rounded: first " << s.first_right << ", second "
                          << s.second_right << ", neither " << s.neither;
            }
            bool is_allowed = false;
            for (const auto& n : allowed) is_allowed = is_allowed || n == name;
            // The result is only ever raised, and the loop goes on, so every function is reported
            // even after one has failed the comparison.
            if (!is_allowed) result = 1;
        }
        std::cout << '\n';
        for (const auto& e : s.examples) std::cout << "    " << e << '\n';
        if (!s.worst.empty()) std::cout << "    worst: " << s.worst << '\n';
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "library" && argc == 2) {
        library();
    } else if (mode == "math" && argc == 2) {
        math();
    } else if (mode == "compare" && (argc == 4 || argc == 5)) {
        return compare(argv[2], argv[3], argc == 5 ? argv[4] : "");
    } else {
        std::cerr << "usage: bit_patterns library | math | compare <first> <second> [may differ: name,name...]\n";
        return 2;
    }
    std::cout.flush();
    // A failed write, for example to a full disk, shows up in the stream after the flush and
    // becomes exit code 1, so a truncated listing does not pass for a complete one.
    return std::cout ? 0 : 1;
}
