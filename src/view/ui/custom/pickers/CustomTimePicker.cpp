/*
 * Builds the two wheels, fills them with two-digit texts and reads the choice back from their
 * selected indexes. The entries run from "00" upward without gaps, so an index is itself the hour
 * or minute, and reading back never looks into an entry. Filling also yields the preset indexes
 * that timeChanged() compares with, so setCurrentData() starts a new comparison.
 */
#include "view/ui/custom/pickers/CustomTimePicker.h"

#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/NumberPicker.h"
#include "view/ui/custom/pickers/SpinnerList.h"
#include "view/ui/custom/pickers/SpinnerListRenderer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTime>

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Fills the wheel with "00" up to count - 1 and selects the entry of the text (an empty
// text: `now`); the first entry when the text is none of them. Returns the index selected.
int fill(SpinnerList* wheel, int count, const QString& text, int now)
{
    QVariantList entries;
    for (int i = 0; i < count; ++i)
        entries.append(QVariantMap{{QStringLiteral("label"), twoDigits(i)}, {QStringLiteral("data"), twoDigits(i)}});
    wheel->setEntries(entries);
    // The comparison is made on the padded text: "07" selects index 7.
    const QString wanted = text.isEmpty() ? twoDigits(now) : text;
    int index = 0;
    for (int i = 0; i < count; ++i)
        if (twoDigits(i) == wanted)
            index = i;
    wheel->setSelectedIndex(index);
    return index;
}

SpinnerList* makeWheel(QWidget* parent)
{
    auto* wheel = new SpinnerList(parent);
    wheel->setFont(Ui::font(45));
    wheel->setTextAlignment(Qt::AlignCenter);
    wheel->setItemDelegate(new SpinnerListRenderer(wheel));
    return wheel;
}

}  // namespace

CustomTimePicker::CustomTimePicker(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    spinnerListsContainer = new QFrame(this);
    spinnerListsContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* inner = new QHBoxLayout(spinnerListsContainer);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    hourList = makeWheel(spinnerListsContainer);
    minuteList = makeWheel(spinnerListsContainer);
    inner->addWidget(hourList, 1);
    inner->addWidget(minuteList, 1);
    layout->addWidget(spinnerListsContainer);
    connect(hourList, &SpinnerList::changed, this, &CustomTimePicker::changed);
    connect(minuteList, &SpinnerList::changed, this, &CustomTimePicker::changed);
    // Needs both wheels in place, so it comes last.
    setCurrentData();
}

void CustomTimePicker::setCurrentData(const QString& hour, const QString& minute)
{
    // The clock is read once for both wheels: two readings around 10:59 and 11:00 could pair hour
    // 10 with minute 00.
    const QTime now = QTime::currentTime();
    presetHour_ = fill(hourList, 24, hour, now.hour());
    presetMinute_ = fill(minuteList, 60, minute, now.minute());
}

QString CustomTimePicker::selectedHourAndMinutes() const
{
    // A wheel without a selection reports a negative index, which is read as 0; indexes 9 and 5
    // give "09:05".
    return twoDigits(qMax(0, hourList->selectedIndex())) + QLatin1Char(':') + twoDigits(qMax(0, minuteList->selectedIndex()));
}

QString CustomTimePicker::selectedTime() const
{
    // Two readings of an untouched choice can differ in their seconds.
    return selectedHourAndMinutes() + QLatin1Char(':') + twoDigits(QTime::currentTime().second());
}

bool CustomTimePicker::timeChanged() const
{
    // Only indexes are compared, so turning a wheel away and back again counts as no change.
    return hourList->selectedIndex() != presetHour_ || minuteList->selectedIndex() != presetMinute_;
}

void CustomTimePicker::updateContainerHeight()
{
    // One reading of the height, taken before a cap is set, serves both wheels and keeps them
    // equally high.
    const int cap = NumberPicker::maximumWheelHeight(spinnerListsContainer->height());
    hourList->setMaximumHeight(cap);
    minuteList->setMaximumHeight(cap);
    spinnerListsContainer->setMaximumHeight(cap);
}
