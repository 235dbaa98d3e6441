#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The children's works of the demo, under /works/: a three-page theme book (with a child's
// recording, a delayed page, a video page and a page that reacts to touches), a card, a mail,
// a workshop and a music piece, with their pictures, animation files and sounds. Narrations
// spoken with espeak-ng at build time (devserver/media/works/) where it was there; tones in
// their place otherwise. Also the text-conversion service of the card, mail and workshop
// player.
namespace DemoWorks {

struct File {
    QByteArray bytes;
    QByteArray contentType;
};

// origin: the server's own address as the request named it (a music work names whole URLs).
std::optional<File> file(const QString& path, const QString& mediaFolder, const QString& origin);

// The conversion service's path, and its answer to the posted work text.
inline const QString CONVERT_PATH = QStringLiteral("/orvuPlay/convertGbToUtf.php");
QByteArray convert(const QString& text);

}  // namespace DemoWorks
