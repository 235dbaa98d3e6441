#pragma once

#include "framework/AppContext.h"

#include <QPointer>
#include <QWidget>

// Base of the product's application contexts: keeps the context view and runs the start-up
// once that view is available (with automatic start-up).
class LintraContext : public AppContext {
    Q_OBJECT
public:
    explicit LintraContext(QWidget* contextView = nullptr, bool autoStartup = true);

    QWidget* contextView() const { return contextView_; }
    // Called by the context view once it exists; runs startup() once when automatic.
    void contextViewAvailable();

protected:
    virtual void startup() = 0;

private:
    QPointer<QWidget> contextView_;
    bool autoStartup_;
    bool started_ = false;
};
