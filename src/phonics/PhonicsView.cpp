#include "phonics/PhonicsView.h"

#include "checklists/ChecklistScores.h"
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
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
double scale() { return ScreenManager::scale(); }

QString hex(unsigned colour) { return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0')); }

QLabel* plainLabel(const QString& text, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A two-state picture button of the sheet, or a plain one when the sheet lacks it.
QAbstractButton* pictureButton(const QString& name, const QString& fallback, QWidget* parent, double factor = 1.0)
{
    if (SpriteButton* b = Assets::button(name, factor, parent))
        return b;
    const QPixmap pic = Assets::bitmap(name, factor);
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    if (!pic.isNull()) {
        b->setIcon(QIcon(pic));
        b->setIconSize(pic.size() / pic.devicePixelRatio());
    } else {
        b->setText(fallback);
    }
    return b;
}

QScrollArea* verticalScroller(QWidget* parent)
{
    auto* s = new QScrollArea(parent);
    s->setWidgetResizable(true);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->setFrameShape(QFrame::NoFrame);
    return s;
}

QList<ItemGrid::Cell> cellsOf(const QList<Phonics>& items)
{
    QList<ItemGrid::Cell> cells;
    cells.reserve(items.size());
    for (const Phonics& p : items)
        cells.append({p.id, p.title, 0});
    return cells;
}

// Shows the child's photo in the label, loading it when not held yet.
void showPhoto(QLabel* label, const ChildPtr& child, QObject* context)
{
    label->clear();
    if (!child)
        return;
    const int side = int(80 * scale());
    const auto put = [label, side](const QPixmap& p) {
        if (!p.isNull())
            label->setPixmap(p.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (!child->photo.isNull()) {
        put(child->photo);
        return;
    }
    QPointer<QLabel> guard(label);
    std::weak_ptr<Child> weak = child;
    EventDispatcher::of(child.get())->listen<PhotoEvent>(PhotoEvent::COMPLETE, context, [guard, weak, put](const PhotoEvent&) {
        if (auto c = weak.lock(); c && guard)
            put(c->photo);
    });
    child->loadPhoto();
}

void raiseOn(QWidget* on, const Event& e) { EventDispatcher::of(on)->dispatch(e); }

// A column's start: the band, then the child's photo and name on one line (the row returned,
// for what else goes on it).
QHBoxLayout* bandAndChild(QWidget* panel, QVBoxLayout* box, QLabel*& band, QLabel*& photo, QLabel*& name)
{
    box->setContentsMargins(0, 0, 0, 0);
    band = makePhonicsBand(panel);
    box->addWidget(band);
    auto* who = new QHBoxLayout;
    photo = new QLabel(panel);
    photo->setFixedSize(int(80 * scale()), int(80 * scale()));
    who->addWidget(photo);
    name = plainLabel(QString(), panel, true);
    who->addWidget(name, 1);
    box->addLayout(who);
    return who;
}

// The item between the previous and next arrows.
QHBoxLayout* arrowsRow(QWidget* panel, QAbstractButton*& prev, QLabel*& title, QAbstractButton*& next)
{
    auto* nav = new QHBoxLayout;
    prev = pictureButton(QStringLiteral("Nav_left"), QStringLiteral("<"), panel);
    next = pictureButton(QStringLiteral("Nav_right"), QStringLiteral(">"), panel);
    title = plainLabel(QString(), panel);
    title->setAlignment(Qt::AlignCenter);
    nav->addWidget(prev);
    nav->addWidget(title, 1);
    nav->addWidget(next);
    return nav;
}

// A square of the score's colour and its legend text.
QHBoxLayout* legendRow(QWidget* parent, int score, bool bold)
{
    auto* row = new QHBoxLayout;
    auto* square = new QWidget(parent);
    square->setFixedSize(int(20 * scale()) + 4, int(20 * scale()) + 4);
    square->setStyleSheet(QStringLiteral("background: %1;").arg(hex(ChecklistScores::colour(score))));
    row->addWidget(square);
    row->addWidget(plainLabel(AppConfig::ui(ChecklistScores::legendKey(score)), parent, bold));
    row->addStretch();
    return row;
}
}  // namespace

QLabel* makePhonicsBand(QWidget* parent)
{
    QLabel* band = plainLabel(QString(), parent, true);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: %1; color: white; padding: 8px;").arg(hex(MyConstants::SUB_HEADER_COLOR())));
    return band;
}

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
        title->setMaximumWidth(int(640 * scale() * 0.55));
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
    row->addWidget(left, 28);
    row->addWidget(right, 72);
    (rightShaded() ? right : left)->setStyleSheet(shade);
    (rightShaded() ? left : right)->setStyleSheet(QStringLiteral("background: white;"));
    setStyleSheet(styleSheet() + QStringLiteral("PhonicsItem { border-bottom: 1px solid #CCCCCC; }"));
}

void PhonicsItem::pick(int checklistId, const QString& type)
{
    auto m = std::make_shared<PhonicsMonth>(month_);
    for (const PhonicCheckList& c : month_.checkLists)
        if (c.id == checklistId) {
            m->selectedCheckList = c;
            break;
        }
    EventDispatcher::bubble(this, PhonicsEvent(type, m));
}

// ---- PhonicsList

PhonicsList::PhonicsList(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = verticalScroller(this);
    auto* inner = new QWidget(scroll);
    rowsBox_ = new QVBoxLayout(inner);
    rowsBox_->setSpacing(0);
    rowsBox_->setContentsMargins(0, 0, 0, 0);
    rowsBox_->addStretch();
    scroll->setWidget(inner);
    box->addWidget(scroll);
}

void PhonicsList::createHeader()
{
    parentView()->addMainMenuButton();
    if (!review_) {
        review_ = new ImageButton(QStringLiteral("review"), this);
        connect(review_, &QAbstractButton::clicked, this, [this] {
            auto* screen = static_cast<PhonicsView*>(parentView());
            if (PhonicsReview* r = screen->phonicsReview())
                r->clearResult();
            screen->setSelectedState(PhonicsStates::REVIEW_STATE);
        });
    }
    parentView()->setActionContent({review_});
}

void PhonicsList::clearList()
{
    qDeleteAll(rows_);
    rows_.clear();
}

void PhonicsList::setPhonicsMonthList(const std::optional<QList<PhonicsMonth>>& months)
{
    parentView()->removeResultLabel();
    clearList();
    if (!months || months->isEmpty()) {
        parentView()->showResultLabel(AppConfig::sys(QStringLiteral("Text108")));
        return;
    }
    int no = 0;
    for (const PhonicsMonth& m : *months) {
        auto* row = new PhonicsItem(++no, m, this);
        rowsBox_->insertWidget(rowsBox_->count() - 1, row);
        rows_ << row;
    }
}

// ---- PhonicsSelection

PhonicsSelection::PhonicsSelection(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    band_ = makePhonicsBand(this);
    box->addWidget(band_);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    childScroll_ = verticalScroller(this);
    childScroll_->setFixedWidth(int(150 * scale()) + 4);
    childColumn_ = new QWidget(childScroll_);
    childBox_ = new QVBoxLayout(childColumn_);
    childBox_->setSpacing(0);
    childBox_->setContentsMargins(0, 0, 0, 0);
    childBox_->addStretch();
    childScroll_->setWidget(childColumn_);
    body->addWidget(childScroll_);
    mainScroll_ = verticalScroller(this);
    // The grids are laid out for the width they were made at: a resize lays them out again.
    mainScroll_->viewport()->installEventFilter(this);
    body->addWidget(mainScroll_, 1);
    box->addLayout(body, 1);
    EventDispatcher::of(this)->listen<ClassEvent>(ClassEvent::CHILD_SELECTED, this, [this](const ClassEvent& e) {
        e.stopPropagation();
        if (!e.child)
            return;
        child_ = e.child;
        for (ChildItem* t : tiles_)
            t->setSelected(t->child() == e.child ? 1 : 0);
        raiseOn(this, ChildEvent(ChildEvent::SELECT_CHILD, e.child));
        if (mode_ == Mode::Selection) {
            rebuildCommentBox();
            colourGrids();
            rebuildSendControls();
        } else {
            setChildColumnEnabled(false);
            raiseOn(this, PhonicsEvent(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS));
        }
    });
}

bool PhonicsSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == mainScroll_->viewport() && content_) {
        const int w = gridWidth();
        for (ItemGrid* g : content_->findChildren<ItemGrid*>())
            g->setGridWidth(w);
    }
    return ViewPanel::eventFilter(watched, event);
}

int PhonicsSelection::gridWidth() const
{
    const int w = mainScroll_->viewport()->width() > 100 ? mainScroll_->viewport()->width()
                                                         : int(640 * scale()) - childScroll_->width();
    return qMax(60, w - int(40 * scale()));
}

void PhonicsSelection::createHeader()
{
    parentView()->addBackButton([this] {
        parentView()->removeSpinner();
        parentView()->setSelectedState(PhonicsStates::LIST_STATE);
    });
    if (!modeButton_) {
        modeButton_ = new ImageButton(QStringLiteral("Category"), this);
        connect(modeButton_, &QAbstractButton::clicked, this, [this] {
            if (!hasChild())
                return;
            if (mode_ == Mode::Selection) {
                raiseOn(this, PhonicsEvent(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS));
                return;
            }
            buildSelectionMode();
            rebuildCommentBox();
            colourGrids();
            rebuildSendControls();
        });
        editButton_ = new ImageButton(QStringLiteral("Edit_up"), this);
        connect(editButton_, &QAbstractButton::clicked, this, [this] {
            if (hasChild())
                raiseOn(this, PhonicsEvent(PhonicsEvent::COMMENT));
        });
    }
    modeButton_->setEnabled(hasChild());
    editButton_->setEnabled(hasChild());
    parentView()->setActionContent({modeButton_, editButton_});
}

void PhonicsSelection::setPhonicsMonth(const PhonicsMonth& month)
{
    month_ = month;
    band_->setText(month.headerText());
}

void PhonicsSelection::setChildren(const std::optional<ChildList>& children)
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
        childBox_->insertWidget(childBox_->count() - 1, tile);
        tiles_ << tile;
    }
    buildSelectionMode();
    if (editButton_) {
        editButton_->setEnabled(false);
        modeButton_->setEnabled(false);
    }
}

ChildItem* PhonicsSelection::tileOf(int childId) const
{
    for (ChildItem* t : tiles_)
        if (t->child() && t->child()->id == childId)
            return t;
    return nullptr;
}

void PhonicsSelection::setChild(const ChildPtr& child)
{
    child_ = child;
    for (ChildItem* t : tiles_)
        t->setSelected(child && t->child() == child ? 1 : 0);
    if (editButton_) {
        editButton_->setEnabled(hasChild());
        modeButton_->setEnabled(hasChild());
    }
    if (soundGrid_)
        soundGrid_->setTappable(hasChild());
    if (wordGrid_)
        wordGrid_->setTappable(hasChild());
}

void PhonicsSelection::newContent()
{
    commentBox_.clear();
    report_.clear();
    statsGrids_.clear();
    content_ = new QWidget;
    contentBox_ = new QVBoxLayout(content_);
    QWidget* old = mainScroll_->takeWidget();
    mainScroll_->setWidget(content_);
    delete old;
}

void PhonicsSelection::buildSelectionMode()
{
    newContent();
    mode_ = Mode::Selection;
    const int w = gridWidth();
    const auto grid = [this, w](const QString& caption, const QList<Phonics>& items) -> ItemGrid* {
        if (items.isEmpty())
            return nullptr;
        contentBox_->addWidget(plainLabel(AppConfig::ui(caption), content_, true));
        auto* g = new ItemGrid(content_);
        g->setItems(cellsOf(items), w);
        g->setTappable(hasChild());
        connect(g, &ItemGrid::tapped, this, [this, g](int index) {
            if (!hasChild() || !month_.selectedCheckList)
                return;
            const Phonics* p = month_.selectedCheckList->item(g->cell(index).id);
            if (!p)
                return;
            auto m = std::make_shared<PhonicsMonth>(month_);
            m->selectedCheckList->selectedPhonics = *p;
            raiseOn(this, PhonicsEvent(PhonicsEvent::SELECT_PHONIC, m));
        });
        contentBox_->addWidget(g, 0, Qt::AlignHCenter);
        return g;
    };
    const PhonicCheckList list = month_.selectedCheckList.value_or(PhonicCheckList());
    soundGrid_ = grid(QStringLiteral("Label196"), list.sounds());
    wordGrid_ = grid(QStringLiteral("Label197"), list.words());
    for (int score = 3; score >= 1; --score)
        contentBox_->addLayout(legendRow(content_, score, false));
    if (children_ && children_->isEmpty()) {
        empty_ = plainLabel(AppConfig::sys(QStringLiteral("Text108")), content_);
        empty_->setAlignment(Qt::AlignCenter);
        contentBox_->insertWidget(0, empty_);
    }
    contentBox_->addStretch();
    mainScroll_->verticalScrollBar()->setValue(0);
}

void PhonicsSelection::setChildColumnEnabled(bool on) { childColumn_->setEnabled(on); }

int PhonicsSelection::scoredItemsOf(int childId) const
{
    return scores_ && month_.selectedCheckList ? scoredItems(*scores_, childId, *month_.selectedCheckList) : 0;
}

double PhonicsSelection::pieShare(int childId) const
{
    const int items = month_.selectedCheckList ? int(month_.selectedCheckList->phonicsList.size()) : 0;
    return ChecklistScores::share(scoredItemsOf(childId), items);
}

void PhonicsSelection::setScores(const std::optional<QList<PhonicScore>>& scores)
{
    scores_ = scores;
    setChildColumnEnabled(true);
    if (!scores)
        return;
    QHash<int, int> records;
    for (const PhonicScore& s : *scores)
        ++records[s.childId];
    for (ChildItem* t : tiles_)
        t->totalScore = t->child() ? records.value(t->child()->id) : 0;
    setChildrenPieChart();
    colourGrids();
}

void PhonicsSelection::setChildrenPieChart()
{
    QSet<int> sentTo;
    const int checklistId = month_.selectedCheckList ? month_.selectedCheckList->id : 0;
    for (const SentChecklist& s : sent_)
        if (s.checklistId == checklistId)
            sentTo.insert(s.childId);
    pieColours_.clear();
    for (ChildItem* t : tiles_) {
        if (!t->child())
            continue;
        // Distinct items scored, so a re-scored item never counts twice.
        const bool sent = sentTo.contains(t->child()->id) && t->totalScore > 0;
        t->setPercentage(pieShare(t->child()->id), sent ? ChecklistScores::PIE_SENT : ChecklistScores::PIE_LIGHT);
        pieColours_.insert(t->child()->id, sent ? ChecklistScores::PIE_SENT : ChecklistScores::PIE_LIGHT);
    }
}

void PhonicsSelection::colourGrids()
{
    for (ItemGrid* g : {soundGrid_.data(), wordGrid_.data()})
        if (g)
            g->clearScores();
    if (!child_ || !scores_)
        return;
    for (const PhonicScore& s : *scores_)
        if (s.childId == child_->id)
            for (ItemGrid* g : {soundGrid_.data(), wordGrid_.data()})
                if (g)
                    g->setScore(s.phonicId, s.score);
}

void PhonicsSelection::setComments(const std::optional<QList<PhonicCheckListComment>>& comments)
{
    comments_ = comments;
    rebuildCommentBox();
}

void PhonicsSelection::rebuildCommentBox()
{
    delete commentBox_.data();
    if (!child_ || !comments_ || !contentBox_)
        return;
    for (const PhonicCheckListComment& c : *comments_)
        if (c.childId == child_->id) {
            commentBox_ = new CommentBox(c.comment, c.createdDate, c.owner, gridWidth(), content_);
            const PhonicCheckListComment shown = c;
            connect(commentBox_, &CommentBox::deleteTapped, this, [this, shown] {
                raiseOn(this, PhonicsEvent(PhonicsEvent::DELETE_COMMENT, {}, std::make_shared<PhonicCheckListComment>(shown)));
            });
            contentBox_->insertWidget(contentBox_->count() - 1, commentBox_);
            if (report_)  // the report controls stay last
                contentBox_->insertWidget(contentBox_->count() - 1, report_);
            return;
        }
}

void PhonicsSelection::setSentInfo(const QString& date)
{
    sentDate_ = date;
    rebuildSendControls();
}

void PhonicsSelection::rebuildSendControls()
{
    delete report_.data();
    if (!child_ || !contentBox_)
        return;
    ChildItem* tile = tileOf(child_->id);
    if (!tile || tile->totalScore <= 0)
        return;
    report_ = new ReportControls(sentDate_, content_);
    connect(report_, &ReportControls::sendTapped, this, [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::SEND_CHECKLIST)); });
    connect(report_, &ReportControls::openTapped, this, [this] { openReport(); });
    contentBox_->insertWidget(contentBox_->count() - 1, report_);
}

bool PhonicsSelection::openReport()
{
    const auto url = ReportLink::reportUrl(sentFile_, AppConfig::phonicsPdfResourceUrl());
    if (!url)
        return false;
    sentFile_ = url->toString(QUrl::FullyEncoded);
    return ReportLink::open(*url);
}

void PhonicsSelection::setChildStatistics(const std::optional<PhonicsChildStatistics>& stats)
{
    setChildColumnEnabled(true);
    newContent();
    mode_ = Mode::Statistics;
    soundGrid_.clear();
    wordGrid_.clear();
    const PhonicCheckList list = month_.selectedCheckList.value_or(PhonicCheckList());
    const int w = gridWidth();
    bool any = false;
    for (int score = 1; score <= 3; ++score) {
        const auto& ids = stats ? stats->rate(score) : std::optional<QList<int>>();
        if (!ids || ids->isEmpty())
            continue;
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
            for (const Phonics& p : *part)
                g->setScore(p.id, score);
            g->setTappable(false);
            contentBox_->addWidget(g, 0, Qt::AlignHCenter);
            statsGrids_ << g;
        }
    }
    if (!any) {
        empty_ = plainLabel(AppConfig::sys(QStringLiteral("Text108")), content_);
        empty_->setAlignment(Qt::AlignCenter);
        contentBox_->addWidget(empty_, 1);
        return;
    }
    contentBox_->addStretch();
    rebuildCommentBox();
    rebuildSendControls();
}

// ---- PhonicsComment

PhonicsComment::PhonicsComment(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    bandAndChild(this, box, band_, photo_, name_);
    text_ = new QPlainTextEdit(this);
    box->addWidget(text_, 1);
    QLabel* note = plainLabel(AppConfig::ui(QStringLiteral("Label212")), this);
    note->setWordWrap(true);
    box->addWidget(note);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_ && ok_)
            ok_->setEnabled(child_ && !Manager::isTextEmpty(text_->toPlainText()));
    });
}

void PhonicsComment::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(PhonicsStates::SELECTION_STATE); });
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"), this);
        ok_->setEnabled(false);
        connect(ok_, &QAbstractButton::clicked, this, &PhonicsComment::save);
    }
    if (!child_)
        ok_->setEnabled(false);
    parentView()->setActionContent({ok_});
}

void PhonicsComment::setPhonicsMonth(const PhonicsMonth& month) { band_->setText(month.headerText()); }

void PhonicsComment::setChild(const ChildPtr& child)
{
    child_ = child;
    name_->setText(child ? child->name : AppConfig::sys(QStringLiteral("Text108")));
    showPhoto(photo_, child, this);
    text_->setReadOnly(!child);
    if (!child && ok_)
        ok_->setEnabled(false);
}

void PhonicsComment::setCheckListComment(const std::optional<PhonicCheckListComment>& comment)
{
    comment_ = comment;
    filling_ = true;
    text_->setPlainText(comment ? comment->comment : QString());
    filling_ = false;
}

void PhonicsComment::save()
{
    if (!child_)
        return;
    // A copy: the held comment takes the text only once it was saved.
    auto record = std::make_shared<PhonicCheckListComment>(comment_.value_or(PhonicCheckListComment()));
    record->comment = text_->toPlainText();
    raiseOn(this, PhonicsEvent(PhonicsEvent::SAVE_COMMENT, {}, record));
}

// ---- PhonicsSpeech

PhonicsSpeech::PhonicsSpeech(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    QHBoxLayout* who = bandAndChild(this, box, band_, photo_, name_);
    sound_ = pictureButton(QStringLiteral("Ear_icon"), QStringLiteral("\u266A"), this, 1.2 * scale());
    who->addWidget(sound_);
    box->addLayout(arrowsRow(this, prev_, title_, next_), 1);
    title_->setCursor(Qt::PointingHandCursor);
    title_->installEventFilter(this);
    stars_ = new StarRating(this);
    box->addWidget(stars_);
    box->addStretch();
    itemSound_ = new ItemSound(this);
    connect(prev_, &QAbstractButton::clicked, this, [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::PREVIOUS_PHONIC)); });
    connect(next_, &QAbstractButton::clicked, this, [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::NEXT_PHONIC)); });
    connect(sound_, &QAbstractButton::clicked, this, [this] {
        if (!item_ || item_->soundUrl.isEmpty())
            return;
        if (itemSound_->play())
            sound_->setEnabled(false);
    });
    connect(itemSound_, &ItemSound::ready, this, [this] { sound_->setEnabled(true); });
    connect(itemSound_, &ItemSound::noOutput, this, [this](const QString& text) {
        sound_->setEnabled(true);
        parentView()->showResultLabel(text);
        QTimer::singleShot(2500, this, [this] { parentView()->removeResultLabel(); });
    });
    connect(stars_, &StarRating::starTapped, this, [this](int number) {
        stars_->setScore(number);
        auto s = std::make_shared<PhonicScore>();
        s->score = number;
        raiseOn(this, PhonicsEvent(PhonicsEvent::SAVE_SCORE, {}, {}, s));
    });
}

PhonicsSpeech::~PhonicsSpeech() = default;

bool PhonicsSpeech::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == title_ && event->type() == QEvent::MouseButtonRelease)
        openFlashCard();
    return ViewPanel::eventFilter(watched, event);
}

void PhonicsSpeech::createHeader()
{
    parentView()->addBackButton([this] { back(); });
    parentView()->setActionContent({});
}

void PhonicsSpeech::back()
{
    if (card_)
        card_->close();
    card_.clear();
    parentView()->setSelectedState(month_ ? PhonicsStates::SELECTION_STATE : PhonicsStates::REVIEW_STATE);
}

void PhonicsSpeech::setPhonicsMonth(const std::optional<PhonicsMonth>& month)
{
    month_ = month;
    band_->setVisible(month.has_value());
    if (month)
        band_->setText(month->headerText());
}

void PhonicsSpeech::setPhonics(const Phonics& item)
{
    item_ = item;
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setBold(true);
    f.setPixelSize(qMax(8, int(titleSize(item.title) * scale())));
    title_->setFont(f);
    title_->setText(item.title);
    const QString icon = item.isWord() ? QStringLiteral("Word_icon") : QStringLiteral("Ear_icon");
    sound_->setObjectName(icon);
    if (auto* tool = qobject_cast<QToolButton*>(sound_)) {
        const QPixmap pic = Assets::bitmap(icon, 1.2 * scale());
        if (!pic.isNull()) {
            tool->setIcon(QIcon(pic));
            tool->setIconSize(pic.size() / pic.devicePixelRatio());
        }
    }
    itemSound_->setAddress(item.soundUrl);
    sound_->setEnabled(true);
    if (card_) {
        card_->setFontSize(cardSize(item.title));
        card_->setText(item.title);
    }
}

void PhonicsSpeech::setChild(const ChildPtr& child)
{
    name_->setText(child ? child->name : QString());
    showPhoto(photo_, child, this);
}

void PhonicsSpeech::setScore(int score) { stars_->setScore(score); }

void PhonicsSpeech::openFlashCard()
{
    if (!item_ || card_)
        return;
    card_ = new FlashCardPopup(QStringLiteral("Comic Sans MS"), cardSize(item_->title), QStringLiteral("center"), window());
    card_->setText(item_->title);
    auto* events = EventDispatcher::of(card_);
    events->listen<FlashCardEvent>(FlashCardEvent::PREVIOUS_ITEM, this,
                                   [this](const FlashCardEvent&) { raiseOn(this, PhonicsEvent(PhonicsEvent::PREVIOUS_PHONIC)); });
    events->listen<FlashCardEvent>(FlashCardEvent::NEXT_ITEM, this,
                                   [this](const FlashCardEvent&) { raiseOn(this, PhonicsEvent(PhonicsEvent::NEXT_PHONIC)); });
    QPointer<FlashCardPopup> opened = card_;
    events->listen<FlashCardEvent>(FlashCardEvent::CLOSE, this, [this, opened](const FlashCardEvent&) {
        if (opened)
            EventDispatcher::of(opened)->removeListeners(this);
        if (card_ == opened)
            card_.clear();
    });
    card_->open(window(), true);
}

// ---- PhonicsStatisticsSelection

PhonicsStatisticsSelection::PhonicsStatisticsSelection(ViewBase* view, QWidget* group, int state)
    : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    band_ = makePhonicsBand(this);
    box->addWidget(band_);
    scroll_ = verticalScroller(this);
    box->addWidget(scroll_, 1);
}

void PhonicsStatisticsSelection::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(PhonicsStates::LIST_STATE); });
    parentView()->setActionContent({});
}

void PhonicsStatisticsSelection::setPhonicsMonth(const PhonicsMonth& month)
{
    month_ = month;
    band_->setText(month.headerText());
    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    const int w = qMax(60, int(640 * scale()) - int(40 * scale()));
    const PhonicCheckList list = month.selectedCheckList.value_or(PhonicCheckList());
    const auto block = [this, inner, box, w](const QString& caption, const QList<Phonics>& items) -> ItemGrid* {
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
            month_.selectedCheckList->selectedPhonics = *p;
            raiseOn(this, PhonicsEvent(PhonicsEvent::SELECT_PHONIC, std::make_shared<PhonicsMonth>(month_)));
        });
        box->addWidget(g, 0, Qt::AlignHCenter);
        return g;
    };
    sounds_ = block(QStringLiteral("Label196"), list.sounds());
    words_ = block(QStringLiteral("Label197"), list.words());
    box->addStretch();
    delete scroll_->takeWidget();
    scroll_->setWidget(inner);
    scroll_->verticalScrollBar()->setValue(0);
}

// ---- PhonicsClassStatistics

PhonicsClassStatistics::PhonicsClassStatistics(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    band_ = makePhonicsBand(this);
    box->addWidget(band_);
    box->addLayout(arrowsRow(this, prev_, title_, next_));
    QScrollArea* scroll = verticalScroller(this);
    pane_ = new StatisticsPane(scroll);
    scroll->setWidget(pane_);
    box->addWidget(scroll, 1);
    connect(prev_, &QAbstractButton::clicked, this, [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::PREVIOUS_PHONIC)); });
    connect(next_, &QAbstractButton::clicked, this, [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::NEXT_PHONIC)); });
    connect(pane_, &StatisticsPane::childTapped, this, [this](int id, const QString& name) {
        auto c = std::make_shared<Child>();
        c->id = id;
        c->name = name;
        raiseOn(this, ChildEvent(ChildEvent::SELECT_CHILD, c));
    });
}

void PhonicsClassStatistics::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(PhonicsStates::STATISTICS_SELECTION_STATE); });
    parentView()->setActionContent({});
}

void PhonicsClassStatistics::setPhonicsMonth(const PhonicsMonth& month)
{
    band_->setText(month.headerText());
    const QString t = month.selectedCheckList && month.selectedCheckList->selectedPhonics
                          ? month.selectedCheckList->selectedPhonics->title
                          : QString();
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setBold(true);
    f.setPixelSize(qMax(8, int(PhonicsSpeech::titleSize(t) * scale())));
    title_->setFont(f);
    title_->setText(t);
}

void PhonicsClassStatistics::setPhonicStatistics(const std::optional<PhonicsStatistics>& stats)
{
    QList<ChecklistStatisticsLevel> levels;
    if (stats)
        levels = {stats->rateOne, stats->rateTwo, stats->rateThree};
    pane_->setLevels(levels, int(640 * scale()));
}

// ---- PhonicsReview

PhonicsReview::PhonicsReview(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = verticalScroller(this);
    auto* inner = new QWidget(scroll);
    auto* box = new QVBoxLayout(inner);
    noResult_ = plainLabel(AppConfig::sys(QStringLiteral("Text108")), inner);
    noResult_->setAlignment(Qt::AlignCenter);
    noResult_->setFixedHeight(int(150 * scale()));
    noResult_->hide();
    box->addWidget(noResult_);
    soundCaption_ = plainLabel(AppConfig::ui(QStringLiteral("Label196")), inner, true);
    box->addWidget(soundCaption_);
    soundBox_ = new QVBoxLayout;
    box->addLayout(soundBox_);
    wordCaption_ = plainLabel(AppConfig::ui(QStringLiteral("Label197")), inner, true);
    box->addWidget(wordCaption_);
    wordBox_ = new QVBoxLayout;
    box->addLayout(wordBox_);
    soundCaption_->hide();
    wordCaption_->hide();
    box->addWidget(plainLabel(AppConfig::ui(QStringLiteral("Label26")), inner, true));
    box->addWidget(plainLabel(AppConfig::ui(QStringLiteral("Label218")), inner));
    childPicker_ = new MyDropDownList(inner);
    box->addWidget(childPicker_);
    box->addWidget(plainLabel(AppConfig::ui(QStringLiteral("Label219")), inner));
    include_ = new MyDropDownList(inner);
    box->addWidget(include_);
    box->addWidget(plainLabel(AppConfig::ui(QStringLiteral("Label220")), inner));
    auto* pickers = new QHBoxLayout;
    const QList<int> numbers{5, 10, 15, 20, 25};
    sounds_ = new NumberSelectionGroup(AppConfig::ui(QStringLiteral("Label196")), numbers, inner);
    words_ = new NumberSelectionGroup(AppConfig::ui(QStringLiteral("Label221")), numbers, inner);
    pickers->addWidget(sounds_);
    pickers->addWidget(words_);
    box->addLayout(pickers);
    box->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    glow_.setInterval(250);
    connect(&glow_, &QTimer::timeout, this, &PhonicsReview::glowTick);
    connect(childPicker_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_)
            return;
        settingChanged();
        if (ChildPtr c = pickedChild())
            raiseOn(this, ChildEvent(ChildEvent::SELECT_CHILD, c));
    });
    connect(include_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            settingChanged();
    });
    connect(sounds_, &NumberSelectionGroup::changed, this, &PhonicsReview::settingChanged);
    connect(words_, &NumberSelectionGroup::changed, this, &PhonicsReview::settingChanged);
}

PhonicsReview::~PhonicsReview() { glow_.stop(); }

ChildPtr PhonicsReview::pickedChild() const
{
    const int i = childPicker_->selectedIndex();
    if (!children_ || i < 0 || i >= children_->size())
        return {};
    return children_->at(i);
}

QList<int> PhonicsReview::settings() const
{
    const ChildPtr c = pickedChild();
    return {c ? c->id : 0, include_->selectedIndex(), sounds_->selectedIndex(), words_->selectedIndex()};
}

void PhonicsReview::remember() { remembered_ = settings(); }

void PhonicsReview::putButton(bool reload)
{
    clearFlashButton();
    reload_ = reload;
    delete update_.data();
    update_ = new ImageButton(reload ? QStringLiteral("Reload_up") : QStringLiteral("Tick"), this);
    if (reload) {
        update_->setEnabled(false);
        remember();
    } else {
        update_->setEnabled(pickedChild() != nullptr);
        remembered_ = {0, 0, 0, 0};
    }
    connect(update_, &QAbstractButton::clicked, this, [this] {
        if (!pickedChild())
            return;
        setNoResultLabel(false);
        putButton(true);
        parentView()->setActionContent({update_});
        raiseOn(this, PhonicsEvent(PhonicsEvent::GET_REVIEW_LIST));
    });
}

void PhonicsReview::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(PhonicsStates::LIST_STATE); });
    const bool results = (soundGrid_ && soundGrid_->count() > 0) || (wordGrid_ && wordGrid_->count() > 0);
    putButton(results);
    parentView()->setActionContent({update_});
}

void PhonicsReview::settingChanged()
{
    if (!update_)
        return;
    if (!pickedChild()) {
        update_->setEnabled(false);
        return;
    }
    if (!reload_) {
        update_->setEnabled(true);
        return;
    }
    if (settings() != remembered_) {
        update_->setEnabled(true);
        ticks_ = 0;
        glow_.start();
    } else {
        clearFlashButton();
        update_->setEnabled(false);
    }
}

void PhonicsReview::glowTick()
{
    if (!update_) {
        glow_.stop();
        return;
    }
    ++ticks_;
    if (ticks_ >= 50) {
        clearFlashButton();
        return;
    }
    if (update_->graphicsEffect()) {
        update_->setGraphicsEffect(nullptr);
    } else {
        auto* effect = new QGraphicsDropShadowEffect(update_);
        effect->setColor(QColor(0xC9FF00));
        effect->setBlurRadius(10);
        effect->setOffset(0, 0);
        update_->setGraphicsEffect(effect);
    }
}

void PhonicsReview::clearFlashButton()
{
    glow_.stop();
    ticks_ = 0;
    if (update_)
        update_->setGraphicsEffect(nullptr);
}

void PhonicsReview::setChildren(const std::optional<ChildList>& children)
{
    children_ = children;
    filling_ = true;
    QVariantList entries;
    int selected = 0;
    int i = 0;
    for (const ChildPtr& c : children.value_or(ChildList())) {
        entries << QVariantMap{{QStringLiteral("label"), c->name}, {QStringLiteral("data"), c->id}};
        if (child_ && c->id == child_->id)
            selected = i;
        ++i;
    }
    childPicker_->setDataProvider(entries);
    if (!entries.isEmpty())
        childPicker_->setSelectedIndex(selected);
    childPicker_->setEnabled(!entries.isEmpty());
    filling_ = false;
    if (entries.isEmpty())
        setNoResultLabel(true);
    settingChanged();
}

void PhonicsReview::setIncludeItems(const QVariantList& items, int selected)
{
    filling_ = true;
    include_->setDataProvider(items);
    include_->setSelectedIndex(qBound(0, selected, int(items.size()) - 1));
    filling_ = false;
}

void PhonicsReview::fillGrid(QPointer<ItemGrid>& grid, QLabel* caption, const std::optional<QList<Phonics>>& items)
{
    delete grid.data();
    caption->setVisible(items && !items->isEmpty());
    if (!items || items->isEmpty())
        return;
    grid = new ItemGrid(caption->parentWidget());
    grid->setItems(cellsOf(*items), qMax(60, int(640 * scale()) - int(40 * scale())));
    for (const Phonics& p : *items)
        grid->setScore(p.id, p.score);
    const QList<Phonics> list = *items;
    ItemGrid* g = grid;
    connect(g, &ItemGrid::tapped, this, [this, list](int index) {
        if (index < 0 || index >= list.size())
            return;
        selected_ = list.at(index);
        raiseOn(this, PhonicsEvent(PhonicsEvent::SELECT_PHONIC));
    });
    (caption == soundCaption_ ? soundBox_ : wordBox_)->addWidget(g, 0, Qt::AlignHCenter);
}

void PhonicsReview::setSounds(const std::optional<QList<Phonics>>& items)
{
    soundItems_ = items;
    fillGrid(soundGrid_, soundCaption_, items);
}

void PhonicsReview::setWords(const std::optional<QList<Phonics>>& items)
{
    wordItems_ = items;
    fillGrid(wordGrid_, wordCaption_, items);
}

void PhonicsReview::setNoResultLabel(bool shown) { noResult_->setVisible(shown); }

void PhonicsReview::clearResult()
{
    child_.reset();
    setNoResultLabel(false);
    setSounds(std::nullopt);
    setWords(std::nullopt);
    sounds_->setSelectedIndex(0);
    words_->setSelectedIndex(0);
    putButton(false);
}

// ---- PhonicsView

PhonicsView::PhonicsView(QWidget* parent) : ModuleScreen(InboxType::PHONICS, parent)
{
    addState(PhonicsStates::LIST_STATE, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsList(s, g, st); });
    addState(PhonicsStates::SELECTION_STATE,
             [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsSelection(s, g, st); });
    addState(PhonicsStates::COMMENT_STATE,
             [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsComment(s, g, st); });
    addState(PhonicsStates::SPEECH_STATE, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsSpeech(s, g, st); });
    addState(PhonicsStates::STATISTICS_SELECTION_STATE,
             [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsStatisticsSelection(s, g, st); });
    addState(PhonicsStates::CLASS_STATISTICS_STATE,
             [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsClassStatistics(s, g, st); });
    addState(PhonicsStates::REVIEW_STATE, [](ModuleScreen* s, QWidget* g, int st) -> ViewPanel* { return new PhonicsReview(s, g, st); });
}
