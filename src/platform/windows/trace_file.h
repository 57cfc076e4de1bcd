// A run's trace written straight to a file or stderr with WriteFile, so that
// a run that ends however it ends leaves all it wrote.
#pragma once

#include "platform/platform.h"

#include <memory>
#include <string>

namespace atb::win {

class TraceFile : public TraceOutput {
public:
    // The file at the UTF-8 path made anew, or null with the reason in why.
    static std::unique_ptr<TraceFile> create(const std::string& utf8Path, std::string& why);
    // A handle of its own on stderr, or null with the reason in why.
    static std::unique_ptr<TraceFile> standardError(std::string& why);
    explicit TraceFile(void* handle) : handle_(handle) {}
    ~TraceFile() override;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    bool write(std::string_view bytes) override;

private:
    void* handle_;  // a HANDLE
    bool failed_ = false;
};

} // namespace atb::win
