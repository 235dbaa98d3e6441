/*
 * Builds the picker's tabs and rows from a group list owned elsewhere and reports the choice as an
 * event. setTemplates keeps a pointer to that list and makes the first tabs; selectLanguage writes
 * the marks into it, restyles the tabs and lets rebuildRows swap the rows. The scroll bars call
 * makeMoreTabs and makeMoreRows as the end comes near. The sizes of tabs_ and rows_ double as the
 * position of the next item to make, so both must keep the order of their source. The list is not
 * copied and has to outlive its use here.
 */
#include "templates/TemplateSelection.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "view/ui/custom/base/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The match ignores letter case; a name other than these two gives an empty caption.
QString tabText(const QString& languageName)
{
    const QString lower = languageName.toLower();
    if (lower == QLatin1String("english"))
        return AppConfig::ui(msgkey::ui::Label74);
    if (lower == QLatin1String("chinese"))
        return AppConfig::ui(msgkey::ui::Label75);
    return {};
}
}  // namespace

TemplateSelection::TemplateSelection(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* bar = new QWidget;
    bar->setFixedHeight(ScreenManager::px(80));
    bar->setStyleSheet(QStringLiteral("background:#EEEEEE;"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(ScreenManager::px(20), 0, ScreenManager::px(20), 0);
    blank_ = new QPushButton(AppConfig::ui(msgkey::ui::Label80));
    blank_->setFlat(true);
    blank_->setFont(Ui::font(22, true));
    blank_->setCursor(Qt::PointingHandCursor);
    barRow->addWidget(blank_);
    // The language tabs scroll sideways when there are more than the bar holds.
    tabScroller_ = new QScrollArea;
    tabScroller_->setWidgetResizable(true);
    tabScroller_->setFrameShape(QFrame::NoFrame);
    tabScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::enableKineticScrolling(tabScroller_);
    auto* tabStrip = new QWidget;
    // One sheet for every tab: a tab's look follows its "on" mark, so a tap restyles two tabs.
    tabStrip->setStyleSheet(
        QStringLiteral("QPushButton{border:none;color:#000000;}"
                       "QPushButton[on=\"true\"]{color:#FF6600;}"));
    tabRow_ = new QHBoxLayout(tabStrip);
    tabRow_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item of the row: makeTab inserts at count() - 1, which keeps the
    // tabs to its left in the order they are made.
    tabRow_->addStretch(1);
    tabScroller_->setWidget(tabStrip);
    barRow->addWidget(tabScroller_, 1);
    // Near the end of what is made (or nothing to scroll yet): the next batch.
    const auto tabsNearEnd = [this] {
        const QScrollBar* bar = tabScroller_->horizontalScrollBar();
        // With a maximum of 1000 and a viewport 300 wide, the next batch is made from value 700
        // on. While everything fits, the maximum is 0 and the test holds at once.
        if (bar->value() >= bar->maximum() - tabScroller_->viewport()->width())
            makeMoreTabs();
    };
    connect(tabScroller_->horizontalScrollBar(), &QScrollBar::valueChanged, this, tabsNearEnd);
    // New tabs widen the range, which runs the test again, so batches follow each other until the
    // tabs reach well past the viewport, without a scroll by the user.
    connect(tabScroller_->horizontalScrollBar(), &QScrollBar::rangeChanged, this, tabsNearEnd);
    box->addWidget(bar);
    connect(blank_, &QPushButton::clicked, this, [this] { pick(std::nullopt); });

    auto* scroller = new QScrollArea;
    rowScroller_ = scroller;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Ui::enableKineticScrolling(scroller);
    const auto rowsNearEnd = [this] {
        const QScrollBar* bar = rowScroller_->verticalScrollBar();
        if (bar->value() >= bar->maximum() - rowScroller_->viewport()->height())
            makeMoreRows();
    };
    connect(scroller->verticalScrollBar(), &QScrollBar::valueChanged, this, rowsNearEnd);
    connect(scroller->verticalScrollBar(), &QScrollBar::rangeChanged, this, rowsNearEnd);
    auto* rows = new QWidget;
    rows->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-bottom:1px solid #CCCCCC;"
                                       "padding:%1px;}")
                            .arg(ScreenManager::px(20)));
    rowBox_ = new QVBoxLayout(rows);
    rowBox_->setContentsMargins(0, 0, 0, 0);
    rowBox_->setSpacing(0);
    message_ = new QLabel;
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setFont(Ui::font(24));
    message_->setContentsMargins(ScreenManager::px(20), ScreenManager::px(20), ScreenManager::px(20), 0);
    message_->hide();
    // The message is the first item of the column and the stretch the last; makeRow puts the rows
    // between them.
    rowBox_->addWidget(message_);
    rowBox_->addStretch(1);
    scroller->setWidget(rows);
    box->addWidget(scroller, 1);
}

// Old tabs and separators are hidden at once but deleted later, so this may be called from a slot
// of one of these buttons. The rows are not touched unless a group is marked as selected.
void TemplateSelection::setTemplates(std::optional<QList<TemplateGroup>>* groups)
{
    groups_ = groups;
    for (QPushButton* t : tabs_) {
        t->hide();  // off the screen at once
        t->deleteLater();
    }
    for (QWidget* sep : separators_) {
        sep->hide();  // off the screen at once
        sep->deleteLater();
    }
    // Both lists must be empty before makeMoreTabs, which takes the size of tabs_ as the next
    // group to show.
    tabs_.clear();
    separators_.clear();
    if (!groups_ || !*groups_)
        return;
    makeMoreTabs();
    // The first marked group decides; selectLanguage then sets the marks of the whole list to
    // match it.
    for (const TemplateGroup& g : **groups_)
        if (g.languageSelected) {
            selectLanguage(g.languageId);
            return;
        }
}

// Expects groups_ to hold a list and index to equal the size of tabs_, since styleTab looks the
// new tab up under that index. Each tab but the first brings a separator in front of it.
void TemplateSelection::makeTab(int index)
{
    const TemplateGroup& g = (**groups_)[index];
    if (index > 0) {
        auto* sep = new QLabel(QStringLiteral("|"));
        sep->setFont(Ui::font(22));
        separators_ << sep;
        tabRow_->insertWidget(tabRow_->count() - 1, sep);
    }
    auto* tab = new QPushButton(tabText(g.languageName));
    tab->setFlat(true);
    tab->setCursor(Qt::PointingHandCursor);
    // The slot captures the id, not the group, because the list behind groups_ can be replaced
    // while the tab exists.
    const int id = g.languageId;
    connect(tab, &QPushButton::clicked, this, [this, id] { selectLanguage(id); });
    tabs_ << tab;
    tabRow_->insertWidget(tabRow_->count() - 1, tab);
    styleTab(index);
}

// For 100 groups the calls bring the tabs to 40, 80 and 100 and return true, true and false.
// selectLanguage relies on that: to reach group 95 with 40 tabs made, it runs two more batches.
bool TemplateSelection::makeMoreTabs()
{
    if (!groups_ || !*groups_)
        return false;
    const int total = int((*groups_)->size());
    const int to = std::min(total, int(tabs_.size()) + BATCH);
    for (int i = int(tabs_.size()); i < to; ++i)
        makeTab(i);
    return to < total;
}

void TemplateSelection::selectLanguage(int languageId)
{
    if (!groups_ || !*groups_)
        return;
    const QList<Template>* rows = nullptr;
    // Stays -1 when no group has the id; the tab-making loop below then does not run, and the rows
    // stay, though the marks are all cleared.
    int at = -1;
    for (int i = 0; i < (*groups_)->size(); ++i) {
        TemplateGroup& g = (**groups_)[i];
        // Every mark is written, not just the new one, so the previous language loses its mark in
        // the same pass. If two groups share the id, both are marked and the later one supplies
        // the rows.
        g.languageSelected = g.languageId == languageId;
        if (g.languageSelected) {
            rows = &g.templates;
            at = i;
        }
    }
    // The chosen language's tab is made even when it lies past the tabs made so far.
    while (at >= tabs_.size() && makeMoreTabs()) {
    }
    styleTabs();
    if (rows)
        rebuildRows(*rows);
}

void TemplateSelection::styleTab(int index)
{
    const bool on = (**groups_)[index].languageSelected;
    QPushButton* tab = tabs_[index];
    // A new tab has no "on" property yet, so it gets styled even when its mark is false; after
    // that a tab is skipped unless its mark changed.
    if (tab->property("on").isValid() && tab->property("on").toBool() == on)
        return;
    // Changing the property does not by itself make Qt match the [on="true"] selector again; the
    // unpolish and polish below do that.
    tab->setProperty("on", on);
    tab->setFont(Ui::font(22, on));
    // The sheet of the strip picks the colour by the mark: only this tab is styled again.
    tab->style()->unpolish(tab);
    tab->style()->polish(tab);
}

void TemplateSelection::styleTabs()
{
    if (!groups_ || !*groups_)
        return;
    // Bounded by both sizes, as there can be fewer tabs than groups while batches are still to
    // come.
    for (int i = 0; i < tabs_.size() && i < (*groups_)->size(); ++i)
        styleTab(i);
}

// Replaces the rows with those of another language. The old buttons are deleted later, so a slot
// of one of them can still be running.
void TemplateSelection::rebuildRows(const QList<Template>& templates)
{
    for (QPushButton* r : rows_) {
        r->hide();  // off the screen at once
        r->deleteLater();
    }
    rows_.clear();
    // A copy, so later batches do not depend on the group list. It has to be set, and rows_
    // emptied, before the scroll bar is moved: setValue can trigger rowsNearEnd, which makes rows
    // from these two.
    shownTemplates_ = templates;
    message_->setVisible(templates.isEmpty());
    if (templates.isEmpty())
        message_->setText(AppConfig::sys(msgkey::sys::newsNoTemplates));
    rowScroller_->verticalScrollBar()->setValue(0);
    makeMoreRows();
}

bool TemplateSelection::makeMoreRows()
{
    const int total = int(shownTemplates_.size());
    const int to = std::min(total, int(rows_.size()) + BATCH);
    for (int i = int(rows_.size()); i < to; ++i)
        makeRow(shownTemplates_.at(i));
    return to < total;
}

void TemplateSelection::makeRow(const Template& t)
{
    auto* row = new QPushButton(t.title);
    row->setFlat(true);
    row->setFont(Ui::font(22, t.langId != Template::CHINESE_LANGUAGE));
    row->setCursor(Qt::PointingHandCursor);
    // The slot owns a copy of the template and stays valid when shownTemplates_ is replaced. The
    // "picked" mark lives on the button, so rows built anew can be tapped again.
    connect(row, &QPushButton::clicked, this, [this, row, t] {
        if (row->property("picked").toBool())
            return;  // a second quick tap on the same row
        row->setProperty("picked", true);
        pick(t);
    });
    rows_ << row;
    // Inserted just before the closing stretch, so rows keep the order of shownTemplates_.
    rowBox_->insertWidget(rowBox_->count() - 1, row);
}

// Touches the label alone; an empty text hides it. The next rebuildRows decides anew whether it
// shows.
void TemplateSelection::showMessage(const QString& text)
{
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void TemplateSelection::pick(const std::optional<Template>& t)
{
    EventDispatcher::bubble(this, TemplateEvent(TemplateEvent::TEMPLATE_SELECTED, t));
}
