#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decodes a picture file. With a box, a larger picture is decoded straight to the size that
// fits in it (keeping its shape), which costs far less than decoding it whole and scaling.
class PictureDecoder {
public:
    struct Result {
        QImage picture;        // null when the file cannot be read as a picture
        QString error;         // then why
        bool missing = false;  // no file lies under the path
        bool ok() const { return !picture.isNull(); }
    };
    // Safe to call from a worker thread; whether the file is there is found out there too.
    static Result decode(const QString& path, const QSize& box = QSize());
    // A new smoothed picture scaled by one factor to fit the box: the width fits when the
    // box is relatively taller than the picture, else the height (small pictures grow).
    static QImage resizeToFit(const QImage& picture, int width, int height);
};
