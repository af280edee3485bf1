// Prints numbers in every format the engine's output uses, one per line, so
// that the Windows programs' formatting can be compared with the Linux one:
// C99 printf rules, two-digit exponents, 64-bit integers.
#include <cstdio>
#include <limits>
#include <string>

#include "platform/platform.h"

int main() {
    platform::initConsole();
    std::string text;
    char line[64];
    // Search and benchmark times in seconds: "%g", six significant digits.
    const double seconds[] = {0.0, 0.43, 12.5, 0.01, 1e-06, 0.000123456, 2.5e-05, 99999.95, 1234567.0, 1e+20,
                              3.4028234663852886e+38, 1.0 / 3.0, std::numeric_limits<double>::infinity()};
    for (double s : seconds) {
        std::snprintf(line, sizeof line, "%g\n", s);
        text += line;
    }
    const float single = 1.0f / 3.0f;
    std::snprintf(line, sizeof line, "%g\n", static_cast<double>(single));
    text += line;
    // Node counts, scores, speeds and move words.
    std::snprintf(line, sizeof line, "%d %i %i\n", -2147483647 - 1, 200000, -200000);
    text += line;
    std::snprintf(line, sizeof line, "%lld %lld\n", 2147483647LL, -9223372036854775807LL - 1);
    text += line;
    std::snprintf(line, sizeof line, "%x %x\n", 0xdeadbeefu, 0u);
    text += line;
    platform::write(text);
    return 0;
}
