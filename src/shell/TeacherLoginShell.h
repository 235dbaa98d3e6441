#pragma once

#include "account/LoginShell.h"

class Injector;
class TeacherAppContext;

// What signing in needs of the shell: the home tiles, the unread-state load and the swap to
// the main screen.
class TeacherLoginShell : public LoginShell {
public:
    TeacherLoginShell(TeacherAppContext& context, Injector& injector) : context_(context), injector_(injector) {}

    void initHomeTiles(const Centre& centre, const TeacherClass& selectedClass) override;
    void loadNotifications(int classId, int userId) override;
    void listenNotificationsLoad(QObject* context, std::function<void()> complete,
                                 std::function<void(const QString& message)> failed) override;
    void showMainView(QWidget* loginView) override;

private:
    TeacherAppContext& context_;
    Injector& injector_;
};
