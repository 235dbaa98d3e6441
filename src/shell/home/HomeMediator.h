#pragma once

#include "framework/Mediator.h"

class ClassModel;
class HomeView;
class InboxModel;
class TeacherModel;

// The home screen's mediator: shows the teacher and the tiles, opens the module of a tapped
// tile, and redraws the tiles when the unread state changes. Bus events are acted on only
// while home is the navigator's active screen; each return to home shows the model's
// current tiles again, without a request.
class HomeMediator : public Mediator {
    Q_OBJECT
public:
    HomeMediator(HomeView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

private:
    bool isActive() const;
    void start();
    void onSelectInbox(const QString& type);
    void onRefresh();

    InboxModel& inboxModel_;
    TeacherModel& teacherModel_;
    ClassModel& classModel_;
};
