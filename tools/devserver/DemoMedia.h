#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The demo's playable files: a video and a song made at build time (beside the fixtures, in
// devserver/media/), and a PDF of several pages drawn here. Without them a new user would take
// every viewer but the pictures' for broken.
namespace DemoMedia {
// A picture as PNG bytes.
QByteArray png(const QImage& image);
// The PDF: a title page and numbered pages after it.
QByteArray pdf(const QString& title, int pages = 3);
// The built file of that kind ("Video" or "Audio") from the media folder, if it was made.
std::optional<QByteArray> built(const QString& mediaFolder, const QString& type);
// The media folder beside a fixtures folder.
QString folderBeside(const QString& fixturesFolder);
}  // namespace DemoMedia
