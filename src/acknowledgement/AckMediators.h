#pragma once

#include "acknowledgement/AckPanels.h"
#include "framework/Mediator.h"

#include <QDateTime>
#include <QString>

class AcknowledgementEvent;
class ClassEvent;
class ClassModel;

// What a host's list or details hands the panels about the item it opens.
struct AckItem {
    int itemId = 0;
    QString title;
    QString date;
    bool editable = false;  // a draft
    QString cutOffDate;     // empty: the item has none
    AcknowledgementOption option;
};

// The ways a host opens the three panels. Each selects the host's state (the panel is made
// on first use), fills the panel and starts its one request: at once when the selected
// class's roster is loaded, else after GET_CLASS_LIST has loaded it (the panel's mediator
// goes on). The busy indicator is up until the request or the roster load ends.
namespace AckOpen {
// Whether the cut-off day lies before today, today and that day both the centre's (GMT+08:00)
// whatever the device's zone; "0000-00-00" has passed, a text that is no date has not.
bool cutOffPassed(const QString& cutOffDate, const QDateTime& now);
void status(ModuleScreen& host, int state, EventBus& bus, ClassModel& classes, const AckItem& item, const QString& modType);
void reminder(ModuleScreen& host, int state, EventBus& bus, ClassModel& classes, const AckItem& item, const QString& modType);
void viewed(ModuleScreen& host, int state, EventBus& bus, ClassModel& classes, const AckItem& item, const QString& modType);
}  // namespace AckOpen

// Each mediator takes only the ending of its panel's pending request: any other ending (an
// earlier tab, an earlier item) is dropped. A roster that could not be loaded ends the wait
// with a text in the panel.
class AcknowledgementMediator : public Mediator {
    Q_OBJECT
public:
    AcknowledgementMediator(AcknowledgementView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AcknowledgementView* panel() const { return view<AcknowledgementView>(); }
    void request();
    void onStatusAsked(const AcknowledgementEvent& e);
    void onRosterLoaded(const ClassEvent& e);
    void onStatusLoaded(const AcknowledgementEvent& e);
    void onStatusFailed(const AcknowledgementEvent& e);
    // Remind: the host's reminder panel, filled with this item's title, date and children.
    void onSendReminder(const AcknowledgementEvent& e);
};

class ReminderMediator : public Mediator {
    Q_OBJECT
public:
    ReminderMediator(ReminderView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    ReminderView* panel() const { return view<ReminderView>(); }
};

class ViewedDateMediator : public Mediator {
    Q_OBJECT
public:
    ViewedDateMediator(ViewedDateView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    ViewedDateView* panel() const { return view<ViewedDateView>(); }
    void request();
};
