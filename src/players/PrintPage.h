#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

class PrintService;

namespace orvu {

class OrvuAssetBase;

// Where the parts of a print page go: the picture scaled by `scale`, the logo above it, the
// name under it, all turned by 90 degrees on a portrait page and centred on the page.
struct PrintLayout {
    double scale = 1;
    bool turned = false;
    QPointF logo;  // in the content, before the turn
    QPointF picture;
    QPointF label;
    QPointF content;  // the content's origin on the page
};

// picture: its own size; logo: the logo's size; label: the name's text size.
PrintLayout layoutPrintPage(const QSizeF& picture, const QSizeF& logo, const QSizeF& label, const QSizeF& page, bool landscape);

// Prints the picture with the logo symbol of the player's sheet and the child's name: the
// page every printing player shares. Failures go to the log only ("PRINTING FAILED TO
// START", "ERROR OCCURED: ..."); true when a page was sent.
bool printPicture(PrintService& printer, const QImage& picture, const OrvuAssetBase* sheet, const QString& logoSymbol,
                  const QString& childName);

}  // namespace orvu
