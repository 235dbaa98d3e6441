/*
 * Registers one panel factory for each state of the daily-log screen and gives typed access to the
 * panels. A state number is the only link between a factory and its getter, so the type given to
 * addState and the type asked of panel() must agree for the same state.
 */
#include "dailylog/DailyLogView.h"

#include "dailylog/DailyLogComposer.h"
#include "dailylog/DailyLogDateSelection.h"
#include "dailylog/DailyLogTagSelection.h"
#include "dailylog/DailyLogTypeSelection.h"
#include "dailylog/DailyLogList.h"
#include "inbox/InboxType.h"

namespace {
// Captures nothing, so one factory can serve any number of screens; the panel type needs a
// constructor taking screen, group and state.
template <class P>
ModuleScreen::PanelFactory make()
{
    return [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new P(s, g, state); };
}
}  // namespace

DailyLogView::DailyLogView(QWidget* parent) : ModuleScreen(InboxType::DAILY_LOG, parent)
{
    addState(DailyLogStates::LIST, make<DailyLogList>());
    addState(DailyLogStates::LOG_TYPE_SELECTION, make<DailyLogTypeSelection>());
    addState(DailyLogStates::MESSAGE, make<DailyLogMessage>());
    addState(DailyLogStates::TAG, make<DailyLogTagSelection>());
    addState(DailyLogStates::DATE, make<DailyLogDateSelection>());
}

void DailyLogView::addAttachmentToList(const QString& file)
{
    // A file that arrives before the composer was first shown is dropped, not kept for later.
    if (DailyLogMessage* c = composer())
        c->addAttachmentToList(file);
}

DailyLogList* DailyLogView::dailyLogList() const { return panel<DailyLogList>(DailyLogStates::LIST); }
DailyLogTypeSelection* DailyLogView::typeSelection() const
{
    return panel<DailyLogTypeSelection>(DailyLogStates::LOG_TYPE_SELECTION);
}
DailyLogMessage* DailyLogView::composer() const { return panel<DailyLogMessage>(DailyLogStates::MESSAGE); }
DailyLogTagSelection* DailyLogView::tagSelection() const { return panel<DailyLogTagSelection>(DailyLogStates::TAG); }
DailyLogDateSelection* DailyLogView::dateSelection() const { return panel<DailyLogDateSelection>(DailyLogStates::DATE); }
