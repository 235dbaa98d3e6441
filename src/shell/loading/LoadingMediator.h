#pragma once

#include "framework/EventDispatcher.h"
#include "framework/Mediator.h"

#include <QMap>
#include <QString>

class LoadingView;
class LoginEvent;
class LoginModel;

// Runs the start-up sequence behind the loading screen: the four loads at once (credential
// database, cache database, configuration with its texts, graphics sheet) beside the
// registration of the screens' face, the storage
// permission on Android, then the automatic login with the stored credentials and the inbox
// load (after a damaged database was set aside, the login screen instead, saying so). Ends
// by raising one LoadingEvent on the bus. A load that fails shows its reason with a retry
// button instead of leaving the screen waiting.
class LoadingMediator : public Mediator {
    Q_OBJECT
public:
    static constexpr int MAX_LOAD_COUNT = 4;
    enum class Load { LoginDatabase, CacheDatabase, Configuration, GraphicsSheet };
    enum class State { Loading, Permission, Credentials, LoggingIn, LoadingInbox, Done };

    LoadingMediator(LoadingView* view, Injector& injector);

    void onRegister() override;
    void onRemove() override;

    int loadCount() const { return loadCount_; }
    State state() const { return state_; }

private:
    struct Watch {
        EventDispatcher* dispatcher = nullptr;
        EventDispatcher::ListenerId done = 0;
        EventDispatcher::ListenerId failed = 0;
    };

    template <class E>
    void watch(Load load, EventDispatcher& dispatcher, const QString& done, const QString& failed, QString (*reason)(const E&));
    void startLoad(Load load);
    void detach(Load load);
    void noteSetAside(Load load);
    void loadFinished(Load load);
    void loadFailed(Load load, const QString& reason);
    void showError(const QString& text);
    void retry();
    void askStoragePermission();
    void readCredentials();
    void onLoginComplete(const LoginEvent& event);
    void onLoginFailed(const LoginEvent& event);
    void onInboxEnded();
    void proceedToLogin(const QString& message);
    void proceedToMain();

    LoginModel& loginModel_;
    State state_ = State::Loading;
    int loadCount_ = 0;
    bool fontsReady_ = false;
    bool storageReset_ = false;  // a damaged database was set aside and made afresh
    QString pendingError_;       // a failure that came before the faces were registered
    QMap<Load, Watch> watches_;
    QMap<Load, QString> failures_;
};
