#pragma once
// The pseudo-random sequence that the GNU C library's rand() draws: its
// default generator is an additive lagged-Fibonacci generator over 31 words,
// r[i] = r[i-3] + r[i-31] (mod 2^32), each value being r[i] >> 1. The 31
// words are filled from the seed by the Lehmer generator x * 16807 mod
// (2^31 - 1), and the first 310 values are thrown away. Never seeded, rand()
// behaves as if seeded with 1.
//
// The engine draws its book choices from rand(), unseeded, so that every run
// makes the same choices. On systems whose C library has another rand(), the
// platform layer draws from this generator instead, and every build chooses
// the same book moves.
#include <cstdint>

namespace platform {

class AdditiveFeedbackRandom {
public:
    // Seeds as srand(seed) does, for seeds 1 to 2^31 - 1 (0 counts as 1).
    explicit AdditiveFeedbackRandom(std::int32_t seed = 1) {
        if (seed == 0) seed = 1;
        std::int32_t word = seed;
        table[0] = static_cast<std::uint32_t>(word);
        for (int i = 1; i < DEGREE; ++i) {
            // 16807 * word mod (2^31 - 1) by Schrage's method, which keeps
            // every product within 32 bits.
            const std::int32_t high = word / 127773;
            const std::int32_t low = word % 127773;
            word = 16807 * low - 2836 * high;
            if (word < 0) word += 2147483647;
            table[i] = static_cast<std::uint32_t>(word);
        }
        front = SEPARATION;
        rear = 0;
        for (int i = 0; i < 10 * DEGREE; ++i) next();
    }

    // The next value, 0 to 2^31 - 1.
    int next() {
        table[front] += table[rear];
        const int value = static_cast<int>(table[front] >> 1);
        if (++front == DEGREE) front = 0;
        if (++rear == DEGREE) rear = 0;
        return value;
    }

private:
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;
    std::uint32_t table[DEGREE];
    int front;  // the word that receives the sum, 3 places ahead of rear
    int rear;
};

}  // namespace platform
