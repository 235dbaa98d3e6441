/*
 * Makes or finds the bytes of the demo's media: pictures are encoded and PDFs drawn in memory,
 * while video and sound are read from ready files in a folder. The functions share no state and
 * can be called in any order.
 */
#include "DemoMedia.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace DemoMedia {

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray pdf(const QString& title, int pages)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots an inch one unit is one point, so the insets of 48, 96 and 24 below are points.
    writer.setResolution(72);
    writer.setTitle(title);
    QPainter p(&writer);
    const QRect page(0, 0, writer.width(), writer.height());
    for (int i = 1; i <= pages; ++i) {
        // The writer starts with a page open, so only later pages need newPage().
        if (i > 1)
            writer.newPage();
        QFont font = p.font();
        font.setPointSize(i == 1 ? 28 : 18);
        p.setFont(font);
        p.drawText(page.adjusted(48, 96, -48, -96), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   i == 1 ? QStringLiteral("%1\n\nA demo document of %2 pages").arg(title).arg(pages)
                          : QStringLiteral("%1\n\nPage %2 of %3").arg(title).arg(i).arg(pages));
        p.drawRect(page.adjusted(24, 24, -24, -24));
    }
    // Ending the painter completes the PDF; bytes taken earlier would be cut short.
    p.end();
    return out.data();
}

// Gives nothing both for another type and for a file that cannot be opened.
std::optional<QByteArray> built(const QString& mediaFolder, const QString& type)
{
    QString name;
    if (type == QLatin1String("Video"))
        name = QStringLiteral("demo_video.mp4");
    else if (type == QLatin1String("Audio"))
        name = QStringLiteral("demo_sound.mp3");
    else
        return std::nullopt;
    QFile f(QDir(mediaFolder).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

QString folderBeside(const QString& fixturesFolder) { return QDir(fixturesFolder).absoluteFilePath(QStringLiteral("../media")); }

}  // namespace DemoMedia
