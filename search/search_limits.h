#pragma once
// What bounds one timed search besides its seconds: whether the seconds are
// also a hard limit, and the deepest iteration wanted.
#include <cstdint>

struct SearchLimits {
    // A new depth is started only while less than an eighth of these seconds
    // of processor time has passed.
    float seconds = 10.0f;
    // When set, an iteration past the depths that are always searched is
    // also cut off as soon as the seconds have passed, of processor time or
    // of wall time, whichever comes first; the move then comes from the last
    // iteration that was completed.
    bool stopAtSeconds = false;
    // No iteration deeper than this (1 or more; deeper than the search's own
    // limit means no limit). It bounds the depths that are always searched
    // too.
    int maxDepth = 1 << 30;
    // No end of its own: deepening goes on, whatever the seconds say, until
    // the searcher's input watch ends it (infinite analysis). The depth
    // limit still holds.
    bool endless = false;
};
