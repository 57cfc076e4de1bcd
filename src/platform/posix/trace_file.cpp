// open(2) with O_TRUNC, and writes through StandardStreams::writeSome until all is written.
#include "platform/posix/trace_file.h"

#include "platform/posix/standard_streams.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace atb {

std::unique_ptr<TraceFile> TraceFile::create(const std::string& path, std::string& why)
{
    // O_TRUNC empties a file that is already there, so an old trace never trails after a shorter
    // new one.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<TraceFile>(fd);
}

std::unique_ptr<TraceFile> TraceFile::standardError(std::string& why)
{
    // The copy lands at 3 or above, so closing the trace's own descriptor leaves fd 2 open.
    int fd = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<TraceFile>(fd);
}

TraceFile::~TraceFile() { ::close(fd_); }

bool TraceFile::write(std::string_view bytes)
{
    // A partial write of 10 of 25 bytes loops for the other 15. A write of nothing sets failed_
    // for good, so every later call returns false without trying.
    while (!failed_ && !bytes.empty()) {
        size_t n = StandardStreams::writeSome(fd_, bytes.data(), bytes.size());
        if (n == 0) failed_ = true;
        bytes.remove_prefix(n);
    }
    return !failed_;
}

} // namespace atb
