#pragma once

#include "players/PlayerLibrary.h"

#include <QGraphicsSimpleTextItem>

#include <optional>

namespace orvu {

// A one-line text of the players, not selectable, growing rightwards with its text.
class Label : public QGraphicsSimpleTextItem {
public:
    explicit Label(const QString& text = {}, const std::optional<OrvuTextFormat>& format = std::nullopt,
                   QGraphicsItem* parent = nullptr);
    const OrvuTextFormat& format() const { return format_; }
    double textWidth() const { return boundingRect().width(); }
    double textHeight() const { return boundingRect().height(); }

private:
    OrvuTextFormat format_;
};

}  // namespace orvu
