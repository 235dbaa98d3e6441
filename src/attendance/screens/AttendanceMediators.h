#pragma once

#include "attendance/AttendanceEvent.h"
#include "framework/Mediator.h"

class AttendanceChangeStatusView;
class AttendanceEditor;
class AttendanceList;
class AttendanceModel;
class AttendanceRecord;
class AttendanceRemarksView;
class AttendanceTempCheckView;
class AttendanceView;
class AttendanceVisualCheckView;

// The attendance screen's mediator: the first state and the default mode, the full-size
// photo of any panel to the bus, a tap on the current class (an open editor saves as on
// leaving, then the list), and a class switch: the list of the new class for the same day, in
// attendance mode, nothing an editor shows saved.
class AttendanceMediator : public Mediator {
    Q_OBJECT
public:
    AttendanceMediator(AttendanceView* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AttendanceModel& model_;
};

// The day's list: made each time the list comes on screen. On today it asks the server first;
// another day is read from the store; every load ends in a fill, so the busy indicator comes
// down. It opens the record and the editors, and marks a present child gone home at one tap
// in dismissal mode.
class AttendanceListMediator : public Mediator {
    Q_OBJECT
public:
    AttendanceListMediator(AttendanceList* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AttendanceList* list() const;
    AttendanceView* screen() const;
    void fill();
    // The stored rows of the shown day; none on another day asks the server.
    void loadLocal(bool withIndicator);
    int classId() const;
    void open(int state, const AttendancePtr& record);
    void onPreviousDay(const AttendanceEvent& e);
    void onNextDay(const AttendanceEvent& e);
    void onViewRecord(const AttendanceEvent& e);
    void onModeTapped(const AttendanceEvent& e);
    void onDayLoaded(const AttendanceEvent& e);
    void onDayFailed(const AttendanceEvent& e);
    void onRefresh(const AttendanceEvent& e);

    AttendanceModel& model_;
};

// A child's record: shown from memory at once, then from the store (the server asked only
// when the store holds no row); day steps, the editors, and log deletions.
class AttendanceRecordMediator : public Mediator {
    Q_OBJECT
public:
    AttendanceRecordMediator(AttendanceRecord* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    AttendanceRecord* record() const;
    AttendanceView* screen() const;
    void load();
    void second();
    void show();
    void stepDay(int days);
    AttendanceEditor* openEditor(int state);
    void onVisualCheck(const AttendanceEvent& e);
    void onModeTapped(const AttendanceEvent& e);

    AttendanceModel& model_;
};

// What the four editors' mediators share: where Cancel, back and the sub-header lead, the
// mode button, and saving a change as a pending log.
class AttendanceEditorMediator : public Mediator {
    Q_OBJECT
public:
    AttendanceEditorMediator(AttendanceEditor* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

protected:
    AttendanceEditor* editor() const;
    AttendanceView* screen() const;
    void toRecord();
    void toList();
    // `before`: the record as it was, put back when the change cannot be stored.
    void save(const AttendancePtr& record, const QString& action, const Attendance& before);
    // The record as the editor was given it (the editor changes the record itself before it
    // raises the save).
    Attendance shownBefore(const AttendancePtr& record) const;

    AttendanceModel& model_;
};

class AttendanceChangeStatusMediator : public AttendanceEditorMediator {
    Q_OBJECT
public:
    AttendanceChangeStatusMediator(AttendanceChangeStatusView* view, Injector& injector);
    void onRegister() override;

private:
    void commit(bool thenRecord);
};

class AttendanceTempCheckMediator : public AttendanceEditorMediator {
    Q_OBJECT
public:
    AttendanceTempCheckMediator(AttendanceTempCheckView* view, Injector& injector);
    void onRegister() override;
};

class AttendanceVisualCheckMediator : public AttendanceEditorMediator {
    Q_OBJECT
public:
    AttendanceVisualCheckMediator(AttendanceVisualCheckView* view, Injector& injector);
    void onRegister() override;
};

class AttendanceRemarksMediator : public AttendanceEditorMediator {
    Q_OBJECT
public:
    AttendanceRemarksMediator(AttendanceRemarksView* view, Injector& injector);
    void onRegister() override;
};
