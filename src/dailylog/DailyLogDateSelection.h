#pragma once

#include "dailylog/DailyLog.h"
#include "dailylog/DailyLogHeader.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QDateTime>
#include <QString>

class Calendar;
class CustomTimePicker;
class ImageButton;
class ModuleScreen;
class QCheckBox;
class QLabel;
class QVBoxLayout;

// The date screen (state 4): the month calendar with its month steps, the hour and minute, and
// whether the principal is told; Save keeps a draft, Send publishes. The date-time goes into
// the log (or its update) at every pick, with 00 as the seconds. Raises DailyLogEvent TAG and
// SAVE_LOG (the log) and AttachmentEvent SELECT_ATTACHMENT on itself.
class DailyLogDateSelection : public ViewPanel {
    Q_OBJECT
public:
    DailyLogDateSelection(ModuleScreen* screen, QWidget* group, int state);
    void createHeader() override;

    // Sets the screen up for the log (a new calendar whose today is now).
    void setDailyLog(const DailyLog& log, int updateIndex, const QDateTime& now = QDateTime::currentDateTime());
    const DailyLog& dailyLog() const { return log_; }
    // The day and time picked now (the device's clock) as the server's date-time,
    // "YYYY-MM-DD HH:MM:SS" in its zone; the seconds are 00 in every zone of whole minutes.
    QString pickedDateTime() const;

    Calendar* calendar() const { return calendar_; }
    CustomTimePicker* timePicker() const { return time_; }
    QCheckBox* notifyBox() const { return notify_; }
    ImageButton* backMonth() const { return backMonth_; }
    ImageButton* forwardMonth() const { return forwardMonth_; }
    QLabel* monthTitle() const { return monthTitle_; }
    DailyLogHeader* header() const { return header_; }
    void stepMonth(bool forward);
    void press(int publishOrDraft);

private:
    void writeDateTime();
    void updateForward();
    bool isUpdate() const;

    DailyLogHeader* header_;
    QWidget* calendarBox_;
    QVBoxLayout* calendarBoxLayout_;
    QLabel* monthTitle_;
    ImageButton* backMonth_;
    ImageButton* forwardMonth_;
    Calendar* calendar_ = nullptr;
    CustomTimePicker* time_;
    QCheckBox* notify_;
    DailyLog log_;
    int updateIndex_ = 0;
    QDateTime now_;
};
