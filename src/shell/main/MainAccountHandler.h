#pragma once

#include <QObject>
#include <QPointer>

class EventBus;
class Injector;
class MainMediatorBase;
class MainView;

// The main screen's part in the account: the logout drop-down, the question before a logout
// that would leave work unsent, and the swap to a new login
// screen after a logout, the password prompt of the account screen, and the full-size photo
// popup that any screen asks for. Lives as long as the main screen's mediator.
class MainAccountHandler : public QObject {
    Q_OBJECT
public:
    MainAccountHandler(MainMediatorBase& main, MainView* view, Injector& injector);
    ~MainAccountHandler() override;

private:
    void showLogoutDialog();
    // Unsent work would not survive the logout: the teacher decides.
    void confirmLogout(const QString& warning);
    void showPasswordPrompt();
    void showFullPhoto(const class ProfileEvent& e);

    MainMediatorBase& main_;
    QPointer<MainView> view_;
    Injector& injector_;
    EventBus& bus_;
};
