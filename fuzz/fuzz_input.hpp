// Turns fuzz bytes into the numbers and counts the harnesses pass to the
// library.
//
// A uniform draw of 64-bit patterns almost never gives the values that break
// numeric code, so each number starts with a selector byte that picks one of
// the hostile classes (NaN, +-inf, +-0, subnormals, the edges of the normal
// range, huge and tiny magnitudes), small integers (which make exact
// cancellations and repeated roots likely), or a raw bit pattern. Exhausted
// input reads as zero bytes, so every input, the empty one included, decodes.
#ifndef ZUL_FUZZ_FUZZ_INPUT_HPP
#define ZUL_FUZZ_FUZZ_INPUT_HPP

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zul::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : std::uint8_t{0}; }

    std::uint64_t word() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) {
            value = (value << 8) | byte();
        }
        return value;
    }

    bool empty() const { return pos_ >= size_; }

    // A double, biased toward the values that break numeric code.
    double number() {
        const std::uint8_t selector = byte();
        switch (selector % 20) {
            case 0: return std::numeric_limits<double>::quiet_NaN();
            case 1: return std::numeric_limits<double>::infinity();
            case 2: return -std::numeric_limits<double>::infinity();
            case 3: return 0.0;
            case 4: return -0.0;
            case 5: return subnormal();
            case 6: return signedByMantissa(std::numeric_limits<double>::min());
            case 7: return signedByMantissa(std::numeric_limits<double>::max());
            case 8: return withExponent(-1074, 1023);    // any magnitude at all
            case 9: return withExponent(-300, -100);     // tiny
            case 10: return withExponent(100, 300);      // huge
            case 11: return std::bit_cast<double>(word());  // raw bits
            case 12:
            case 13:
            case 14:
            case 15: return smallInteger();
            default: return withExponent(-30, 30);       // moderate
        }
    }

    // A count in [low, high].
    std::int32_t count(std::int32_t low, std::int32_t high) {
        const std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1U;
        const std::uint32_t draw = static_cast<std::uint32_t>(byte()) << 8 | byte();
        return low + static_cast<std::int32_t>(draw % span);
    }

private:
    double subnormal() {
        const std::uint64_t mantissa = word() & ((std::uint64_t{1} << 52) - 1U);
        const std::uint64_t sign = (byte() & 1U) ? (std::uint64_t{1} << 63) : 0U;
        return std::bit_cast<double>(sign | (mantissa == 0 ? 1U : mantissa));
    }

    // value scaled by a factor in (0.5, 1], with a random sign: the edge of
    // the normal range from just inside.
    double signedByMantissa(double value) {
        const double factor = 1.0 - static_cast<double>(byte()) / 512.0;
        const double scaled = value >= 1.0 ? value * factor : value / factor;
        return (byte() & 1U) ? -scaled : scaled;
    }

    double withExponent(int low, int high) {
        const std::uint32_t span = static_cast<std::uint32_t>(high - low) + 1U;
        const std::uint32_t draw = static_cast<std::uint32_t>(byte()) << 8 | byte();
        const int exponent = low + static_cast<int>(draw % span);
        const double mantissa =
            1.0 + static_cast<double>(word() >> 12) / 4503599627370496.0;  // [1, 2)
        const double value = std::ldexp(mantissa, exponent);
        return (byte() & 1U) ? -value : value;
    }

    double smallInteger() { return static_cast<double>(static_cast<int>(byte() % 21U) - 10); }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace zul::fuzz

#endif
