// What the program has drawn on its console, kept cell by cell (text,
// colours, cursor) by feeding libvterm the bytes the terminal gets, so that
// the drawing can be painted again when the terminal's size changes: on a
// smaller terminal as much of it as fits, and all of it once the terminal is
// large enough again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace atb {

class ScreenMirror {
public:
    ScreenMirror(int columns, int rows);
    ~ScreenMirror();
    ScreenMirror(const ScreenMirror&) = delete;
    ScreenMirror& operator=(const ScreenMirror&) = delete;

    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // Takes bytes as they go (or would go) to the terminal.
    void feed(std::string_view bytes);
    // What draws the console at the top-left corner of a terminal of the
    // given size: the rows changed since the last paint, or, with `all`,
    // the whole screen cleared first. Ends with the colours reset.
    std::string paint(int columns, int rows, bool all);
    void cursor(int& column, int& row) const;

private:
    void cellText(int row, int column, int limit, std::string& out, std::string& pen, int& used);

    int columns_, rows_;
    VTerm* vt_;
    VTermScreen* screen_;
    std::vector<bool> dirty_;
};

} // namespace atb
