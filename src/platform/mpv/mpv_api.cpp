// libmpv.so.2 or libmpv.so, taken only when its client API has the major version built against.
#include "platform/mpv/mpv_api.h"

#include "platform/posix/dl_symbols.h"

namespace atb {

std::unique_ptr<MpvApi> MpvApi::load()
{
    // Tries the versioned name first, then the bare one; null when neither opens.
    void* lib = openLibrary({"libmpv.so.2", "libmpv.so"});
    if (lib == nullptr) return nullptr;
    auto api = std::make_unique<MpvApi>();
    decltype(&mpv_client_api_version) version = nullptr;
    // The major version sits in the upper 16 bits, so a library reporting 2.5 matches headers of
    // 2.0: 0x20005 >> 16 and 0x20000 >> 16 are both 2. The && chain stops at the first failure,
    // leaving the later pointers unset.
    bool ok = findSymbol(lib, "mpv_client_api_version", version) &&
              version() >> 16 == MPV_CLIENT_API_VERSION >> 16 &&
              findSymbol(lib, "mpv_create", api->create) &&
              findSymbol(lib, "mpv_set_option_string", api->setOptionString) &&
              findSymbol(lib, "mpv_initialize", api->initialize) &&
              findSymbol(lib, "mpv_command", api->command) &&
              findSymbol(lib, "mpv_command_async", api->commandAsync) &&
              findSymbol(lib, "mpv_set_property_async", api->setPropertyAsync) &&
              findSymbol(lib, "mpv_get_property", api->getProperty) &&
              findSymbol(lib, "mpv_wait_event", api->waitEvent) &&
              findSymbol(lib, "mpv_terminate_destroy", api->terminateDestroy);
    ::dlclose(lib);
    // A partly filled api is dropped, never returned.
    return ok ? std::move(api) : nullptr;
}

} // namespace atb
