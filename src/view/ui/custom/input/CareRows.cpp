/*
 * Builds the parts from which care forms and care lists are put together: labelled rows, drop-down
 * helpers, text labels, a row background and category tabs. careRow() lays out the frame that both
 * row classes here use, each passing itself as the row. A drop-down choice travels as a map with a
 * label and a code under "data": careOptions() makes these maps, while careCode() and
 * selectCareCode() read them back, so all three must agree on the key names.
 */
#include "view/ui/custom/input/CareRows.h"

#include "core/config/AppConfig.h"
#include "core/config/MessageList.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/CustomTimePicker.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/text/OutsideText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Puts a new layout on the row, which must not have one yet, and returns that same row. The
// control is taken over as the row's child; labelOut may be null when the caller does not need the
// label.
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
    // Only a null text picks the default label; an empty text that is not null is shown as it is.
    careRow(text.isNull() ? AppConfig::ui(msgkey::ui::Label114) : text, customTimePicker, this, Qt::AlignVCenter, &label_);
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
    careRow(AppConfig::ui(msgkey::ui::Label115), input_, this, Qt::AlignTop);
    // This must follow careRow(), which creates the layout and sets margins of its own; here the
    // foot gets 5 as well.
    layout()->setContentsMargins(Ui::px(10), 0, Ui::px(10), Ui::px(5));
    setFixedHeight(Ui::px(120));
}

QString RoutineCareRemarksGroup::getRemarks() const
{
    const QString t = input_->toPlainText();
    return t.isEmpty() ? QString(QLatin1String("")) : t;
}

void RoutineCareRemarksGroup::clearRemarks() { input_->clear(); }

QVariantList careOptions(const MessageList& list, const QList<QLatin1String>& keys, const QStringList& codes)
{
    QVariantList out;
    // Keys and codes pair up by position and the shorter list ends the loop: three keys with two
    // codes give two options.
    for (int i = 0; i < keys.size() && i < codes.size(); ++i)
        out << QVariantMap{{QStringLiteral("label"), list.text(keys.at(i))}, {QStringLiteral("data"), codes.at(i)}};
    return out;
}

MyDropDownList* careDropDown(QWidget* parent)
{
    auto* d = new MyDropDownList(parent);
    d->setFont(Ui::font(30));
    d->setBorderWidth(1);
    d->setFixedHeight(Ui::px(60));
    return d;
}

// An item that holds no such map falls through the conversions to an empty string.
QString careCode(const MyDropDownList* list) { return list->selectedItem().toMap().value(QStringLiteral("data")).toString(); }

// The loop does not stop at a match, so with duplicate codes the last one stays selected. A code
// that is not in the list leaves the selection as it was.
void selectCareCode(MyDropDownList* list, const QString& wanted)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toMap().value(QStringLiteral("data")).toString() == wanted)
            list->setSelectedIndex(i);
}

// Day 14 gives week2 and day 15 week3; days 29 to 31 stay in week4.
QString careMenuWeek(int day) { return QStringLiteral("week%1").arg(day <= 7 ? 1 : day <= 14 ? 2 : day <= 21 ? 3 : 4); }

QLabel* careEmptyLine(QWidget* parent) { return Ui::emptyNote(AppConfig::sys(msgkey::sys::Text64), parent); }

QLabel* careTextLine(const QString& text, bool bold, QWidget* parent)
{
    QLabel* l = OutsideText::wrappedLabel(text, parent);
    l->setFont(Ui::font(22, bold));
    return l;
}

QLabel* careNoteLink(const QString& remarks, QWidget* parent)
{
    // Our own markup only: the parents' and teachers' text is escaped.
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setFont(Ui::font(21));
    // All three texts go in through one arg() call, so a "%1" typed in the remarks is not taken
    // for a placeholder. The remarks are escaped before their line breaks become <br>, or those
    // tags would be escaped too.
    l->setText(QStringLiteral("<b>%1:</b> %2 <span style=\"color:#996633\">[%3..]</span>")
                   .arg(AppConfig::ui(msgkey::ui::Label179).toHtmlEscaped(),
                        OutsideText::shown(remarks).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                        AppConfig::ui(msgkey::ui::Label180).toHtmlEscaped()));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

void paintCareRow(QWidget* row, bool yellow)
{
    // A painter on a widget works only during that widget's paint event, so call this from the
    // row's paintEvent(). The rule is drawn after the fill, which would otherwise cover it.
    QPainter p(row);
    if (yellow)
        p.fillRect(row->rect(), Ui::colour(0xFFF9D9));
    p.fillRect(QRect(0, row->height() - 1, row->width(), 1), Ui::colour(0xCCCCCC));
}

CareCategoryItem::CareCategoryItem(const QString& code, const QString& icon, QWidget* parent) : QWidget(parent), code_(code)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    icon_ = Ui::plainLabel({}, this);
    icon_->setAlignment(Qt::AlignCenter);
    icon_->setPixmap(Assets::bitmap(icon));
    box->addWidget(icon_);
}

// Changes this tab alone and emits nothing: whoever holds the tabs must unselect the previous one.
void CareCategoryItem::setSelectedItem(bool on)
{
    selected_ = on;
    update();
}

void CareCategoryItem::setSeparator(bool on)
{
    separator_ = on;
    update();
}

void CareCategoryItem::setLeadingLine(bool on)
{
    leading_ = on;
    update();
}

void CareCategoryItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!selected_)
        p.fillRect(QRect(0, height() - 1, width(), 1), Qt::black);
    if (separator_)
        p.fillRect(QRect(width() - 1, 0, 1, height()), Qt::black);
    if (leading_)
        p.fillRect(QRect(0, 0, 1, height()), Qt::black);
}

void CareCategoryItem::mouseReleaseEvent(QMouseEvent* event)
{
    // The release also comes here when the finger has slid off the tab, and then it is no tap. The
    // tab does not select itself; that is left to the listener.
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}
