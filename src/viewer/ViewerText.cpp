/*
 * Styles a new, still empty label; the caller sets its text and places it.
 */
#include "viewer/ViewerText.h"

#include "view/ui/custom/base/Ui.h"

#include <QLabel>

QLabel* viewerText(QWidget* parent)
{
    QLabel* text = Ui::plainLabel({}, parent);
    text->setFont(Ui::font(20, true));
    Ui::setTextColour(text, 0xFFFFFF);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    return text;
}
