#include "modules/DetailsBody.h"

#include "attachments/rows/AttachmentDisplayCommonView.h"
#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "modules/AcknowledgementOption.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/text/TextDisplay.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

DetailsBody::DetailsBody(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::enableKineticScrolling(this);
    auto* column = new QWidget;
    column_ = new QVBoxLayout(column);
    text_ = new TextDisplay(Ui::px(24), true, Ui::px(10));
    column_->addWidget(text_);
    attachments_ = new AttachmentDisplayCommonView;
    column_->addWidget(attachments_);
    column_->addStretch(1);
    setWidget(column);
    rescale();
}

void DetailsBody::rescale()
{
    column_->setContentsMargins(0, 0, 0, Ui::px(20));
    column_->setSpacing(Ui::px(10));
    if (text_->fontSize() != Ui::px(24)) {
        auto* text = new TextDisplay(Ui::px(24), true, Ui::px(10));
        delete column_->replaceWidget(text_, text);
        delete text_;
        text_ = text;
    }
    attachments_->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
}

void DetailsBody::clear()
{
    text_->clear();
    attachments_->clear();
    delete optionLine_;
    optionLine_ = nullptr;
    delete optionLabel_;
    optionLabel_ = nullptr;
    delete cutOffLabel_;
    cutOffLabel_ = nullptr;
}

void DetailsBody::showBody(const QString& content, const QString& calendarTitle, const AttachmentList& files)
{
    text_->setText(content, calendarTitle);
    attachments_->setFontSize(24);
    attachments_->setHasBackground(true);
    attachments_->setAttachmentList(files);
}

void DetailsBody::showOption(int optionId, const QString& word, const QString& cutOffDate)
{
    optionLine_ = new QWidget;
    optionLine_->setFixedHeight(std::max(1, Ui::px(2)));
    Ui::setBackground(optionLine_, 0x000000);
    optionLabel_ = Ui::plainLabel(AcknowledgementOption::optionText(optionId, word));
    optionLabel_->setFont(Ui::font(24));
    optionLabel_->setWordWrap(true);
    optionLabel_->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
    const int at = column_->indexOf(attachments_) + 1;
    column_->insertWidget(at, optionLine_);
    column_->insertWidget(at + 1, optionLabel_);
    // Without a cut-off day there is nothing to reply by: no clause at all.
    const QString day = cutOffDay(cutOffDate);
    if (day.isEmpty())
        return;
    cutOffLabel_ = Ui::plainLabel(QStringLiteral("(%1 %2)").arg(AppConfig::ui(msgkey::ui::Label104), day));
    cutOffLabel_->setFont(Ui::font(24));
    cutOffLabel_->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
    column_->insertWidget(at + 2, cutOffLabel_);
}

QString DetailsBody::cutOffDay(const QString& cutOffDate)
{
    const std::optional<QDate> day = DateTimeManager::readDate(cutOffDate);
    if (!day || !day->isValid())
        return {};
    if (AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE)
        return QStringLiteral("%1日%2月%3年").arg(day->day()).arg(day->month()).arg(day->year() % 100, 2, 10, QLatin1Char('0'));
    static const QStringList months{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1-%2-%3")
        .arg(day->day(), 2, 10, QLatin1Char('0'))
        .arg(months.at(day->month() - 1))
        .arg(day->year() % 100, 2, 10, QLatin1Char('0'));
}
