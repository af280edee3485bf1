/*
 * Checks that a Board built from startPositionFen has the expected flags.
 */
#include <gtest/gtest.h>
#include "board/board.h"
TEST(Smoke, StartFlags) { Board b(startPositionFen); EXPECT_EQ(b.flags, 0x1F0); }
