#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class SpriteButton;

// Holds one two-state button. Screens connect to icon()'s clicked(), not to the holder.
// setEnabled here dims the holder and keeps taps from the icon; it leaves the holder's own
// QWidget enabled state alone.
class ButtonIcon : public QWidget {
    Q_OBJECT
public:
    explicit ButtonIcon(SpriteButton* icon = nullptr, QWidget* parent = nullptr);

    SpriteButton* icon() const { return icon_; }
    // Shows the button in place of the previous one, which is deleted. The holder owns it.
    void setIcon(SpriteButton* icon);

    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    double opacity() const;

private:
    SpriteButton* icon_ = nullptr;
    QGraphicsOpacityEffect* effect_ = nullptr;
    bool enabled_ = true;
};
