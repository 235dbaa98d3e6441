#pragma once

#include <QWidget>

class QFrame;
class SpinnerList;

// An hour wheel ("00" to "23") and a minute wheel ("00" to "59") side by side in one
// container; the choice is read back as text. changed() reports the user's moves only.
class CustomTimePicker : public QWidget {
    Q_OBJECT
public:
    // Preset to the current hour and minute.
    explicit CustomTimePicker(QWidget* parent = nullptr);

    // Refills both wheels and selects the two-digit texts given; an empty text means the
    // current hour or minute, a text that is no entry ("7", "24") the first entry "00". The
    // selection becomes the preset timeChanged() compares with.
    void setCurrentData(const QString& hour = QString(), const QString& minute = QString());
    // "HH:NN:SS": the picked hour and minute and the clock's seconds at the reading.
    QString selectedTime() const;
    // "HH:NN": the picked hour and minute.
    QString selectedHourAndMinutes() const;
    // True while the picked hour or minute differs from the preset.
    bool timeChanged() const;
    // Caps the wheels and their container by a fifth of the container's laid-out height
    // (the number wheel's steps); hosts call it once their layout is complete.
    void updateContainerHeight();

    QFrame* spinnerListsContainer;
    SpinnerList* hourList;
    SpinnerList* minuteList;

signals:
    void changed();

private:
    int presetHour_ = 0;
    int presetMinute_ = 0;
};
