// The page's reader: a program's text read by the interpreter's own reader,
// with nothing run, for the editor to colour, number and mark its lines by.
// The result is JSON (reader.js reads it):
//   rows:     [start, end, number] per line as the loader splits the file:
//             its bytes, and the number it is filed under (-1 for none,
//             null for a line of blanks, which is filed under none);
//   findings: [row, column, line, kind, explanation] where a run would stop;
//   pieces:   [kind, row, column, endColumn] of every line, when asked for.
// Rows and columns count from 1, columns in characters as written.
#include "check/program_check.h"
#include "loader/load.h"
#include "page/json_array.h"
#include "shared/decimal.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

namespace atb {

// Nothing is run here, so nothing raises an error.
void raiseError(ErrorKind) { __builtin_trap(); }

namespace {

// The names reader.js knows the pieces by.
const char* pieceName(PieceKind kind)
{
    switch (kind) {
    case PieceKind::LineNumber: return "lineNumber";
    case PieceKind::StatementWord: return "statement";
    case PieceKind::BuiltinWord: return "builtin";
    case PieceKind::Operator: return "operator";
    case PieceKind::Number: return "number";
    case PieceKind::String: return "string";
    case PieceKind::Remark: return "remark";
    case PieceKind::Variable: return "variable";
    case PieceKind::At: return "at";
    case PieceKind::Separator: return "separator";
    }
    return "";
}

// A text as a JSON string: the words and explanations are plain text, with
// no control character to escape.
void appendString(std::string& s, std::string_view text)
{
    s += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') s += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) s += c;
    }
    s += '"';
}

std::string readingJson(std::string_view file, bool withPieces)
{
    std::string s = "{\"rows\":";
    appendJsonArray(s, splitLines(file), [&](std::string_view row) {
        SourceLine line = readSourceLine(row);
        auto start = static_cast<int32_t>(row.data() - file.data());
        s += '[';
        appendDecimal(s, start);
        s += ',';
        appendDecimal(s, start + static_cast<int32_t>(row.size()));
        s += ',';
        if (line.filed)
            appendDecimal(s, line.number);
        else
            s += "null";
        s += ']';
    });
    ProgramCheck check = checkProgram(file, withPieces);
    s += ",\"findings\":";
    appendJsonArray(s, check.findings, [&](const Finding& f) {
        s += '[';
        for (int32_t n : {f.row, f.column, f.line}) {
            appendDecimal(s, n);
            s += ',';
        }
        appendString(s, errorWord(f.kind));
        s += ',';
        appendString(s, f.explanation);
        s += ']';
    });
    s += ",\"pieces\":";
    appendJsonArray(s, check.pieces, [&](const Piece& p) {
        s += '[';
        appendString(s, pieceName(p.kind));
        for (int32_t n : {p.row, p.column, p.endColumn}) {
            s += ',';
            appendDecimal(s, n);
        }
        s += ']';
    });
    s += '}';
    return s;
}

} // namespace

} // namespace atb

extern "C" {

// The reading of the length bytes at file, as JSON in memory of malloc's that
// the caller frees.
EMSCRIPTEN_KEEPALIVE char* atb_reader_read(const char* file, int32_t length, int32_t withPieces)
{
    std::string json = atb::readingJson({file, static_cast<size_t>(length)}, withPieces != 0);
    auto* out = static_cast<char*>(std::malloc(json.size() + 1));
    if (out) std::memcpy(out, json.c_str(), json.size() + 1);
    return out;
}

} // extern "C"
