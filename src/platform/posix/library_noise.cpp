// ALSA's error handler swapped through dlopen; stderr quietened by dup2 onto /dev/null with the real
// fd 2 kept above 2, the first scope to open and the last to close doing the work.
#include "platform/posix/library_noise.h"

#include "platform/posix/dl_symbols.h"

#include <fcntl.h>
#include <unistd.h>

namespace atb {

namespace {

// ALSA's handler type, declared here so that no ALSA header is needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

// ALSA is reached through dlopen like the libraries that use it, so that
// programs without sound or media never load it.
void silenceAlsa()
{
    void* alsa = openLibrary({"libasound.so.2"});
    if (alsa == nullptr) return;
    AlsaSetHandler setHandler = nullptr;
    if (findSymbol(alsa, "snd_lib_error_set_handler", setHandler)) setHandler(&ignoreAlsaError);
    ::dlclose(alsa);
}

StderrQuiet::~StderrQuiet()
{
    if (saved_ >= 0) {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
}

void StderrQuiet::enter()
{
    std::lock_guard hold(lock_);
    if (open_++ > 0) return;
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0) ::dup2(null, 2);
    ::close(null);
}

void StderrQuiet::leave()
{
    std::lock_guard hold(lock_);
    if (--open_ > 0 || saved_ < 0) return;
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
}

} // namespace atb
