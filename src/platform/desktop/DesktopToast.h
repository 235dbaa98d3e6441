#pragma once

#include "platform/NativeServices.h"

#include <QLabel>
#include <QPointer>

// A toast drawn by Qt: a dark rounded label centred over the app's window that closes
// itself after a short while. A new message replaces the one on show.
class DesktopToast : public ToastService {
public:
    static constexpr int SHOW_MS = 2000;
    ~DesktopToast() override;
    void showMessage(const QString& text) override;
    // The label on show, if any (tests).
    QLabel* current() const { return label_; }

private:
    QPointer<QLabel> label_;
};
