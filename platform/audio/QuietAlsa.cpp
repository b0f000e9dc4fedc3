#include "platform/audio/QuietAlsa.h"

#ifdef HOLE_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/engine/io/Log.h"
#endif

namespace Audio {

#ifdef HOLE_HAVE_ALSA

namespace {

// What ALSA said while the handler was ours; the handler has no user data, so this lives here, locked:
// SDL's device watcher thread may call ALSA while the main thread opens the device.
struct Said {
    std::mutex mutex;
    int count = 0;
    std::string last;
};
Said& Heard() {
    static Said said;
    return said;
}

void Collect(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Said& said = Heard();
    std::lock_guard lock(said.mutex);
    ++said.count;
    said.last =
        Engine::Text::Format("{0}:{1} ({2}) {3}", file ? file : "", line, function ? function : "", text);
}

}  // namespace

QuietAlsa::QuietAlsa() {
    Said& said = Heard();
    std::lock_guard lock(said.mutex);
    said.count = 0;
    said.last.clear();
    snd_lib_error_set_handler(Collect);
}

QuietAlsa::~QuietAlsa() {
    snd_lib_error_set_handler(nullptr);  // ALSA's own handler again
    Said& said = Heard();
    std::lock_guard lock(said.mutex);
    if (said.count > 0) Engine::Log::Debug("ALSA said {0} things, the last: {1}", said.count, said.last);
}

#else

QuietAlsa::QuietAlsa() = default;
QuietAlsa::~QuietAlsa() = default;

#endif

}  // namespace Audio
