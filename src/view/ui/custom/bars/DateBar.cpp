#include "view/ui/custom/bars/DateBar.h"

#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/DatePickerPopup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

DateBar::DateBar(QWidget* parent) : QWidget(parent), date_(QDate::currentDate())
{
    setAutoFillBackground(true);
    Ui::setBackground(this, 0x000000);
    auto* row = new QHBoxLayout(this);
    const int pad = Ui::px(20);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(0);
    previous_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_left"), ScreenManager::scale()), this);
    next_ = new ButtonIcon(Assets::button(QStringLiteral("Nav_right"), ScreenManager::scale()), this);
    label_ = Ui::plainLabel({}, this);
    label_->setFont(Ui::font(30));
    label_->setAlignment(Qt::AlignCenter);
    Ui::setTextColour(label_, 0xFFFFFF);
    label_->installEventFilter(this);
    row->addWidget(previous_);
    row->addStretch(1);
    row->addWidget(label_, 2);
    row->addStretch(1);
    row->addWidget(next_);
    if (previous_->icon())
        connect(previous_->icon(), &QAbstractButton::clicked, this, &DateBar::previousDay);
    if (next_->icon())
        connect(next_->icon(), &QAbstractButton::clicked, this, &DateBar::nextDay);
    refresh();
}

bool DateBar::accepts(const QDate& date) const
{
    return date.isValid() && (!first_.isValid() || date >= first_) && (!last_.isValid() || date <= last_);
}

bool DateBar::setDate(const QDate& date)
{
    if (!accepts(date))
        return false;
    date_ = date;
    refresh();
    return true;
}

void DateBar::setBounds(const QDate& first, const QDate& last)
{
    first_ = first;
    last_ = last;
    if (first_.isValid() && last_.isValid() && last_ < first_)
        last_ = first_;
    if (first_.isValid() && date_ < first_)
        date_ = first_;
    if (last_.isValid() && date_ > last_)
        date_ = last_;
    refresh();
}

void DateBar::setToday(const QDate& today)
{
    today_ = today;
    refresh();
}

QDate DateBar::today() const { return today_.isValid() ? today_ : QDate::currentDate(); }

void DateBar::setNavigationEnabled(bool enabled)
{
    navigationEnabled_ = enabled;
    refresh();
}

void DateBar::setBackgroundColour(quint32 rgb) { Ui::setBackground(this, rgb); }

void DateBar::previousDay() { step(-1); }

void DateBar::nextDay() { step(1); }

void DateBar::step(int days)
{
    // By the calendar, not by 24 hours: a day with a clock change is still one day.
    if (navigationEnabled_)
        pick(date_.addDays(days));
}

void DateBar::pick(const QDate& date)
{
    if (date == date_ || !setDate(date))
        return;
    emit dateChanged(date_);
}

void DateBar::openPicker()
{
    if (!navigationEnabled_ || picker_ || !window())
        return;
    picker_ = new DatePickerPopup(date_, first_, last_, today());
    connect(picker_, &DatePickerPopup::picked, this, &DateBar::pick);
    picker_->open(window());
}

QString DateBar::labelFor(const QDate& date, const QDate& today)
{
    const bool chinese = AppConfig::selectedLanguage() == AppConfig::CHINESE_LANGUAGE;
    const QString text = DateTimeManager::formatDateToString(chinese ? QStringLiteral("D日M月YY年") : QStringLiteral("DD-MMM-YY"),
                                                             QDateTime(date, QTime(12, 0)));
    if (date != today)
        return text;
    return AppConfig::ui(msgkey::ui::Label49) + QStringLiteral(" (") + text + QLatin1Char(')');
}

QDate DateBar::showUpToToday(const QDate& day)
{
    const QDate today = QDate::currentDate();
    setBounds(QDate(), today);
    setToday(today);
    setDate(day);
    return today;
}

QString DateBar::text() const { return label_->text(); }

void DateBar::refresh()
{
    label_->setText(labelFor(date_, today()));
    previous_->setEnabled(navigationEnabled_ && accepts(date_.addDays(-1)));
    next_->setEnabled(navigationEnabled_ && accepts(date_.addDays(1)));
}

bool DateBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        openPicker();
    return QWidget::eventFilter(watched, event);
}

DatePickerPopup* DateBar::picker() const { return picker_; }
