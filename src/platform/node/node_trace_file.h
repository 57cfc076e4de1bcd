// A run's trace under Node.js, written straight to a file or stderr with
// Node.js's own writes, so that a run that ends however it ends leaves all
// it wrote.
#pragma once

#include "platform/platform.h"

#include <memory>
#include <string>

namespace atb {

class NodeTraceFile : public TraceOutput {
public:
    // The file at path made anew, or stderr for "-"; null with why.
    static std::unique_ptr<NodeTraceFile> open(const std::string& path, std::string& why);
    NodeTraceFile(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~NodeTraceFile() override;
    NodeTraceFile(const NodeTraceFile&) = delete;
    NodeTraceFile& operator=(const NodeTraceFile&) = delete;
    bool write(std::string_view bytes) override;

private:
    int fd_;
    bool owned_;
    bool failed_ = false;
};

} // namespace atb
