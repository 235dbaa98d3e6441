#pragma once

#include <QObject>
#include <QString>

// Where an upload job shows how it goes: the busy indicator of the screen that was active
// when the job started (it stays with that screen after the teacher moves on), or, for a job
// running in the background, that screen's progress bar. A screen shows one of the two at a
// time; a screen that has gone is passed as null and nothing happens.
class UploadIndicator {
public:
    virtual ~UploadIndicator() = default;

    // The screen active now; null without one.
    virtual QObject* activeScreen() const = 0;
    // Shows the busy indicator with the text, or changes the text of the one shown.
    virtual void showBusy(QObject* screen, const QString& text) = 0;
    // Shows the progress bar with the text in place of the busy indicator, or changes its text.
    virtual void showBar(QObject* screen, const QString& text) = 0;
    // Takes down the busy indicator or bar that uploads put on the screen; anything else the
    // screen shows stays.
    virtual void remove(QObject* screen) = 0;
};
