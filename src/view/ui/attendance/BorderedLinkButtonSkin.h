#pragma once

#include "view/ui/custom/buttons/ButtonSkin.h"

// The number buttons' look: a bordered rectangle in the host's chrome colour (so a screen
// marks a choice by that colour), a darker fill over it while hovered, the same fill at 85 %
// while pressed, and the whole button at half opacity when disabled.
class BorderedLinkButtonSkin : public ButtonSkin {
public:
    void paint(QPainter& painter, const SkinnedButton& host, State state) const override;

    static constexpr quint32 BORDER_COLOUR = 0x999999;
    static constexpr double BORDER_WIDTH = 2;  // design pixels
    static constexpr quint32 FILL_COLOUR = 0x000000;
    static constexpr double FILL_ALPHA = 0.15;
};
