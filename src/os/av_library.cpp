/*
 * Opens the media libraries at run time and fills the table `av` with their functions. On success
 * the libraries stay open, because the table points into them; on failure those already opened are
 * closed again.
 */
#include "os/av_library.h"

#include "os/avi.h"

#include <dlfcn.h>
#include <vector>

namespace os {

AvLibrary av;

namespace {

// The major versions that we were compiled against: others lay their records out differently.
constexpr const char* LIBRARY_NAMES[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
};

// Takes the first library that exports the name. The type comes from the table's field, and the
// entry is left null when no library has it.
template <typename Function>
bool LookUp(std::span<void* const> libraries, const char* name, Function*& entry)
{
    for (void* library : libraries) {
        entry = reinterpret_cast<Function*>(dlsym(library, name));
        if (entry)
            return true;
    }
    return false;
}

Library Load(std::vector<void*>& libraries)
{
    for (const char* name : LIBRARY_NAMES) {
        void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
        if (!library)
            return Library::NOT_FOUND;
        libraries.push_back(library);
    }

    bool complete = true;
// Unlike &&, &= does not stop at a miss, so the remaining names are still looked up; one miss is
// enough for INCOMPLETE.
#define LOOK_UP_ENTRY_POINT(name) complete &= LookUp(libraries, #name, av.name);
    AV_ENTRY_POINTS(LOOK_UP_ENTRY_POINT)
#undef LOOK_UP_ENTRY_POINT
    return complete ? Library::LOADED : Library::INCOMPLETE;
}

} // namespace

Library LoadAviLibrary()
{
    std::vector<void*> libraries;
    const Library result = Load(libraries);
    if (result == Library::LOADED) {
        av.av_log_set_level(AV_LOG_QUIET);
    } else {
        // From here on, entries already found in `av` point into closed libraries and must not be
        // called.
        for (void* library : libraries)
            dlclose(library);
    }
    return result;
}

const char* Mp3EncoderName()
{
    const AVCodec* encoder = av.avcodec_find_encoder(AV_CODEC_ID_MP3);
    return !encoder ? nullptr : encoder->long_name ? encoder->long_name : encoder->name;
}

} // namespace os
