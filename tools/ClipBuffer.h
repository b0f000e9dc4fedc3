#pragma once
// A mono clip being synthesised: tones and noise hits are added at their start times, then the clip is
// levelled and quantised to 16 bits. A looped clip wraps what runs past its end round to its start, so
// the notes ringing over the loop point are heard at the top of the next pass and the loop is seamless.
#include <cstdint>
#include <vector>

namespace Tools {

// One sine component of a tone: a multiple of its pitch, a level, and the seconds it takes to fall
// to 1/e (its ring).
struct Partial {
    double ratio = 1;
    double amp = 1;
    double decay = 1;
};

struct Tone {
    double hz = 440;
    double seconds = 0.2;  // the whole length, release included
    double amp = 1;
    double attack = 0.003;          // seconds of a smooth rise: no click at the onset
    double release = 0.02;          // seconds of the smooth fall to silence at the end
    double glide = 1;               // the pitch moves from hz towards hz * glide ...
    double glideTime = 0.02;        // ... with this time constant in seconds
    std::vector<Partial> partials;  // none: silent
};

// A burst of filtered noise (the body of a clap, a hi-hat, the rattle of coins).
struct NoiseHit {
    double seconds = 0.1;
    double amp = 1;
    double decay = 0.03;    // seconds to fall to 1/e
    double lowPassHz = 0;   // 0: no low-pass
    double highPassHz = 0;  // 0: no high-pass
    uint32_t seed = 1;
};

class ClipBuffer {
public:
    ClipBuffer(int sampleRate, double seconds, bool looped);

    int SampleRate() const { return _rate; }
    bool Looped() const { return _looped; }
    const std::vector<double>& Samples() const { return _samples; }

    void Add(double atSeconds, const Tone& tone);
    void Add(double atSeconds, const NoiseHit& hit);
    // Adds another clip of the same rate, delayed and scaled (an echo when it is this clip's copy).
    void Mix(const ClipBuffer& other, double gain, double delaySeconds = 0);
    // Scales the clip so that its loudest sample is `peak` (0..1).
    void Normalize(double peak);
    // The clip as 16-bit samples, clipped to the range.
    std::vector<int16_t> Quantize() const;

private:
    void AddAt(long long index, double value);

    int _rate;
    bool _looped;
    std::vector<double> _samples;
};

}  // namespace Tools
