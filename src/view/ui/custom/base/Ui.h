#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractScrollArea;
class QScrollArea;
class QCheckBox;
class QLabel;
class QWidget;

// Small helpers every widget of the toolkit uses: design sizes at the screen scale, the
// app's fonts, 24-bit colours, and touch scrolling.
namespace Ui {

// A design size (640 x 960 portrait design) in pixels at the current screen scale.
int px(double designValue);

// "Microsoft YaHei" or "Microsoft YaHei Bold".
QString fontName(bool bold = false);

// The app's font at a design size. Bold also sets the bold weight, so that the text is bold
// where the bold face is not installed.
QFont font(double designSize, bool bold = false);
// Only the size, so that the family and weight are inherited from the parent widget.
QFont sizedFont(double designSize);

QColor colour(quint32 rgb, double opacity = 1.0);

// A label that never reads its text as markup.
QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);
void setTextColour(QWidget* w, quint32 rgb);
// Paints the widget's own background in one colour.
void setBackground(QWidget* w, quint32 rgb);
// The words a screen or list shows when it has nothing to show ("no records"): plain text,
// centred, wrapped, at 25 design px with 20 of padding on every side.
QLabel* emptyNote(const QString& text, QWidget* parent = nullptr);
// The stand-in of a person's missing photo: a light grey square of `side` design px with
// uiMsg Label229 centred in bold at `textSize`; `withText` false leaves the square bare (a
// photo that could not be loaded).
QLabel* noPhotoBox(double side, double textSize, QWidget* parent = nullptr, bool withText = true);
inline constexpr quint32 NO_PHOTO_COLOUR = 0xDDDDDD;
// A check box whose box is `side` screen pixels square, a finger's size at the design's 40.
// The side is kept on the box (CHECK_SIDE_PROPERTY), so that a new screen scale sizes it again.
void sizeCheckBox(QCheckBox* box, int side);
inline constexpr char CHECK_SIDE_PROPERTY[] = "lintraCheckSide";

// Drag and flick scrolling, with touch and with the mouse button held down.
void enableKineticScrolling(QAbstractScrollArea* area);
// A frameless area that scrolls `column` up and down only (kinetic), the column as wide as the
// area: the body of a details screen.
QScrollArea* verticalScroller(QWidget* column);

// Qt alignment of the toolkit's alignment words ("left", "center"/"centre", "right").
Qt::Alignment horizontalAlignment(const QString& word);

}  // namespace Ui
