#include "attendance_card/CardCode.h"

#include <QPainter>

#include <qrencode.h>
#include <zint.h>

#include <memory>
#include <vector>

namespace CardCode {

namespace {

constexpr int QR_QUIET_MODULES = 4;
constexpr int BARCODE_QUIET_MODULES = 10;

bool usable(const QString& username) { return !username.isEmpty() && username != QLatin1String("null"); }

// The bars of the barcode, one flag per module (true: black), without quiet zone.
struct Bars {
    std::vector<bool> modules;
    QString error;
};

Bars code39Bars(const QString& text)
{
    if (text.isEmpty())
        return {{}, QStringLiteral("no text to encode")};
    const QByteArray bytes = text.toUpper().toLatin1();
    if (QString::fromLatin1(bytes) != text.toUpper())
        return {{}, QStringLiteral("Code 39 cannot hold the text")};
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return {{}, QStringLiteral("out of memory")};
    symbol->symbology = BARCODE_CODE39;
    const int status =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    if (status >= ZINT_ERROR)
        return {{}, QString::fromLatin1(symbol->errtxt)};
    Bars bars;
    bars.modules.reserve(size_t(symbol->width));
    // One row; its modules are packed eight to a byte, lowest bit first.
    for (int x = 0; x < symbol->width; ++x)
        bars.modules.push_back((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1);
    return bars;
}

}  // namespace

QString codeText(const std::optional<Child>& child, qint64 recordChildId)
{
    QString text;
    if (!child)
        text = QString::number(recordChildId);
    else if (child->useIdToBarcode && usable(child->username))
        text = child->username;
    else
        text = QString::number(child->id);
    return text.size() < 6 ? text.rightJustified(6, QLatin1Char('0')) : text;
}

Drawn qrCode(const QString& text, int side)
{
    if (text.isEmpty())
        return {{}, QStringLiteral("no text to encode")};
    const QByteArray utf8 = text.toUtf8();
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code)
        return {{}, QStringLiteral("the text does not fit a QR code")};
    const int modules = code->width + 2 * QR_QUIET_MODULES;
    const int unit = std::max(1, side / modules);
    QImage image(modules * unit, modules * unit, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                p.fillRect((x + QR_QUIET_MODULES) * unit, (y + QR_QUIET_MODULES) * unit, unit, unit, Qt::black);
    return {image, {}};
}

Drawn code39(const QString& text, int moduleWidth, int height)
{
    const Bars bars = code39Bars(text);
    if (bars.modules.empty())
        return {{}, bars.error};
    const int unit = std::max(1, moduleWidth);
    const int modules = int(bars.modules.size()) + 2 * BARCODE_QUIET_MODULES;
    QImage image(modules * unit, std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (size_t x = 0; x < bars.modules.size(); ++x)
        if (bars.modules[x])
            p.fillRect((int(x) + BARCODE_QUIET_MODULES) * unit, 0, unit, image.height(), Qt::black);
    return {image, {}};
}

int code39ModuleWidth(const QString& text, int preferred, int maxWidth)
{
    const Bars bars = code39Bars(text);
    const int modules = int(bars.modules.size()) + 2 * BARCODE_QUIET_MODULES;
    return std::clamp(maxWidth / modules, 1, std::max(1, preferred));
}

}  // namespace CardCode
