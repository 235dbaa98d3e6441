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

using namespace ChecklistUi;

namespace {
QList<ItemGrid::Cell> cellsOf(const QList<Phonics>& items)
{
    QList<ItemGrid::Cell> cells;
    cells.reserve(items.size());
    for (const Phonics& p : items)
        cells.append({p.id, p.title, 0});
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

PhonicsList::PhonicsList(ViewBase* view, QWidget* group, int state) : ChecklistListPanel(view, group, state) {}

void PhonicsList::openReview()
{
    auto* screen = static_cast<PhonicsView*>(parentView());
    if (PhonicsReview* r = screen->phonicsReview())
        r->clearResult();
    screen->setSelectedState(PhonicsStates::REVIEW_STATE);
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
        addRow(row);
        rows_ << row;
    }
}

// ---- PhonicsSelection

PhonicsSelection::PhonicsSelection(ViewBase* view, QWidget* group, int state)
    : ChecklistSheet(view, group, state, PhonicsStates::LIST_STATE)
{
}

int PhonicsSelection::checklistId() const { return month_.selectedCheckList ? month_.selectedCheckList->id : 0; }

QString PhonicsSelection::reportBase() const { return AppConfig::phonicsPdfResourceUrl(); }

void PhonicsSelection::raiseChildStatistics() { raiseOn(this, PhonicsEvent(PhonicsEvent::GET_CHILD_CHECKLIST_STATISTICS)); }
void PhonicsSelection::raiseComment() { raiseOn(this, PhonicsEvent(PhonicsEvent::COMMENT)); }
void PhonicsSelection::raiseSend() { raiseOn(this, PhonicsEvent(PhonicsEvent::SEND_CHECKLIST)); }

void PhonicsSelection::raiseDeleteComment(const ChecklistComment& c) { raiseOn(this, PhonicsEvent(PhonicsEvent::DELETE_COMMENT, {}, std::make_shared<PhonicCheckListComment>(c))); }

void PhonicsSelection::setPhonicsMonth(const PhonicsMonth& month)
{
    month_ = month;
    band()->setText(month.headerText());
}

void PhonicsSelection::setItemsTappable(bool on)
{
    if (soundGrid_)
        soundGrid_->setTappable(on);
    if (wordGrid_)
        wordGrid_->setTappable(on);
}

void PhonicsSelection::buildItems()
{
    statsGrids_.clear();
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
}

int PhonicsSelection::scoredItemsOf(int childId) const
{
    return scores_ && month_.selectedCheckList ? scoredItems(*scores_, childId, *month_.selectedCheckList) : 0;
}

double PhonicsSelection::pieShare(int childId) const
{
    // Distinct items scored, so a re-scored item never counts twice.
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
    for (ChildItem* t : tiles())
        t->totalScore = t->child() ? records.value(t->child()->id) : 0;
    setChildrenPieChart();
    colourItems();
}

void PhonicsSelection::colourItems()
{
    for (ItemGrid* g : {soundGrid_.data(), wordGrid_.data()})
        if (g)
            g->clearScores();
    if (!child() || !scores_)
        return;
    for (const PhonicScore& s : *scores_)
        if (s.childId == child()->id)
            for (ItemGrid* g : {soundGrid_.data(), wordGrid_.data()})
                if (g)
                    g->setScore(s.phonicId, s.score);
}

void PhonicsSelection::setChildStatistics(const std::optional<PhonicsChildStatistics>& stats)
{
    beginStatistics();
    soundGrid_.clear();
    wordGrid_.clear();
    statsGrids_.clear();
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
    // The comment stands before the report controls, as on the sheet.
    finishStatistics(any);
}

// ---- PhonicsComment

PhonicsComment::PhonicsComment(ViewBase* view, QWidget* group, int state)
    : ChecklistCommentPanel(view, group, state, PhonicsStates::SELECTION_STATE)
{
}

void PhonicsComment::setPhonicsMonth(const PhonicsMonth& month) { setHeading(month.headerText()); }

void PhonicsComment::setCheckListComment(const std::optional<PhonicCheckListComment>& comment)
{
    comment_ = comment;
    setText(comment ? comment->comment : QString());
}

void PhonicsComment::raiseSave(const QString& text)
{
    // A copy: the held comment takes the text only once it was saved.
    auto record = std::make_shared<PhonicCheckListComment>(comment_.value_or(PhonicCheckListComment()));
    record->comment = text;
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
    ChecklistUi::soundButton(sound_, itemSound_, parentView(), [this] { return item_ && !item_->soundUrl.isEmpty(); });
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
    if (!item_)
        return;
    FlashCardPopup::openFor(
        this, card_, QStringLiteral("Comic Sans MS"), cardSize(item_->title), item_->title, QStringLiteral("center"),
        [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::PREVIOUS_PHONIC)); },
        [this] { raiseOn(this, PhonicsEvent(PhonicsEvent::NEXT_PHONIC)); });
}

// ---- PhonicsStatisticsSelection

PhonicsStatisticsSelection::PhonicsStatisticsSelection(ViewBase* view, QWidget* group, int state)
    : ViewPanel(view, group, state)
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
    band_ = ChecklistUi::band(this);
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
