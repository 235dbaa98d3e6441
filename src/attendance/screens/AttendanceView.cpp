#include "attendance/screens/AttendanceView.h"

#include "attendance/screens/AttendanceEditors.h"
#include "attendance/screens/AttendanceList.h"
#include "attendance/screens/AttendanceRecord.h"
#include "inbox/InboxType.h"
#include "view/ui/custom/bars/HeaderBar.h"

namespace {
template <class P>
ModuleScreen::PanelFactory make()
{
    return [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new P(s, g, state); };
}
}  // namespace

AttendanceView::AttendanceView(QWidget* parent) : ModuleScreen(InboxType::ATTENDANCE, parent)
{
    using S = AttendanceStates;
    addState(S::LIST_STATE, make<AttendanceList>());
    addState(S::RECORD_STATE, make<AttendanceRecord>());
    addState(S::CHANGE_ATTENDACE_STATUS, make<AttendanceChangeStatusView>());
    addState(S::VISUAL_CHECK, make<AttendanceVisualCheckView>());
    addState(S::TEMP_CHECK, make<AttendanceTempCheckView>());
    addState(S::UPDATE_REMARKS, make<AttendanceRemarksView>());
    // The heading saves an open editor before it goes home.
    disconnect(headerBar(), &HeaderBar::clicked, this, nullptr);
    connect(headerBar(), &HeaderBar::clicked, this, [this] {
        updateOnLeave();
        onMainMenu();
    });
}

AttendanceList* AttendanceView::attendanceList() const { return panel<AttendanceList>(AttendanceStates::LIST_STATE); }
AttendanceRecord* AttendanceView::attendanceRecord() const { return panel<AttendanceRecord>(AttendanceStates::RECORD_STATE); }
AttendanceChangeStatusView* AttendanceView::attendanceChangeStatus() const
{
    return panel<AttendanceChangeStatusView>(AttendanceStates::CHANGE_ATTENDACE_STATUS);
}
AttendanceVisualCheckView* AttendanceView::attendanceVisualCheck() const
{
    return panel<AttendanceVisualCheckView>(AttendanceStates::VISUAL_CHECK);
}
AttendanceTempCheckView* AttendanceView::attendanceTempCheck() const
{
    return panel<AttendanceTempCheckView>(AttendanceStates::TEMP_CHECK);
}
AttendanceRemarksView* AttendanceView::attendanceRemarks() const
{
    return panel<AttendanceRemarksView>(AttendanceStates::UPDATE_REMARKS);
}

void AttendanceView::updateOnLeave()
{
    const int state = selectedState();
    if (state != AttendanceStates::CHANGE_ATTENDACE_STATUS && state != AttendanceStates::VISUAL_CHECK &&
        state != AttendanceStates::TEMP_CHECK)
        return;
    if (auto* editor = qobject_cast<AttendanceEditor*>(panel(state)))
        editor->onUpdateDataOnLeave();
}
