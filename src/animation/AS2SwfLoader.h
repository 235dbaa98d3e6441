#pragma once

#include "animation/AS2Stream.h"
#include "animation/AS2SwfLoaderEvent.h"
#include "framework/EventDispatcher.h"

#include <QPointer>

// Loads one animation file as a clip and reports exactly one LoadComplete or LoadError
// (AS2SwfLoaderEvent) on itself, unless cleanUp() comes first. Files always load in process
// (AS2Stream), old formats through the header rewrite.
class AS2SwfLoader : public EventDispatcher {
    Q_OBJECT
public:
    // Both width and height above 0 stretch the file to them (top-left at x, y); otherwise it
    // is scaled by scale and centred on (x, y). loop: the animation repeats.
    AS2SwfLoader(QString url, double width, double height, double x, double y, double scale, bool loop = true,
                 QObject* parent = nullptr);
    ~AS2SwfLoader() override;

    // Tests and hosts with their own frame timing: the clock the animation runs on.
    void setFrameClock(anim::FrameClock* clock) { clock_ = clock; }

    void load();
    // The display component to add to a page; nullptr before load().
    AS2Stream* content() const { return component_; }
    void animate();
    void stop();
    // Only the desktop bridge has something to close; nothing here.
    void close() {}
    void cleanUp();

private:
    void end(const QString& type);

    QString url_;
    double width_, height_, x_, y_, scale_;
    bool loop_;
    QPointer<anim::FrameClock> clock_;
    QPointer<AS2Stream> component_;
    bool ended_ = false;
};
