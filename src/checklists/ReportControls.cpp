/*
 * Builds the column with the optional sent-report line and the send button, and turns taps on
 * either into a signal. It opens and sends nothing itself; whoever owns it connects to openTapped
 * and sendTapped.
 */
#include "checklists/ReportControls.h"

#include "checklists/ChecklistScores.h"
#include "checklists/ReportLink.h"
#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/MyButton.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ReportControls::ReportControls(const QString& sentDate, QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    const QString day = ReportLink::sentDateText(sentDate);
    // Without a readable date line_ stays null, so callers of sentLine() must check for that.
    if (!day.isEmpty()) {
        line_ = new QLabel(AppConfig::ui(msgkey::ui::Label211) + QLatin1Char(' ') + day, this);
        line_->setTextFormat(Qt::PlainText);
        line_->setAlignment(Qt::AlignCenter);
        // The colour is padded to six hex digits: 0x0000FF must become "0000ff", as a bare "ff" is
        // no valid colour.
        line_->setStyleSheet(
            QStringLiteral("color: #%1; font-weight: bold;").arg(ChecklistScores::LINK_BLUE, 6, 16, QLatin1Char('0')));
        line_->setCursor(Qt::PointingHandCursor);
        // QLabel has no clicked signal, so its mouse releases are caught in eventFilter.
        line_->installEventFilter(this);
        box->addWidget(line_);
    }
    // The app's grey touch button, as the attendance editors' Cancel, not a desktop one.
    send_ = new MyButton(0xCCCCCC, QStringLiteral("center"), this);
    send_->setObjectName(QStringLiteral("sendReport"));
    send_->setLabel(AppConfig::ui(msgkey::ui::Label206));
    send_->setTextStyle(26, true);
    send_->setMinimumHeight(Ui::px(80));
    connect(send_, &MyButton::clicked, this, &ReportControls::sendTapped);
    box->addWidget(send_, 0, Qt::AlignHCenter);
}

bool ReportControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::MouseButtonRelease)
        emit openTapped();
    return QWidget::eventFilter(watched, event);
}
