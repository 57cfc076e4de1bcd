// The check's own store of lines (any number of them), the run's statement
// list read over each line from its start, and the stored positions it finds
// turned into rows and columns as written.
#include "check/program_check.h"

#include "check/text_columns.h"
#include "interp/dispatch.h"
#include "interp/explain.h"
#include "loader/load.h"
#include "shared/vocabulary.h"

#include <algorithm>
#include <optional>

namespace atb {

namespace {

// A finding where the reader met it: a line index, and positions in the
// line's stored text.
struct StoredFinding {
    int32_t lineIndex;
    int32_t position;
    int32_t statement;
    ErrorCause cause;
};

// The program's lines as the loader reads them, the texts one after another
// with their final 0 byte, and the read-ahead a reader may take after the last.
struct CheckedProgram {
    std::vector<std::string_view> raw;  // as written
    std::vector<SourceLine> lines;
    std::string texts;
    std::vector<size_t> starts;  // where each line's text begins in texts
};

CheckedProgram loadLines(std::string_view fileBytes, Checker& c)
{
    CheckedProgram program;
    program.raw = splitLines(fileBytes);
    program.lines.reserve(program.raw.size());
    for (size_t i = 0; i < program.raw.size(); ++i) {
        program.lines.push_back(readSourceLine(program.raw[i]));
        const SourceLine& line = program.lines.back();
        // A later line of the same number replaces an earlier one, as in a run.
        if (line.filed) c.lineIndexByNumber[line.number] = static_cast<int32_t>(i + 1);
        program.starts.push_back(program.texts.size());
        program.texts += line.text;
        program.texts += '\0';
    }
    program.texts.append(LineReadAhead, '\0');
    return program;
}

// Reads every statement of a line as a run reads the line from its start.
// After an error found, reading goes on after the next ";" of the line: the
// statements there are what a run would meet once the error is mended.
void checkLine(Checker& c, std::vector<StoredFinding>& found)
{
    const Cursor& line = c.cursor;
    TextPos p = line.text;
    TextPos end = line.text + line.length;
    while (*p != 0) {
        TextPos from = p;
        p = readStatements(c, p);
        if (c.failed) {
            TextPos at = c.failedAt >= line.text && c.failedAt <= end ? c.failedAt : end;
            found.push_back({line.lineIndex, static_cast<int32_t>(at - line.text) + 1,
                             static_cast<int32_t>(c.statement - line.text) + 1, c.cause});
            TextPos next = statementEnd(at);
            if (*next == ';') notePiece(c, PieceKind::Separator, next, next + 1);
            p = *next == ';' ? next + 1 : next;
            c.failed = false;
            c.continueList = false;
        } else if (p == from) {
            break;  // every statement reads a byte at least; kept from looping if one did not
        }
    }
}

// What a line's stored positions come from in the line as written.
class LineColumns {
public:
    LineColumns(std::string_view raw, std::string_view stored, const TextColumns& columns)
        : raw_(raw), stored_(stored), columns_(columns)
    {
        readSourceLine(raw, &from_);
    }
    // The column of the character that stored position pos comes from; past
    // the stored text, the column just past the line.
    int32_t at(int32_t pos) const { return columns_.columnOf(raw_, byteAt(pos)); }
    // The column just past the stored bytes from to to (excluded). A ";"
    // that was written THEN ends four bytes on.
    int32_t after(int32_t to) const
    {
        int32_t last = byteAt(to - 1);
        char written = last <= static_cast<int32_t>(raw_.size()) ? raw_[static_cast<size_t>(last - 1)] : 0;
        bool then = stored_[static_cast<size_t>(to - 2)] == ';' && written != ';' && written != ':';
        return columns_.columnOf(raw_, last + (then ? static_cast<int32_t>(ThenWord.size()) : 1));
    }

private:
    int32_t byteAt(int32_t pos) const
    {
        if (pos >= 1 && static_cast<size_t>(pos) <= from_.size()) return from_[static_cast<size_t>(pos - 1)];
        return static_cast<int32_t>(raw_.size()) + 1;
    }

    std::string_view raw_;
    std::string_view stored_;
    const TextColumns& columns_;
    std::vector<int32_t> from_;
};

// The line's number as a report names it: 0 where it has none to show.
int32_t shownNumber(const SourceLine& line) { return line.filed && line.number >= 1 ? line.number : 0; }

} // namespace

ProgramCheck checkProgram(std::string_view fileBytes, bool withPieces)
{
    Checker c;
    std::vector<StoredPiece> storedPieces;
    if (withPieces) c.pieces = &storedPieces;
    CheckedProgram program = loadLines(fileBytes, c);
    std::vector<StoredFinding> found;
    for (size_t i = 0; i < program.lines.size(); ++i) {
        const std::string& text = program.lines[i].text;
        if (text.empty()) continue;
        c.cursor.lineIndex = static_cast<int32_t>(i + 1);
        c.cursor.point(program.texts.data() + program.starts[i], static_cast<int32_t>(text.size()));
        checkLine(c, found);
    }

    ProgramCheck result;
    TextColumns columns(fileBytes);
    // Each line's columns, worked out once for the lines that need them.
    std::vector<std::optional<LineColumns>> lineColumns(program.lines.size());
    auto columnsOf = [&](int32_t lineIndex) -> const LineColumns& {
        auto& slot = lineColumns[static_cast<size_t>(lineIndex - 1)];
        auto i = static_cast<size_t>(lineIndex - 1);
        if (!slot) slot.emplace(program.raw[i], program.lines[i].text, columns);
        return *slot;
    };
    for (const StoredFinding& f : found) {
        const SourceLine& line = program.lines[static_cast<size_t>(f.lineIndex - 1)];
        result.findings.push_back({f.lineIndex, columnsOf(f.lineIndex).at(f.position), shownNumber(line),
                                   kindOf(f.cause.reason), explain(f.cause), f.position, f.statement});
    }
    if (program.lines.size() > static_cast<size_t>(MaxLines)) {
        const SourceLine& first = program.lines[static_cast<size_t>(MaxLines)];
        ErrorCause cause{Reason::TooManyLines};
        result.findings.push_back(
            {MaxLines + 1, 1, shownNumber(first), kindOf(cause.reason), explain(cause), 1, 1});
    }
    std::stable_sort(result.findings.begin(), result.findings.end(), [](const Finding& a, const Finding& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });

    if (withPieces) {
        for (size_t i = 0; i < program.lines.size(); ++i) {
            const SourceLine& line = program.lines[i];
            if (line.numberColumns.to > line.numberColumns.from) {
                auto row = static_cast<int32_t>(i + 1);
                std::string_view raw = program.raw[i];
                result.pieces.push_back({PieceKind::LineNumber, row, columns.columnOf(raw, line.numberColumns.from),
                                         columns.columnOf(raw, line.numberColumns.to)});
            }
        }
        for (const StoredPiece& p : storedPieces) {
            const LineColumns& at = columnsOf(p.lineIndex);
            result.pieces.push_back({p.kind, p.lineIndex, at.at(p.from), at.after(p.to)});
        }
        std::stable_sort(result.pieces.begin(), result.pieces.end(), [](const Piece& a, const Piece& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
    }
    return result;
}

} // namespace atb
