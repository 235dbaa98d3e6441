#include "checklists/ReportControls.h"

#include "checklists/ChecklistScores.h"
#include "checklists/ReportLink.h"
#include "core/config/AppConfig.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

ReportControls::ReportControls(const QString& sentDate, QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    const QString day = ReportLink::sentDateText(sentDate);
    if (!day.isEmpty()) {
        line_ = new QLabel(AppConfig::ui(QStringLiteral("Label211")) + QLatin1Char(' ') + day, this);
        line_->setTextFormat(Qt::PlainText);
        line_->setAlignment(Qt::AlignCenter);
        line_->setStyleSheet(QStringLiteral("color: #%1; font-weight: bold;").arg(ChecklistScores::LINK_BLUE, 6, 16, QLatin1Char('0')));
        line_->setCursor(Qt::PointingHandCursor);
        line_->installEventFilter(this);
        box->addWidget(line_);
    }
    send_ = new QPushButton(AppConfig::ui(QStringLiteral("Label206")), this);
    send_->setObjectName(QStringLiteral("sendReport"));
    send_->setStyleSheet(QStringLiteral("background: #CCCCCC; font-weight: bold; padding: 8px 24px;"));
    connect(send_, &QPushButton::clicked, this, &ReportControls::sendTapped);
    box->addWidget(send_, 0, Qt::AlignHCenter);
}

bool ReportControls::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == line_ && event->type() == QEvent::MouseButtonRelease)
        emit openTapped();
    return QWidget::eventFilter(watched, event);
}
