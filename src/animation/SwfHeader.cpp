#include "animation/SwfHeader.h"

#include <zlib.h>

namespace anim {
namespace {

constexpr quint8 kCompressed = 67;    // 'C'
constexpr quint8 kUncompressed = 70;  // 'F'
constexpr quint8 kLzma = 90;          // 'Z'
constexpr int kFileAttributes = 69;
constexpr quint8 kCurrentScriptFlag = 8;

quint16 u16(const QByteArray& b, qsizetype at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }

quint32 u32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8) | (quint32(quint8(b[at + 2])) << 16) |
           (quint32(quint8(b[at + 3])) << 24);
}

}  // namespace

int frameRectBytes(quint8 firstByte)
{
    const int n = firstByte >> 3;
    return (5 + 4 * n + 7) / 8;
}

Inflated inflateBounded(const QByteArray& zlibStream, qsizetype limit)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {std::nullopt, QStringLiteral("the decompressor could not start")};
    QByteArray out;
    char chunk[64 * 1024];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlibStream.constData()));
    z.avail_in = uInt(zlibStream.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            return {std::nullopt, rc == Z_BUF_ERROR ? QStringLiteral("the compressed body is cut short")
                                                    : QStringLiteral("the compressed body is corrupt")};
        }
        const qsizetype produced = qsizetype(sizeof chunk - z.avail_out);
        if (out.size() + produced > limit) {
            inflateEnd(&z);
            return {std::nullopt, QStringLiteral("the body inflates beyond %1 bytes").arg(limit)};
        }
        out.append(chunk, produced);
        if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
            inflateEnd(&z);
            return {std::nullopt, QStringLiteral("the compressed body is cut short")};
        }
    }
    inflateEnd(&z);
    return {std::move(out), {}};
}

Expanded expand(const QByteArray& file, const Limits& limits)
{
    if (file.size() > limits.maxFileBytes)
        return {std::nullopt, QStringLiteral("the file is larger than %1 bytes").arg(limits.maxFileBytes)};
    if (file.size() < 8)
        return {std::nullopt, QStringLiteral("the file is shorter than its header")};
    const quint8 sig = quint8(file[0]);
    if (sig == kLzma)
        return {std::nullopt, QStringLiteral("the body is compressed in a way this reader does not take")};
    if (sig != kCompressed)
        return {file, {}};
    Inflated body = inflateBounded(file.mid(8), limits.maxInflatedBytes);
    if (!body.bytes)
        return {std::nullopt, body.reason};
    QByteArray out = file.left(8);
    out.append(*body.bytes);
    out[0] = char(kUncompressed);
    return {std::move(out), {}};
}

std::optional<HeaderInfo> readHeader(const QByteArray& file)
{
    if (file.size() < 9)
        return std::nullopt;
    HeaderInfo h;
    h.signature = file[0];
    h.version = quint8(file[3]);
    h.storedLength = u32(file, 4);
    h.rectBits = quint8(file[8]) >> 3;
    h.rectBytes = frameRectBytes(quint8(file[8]));
    h.bodyOffset = 12 + h.rectBytes;
    if (h.bodyOffset > file.size())
        return std::nullopt;
    return h;
}

Rewritten rewriteHeader(const QByteArray& file, const Limits& limits)
{
    Expanded expanded = expand(file, limits);
    if (!expanded.bytes)
        return {std::nullopt, expanded.reason};
    QByteArray b = std::move(*expanded.bytes);
    const std::optional<HeaderInfo> header = readHeader(b);
    if (!header)
        return {std::nullopt, QStringLiteral("the header runs past the end of the file")};
    const int version = header->version;
    if (version < 9)
        b[3] = char(9);

    Rewritten out;
    bool insert = version <= 7;
    if (!insert) {
        // Walk the records, skipping each by its length, until the file-attributes record.
        qint64 pos = header->bodyOffset;
        bool found = false;
        while (pos + 2 <= b.size()) {
            const quint16 rh = u16(b, pos);
            qint64 length = rh & 63;
            qint64 headerLength = 2;
            if (length == 63) {
                if (pos + 6 > b.size())
                    break;
                length = u32(b, pos + 2);
                headerLength = 6;
            }
            if ((rh >> 6) == kFileAttributes) {
                // The flags are the record's first data byte, after the long length too.
                if (pos + headerLength < b.size()) {
                    b[pos + headerLength] = char(quint8(b[pos + headerLength]) | kCurrentScriptFlag);
                    found = true;
                }
                break;
            }
            pos += headerLength + length;
        }
        if (!found) {
            out.walkRanOut = true;
            insert = true;
        }
    }
    if (insert) {
        static const char record[] = {68, 17, 8, 0, 0, 0};
        b.insert(header->bodyOffset, record, 6);
        out.inserted = true;
    }
    out.bytes = std::move(b);
    return out;
}

}  // namespace anim
