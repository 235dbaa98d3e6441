#pragma once

#include <QObject>
#include <QString>

#include <functional>

// How a server command puts a busy indicator over the whole application without knowing
// widgets: the widget library implements this over the application's root view and the app
// registers that object in the injector (injector.instance<BusyIndicatorPresenter>(...)).
// Without a registered presenter commands simply show nothing.
class BusyIndicatorPresenter {
public:
    virtual ~BusyIndicatorPresenter() = default;

    // Adds a new indicator as the topmost child of the root view, covering all of it, and
    // returns it. modal: a dim backdrop takes every tap. A null text shows the spinner alone.
    virtual QObject* show(const QString& text, bool modal) = 0;
    // The same for a wait the user may leave: the indicator offers a way out (a cancel button,
    // the back key), which calls `cancel` once. A presenter without one shows the plain
    // indicator.
    virtual QObject* showCancellable(const QString& text, bool modal, std::function<void()> cancel)
    {
        (void)cancel;
        return show(text, modal);
    }
    // Removes that indicator, wherever it is among the root view's children. Removing null
    // or an indicator that is already gone does nothing: a caller removes only what it showed.
    virtual void remove(QObject* indicator) = 0;
};
