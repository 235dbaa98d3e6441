#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>

class QGraphicsItem;
class QGraphicsObject;
namespace anim {
class Clip;
}

// The players' own helpers, kept apart from the app's widget toolkit.
namespace orvu {

struct Fonts {
    static const QString ARIALUNICODEMS;
    static const QString ARIAL;
};

struct Language {
    static const QString CHINESE;
    static const QString DEFAULT;
    static const QString COMMON;
};

class Manager {
public:
    // b / d when a / b > c / d, else a / c: with (height, width, refHeight, refWidth) the
    // largest factor at which the reference board fits in the space.
    static double getScale(double a, double b, double c, double d);
    // The factor at which the board covers the whole space.
    static double getScale2(double a, double b, double c, double d);
    static bool toBoolean(const QString& text) { return text == QLatin1String("1"); }
    // Enabled or not: the object's enabled state, its pointer input and its alpha (1 or 0.5).
    static void enableButton(QGraphicsObject* object, bool enabled);
    // Removes (and deletes) every child, first child first.
    static void cleanContent(QGraphicsItem* item);
    // A new instance of the clip's symbol with its transform and colour transform.
    static anim::Clip* duplicateMovieClip(const anim::Clip* clip);
    static bool hasEmbeddedFont(const QString& name);
    static bool isAndroid();
    static bool isIOS();
    static bool isBlackBerry() { return false; }
    static bool isMobile() { return isAndroid() || isIOS() || isBlackBerry(); }
};

class OrvuScreenManager {
public:
    static void init(double height, double width, double refHeight, double refWidth);
    static int width();
    static int height();
    static QRectF viewPort();
    static double screenScaleFactor();
    static double getScale(double a, double b, double c, double d) { return Manager::getScale(a, b, c, d); }
    static double getScale2(double a, double b, double c, double d) { return Manager::getScale2(a, b, c, d); }
    // A refWidth x refHeight box fitted into width x height and centred (whole-pixel offsets).
    static QRectF getScreenRect(double width, double height, double refWidth, double refHeight);
    static void reset();  // tests
};

struct OrvuTextFormat {
    QString font;
    int size = 12;
    QColor color;
    Qt::Alignment align = Qt::AlignLeft;
    bool italic = false;
};

class OrvuTextManager {
public:
    static constexpr int CHINESE_ADD_SIZE = 7;
    // The size is cut to whole points; "Chinese" uses its own face (plus 7 points when asked),
    // "Common" the Unicode face, anything else Arial (bold through the face's name).
    static OrvuTextFormat getTextFormat(const QColor& color, double size, Qt::Alignment align = Qt::AlignLeft, bool bold = false,
                                        const QString& language = {}, bool addChineseSize = true);
};

// A downloaded picture, read only when its pixels are within the animation limits' bound.
std::optional<QImage> decodePicture(const QByteArray& bytes);

}  // namespace orvu
