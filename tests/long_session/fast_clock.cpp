// A stand-in for the processor clock of an engine process under test, loaded
// with LD_PRELOAD. Every reading of the process's processor time is 100
// seconds later than the one before, so a timed search stops right after the
// depths it always completes (1 to 3), whatever time it was given: a UCI "go"
// then costs milliseconds instead of its fixed ten-second budget, and the
// 64-bit and the 32-bit program, given the same session, search exactly the
// same trees. Every other clock is the real one.
#include <dlfcn.h>
#include <time.h>

namespace {

using ClockGetTime = int (*)(clockid_t, struct timespec*);

long readings = 0;

}  // namespace

extern "C" int clock_gettime(clockid_t id, struct timespec* now) {
    if (id == CLOCK_PROCESS_CPUTIME_ID) {
        ++readings;
        // 100 seconds a reading: a 32-bit time_t lasts 21 million readings.
        now->tv_sec = static_cast<time_t>(readings * 100);
        now->tv_nsec = 0;
        return 0;
    }
    static const ClockGetTime real = reinterpret_cast<ClockGetTime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real(id, now);
}
