// Position text in; the engine's generator, perft counting and search against
// the plain reference (tests/support/differential_check.h). A difference aborts with
// the position and what differs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/platform.h"
#include "tests/support/differential_check.h"

namespace {
differential::Sides& sides() {
    static differential::Sides* s = new differential::Sides();
    return *s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader's complaints go to standard output: let them go. (The
    // search reports into a quiet sink.)
    if (!fuzz_input::silenceStandardOutput()) return 0;
    sides();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::string> text = fuzz_input::text(data, size);
    if (!text) return -1;
    const std::string& fen = *text;
    // Every search reads the fast clock twice, each reading a jump of 2^45:
    // without a restart the count overflows after 2^17 inputs.
    platform::restartFastClock();
    Board board(fen.c_str());
    const std::string difference = differential::fault(sides(), board);
    if (!difference.empty()) {
        std::fprintf(stderr, "differential fuzzer: %s\n  position: %s\n", difference.c_str(), fen.c_str());
        std::abort();
    }
    return 0;
}
