/*
 * Paints the loading picture directly on the window until setContent lays a root view over it, and
 * keeps two facts for the code that opened it: whether a frame was painted and whether it was
 * closed while empty.
 */
#include "start/StartWindow.h"

#include "start/StartScreen.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

StartWindow::StartWindow(const QSize& size, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("startWindow"));
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole rect
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(StartScreen::MINIMUM_SIZE);
    resize(size);
}

void StartWindow::setContent(QWidget* content)
{
    content_ = content;
    StartScreen::releaseLogos(paintedLogos_);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(content);
}

void StartWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(StartScreen::BACKGROUND));
    if (!content_) {
        // Where the loading screen puts its logo, at the scale it will be built at.
        const QRect area = StartScreen::screenArea(size());
        const double scale = StartScreen::scaleFor(size());
        const QPixmap logo = StartScreen::logo(false, scale);  // drawn once, then from the cache
        // A resize can change the scale and so the key; each distinct key is noted once for
        // setContent to release.
        if (const QString key = StartScreen::logoKey(false, scale); !paintedLogos_.contains(key))
            paintedLogos_.append(key);
        const int top = area.top() + int(std::lround(StartScreen::LOGO_TOP * scale));
        p.drawPixmap(area.left() + (area.width() - logo.width()) / 2, top, logo);
    }
    // The flag is set before the signal, so a slot that asks hasPainted() gets true.
    if (!painted_) {
        painted_ = true;
        emit firstPainted();
    }
}

void StartWindow::closeEvent(QCloseEvent* event)
{
    if (!content_)
        closedEarly_ = true;
    QWidget::closeEvent(event);
}
