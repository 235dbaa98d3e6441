/*
 * Opens the status, reminder and viewed-by panels for an item and carries their requests and
 * replies between panel and bus. The AckOpen functions select the state first, since the panel may
 * not exist before, then fill the panel and either go on with a loaded roster or ask for the class
 * list and leave the rest to the panel's mediator. The state they share lies on the panel:
 * pendingRequest is the number of the request whose ending still counts, waitingForRoster marks
 * that a class event concerns this panel. The mediators check one of the two before they act on a
 * bus event.
 */
#include "acknowledgement/AckMediators.h"

#include "acknowledgement/AckEvents.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "core/config/AppConfig.h"
#include "core/util/Clock.h"
#include "core/util/DateTimeManager.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

namespace {
// children is an optional, so a class whose roster was read and is empty counts as loaded and is
// not asked for again; no selected class or an unset roster counts as not loaded.
bool rosterLoaded(ClassModel& classes) { return classes.selectedClass && classes.selectedClass->children.has_value(); }
QString noRoster() { return AppConfig::sys(msgkey::sys::newsNoRoster); }

// The ending of the panel's pending request (and then the wait is over), or another one.
template <class P>
bool takesEnding(P* panel, int requestId)
{
    // Example: item A was asked with 7, then item B with 8. The ending of 7 does not match, so it
    // neither fills the panel nor takes down the indicator that 8 still needs.
    if (requestId != panel->pendingRequest)
        return false;
    // Cleared before the caller fills the panel, so a second ending with the same number finds 0
    // and is dropped.
    panel->pendingRequest = 0;
    panel->hostScreen()->removeSpinner();
    return true;
}

// The roster the panel waited for has loaded: true once.
template <class P>
bool rosterArrived(P* panel)
{
    // Class events travel on the shared bus and may come from a load that another panel asked for;
    // without the flag they would start a request here.
    if (!panel->waitingForRoster)
        return false;
    panel->waitingForRoster = false;
    return true;
}

// The roster could not be loaded: the wait ends with the text in the panel.
template <class P>
void rosterFailed(P* panel)
{
    if (!rosterArrived(panel))
        return;
    // status() and viewed() take a number before the roster is there. That number was never sent,
    // so no ending would clear it.
    panel->pendingRequest = 0;
    panel->hostScreen()->removeSpinner();
    panel->showProblem(noRoster());
}
}  // namespace

namespace AckOpen {

// Compares whole days, strictly: the cut-off day itself is still open. With a cut-off of 10 May,
// 15:59 UTC on 10 May is 23:59 at the centre and gives false; 16:00 UTC is already 11 May there
// and gives true.
bool cutOffPassed(const QString& cutOffDate, const QDateTime& now)
{
    // Tested before the parse, because a text that yields no date is answered with false below.
    // startsWith also accepts this value with a time after it.
    if (cutOffDate.startsWith(QLatin1String("0000-00-00")))
        return true;
    const std::optional<QDate> day = DateTimeManager::readDate(cutOffDate);
    if (!day) {
        // Not a date: nothing has passed, but say why the deadline is not enforced.
        LogManager::log(QStringLiteral("AckOpen: the cut-off date is not a date: ") + LogManager::shorten(cutOffDate, 40));
        return false;
    }
    // Today as the centre counts its days: the cut-off is the centre's date.
    return now.toTimeZone(DateTimeManager::serverZone()).date() > *day;
}

void status(ModuleScreen& host, int state, EventBus& bus, ClassModel& classes, const AckItem& item, const QString& modType)
{
    host.setSelectedState(state);
    auto* panel = host.panel<AcknowledgementView>(state);
    if (!panel)
        return;
    Reminder r;
    r.itemId = item.itemId;
    r.modType = modType;
    r.acknowledgementOption = item.option;
    // Opens the panel on the tab of those who have not acknowledged: setReminder() hands this flag
    // to showTab().
    r.acknowledgementStatus = false;
    // Drops the rows and both tab counts of the item shown before, which would otherwise stand
    // under the new title until the reply.
    panel->clearList();
    panel->setTitle(item.title);
    panel->setDate(item.date);
    panel->setIsEditable(item.editable);
    panel->setReminder(r);
    if (!item.cutOffDate.isEmpty())
        panel->setIsCutOffDate(cutOffPassed(item.cutOffDate, Clock::now()));
    host.showSpinner();
    // Taken before the roster check, so that an ending of an earlier item no longer matches while
    // the roster loads. After that wait request() takes a fresh number.
    panel->pendingRequest = AckRequests::next();
    if (!rosterLoaded(classes)) {
        panel->waitingForRoster = true;
        bus.dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        return;
    }
    panel->waitingForRoster = false;
    bus.dispatch(AcknowledgementEvent(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS, r, panel->pendingRequest));
}

void reminder(ModuleScreen& host, int state, EventBus& bus, ClassModel& classes, const AckItem& item, const QString& modType)
{
    host.setSelectedState(state);
    auto* panel = host.panel<ReminderView>(state);
    if (!panel)
        return;
    Reminder r;
    r.itemId = item.itemId;
    r.modType = modType;
    r.acknowledgementOption = item.option;
    panel->setTitle(item.title);
    panel->setDate(item.date);
    panel->setIsEditable(item.editable);
    panel->setReminder(r);
    // With a roster at hand the check list is filled directly: no indicator and no request number,
    // as this panel sends nothing until OK is tapped.
    if (rosterLoaded(classes)) {
        panel->setChildren(*classes.selectedClass->children);
        return;
    }
    host.showSpinner();
    panel->waitingForRoster = true;
    bus.dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
}

void viewed(ModuleScreen& host, int state, EventBus& bus, ClassModel& classes, const AckItem& item, const QString& modType)
{
    host.setSelectedState(state);
    auto* panel = host.panel<ViewedDateView>(state);
    if (!panel)
        return;
    // Kept on the panel because ViewedDateMediator::request() reads both when it asks after the
    // roster wait.
    panel->itemId = item.itemId;
    panel->modType = modType;
    panel->setTitle(item.title);
    panel->setDate(item.date);
    panel->setIsEditable(item.editable);
    host.showSpinner();
    panel->pendingRequest = AckRequests::next();
    if (!rosterLoaded(classes)) {
        panel->waitingForRoster = true;
        bus.dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        return;
    }
    panel->waitingForRoster = false;
    bus.dispatch(ViewDateEvent(ViewDateEvent::GET_VIEWED_DATE_INFO, item.itemId, modType, panel->pendingRequest));
}

}  // namespace AckOpen

// ---- AcknowledgementMediator

AcknowledgementMediator::AcknowledgementMediator(AcknowledgementView* view, Injector& injector) : Mediator(view, injector) {}

// Reads the reminder at the moment of asking, so a tab chosen during the roster wait is the one
// asked for. The new number makes any ending still under way for the former tab stale.
void AcknowledgementMediator::request()
{
    panel()->pendingRequest = AckRequests::next();
    dispatch(AcknowledgementEvent(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS, panel()->reminder(), panel()->pendingRequest));
}

void AcknowledgementMediator::onRegister()
{
    // The panel's own event has no request number; request() raises the same type again with one,
    // and the endings are matched against it.
    viewEvents().listen<AcknowledgementEvent>(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS, this,
                                              [this](const AcknowledgementEvent& e) { onStatusAsked(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent& e) { onRosterLoaded(e); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent&) { rosterFailed(panel()); });
    bus().listen<AcknowledgementEvent>(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_DONE, this,
                                       [this](const AcknowledgementEvent& e) { onStatusLoaded(e); });
    bus().listen<AcknowledgementEvent>(AcknowledgementEvent::GET_ACKNOWLEDGE_STATUS_FAILED, this,
                                       [this](const AcknowledgementEvent& e) { onStatusFailed(e); });
    viewEvents().listen<AcknowledgementEvent>(AcknowledgementEvent::SEND_ACKNOWLEDGEMENT_REMINDER, this,
                                              [this](const AcknowledgementEvent& e) { onSendReminder(e); });
}

void AcknowledgementMediator::onStatusAsked(const AcknowledgementEvent&)
{
    if (panel()->waitingForRoster)
        return;  // the roster's ending asks
    panel()->hostScreen()->showSpinner();
    request();
}

void AcknowledgementMediator::onRosterLoaded(const ClassEvent&)
{
    if (!rosterArrived(panel()))
        return;
    request();  // the indicator stays up until this ends
}

void AcknowledgementMediator::onStatusLoaded(const AcknowledgementEvent& e)
{
    if (!takesEnding(panel(), e.requestId))
        return;
    // The list does not say which tab it is for; the panel files it under the selected one. The
    // number check above is what keeps a late reply for the other tab out.
    panel()->setAcknowledgements(e.acknowledgeList);
}

void AcknowledgementMediator::onStatusFailed(const AcknowledgementEvent& e)
{
    if (!takesEnding(panel(), e.requestId))
        return;
    panel()->showProblem(e.message);
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
}

void AcknowledgementMediator::onSendReminder(const AcknowledgementEvent& e)
{
    ModuleScreen* host = panel()->hostScreen();
    // Read before the state changes, like everything else taken from this panel. A negative value
    // means the host has no reminder panel, and the tap then does nothing.
    const int state = panel()->host().reminderState;
    if (state < 0 || !host->hasState(state))
        return;
    Reminder r = e.reminder;
    // Chooses the acknowledgement wording in ReminderView, for the instruction and again for the
    // result text.
    r.isAcknowledge = true;
    // Copies, since title() and date() return references into a panel that may be gone after the
    // next call. From there on use only locals, not panel() or members.
    const QString title = panel()->title(), date = panel()->date();
    host->setSelectedState(state);  // this mediator goes with its panel
    if (auto* reminders = host->panel<ReminderView>(state)) {
        reminders->setTitle(title);
        reminders->setDate(date);
        reminders->setReminder(r);
        // The children come from the status list the teacher was looking at, so no roster load is
        // needed here.
        reminders->setChildren(r.children);
    }
}

void AcknowledgementMediator::onRemove()
{
    // The listeners capture this. One left behind on either dispatcher would call into a mediator
    // that no longer exists.
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}

// ---- ReminderMediator

ReminderMediator::ReminderMediator(ReminderView* view, Injector& injector) : Mediator(view, injector) {}

void ReminderMediator::onRegister()
{
    viewEvents().listen<ReminderEvent>(ReminderEvent::SEND_REMINDER, this, [this](const ReminderEvent& e) {
        // The indicator and the number come before the dispatch, so an ending raised during it
        // already finds its number on the panel.
        panel()->hostScreen()->showSpinner(AppConfig::sys(msgkey::sys::Text6));
        panel()->pendingRequest = AckRequests::next();
        dispatch(ReminderEvent(ReminderEvent::SEND_REMINDER, e.reminder, panel()->pendingRequest));
    });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent&) {
        if (!rosterArrived(panel()))
            return;
        // Here the roster is itself the content, so the wait ends now; the other two mediators
        // keep the indicator up for the request that follows.
        panel()->hostScreen()->removeSpinner();
        const ClassModel& classes = injector().get<ClassModel>();
        // A loaded event does not prove that the selected class has a roster. An empty list then
        // clears the rows and leaves OK disabled.
        panel()->setChildren(classes.selectedClass && classes.selectedClass->children ? *classes.selectedClass->children
                                                                                      : ChildList{});
    });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent&) { rosterFailed(panel()); });
    bus().listen<ReminderEvent>(ReminderEvent::SEND_REMINDER_COMPLETE, this, [this](const ReminderEvent& e) {
        if (!takesEnding(panel(), e.requestId))
            return;
        panel()->setRemindedList(e.remindedList);
    });
    bus().listen<ReminderEvent>(ReminderEvent::SEND_REMINDER_FAILED, this, [this](const ReminderEvent& e) {
        if (!takesEnding(panel(), e.requestId))
            return;
        // Without a message there is no pop-up; the indicator has already been taken down by
        // takesEnding().
        if (!e.message.isEmpty())
            dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
}

void ReminderMediator::onRemove()
{
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}

// ---- ViewedDateMediator

ViewedDateMediator::ViewedDateMediator(ViewedDateView* view, Injector& injector) : Mediator(view, injector) {}

// Uses the item id and module word that AckOpen::viewed() left on the panel, so it asks for the
// item opened last.
void ViewedDateMediator::request()
{
    panel()->pendingRequest = AckRequests::next();
    dispatch(ViewDateEvent(ViewDateEvent::GET_VIEWED_DATE_INFO, panel()->itemId, panel()->modType, panel()->pendingRequest));
}

void ViewedDateMediator::onRegister()
{
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent&) {
        if (!rosterArrived(panel()))
            return;
        request();
    });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent&) { rosterFailed(panel()); });
    bus().listen<ViewDateEvent>(ViewDateEvent::GET_VIEWED_DATE_INFO_DONE, this, [this](const ViewDateEvent& e) {
        if (!takesEnding(panel(), e.requestId))
            return;
        panel()->setViewedList(e.viewedList);
    });
    bus().listen<ViewDateEvent>(ViewDateEvent::GET_VIEWED_DATE_INFO_FAILED, this, [this](const ViewDateEvent& e) {
        if (!takesEnding(panel(), e.requestId))
            return;
        // The text stays in the list after the pop-up is closed, in place of rows.
        panel()->showProblem(e.message);
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
}

void ViewedDateMediator::onRemove()
{
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}
