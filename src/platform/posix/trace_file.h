// A run's trace written straight to a descriptor with write(2), so that a run
// that ends by a signal or a crash leaves all it wrote.
#pragma once

#include "platform/platform.h"

#include <memory>
#include <string>

namespace atb {

class TraceFile : public TraceOutput {
public:
    // The file at path made anew (mode 0666 less the umask), or null with
    // the system's reason in why.
    static std::unique_ptr<TraceFile> create(const std::string& path, std::string& why);
    // A copy of stderr's descriptor, taken before any library can close it.
    static std::unique_ptr<TraceFile> standardError(std::string& why);
    explicit TraceFile(int fd) : fd_(fd) {}
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    bool write(std::string_view bytes) override;

private:
    int fd_;
    bool failed_ = false;
};

} // namespace atb
