#pragma once

#include <QImage>
#include <QString>

// The app's own reader of the BMP variant phones write: 24 bits per pixel, uncompressed, rows
// bottom-up, each row filled to a multiple of 4 bytes. Little-endian header values: pixel
// data offset at byte 10, width at 18, height at 22. The picture is opaque.
class BmpReader {
public:
    enum class Outcome {
        Read,          // picture holds the result
        OtherVariant,  // a valid header of another variant (or no BMP header): leave it to Qt
        Damaged,       // the header does not fit the file; error says why
    };
    struct Result {
        Outcome outcome = Outcome::Damaged;
        QImage picture;
        QString error;
    };

    static Result read(const QString& path);
    static Result read(const QByteArray& bytes);
};
