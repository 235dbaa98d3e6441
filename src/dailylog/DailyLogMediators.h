#pragma once

#include "framework/Mediator.h"

#include <QPointer>

class AttachmentEvent;
class ConfirmationPopup;
class DailyLogDateSelection;
class DailyLogEvent;
class DailyLogList;
class DailyLogMessage;
class DailyLogModel;
class DailyLogTagSelection;
class DailyLogTypeSelection;
class DailyLogView;
struct DailyLog;

// The daily-log screen: opens on its list with the selected class; a class switch empties the
// list and adds the new class to the log being written, then reloads the day (list shown) or
// refills the tag screen (tag screen shown).
class DailyLogMediator : public Mediator {
    Q_OBJECT
public:
    DailyLogMediator(DailyLogView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    DailyLogView* screen() const;
    DailyLogModel& model_;
};

// The day list: the first page or the changes when shown, the day read back from the cache
// after every load's ending (failed ones too: the cache is what shows), day steps by calendar
// day, the next pages, the rows' actions (edit, update, delete after confirming).
class DailyLogListMediator : public Mediator {
    Q_OBJECT
public:
    DailyLogListMediator(DailyLogList* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    DailyLogList* panel() const;
    DailyLogView* screen() const;
    void loadFirstPage();
    void readBack();
    void onListRead(const DailyLogEvent& e);
    // A day step of the bar: the chosen day's first page.
    void onStepDay(const DailyLogEvent& e);
    void onNewLog(const DailyLogEvent& e);
    // The composer on the row's log or one of its updates, new or to be edited.
    void openLog(const DailyLogEvent& e, bool isUpdate, bool isEdit);
    void onDeleteLog(const DailyLogEvent& e);
    DailyLogModel& model_;
    QPointer<ConfirmationPopup> confirm_;
};

// The type list: the types fetched once (a failure told; the next showing asks again), a
// choice set on the new log (type 0 writes its text) and the composer opened.
class DailyLogTypeSelectionMediator : public Mediator {
    Q_OBJECT
public:
    DailyLogTypeSelectionMediator(DailyLogTypeSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    void show();
    DailyLogTypeSelection* panel() const;
    DailyLogModel& model_;
};

// The composer: built from the model at each showing; Save queues a draft, Send goes to the
// date screen, Tag to the tag screen; Delete discards a log never saved on the device and
// asks before a stored one is deleted; attachments picked up to nine, a stored one's deletion
// sent at once and its row put back when the server refuses.
class DailyLogMessageMediator : public Mediator {
    Q_OBJECT
public:
    DailyLogMessageMediator(DailyLogMessage* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    DailyLogMessage* panel() const;
    void onTag(const DailyLogEvent& e);
    // Delete: a writing never saved goes at once; a stored one after the teacher confirms.
    void onDeleteLog(const DailyLogEvent& e);
    void onSelectAttachment(const AttachmentEvent& e);
    void onDeleteAttachment(const AttachmentEvent& e);
    void onAttachmentDeleted(const AttachmentEvent& e);
    void onAttachmentDeleteFailed(const AttachmentEvent& e);

    DailyLogModel& model_;
    QPointer<ConfirmationPopup> confirm_;
};

// The tag screen: filled at each showing (the teachers fetched first when none are held), its
// edits written into the model's log, rosters asked for on demand; Save queues a draft, Send
// goes to the date screen.
class DailyLogTagSelectionMediator : public Mediator {
    Q_OBJECT
public:
    DailyLogTagSelectionMediator(DailyLogTagSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;
    void refill();
    // Fills a tag screen from the models (the writing, the current class, the teacher's classes).
    static void fill(DailyLogTagSelection* panel, Injector& injector);

private:
    DailyLogTagSelection* panel() const;
    DailyLogModel& model_;
    QList<int> asked_;  // classes whose roster was asked for
};

// The date screen: set up from the model at each showing; Save and Send queue the log.
class DailyLogDateSelectionMediator : public Mediator {
    Q_OBJECT
public:
    DailyLogDateSelectionMediator(DailyLogDateSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    DailyLogDateSelection* panel() const;
    DailyLogModel& model_;
};

// What the composer, the tag and the date screens share: the log queued as a job of the
// daily-log queue (its upload list the saved item's attachments); true when it waits behind
// another job, and the screen goes back to its list at once.
namespace DailyLogQueue {
bool queue(Injector& injector, const DailyLog& log);
}
