#pragma once

#include "shell/LintraContext.h"

#include <QPointer>

#include <memory>

class LoadingEvent;
#include "shell/loading/LoadingView.h"
class StatusSpinnerPresenter;
class TeacherLoginShell;
class TeacherAppQV;

// The wiring of the teacher app: event types to commands, the process-wide models, screens to
// mediators. Its start-up fixes the app type and the screen scale and shows the loading
// screen; the first LoadingEvent then swaps in the login or the main screen and, once that has
// painted, starts the daily version check.
class TeacherAppContext : public LintraContext {
    Q_OBJECT
public:
    explicit TeacherAppContext(TeacherAppQV* view = nullptr, bool autoStartup = true);
    ~TeacherAppContext() override;

    // The loading screen while it is shown, else null.
    LoadingView* loadingView() const { return loadingView_; }
    void initLoadingView();

    // The screen swaps of the shell: the one screen of the root view is replaced.
    void showLoginView(const QString& message = QString());
    void showMainView();
    QWidget* currentScreen() const;
    // The screen scale changed: the screen shown is built again at it, keeping its state.
    void rescaleScreens();

    // Raises VersionCheckerEvent::PROCESS_VERSION_CHECK unless a check was answered today.
    void runDailyVersionCheck();

protected:
    void startup() override;

private:
    void mapCommands();
    void registerModels();
    void mapMediators();
    void mapModuleScreens();
    void mapCleaners();
    void addModules();
    void onLoadingEvent(const LoadingEvent& event);
    void removeLoadingView();
    void replaceScreen(QWidget* next);

    TeacherAppQV* view_;
    QPointer<LoadingView> loadingView_;
    std::unique_ptr<StatusSpinnerPresenter> busyIndicators_;
    std::unique_ptr<TeacherLoginShell> loginShell_;
};
