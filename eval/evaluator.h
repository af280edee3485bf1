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
    // The process-wide bit tables, which the design hands every evaluator;
    // nothing reads them through this, the bit scan needs no table.
    const BitTables* tables;
};
