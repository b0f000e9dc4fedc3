#include "tools/ClipBuffer.h"

#include <algorithm>
#include <cmath>

#include "tools/Noise.h"
#include "tools/SoundMath.h"

namespace Tools {

namespace {

// A smooth 0→1 ramp over `length` seconds: sin² of a quarter wave, so neither end has a corner.
double Ramp(double t, double length) {
    if (length <= 0 || t >= length) return 1;
    if (t <= 0) return 0;
    const double s = SoundMath::Sin(0.25 * t / length);
    return s * s;
}

// The level at time t of a sound of `seconds` with this attack and release.
double Envelope(double t, double seconds, double attack, double release) {
    return Ramp(t, attack) * Ramp(seconds - t, release);
}

}  // namespace

ClipBuffer::ClipBuffer(int sampleRate, double seconds, bool looped)
    : _rate(sampleRate),
      _looped(looped),
      _samples(static_cast<size_t>(std::llround(seconds * sampleRate)), 0.0) {}

void ClipBuffer::AddAt(long long index, double value) {
    const auto n = static_cast<long long>(_samples.size());
    if (n == 0) return;
    if (_looped)
        index = ((index % n) + n) % n;
    else if (index < 0 || index >= n)
        return;
    _samples[static_cast<size_t>(index)] += value;
}

void ClipBuffer::Add(double atSeconds, const Tone& tone) {
    const long long start = std::llround(atSeconds * _rate);
    const long long count = std::llround(tone.seconds * _rate);
    const double nyquistGuard = 0.45 * _rate;  // partials above this would fold back as harsh aliases
    std::vector<double> level, fall;
    for (const Partial& p : tone.partials) {
        level.push_back(p.amp);
        fall.push_back(SoundMath::Exp(-1.0 / (std::max(p.decay, 1e-4) * _rate)));
    }
    const double glideFall = SoundMath::Exp(-1.0 / (std::max(tone.glideTime, 1e-4) * _rate));
    double glideLeft = 1;  // 1 at the onset, falling to 0: the part of the glide still to come
    double phase = 0;      // in cycles of the fundamental
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / _rate;
        const double hz = tone.hz * (tone.glide + (1 - tone.glide) * glideLeft);
        double sum = 0;
        for (size_t k = 0; k < level.size(); ++k) {
            if (hz * tone.partials[k].ratio < nyquistGuard)
                sum += level[k] * SoundMath::Sin(phase * tone.partials[k].ratio);
            level[k] *= fall[k];
        }
        AddAt(start + i, tone.amp * Envelope(t, tone.seconds, tone.attack, tone.release) * sum);
        phase += hz / _rate;
        phase -= std::floor(phase);  // keeps the phase small, so its precision does not erode
        glideLeft *= glideFall;
    }
}

void ClipBuffer::Add(double atSeconds, const NoiseHit& hit) {
    const long long start = std::llround(atSeconds * _rate);
    const long long count = std::llround(hit.seconds * _rate);
    const double lp = hit.lowPassHz > 0 ? SoundMath::OnePole(hit.lowPassHz, _rate) : 1;
    const double hp = hit.highPassHz > 0 ? SoundMath::OnePole(hit.highPassHz, _rate) : 0;
    const double fall = SoundMath::Exp(-1.0 / (std::max(hit.decay, 1e-4) * _rate));
    Noise noise(hit.seed);
    // Two one-pole stages each way (12 dB an octave): a softer hiss than raw white noise.
    double low1 = 0, low2 = 0, below1 = 0, below2 = 0, level = hit.amp;  // below: what the high-pass removes
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / _rate;
        low1 += lp * (noise.Next() - low1);
        low2 += lp * (low1 - low2);
        below1 += hp * (low2 - below1);
        const double high1 = low2 - below1;
        below2 += hp * (high1 - below2);
        AddAt(start + i, level * Envelope(t, hit.seconds, 0.001, 0.005) * (high1 - below2));
        level *= fall;
    }
}

void ClipBuffer::Mix(const ClipBuffer& other, double gain, double delaySeconds) {
    const long long delay = std::llround(delaySeconds * _rate);
    const std::vector<double> copy = other._samples;  // `other` may be this clip
    for (size_t i = 0; i < copy.size(); ++i) AddAt(static_cast<long long>(i) + delay, gain * copy[i]);
}

void ClipBuffer::Normalize(double peak) {
    double loudest = 0;
    for (double s : _samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0) return;
    const double scale = peak / loudest;
    for (double& s : _samples) s *= scale;
}

std::vector<int16_t> ClipBuffer::Quantize() const {
    std::vector<int16_t> out;
    out.reserve(_samples.size());
    for (double s : _samples)
        out.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
    return out;
}

}  // namespace Tools
