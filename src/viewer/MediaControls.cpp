/*
 * Builds three icon buttons in a box layout and decides which of them can be pressed. Two settings
 * are kept apart, the state of each button and one switch for all, and apply() combines them after
 * either changes. The owner supplies the actions as callbacks and reports state through
 * setStates(); a click changes no state here by itself.
 */
#include "viewer/MediaControls.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/SpriteButton.h"

#include <QBoxLayout>

#include <algorithm>

MediaControls::MediaControls(Qt::Orientation orientation, int barHeight, QWidget* parent) : QWidget(parent)
{
    auto* box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(ScreenManager::px(20));
    auto make = [this](const char* name) {
        return new ButtonIcon(Assets::button(QString::fromLatin1(name), ScreenManager::scale()), this);
    };
    play_ = make("Play_button");
    pause_ = make("Pause_button");
    stop_ = make("Stop_button");
    // Equal stretches at both ends keep the three buttons together in the middle.
    box->addStretch(1);
    for (ButtonIcon* b : {play_, pause_, stop_})
        box->addWidget(b, 0, Qt::AlignCenter);
    box->addStretch(1);
    if (orientation == Qt::Horizontal) {
        setFixedHeight(barHeight);
    } else {
        // A column beside the video is as wide as its widest button: a narrower one cut them.
        int across = barHeight;
        for (ButtonIcon* b : {play_, pause_, stop_})
            across = std::max(across, b->sizeHint().width());
        setFixedWidth(across);
    }
}

void MediaControls::connectTap(ButtonIcon* button, std::function<void()> fn)
{
    // Clicks come from the button's inner icon; without one nothing is connected. Each call adds a
    // connection, so setting a callback twice runs both.
    if (button->icon())
        connect(button->icon(), &QAbstractButton::clicked, this, std::move(fn));
}

void MediaControls::onPlay(std::function<void()> fn) { connectTap(play_, std::move(fn)); }
void MediaControls::onPause(std::function<void()> fn) { connectTap(pause_, std::move(fn)); }
void MediaControls::onStop(std::function<void()> fn) { connectTap(stop_, std::move(fn)); }

void MediaControls::setStates(bool play, bool pause, bool stop)
{
    states_[0] = play;
    states_[1] = pause;
    states_[2] = stop;
    apply();
}

void MediaControls::setAllEnabled(bool enabled)
{
    // The states in states_ stay untouched, so switching everything off and on again after
    // setStates(true, false, false) brings back Play alone.
    allEnabled_ = enabled;
    apply();
}

void MediaControls::apply()
{
    play_->setEnabled(allEnabled_ && states_[0]);
    pause_->setEnabled(allEnabled_ && states_[1]);
    stop_->setEnabled(allEnabled_ && states_[2]);
}
