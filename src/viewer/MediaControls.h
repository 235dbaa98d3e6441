#pragma once

#include <QWidget>

#include <functional>

class ButtonIcon;

// Play, Pause and Stop of the video and audio views, in a row or a column, each enabled on
// its own.
class MediaControls : public QWidget {
    Q_OBJECT
public:
    MediaControls(Qt::Orientation orientation, int barHeight, QWidget* parent = nullptr);

    void onPlay(std::function<void()> fn);
    void onPause(std::function<void()> fn);
    void onStop(std::function<void()> fn);
    void setStates(bool play, bool pause, bool stop);
    // Every button at once (the viewer while a video is turned on the server).
    void setAllEnabled(bool enabled);

    ButtonIcon* play() const { return play_; }
    ButtonIcon* pause() const { return pause_; }
    ButtonIcon* stop() const { return stop_; }

private:
    void connectTap(ButtonIcon* button, std::function<void()> fn);
    ButtonIcon* play_;
    ButtonIcon* pause_;
    ButtonIcon* stop_;
    bool states_[3] = {true, true, true};
    bool allEnabled_ = true;
    void apply();
};
