// The differential fuzz target (fuzz/differential_fuzzer.cpp) run without
// the fuzzer, against the engine with the fast fuzzing clock: every seed of
// its corpus once, each one an earlier finding or a position chosen for it,
// then one small position over and over, more inputs than it takes the fast
// clock to overflow when a run does not restart it for each input (two
// readings a search, each 2^45 microseconds). A difference aborts; in the
// sanitizer build so does an overflow.
//
//   differential_replay CORPUS_DIR REPEATS
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
int runOne(const std::string& input) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: differential_replay CORPUS_DIR REPEATS\n");
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream file(entry.path(), std::ios::binary);
        runOne(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        ++seeds;
    }
    if (seeds == 0) {
        std::fprintf(stderr, "no seeds in %s: 0 passed, 1 failed\n", argv[1]);
        return 1;
    }
    const long repeats = std::atol(argv[2]);
    for (long i = 0; i < repeats; ++i) runOne("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    std::fprintf(stderr, "%d seeds and %ld repeats: 1 passed, 0 failed\n", seeds, repeats);
    return 0;
}
