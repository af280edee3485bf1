#pragma once
// A small seeded generator of the tests' own (splitmix64): the same numbers
// on both word sizes and with every standard library, and good ones from the
// first draw even for neighbouring seeds 1, 2, 3, so that a random game or
// occupancy can be replayed from its seed alone.
#include <cstddef>
#include <cstdint>

namespace test_support {

class TestRandom {
public:
    explicit TestRandom(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A number from 0 to n - 1.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state;
};

}  // namespace test_support
