#pragma once

#include "core/config/MessageKey.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <initializer_list>

class CustomTimePicker;
class MessageList;
class MyDropDownList;
class QLabel;
class QPlainTextEdit;

// The labelled rows of the care modules' forms: a label right-aligned in 35% of the row
// (font size 25), its control in the rest.

// A time row around the hour and minute wheels (label: the text given, uiMsg Label114 when none).
class RoutineCareTimeGroup : public QWidget {
    Q_OBJECT
public:
    explicit RoutineCareTimeGroup(const QString& label = QString(), QWidget* parent = nullptr);

    // Two-digit texts; an empty one means now. Becomes the preset timeChanged compares with.
    void setTimePickerCurrentData(const QString& hour = QString(), const QString& minute = QString());
    // "HH:NN:SS", the seconds of the moment of reading.
    QString selectedTime() const;
    // "HH:NN".
    QString hourAndMinutes() const;
    bool timeChanged() const;
    QLabel* label() const { return label_; }

    CustomTimePicker* customTimePicker;

signals:
    void changed();

private:
    QLabel* label_;
};

// A multi-line remarks row (label uiMsg Label115), 120 high, unlimited text.
class RoutineCareRemarksGroup : public QWidget {
    Q_OBJECT
public:
    explicit RoutineCareRemarksGroup(QWidget* parent = nullptr);
    // The text as typed, "" when empty.
    QString getRemarks() const;
    void clearRemarks();
    QPlainTextEdit* input() const { return input_; }

private:
    QPlainTextEdit* input_;
};

// The row frame both use (and the care forms' own rows): the label and its control.
QWidget* careRow(const QString& label, QWidget* control, QWidget* parent, Qt::Alignment labelAlign = Qt::AlignVCenter,
                 QLabel** labelOut = nullptr);

// The care forms' drop-downs: options are {label, data} pairs (the label a text of `list`, the
// data the code sent); font 30, 60 high, a light grey border, not editable.
QVariantList careOptions(const MessageList& list, const QList<QLatin1String>& keys, const QStringList& codes);
template <class List>
QVariantList careOptions(const MessageList& list, std::initializer_list<MessageKey<List>> keys, const QStringList& codes)
{
    QList<QLatin1String> names;
    for (const MessageKey<List> key : keys)
        names << key.name();
    return careOptions(list, names, codes);
}
MyDropDownList* careDropDown(QWidget* parent);
// The code of the chosen option; choosing by code raises nothing.
QString careCode(const MyDropDownList* list);
void selectCareCode(MyDropDownList* list, const QString& code);
// The menu week ("week1" to "week4") of a day of the month: 1-7, 8-14, 15-21, 22 on.
QString careMenuWeek(int dayOfMonth);
// The care lists' no-records line (sysMsg Text64), centred.
QLabel* careEmptyLine(QWidget* parent);
// One line of a care record row: plain text, font 22 (bold when asked), wrapped.
QLabel* careTextLine(const QString& text, bool bold, QWidget* parent);
// A child's note in a care list: "<b>uiMsg Label179:</b> the remarks [uiMsg Label180..]",
// the remarks as plain text (line breaks kept), font 21, wrapped.
QLabel* careNoteLink(const QString& remarks, QWidget* parent);
// A care list row's background: pale yellow for the teacher's own note, a grey rule at its foot.
void paintCareRow(QWidget* row, bool yellow);

// One tab of a care record screen: the icon of its category, a line under it while not
// selected, a separator on its right when asked for and one on its left for the first tab.
class CareCategoryItem : public QWidget {
    Q_OBJECT
public:
    CareCategoryItem(const QString& code, const QString& icon, QWidget* parent = nullptr);
    const QString& categoryItem() const { return code_; }
    bool selectedItem() const { return selected_; }
    void setSelectedItem(bool on);
    void setSeparator(bool on);
    bool separator() const { return separator_; }
    void setLeadingLine(bool on);

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString code_;
    QLabel* icon_;
    bool selected_ = false;
    bool separator_ = false;
    bool leading_ = false;
};
