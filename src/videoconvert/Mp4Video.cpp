#include "videoconvert/Mp4Video.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <optional>

namespace {

// The movie header of an hour of video is a few MB; anything far larger is not ours.
constexpr qint64 MOVIE_HEADER_LIMIT = 64LL << 20;

struct Box {
    QByteArray type;
    qint64 body = 0;  // where its contents start
    qint64 end = 0;   // one past its last byte
};

// The box whose header (8 or 16 bytes, fewer when the data ends) is in `head`, starting at
// `at`, within a parent ending at `limit`; nullopt when it is malformed or runs past the end.
std::optional<Box> boxAt(const char* head, qint64 headSize, qint64 at, qint64 limit)
{
    if (headSize < 8)
        return std::nullopt;
    quint64 size = qFromBigEndian<quint32>(head);
    qint64 headerSize = 8;
    if (size == 1) {
        if (headSize < 16)
            return std::nullopt;
        size = qFromBigEndian<quint64>(head + 8);
        headerSize = 16;
    } else if (size == 0) {
        // "To the end of its parent".
        size = quint64(limit - at);
    }
    if (size < quint64(headerSize) || size > quint64(limit - at))
        return std::nullopt;
    return Box{QByteArray(head + 4, 4), at + headerSize, at + qint64(size)};
}

// The boxes inside [begin, end) of data; nullopt when they do not tile it exactly.
std::optional<QList<Box>> children(const QByteArray& data, qint64 begin, qint64 end)
{
    QList<Box> boxes;
    qint64 at = begin;
    while (at < end) {
        const auto box = boxAt(data.constData() + at, std::min<qint64>(16, end - at), at, end);
        if (!box)
            return std::nullopt;
        boxes.append(*box);
        at = box->end;
    }
    return boxes;
}

std::optional<Box> child(const QByteArray& data, const Box& parent, const char* type)
{
    const auto boxes = children(data, parent.body, parent.end);
    if (!boxes)
        return std::nullopt;
    for (const Box& b : *boxes)
        if (b.type == type)
            return b;
    return std::nullopt;
}

// The movie header box of the file, read whole, with its boxes' offsets into the data; the
// top-level boxes must start with the file type and cover the file exactly.
std::optional<QByteArray> movieHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = f.size();
    std::optional<Box> moov;
    qint64 at = 0;
    while (at < size) {
        char head[16];
        if (!f.seek(at))
            return std::nullopt;
        const qint64 n = f.read(head, std::min<qint64>(16, size - at));
        const auto box = boxAt(head, n, at, size);
        if (!box || (at == 0 && box->type != "ftyp"))
            return std::nullopt;
        if (box->type == "moov" && !moov)
            moov = box;
        at = box->end;
    }
    if (!moov || moov->end - moov->body > MOVIE_HEADER_LIMIT || !f.seek(moov->body))
        return std::nullopt;
    QByteArray data = f.read(moov->end - moov->body);
    if (data.size() != moov->end - moov->body)
        return std::nullopt;
    return data;
}

}  // namespace

QByteArray Mp4Video::firstVideoFormat(const QString& path)
{
    const auto data = movieHeader(path);
    if (!data)
        return {};
    const auto tracks = children(*data, 0, data->size());
    if (!tracks)
        return {};
    for (const Box& trak : *tracks) {
        if (trak.type != "trak")
            continue;
        const auto mdia = child(*data, trak, "mdia");
        const auto hdlr = mdia ? child(*data, *mdia, "hdlr") : std::nullopt;
        // version and flags, a reserved word, then the handler type.
        if (!hdlr || hdlr->end - hdlr->body < 12 || data->mid(hdlr->body + 8, 4) != "vide")
            continue;
        const auto minf = child(*data, *mdia, "minf");
        const auto stbl = minf ? child(*data, *minf, "stbl") : std::nullopt;
        const auto stsd = stbl ? child(*data, *stbl, "stsd") : std::nullopt;
        // version and flags, the entry count, then the first sample entry, a box of its own.
        if (!stsd || stsd->end - stsd->body < 16 || qFromBigEndian<quint32>(data->constData() + stsd->body + 4) == 0)
            return {};
        const auto entry = boxAt(data->constData() + stsd->body + 8, std::min<qint64>(16, stsd->end - stsd->body - 8),
                                 stsd->body + 8, stsd->end);
        return entry ? entry->type : QByteArray();
    }
    return {};
}

bool Mp4Video::holdsH264(const QString& path)
{
    const QByteArray format = firstVideoFormat(path);
    return format == "avc1" || format == "avc3";
}
