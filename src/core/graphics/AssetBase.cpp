#include "core/graphics/AssetBase.h"

#include "core/graphics/AssetEvent.h"
#include "core/util/LogManager.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QXmlStreamReader>

#include <algorithm>

static void initSheetResource() { Q_INIT_RESOURCE(ui_atlas); }

namespace {
const QString kSvgNs = QStringLiteral("http://www.w3.org/2000/svg");
}

void AssetSymbol::paint(QPainter& painter, const QSizeF& pixels) const
{
    if (!renderer_)
        renderer_ = std::make_shared<QSvgRenderer>(svg);
    if (renderer_->isValid())
        renderer_->render(&painter, QRectF(QPointF(0, 0), pixels));
}

// The sheet is one SVG document holding one nested <svg id="NAME" width height viewBox
// [opacity]> per symbol. Each nested svg's drawing is copied out as it stands in the file into
// a document of its own (re-writing it token by token took twice as long, on the start-up's
// path), under the sheet's namespace declarations, which its drawing may use.
AssetSheet::Parsed AssetSheet::parse(const QByteArray& bytes)
{
    auto sheet = std::make_shared<AssetSheet>();
    // Read from a string, the reader's offsets index the string.
    const QString text = QString::fromUtf8(bytes);
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    QXmlStreamReader xml(text);
    auto bad = [](const QString& why) { return Parsed{nullptr, why}; };
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg"))
        return bad(QStringLiteral("not a graphics sheet"));
    QString declarations;
    bool svgDefault = false;
    for (const QXmlStreamNamespaceDeclaration& d : xml.namespaceDeclarations()) {
        const QString uri = d.namespaceUri().toString().toHtmlEscaped();
        if (d.prefix().isEmpty()) {
            svgDefault = true;
            declarations += QStringLiteral(" xmlns=\"%1\"").arg(uri);
        } else {
            declarations += QStringLiteral(" xmlns:%1=\"%2\"").arg(d.prefix().toString(), uri);
        }
    }
    if (!svgDefault)
        declarations.prepend(QStringLiteral(" xmlns=\"%1\"").arg(kSvgNs));
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("svg") || !xml.attributes().hasAttribute(QLatin1String("id"))) {
            xml.skipCurrentElement();
            continue;
        }
        const auto attrs = xml.attributes();
        AssetSymbol s;
        s.name = attrs.value(QLatin1String("id")).toString();
        bool okW = false, okH = false;
        s.size = QSizeF(attrs.value(QLatin1String("width")).toDouble(&okW), attrs.value(QLatin1String("height")).toDouble(&okH));
        if (!okW || !okH)
            return bad(QStringLiteral("symbol %1 has no size").arg(s.name));
        if (attrs.hasAttribute(QLatin1String("opacity")))
            s.opacity = attrs.value(QLatin1String("opacity")).toDouble();
        const QString viewBox = attrs.hasAttribute(QLatin1String("viewBox"))
                                    ? attrs.value(QLatin1String("viewBox")).toString()
                                    : QStringLiteral("0 0 %1 %2").arg(s.size.width()).arg(s.size.height());

        // The drawing: from the end of the start tag to the start of the end tag (none when
        // the element closes itself). The reader checks that it is well formed on the way.
        const qint64 begin = xml.characterOffset();
        xml.skipCurrentElement();
        if (xml.hasError())
            break;
        const qsizetype close = text.lastIndexOf(QLatin1String("</"), xml.characterOffset() - 1);
        const QByteArray head = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><svg") + declarations +
                                 QStringLiteral(" width=\"") + attrs.value(QLatin1String("width")).toString().toHtmlEscaped() +
                                 QStringLiteral("\" height=\"") + attrs.value(QLatin1String("height")).toString().toHtmlEscaped() +
                                 QStringLiteral("\" viewBox=\"") + viewBox.toHtmlEscaped() + QStringLiteral("\">"))
                                    .toUtf8();
        // An ASCII file's offsets are its bytes' too: the drawing is copied from them, without
        // a conversion's spare room (the symbols stay for the life of the app).
        QByteArray converted;
        QByteArrayView drawing;
        if (close >= begin && ascii) {
            drawing = QByteArrayView(bytes.constData() + begin, close - begin);
        } else if (close >= begin) {
            converted = QStringView(text).mid(begin, close - begin).toUtf8();
            drawing = converted;
        }
        static constexpr QByteArrayView tail = "</svg>";
        s.svg.reserve(head.size() + drawing.size() + tail.size());
        s.svg.append(head).append(drawing).append(tail);

        if (sheet->symbols_.contains(s.name))
            return bad(QStringLiteral("symbol %1 twice").arg(s.name));
        sheet->order_.append(s.name);
        sheet->symbols_.insert(s.name, std::move(s));
    }
    if (xml.hasError())
        return bad(xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber()));
    return Parsed{std::move(sheet), QString()};
}

const AssetSymbol* AssetSheet::symbol(const QString& name) const
{
    const auto it = symbols_.constFind(name);
    return it == symbols_.cend() ? nullptr : &it.value();
}

QStringList AssetSheet::names() const { return order_; }

QString AssetBase::sheetPath(const QString& name)
{
    const QString shipped = QDir(Paths::applicationFolder()).filePath(QStringLiteral("images/") + name);
    if (QFile::exists(shipped))
        return shipped;
    initSheetResource();
    return QStringLiteral(":/images/") + name;
}

namespace {
AssetSheet::Parsed readSheet(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {nullptr, f.errorString() + QStringLiteral(": ") + path};
    AssetSheet::Parsed read = AssetSheet::parse(f.readAll());
    if (!read)
        read.reason = path + QStringLiteral(": ") + read.reason;
    return read;
}

// Exactly 1 means the screen scale; any other factor is taken as it is.
SpriteBitmap draw(const AssetSymbol* symbol, double scale)
{
    return SpriteBitmap(symbol, scale == 1.0 ? ScreenManager::scale() : scale);
}
}  // namespace

void AssetBase::loadSheet(const QString& name)
{
    const QString path = sheetPath(name);
    QPointer<AssetBase> self(this);
    QThreadPool::globalInstance()->start([path, self] {
        const AssetSheet::Parsed read = readSheet(path);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, read] {
                if (self)
                    self->finish(read);
            },
            Qt::QueuedConnection);
    });
}

LoadResult AssetBase::loadSheetNow(const QString& name)
{
    const AssetSheet::Parsed read = readSheet(sheetPath(name));
    if (!read) {
        LogManager::log(QStringLiteral("loadSheet: ") + read.reason);
        return LoadResult::failed(read.reason);
    }
    sheet_ = read.sheet;
    return LoadResult::done();
}

void AssetBase::finish(const AssetSheet::Parsed& read)
{
    if (!read) {
        LogManager::log(QStringLiteral("loadSheet: ") + read.reason);
        dispatch(AssetEvent(AssetEvent::ERROR, read.reason));
        return;
    }
    sheet_ = read.sheet;
    dispatch(AssetEvent(AssetEvent::COMPLETE));
}

std::optional<SpriteBitmap> AssetBase::getAsset(const QString& name, double scale) const
{
    if (!sheet_) {
        LogManager::log(QStringLiteral("getSheetItem: the graphics sheet is not loaded (%1)").arg(name));
        return std::nullopt;
    }
    const AssetSymbol* symbol = sheet_->symbol(name);
    if (!symbol) {
        LogManager::log(QStringLiteral("getSheetItem: no symbol %1").arg(name));
        return std::nullopt;
    }
    return draw(symbol, scale);
}

std::optional<ButtonAsset> AssetBase::getButtonAsset(const QString& name, double scale) const
{
    auto up = getAsset(name + QStringLiteral("_up"), scale);
    if (!up)
        return std::nullopt;
    // The pressed state is optional: a sheet without it is no fault worth a log line.
    const AssetSymbol* down = sheet_->symbol(name + QStringLiteral("_down"));
    return ButtonAsset{*up, down ? draw(down, scale) : SpriteBitmap()};
}
