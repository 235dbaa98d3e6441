/*
 * Builds the announcements screen by giving ModuleScreen one panel factory per state. The screen's
 * own panels need only the screen, their parent widget and their state, while the shared reader
 * panels also receive an AckHost describing this screen.
 */
#include "announcements/AnnouncementView.h"
#include "core/config/MessageKeys.h"

#include "acknowledgement/AckPanels.h"
#include "announcements/AnnouncementDetails.h"
#include "announcements/AnnouncementList.h"
#include "inbox/InboxType.h"

namespace {
// The reader panels know the announcements screen by this alone.
AckHost announcementHost()
{
    // The last value must stay the state under which the constructor registers ReminderView.
    return {InboxType::ANNOUNCEMENT, QStringLiteral("Announcement"), msgkey::ui::Label183, AnnouncementStates::REMINDER};
}
template <class P>
ModuleScreen::PanelFactory make()
{
    return [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new P(s, g, state); };
}
template <class P>
ModuleScreen::PanelFactory makeReader()
{
    return [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new P(s, g, state, announcementHost()); };
}
}  // namespace

AnnouncementView::AnnouncementView(QWidget* parent) : ModuleScreen(InboxType::ANNOUNCEMENT, parent)
{
    addState(AnnouncementStates::LIST, make<AnnouncementList>());
    addState(AnnouncementStates::DETAILS, make<AnnouncementDetails>());
    addState(AnnouncementStates::ACKNOWLEDGEMENT, makeReader<AcknowledgementView>());
    addState(AnnouncementStates::VIEWED, makeReader<ViewedDateView>());
    addState(AnnouncementStates::REMINDER, makeReader<ReminderView>());
}

// The type asked for must be the one the constructor registered for that state, so change both
// together.
AnnouncementList* AnnouncementView::announcementList() const { return panel<AnnouncementList>(AnnouncementStates::LIST); }

AnnouncementDetails* AnnouncementView::announcementDetails() const
{
    return panel<AnnouncementDetails>(AnnouncementStates::DETAILS);
}
