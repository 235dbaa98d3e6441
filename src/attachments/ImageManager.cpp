#include "attachments/ImageManager.h"

#include "core/config/MyConstants.h"
#include "core/files/FileManager.h"
#include "core/util/SystemLibrary.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <libexif/exif-data.h>
#include <libexif/exif-log.h>

#include <cmath>
#include <memory>

namespace {

// The payload of the first APP1 segment that starts with "Exif\0\0", searched in the
// segments before the picture data; nothing for bytes that are no JPEG or hold none.
std::optional<QByteArray> exifSegment(const QByteArray& bytes)
{
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return std::nullopt;
    qsizetype i = 2;
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF)
            return std::nullopt;
        const unsigned char marker = at(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)  // picture data or end: no more headers
            return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const qsizetype length = (qsizetype(at(i + 2)) << 8) | at(i + 3);
        if (length < 2 || i + 2 + length > bytes.size())
            return std::nullopt;
        if (marker == 0xE1 && length >= 8 && bytes.mid(i + 4, 6) == QByteArray("Exif\0\0", 6))
            return bytes.mid(i + 4, length - 2);
        i += 2 + length;
    }
    return std::nullopt;
}

// libexif, opened when a photo's EXIF block is first read.
struct Exif {
    decltype(&exif_log_new) logNew = nullptr;
    decltype(&exif_log_set_func) logSetFunc = nullptr;
    decltype(&exif_log_unref) logUnref = nullptr;
    decltype(&exif_data_new) dataNew = nullptr;
    decltype(&exif_data_log) dataLog = nullptr;
    decltype(&exif_data_unset_option) dataUnsetOption = nullptr;
    decltype(&exif_data_load_data) dataLoadData = nullptr;
    decltype(&exif_data_get_byte_order) dataGetByteOrder = nullptr;
    decltype(&exif_data_unref) dataUnref = nullptr;
    decltype(&exif_tag_get_name_in_ifd) tagGetNameInIfd = nullptr;
    decltype(&exif_entry_get_value) entryGetValue = nullptr;
    decltype(&exif_content_get_entry) contentGetEntry = nullptr;
    decltype(&exif_get_short) getShort = nullptr;
    decltype(&exif_get_long) getLong = nullptr;
};

const Exif* exif()
{
    static const Exif* const loaded = SystemLibrary::open<Exif>(QStringLiteral("exif"), QStringLiteral("12"),
                                                                QStringLiteral("ImageManager"), [](SystemLibrary& l, Exif& x) {
                                                                    l.bind(x.logNew, "exif_log_new");
                                                                    l.bind(x.logSetFunc, "exif_log_set_func");
                                                                    l.bind(x.logUnref, "exif_log_unref");
                                                                    l.bind(x.dataNew, "exif_data_new");
                                                                    l.bind(x.dataLog, "exif_data_log");
                                                                    l.bind(x.dataUnsetOption, "exif_data_unset_option");
                                                                    l.bind(x.dataLoadData, "exif_data_load_data");
                                                                    l.bind(x.dataGetByteOrder, "exif_data_get_byte_order");
                                                                    l.bind(x.dataUnref, "exif_data_unref");
                                                                    l.bind(x.tagGetNameInIfd, "exif_tag_get_name_in_ifd");
                                                                    l.bind(x.entryGetValue, "exif_entry_get_value");
                                                                    l.bind(x.contentGetEntry, "exif_content_get_entry");
                                                                    l.bind(x.getShort, "exif_get_short");
                                                                    l.bind(x.getLong, "exif_get_long");
                                                                });
    return loaded;
}

void noteProblem(ExifLog*, ExifLogCode code, const char*, const char*, va_list, void* data)
{
    if (code == EXIF_LOG_CODE_CORRUPT_DATA || code == EXIF_LOG_CODE_NO_MEMORY)
        *static_cast<bool*>(data) = true;
}

QImage whiteCanvas(int w, int h)
{
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

}  // namespace

ImageOrientation ImageManager::getImageOrientation(const QByteArray& bytes)
{
    ImageOrientation result;
    const auto segment = exifSegment(bytes);
    if (!segment)
        return result;

    const Exif* x = exif();
    std::unique_ptr<ExifLog, void (*)(ExifLog*)> log(x ? x->logNew() : nullptr, x ? x->logUnref : nullptr);
    std::unique_ptr<ExifData, void (*)(ExifData*)> data(x ? x->dataNew() : nullptr, x ? x->dataUnref : nullptr);
    if (!log || !data) {
        result.value = ImageOrientation::NO_TAG;
        result.problem = QStringLiteral("The picture's EXIF block cannot be read.");
        return result;
    }
    bool corrupt = false;
    x->logSetFunc(log.get(), noteProblem, &corrupt);
    x->dataLog(data.get(), log.get());
    x->dataUnsetOption(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    x->dataLoadData(data.get(), reinterpret_cast<const unsigned char*>(segment->constData()),
                    static_cast<unsigned>(segment->size()));

    ExifTags tags;
    ExifContent* primary = data->ifd[EXIF_IFD_0];
    for (unsigned i = 0; primary && i < primary->count; ++i) {
        ExifEntry* e = primary->entries[i];
        const char* name = x->tagGetNameInIfd(e->tag, EXIF_IFD_0);
        char value[256] = {};
        x->entryGetValue(e, value, sizeof value);
        tags.primary.insert(QString::fromLatin1(name ? name : "?"), QString::fromUtf8(value));
    }
    if (ExifEntry* e = primary ? x->contentGetEntry(primary, EXIF_TAG_ORIENTATION) : nullptr) {
        if (e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->size >= 2)
            tags.orientation = x->getShort(e->data, x->dataGetByteOrder(data.get()));
        else if (e->format == EXIF_FORMAT_LONG && e->components >= 1 && e->size >= 4)
            tags.orientation = x->getLong(e->data, x->dataGetByteOrder(data.get()));
    }
    // Only 1 to 8 are orientations; any other number (9 above all, which stands for "no EXIF
    // block") is an unusable tag: the picture stays as it is.
    if (tags.orientation && (*tags.orientation < 1 || *tags.orientation > 8))
        tags.orientation.reset();
    result.value = tags.orientation.value_or(ImageOrientation::NO_TAG);
    if (!tags.orientation && (corrupt || tags.primary.isEmpty()))
        result.problem = QStringLiteral("The picture's EXIF block cannot be read.");
    result.tags = std::move(tags);
    return result;
}

QImage ImageManager::orientedBitmap(const QImage& picture, unsigned orientation)
{
    if (picture.isNull())
        return {};
    const int w = picture.width();
    const int h = picture.height();
    // What each value asks for, as (mirror first?, then the quarter turns clockwise).
    bool mirror = false;
    int quarters = 0;
    switch (orientation) {
    case 2:
        mirror = true;
        break;
    case 3:
        quarters = 2;
        break;
    case 4:
        mirror = true;
        quarters = 2;
        break;
    case 5:
        mirror = true;
        quarters = 3;
        break;
    case 6:
        quarters = 1;
        break;
    case 7:
        mirror = true;
        quarters = 1;
        break;
    case 8:
        quarters = 3;
        break;
    default:
        break;
    }
    const bool swap = quarters % 2 == 1;
    QImage canvas = whiteCanvas(swap ? h : w, swap ? w : h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Where the source's origin lands after the turn, then the turn, then the mirror.
    switch (quarters) {
    case 1:
        p.translate(h, 0);
        break;
    case 2:
        p.translate(w, h);
        break;
    case 3:
        p.translate(0, w);
        break;
    default:
        break;
    }
    p.rotate(90.0 * quarters);
    if (mirror) {
        p.translate(w, 0);
        p.scale(-1, 1);
    }
    p.drawImage(0, 0, picture);
    p.end();
    return canvas;
}

QImage ImageManager::getEyeOrientedBitmap(const QImage& picture, const ExifTags& tags)
{
    return orientedBitmap(picture, tags.orientation.value_or(ImageOrientation::NO_TAG));
}

int ImageManager::getEyeOrientedAngle(const ExifTags& tags)
{
    switch (tags.orientation.value_or(0)) {
    case 3:
        return 180;
    case 6:
        return 90;
    case 8:
        return -90;
    default:
        return 0;
    }
}

QImage ImageManager::resizeBitmap(const QImage& picture, double boxWidth, double boxHeight)
{
    if (picture.isNull() || !(boxWidth > 0) || !(boxHeight > 0))
        return {};
    const double w = picture.width();
    const double h = picture.height();
    const double s = boxHeight / boxWidth > h / w ? boxWidth / w : boxHeight / h;
    const int cw = std::max(1, int(std::floor(w * s)));
    const int ch = std::max(1, int(std::floor(h * s)));
    QImage canvas = whiteCanvas(cw, ch);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.scale(s, s);
    p.drawImage(0, 0, picture);
    p.end();
    return canvas;
}

QString ImageManager::bitmapDataToString(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QByteArray base64 = png.toBase64();
    QByteArray out;
    out.reserve(base64.size() + base64.size() / 76 + 1);
    for (qsizetype i = 0; i < base64.size(); i += 76) {
        if (i > 0)
            out.append('\n');
        out.append(base64.mid(i, 76));
    }
    return QString::fromLatin1(out);
}

UprightResult ImageManager::uprightCopy(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, false, QStringLiteral("The picture could not be read: ") + file.errorString()};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return {std::nullopt, false, QStringLiteral("The picture file is empty.")};
    const ImageOrientation o = getImageOrientation(bytes);
    if (o.value == ImageOrientation::NO_EXIF || o.value == 1)
        return {path, false, QString()};

    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // The orientation is applied here, by the rule above, not by the reader.
    reader.setAutoTransform(false);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {std::nullopt, false, QStringLiteral("The picture cannot be decoded: ") + reader.errorString()};
    if (!o.tags || o.value == ImageOrientation::NO_TAG || o.value > 8)
        return {path, false, QString()};

    const QString folder = FileManager::folder({MyConstants::HIDDEN_TMP_FOLDER});
    if (const FileResult made = FileManager::makeFolder(folder); !made)
        return {std::nullopt, false, made.error};
    // A slot of its own: two pictures of the same name picked one after the other must not
    // overwrite each other's pending copy.
    QTemporaryFile slot(folder + QStringLiteral("/upright-XXXXXX.jpg"));
    slot.setAutoRemove(false);
    if (!slot.open())
        return {std::nullopt, false, QStringLiteral("No temporary file could be made: ") + slot.errorString()};
    const QImage upright = getEyeOrientedBitmap(picture, *o.tags);
    if (!upright.save(&slot, "JPG", 95)) {
        slot.remove();
        return {std::nullopt, false, QStringLiteral("The upright picture could not be written.")};
    }
    slot.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {slot.fileName(), true, QString()};
}
