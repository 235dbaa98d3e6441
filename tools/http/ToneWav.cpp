/*
 * Fills a buffer with little-endian 16-bit samples of a fading sine, then returns it behind a
 * 44-byte RIFF header whose two length fields come from the buffer's size.
 */
#include "ToneWav.h"

#include <QtEndian>

#include <cmath>

QByteArray toneWav(double frequency, int milliseconds, int sampleRate)
{
    // At least one sample, so the fade never divides by zero; 500 ms at 22050 Hz gives 11025.
    const int samples = std::max(1, sampleRate * milliseconds / 1000);
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const double fade = 1.0 - double(i) / samples;
        const double v = std::sin(2 * M_PI * frequency * i / sampleRate) * 0.5 * fade;
        qToLittleEndian<qint16>(qint16(v * 32767), data.data() + 2 * i);
    }
    QByteArray h;
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        h.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        h.append(b, 2);
    };
    h += "RIFF";
    u32(quint32(36 + data.size()));
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(quint32(sampleRate));
    u32(quint32(sampleRate * 2));
    u16(2);
    u16(16);
    h += "data";
    u32(quint32(data.size()));
    return h + data;
}
