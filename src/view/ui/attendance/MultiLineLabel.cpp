#include "view/ui/attendance/MultiLineLabel.h"

#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/attendance/AttendanceWidgetEvent.h"
#include "view/ui/custom/base/Ui.h"

#include <QMouseEvent>

MultiLineLabel::MultiLineLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    applyFont();
    hold_.setInterval(TICK_MS);
    connect(&hold_, &QTimer::timeout, this, [this] {
        if (++ticks_ < 2)
            return;
        stopHold();
        EventDispatcher::of(this)->dispatch(ShareTextEvent(ShareTextEvent::COPY, this->text()));
    });
}

void MultiLineLabel::setFontName(const QString& family)
{
    family_ = family;
    applyFont();
}

void MultiLineLabel::setFontSize(double designSize)
{
    size_ = designSize;
    applyFont();
}

void MultiLineLabel::setPadding(double designPadding)
{
    const int p = Ui::px(designPadding);
    setContentsMargins(p, p, p, p);
}

void MultiLineLabel::applyFont()
{
    QFont f(family_.isEmpty() ? Ui::fontName() : family_);
    f.setPixelSize(std::max(1, Ui::px(size_)));
    setFont(f);
}

void MultiLineLabel::stopHold()
{
    hold_.stop();
    ticks_ = 0;
}

void MultiLineLabel::mousePressEvent(QMouseEvent* e)
{
    stopHold();
    if (e->button() == Qt::LeftButton)
        hold_.start();
    QLabel::mousePressEvent(e);
}

void MultiLineLabel::mouseReleaseEvent(QMouseEvent* e)
{
    stopHold();
    QLabel::mouseReleaseEvent(e);
}

void MultiLineLabel::mouseMoveEvent(QMouseEvent* e)
{
    stopHold();
    QLabel::mouseMoveEvent(e);
}

void MultiLineLabel::leaveEvent(QEvent* e)
{
    stopHold();
    QLabel::leaveEvent(e);
}
