/*
 * Builds the panels of the MVTR screen and turns taps into events. Data comes in through setters
 * that keep a copy of the record and fill the widgets; user actions go out as MVTREvent objects
 * sent up from the panel, tile or row, with copies of the records they concern. Nothing is saved
 * or fetched here. Panels that build sections do so from the kept checklist, so setCheckList has
 * to come before the building call. MVTRView ties each panel to its state number.
 */
#include "mvtr/MVTRView.h"

#include "checklists/ChecklistScores.h"
#include "checklists/ChecklistUi.h"
#include "view/ui/custom/text/OutsideText.h"
#include "checklists/ItemSound.h"
#include "checklists/StarRating.h"
#include "checklists/StatisticsPane.h"
#include "core/config/AppConfig.h"
#include "classes/ChildEvent.h"
#include "classview/ChildItem.h"
#include "core/util/TextManager.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxType.h"
#include "mvtr/MVTREvent.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace ChecklistUi;

QString mvtrChineseFont() { return TextManager::ORVU_CHINESE_FONT; }

namespace {
// Cells start with score 0; the checklist screens colour them afterwards through setScoreAt. Cell
// order equals item order, which lets a tapped index be used on the item list.
QList<ItemGrid::Cell> cellsOf(const QList<MVTR>& items)
{
    QList<ItemGrid::Cell> cells;
    cells.reserve(items.size());
    for (const MVTR& m : items)
        cells.append({m.id, m.title, 0});
    return cells;
}

QFont chinese(double size)
{
    QFont f(mvtrChineseFont());
    // The size is scaled, cut to a whole number and kept at 8 or more. At scale 0.5, 43.5 gives
    // 21; at scale 0.2, 36 gives 7 and is raised to 8.
    f.setPixelSize(qMax(8, int(size * scale())));
    return f;
}
}  // namespace

// ---- MVTRCheckListItem

MVTRCheckListItem::MVTRCheckListItem(const MVTRCheckList& checklist, bool tinted, QWidget* parent)
    : QWidget(parent), checklist_(checklist), tinted_(tinted)
{
    setObjectName(QStringLiteral("mvtrTile"));
    // A plain QWidget subclass does not paint a style sheet's background without this attribute.
    // The #mvtrTile selector below keeps the border off the label and button inside.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#mvtrTile { border: 1px solid #BBBBBB; background: %1; }")
                      .arg(tinted ? QStringLiteral("#FFF9D9") : QStringLiteral("white")));
    setFixedHeight(int(90 * scale()));
    auto* row = new QHBoxLayout(this);
    QLabel* title = plainLabel(QString(), this, true);
    OutsideText::wrap(title, checklist.title);
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 80);
    stats_ = pictureButton(QStringLiteral("Search"), QStringLiteral("\u2315"), this, 0.85 * scale());
    row->addWidget(stats_, 20, Qt::AlignCenter);
    // The button handles its own mouse release, so pressing it does not also select the checklist
    // through mouseReleaseEvent.
    connect(stats_, &QAbstractButton::clicked, this, [this] { raise(MVTREvent::GET_CHECK_LISTS_STATISTICS); });
}

void MVTRCheckListItem::raise(const QString& type)
{
    // The event gets its own copy of the checklist, so a receiver may keep it after clearList has
    // deleted this tile.
    EventDispatcher::bubble(this, MVTREvent(type, std::make_shared<MVTRCheckList>(checklist_)));
}

void MVTRCheckListItem::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt sends the release to the widget that took the press, even when the pointer has left it.
    // The rectangle test lets the user cancel by dragging off the tile.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        raise(MVTREvent::SELECT_CHECK_LIST);
}

// ---- MVTRList

MVTRList::MVTRList(ViewBase* view, QWidget* group, int state) : ChecklistListPanel(view, group, state, MVTRStates::REVIEW_STATE)
{
}

// Deleting a row deletes the tiles inside it, so tiles_ is merely emptied; deleting its pointers
// too would free them twice.
void MVTRList::clearList()
{
    qDeleteAll(rows_);
    rows_.clear();
    tiles_.clear();
}

void MVTRList::setCheckLists(const std::optional<QList<MVTRCheckList>>& lists)
{
    // The loop below dereferences lists, so it relies on beginList answering false when told there
    // is nothing to show.
    if (!beginList(!lists || lists->isEmpty()))
        return;
    QWidget* row = nullptr;
    QHBoxLayout* line = nullptr;
    for (qsizetype i = 0; i < lists->size(); ++i) {
        if (i % 2 == 0) {
            row = new QWidget(this);
            line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(0);
            addRow(row);
            rows_ << row;
        }
        // Rows count from 1: an odd row tints its second tile, an even row its first.
        const int rowNo = int(i / 2) + 1;
        // With eight checklists, indexes 1, 2, 5 and 6 are tinted, which gives a chequered
        // pattern.
        const bool second = i % 2 == 1;
        auto* tile = new MVTRCheckListItem(lists->at(i), rowNo % 2 == 1 ? second : !second, row);
        line->addWidget(tile, 1);
        tiles_ << tile;
        // An odd number of checklists leaves the last row half full; the stretch keeps its tile at
        // half width.
        if (!second && i == lists->size() - 1)
            line->addStretch(1);
    }
}

// ---- MVTRSectionItem

MVTRSectionItem::MVTRSectionItem(const MVTRSection& section, int width, QWidget* parent) : QWidget(parent), section_(section)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    QLabel* title = plainLabel(QString(), this, true);
    OutsideText::wrap(title, section.name());
    // Caps a long section name at two lines, with 4 pixels to spare, so it cannot push the grid
    // down.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
    box->addWidget(title);
    grid_ = new ItemGrid(this);
    grid_->setFontFamily(mvtrChineseFont());
    if (isRows())
        grid_->setRows(int(50 * scale()));
    else
        grid_->setShape(5, 6);
    grid_->setItems(cellsOf(section.itemList()), width);
    box->addWidget(grid_, 0, Qt::AlignHCenter);
    connect(grid_, &ItemGrid::tapped, this, [this](int index) {
        // Indexes refer to the section copy the cells were made from, so they stay right even if
        // the caller's section changes later.
        const QList<MVTR> items = section_.itemList();
        if (index < 0 || index >= items.size())
            return;
        EventDispatcher::bubble(this, MVTREvent(MVTREvent::SELECT_ITEM, {}, std::make_shared<MVTRSection>(section_),
                                                std::make_shared<MVTR>(items.at(index))));
    });
}

// The records must already be those of one child, as matches() does not compare children. Later
// records overwrite earlier ones, so their order decides the colour, and an item listed twice is
// coloured in both places.
void MVTRSectionItem::colour(const QList<MVTRScore>& childScores)
{
    grid_->clearScores();
    const QList<MVTR> items = section_.itemList();
    for (const MVTRScore& s : childScores)
        for (qsizetype i = 0; i < items.size(); ++i)
            if (s.matches(items.at(i), section_.mode))
                grid_->setScoreAt(int(i), s.score);
}

// ---- MVTRSelection

MVTRSelection::MVTRSelection(ViewBase* view, QWidget* group, int state)
    : ChecklistSheetOf(view, group, state, MVTRStates::LIST_STATE)
{
}

QString MVTRSelection::reportBase() const { return AppConfig::mvtrPdfResourceUrl(); }

// Keeps the checklist and sets the band; the section widgets do not change until buildItems runs.
void MVTRSelection::setCheckList(const MVTRCheckList& checklist)
{
    checklist_ = checklist;
    ChecklistUi::setBandText(band(), checklist.title);
}

// Forgets the earlier widgets without deleting them, as they belong to the sheet's content. Both
// lists are emptied because the sheet shows either sections or statistics.
void MVTRSelection::buildItems()
{
    sections_.clear();
    statsGrids_.clear();
    for (const MVTRSection& s : checklist_.sectionList()) {
        auto* item = new MVTRSectionItem(s, gridWidth(), content_);
        // A tap needs a child to score, so items stay dead until one is chosen.
        item->grid()->setTappable(hasChild());
        contentBox_->addWidget(item);
        sections_ << item;
    }
}

void MVTRSelection::setItemsTappable(bool on)
{
    for (MVTRSectionItem* s : sections_)
        s->grid()->setTappable(on);
}

// Compares the distinct items the child has a reading score on with the item count of the whole
// checklist.
double MVTRSelection::pieShare(int childId) const
{
    return ChecklistScores::share(scores_ ? readingItemsScored(*scores_, childId) : 0, checklist_.itemCount());
}

void MVTRSelection::setScores(const std::optional<QList<MVTRScore>>& scores)
{
    scores_ = scores;
    // Comes before the test for none, so that the children can be chosen even when no scores
    // arrived.
    setChildColumnEnabled(true);
    if (!scores)
        return;
    // A tile without a child gets 0, so no count is left over from an earlier child.
    for (ChildItem* t : tiles())
        t->totalScore = t->child() ? readingItemsScored(*scores, t->child()->id) : 0;
    setChildrenPieChart();
    colourItems();
}

// Without a child or scores the list stays empty and each section is simply cleared. The scores
// keep their order, which MVTRSectionItem::colour needs to let the last record win.
void MVTRSelection::colourItems()
{
    QList<MVTRScore> mine;
    if (child() && scores_)
        for (const MVTRScore& s : *scores_)
            if (s.childId == child()->id)
                mine << s;
    for (MVTRSectionItem* s : sections_)
        s->colour(mine);
}

void MVTRSelection::setChildStatistics(const std::optional<MVTRChildStatistics>& stats)
{
    beginStatistics();
    // The statistics take the place of the sections. With the list empty, a later colourItems or
    // setItemsTappable reaches no section widget that has gone.
    sections_.clear();
    statsGrids_.clear();
    bool any = false;
    for (int score = 1; score <= 3; ++score) {
        // A level that is none or empty gets no box at all, so its legend does not stand over
        // nothing.
        const std::optional<QJsonArray> entries = stats ? stats->rate(score) : std::nullopt;
        if (!entries || entries->isEmpty())
            continue;
        auto* boxWidget = new QWidget(content_);
        auto* box = new QVBoxLayout(boxWidget);
        box->addLayout(legendRow(boxWidget, score, true));
        bool kept = false;
        for (const MVTRSection& section : checklist_.sectionList()) {
            // Writing sections never contribute: the child's statistics are of reading.
            // The section's items in its own order, each once per entry naming it.
            QList<MVTR> matching;
            for (const MVTR& m : section.itemList())
                for (const QJsonValue& v : *entries) {
                    const QJsonObject e = v.toObject();
                    // Going through QVariant accepts a number sent as text, such as "1", which
                    // QJsonValue::toInt would turn into 0. A missing mode gives 0 and is skipped
                    // below.
                    const int mode = e.value(QLatin1String("mode")).toVariant().toInt();
                    if (mode != 1 || section.mode != 1)
                        continue;
                    // The id alone is not enough: an entry for phrase 12 must not bring in word
                    // 12.
                    if (e.value(QLatin1String("id")).toVariant().toInt() == m.id &&
                        e.value(QLatin1String("type")).toString() == m.type)
                        matching << m;
                }
            if (matching.isEmpty())
                continue;
            // One grid for the section, in its items' order: a rhyme or a story is a row of
            // its own among the cells.
            QList<ItemGrid::Cell> cells = cellsOf(matching);
            for (qsizetype i = 0; i < cells.size(); ++i)
                cells[i].wide = matching.at(i).isRhyme() || matching.at(i).isStory();
            auto* g = new ItemGrid(boxWidget);
            g->setFontFamily(mvtrChineseFont());
            g->setMixedRows(int(50 * scale()));
            g->setItems(cells, gridWidth());
            // The whole grid stands for one score level, so all its cells take the same colour.
            for (int i = 0; i < g->count(); ++i)
                g->setScoreAt(i, score);
            g->setTappable(false);
            box->addWidget(g, 0, Qt::AlignHCenter);
            statsGrids_ << g;
            kept = true;
        }
        // The box was made before it was known whether any section matches. Deleting it here
        // removes its legend too, before it has been added to the content.
        if (!kept) {
            delete boxWidget;
            continue;
        }
        any = true;
        contentBox_->addWidget(boxWidget);
    }
    finishStatistics(any);
}

// ---- MVTRComment

MVTRComment::MVTRComment(ViewBase* view, QWidget* group, int state)
    : ChecklistCommentPanel(view, group, state, MVTRStates::SELECTION_STATE)
{
}

void MVTRComment::setCheckList(const MVTRCheckList& checklist)
{
    checklist_ = checklist;
    setHeading(checklist.title);
}

void MVTRComment::raiseSave(const QString& text)
{
    // The event's arguments after the type are checklist, section, item, comment and score; the
    // empty ones are left as {}.
    raiseOn(this, MVTREvent(MVTREvent::SAVE_COMMENT, std::make_shared<MVTRCheckList>(checklist_), {}, {}, recordWith(text)));
}

// ---- MVTRRatingPanel

MVTRRatingPanel::MVTRRatingPanel(ViewBase* view, QWidget* group, int state)
    : ChecklistRatingPanel(view, group, state, QStringLiteral("Hint"))
{
}

// A checklist without a section still shows its title, followed by " - " and nothing more.
void MVTRRatingPanel::setHeading(const std::optional<MVTRCheckList>& checklist, const std::optional<MVTRSection>& section)
{
    band()->setVisible(checklist.has_value());
    if (checklist)
        ChecklistUi::setBandText(band(), checklist->title + QStringLiteral(" - ") + (section ? section->name() : QString()));
}

// Stores the item first because hasSound and openFlashCard read item_. Setting the sound's address
// in the same place keeps the hint button on the recording of the item shown.
void MVTRRatingPanel::takeItem(const MVTR& item)
{
    item_ = item;
    itemSound()->setAddress(item.pinyinAudio);
    soundButton()->setEnabled(true);
}

// ---- MVTRSpeech

MVTRSpeech::MVTRSpeech(ViewBase* view, QWidget* group, int state) : MVTRRatingPanel(view, group, state)
{
    addSteppingRow();
    titleLabel()->setFont(chinese(150));
}

void MVTRSpeech::raisePrevious() { raiseOn(this, MVTREvent(MVTREvent::PREVIOUS_MVTR)); }
void MVTRSpeech::raiseNext() { raiseOn(this, MVTREvent(MVTREvent::NEXT_MVTR)); }

// Sends nothing but the star count: item, child and mode are unset, so the receiver has to
// complete the record from what is on screen.
void MVTRSpeech::raiseScore(int score)
{
    auto s = std::make_shared<MVTRScore>();  // a new record for every tap
    s->score = score;
    raiseOn(this, MVTREvent(MVTREvent::SAVE_SCORE, {}, {}, {}, {}, s));
}

void MVTRSpeech::setMVTR(const MVTR& item)
{
    takeItem(item);
    titleLabel()->setText(item.title);
    // An open flash card must follow the item. Its own arrows raise the same previous and next
    // events as the panel, and the new item comes back through here.
    if (card_)
        card_->setText(item.title);
}

void MVTRSpeech::setScore(int score) { stars()->setScore(score); }

void MVTRSpeech::openFlashCard()
{
    // Before the first item is set there is no text to enlarge.
    if (!item_)
        return;
    FlashCardPopup::openFor(
        this, card_, mvtrChineseFont(), 300, item_->title, QStringLiteral("center"), [this] { raisePrevious(); },
        [this] { raiseNext(); });
}

// ---- MVTRWritingItem

MVTRWritingItem::MVTRWritingItem(const MVTR& item, QWidget* parent) : QWidget(parent), item_(item)
{
    auto* row = new QHBoxLayout(this);
    QLabel* title = plainLabel(QString(), this);
    OutsideText::wrap(title, item.title);
    QFont f(TextManager::getFontName());
    f.setPixelSize(qMax(8, int(70 * scale())));
    title->setFont(f);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(title, 30);
    stars_ = new StarRating(this, 1.0);
    row->addWidget(stars_, 70, Qt::AlignLeft);
    // A tap on a star shows the score at once, then reports it, then counts as a tap on the row,
    // so it both saves and opens the flash card. The row must still exist after scored has been
    // handled.
    connect(stars_, &StarRating::starTapped, this, [this](int number) {
        stars_->setScore(number);
        emit scored(number);
        emit tapped();
    });
}

void MVTRWritingItem::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit tapped();
}

// ---- MVTRWriting

MVTRWriting::MVTRWriting(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    bandAndChild(this, box, band_, photo_, name_);
    QScrollArea* scroll = verticalScroller(this);
    auto* inner = new QWidget(scroll);
    rowsBox_ = new QVBoxLayout(inner);
    // The closing stretch holds the rows at the top; setHeading inserts in front of it.
    rowsBox_->addStretch();
    scroll->setWidget(inner);
    box->addWidget(scroll, 1);
}

void MVTRWriting::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(MVTRStates::SELECTION_STATE); });
    parentView()->setActionContent({});
}

// Without a child the name is blanked, so the previous child's name does not stay beside the rows.
void MVTRWriting::setChild(const ChildPtr& child)
{
    name_->setText(child ? child->name : QString());
    showPhoto(photo_, child, this);
}

// Also rebuilds all rows, which drops the stars they showed. The old rows are deleted at once, so
// this must not be called while one of them is still emitting a signal.
void MVTRWriting::setHeading(const MVTRCheckList& checklist, const MVTRSection& section)
{
    ChecklistUi::setBandText(band_, checklist.title + QStringLiteral(" - ") + section.name());
    qDeleteAll(rows_);
    rows_.clear();
    for (const MVTR& m : section.itemList()) {
        auto* row = new MVTRWritingItem(m, this);
        // Inserts before the final stretch: with two rows and the stretch the count is 3, so the
        // new row goes in at 2.
        rowsBox_->insertWidget(rowsBox_->count() - 1, row);
        rows_ << row;
        // Unlike the other rating screens, the event names the item, because several items are on
        // screen together. It starts from the row, and the mode is 2 for writing.
        connect(row, &MVTRWritingItem::scored, this, [this, row](int score) {
            auto s = std::make_shared<MVTRScore>();  // a new record for every tap
            s->score = score;
            s->mode = 2;
            EventDispatcher::bubble(row, MVTREvent(MVTREvent::SAVE_SCORE, {}, {}, std::make_shared<MVTR>(row->mvtr()), {}, s));
        });
        connect(row, &MVTRWritingItem::tapped, this,
                [this, row] { FlashCardPopup::openFor(this, card_, mvtrChineseFont(), 300, row->mvtr().title); });
    }
}

// ---- MVTRLongText

MVTRLongText::MVTRLongText(ViewBase* view, QWidget* group, int state, bool rhyme)
    : MVTRRatingPanel(view, group, state), rhyme_(rhyme)
{
    QScrollArea* scroll = verticalScroller(this);
    auto* inner = new QWidget(scroll);
    auto* box = new QVBoxLayout(inner);
    text_ = plainLabel(QString(), inner);
    text_->setFont(chinese(rhyme ? 43.5 : 36));
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A rhyme keeps its own line breaks and is centred as a block, while a story is wrapped to the
    // available width.
    text_->setWordWrap(!rhyme);
    opensCard(text_);
    box->addWidget(text_, 0, rhyme ? Qt::AlignHCenter : Qt::Alignment());
    // Makes a caption with its star row and binds the row's mode to its taps, so both rows can
    // share tap().
    const auto rowOf = [this, inner, box](UiKey caption, int mode) {
        QLabel* label = ChecklistUi::caption(AppConfig::ui(caption), inner, true);
        label->setObjectName(QStringLiteral("ratingCaption"));
        box->addWidget(label);
        auto* row = new StarRating(inner);
        box->addWidget(row);
        connect(row, &StarRating::starTapped, this, [this, row, mode](int n) { tap(row, mode, n); });
        return row;
    };
    // The 0 for a story is no real mode: MVTRScore::forTap gives a story mode 1 whatever it is
    // passed.
    reading_ = rowOf(msgkey::ui::Label204, rhyme ? 1 : 0);
    // Only a rhyme has the second row, so code using writing_ has to test it first.
    if (rhyme) {
        writing_ = rowOf(msgkey::ui::Label205, 2);
        writing_->setPictures(QStringLiteral("Like"), QStringLiteral("Liked"));
    }
    box->addStretch();
    scroll->setWidget(inner);
    body()->addWidget(scroll, 1);
}

// Shows the tapped score without waiting for it to be saved. The record carries score and mode
// alone, the mode telling the rhyme's two rows apart.
void MVTRLongText::tap(StarRating* row, int mode, int score)
{
    row->setScore(score);
    auto s = std::make_shared<MVTRScore>();  // a new record for every tap
    s->score = score;
    s->mode = mode;
    raiseOn(this, MVTREvent(MVTREvent::SAVE_SCORE, {}, {}, {}, {}, s));
}

void MVTRLongText::setMVTR(const MVTR& item)
{
    takeItem(item);
    text_->setText(item.text);
    // Clears the stars of the previous item, so the scores of the new one have to be set after
    // this call.
    reading_->setScore(0);
    if (writing_)
        writing_->setScore(0);
}

void MVTRLongText::openFlashCard()
{
    if (!item_)
        return;
    // The card shows the full text rather than the title, hence the smaller sizes than for a
    // single word. No step actions are passed, unlike in MVTRSpeech.
    FlashCardPopup::openFor(this, card_, mvtrChineseFont(), rhyme_ ? 72 : 50, item_->text,
                            rhyme_ ? QStringLiteral("center") : QStringLiteral("left"));
}

// ---- MVTRChecklistsStatistics

MVTRChecklistsStatistics::MVTRChecklistsStatistics(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    band_ = ChecklistUi::band(this);
    box->addWidget(band_);
    QScrollArea* scroll = verticalScroller(this);
    auto* inner = new QWidget(scroll);
    listBox_ = new QVBoxLayout(inner);
    listBox_->addStretch();
    scroll->setWidget(inner);
    box->addWidget(scroll, 1);
}

void MVTRChecklistsStatistics::createHeader()
{
    parentView()->addBackButton([this] {
        // The statistics may still be loading when the user goes back, and the spinner must not
        // stay over the list.
        parentView()->removeSpinner();
        parentView()->setSelectedState(MVTRStates::LIST_STATE);
    });
    parentView()->setActionContent({});
    // Removes the sections of the checklist shown before, so they are not seen until
    // createSelections builds the new ones.
    clearList();
}

void MVTRChecklistsStatistics::setCheckList(const MVTRCheckList& checklist)
{
    checklist_ = checklist;
    ChecklistUi::setBandText(band_, checklist.title);
}

void MVTRChecklistsStatistics::clearList()
{
    qDeleteAll(sections_);
    sections_.clear();
}

// Builds from the kept checklist, so setCheckList must come first. Calling it again replaces the
// sections instead of adding to them.
void MVTRChecklistsStatistics::createSelections()
{
    clearList();
    // A width of 100 or less means the panel has not been laid out yet, so a default is used. At
    // scale 1, a width of 800 gives 760 and a width of 50 gives 600. The floor of 60 matters at
    // large scales: at scale 2, a width of 110 would leave 30.
    const int w = qMax(60, width() > 100 ? width() - int(40 * scale()) : int(600 * scale()));
    for (const MVTRSection& s : checklist_.sectionList()) {
        auto* item = new MVTRSectionItem(s, w, this);
        listBox_->insertWidget(listBox_->count() - 1, item);
        sections_ << item;
    }
}

// ---- MVTRStatisticsDetailsView

MVTRStatisticsDetailsView::MVTRStatisticsDetailsView(ViewBase* view, QWidget* group, int state)
    : ChecklistStatisticsPanel(view, group, state, MVTRStates::STATISTICS_STATE)
{
    titleLabel()->setWordWrap(true);
}

void MVTRStatisticsDetailsView::raisePrevious() { raiseOn(this, MVTREvent(MVTREvent::PREVIOUS_MVTR)); }
void MVTRStatisticsDetailsView::raiseNext() { raiseOn(this, MVTREvent(MVTREvent::NEXT_MVTR)); }

void MVTRStatisticsDetailsView::setHeading(const MVTRCheckList& checklist, const MVTRSection& section)
{
    ChecklistUi::setBandText(band(), checklist.title + QStringLiteral(" - ") + section.name());
}

void MVTRStatisticsDetailsView::setMVTR(const MVTR& item)
{
    // Rhymes and stories show their text in place of the title, in smaller type, and have no
    // neighbours to step to, so the arrows are hidden.
    const bool longText = item.isRhyme() || item.isStory();
    titleLabel()->setFont(chinese(item.isRhyme() ? 43.5 : item.isStory() ? 36 : 100));
    titleLabel()->setText(longText ? item.text : item.title);
    btnPrev()->setVisible(!longText);
    btnNext()->setVisible(!longText);
    QList<ChecklistStatisticsLevel> levels;
    // Without statistics the list stays empty but is still handed to the pane, so it is not left
    // with the previous item's levels.
    if (item.statistics)
        levels = {item.statistics->scoreOne, item.statistics->scoreTwo, item.statistics->scoreThree};
    // At scale 1, a width of 700 is used as it is, 150 is raised to 200, and 90 counts as not laid
    // out and gives 640.
    pane()->setLevels(levels, qMax(200, width() > 100 ? width() : int(640 * scale())));
}

// ---- MVTRReview

namespace {
// Follows the order of MVTRCategory::ALL, so title i stands over result list i.
QStringList reviewTitles()
{
    QStringList out;
    for (const MVTRCategory::Entry& c : MVTRCategory::ALL)
        out << MVTRSection::nameOf(c.section);
    return out;
}
}  // namespace

MVTRReview::MVTRReview(ViewBase* view, QWidget* group, int state)
    : ChecklistReviewPanel(view, group, state, MVTRStates::LIST_STATE, reviewTitles(),
                           {AppConfig::ui(msgkey::ui::Label225), AppConfig::ui(msgkey::ui::Label226),
                            AppConfig::ui(msgkey::ui::Label227), AppConfig::ui(msgkey::ui::Label228)},
                           mvtrChineseFont())
{
}

void MVTRReview::setReviewList(int i, const std::optional<QList<MVTR>>& items)
{
    if (i < 0 || i >= items_.size())
        return;
    // None is kept as an empty list, which clears earlier results. The items are stored in the
    // same order as the cells, so raiseSelect can find the tapped one by its index.
    items_[i] = items.value_or(QList<MVTR>());
    QList<ItemGrid::Cell> cells;
    for (const MVTR& m : items_[i])
        cells.append({m.id, m.title, m.score});
    setResult(i, cells);
}

void MVTRReview::raiseUpdate() { raiseOn(this, MVTREvent(MVTREvent::GET_REVIEW_LIST)); }

void MVTRReview::raiseSelect(int list, int index)
{
    // The result may have been replaced by a shorter one, so both numbers are checked before the
    // item is copied.
    if (list < 0 || list >= items_.size() || index < 0 || index >= items_[list].size())
        return;
    // No section is sent, since a review item is scored under its own checklist and always as
    // reading.
    raiseOn(this, MVTREvent(MVTREvent::SELECT_ITEM, {}, {}, std::make_shared<MVTR>(items_[list].at(index))));
}

// ---- MVTRView

MVTRView::MVTRView(QWidget* parent) : ModuleScreen(InboxType::MVTR, parent)
{
    addPanel<MVTRList>(MVTRStates::LIST_STATE);
    addPanel<MVTRSelection>(MVTRStates::SELECTION_STATE);
    addPanel<MVTRComment>(MVTRStates::COMMENT_STATE);
    addPanel<MVTRSpeech>(MVTRStates::SPEECH_STATE);
    addPanel<MVTRWriting>(MVTRStates::WRITING_STATE);
    // Rhymes and stories share one panel class; the flag chooses the type size, the wrapping and
    // whether there is a second star row.
    addPanel<MVTRLongText>(MVTRStates::RHYME_STATE, true);
    addPanel<MVTRLongText>(MVTRStates::STORY_STATE, false);
    addPanel<MVTRChecklistsStatistics>(MVTRStates::STATISTICS_STATE);
    addPanel<MVTRStatisticsDetailsView>(MVTRStates::STATISTICS_MVTR_DETAILS_STATE);
    addPanel<MVTRReview>(MVTRStates::REVIEW_STATE);
}
