// Reading a program file's bytes into the store: lines split, normalised
// and filed under their numbers.
#pragma once

#include "loader/program_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace atb {

// Why a program file could not be loaded.
enum class LoadResult { Loaded, TooManyLines };

// Splits file contents into lines: each ends at LF, CR, CR LF, NUL or the end
// of the file; a file that ends with a line end yields no empty line after it.
std::vector<std::string_view> splitLines(std::string_view contents);

// Normalises a trimmed raw line from 1-based position p: blanks and tabs
// dropped, upper case, ":" and "THEN" turned into ";" outside quotes. With
// from, gives for each byte of the result the position of the raw byte it
// comes from.
std::string normaliseLine(std::string_view raw, int32_t p, std::vector<int32_t>* from = nullptr);

// A line of a program file as the loader reads it: blanks trimmed at both
// ends, its number read, its text normalised from just past the number. A
// line of blanks only is empty: it has no number and is filed under none.
struct SourceLine {
    bool filed = false;  // false for an empty line
    int32_t number = 0;  // as filed: -1 for a line without one
    // Where its digits stand in the line as written: 1-based byte columns,
    // the second just past them; equal when the line has no number.
    struct {
        int32_t from = 0, to = 0;
    } numberColumns;
    std::string text;
};

// Reads one line as written (untrimmed). With from, gives for each byte of
// its text the 1-based byte column of the line as written it comes from.
SourceLine readSourceLine(std::string_view rawLine, std::vector<int32_t>* from = nullptr);

// The 1-based column of a line as written in the file (rawLine, untrimmed)
// that position storedPos of its stored text comes from; past the stored
// text, the column just past the line.
int32_t sourceColumn(std::string_view rawLine, int32_t storedPos);

// Files every line into the store. More than MaxLines lines store nothing;
// the count is given back in lineCountOut either way.
LoadResult storeProgram(std::string_view contents, ProgramStore& store, int32_t& lineCountOut);

} // namespace atb
