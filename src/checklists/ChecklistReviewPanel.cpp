/*
 * Shows review results as grids of tiles above the settings they were asked with, and decides when
 * the user may ask again. Without results the action button is a tick that is enabled once a child
 * is picked. With results it is a reload button that stays disabled until the settings differ from
 * the remembered ones, and then glows for a while. A click raises the update, and the answer comes
 * back through setResult, one call per result list. The filling_ flag keeps programmatic changes
 * of the two drop-down lists from counting as the user's.
 */
#include "checklists/ChecklistReviewPanel.h"

#include "checklists/ChecklistUi.h"
#include "classes/ChildEvent.h"
#include "core/config/AppConfig.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/pickers/MyDropDownList.h"
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ChecklistUi;

namespace {
// At 250 ms a tick the glow ends after 50 * 250 ms = 12.5 s.
constexpr int GLOW_TICKS = 50;
}

ChecklistReviewPanel::ChecklistReviewPanel(ViewBase* view, QWidget* group, int state, int backState,
                                           const QStringList& resultCaptions, const QStringList& pickerCaptions,
                                           const QString& fontFamily)
    : ViewPanel(view, group, state), backState_(backState), fontFamily_(fontFamily)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = scroll_ = verticalScroller(this);
    scroll->viewport()->installEventFilter(this);
    auto* inner = new QWidget(scroll);
    auto* box = new QVBoxLayout(inner);
    noResult_ = plainLabel(AppConfig::sys(msgkey::sys::Text108), inner);
    noResult_->setFont(Ui::font(28));
    noResult_->setAlignment(Qt::AlignCenter);
    noResult_->setFixedHeight(int(150 * scale()));
    noResult_->hide();
    box->addWidget(noResult_);
    for (const QString& text : resultCaptions) {
        QLabel* caption = plainLabel(text, inner, true);
        caption->setFont(Ui::font(28, true));
        caption->hide();
        box->addWidget(caption);
        auto* grid = new QVBoxLayout;
        box->addLayout(grid);
        captions_ << caption;
        boxes_ << grid;
        // An empty slot keeps captions_, boxes_ and grids_ in step, so one index serves all three.
        grids_ << QPointer<ItemGrid>();
    }
    settingsTitle_ = plainLabel(AppConfig::ui(msgkey::ui::Label26), inner, true);
    settingsTitle_->setFont(Ui::font(30, true));
    box->addWidget(settingsTitle_);
    const auto caption = [this, inner, box](UiKey key) {
        QLabel* l = ChecklistUi::caption(AppConfig::ui(key), inner);
        box->addWidget(l);
        settingsCaptions_ << l;
    };
    caption(msgkey::ui::Label218);
    childPicker_ = new MyDropDownList(inner);
    childPicker_->setFixedHeight(Ui::px(60));
    box->addWidget(childPicker_);
    caption(msgkey::ui::Label219);
    include_ = new MyDropDownList(inner);
    include_->setFixedHeight(Ui::px(60));
    box->addWidget(include_);
    caption(msgkey::ui::Label220);
    auto* pickers = new QGridLayout;
    const QList<int> numbers{5, 10, 15, 20, 25};
    for (const QString& text : pickerCaptions) {
        auto* p = new NumberSelectionGroup(text, numbers, inner);
        p->setFixedWidth(Ui::px(225));
        // pickers_ does not hold p yet, so its size is p's index: pickers 0, 1 and 2 go to (0,0),
        // (0,1) and (1,0), two to a row.
        pickers->addWidget(p, int(pickers_.size()) / 2, int(pickers_.size()) % 2);
        pickers_ << p;
        connect(p, &NumberSelectionGroup::changed, this, &ChecklistReviewPanel::settingChanged);
    }
    box->addLayout(pickers);
    box->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    // Same length and order as settings(): child id, include index, then one index per picker.
    remembered_ = QList<int>(2 + pickers_.size(), 0);
    glow_.setInterval(250);
    connect(&glow_, &QTimer::timeout, this, &ChecklistReviewPanel::glowTick);
    // Filling the list moves the index too; without the filling_ check that would raise
    // SELECT_CHILD as if the user had picked.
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
}

ChecklistReviewPanel::~ChecklistReviewPanel() { glow_.stop(); }

ChildPtr ChecklistReviewPanel::pickedChild() const
{
    // The entries are built in the order of children_, so the list index is also the roster index.
    // The bounds cover no selection and no roster.
    const int i = childPicker_->selectedIndex();
    if (!children_ || i < 0 || i >= children_->size())
        return {};
    return children_->at(i);
}

QList<int> ChecklistReviewPanel::settings() const
{
    const ChildPtr c = pickedChild();
    QList<int> out{c ? c->id : 0, include_->selectedIndex()};
    for (const NumberSelectionGroup* p : pickers_)
        out << p->selectedIndex();
    return out;
}

// A grid that was deleted reads as null through its QPointer and does not count.
bool ChecklistReviewPanel::hasResults() const
{
    for (const QPointer<ItemGrid>& g : grids_)
        if (g && g->count() > 0)
            return true;
    return false;
}

void ChecklistReviewPanel::putButton(bool reload)
{
    clearFlashButton();
    reload_ = reload;
    delete update_.data();
    update_ = new ImageButton(reload ? QStringLiteral("Reload_up") : QStringLiteral("Tick"), this);
    if (reload) {
        // The results on screen belong to the present settings, so there is nothing to reload
        // until one of them changes.
        update_->setEnabled(false);
        remembered_ = settings();
    } else {
        // No child (an empty roster, or one still loading): nothing to ask for.
        update_->setEnabled(pickedChild() != nullptr);
        // Not compared while the tick is shown: settingChanged returns earlier when reload_ is
        // false.
        remembered_ = QList<int>(2 + pickers_.size(), 0);
    }
    connect(update_, &QAbstractButton::clicked, this, [this] {
        if (!pickedChild())
            return;
        setNoResultLabel(false);
        putButton(true);
        // putButton made a new button, so the action bar has to be given that one.
        parentView()->setActionContent({update_});
        raiseUpdate();
    });
}

void ChecklistReviewPanel::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(backState_); });
    putButton(hasResults());
    parentView()->setActionContent({update_});
}

// Runs after each change of a setting and sets the button's state. It can be called before
// createHeader has made a button, and then does nothing.
void ChecklistReviewPanel::settingChanged()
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
    // With {7, 0, 1, 2} remembered, choosing include entry 1 gives {7, 1, 1, 2} and the button
    // glows; going back to entry 0 makes the lists equal, and it is disabled again. Each differing
    // change restarts the count of ticks.
    if (settings() != remembered_) {
        update_->setEnabled(true);
        ticks_ = 0;
        glow_.start();
    } else {
        clearFlashButton();
        update_->setEnabled(false);
    }
}

void ChecklistReviewPanel::glowTick()
{
    if (!update_) {
        glow_.stop();
        return;
    }
    ++ticks_;
    // Only the glow ends here; the button stays enabled, as the settings still differ.
    if (ticks_ >= GLOW_TICKS) {
        clearFlashButton();
        return;
    }
    // The effect itself is the on/off state: odd ticks put it on and even ones take it off.
    // Setting null also deletes the old effect.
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

void ChecklistReviewPanel::clearFlashButton()
{
    glow_.stop();
    ticks_ = 0;
    if (update_)
        update_->setGraphicsEffect(nullptr);
}

void ChecklistReviewPanel::setChildren(const std::optional<ChildList>& children)
{
    children_ = children;
    // Covers both the refill and the selection, which would otherwise reach the index handler;
    // settingChanged is called once at the end instead.
    filling_ = true;
    QVariantList entries;
    // The first entry stays selected when the panel has no child or its id is not in the roster.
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

void ChecklistReviewPanel::setIncludeItems(const QVariantList& items, int selected)
{
    filling_ = true;
    include_->setDataProvider(items);
    // A remembered index may lie past a shorter list: with 4 entries, 9 becomes 3. The list needs
    // at least one entry, as the upper bound would be -1 without.
    include_->setSelectedIndex(qBound(0, selected, int(items.size()) - 1));
    filling_ = false;
}

void ChecklistReviewPanel::setResult(int i, const std::optional<QList<ItemGrid::Cell>>& cells)
{
    if (i < 0 || i >= grids_.size())
        return;
    // The old grid goes first in every case, so nullopt or an empty list simply leaves the slot
    // null and its caption hidden.
    delete grids_[i].data();
    const bool shown = cells && !cells->isEmpty();
    captions_.at(i)->setVisible(shown);
    if (!shown)
        return;
    auto* grid = new ItemGrid(captions_.at(i)->parentWidget());
    if (!fontFamily_.isEmpty())
        grid->setFontFamily(fontFamily_);
    grid->setItems(*cells, gridWidth());
    // By position: the same item twice in a list keeps each copy's own score.
    for (int n = 0; n < cells->size(); ++n)
        grid->setScoreAt(n, cells->at(n).score);
    // The slot number i is captured, so the subclass learns both the result list and the position
    // in it.
    connect(grid, &ItemGrid::tapped, this, [this, i](int index) { raiseSelect(i, index); });
    grids_[i] = grid;
    boxes_.at(i)->addWidget(grid, 0, Qt::AlignHCenter);
}

int ChecklistReviewPanel::gridWidth() const
{
    // A viewport of 100 or less is taken as not laid out yet, and 640 scaled units stand in. At
    // scale 1 a width of 90 gives 640 - 40 = 600, and 800 gives 760.
    const int w = scroll_->viewport()->width() > 100 ? scroll_->viewport()->width() : int(640 * scale());
    return qMax(60, w - int(40 * scale()));
}

bool ChecklistReviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The tiles follow the screen's width.
    if (event->type() == QEvent::Resize && watched == scroll_->viewport()) {
        const int w = gridWidth();
        for (const QPointer<ItemGrid>& g : grids_)
            if (g)
                g->setGridWidth(w);
    }
    return ViewPanel::eventFilter(watched, event);
}

void ChecklistReviewPanel::setNoResultLabel(bool shown) { noResult_->setVisible(shown); }

void ChecklistReviewPanel::clearResult()
{
    // Forgotten so that the next setChildren does not select this child again unless it is set
    // anew.
    child_.reset();
    setNoResultLabel(false);
    for (int i = 0; i < grids_.size(); ++i)
        setResult(i, std::nullopt);
    for (NumberSelectionGroup* p : pickers_)
        p->setSelectedIndex(0);
    // Comes after the pickers: if resetting them raises a change, putButton stops the glow and
    // leaves the tick button.
    putButton(false);
}
