#pragma once
// How far a mate is. The search scores a captured king alike at any distance,
// so the distance that an interface shows ("mate in 3") is found here, by a
// small search of its own over legal moves only, which the search's node
// count never sees.
#include <cstddef>
#include <vector>

#include "board/board.h"
#include "movegen/move_generator.h"

// The fewest moves of the mating side with which it forces mate from this
// position, its first move included when it is to move: 0 when the side to
// move is mated already, -1 when no mate of at most maxMoves moves is found
// (or finding one would take too long). sideToMoveMates says which side is
// to give the mate. The board is restored. The move lists are the caller's,
// lists[first] on, one for each ply up to 2 * maxMoves + 1 deeper, so that
// nothing is allocated.
int mateMoves(Board& board, const MoveGenerator& generator, bool sideToMoveMates, int maxMoves,
              std::vector<MoveList>& lists, std::size_t first);
