// Checking a program without running it: every statement of every line read
// as a run reads it, with what a run reaching it would stop with, and the
// pieces of each line as the reader meets them, for an editor to colour.
#pragma once

#include "shared/error.h"
#include "shared/reading.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atb {

// Where a run that reads up to it stops, and why. Rows are the file's own
// lines as the loader splits them, columns characters as written (a UTF-8
// or Shift-JIS character is one column), both from 1.
struct Finding {
    int32_t row = 0;
    int32_t column = 0;       // where reading stops
    int32_t line = 0;         // the line's number in the dialect, 0 for none
    ErrorKind kind = ErrorKind::What;
    std::string explanation;  // "a closing parenthesis", "no line 500"
    // The same place in the line's stored text, as a trace shows positions:
    // where reading stops, and where its statement begins.
    int32_t position = 0;
    int32_t statement = 0;
};

// A piece of a line: the columns from column up to endColumn, excluded.
struct Piece {
    PieceKind kind = PieceKind::Variable;
    int32_t row = 0;
    int32_t column = 0;
    int32_t endColumn = 0;
};

struct ProgramCheck {
    std::vector<Finding> findings;  // by row, then column
    std::vector<Piece> pieces;      // by row, then column; only when asked for
};

// Checks a program file's bytes. Nothing runs: no variable, service or
// terminal is touched. A program longer than a run accepts is checked whole,
// with a finding that a run refuses it.
ProgramCheck checkProgram(std::string_view fileBytes, bool withPieces = false);

} // namespace atb
