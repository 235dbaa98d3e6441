#include "platform/desktop/DesktopToast.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

DesktopToast::~DesktopToast()
{
    // Widgets may only go while the application object is there.
    if (label_ && QApplication::instance())
        delete label_.data();
}

void DesktopToast::showMessage(const QString& text)
{
    if (label_)
        label_->deleteLater();
    auto* label = new QLabel;
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(30, 30, 30, 220); color: white;"
                       " border-radius: 8px; padding: 10px 16px; }"));
    label->setText(text);

    QRect area;
    if (QWidget* w = QApplication::activeWindow())
        area = w->frameGeometry();
    else if (QScreen* s = QApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        label->setMaximumWidth(std::max(120, area.width() * 4 / 5));
    label->adjustSize();
    if (area.isValid())
        label->move(area.center() - label->rect().center());
    label->show();
    QTimer::singleShot(SHOW_MS, label, &QLabel::close);
    label_ = label;
}
