#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The code that identifies a child on the parent's attendance card, as text and as a picture.
namespace CardCode {

// What the code text is made from: the child when one is given, else the record's child id.
struct Child {
    qint64 id = 0;
    QString username;
    bool useIdToBarcode = false;  // the centre prints user names rather than ids
};

// The child's user name when the centre asks for it and it is set (not empty, not "null"),
// else its id; without a child the record's child id. Padded on the left with "0" to six
// characters; a longer text is kept as it is.
QString codeText(const std::optional<Child>& child, qint64 recordChildId);

// A drawn code, or why none could be drawn.
struct Drawn {
    QImage image;   // black modules on white, quiet zone included; null on failure
    QString error;  // then why
    bool ok() const { return !image.isNull(); }
};

// A QR code of the text (error correction M, four modules of quiet zone) filling a square of
// `side` pixels as nearly as whole pixels per module allow (at least one pixel per module).
Drawn qrCode(const QString& text, int side);

// A Code 39 barcode of the text, `height` pixels high, with `moduleWidth` pixels per narrow
// bar and ten modules of quiet zone on each side. Code 39 holds digits, upper-case letters
// and - . space $ / + %; lower-case letters are drawn as their upper-case forms, any other
// character fails.
Drawn code39(const QString& text, int moduleWidth, int height);

// The widest module width (at least 1) at which the barcode of the text fits `maxWidth`
// pixels, and at most `preferred`.
int code39ModuleWidth(const QString& text, int preferred, int maxWidth);

}  // namespace CardCode
