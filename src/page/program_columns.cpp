// The program file read once, split as the loader splits it.
#include "page/program_columns.h"

#include "loader/load.h"

namespace atb {

int32_t ProgramColumns::column(int32_t lineIndex, int32_t storedPos)
{
    if (!read_) {
        read_ = true;
        files_.readWhole(path_, source_);
        lines_ = splitLines(source_);
    }
    if (lineIndex < 1 || static_cast<size_t>(lineIndex) > lines_.size()) return 1;
    return sourceColumn(lines_[static_cast<size_t>(lineIndex - 1)], storedPos);
}

} // namespace atb
