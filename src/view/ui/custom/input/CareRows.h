#pragma once

#include <QString>
#include <QWidget>

class CustomTimePicker;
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
