#pragma once

#include "classes/Child.h"

#include <QString>

#include <functional>

class Event;
class ItemSound;
class ViewBase;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QObject;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The small pieces both checklist modules build their screens from.
namespace ChecklistUi {
double scale();
// "#RRGGBB".
QString hex(unsigned colour);
// A label that never reads its text as markup (server and user text).
QLabel* plainLabel(const QString& text, QWidget* parent, bool bold = false);
// A caption of the rating and review screens: plain text in the app's font at 24 design
// pixels (bold when asked).
inline constexpr double CAPTION_SIZE = 24;
QLabel* caption(const QString& text, QWidget* parent, bool bold = false);
// A two-state picture button of the sheet, or a plain one when the sheet lacks it.
QAbstractButton* pictureButton(const QString& name, const QString& fallback, QWidget* parent, double factor = 1.0);
// Scrolls vertically only, frameless.
QScrollArea* verticalScroller(QWidget* parent);
// Shows the child's photo in the label, loading it when not held yet (a failed load leaves
// the label empty).
void showPhoto(QLabel* label, const ChildPtr& child, QObject* context);
// Raises the event on the widget's own dispatcher (its mediator hears it).
void raiseOn(QWidget* on, const Event& e);
// The band over a sub-screen: one centred line of white bold text on the sub-header colour.
QLabel* band(QWidget* parent);
// Shows a title in the band, wrapped within its width from its start, however long (OutsideText).
void setBandText(QLabel* band, const QString& text);
// A column's start: the band, then the child's photo and name on one line (the row returned,
// for what else goes on it).
QHBoxLayout* bandAndChild(QWidget* panel, QVBoxLayout* box, QLabel*& band, QLabel*& photo, QLabel*& name);
// The item between the previous and next arrows.
QHBoxLayout* arrowsRow(QWidget* panel, QAbstractButton*& prev, QLabel*& title, QAbstractButton*& next);
// A square of the score's colour and its legend text.
QHBoxLayout* legendRow(QWidget* parent, int score, bool bold);
// The squares' side at the screen scale, their frame included; the squares are named
// LEGEND_SQUARE.
int legendSide();
inline constexpr char LEGEND_SQUARE[] = "legendSquare";
// The sound button of a rating screen: a tap plays the item's sound (nothing when `hasSound`
// says it has none) and turns the button off until the sound is ready again; a device
// without sound output says so for a moment in `notice`, a line of the screen's own that
// nothing else is drawn on.
void soundButton(QAbstractButton* button, ItemSound* sound, QLabel* notice, std::function<bool()> hasSound);
}  // namespace ChecklistUi
