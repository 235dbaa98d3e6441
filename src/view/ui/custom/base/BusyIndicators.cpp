#include "view/ui/custom/base/BusyIndicators.h"

#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Stand-ins until the drawn spinner widgets are in the library: the same texts and places,
// without the turning ring.
namespace BusyIndicators {

namespace {
QLabel* textOf(const QWidget* w) { return w ? w->findChild<QLabel*>(QStringLiteral("busyText")) : nullptr; }
}

QWidget* makeStatusSpinner(const QString& message, bool modal, quint32 textColour)
{
    auto* w = new QWidget;
    w->setProperty("modal", modal);
    if (modal) {
        w->setAttribute(Qt::WA_StyledBackground);
        w->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,51);"));
    }
    auto* column = new QVBoxLayout(w);
    column->setAlignment(Qt::AlignCenter);
    column->setContentsMargins(Ui::px(20), 0, Ui::px(20), 0);
    if (!message.isNull()) {
        QLabel* l = Ui::plainLabel(message, w);
        l->setObjectName(QStringLiteral("busyText"));
        l->setFont(Ui::font(20));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        Ui::setTextColour(l, textColour);
        column->addWidget(l);
    }
    return w;
}

void setStatusSpinnerMessage(QWidget* spinner, const QString& message)
{
    if (QLabel* l = textOf(spinner))
        l->setText(message);
}

QString statusSpinnerMessage(const QWidget* spinner)
{
    QLabel* l = textOf(spinner);
    return l ? l->text() : QString();
}

QWidget* makeSpinnerBar(const QString& text)
{
    auto* w = new QWidget;
    Ui::setBackground(w, 0x000000);
    w->setFixedHeight(Ui::px(50));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(Ui::px(10), 0, 0, 0);
    QLabel* l = Ui::plainLabel(text, w);
    l->setObjectName(QStringLiteral("busyText"));
    l->setFont(Ui::font(17));
    Ui::setTextColour(l, 0xFFFFFF);
    row->addWidget(l);
    return w;
}

QString spinnerBarText(const QWidget* bar)
{
    QLabel* l = textOf(bar);
    return l ? l->text() : QString();
}

}  // namespace BusyIndicators
