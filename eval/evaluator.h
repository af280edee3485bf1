#pragma once
// Static scoring of a position, from White's point of view.
#include "board/bit_tables.h"
#include "board/board.h"

class Evaluator {
public:
    Evaluator() : tables(&BitTables::instance()) {}
    virtual ~Evaluator() = default;
    virtual int evaluate(const Board& board) const = 0;

protected:
    const BitTables* tables;
};
