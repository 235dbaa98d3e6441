#pragma once

#include "core/net/UploadIndicator.h"

#include <functional>

// The upload jobs' progress on the main screen's module screens: the screen's own busy
// indicator (not modal: the teacher may go on working) and its progress bar. Only what it put
// up itself is taken down; a screen's own loading indicator stays.
class MainUploadIndicator : public UploadIndicator {
public:
    explicit MainUploadIndicator(std::function<QObject*()> activeScreen) : activeScreen_(std::move(activeScreen)) {}

    QObject* activeScreen() const override { return activeScreen_ ? activeScreen_() : nullptr; }
    void showBusy(QObject* screen, const QString& text) override;
    void showBar(QObject* screen, const QString& text) override;
    void remove(QObject* screen) override;

private:
    std::function<QObject*()> activeScreen_;
};
