/*
 * Shows a work page by page: a ScribbetContent loads and renders, and its results are hung in a
 * clipped page area with a navigation board over the bottom. A page change runs as a loop:
 * loadPage notes the number, disables the buttons and asks the content, whose COMPLETE or FAILED
 * event comes back through onResult to refresh counter, controls and picture. The board is not
 * built before the first result. Page numbers count from 1 here but from 0 in the content's
 * loadPage. The pictures belong to the content, so they are detached before the items around them
 * are deleted.
 */
#include "doodle/OrvuDoodlePlay.h"

#include "core/util/LogManager.h"
#include "platform/DeviceServices.h"
#include "players/OrvuAssetBase.h"
#include "players/Button.h"
#include "players/Label.h"
#include "players/PlayerLibrary.h"
#include "players/PrintPage.h"
#include "players/Spinner.h"
#include "players/OrvuSpriteBitmap.h"

#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

using namespace orvuDoodlePlay;

OrvuDoodlePlay::OrvuDoodlePlay(std::shared_ptr<const doodle::XmlElement> workXML, const QString& workURL, const QString& audioURL,
                               const QString& type, bool isEBlog, bool enablePrinting, double width, double height, bool isError,
                               QGraphicsItem* parent)
    : QGraphicsObject(parent), isEBlog_(isEBlog), enablePrinting_(enablePrinting)
{
    setFlag(ItemHasNoContents);
    content_ = new ScribbetContent(std::move(workXML), workURL, audioURL, type, isEBlog, width, height, this);
    // Height goes before width in this call. The result multiplies the offsets and artwork sizes
    // laid out for the 1280 x 800 default.
    s_ = orvu::Manager::getScale(content_->height(), content_->width(), DEFAULT_HEIGHT, DEFAULT_WIDTH);
    white_ = new QGraphicsRectItem(0, 0, content_->width(), content_->height(), this);
    white_->setBrush(Qt::white);
    white_->setPen(Qt::NoPen);
    // A work known to be bad gets the placeholder and nothing else: no spinner, no listeners, no
    // load. canvas_ and pageArea_ then stay null.
    if (isError) {
        content_->setEmptyContent()->setParentItem(this);
        return;
    }
    showSpinner();
    // Both outcomes share one handler, so a failed page also hides the spinner and gives the
    // buttons back. The listeners are added before init(), so that a result reported during that
    // call is not missed.
    for (const QString& t : {ScribbetContentEvent::COMPLETE, ScribbetContentEvent::FAILED})
        content_->listen<ScribbetContentEvent>(t, this, [this](const ScribbetContentEvent& e) { onResult(e.contents); });
    content_->setPlayerMode(true);
    content_->init();
}

OrvuDoodlePlay::~OrvuDoodlePlay()
{
    // Covers a player that never joined a scene or is deleted while in one: by the time the base
    // destructor takes it out of the scene, this class's itemChange can no longer be reached.
    if (!cleaned_)
        cleanUp();
}

QRectF OrvuDoodlePlay::boundingRect() const { return {}; }

bool OrvuDoodlePlay::isSpinning() const { return spinner_ && spinner_->isVisible() && spinner_->isPlaying(); }

QVariant OrvuDoodlePlay::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Qt sends this after the change, so scene() is already the new one, or null on removal. The
    // first removal is final, because cleanUp deletes the child items and drops the listeners.
    if (change == ItemSceneHasChanged) {
        if (scene())
            wasOnStage_ = true;
        else if (wasOnStage_ && !cleaned_)
            cleanUp();
    }
    return QGraphicsObject::itemChange(change, value);
}

void OrvuDoodlePlay::showSpinner()
{
    if (!spinner_) {
        spinner_ = new orvu::Spinner(QColor(0x990000), this);
        spinner_->setScale(1.5 * s_);
        spinner_->setPos(content_->width() / 2, content_->height() / 2);
        // canvas_ is a sibling added later and would cover the spinner at equal z; 10 keeps it on
        // top during later page loads.
        spinner_->setZValue(10);
    }
    spinner_->setVisible(true);
    spinner_->playAnim();
}

void OrvuDoodlePlay::hideSpinner()
{
    if (!spinner_)
        return;
    spinner_->stopAnim();
    spinner_->setVisible(false);
}

void OrvuDoodlePlay::emptyPageArea()
{
    if (!pageArea_)
        return;
    // What the page area shows belongs to the content: it is let go, not deleted.
    for (QGraphicsItem* child : pageArea_->childItems()) {
        // Clearing the parent alone would leave the picture in the scene as a top-level item,
        // still drawn, hence the removeItem that follows. childItems() returns a list of its own,
        // so detaching children does not disturb the loop.
        child->setParentItem(nullptr);
        if (child->scene())
            child->scene()->removeItem(child);
    }
}

void OrvuDoodlePlay::onResult(QGraphicsItem* contents)
{
    // The old picture must go before the new one is hung, and the board must exist before the
    // counter and controls are set, since updateCounter needs plate_. Null contents leave the page
    // area empty while navigation still works.
    emptyPageArea();
    if (!canvas_)
        buildBoard();
    hideSpinner();
    updateCounter();
    checkControls();
    if (contents) {
        contents->setParentItem(pageArea_);
        contents->setPos(0, 0);
    }
}

// Returns null when there is no atlas or it lacks the symbol, so each button pointer has to be
// tested before use. On success ownership passes to board_, which must already exist.
orvu::Button* OrvuDoodlePlay::addButton(const QString& symbol, double x, double y)
{
    orvu::OrvuAssetBase* sheet = ScribbetUIAtlas::assetBase;
    std::unique_ptr<orvu::Button> b = sheet ? sheet->getButtonAsset(symbol, s_) : nullptr;
    if (!b)
        return nullptr;
    orvu::Button* button = b.release();
    button->setParentItem(board_);
    button->setPos(x, y);
    return button;
}

// Builds one tree under canvas_: the page area first, then board_ with strip, plate and buttons,
// so the board is drawn over the page. Without the strip artwork boardH stays 0 and the board sits
// on the bottom edge.
void OrvuDoodlePlay::buildBoard()
{
    const double w = content_->width(), h = content_->height();
    canvas_ = new QGraphicsRectItem(0, 0, w, h, this);
    canvas_->setBrush(Qt::black);
    canvas_->setPen(Qt::NoPen);
    pageArea_ = new QGraphicsRectItem(0, 0, w, h, canvas_);
    pageArea_->setPen(Qt::NoPen);
    pageArea_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    board_ = new QGraphicsRectItem(canvas_);
    static_cast<QGraphicsRectItem*>(board_)->setPen(Qt::NoPen);
    orvu::OrvuAssetBase* sheet = ScribbetUIAtlas::assetBase;
    double boardH = 0;
    if (sheet) {
        if (std::unique_ptr<orvu::OrvuSpriteBitmap> strip = sheet->getAsset(QStringLiteral("BoardBg"), s_)) {
            strip_ = strip.release();
            strip_->setParentItem(board_);
            // Only the width is stretched: a strip 1000 wide on a 1280 page gets factor 1.28,
            // while its height still gives boardH. Strip, plate and buttons are siblings, so
            // neither this nor the opacity below affects the others.
            if (strip_->width() > 0)
                strip_->setTransform(QTransform::fromScale(w / strip_->width(), 1));
            boardH = strip_->height();
            if (isEBlog_)
                strip_->setOpacity(0.1);
        }
    }
    board_->setPos(0, h - boardH);
    const double y = boardH / 2;
    if (sheet) {
        if (std::unique_ptr<orvu::OrvuSpriteBitmap> plate = sheet->getAsset(QStringLiteral("PageBg"), s_)) {
            plate_ = plate.release();
            plate_->setParentItem(board_);
            // Lies between Previous, at 840.35, and Next, at 1055.4. A plate 60 high on a board 80
            // high starts at y 10.
            plate_->setPos(895.95 * s_, (boardH - plate_->height()) / 2);
        }
    }
    speaker_ = addButton(QStringLiteral("Speaker"), 0, y);
    if (speaker_) {
        // x stands for the button's centre, hence the half width: at s_ 1, a speaker 60 wide goes
        // to 45 and leaves a margin of 15.
        speaker_->setX(speaker_->width() / 2 + 15 * s_);
        speaker_->setVisible(false);
    }
    start_ = addButton(QStringLiteral("Start"), 756.4 * s_, y);
    previous_ = addButton(QStringLiteral("Previous"), 840.35 * s_, y);
    next_ = addButton(QStringLiteral("Next"), 1055.4 * s_, y);
    end_ = addButton(QStringLiteral("End"), 1139.95 * s_, y);
    // The right edge of End, or its centre position if End has no artwork. Print follows 45 scaled
    // units further right, even in e-blog mode, where End is hidden.
    const double endX = 1139.95 * s_ + (end_ ? end_->width() / 2 : 0);
    print_ = addButton(QStringLiteral("Print"), 0, y);
    if (print_) {
        print_->setX(endX + print_->width() / 2 + 45 * s_);
        PrintService* printer = DeviceServices::get<PrintService>();
        // Visibility of Print is decided once, here; checkControls can hide it later but does not
        // show it again.
        print_->setVisible(printer && printer->supportsPrinting() && isEBlog_ && enablePrinting_);
    }
    if (isEBlog_) {
        if (start_)
            start_->setVisible(false);
        if (end_)
            end_->setVisible(false);
    }
    auto on = [this](orvu::Button* b, auto fn) {
        if (b)
            connect(b, &orvu::Button::clicked, this, fn);
    };
    on(speaker_, [this] { content_->replaySounds(); });
    on(start_, [this] {
        content_->stopPlayback();
        loadPage(1);
    });
    // In e-blog mode with 5 pages, Previous on page 1 loads 5 and Next on page 5 loads 1. A book
    // has no range check here and relies on checkControls disabling the buttons at both ends.
    on(previous_, [this] { loadPage(isEBlog_ && pageNo_ == 1 ? content_->totalPages() : pageNo_ - 1); });
    on(next_, [this] { loadPage(isEBlog_ && pageNo_ == content_->totalPages() ? 1 : pageNo_ + 1); });
    on(end_, [this] {
        content_->stopPlayback();
        loadPage(content_->totalPages());
    });
    on(print_, [this] { printPage(); });
    checkControls();
}

void OrvuDoodlePlay::updateCounter()
{
    if (!plate_)
        return;
    // The labels are made on the first call and reused; as children of plate_ they are deleted
    // with it.
    if (!current_) {
        const orvu::OrvuTextFormat red = orvu::OrvuTextManager::getTextFormat(QColor(0xFF0000), 32 * s_, Qt::AlignHCenter);
        const orvu::OrvuTextFormat grey = orvu::OrvuTextManager::getTextFormat(QColor(0x666666), 32 * s_, Qt::AlignHCenter);
        current_ = new orvu::Label(QString(), red, plate_);
        total_ = new orvu::Label(QString(), grey, plate_);
    }
    current_->setText(QString::number(pageNo_));
    total_->setText(QString::number(content_->totalPages()));
    // Each centred in its half of the plate, in the middle of its height.
    const double half = plate_->width() / 2.0;
    // With a plate 200 wide each half is 100, so labels 30 wide go to x 35 and 135.
    for (auto [label, x] : {std::pair{current_, 0.0}, std::pair{total_, half}})
        label->setPos(x + (half - label->textWidth()) / 2, (plate_->height() - label->textHeight()) / 2);
}

void OrvuDoodlePlay::checkControls()
{
    const int pages = content_->totalPages();
    auto visible = [](QGraphicsItem* item, bool on) {
        if (item)
            item->setVisible(on);
    };
    auto enable = [](orvu::Button* b, bool on) { orvu::Manager::enableButton(b, on); };
    // With fewer than two pages there is nowhere to go, so the strip, counter and navigation
    // disappear. Nothing here shows them again.
    if (pages < 2) {
        visible(strip_, false);
        visible(plate_, false);
        visible(start_, false);
        visible(end_, false);
        visible(previous_, false);
        visible(next_, false);
    }
    if (pages == 0)
        visible(print_, false);
    // loadPage disables Print along with the rest, so it has to be enabled again after each
    // result.
    if (print_ && print_->isVisible())
        enable(print_, true);
    const bool replay = content_->soundToReplay();
    visible(speaker_, replay);
    enable(speaker_, replay);
    if (!isEBlog_) {
        // With 3 pages, page 1 disables Start and Previous, page 3 disables End and Next. With 0
        // pages both tests hold and all four are disabled.
        const bool first = pageNo_ <= 1, last = pageNo_ >= pages;
        enable(start_, !first);
        enable(previous_, !first);
        enable(end_, !last);
        enable(next_, !last);
    } else {
        enable(previous_, true);
        enable(next_, true);
    }
}

// Takes a page number from 1. The buttons stay disabled until onResult runs checkControls, so a
// second tap cannot start another load meanwhile. The counter keeps the old number until then too.
void OrvuDoodlePlay::loadPage(int n)
{
    pageNo_ = n;
    if (speaker_)
        speaker_->setVisible(false);
    for (orvu::Button* b : {speaker_, start_, previous_, next_, end_, print_})
        orvu::Manager::enableButton(b, false);
    content_->stopPlayback();
    showSpinner();
    content_->loadPage(n - 1);
}

void OrvuDoodlePlay::printPage()
{
    PrintService* printer = DeviceServices::get<PrintService>();
    // pageArea_ is null before the first result and after cleanUp; there is no page to print then.
    if (!printer || !pageArea_)
        return;
    // The page as shown, without the board, at scale 1; what the player shows stays in place.
    QImage picture(QSize(int(content_->width()), int(content_->height())), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        for (QGraphicsItem* child : pageArea_->childItems()) {
            const QImage part = ScribbetContent::renderPicture(child, QSizeF(content_->width(), content_->height()));
            painter.drawImage(0, 0, part);
        }
    }
    // Under the page, on one line in the print label's format: the names at its left edge and
    // the page number at its right edge.
    orvu::OrvuTextFormat format = orvu::OrvuTextManager::getTextFormat(Qt::black, 20);
    format.font = orvu::Manager::hasEmbeddedFont(orvu::Fonts::ARIALUNICODEMS) ? orvu::Fonts::ARIALUNICODEMS : orvu::Fonts::ARIAL;
    format.italic = true;
    const orvu::Label names(content_->users(), format);
    // Rounded up so that the text is not cut: a height of 23.2 gives 24, and an 800 high picture
    // gives a page 824 high with the line starting at y 800.
    const int lineHeight = int(std::ceil(names.textHeight()));
    QImage page(picture.width(), picture.height() + lineHeight, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.drawImage(0, 0, picture);
        QFont font(format.font);
        // Qt accepts only pixel sizes above zero, hence the lower limit of 1.
        font.setPixelSize(std::max(1, format.size));
        font.setItalic(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QRectF line(0, picture.height(), picture.width(), lineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, content_->users());
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QString::number(pageNo_));
    }
    orvu::printPicture(*printer, page, ScribbetUIAtlas::assetBase, QStringLiteral("OrvuBlog_logo_print"), QString());
}

void OrvuDoodlePlay::cleanUp()
{
    // Set first, so that neither the destructor nor a scene change runs the cleanup again.
    cleaned_ = true;
    content_->stopPlayback();
    ScribbetLoader::cleanByName(content_->loaderName());
    // From here a late result can no longer reach onResult, which would rebuild the board on a
    // cleaned player.
    content_->removeListeners(this);
    // Must come before the children are deleted: a picture still in the page area would be deleted
    // with canvas_, although it belongs to the content.
    emptyPageArea();
    content_->clean();
    if (spinner_)
        spinner_->cleanAnim();
    // These items die with the children deleted below. The null pointers let isSpinning and
    // printPage return early afterwards.
    spinner_ = nullptr;
    strip_ = plate_ = nullptr;
    current_ = total_ = nullptr;
    speaker_ = start_ = previous_ = next_ = end_ = print_ = nullptr;
    pageArea_ = canvas_ = white_ = nullptr;
    board_ = nullptr;
    // The placeholder of a work that failed at once is the content's too.
    for (QGraphicsItem* child : childItems())
        delete child;
}
