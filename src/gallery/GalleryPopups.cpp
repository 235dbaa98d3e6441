/*
 * Builds two gallery popups: the question before a deletion, and the paged list of tagged children
 * with their liked and shared marks. The question ends in an OK or CANCEL answer. The list is
 * filled through setValues, which stores the tags and shows page one; from then on the arrows call
 * showPage, which rebuilds the columns from the layout that pageOf computes. pageOf works on plain
 * numbers and touches no widget.
 */
#include "gallery/GalleryPopups.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/buttons/ButtonIcon.h"
#include "view/ui/custom/buttons/MyButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"
#include "view/ui/custom/popups/PopUpParts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The sheet's two-state button, or a drawn stand-in when the sheet lacks it.
SpriteButton* sheetButton(const QString& name, const QString& glyph, double scale, QWidget* parent)
{
    if (SpriteButton* b = Assets::button(name, scale, parent))
        return b;
    const int side = Ui::px(50);
    QPixmap up(side, side);
    up.fill(Qt::transparent);
    QPainter p(&up);
    p.setPen(QColor(0x33, 0x33, 0x33));
    QFont f;
    f.setPixelSize(side * 3 / 4);
    p.setFont(f);
    p.drawText(up.rect(), Qt::AlignCenter, glyph);
    p.end();
    return new SpriteButton(up, up, parent);
}

void setDimmed(QWidget* w, bool dimmed)
{
    // An opacity effect already on the widget is reused, so repeated page changes do not create a
    // new one each time.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
    }
    effect->setOpacity(dimmed ? 0.5 : 1.0);
}
}  // namespace

// ---- DeleteMediaPopup

DeleteMediaPopup::DeleteMediaPopup(QWidget* parent) : PopUpBase(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleBar = new PopUpTitleBar(this);
    titleBar->setTitle(AppConfig::ui(msgkey::ui::Label89));
    close_ = titleBar->addCloseImage();
    column->addWidget(titleBar);
    auto* body = new QVBoxLayout;
    const int m = Ui::px(20);
    body->setContentsMargins(m, m, m, m);
    body->setSpacing(m);
    auto* message = new PopUpMessage(32, this);
    message->setText(AppConfig::sys(msgkey::sys::Text56));
    body->addWidget(message);
    // The sheet's OK picture, as the other questions have it: no English word in a Chinese
    // question.
    ok_ = new ButtonIcon(Assets::button(QStringLiteral("OK"), ScreenManager::scale()), this);
    body->addWidget(ok_, 0, Qt::AlignHCenter);
    column->addLayout(body);
    // Either picture may be missing, so each is connected only when it exists.
    if (ok_->icon())
        connect(ok_->icon(), &QAbstractButton::clicked, this, [this] { answer(MessagePopUpEvent::OK, {ok_->icon(), close_}); });
    if (close_)
        connect(close_, &QAbstractButton::clicked, this, [this] { answer(MessagePopUpEvent::CANCEL, {ok_->icon(), close_}); });
    // Closing the popup by other means, without pressing a button, also counts as CANCEL, so the
    // asker still gets an answer.
    setAnswerOnClose(MessagePopUpEvent::CANCEL);
    new PopUpBorder(this);
}

SpriteButton* DeleteMediaPopup::okButton() const { return ok_->icon(); }

void DeleteMediaPopup::place()
{
    // The width comes first because the height of the wrapped content depends on it, and centring
    // needs the final size.
    setFixedWidth(stageSize().width() * 9 / 10);
    fitHeightToContent();
    centreInParent();
}

// ---- MediaSharedListPopup

MediaSharedListPopup::Page MediaSharedListPopup::pageOf(int count, int page, int perPage, int columns)
{
    Page out;
    perPage = std::max(1, perPage);
    columns = std::max(1, columns);
    // With 25 tags, 20 per page and 2 columns, a column holds 10 rows. Page 1 covers indexes 0 to
    // 19, with columns starting at 0 and 10, each 275 wide because more than 10 tags remain. Page
    // 2 covers 20 to 24 in a single column of 550. The widths are unscaled; showPage passes them
    // through Ui::px.
    const int rowsPerColumn = std::max(1, perPage / columns);
    out.first = (page - 1) * perPage;
    out.end = std::min(count, out.first + perPage);
    for (int i = out.first; i < out.end; ++i) {
        if ((i - out.first) % rowsPerColumn != 0)
            continue;
        out.columnStarts << i;
        if (columns == 1)
            out.columnWidths << 550;
        else
            out.columnWidths << (count - out.first > rowsPerColumn ? 275 : 550);
    }
    // Pages count from 1. Later pages leave arrowsShown at the default of Page, and their next
    // arrow works only while tags remain: on page 2 of the example, 25 > 40 is false.
    if (page <= 1) {
        out.previousEnabled = false;
        out.nextEnabled = count > perPage;
        out.arrowsShown = count > perPage;
    } else {
        out.previousEnabled = true;
        out.nextEnabled = count > page * perPage;
    }
    return out;
}

MediaSharedListPopup::MediaSharedListPopup(QWidget* parent) : PopUpBase(parent)
{
    auto* frame = new QVBoxLayout(this);
    const int five = Ui::px(5);
    frame->setContentsMargins(five, five, five, five);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(Ui::px(10), Ui::px(10), 0, Ui::px(20));
    titleRow->setSpacing(Ui::px(20));
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPixelSize(Ui::px(24));
    title_->setFont(bold);
    titleRow->addWidget(title_, 1);
    previous_ = sheetButton(QStringLiteral("Nav_left"), QStringLiteral("\u25C0"), 0.85, this);
    next_ = sheetButton(QStringLiteral("Nav_right"), QStringLiteral("\u25B6"), 0.85, this);
    titleRow->addWidget(previous_);
    titleRow->addWidget(next_);
    frame->addLayout(titleRow);
    content_ = new QWidget(this);
    content_->setMinimumHeight(Ui::px(150));
    columnsLayout_ = new QHBoxLayout(content_);
    columnsLayout_->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(content_, 1);
    close_ = sheetButton(QStringLiteral("Close"), QStringLiteral("\u2715"), 0.85, this);
    frame->addWidget(close_, 0, Qt::AlignRight);
    connect(previous_, &QAbstractButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QAbstractButton::clicked, this, [this] { showPage(page_ + 1); });
    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
    setAutoFillBackground(true);
    new PopUpBorder(this);
}

void MediaSharedListPopup::setValues(const QList<MediaTag>& tags, int perPage, int columns)
{
    tags_ = tags;
    // Both are raised to at least 1 before showPage divides by them.
    perPage_ = std::max(1, perPage);
    columns_ = std::max(1, columns);
    // The first tag decides the title for the whole list; an empty list gets the title for tags
    // that are not shared.
    const bool shared = !tags_.isEmpty() && tags_.first().shared;
    title_->setText(AppConfig::ui(shared ? msgkey::ui::Label52 : msgkey::ui::Label103));
    showPage(1);
}

QString MediaSharedListPopup::title() const { return title_->text(); }

void MediaSharedListPopup::showPage(int page)
{
    // Rounds up: 25 tags at 20 per page give 44 / 20 = 2 pages. No tags give 0, raised to 1, so
    // the clamp has a valid range and an empty page is shown.
    const int pages = std::max(1, int((tags_.size() + perPage_ - 1) / perPage_));
    page_ = std::clamp(page, 1, pages);
    // takeAt passes ownership to the caller, so both the item and its widget are deleted here. A
    // stretch has no widget, and deleting null does nothing. Deleting at once, not later, also
    // keeps the old labels out of rowTexts.
    while (QLayoutItem* item = columnsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const Page p = pageOf(int(tags_.size()), page_, perPage_, columns_);
    // Must match rowsPerColumn in pageOf, or columns would repeat or skip tags.
    const int rows = std::max(1, perPage_ / columns_);
    for (int c = 0; c < p.columnStarts.size(); ++c) {
        auto* column = new QWidget(content_);
        column->setObjectName(QStringLiteral("column"));
        column->setFixedWidth(Ui::px(p.columnWidths.at(c)));
        auto* list = new QVBoxLayout(column);
        list->setContentsMargins(0, 0, 0, 0);
        for (int i = p.columnStarts.at(c); i < p.end && i < p.columnStarts.at(c) + rows; ++i) {
            const MediaTag& tag = tags_.at(i);
            auto* row = new QHBoxLayout;
            // Numbering runs across pages, so index 20 reads 21. The name is filled in last, so a
            // percent sign followed by a digit in it is not taken for a placeholder.
            auto* name = new QLabel(QStringLiteral("%1.)  %2").arg(i + 1).arg(tag.name), column);
            name->setObjectName(QStringLiteral("row"));
            name->setTextFormat(Qt::PlainText);
            QFont f = name->font();
            f.setPixelSize(Ui::px(24));
            name->setFont(f);
            name->setContentsMargins(Ui::px(20), 0, 0, 0);
            row->addWidget(name, 1);
            for (auto [shown, glyph, symbol] :
                 {std::tuple{tag.mediaLiked, QStringLiteral("\u2665"), QStringLiteral("Liked_up")},
                  std::tuple{tag.mediaShared, QStringLiteral("\u21AA"), QStringLiteral("ShareGreen")}}) {
                auto* mark = new QLabel(column);
                const QPixmap icon = Assets::bitmap(symbol, 0.5);
                if (icon.isNull())
                    mark->setText(glyph);
                else
                    mark->setPixmap(icon);
                mark->setFixedWidth(Ui::px(40));
                QSizePolicy keep = mark->sizePolicy();
                // A hidden mark keeps its space, so the hearts and arrows line up from row to row.
                keep.setRetainSizeWhenHidden(true);
                mark->setSizePolicy(keep);
                mark->setVisible(shown);
                row->addWidget(mark);
            }
            list->addLayout(row);
        }
        list->addStretch(1);
        columnsLayout_->addWidget(column);
    }
    columnsLayout_->addStretch(1);
    previous_->setVisible(p.arrowsShown);
    next_->setVisible(p.arrowsShown);
    previous_->setEnabled(p.previousEnabled);
    next_->setEnabled(p.nextEnabled);
    setDimmed(previous_, !p.previousEnabled);
    setDimmed(next_, !p.nextEnabled);
}

QStringList MediaSharedListPopup::rowTexts() const
{
    QStringList out;
    // Finds the labels by the object name given in showPage, so only the rows of the current page
    // are returned.
    for (QLabel* l : content_->findChildren<QLabel*>(QStringLiteral("row")))
        out << l->text();
    return out;
}

void MediaSharedListPopup::place()
{
    // Spans the parent's width and sits on its bottom edge, so the height must be settled before
    // the move: 300 high in a parent of 800 gives y = 500.
    if (QWidget* p = parentWidget()) {
        setFixedWidth(p->width());
        fitHeightToContent();
        move(0, p->height() - height());
    }
}
