#include "tools/SoundMath.h"

#include <cmath>

namespace Tools {

double SoundMath::Sin(double cycles) {
    // Reduce to a quarter wave, where the odd Taylor series to x^13 is accurate to about 6e-8.
    double y = cycles - std::floor(cycles + 0.5);  // [-0.5, 0.5)
    if (y > 0.25) y = 0.5 - y;
    if (y < -0.25) y = -0.5 - y;
    const double x = 2 * kPi * y, x2 = x * x;
    double term = x, sum = x;
    for (int n = 1; n <= 6; ++n) {
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double SoundMath::Exp2(double x) {
    if (x < -1000) return 0;
    const double k = std::floor(x);
    const double f = (x - k) * 0.69314718055994530942;  // ln 2, so e^f = 2^(x-k) with f in [0, ln 2)
    double term = 1, sum = 1;
    for (int n = 1; n <= 12; ++n) {
        term *= f / n;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));  // exact: only the exponent changes
}

double SoundMath::Exp(double x) {
    return Exp2(x * 1.44269504088896340736);  // log2 e
}

double SoundMath::NoteHz(double midiNote) {
    return 440.0 * Exp2((midiNote - 69) / 12);
}

double SoundMath::OnePole(double cutoffHz, double sampleRate) {
    return 1 - Exp(-2 * kPi * cutoffHz / sampleRate);
}

}  // namespace Tools
