#pragma once
// The few functions the sound recipes need, written with + - * / and floor only, so a clip is the same
// bit for bit whatever libm, optimisation level or compile-time folding built the tool: the committed
// sound files are checked against a fresh synthesis.
namespace Tools {

class SoundMath {
public:
    static constexpr double kPi = 3.14159265358979323846;

    // sin(2π·cycles); about 1e-7 from the true value, far below a 16-bit step.
    static double Sin(double cycles);
    // e^x and 2^x, relative error about 1e-9 over the range the envelopes use.
    static double Exp(double x);
    static double Exp2(double x);
    // The frequency in Hz of a MIDI note number (69 is A4, 440 Hz).
    static double NoteHz(double midiNote);
    // The coefficient of a one-pole low-pass at cutoffHz for sampleRate.
    static double OnePole(double cutoffHz, double sampleRate);
};

}  // namespace Tools
