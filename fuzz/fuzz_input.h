// What every text-driven fuzz target does first: standard output silenced at
// start-up (the loader's complaints and the search's report lines would bury
// libFuzzer's own), and inputs longer than a position or move text could
// sensibly be refused, so that time goes to inputs that reach the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace fuzz_input {

constexpr std::size_t LONGEST_INPUT = 4096;

// False when standard output could not be redirected (the target then runs
// with it as it is).
inline bool silenceStandardOutput() { return std::freopen("/dev/null", "w", stdout) != nullptr; }

// The input as text, or nothing when it is too long to be worth a run
// (the target returns -1 then, which keeps it out of the corpus).
inline std::optional<std::string> text(const std::uint8_t* data, std::size_t size) {
    if (size > LONGEST_INPUT) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_input
