#include "core/graphics/AssetBase.h"

#include "core/graphics/AssetEvent.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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
// [opacity]> per symbol. Each nested svg is copied out as a document of its own.
std::shared_ptr<const AssetSheet> AssetSheet::parse(const QByteArray& bytes, QString* error)
{
    auto sheet = std::make_shared<AssetSheet>();
    QXmlStreamReader xml(bytes);
    auto bad = [&](const QString& why) -> std::shared_ptr<const AssetSheet> {
        if (error)
            *error = why;
        return nullptr;
    };
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg"))
        return bad(QStringLiteral("not a graphics sheet"));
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

        // Its own document: the drawing only (the opacity stays with the bitmap).
        QXmlStreamWriter w(&s.svg);
        w.writeStartDocument();
        w.writeDefaultNamespace(kSvgNs);
        w.writeStartElement(kSvgNs, QStringLiteral("svg"));
        w.writeAttribute(QStringLiteral("width"), attrs.value(QLatin1String("width")).toString());
        w.writeAttribute(QStringLiteral("height"), attrs.value(QLatin1String("height")).toString());
        w.writeAttribute(QStringLiteral("viewBox"), viewBox);
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                ++depth;
            else if (xml.isEndElement())
                --depth;
            if (depth > 0 || !xml.isEndElement())
                w.writeCurrentToken(xml);
        }
        w.writeEndElement();
        w.writeEndDocument();

        if (sheet->symbols_.contains(s.name))
            return bad(QStringLiteral("symbol %1 twice").arg(s.name));
        sheet->order_.append(s.name);
        sheet->symbols_.insert(s.name, std::move(s));
    }
    if (xml.hasError())
        return bad(xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber()));
    return sheet;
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
std::shared_ptr<const AssetSheet> readSheet(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = f.errorString() + QStringLiteral(": ") + path;
        return nullptr;
    }
    return AssetSheet::parse(f.readAll(), error);
}
}  // namespace

void AssetBase::loadSheet(const QString& name)
{
    const QString path = sheetPath(name);
    QPointer<AssetBase> self(this);
    QThreadPool::globalInstance()->start([path, self] {
        QString error;
        std::shared_ptr<const AssetSheet> sheet = readSheet(path, &error);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, sheet, error] {
                if (self)
                    self->finish(sheet, error);
            },
            Qt::QueuedConnection);
    });
}

bool AssetBase::loadSheetNow(const QString& name, QString* error)
{
    QString e;
    auto sheet = readSheet(sheetPath(name), &e);
    if (sheet)
        sheet_ = sheet;
    if (error)
        *error = e;
    return bool(sheet);
}

void AssetBase::finish(std::shared_ptr<const AssetSheet> sheet, const QString& error)
{
    if (!sheet) {
        dispatch(AssetEvent(AssetEvent::ERROR, error));
        return;
    }
    sheet_ = std::move(sheet);
    dispatch(AssetEvent(AssetEvent::COMPLETE));
}

std::optional<SpriteBitmap> AssetBase::getAsset(const QString& name, double scale) const
{
    if (!sheet_) {
        qDebug().noquote() << QStringLiteral("getSheetItem: the graphics sheet is not loaded (%1)").arg(name);
        return std::nullopt;
    }
    const AssetSymbol* symbol = sheet_->symbol(name);
    if (!symbol) {
        qDebug().noquote() << QStringLiteral("getSheetItem: no symbol %1").arg(name);
        return std::nullopt;
    }
    // Exactly 1 means the screen scale; any other factor is taken as it is.
    return SpriteBitmap(symbol, scale == 1.0 ? ScreenManager::scale() : scale);
}

std::optional<ButtonAsset> AssetBase::getButtonAsset(const QString& name, double scale) const
{
    auto up = getAsset(name + QStringLiteral("_up"), scale);
    if (!up)
        return std::nullopt;
    auto down = getAsset(name + QStringLiteral("_down"), scale);
    return ButtonAsset{*up, down ? *down : SpriteBitmap()};
}
