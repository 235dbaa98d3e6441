/*
 * Drives a column of child tiles beside a content pane that is thrown away and rebuilt on each
 * change of mode. A tapped tile arrives as a ClassEvent, becomes child_ and goes out again as
 * SELECT_CHILD; then the sheet is refreshed for that child or, in statistics mode, new statistics
 * are asked for. newContent has to run before anything is added to the content column. The comment
 * box and the report controls are rebuilt on their own when their data change, and are inserted
 * relative to the column's end, so its closing stretch must be there first.
 */
#include "checklists/ChecklistSheet.h"

#include "checklists/ChecklistScores.h"
#include "checklists/ChecklistUi.h"
#include "checklists/CommentBox.h"
#include "checklists/ItemGrid.h"
#include "checklists/ReportControls.h"
#include "checklists/ReportLink.h"
#include "classes/ChildEvent.h"
#include "classes/ClassEvent.h"
#include "classview/ChildItem.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

using namespace ChecklistUi;

namespace {
// The child column: a tile's side and the column's frame.
int childColumnWidth() { return int(150 * scale()) + 4; }
}  // namespace

ChecklistSheet::ChecklistSheet(ViewBase* view, QWidget* group, int state, int listState)
    : ViewPanel(view, group, state), listState_(listState)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    band_ = ChecklistUi::band(this);
    box->addWidget(band_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    childScroll_ = verticalScroller(this);
    childScroll_->setFixedWidth(childColumnWidth());
    childColumn_ = new QWidget(childScroll_);
    childBox_ = new QVBoxLayout(childColumn_);
    childBox_->setSpacing(0);
    childBox_->setContentsMargins(0, 0, 0, 0);
    // Keeps the tiles at the top of the column; setChildren inserts each tile in front of it.
    childBox_->addStretch();
    childScroll_->setWidget(childColumn_);
    body->addWidget(childScroll_);
    // The pane holds no content until newContent first runs, which is why eventFilter,
    // contentOrder and the two rebuild methods test for null.
    mainScroll_ = verticalScroller(this);
    // The grids are laid out for the width they were made at: a resize lays them out again.
    mainScroll_->viewport()->installEventFilter(this);
    body->addWidget(mainScroll_, 1);
    box->addLayout(body, 1);
    EventDispatcher::of(this)->listen<ClassEvent>(ClassEvent::CHILD_SELECTED, this, [this](const ClassEvent& e) {
        // The tile's own event ends here; listeners on the sheet get the SELECT_CHILD that tapped
        // raises.
        e.stopPropagation();
        if (e.child)
            tapped(e.child);
    });
}

void ChecklistSheet::tapped(const ChildPtr& child)
{
    if (childTapScrollsToTop())
        mainScroll_->verticalScrollBar()->setValue(0);
    child_ = child;
    for (ChildItem* t : tiles_)
        t->setSelected(t->child() == child ? 1 : 0);
    // Raised before the rebuilds below, so they draw whatever a listener sets on the sheet while
    // handling it.
    raiseOn(this, ChildEvent(ChildEvent::SELECT_CHILD, child));
    if (mode_ == Mode::Selection) {
        rebuildCommentBox();
        colourItems();
        rebuildSendControls();
    } else {
        // No second child can be tapped while the request runs. beginStatistics turns the column
        // on again, or a call to setChildColumnEnabled does.
        setChildColumnEnabled(false);
        raiseChildStatistics();
    }
}

bool ChecklistSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == mainScroll_->viewport() && content_) {
        const int w = gridWidth();
        // findChildren searches all levels, so grids nested inside a module's own boxes are
        // resized too.
        for (ItemGrid* g : content_->findChildren<ItemGrid*>())
            g->setGridWidth(w);
    }
    return ViewPanel::eventFilter(watched, event);
}

int ChecklistSheet::gridWidth() const
{
    // A viewport 100 wide or less counts as not laid out yet, and the width is then worked out
    // from a 640 unit screen. At scale 1 the child column is 154 wide, so 640 - 154 = 486, and
    // less the 40 of margins the grid gets 446. The result never falls below 60.
    const int w =
        mainScroll_->viewport()->width() > 100 ? mainScroll_->viewport()->width() : int(640 * scale()) - childScroll_->width();
    return qMax(60, w - int(40 * scale()));
}

void ChecklistSheet::createHeader()
{
    parentView()->addBackButton([this] {
        parentView()->removeSpinner();
        parentView()->setSelectedState(listState_);
    });
    // Made on the first call; later calls reuse the buttons, set their enabled state and hand them
    // to the view again.
    if (!modeButton_) {
        modeButton_ = new ImageButton(QStringLiteral("Category"), this);
        connect(modeButton_, &QAbstractButton::clicked, this, [this] {
            if (!hasChild())
                return;
            // Asking for statistics leaves mode_ as it is; it changes in beginStatistics, when the
            // new column is made.
            if (mode_ == Mode::Selection)
                raiseChildStatistics();
            else
                showSheet();
        });
        editButton_ = new ImageButton(QStringLiteral("Edit_up"), this);
        connect(editButton_, &QAbstractButton::clicked, this, [this] {
            if (hasChild())
                raiseComment();
        });
    }
    modeButton_->setEnabled(hasChild());
    editButton_->setEnabled(hasChild());
    parentView()->setActionContent({modeButton_, editButton_});
}

void ChecklistSheet::rescale()
{
    rescaleContents();
    // The frame's 4 pixels do not scale, so the width is computed afresh: at scale 2 it is 304,
    // not twice 154.
    childScroll_->setFixedWidth(childColumnWidth());
    for (QWidget* square : findChildren<QWidget*>(QLatin1String(LEGEND_SQUARE)))
        square->setFixedSize(legendSide(), legendSide());
}

void ChecklistSheet::setChildren(const std::optional<ChildList>& children)
{
    children_ = children;
    qDeleteAll(tiles_);
    tiles_.clear();
    child_.reset();
    const int side = int(150 * scale());
    for (const ChildPtr& c : children.value_or(ChildList())) {
        auto* tile = new ChildItem(childColumn_);
        tile->isTransparentSelected = true;
        tile->isMultipleSelect = true;
        tile->setFixedSize(side, side);
        tile->setChild(c);
        // The last index belongs to the stretch, so the tiles line up above it in roster order.
        childBox_->insertWidget(childBox_->count() - 1, tile);
        tiles_ << tile;
    }
    newContent();
    mode_ = Mode::Selection;
    buildItems();
    addLegend();
    if (children_ && children_->isEmpty()) {
        empty_ = plainLabel(AppConfig::sys(msgkey::sys::Text108), content_);
        empty_->setAlignment(Qt::AlignCenter);
        contentBox_->insertWidget(0, empty_);
    }
    contentBox_->addStretch();
    mainScroll_->verticalScrollBar()->setValue(0);
    // The roster may come before createHeader has made the buttons; createHeader then sets their
    // state from hasChild itself.
    if (editButton_) {
        editButton_->setEnabled(false);
        modeButton_->setEnabled(false);
    }
}

void ChecklistSheet::showSheet()
{
    newContent();
    mode_ = Mode::Selection;
    buildItems();
    addLegend();
    // Has to come before the comment box and the report controls, which are inserted at count() -
    // 1. With one item widget, the legend and this stretch, that is index 2, between the legend
    // and the stretch.
    contentBox_->addStretch();
    mainScroll_->verticalScrollBar()->setValue(0);
    rebuildCommentBox();
    colourItems();
    rebuildSendControls();
}

void ChecklistSheet::addLegend()
{
    legend_ = new QWidget(content_);
    legend_->setObjectName(QStringLiteral("legend"));
    auto* rows = new QVBoxLayout(legend_);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int score = 3; score >= 1; --score)
        rows->addLayout(legendRow(legend_, score, false));
    // Added as one widget, so that rebuildCommentBox steps over the whole legend when the comment
    // goes before the last element.
    contentBox_->addWidget(legend_);
}

QList<QWidget*> ChecklistSheet::contentOrder() const
{
    QList<QWidget*> out;
    // Stretches and nested layouts have no widget and are left out.
    for (int i = 0; contentBox_ && i < contentBox_->count(); ++i)
        if (QWidget* w = contentBox_->itemAt(i)->widget())
            out << w;
    return out;
}

ChildItem* ChecklistSheet::tileOf(int childId) const
{
    for (ChildItem* t : tiles_)
        if (t->child() && t->child()->id == childId)
            return t;
    return nullptr;
}

// Unlike tapped, this raises no SELECT_CHILD and rebuilds neither the comment box nor the report
// controls. Null deselects every tile and turns the items and header buttons off.
void ChecklistSheet::setChild(const ChildPtr& child)
{
    child_ = child;
    for (ChildItem* t : tiles_)
        t->setSelected(child && t->child() == child ? 1 : 0);
    if (!tiles_.isEmpty() && child && tiles_.first()->child() == child)
        childScroll_->verticalScrollBar()->setValue(0);
    if (editButton_) {
        editButton_->setEnabled(hasChild());
        modeButton_->setEnabled(hasChild());
    }
    setItemsTappable(hasChild());
}

void ChecklistSheet::newContent()
{
    // Only the pointers are cleared here: both widgets are children of the old column and are
    // deleted with it.
    commentBox_.clear();
    report_.clear();
    content_ = new QWidget;
    contentBox_ = new QVBoxLayout(content_);
    // setWidget deletes the widget the scroll area still holds, so the old column is taken out
    // first and deleted once the new one is in place.
    QWidget* old = mainScroll_->takeWidget();
    mainScroll_->setWidget(content_);
    delete old;
}

void ChecklistSheet::setChildColumnEnabled(bool on) { childColumn_->setEnabled(on); }

bool ChecklistSheet::childColumnEnabled() const { return childColumn_->isEnabled(); }

// Reads the sent list, the checklist id and each tile's totalScore as they stand now, so it must
// be called again after one of them changes.
void ChecklistSheet::setChildrenPieChart()
{
    QSet<int> sentTo;
    const int list = checklistId();
    for (const SentChecklist& s : sent_)
        if (s.checklistId == list)
            sentTo.insert(s.childId);
    pieColours_.clear();
    for (ChildItem* t : tiles_) {
        if (!t->child())
            continue;
        const bool sent = sentTo.contains(t->child()->id) && t->totalScore > 0;
        const unsigned colour = sent ? ChecklistScores::PIE_SENT : ChecklistScores::PIE_LIGHT;
        t->setPercentage(ChecklistScores::clampShare(pieShare(t->child()->id)), colour);
        pieColours_.insert(t->child()->id, colour);
    }
}

void ChecklistSheet::rebuildCommentBox()
{
    // The QPointer turns null with the delete, so the early returns below leave no box behind.
    delete commentBox_.data();
    if (!child_ || !contentBox_)
        return;
    const ChecklistComment* c = ChecklistCommentList::ofChild(comments_, child_->id);
    if (!c)
        return;
    commentBox_ = new CommentBox(c->comment, c->createdDate, c->owner, gridWidth(), content_);
    // The delete handler holds its own copy and does not depend on c, which was looked up in
    // comments_ and may not outlast a new assignment to it.
    const ChecklistComment shown = *c;
    connect(commentBox_, &CommentBox::deleteTapped, this, [this, shown] { raiseDeleteComment(shown); });
    if (commentBeforeLast()) {
        // Finds the last real widget and takes its place. With boxes A and B and the stretch, last
        // goes from 2 to 1 and the order becomes A, comment, B, stretch. Without any widget it
        // ends at -1 and the box goes in front of the stretch.
        int last = contentBox_->count() - 1;
        while (last >= 0 && !contentBox_->itemAt(last)->widget())
            --last;  // the closing stretch
        contentBox_->insertWidget(last >= 0 ? last : contentBox_->count() - 1, commentBox_);
        return;
    }
    contentBox_->insertWidget(contentBox_->count() - 1, commentBox_);
    if (report_)  // the report controls stay last
        contentBox_->insertWidget(contentBox_->count() - 1, report_);
}

void ChecklistSheet::setComments(const ChecklistComments& comments)
{
    comments_ = comments;
    rebuildCommentBox();
}

void ChecklistSheet::setSentInfo(const QString& date)
{
    sentDate_ = date;
    rebuildSendControls();
}

void ChecklistSheet::rebuildSendControls()
{
    delete report_.data();
    // empty_ turns null by itself when newContent deletes the column that held the text, so the
    // controls can come back with the next column.
    if (!child_ || !contentBox_ || empty_)
        return;
    ChildItem* tile = tileOf(child_->id);
    // A child without a score gets no report controls, even when a sent date is set.
    if (!tile || tile->totalScore <= 0)
        return;
    report_ = new ReportControls(sentDate_, content_);
    connect(report_, &ReportControls::sendTapped, this, [this] { raiseSend(); });
    connect(report_, &ReportControls::openTapped, this, [this] { openReport(); });
    contentBox_->insertWidget(contentBox_->count() - 1, report_);
}

bool ChecklistSheet::openReport()
{
    const auto url = ReportLink::reportUrl(sentFile_, reportBase());
    if (!url)
        return false;
    // From here on sentFilename gives the full encoded address, and a further call passes that to
    // reportUrl, until setSentFilename replaces it.
    sentFile_ = url->toString(QUrl::FullyEncoded);
    return ReportLink::open(*url);
}

// First half of building statistics: the module adds its boxes to the new column after this and
// then calls finishStatistics.
void ChecklistSheet::beginStatistics()
{
    setChildColumnEnabled(true);
    newContent();
    mode_ = Mode::Statistics;
}

void ChecklistSheet::finishStatistics(bool anyBox)
{
    if (!anyBox) {
        empty_ = plainLabel(AppConfig::sys(msgkey::sys::Text108), content_);
        empty_->setAlignment(Qt::AlignCenter);
        // The stretch factor of 1 gives the text the whole column, so its centring puts it in the
        // middle of the pane.
        contentBox_->addWidget(empty_, 1);
        return;
    }
    contentBox_->addStretch();
    // The controls come before the comment here, so with commentBeforeLast the comment lands
    // between the last box and the controls. When the child has no controls, it lands before the
    // last box.
    rebuildSendControls();
    rebuildCommentBox();
}

void ChecklistSheet::raiseEvent(const Event& e) { ChecklistUi::raiseOn(this, e); }
