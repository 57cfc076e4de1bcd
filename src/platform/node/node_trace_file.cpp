// fs.openSync for a file, descriptor 2 for "-", and atb_node_write until all is written.
#include "platform/node/node_trace_file.h"

#include "platform/node/node_host.h"

namespace atb {

std::unique_ptr<NodeTraceFile> NodeTraceFile::open(const std::string& path, std::string& why)
{
    // Stderr is written to but, not being owned, is never closed by the destructor.
    if (path == "-") return std::make_unique<NodeTraceFile>(2, false);
    char reason[256] = {};
    int fd = atb_node_create(path.c_str(), reason, sizeof reason);
    if (fd < 0) {
        // why is set only on failure; otherwise it keeps whatever it held.
        why = reason;
        return nullptr;
    }
    return std::make_unique<NodeTraceFile>(fd, true);
}

NodeTraceFile::~NodeTraceFile()
{
    if (owned_) atb_node_close(fd_);
}

bool NodeTraceFile::write(std::string_view bytes)
{
    // A short write loops on the rest. A write of 0 marks the output failed for good, so every
    // later write returns false at once.
    while (!failed_ && !bytes.empty()) {
        size_t n = atb_node_write(fd_, bytes.data(), bytes.size());
        if (n == 0) failed_ = true;
        bytes.remove_prefix(n);
    }
    return !failed_;
}

} // namespace atb
