/*
 * Turns a text format into the font and brush of a one-line item, with black at 29 scaled units as
 * the fallback.
 */
#include "players/Label.h"

#include <QBrush>
#include <QFont>

namespace orvu {

Label::Label(const QString& text, const std::optional<OrvuTextFormat>& format, QGraphicsItem* parent)
    : QGraphicsSimpleTextItem(parent),
      format_(format ? *format : OrvuTextManager::getTextFormat(Qt::black, 29 * OrvuScreenManager::screenScaleFactor()))
{
    QFont font(format_.font);
    // Qt refuses pixel sizes below 1.
    font.setPixelSize(qMax(1, format_.size));
    font.setItalic(format_.italic);
    setFont(font);
    setBrush(format_.color);
    setText(text);
}

}  // namespace orvu
