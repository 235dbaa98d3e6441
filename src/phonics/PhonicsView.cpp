/*
 * Builds the seven panels of the phonics screen and the month rows of its list. Data comes in
 * through the setters, which keep a copy where later taps or repaints need it and then redraw.
 * Taps go out as PhonicsEvents, often with a copy of the month in which the chosen checklist or
 * item is filled in; nothing is stored or requested from here directly. Items are drawn as grid
 * cells that carry just id, title and score, so a tap is led back to the full item by its id or
 * its index.
 */
#include "phonics/PhonicsView.h"

#include "checklists/ChecklistScores.h"
#include "checklists/ChecklistUi.h"
#include "checklists/CommentBox.h"
#include "checklists/FlashCardPopup.h"
#include "checklists/ItemGrid.h"
#include "checklists/ItemSound.h"
#include "checklists/ReportControls.h"
#include "checklists/ReportLink.h"
#include "checklists/StarRating.h"
#include "checklists/StatisticsPane.h"
#include "classes/ChildEvent.h"
#include "classes/ClassEvent.h"
#include "classes/PhotoEvent.h"
#include "classview/ChildItem.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/Manager.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxType.h"
#include "phonics/PhonicsEvent.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/buttons/SpriteButton.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ChecklistUi;

namespace {
// Keeps the order of the items, so a cell's index is also the index in the list it was made from;
// PhonicsReview::raiseSelect() depends on that.
QList<ItemGrid::Cell> cellsOf(const QList<Phonics>& items)
{
    QList<ItemGrid::Cell> cells;
    cells.reserve(items.size());
    for (const Phonics& p : items)
        cells.append({p.id, p.title, p.score});
    return cells;
}

}  // namespace

// ---- PhonicsItem

PhonicsItem::PhonicsItem(int number, const PhonicsMonth& month, QWidget* parent) : QWidget(parent), no(number), month_(month)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString shade = QStringLiteral("background: #FFF9D9;");
    auto* left = new QWidget(this);
    left->setAutoFillBackground(true);
    left->setObjectName(QStringLiteral("monthCell"));
    auto* leftBox = new QVBoxLayout(left);
    QLabel* name = plainLabel(month.monthName(), left, true);
    name->setAlignment(Qt::AlignCenter);
    leftBox->addWidget(name);
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("checklistCell"));
    auto* rightBox = new QVBoxLayout(right);
    for (const PhonicCheckList& c : month.checkLists) {
        auto* line = new QHBoxLayout;
        auto* title = new QPushButton(c.title, right);  // a button's text is never markup
        title->setFlat(true);
        title->setStyleSheet(QStringLiteral("text-align: left;"));
        // Leaves room for the statistics button on the same line: at scale 1 a title gets at most
        // 352 pixels.
        title->setMaximumWidth(int(640 * scale() * 0.55));
        // The handlers capture the id by value, since the loop's reference to the checklist ends
        // with the constructor; pick() finds the checklist again in month_.
        const int id = c.id;
        connect(title, &QPushButton::clicked, this, [this, id] { pick(id, PhonicsEvent::SELECT_CHECK_LIST); });
        line->addWidget(title, 1);
        QAbstractButton* stats = pictureButton(QStringLiteral("Search"), QStringLiteral("\u2315"), right, 0.85 * scale());
        connect(stats, &QAbstractButton::clicked, this, [this, id] { pick(id, PhonicsEvent::GO_TO_STATISTICS_SELECTION_PAGE); });
        line->addWidget(stats);
        rightBox->addLayout(line);
        titles_ << title;
        stats_ << stats;
    }
    // The two cells share the width 28 to 72, so the month column lines up from row to row.
    row->addWidget(left, 28);
    row->addWidget(right, 72);
    (rightShaded() ? right : left)->setStyleSheet(shade);
    (rightShaded() ? left : right)->setStyleSheet(QStringLiteral("background: white;"));
    setStyleSheet(styleSheet() + QStringLiteral("PhonicsItem { border-bottom: 1px solid #CCCCCC; }"));
}

// Works on a copy of the month, so the row itself never holds a selection and both buttons can be
// used again and again. The type decides where the tap leads: to the checklist sheet or to the
// choice of an item for statistics. An id that is not in the month would send the event with the
// selection as it stood in month_.
void PhonicsItem::pick(int checklistId, const QString& type)
{
    auto m = std::make_shared<PhonicsMonth>(month_);
    for (const PhonicCheckList& c : month_.checkLists)
        if (c.id == checklistId) {
            m->selectedCheckList = c;
            break;
        }
    // The event starts at the row and bubbles up, so the row needs no knowledge of the panel or
    // screen around it.
    EventDispatcher::bubble(this, PhonicsEvent(type, m));
}

// ---- PhonicsList

PhonicsList::PhonicsList(ViewBase* view, QWidget* group, int state)
    : ChecklistListPanel(view, group, state, PhonicsStates::REVIEW_STATE)
{
}

// qDeleteAll() destroys the rows but leaves their pointers in the list, so the list has to be
// emptied as well.
void PhonicsList::clearList()
{
    qDeleteAll(rows_);
    rows_.clear();
}

void PhonicsList::setPhonicsMonthList(const std::optional<QList<PhonicsMonth>>& months)
{
    // The loop below reads *months, which relies on beginList() returning false when it is told
    // that there is nothing to show.
    if (!beginList(!months || months->isEmpty()))
        return;
    int no = 0;
    for (const PhonicsMonth& m : *months) {
        // Rows are numbered from 1.
        auto* row = new PhonicsItem(++no, m, this);
        addRow(row);
        rows_ << row;
    }
}

// ---- PhonicsSelection

PhonicsSelection::PhonicsSelection(ViewBase* view, QWidget* group, int state)
    : ChecklistSheetOf(view, group, state, PhonicsStates::LIST_STATE)
{
}

// 0 stands for no checklist selected.
int PhonicsSelection::checklistId() const { return month_.selectedCheckList ? month_.selectedCheckList->id : 0; }

QString PhonicsSelection::reportBase() const { return AppConfig::phonicsPdfResourceUrl(); }

// Only the month and the band change here; the grids are made by buildItems().
void PhonicsSelection::setPhonicsMonth(const PhonicsMonth& month)
{
    month_ = month;
    ChecklistUi::setBandText(band(), month.headerText());
}

// Either grid can be missing: the checklist may have no items of that type, or the child's
// statistics may have taken its place.
void PhonicsSelection::setItemsTappable(bool on)
{
    if (soundGrid_)
        soundGrid_->setTappable(on);
    if (wordGrid_)
        wordGrid_->setTappable(on);
}

// Makes one captioned grid for the sounds and one for the words; an empty list gets neither
// caption nor grid. The cells hold the items as they are in the checklist, and the child's scores
// are laid over them by colourItems().
void PhonicsSelection::buildItems()
{
    statsGrids_.clear();
    const int w = gridWidth();
    const auto grid = [this, w](UiKey caption, const QList<Phonics>& items) -> ItemGrid* {
        if (items.isEmpty())
            return nullptr;
        contentBox_->addWidget(plainLabel(AppConfig::ui(caption), content_, true));
        auto* g = new ItemGrid(content_);
        g->setItems(cellsOf(items), w);
        // Without a chosen child there is nobody to score, so the items cannot be tapped;
        // setItemsTappable() changes this later.
        g->setTappable(hasChild());
        connect(g, &ItemGrid::tapped, this, [this, g](int index) {
            // Checked again at the tap, because child and month may have changed since the grid
            // was built.
            if (!hasChild() || !month_.selectedCheckList)
                return;
            const Phonics* p = month_.selectedCheckList->item(g->cell(index).id);
            if (!p)
                return;
            // The chosen item is set on a copy, so month_ keeps its checklist without a selected
            // item.
            auto m = std::make_shared<PhonicsMonth>(month_);
            m->selectedCheckList->selectedPhonics = *p;
            raiseOn(this, PhonicsEvent(PhonicsEvent::SELECT_PHONIC, m));
        });
        contentBox_->addWidget(g, 0, Qt::AlignHCenter);
        return g;
    };
    // Without a selected checklist an empty one stands in, and both grids become null.
    const PhonicCheckList list = month_.selectedCheckList.value_or(PhonicCheckList());
    soundGrid_ = grid(msgkey::ui::Label196, list.sounds());
    wordGrid_ = grid(msgkey::ui::Label197, list.words());
}

int PhonicsSelection::scoredItemsOf(int childId) const
{
    return scores_ && month_.selectedCheckList ? scoredItems(*scores_, childId, *month_.selectedCheckList) : 0;
}

double PhonicsSelection::pieShare(int childId) const
{
    // Distinct items scored, so a re-scored item never counts twice.
    const int items = month_.selectedCheckList ? int(month_.selectedCheckList->phonicsList.size()) : 0;
    // A child with 4 distinct items scored out of 10 passes 4 and 10; without a checklist both
    // numbers are 0.
    return ChecklistScores::share(scoredItemsOf(childId), items);
}

// Takes the scores of the whole class, counts the records per child for the tiles, then redraws
// the pies and the chosen child's items. The copy must be stored first, since pieShare() and
// colourItems() both read scores_.
void PhonicsSelection::setScores(const std::optional<QList<PhonicScore>>& scores)
{
    scores_ = scores;
    // Stands before the check for none, so the children can be chosen also when no scores came.
    setChildColumnEnabled(true);
    if (!scores)
        return;
    QHash<int, int> records;
    for (const PhonicScore& s : *scores)
        ++records[s.childId];
    // totalScore is a number of records, not of items: an item scored twice adds 2 here but 1 to
    // the pie. Children without a record are set to 0, which wipes the count of an earlier
    // checklist.
    for (ChildItem* t : tiles())
        t->totalScore = t->child() ? records.value(t->child()->id) : 0;
    setChildrenPieChart();
    colourItems();
}

// Clears first, so that nothing of the child shown before stays on items the new child has no
// record for. With no child or no scores the grids are left uncoloured.
void PhonicsSelection::colourItems()
{
    for (ItemGrid* g : {soundGrid_.data(), wordGrid_.data()})
        if (g)
            g->clearScores();
    if (!child() || !scores_)
        return;
    // Both grids are offered each record, as a record does not say whether its item is a sound or
    // a word. Records are applied in list order, so of several for one item the last in the list
    // is set last.
    for (const PhonicScore& s : *scores_)
        if (s.childId == child()->id)
            for (ItemGrid* g : {soundGrid_.data(), wordGrid_.data()})
                if (g)
                    g->setScore(s.phonicId, s.score);
}

// Replaces the sheet's items with the child's items grouped by score, one legend row per score
// followed by a grid of sounds and a grid of words. Levels that are missing, empty or without an
// item of this checklist are passed over.
void PhonicsSelection::setChildStatistics(const std::optional<PhonicsChildStatistics>& stats)
{
    beginStatistics();
    // The sheet's own grids are out of use from here; with null pointers colourItems() and
    // setItemsTappable() pass over them, and scores arriving later cannot recolour the statistics.
    soundGrid_.clear();
    wordGrid_.clear();
    statsGrids_.clear();
    const PhonicCheckList list = month_.selectedCheckList.value_or(PhonicCheckList());
    const int w = gridWidth();
    bool any = false;
    for (int score = 1; score <= 3; ++score) {
        // The conditional yields a temporary copy, which the const reference keeps alive for the
        // rest of the loop pass.
        const auto& ids = stats ? stats->rate(score) : std::optional<QList<int>>();
        if (!ids || ids->isEmpty())
            continue;
        // The ids are looked up in the checklist to get titles and types. If level 2 holds 4 and
        // 9, and just 4 is on the checklist as a sound, one grid with one cell appears under the
        // legend of score 2.
        QList<Phonics> sounds, words;
        for (const Phonics& p : list.sounds())
            if (ids->contains(p.id))
                sounds << p;
        for (const Phonics& p : list.words())
            if (ids->contains(p.id))
                words << p;
        if (sounds.isEmpty() && words.isEmpty())
            continue;
        any = true;
        contentBox_->addLayout(legendRow(content_, score, true));
        for (const QList<Phonics>* part : {&sounds, &words}) {
            if (part->isEmpty())
                continue;
            auto* g = new ItemGrid(content_);
            g->setItems(cellsOf(*part), w);
            // The items of a checklist do not bring the child's score, so every cell is given the
            // score of its level.
            for (const Phonics& p : *part)
                g->setScore(p.id, score);
            // These grids are for reading; a tap must not open the rating screen.
            g->setTappable(false);
            contentBox_->addWidget(g, 0, Qt::AlignHCenter);
            statsGrids_ << g;
        }
    }
    // The comment stands before the report controls, as on the sheet.
    finishStatistics(any);
}

// ---- PhonicsComment

PhonicsComment::PhonicsComment(ViewBase* view, QWidget* group, int state)
    : ChecklistCommentPanel(view, group, state, PhonicsStates::SELECTION_STATE)
{
}

void PhonicsComment::setPhonicsMonth(const PhonicsMonth& month) { setHeading(month.headerText()); }

void PhonicsComment::raiseSave(const QString& text)
{
    // The comment is the third argument; the month stays empty.
    raiseOn(this, PhonicsEvent(PhonicsEvent::SAVE_COMMENT, {}, recordWith(text)));
}

// ---- PhonicsSpeech

PhonicsSpeech::PhonicsSpeech(ViewBase* view, QWidget* group, int state)
    : ChecklistRatingPanel(view, group, state, QStringLiteral("Ear_icon"))
{
    // Adds the steps to the previous and next item, which end in raisePrevious() and raiseNext().
    addSteppingRow();
}

void PhonicsSpeech::raisePrevious() { raiseOn(this, PhonicsEvent(PhonicsEvent::PREVIOUS_PHONIC)); }
void PhonicsSpeech::raiseNext() { raiseOn(this, PhonicsEvent(PhonicsEvent::NEXT_PHONIC)); }

// The record carries nothing but the number of stars; child and item ids stay 0, so a listener has
// to take them from the current selection.
void PhonicsSpeech::raiseScore(int score)
{
    auto s = std::make_shared<PhonicScore>();
    s->score = score;
    raiseOn(this, PhonicsEvent(PhonicsEvent::SAVE_SCORE, {}, {}, s));
}

// None means that the item was opened from the review: the band is hidden, and backState() leads
// back to the review instead of the checklist sheet.
void PhonicsSpeech::setPhonicsMonth(const std::optional<PhonicsMonth>& month)
{
    month_ = month;
    band()->setVisible(month.has_value());
    if (month)
        ChecklistUi::setBandText(band(), month->headerText());
}

// Shows an item and is also what runs after a step to the next or previous one, so title, icon,
// sound and an open flash card must all be renewed here, or one of them would stay on the item
// before.
void PhonicsSpeech::setPhonics(const Phonics& item)
{
    item_ = item;
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setBold(true);
    // A title of 8 or more characters gets 80 instead of 100, so at scale 0.5 it is 40 pixels
    // high. The lower bound of 8 keeps the font readable, and its size above zero as QFont
    // demands, at very small scales.
    f.setPixelSize(qMax(8, int(titleSize(item.title) * scale())));
    titleLabel()->setFont(f);
    titleLabel()->setText(item.title);
    const QString icon = item.isWord() ? QStringLiteral("Word_icon") : QStringLiteral("Ear_icon");
    // The object name follows the picture, so it tells which icon the button shows.
    soundButton()->setObjectName(icon);
    if (auto* tool = qobject_cast<QToolButton*>(soundButton())) {
        const QPixmap pic = Assets::bitmap(icon, 1.2 * scale());
        // If the picture cannot be loaded, the button keeps the icon it has.
        if (!pic.isNull()) {
            tool->setIcon(QIcon(pic));
            // The pixmap's size is in device pixels; dividing by its ratio gives the logical size
            // that the button expects.
            tool->setIconSize(pic.size() / pic.devicePixelRatio());
        }
    }
    itemSound()->setAddress(item.soundUrl);
    soundButton()->setEnabled(true);
    // An open card follows the steps made on it: "planet" with 6 characters is set in 275,
    // "rainbow" with 7 in 150.
    if (card_) {
        card_->setFontSize(cardSize(item.title));
        card_->setText(item.title);
    }
}

void PhonicsSpeech::setScore(int score) { stars()->setScore(score); }

// The card's own steps raise the same events as the panel's. The new item then comes back through
// setPhonics(), which also updates the card through card_.
void PhonicsSpeech::openFlashCard()
{
    if (!item_)
        return;
    FlashCardPopup::openFor(
        this, card_, QStringLiteral("Comic Sans MS"), cardSize(item_->title), item_->title, QStringLiteral("center"),
        [this] { raisePrevious(); }, [this] { raiseNext(); });
}

// ---- PhonicsStatisticsSelection

PhonicsStatisticsSelection::PhonicsStatisticsSelection(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    band_ = ChecklistUi::band(this);
    box->addWidget(band_);
    scroll_ = verticalScroller(this);
    box->addWidget(scroll_, 1);
}

void PhonicsStatisticsSelection::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(PhonicsStates::LIST_STATE); });
    parentView()->setActionContent({});
}

// Builds the whole content anew for the month and only then swaps it in, starting again at the
// top. Unlike the sheet, its items can be tapped without a chosen child, because the statistics
// are those of the class.
void PhonicsStatisticsSelection::setPhonicsMonth(const PhonicsMonth& month)
{
    month_ = month;
    ChecklistUi::setBandText(band_, month.headerText());
    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    // The content width less a margin, 600 at scale 1 and never under 60.
    const int w = qMax(60, int(640 * scale()) - int(40 * scale()));
    const PhonicCheckList list = month.selectedCheckList.value_or(PhonicCheckList());
    const auto block = [this, inner, box, w](UiKey caption, const QList<Phonics>& items) -> ItemGrid* {
        if (items.isEmpty())
            return nullptr;
        box->addWidget(plainLabel(AppConfig::ui(caption), inner, true));
        auto* g = new ItemGrid(inner);
        g->setItems(cellsOf(items), w);
        connect(g, &ItemGrid::tapped, this, [this, g](int index) {
            if (!month_.selectedCheckList)
                return;
            const Phonics* p = month_.selectedCheckList->item(g->cell(index).id);
            if (!p)
                return;
            // Here the choice is kept in month_ itself, and the event gets a copy of it. p stays
            // valid, as setting selectedPhonics does not touch the item list it points into.
            month_.selectedCheckList->selectedPhonics = *p;
            raiseOn(this, PhonicsEvent(PhonicsEvent::SELECT_PHONIC, std::make_shared<PhonicsMonth>(month_)));
        });
        box->addWidget(g, 0, Qt::AlignHCenter);
        return g;
    };
    sounds_ = block(msgkey::ui::Label196, list.sounds());
    words_ = block(msgkey::ui::Label197, list.words());
    box->addStretch();
    // takeWidget() hands the old content to the caller, so it is deleted here together with its
    // grids; on the first call it is null and nothing happens. sounds_ and words_ already point to
    // the new grids and are not affected.
    delete scroll_->takeWidget();
    scroll_->setWidget(inner);
    scroll_->verticalScrollBar()->setValue(0);
}

// ---- PhonicsClassStatistics

PhonicsClassStatistics::PhonicsClassStatistics(ViewBase* view, QWidget* group, int state)
    : ChecklistStatisticsPanel(view, group, state, PhonicsStates::STATISTICS_SELECTION_STATE)
{
}

void PhonicsClassStatistics::raisePrevious() { raiseOn(this, PhonicsEvent(PhonicsEvent::PREVIOUS_PHONIC)); }
void PhonicsClassStatistics::raiseNext() { raiseOn(this, PhonicsEvent(PhonicsEvent::NEXT_PHONIC)); }

// The title uses the same size rule as the rating panel, so an item looks alike on both. Without a
// selected item the title is emptied.
void PhonicsClassStatistics::setPhonicsMonth(const PhonicsMonth& month)
{
    ChecklistUi::setBandText(band(), month.headerText());
    const QString t = month.selectedCheckList && month.selectedCheckList->selectedPhonics
                          ? month.selectedCheckList->selectedPhonics->title
                          : QString();
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setBold(true);
    f.setPixelSize(qMax(8, int(PhonicsSpeech::titleSize(t) * scale())));
    titleLabel()->setFont(f);
    titleLabel()->setText(t);
}

// The levels go to the pane in score order. None passes an empty list, which takes the place of
// the statistics shown for the item before.
void PhonicsClassStatistics::setPhonicStatistics(const std::optional<PhonicsStatistics>& stats)
{
    QList<ChecklistStatisticsLevel> levels;
    if (stats)
        levels = {stats->rateOne, stats->rateTwo, stats->rateThree};
    pane()->setLevels(levels, int(640 * scale()));
}

// ---- PhonicsReview

PhonicsReview::PhonicsReview(ViewBase* view, QWidget* group, int state)
    : ChecklistReviewPanel(view, group, state, PhonicsStates::LIST_STATE,
                           {AppConfig::ui(msgkey::ui::Label196), AppConfig::ui(msgkey::ui::Label197)},
                           {AppConfig::ui(msgkey::ui::Label196), AppConfig::ui(msgkey::ui::Label221)})
{
}

// The event carries no choices; the numbers wanted are to be read from the panel's pickers.
void PhonicsReview::raiseUpdate() { raiseOn(this, PhonicsEvent(PhonicsEvent::GET_REVIEW_LIST)); }

void PhonicsReview::raiseSelect(int list, int index)
{
    // Lists not yet set count as empty, so the range check below turns away every index.
    const QList<Phonics> items = (list == 0 ? soundItems_ : wordItems_).value_or(QList<Phonics>());
    if (index < 0 || index >= items.size())
        return;
    // Must be set before the event goes out, since listeners fetch the item with selectedPhonic()
    // while handling it.
    selected_ = items.at(index);
    raiseOn(this, PhonicsEvent(PhonicsEvent::SELECT_PHONIC));
}

// The items are kept beside the cells made from them, so that both have the same order when a cell
// is tapped. None is passed on as none, not as an empty result, which lets the panel tell the two
// apart.
void PhonicsReview::setSounds(const std::optional<QList<Phonics>>& items)
{
    soundItems_ = items;
    setResult(0, items ? std::optional(cellsOf(*items)) : std::nullopt);
}

void PhonicsReview::setWords(const std::optional<QList<Phonics>>& items)
{
    wordItems_ = items;
    setResult(1, items ? std::optional(cellsOf(*items)) : std::nullopt);
}

// ---- PhonicsView

PhonicsView::PhonicsView(QWidget* parent) : ModuleScreen(InboxType::PHONICS, parent)
{
    // Each panel is registered under its own state number, and the order follows PhonicsStates
    // from 0 to 6; a new panel needs a state there and a mediator in PhonicsModule::wire().
    addPanel<PhonicsList>(PhonicsStates::LIST_STATE);
    addPanel<PhonicsSelection>(PhonicsStates::SELECTION_STATE);
    addPanel<PhonicsComment>(PhonicsStates::COMMENT_STATE);
    addPanel<PhonicsSpeech>(PhonicsStates::SPEECH_STATE);
    addPanel<PhonicsStatisticsSelection>(PhonicsStates::STATISTICS_SELECTION_STATE);
    addPanel<PhonicsClassStatistics>(PhonicsStates::CLASS_STATISTICS_STATE);
    addPanel<PhonicsReview>(PhonicsStates::REVIEW_STATE);
}
