#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Centre;
class QWidget;
class TeacherClass;

// What signing in needs of the app shell, which this library cannot name: the home tiles,
// the unread-state load after a login from the login screen, and the main screen. The shell
// implements it and registers it: injector.instance<LoginShell>(&impl). Without one, a login
// still completes but builds no tiles, and the login screen stays after it.
class LoginShell {
public:
    virtual ~LoginShell() = default;

    // Rebuilds the home tiles from the centre's modules and the selected class's switches.
    virtual void initHomeTiles(const Centre& centre, const TeacherClass& selectedClass) = 0;
    // Dispatches InboxEvent::LOAD_NOTIFICATIONS with the class and teacher ids on the bus.
    virtual void loadNotifications(int classId, int userId) = 0;
    // Calls `complete` on each InboxEvent::LOAD_COMPLETE and `failed` (with its message) on
    // each LOAD_FAILED on the bus, while `context` lives.
    virtual void listenNotificationsLoad(QObject* context, std::function<void()> complete,
                                         std::function<void(const QString& message)> failed) = 0;
    // Takes the login screen off the application's root and adds a new main screen.
    virtual void showMainView(QWidget* loginView) = 0;
};
