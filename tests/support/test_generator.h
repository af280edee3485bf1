#pragma once
// The one MoveGenerator of a test program. Its attack tables take a moment to
// build, so it is made on first use and shared by every test; it is never
// released, so that nothing depends on the order in which statics go away.
#include "movegen/move_generator.h"

namespace test_support {

inline const MoveGenerator& generator() {
    static const MoveGenerator* const shared = new MoveGenerator();
    return *shared;
}

}  // namespace test_support
