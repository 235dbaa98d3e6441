#pragma once

#include <QPixmap>
#include <QSizeF>
#include <QString>

#include <functional>

class SpriteButton;
class QWidget;

// Where the toolkit gets its pictures: the symbols of the app's graphics sheet, drawn at the
// screen scale. A scale of exactly 1 means the screen scale; any other scale is used as given.
namespace Assets {

// The symbol drawn at that scale; a null pixmap when the sheet lacks it or is not loaded.
QPixmap bitmap(const QString& name, double scale = 1.0);

// The symbol at that scale, or smaller where that would not fit the box (its proportions
// kept): drawn at the size it is shown, not drawn large and scaled down on every paint.
QPixmap bitmapWithin(const QString& name, double scale, const QSizeF& box);

// The two-state button name_up / name_down; null when the up state is missing.
SpriteButton* button(const QString& name, double scale = 1.0, QWidget* parent = nullptr);

// Replaces where the pictures come from (tests that draw their own symbols); an empty
// provider goes back to the graphics sheet.
using Provider = std::function<QPixmap(const QString& name, double scale)>;
void setProvider(Provider provider);

}  // namespace Assets
