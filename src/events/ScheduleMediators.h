#pragma once

#include "events/Schedule.h"
#include "events/ScheduleEvent.h"
#include "framework/Mediator.h"
#include "modules/ModuleListMediator.h"

#include <memory>

class AttachmentEvent;
class ScheduleDetails;
class ScheduleList;
class ScheduleModel;
class SchedulesView;
class ShareLikeMediaEvent;

// The screen's mediator: opens the screen in the model's initialViewState (back to the list
// when the screen goes), and at a class switch (DataEvent::REFRESH) shows the new class's
// calendar, loaded whole.
class SchedulesMediator : public Mediator {
    Q_OBJECT
public:
    SchedulesMediator(SchedulesView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    SchedulesView* screen() const;
    ScheduleModel& model_;
};

// The list panel's mediator, made each time the calendar comes on screen: the held events at
// once and the changes since the latest change held, or the whole list under the busy
// indicator when none is held. Each ending gives the strips the months (in school-year order)
// and categories held and shows the events of the model's filter (monthly, ALL, at first);
// the filter the teacher picks stays in the model. A tapped row opens its event.
class ScheduleListMediator : public ModuleListMediator<ScheduleModel, ScheduleEvent, Schedule> {
    Q_OBJECT
public:
    ScheduleListMediator(ScheduleList* view, Injector& injector);
    void onRegister() override;

    // The greatest lastUpdated of the events, compared as text.
    static QString latestUpdate(const QList<Schedule>& schedules);

private:
    ScheduleList* panel() const;
    void setUpFilter();
};

// The details panel's mediator: the busy indicator while the open event has no text, the event
// when its load ends, a failed load's text in a popup (the held event stays shown), a tapped
// file to the viewer, and the reminder screen for the event.
class ScheduleDetailsMediator : public Mediator {
    Q_OBJECT
public:
    ScheduleDetailsMediator(ScheduleDetails* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    ScheduleDetails* panel() const;
    SchedulesView* screen() const;
    void show();
    void keep(const Attachment& media, bool like);
    void onDetailsLoaded(const ScheduleEvent& e);
    void onDetailsFailed(const ScheduleEvent& e);
    void onRemind(const ScheduleEvent& e);
    // Likes: the row's tap goes to the like command; its answer to the row.
    void onLikeTapped(const ShareLikeMediaEvent& e);
    void onLiked(const ShareLikeMediaEvent& e);
    void onLikeFailed(const ShareLikeMediaEvent& e);
    // Shares: the chooser for the row's media, then the network and the report of the share.
    void onOpenSharePopup(const ShareLikeMediaEvent& e);
    void onShare(const ShareLikeMediaEvent& e);
    void onShared(const ShareLikeMediaEvent& e);
    void onOpenAttachment(const AttachmentEvent& e);

    ScheduleModel& model_;
};
