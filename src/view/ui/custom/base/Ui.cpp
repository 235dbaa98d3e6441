/*
 * Turns design values into ready fonts, colours, labels and scroll areas. Sizes go through px() at
 * the moment of the call, so what is built here does not follow a later scale change by itself;
 * sizeCheckBox() differs in taking screen pixels and leaving the side on the box for Rescale.
 */
#include "view/ui/custom/base/Ui.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "core/util/TextManager.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace Ui {

int px(double designValue) { return ScreenManager::px(designValue); }

QString fontName(bool bold) { return TextManager::getFontName(bold); }

QFont font(double designSize, bool bold)
{
    QFont f(fontName(bold));
    // Qt rejects a pixel size of zero or less, so a size that shrinks to nothing is lifted to 1.
    f.setPixelSize(std::max(1, px(designSize)));
    f.setBold(bold);
    return f;
}

QFont sizedFont(double designSize)
{
    QFont f;
    // Only the size is marked as set on this font, which is why QWidget::setFont() can fill in the
    // rest from the parent.
    f.setPixelSize(std::max(1, px(designSize)));
    return f;
}

QColor colour(quint32 rgb, double opacity)
{
    // Bits above the lower 24 are dropped, so 0xFF112233 and 0x112233 give the same colour;
    // transparency comes from `opacity` alone.
    QColor c(QRgb(rgb & 0xFFFFFFu));
    c.setAlphaF(float(opacity));
    return c;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Set before the text, so that the text is never examined for markup.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

void setTextColour(QWidget* w, quint32 rgb)
{
    QPalette p = w->palette();
    // Labels draw with WindowText, text inputs with Text and buttons with ButtonText; setting the
    // three lets one call serve all of these.
    p.setColor(QPalette::WindowText, colour(rgb));
    p.setColor(QPalette::Text, colour(rgb));
    p.setColor(QPalette::ButtonText, colour(rgb));
    w->setPalette(p);
}

void setBackground(QWidget* w, quint32 rgb)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour(rgb));
    w->setPalette(p);
    // Set, not inherited: inside a scroll area's viewport the inherited role is Base, which
    // would paint the fill white whatever colour was given.
    w->setBackgroundRole(QPalette::Window);
    w->setAutoFillBackground(true);
}

QLabel* emptyNote(const QString& text, QWidget* parent)
{
    QLabel* note = plainLabel(text, parent);
    note->setFont(font(25));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    const int pad = px(20);
    note->setContentsMargins(pad, pad, pad, pad);
    return note;
}

QLabel* noPhotoBox(double side, double textSize, QWidget* parent, bool withText)
{
    QLabel* box = plainLabel(withText ? AppConfig::ui(msgkey::ui::Label229) : QString(), parent);
    box->setFixedSize(px(side), px(side));
    box->setAlignment(Qt::AlignCenter);
    box->setWordWrap(true);
    box->setFont(font(textSize, true));
    setBackground(box, NO_PHOTO_COLOUR);
    return box;
}

void sizeCheckBox(QCheckBox* box, int side)
{
    // This replaces the box's whole style sheet, so rules set on it earlier do not survive.
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
    box->setProperty(CHECK_SIDE_PROPERTY, side);
}

QScrollArea* verticalScroller(QWidget* column)
{
    // Created without a parent: the caller has to place or delete it. The column becomes its child
    // through setWidget() and goes with it.
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    enableKineticScrolling(scroller);
    scroller->setWidget(column);
    return scroller;
}

void enableKineticScrolling(QAbstractScrollArea* area)
{
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    // This is a copy; the changes count only once setScrollerProperties() hands it back.
    QScrollerProperties props = QScroller::scroller(area->viewport())->scrollerProperties();
    props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.5);
    props.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.1);
    // Keeps a drag from pulling the content sideways past its edge.
    props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                          QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(area->viewport())->setScrollerProperties(props);
}

Qt::Alignment horizontalAlignment(const QString& word)
{
    // Case and outer spaces do not matter, so " Right " gives AlignRight. An empty or unknown word
    // centres.
    const QString w = word.trimmed().toLower();
    if (w == QLatin1String("left"))
        return Qt::AlignLeft;
    if (w == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignHCenter;
}

}  // namespace Ui
