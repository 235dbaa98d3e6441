#pragma once

#include "announcements/Announcement.h"
#include "announcements/AnnouncementEvent.h"
#include "framework/Mediator.h"
#include "modules/ModuleListMediator.h"

#include <memory>

class AnnouncementDetails;
class AnnouncementList;
class AnnouncementModel;
class AnnouncementView;

// The screen's mediator: opens the screen in the model's initialViewState (back to 0 when the
// screen goes), routes the rows and the details to the shared reader panels, and at a class
// switch (DataEvent::REFRESH) shows the new class's list from its first page.
class AnnouncementsMediator : public Mediator {
    Q_OBJECT
public:
    AnnouncementsMediator(AnnouncementView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AnnouncementView* screen() const;
    AnnouncementModel& model_;
};

// The list panel's mediator, made each time the list comes on screen: the held list at once
// and the changes since its newest item, or the first page when none is held; a fill at each
// load's ending; a tapped row opens its details.
class AnnouncementListMediator : public ModuleListMediator<AnnouncementModel, AnnouncementEvent, Announcement> {
    Q_OBJECT
public:
    AnnouncementListMediator(AnnouncementList* view, Injector& injector);
    void onRegister() override;

private:
    AnnouncementList* panel() const;
};

// The details panel's mediator: the busy indicator while the open announcement has no text,
// the announcement when its load ends, the failure of a load in a popup, attachments to the
// viewer.
class AnnouncementDetailsMediator : public Mediator {
    Q_OBJECT
public:
    AnnouncementDetailsMediator(AnnouncementDetails* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AnnouncementDetails* panel() const;
    AnnouncementModel& model_;
};
