#pragma once

#include <QSize>

class QPainter;
class SkinnedButton;

// Draws the chrome of a SkinnedButton in one of its four states. The host draws its icon and
// label over it; the skin draws everything behind them.
class ButtonSkin {
public:
    enum class State { Up, Over, Down, Disabled };
    virtual ~ButtonSkin() = default;
    virtual void paint(QPainter& painter, const SkinnedButton& host, State state) const = 0;
    // Design size; the host scales it.
    virtual QSize minimumDesignSize() const { return QSize(21, 21); }
    // Opacity of the whole button (chrome, icon and label) in that state.
    virtual double opacity(State state) const { return state == State::Disabled ? 0.5 : 1.0; }
};

// The standard push-button look: a vertical two-colour gradient tinted by the host's chrome
// colour (the icon and label are not tinted), rounded by the host's corner radius.
class ImageButtonSkin : public ButtonSkin {
public:
    void paint(QPainter& painter, const SkinnedButton& host, State state) const override;
    // The two gradient colours of a state before tinting (top, bottom).
    static QPair<quint32, quint32> gradient(State state);
    // Shifts each channel by the chrome colour's distance from the neutral grey 0xCCCCCC.
    static quint32 tint(quint32 rgb, quint32 chromeColour);
};

// The icon button look: flat, just the symbol; a light shade over the button while hovered
// and a deeper one while pressed.
class FlatIconSkin : public ButtonSkin {
public:
    void paint(QPainter& painter, const SkinnedButton& host, State state) const override;
    static constexpr double OVER_ALPHA = 0.08;
    static constexpr double DOWN_ALPHA = 0.2;
};

// The link look: just the label; a filled rectangle behind it while hovered, and the same
// rectangle at 0.85 opacity while pressed.
class LinkButtonSkin : public ButtonSkin {
public:
    void paint(QPainter& painter, const SkinnedButton& host, State state) const override;
    static constexpr quint32 FILL_COLOUR = 0x000000;
    static constexpr double FILL_ALPHA = 0.15;
};
