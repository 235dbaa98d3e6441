#pragma once

#include "core/net/BusyIndicatorPresenter.h"

#include <QPointer>
#include <QWidget>

// Shows server commands' busy indicators as StatusSpinners over the application's root
// view. The app makes one with its root view and registers it in the injector as the
// BusyIndicatorPresenter. An indicator belongs to the screen the teacher is on when it
// shows (the top screen of the innermost screen host shown in the root): when that screen
// leaves its host, its indicators come down with it, and the work they stood for goes on
// unseen (its own remove() then does nothing).
class StatusSpinnerPresenter : public BusyIndicatorPresenter {
public:
    explicit StatusSpinnerPresenter(QWidget* root = nullptr) : root_(root) {}
    void setRoot(QWidget* root) { root_ = root; }
    QWidget* root() const { return root_; }

    QObject* show(const QString& text, bool modal) override;
    // With a cancel button (uiMsg Label123) and the back key, over a modal backdrop.
    QObject* showCancellable(const QString& text, bool modal, std::function<void()> cancel) override;
    void remove(QObject* indicator) override;

    // The root view's topmost shown child, or null.
    QWidget* topmost() const;
    // The screen an indicator shown now would belong to, or null.
    QWidget* currentScreen() const;

private:
    QPointer<QWidget> root_;
};
