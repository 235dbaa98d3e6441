/*
 * Prints one page with a logo on top, the picture below it and the child's name under its right
 * edge. printPicture starts the job to learn the page's size, collects the three parts, has
 * layoutPrintPage place them, and renders a temporary scene into the printer. The layout is plain
 * arithmetic in unturned coordinates; on a portrait page the whole group is turned by 90 degrees
 * afterwards. A failure is logged and returned as false.
 */
#include "players/PrintPage.h"

#include "animation/Clip.h"
#include "core/util/LogManager.h"
#include "platform/PrintService.h"
#include "players/OrvuAssetBase.h"
#include "players/Label.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>

namespace orvu {

// Picture 1280 x 800, logo 200 x 50, name 100 x 25, portrait page 600 x 800: the gap is 80, the
// scale min(520 / 800, 800 / 1280) = 0.625, the picture 800 x 500. The logo lands at (300, 0), the
// picture at (0, 55), the name at (700, 555). The picture's sides must not be zero, and the side
// that holds the gap must be longer than it.
PrintLayout layoutPrintPage(const QSizeF& picture, const QSizeF& logo, const QSizeF& label, const QSizeF& page, bool landscape)
{
    PrintLayout l;
    const double gap = label.height() + logo.height() + 5;
    const double w = picture.width(), h = picture.height();
    l.turned = !landscape;
    // The logo and the name keep their size, so the picture gets what the gap leaves.
    l.scale = l.turned ? qMin((page.width() - gap) / h, page.height() / w) : qMin(page.width() / w, (page.height() - gap) / h);
    const double pw = w * l.scale, ph = h * l.scale;
    l.logo = QPointF((pw - logo.width()) / 2, 0);
    l.picture = QPointF(0, logo.height() + 5);
    l.label = QPointF(pw - label.width(), logo.height() + 5 + ph);
    // The content's box: from its leftmost part to its rightmost, top to the name's bottom.
    const double left = std::min({0.0, l.logo.x(), l.label.x()});
    const double right = std::max({pw, l.logo.x() + logo.width(), l.label.x() + label.width()});
    const double cw = right - left, ch = l.label.y() + label.height();
    const double tw = l.turned ? ch : cw, th = l.turned ? cw : ch;
    // A quarter turn clockwise about the origin swings the content to the left of its position, so
    // its turned width is added back. In the example above tw is 580, x is 10 + 580 = 590, and the
    // content covers 10 to 590.
    l.content = QPointF((page.width() - tw) / 2 + (l.turned ? tw : 0), (page.height() - th) / 2);
    return l;
}

bool printPicture(PrintService& printer, const QImage& picture, const OrvuAssetBase* sheet, const QString& logoSymbol,
                  const QString& childName)
{
    const std::optional<PrintService::Job> job = printer.start();
    if (!job) {
        LogManager::log(QStringLiteral("PRINTING FAILED TO START"));
        return false;
    }
    // A null sheet and an unknown symbol end the same way, in the branch below.
    std::unique_ptr<anim::Clip> logo = sheet ? sheet->getMovieClipAsset(logoSymbol) : nullptr;
    if (!logo) {
        LogManager::log(QStringLiteral("ERROR OCCURED: the logo %1 is not in the sheet").arg(logoSymbol));
        return false;
    }
    if (picture.isNull()) {
        LogManager::log(QStringLiteral("ERROR OCCURED: there is no picture to print"));
        return false;
    }
    OrvuTextFormat format = OrvuTextManager::getTextFormat(Qt::black, 20);
    format.font = Manager::hasEmbeddedFont(Fonts::ARIALUNICODEMS) ? Fonts::ARIALUNICODEMS : Fonts::ARIAL;
    format.italic = true;
    // Created after the last early return, since this raw pointer has no owner until it gets its
    // parent below.
    auto* label = new Label(childName, format);
    const QRectF logoBounds = logo->childrenBoundingRect();
    // An empty name takes no width but keeps its line's height, so the picture's scale does not
    // depend on whether there is a name.
    const QSizeF labelSize(childName.isEmpty() ? 0 : label->textWidth(), label->textHeight());
    const PrintLayout l = layoutPrintPage(picture.size(), logoBounds.size(), labelSize, job->page, job->landscape);

    QGraphicsScene page;
    // Fixed to the page; otherwise the scene rectangle would follow the items and the render below
    // would stretch them to the paper.
    page.setSceneRect(QRectF(QPointF(0, 0), job->page));
    auto* content = new QGraphicsRectItem();  // the holder of the three; draws nothing
    content->setPen(Qt::NoPen);
    page.addItem(content);
    // From here the parent item owns the logo, and the local scene deletes the whole group when
    // the function returns.
    anim::Clip* logoItem = logo.release();
    logoItem->setParentItem(content);
    logoItem->setTransform(QTransform());  // placed by the layout, not where the sheet has it
    // The logo's drawing need not start at its own origin: with bounds from (-20, -10) it is
    // shifted by (20, 10) to meet the layout's corner.
    logoItem->setPos(l.logo - logoBounds.topLeft());
    auto* pictureItem = new QGraphicsPixmapItem(QPixmap::fromImage(picture), content);
    pictureItem->setTransformationMode(Qt::SmoothTransformation);
    pictureItem->setScale(l.scale);
    pictureItem->setPos(l.picture);
    label->setParentItem(content);
    label->setPos(l.label);
    // Turns about the group's origin, the point for which the layout worked out its offset.
    content->setRotation(l.turned ? 90 : 0);
    content->setPos(l.content);
    // The painting function refers to the local scene and job, so it has to run before send()
    // returns. Source and target are both the page's rectangle, so layout units are page units.
    const bool sent = printer.send([&](QPainter& painter) {
        page.render(&painter, QRectF(QPointF(0, 0), job->page), page.sceneRect(), Qt::IgnoreAspectRatio);
    });
    if (!sent)
        LogManager::log(QStringLiteral("ERROR OCCURED: the page could not be sent to the printer"));
    return sent;
}

}  // namespace orvu
