#include "view/ui/custom/input/CareRows.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

QWidget* careRow(const QString& text, QWidget* control, QWidget* row, Qt::Alignment labelAlign, QLabel** labelOut)
{
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
    box->setSpacing(Ui::px(10));
    QLabel* label = Ui::plainLabel(text, row);
    label->setFont(Ui::font(25));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | labelAlign);
    box->addWidget(label, 35);
    control->setParent(row);
    box->addWidget(control, 65);
    if (labelOut)
        *labelOut = label;
    return row;
}

RoutineCareTimeGroup::RoutineCareTimeGroup(const QString& text, QWidget* parent) : QWidget(parent)
{
    customTimePicker = new CustomTimePicker(this);
    careRow(text.isNull() ? AppConfig::ui(QStringLiteral("Label114")) : text, customTimePicker, this, Qt::AlignVCenter,
            &label_);
    connect(customTimePicker, &CustomTimePicker::changed, this, &RoutineCareTimeGroup::changed);
}

void RoutineCareTimeGroup::setTimePickerCurrentData(const QString& hour, const QString& minute)
{
    customTimePicker->setCurrentData(hour, minute);
}

QString RoutineCareTimeGroup::selectedTime() const { return customTimePicker->selectedTime(); }
QString RoutineCareTimeGroup::hourAndMinutes() const { return customTimePicker->selectedHourAndMinutes(); }
bool RoutineCareTimeGroup::timeChanged() const { return customTimePicker->timeChanged(); }

RoutineCareRemarksGroup::RoutineCareRemarksGroup(QWidget* parent) : QWidget(parent)
{
    input_ = new QPlainTextEdit(this);
    input_->setFont(Ui::font(25));
    careRow(AppConfig::ui(QStringLiteral("Label115")), input_, this, Qt::AlignTop);
    layout()->setContentsMargins(Ui::px(10), 0, Ui::px(10), Ui::px(5));
    setFixedHeight(Ui::px(120));
}

QString RoutineCareRemarksGroup::getRemarks() const
{
    const QString t = input_->toPlainText();
    return t.isEmpty() ? QString(QLatin1String("")) : t;
}

void RoutineCareRemarksGroup::clearRemarks() { input_->clear(); }
