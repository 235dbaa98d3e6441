#pragma once

#include <QByteArray>

// A short mono 16-bit WAV of a sine tone that fades out: the demo's stand-in sounds (key
// sounds, beats, a rhythm) where nothing was recorded.
QByteArray toneWav(double frequency, int milliseconds, int sampleRate = 22050);
