#pragma once

#include <QObject>
#include <QString>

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
    // Removes that indicator, wherever it is among the root view's children. Removing null
    // or an indicator that is already gone does nothing: a caller removes only what it showed.
    virtual void remove(QObject* indicator) = 0;
};
