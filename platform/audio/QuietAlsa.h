#pragma once
// While one lives, ALSA's library messages ("ALSA lib confmisc.c:855:(parse_card) cannot find card
// '0'", about nine lines on a machine without a sound card) stay off the terminal; when it goes, one
// debug line says how many there were and what the last said. ALSA keeps one handler for the process,
// shared with the copy SDL loads; without ALSA this does nothing.
namespace Audio {

class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
};

}  // namespace Audio
