#include "start/StartScreen.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

static void initStartResources() { Q_INIT_RESOURCE(start); }

namespace StartScreen {

double fitScale(double availableHeight, double availableWidth, double contentHeight, double contentWidth)
{
    if (availableWidth <= 0 || contentWidth <= 0 || contentHeight <= 0)
        return 1.0;
    // Taller than the design: the width decides; otherwise the whole height must fit.
    if (availableHeight / availableWidth > contentHeight / contentWidth)
        return availableWidth / contentWidth;
    return availableHeight / contentHeight;
}

double scaleFor(const QSize& window)
{
    const QSize usable = window.expandedTo(MINIMUM_SIZE);
    return fitScale(usable.height(), usable.width(), DESIGN_HEIGHT, DESIGN_WIDTH);
}

QRect screenArea(const QSize& window)
{
    const double scale = scaleFor(window);
    const QSize area(int(std::lround(DESIGN_WIDTH * scale)), int(std::lround(DESIGN_HEIGHT * scale)));
    return QRect(QPoint((window.width() - area.width()) / 2, (window.height() - area.height()) / 2), area);
}

namespace {
QStringList& drawnLogos()
{
    static QStringList keys;
    return keys;
}
}  // namespace

QString logoKey(bool pellan, double scale) { return QStringLiteral("start-logo-%1-%2").arg(pellan).arg(scale, 0, 'g', 17); }

QPixmap logo(bool pellan, double scale)
{
    // Kept where both the start-up program and the app find it: the loading screen shows the
    // picture the start-up window drew, without drawing it again.
    const QString key = logoKey(pellan, scale);
    // Noted also when found: what the start-up program drew, the app's list then holds too.
    if (!drawnLogos().contains(key))
        drawnLogos().append(key);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    initStartResources();
    QSvgRenderer renderer(pellan ? QStringLiteral(":/start/pellan_logo.svg") : QStringLiteral(":/start/lintra_logo.svg"));
    const QSize size(int(std::lround(renderer.defaultSize().width() * scale)),
                     int(std::lround(renderer.defaultSize().height() * scale)));
    pixmap = QPixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void releaseLogos() { releaseLogos(drawnLogos()); }

void releaseLogos(QStringList& keys)
{
    for (const QString& key : std::as_const(keys))
        QPixmapCache::remove(key);
    keys.clear();
}

}  // namespace StartScreen
