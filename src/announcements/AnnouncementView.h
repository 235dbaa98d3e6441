#pragma once

#include "announcements/AnnouncementStates.h"
#include "modules/ModuleScreen.h"

class AnnouncementDetails;
class AnnouncementList;

// The announcements screen: the list (state 0) and the details (state 1) of the selected
// class's announcements, and the shared reader panels (acknowledgement status, viewed by,
// reminder). It opens in the model's initialViewState (AnnouncementsMediator).
class AnnouncementView : public ModuleScreen {
    Q_OBJECT
public:
    explicit AnnouncementView(QWidget* parent = nullptr);

    // The panels once made, else null.
    AnnouncementList* announcementList() const;
    AnnouncementDetails* announcementDetails() const;
};
