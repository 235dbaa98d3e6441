/*
 * Small helpers shared by the players: picture decoding, fit and cover factors, the state and
 * children of graphics items, font and platform checks, and text formats. The screen functions
 * share one record, which init fills, the getters read and reset puts back to its defaults. A
 * getter called before init therefore sees a zero size and a factor of 1.
 */
#include "players/PlayerLibrary.h"

#include "animation/Clip.h"
#include "animation/SwfLimits.h"
#include "platform/DeviceServices.h"

#include <QBuffer>
#include <QImageReader>

#include <QFontDatabase>
#include <QGraphicsObject>

#include <cmath>

const QString orvu::Fonts::ARIALUNICODEMS = QStringLiteral("ARIALUNICODEMS");
const QString orvu::Fonts::ARIAL = QStringLiteral("Arial");
const QString orvu::Language::CHINESE = QStringLiteral("Chinese");
const QString orvu::Language::DEFAULT = QStringLiteral("Default");
const QString orvu::Language::COMMON = QStringLiteral("Common");

namespace orvu {

std::optional<QImage> decodePicture(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asks the reader for the size before any pixels are decoded, so an oversized picture is
    // refused without a bitmap being made for it. Bytes whose size the reader cannot tell, empty
    // ones among them, are refused too.
    const QSize size = reader.size();
    // Widened before the product: 65536 by 65536 is 4294967296, more than an int holds.
    if (!size.isValid() || qsizetype(size.width()) * size.height() > anim::defaultLimits().maxBitmapPixels)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

// With (500, 1000, 800, 1280), 0.5 is not above 0.625, so the result is 500 / 800 = 0.625; the
// other ratio, 1000 / 1280 = 0.78, would overflow the height. b, c and d must not be zero.
double Manager::getScale(double a, double b, double c, double d) { return a / b > c / d ? b / d : a / c; }

double Manager::getScale2(double a, double b, double c, double d) { return a / b > c / d ? a / c : b / d; }

void Manager::enableButton(QGraphicsObject* object, bool enabled)
{
    if (!object)
        return;
    object->setEnabled(enabled);
    object->setAcceptedMouseButtons(enabled ? Qt::AllButtons : Qt::NoButton);
    object->setAcceptHoverEvents(enabled);
    // Reaches direct children only, and enabling gives them all buttons whatever they took before.
    for (QGraphicsItem* child : object->childItems())
        child->setAcceptedMouseButtons(enabled ? Qt::AllButtons : Qt::NoButton);
    object->setOpacity(enabled ? 1.0 : 0.5);
}

void Manager::cleanContent(QGraphicsItem* item)
{
    if (!item)
        return;
    // A deleted child takes itself out of its parent, so the loop walks a copy of the list.
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children)
        delete child;
}

anim::Clip* Manager::duplicateMovieClip(const anim::Clip* clip) { return clip ? clip->duplicate() : nullptr; }

// An exact match of the family name; installed system fonts count as well as those the app added.
bool Manager::hasEmbeddedFont(const QString& name) { return QFontDatabase::families().contains(name); }

bool Manager::isAndroid() { return DeviceServices::os() == DeviceOs::Android; }

bool Manager::isIOS() { return DeviceServices::os() == DeviceOs::IOS; }

namespace {
struct ScreenState {
    int width = 0;
    int height = 0;
    QRectF viewPort;
    double factor = 1;
};
ScreenState& screen()
{
    static ScreenState s;
    return s;
}
}  // namespace

void OrvuScreenManager::init(double height, double width, double refHeight, double refWidth)
{
    ScreenState& s = screen();
    s.width = int(width);
    s.height = int(height);
    s.viewPort = QRectF(0, 0, width, height);
    // Height goes before width here, as in init's own parameters; swapping one pair would pick the
    // wrong side as the limit.
    s.factor = Manager::getScale(height, width, refHeight, refWidth);
}

int OrvuScreenManager::width() { return screen().width; }
int OrvuScreenManager::height() { return screen().height; }
QRectF OrvuScreenManager::viewPort() { return screen().viewPort; }
double OrvuScreenManager::screenScaleFactor() { return screen().factor; }
void OrvuScreenManager::reset() { screen() = ScreenState(); }

QRectF OrvuScreenManager::getScreenRect(double width, double height, double refWidth, double refHeight)
{
    // 1280 x 800 in 1024 x 769 gives min(0.8, 0.96) = 0.8, a box of 1024 x 640 at (0, 64): the
    // offset 64.5 is cut, the box's size is not.
    const double s = qMin(width / refWidth, height / refHeight);
    const double w = refWidth * s, h = refHeight * s;
    return QRectF(std::trunc((width - w) / 2), std::trunc((height - h) / 2), w, h);
}

OrvuTextFormat OrvuTextManager::getTextFormat(const QColor& color, double size, Qt::Alignment align, bool bold,
                                              const QString& language, bool addChineseSize)
{
    OrvuTextFormat f;
    f.color = color;
    f.align = align;
    // Cut before the Chinese addition: 20.7 becomes 20, then 27. Bold matters only in the last
    // branch, which also takes an empty language.
    f.size = int(std::trunc(size));
    if (language == Language::CHINESE) {
        f.font = QStringLiteral("KaiTi_GB2312");
        if (addChineseSize)
            f.size += CHINESE_ADD_SIZE;
    } else if (language == Language::COMMON) {
        f.font = QStringLiteral("Arial Unicode MS");
    } else {
        f.font = bold ? QStringLiteral("Arial Bold") : QStringLiteral("Arial");
    }
    return f;
}

}  // namespace orvu
