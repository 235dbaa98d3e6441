/*
 * Lets a login run without a real shell: calls are counted or kept in public fields for the test
 * to compare, and the callbacks of the unread-state load are held until the test runs one of them.
 */
#pragma once

#include "account/LoginShell.h"
#include "classes/Centre.h"
#include "classes/TeacherClass.h"

#include <QPointer>
#include <QWidget>

// Records what the login asks of the shell; the test ends the unread-state load itself.
class FakeLoginShell : public LoginShell {
public:
    void initHomeTiles(const Centre& centre, const TeacherClass& selectedClass) override
    {
        ++tileBuilds;
        tileModules = centre.modules;
        tileClassId = selectedClass.id;
    }
    void loadNotifications(int classId, int userId) override { loads.append({classId, userId}); }
    void listenNotificationsLoad(QObject* context, std::function<void()> complete,
                                 std::function<void(const QString&)> failed) override
    {
        // Only the latest listener is kept. The QPointer turns null when its context is destroyed,
        // so ending the load after that, or before anyone listens, calls nothing.
        context_ = context;
        complete_ = std::move(complete);
        failed_ = std::move(failed);
    }
    void showMainView(QWidget* loginView) override { mainViewsFor.append(loginView); }

    // The shell's unread-state load ending.
    void loadComplete()
    {
        if (context_)
            complete_();
    }
    void loadFailed(const QString& message)
    {
        if (context_)
            failed_(message);
    }

    int tileBuilds = 0;
    QString tileModules;
    int tileClassId = 0;
    QList<QPair<int, int>> loads;
    QList<QWidget*> mainViewsFor;

private:
    QPointer<QObject> context_;
    std::function<void()> complete_;
    std::function<void(const QString&)> failed_;
};
