#pragma once

#include "dailylog/DailyLogStates.h"
#include "modules/ModuleScreen.h"
#include "picking/AttachmentReceiver.h"

class DailyLogDateSelection;
class DailyLogList;
class DailyLogMessage;
class DailyLogTagSelection;
class DailyLogTypeSelection;

// The daily-log screen: the day list (state 0), the type list (1), the composer (2), the tag
// screen (3) and the date screen (4), each made the first time its state is chosen and kept.
// A picked file goes to the composer.
class DailyLogView : public ModuleScreen, public AttachmentReceiver {
    Q_OBJECT
public:
    explicit DailyLogView(QWidget* parent = nullptr);

    void addAttachmentToList(const QString& file) override;

    // The panels once made, else null.
    DailyLogList* dailyLogList() const;
    DailyLogTypeSelection* typeSelection() const;
    DailyLogMessage* composer() const;
    DailyLogTagSelection* tagSelection() const;
    DailyLogDateSelection* dateSelection() const;
};
