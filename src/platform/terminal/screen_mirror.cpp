// libvterm's damage callback marks the rows to paint again; each cell is written back as its
// characters, after SGR colours only where they change.
#include "platform/terminal/screen_mirror.h"

#include "platform/portable/utf8.h"

#include <vterm.h>

namespace atb {

namespace {

// Keeps a libvterm screen in step with the bytes fed in and writes rows back as escape sequences.
// The damage callback marks rows in `dirty_`, a vector sized to the rows. `feed` writes bytes and
// flushes damage so the marks are set at once. `paint` walks every row and clears its mark, and
// for each wanted row within the shown size moves to its start and writes cell by cell. Colours
// are written only when they differ from the last ones written.
int damage(VTermRect rect, void* user)
{
    auto* dirty = static_cast<std::vector<bool>*>(user);
    // Rows outside the vector are ignored, so damage reported past the screen marks nothing.
    for (int r = rect.start_row; r < rect.end_row; ++r)
        if (r >= 0 && static_cast<size_t>(r) < dirty->size()) (*dirty)[static_cast<size_t>(r)] = true;
    return 1;
}

// Only the damage callback is given; the user pointer set with it is `dirty_`.
const VTermScreenCallbacks Callbacks = {damage, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

void colourCode(const VTermColor& c, bool background, std::string& out)
{
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&c) : VTERM_COLOR_IS_DEFAULT_FG(&c)) {
        out += background ? "49" : "39";
    } else if (VTERM_COLOR_IS_INDEXED(&c)) {
        int i = c.indexed.idx;
        // Example: index 3 in the foreground gives 33, index 12 in the background gives 104, and
        // 16 upward take the 256-colour form.
        if (i < 8)
            out += std::to_string((background ? 40 : 30) + i);
        else if (i < 16)
            out += std::to_string((background ? 100 : 90) + i - 8);
        else
            out += (background ? "48;5;" : "38;5;") + std::to_string(i);
    } else {
        out += (background ? "48;2;" : "38;2;") + std::to_string(c.rgb.red) + ";" + std::to_string(c.rgb.green) +
               ";" + std::to_string(c.rgb.blue);
    }
}

} // namespace

ScreenMirror::ScreenMirror(int columns, int rows)
    : columns_(columns), rows_(rows), vt_(vterm_new(rows, columns)), dirty_(static_cast<size_t>(rows), false)
{
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &Callbacks, &dirty_);
    vterm_screen_reset(screen_, 1);
}

ScreenMirror::~ScreenMirror() { vterm_free(vt_); }

void ScreenMirror::feed(std::string_view bytes)
{
    if (bytes.empty()) return;
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void ScreenMirror::cursor(int& column, int& row) const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    column = pos.col;
    row = pos.row;
}

// The cell's text, preceded by the colours it needs when they differ from
// the pen. `used` is how many columns it took.
void ScreenMirror::cellText(int row, int column, int limit, std::string& out, std::string& pen, int& used)
{
    VTermScreenCell cell;
    used = 1;
    if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell)) {
        out += ' ';
        return;
    }
    std::string colours = "\x1b[";
    colourCode(cell.fg, false, colours);
    colours += ';';
    colourCode(cell.bg, true, colours);
    // Reverse is written either way (7 or 27), so equal strings mean an equal look and comparing
    // with `pen` is enough.
    colours += cell.attrs.reverse ? ";7m" : ";27m";
    if (colours != pen) {
        out += colours;
        pen = colours;
    }
    // A wide character that would be cut at the right edge shows as a blank.
    if (cell.chars[0] == 0 || (cell.width == 2 && column + 1 >= limit)) {
        out += ' ';
        return;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) utf8::append(out, cell.chars[i]);
    // A width-2 cell moves the column on by two, past its right half.
    used = cell.width > 0 ? cell.width : 1;
}

std::string ScreenMirror::paint(int columns, int rows, bool all)
{
    std::string out;
    if (all) out += "\x1b[0m\x1b[H\x1b[2J";
    int shownRows = rows < rows_ ? rows : rows_;
    int shownColumns = columns < columns_ ? columns : columns_;
    // Empty at first, so the first cell painted always writes its colours.
    std::string pen;
    for (int r = 0; r < rows_; ++r) {
        bool wanted = all || dirty_[static_cast<size_t>(r)];
        // Marks on rows past the shown height are cleared too, so only a paint with `all` shows
        // them again.
        dirty_[static_cast<size_t>(r)] = false;
        if (!wanted || r >= shownRows) continue;
        out += "\x1b[" + std::to_string(r + 1) + ";1H";
        for (int c = 0; c < shownColumns;) {
            int used = 1;
            cellText(r, c, shownColumns, out, pen, used);
            c += used;
        }
    }
    out += "\x1b[0m";
    return out;
}

} // namespace atb
