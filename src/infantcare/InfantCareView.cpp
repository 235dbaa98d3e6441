/*
 * Builds the infant-care screen and its record panel. The panel keeps the children, the day, the
 * records and the selected code; setSelectedItem() drops the page shown and showPage() makes the
 * one for the new code, fed from that kept state. Data arrives through setters, which store it and
 * refresh the open page, so a page made later finds it too. A tap on OK goes to submit(), which
 * completes the form's record and dispatches it. The OK button exists only once createHeader() has
 * run.
 */
#include "infantcare/InfantCareView.h"

#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "inbox/InboxType.h"
#include "infantcare/InfantCareEvent.h"
#include "infantcare/InfantCareAmountContainer.h"
#include "infantcare/InfantCareBathContainer.h"
#include "infantcare/InfantCareFeedingContainer.h"
#include "infantcare/InfantCareForm.h"
#include "infantcare/InfantCareNotesContainer.h"
#include "infantcare/InfantCarePeePoopContainer.h"
#include "infantcare/InfantCareSleepContainer.h"
#include "infantcare/InfantCareLists.h"
#include "modules/CareScreen.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/input/CareRows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// These two codes show a summary page instead of a form: HOME_INFANT is fed from notes_,
// ALL_INFANT from items_.
bool isSummary(const QString& code) { return code == MyConstants::HOME_INFANT || code == MyConstants::ALL_INFANT; }

// Gives a form without a parent, which the caller must adopt, or null for a code that has no form,
// the empty one included.
InfantCareForm* makeForm(const QString& code)
{
    if (code == MyConstants::NOTES_INFANT)
        return new InfantCareNotesContainer;
    if (code == MyConstants::FEEDING_INFANT)
        return new InfantCareFeedingContainer;
    if (code == MyConstants::MILK_INFANT)
        return new InfantCareMilkContainer;
    if (code == MyConstants::WATER_INFANT)
        return new InfantCareWaterContainer;
    if (code == MyConstants::PEEPOOP_INFANT)
        return new InfantCarePeePoopContainer;
    if (code == MyConstants::SLEEP_INFANT)
        return new InfantCareSleepContainer;
    if (code == MyConstants::BATH_INFANT)
        return new InfantCareBathContainer;
    return nullptr;
}
}  // namespace

// ---- InfantCareManageView

InfantCareManageView::InfantCareManageView(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The callback reads day_ when it is called, so it gives the day shown at that moment and not
    // the one at construction.
    dateBar_ = CareScreen::dayBar<InfantCareEvent>(this, [this] { return day_; });
    box->addWidget(dateBar_);

    auto* band = new QWidget(this);
    band->setStyleSheet(QStringLiteral("background: white;"));
    auto* bandBox = new QHBoxLayout(band);
    bandBox->setContentsMargins(Ui::px(10), 0, Ui::px(10), 0);
    heading_ = new CareChildrenHeader(band);
    heading_->setMinimumHeight(Ui::px(80));
    connect(heading_, &CareChildrenHeader::tapped, this, [this] { headingTapped(); });
    bandBox->addWidget(heading_, 1);
    homeBox_ = new QWidget(band);
    auto* homeLines = new QVBoxLayout(homeBox_);
    homeLines->setContentsMargins(0, Ui::px(4), 0, Ui::px(4));
    homeLines->setSpacing(0);
    // The order of these keys fixes the order of homeValues_, which setInfantCareItems() fills by
    // index.
    for (UiKey key : {msgkey::ui::Label175, msgkey::ui::Label176, msgkey::ui::Label177}) {
        auto* line = new QHBoxLayout;
        QLabel* label = Ui::plainLabel(AppConfig::ui(key) + QLatin1Char(':'), homeBox_);
        label->setFont(Ui::font(21, true));
        QLabel* value = Ui::plainLabel(QStringLiteral("00:00"), homeBox_);
        value->setContentsMargins(Ui::px(6), 0, 0, 0);
        value->setFont(Ui::font(21));
        line->addStretch(1);
        line->addWidget(label);
        line->addWidget(value);
        homeLines->addLayout(line);
        homeValues_ << value;
    }
    bandBox->addWidget(homeBox_);
    box->addWidget(band);
    auto* rule = new QWidget(this);
    rule->setFixedHeight(Ui::px(2));
    rule->setStyleSheet(QStringLiteral("background: #CCCCCC;"));
    box->addWidget(rule);

    tabStrip_ = new QWidget(this);
    tabStrip_->setFixedHeight(Ui::px(80));
    auto* tb = new QHBoxLayout(tabStrip_);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->setSpacing(0);
    box->addWidget(tabStrip_);

    content_ = new QWidget;
    auto* cbox = new QVBoxLayout(content_);
    cbox->setContentsMargins(0, 0, 0, 0);
    cbox->setSpacing(0);
    scroller_ = Ui::verticalScroller(content_);
    box->addWidget(scroller_, 1);
}

void InfantCareManageView::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(InfantCareStates::CHILD_LIST); });
    // Made on the first call and kept, so later headers show the same button and its click is
    // connected once.
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"));
        connect(ok_, &QAbstractButton::clicked, this, [this] { submit(); });
    }
    parentView()->setActionContent({ok_});
    ok_->setVisible(form_ && isToday());
    parentView()->removeResultLabel();
}

void InfantCareManageView::setSelectedChildren(const ChildList& children)
{
    children_ = children;
    // A list holding a single null child does not count as one child: day navigation and home
    // times stay off.
    const bool one = children.size() == 1 && children.first();
    dateBar_->setNavigationEnabled(one);
    heading_->setChildren(children);
    homeBox_->setVisible(one);
    // Clears the previous child's times, which would otherwise stand beside the new name until
    // records arrive.
    for (QLabel* v : homeValues_)
        v->setText(QStringLiteral("00:00"));
    // The tabs go too, while the selected code and its page stay until setSelectedItem() is
    // called.
    setCategoryItems({});
}

void InfantCareManageView::setCategoryItems(const QStringList& codes)
{
    // The list is emptied before its tabs are deleted, so it holds no dangling pointers. The
    // deletion is immediate, so don't call this from a tab's own tapped signal.
    qDeleteAll(std::exchange(tabs_, {}));
    for (int i = 0; i < codes.size(); ++i) {
        auto* tab = new CareCategoryItem(codes.at(i), InfantCareItem::iconOf(codes.at(i)), tabStrip_);
        tab->setSeparator(true);
        tab->setLeadingLine(i == 0);
        tabStrip_->layout()->addWidget(tab);
        tabs_ << tab;
        connect(tab, &CareCategoryItem::tapped, this, [this, tab] {
            // A tap on the open tab is ignored; selecting it again would replace the form and lose
            // what was typed.
            if (tab->categoryItem() == selected_)
                return;
            setSelectedItem(tab->categoryItem());
            scroller_->verticalScrollBar()->setValue(0);
        });
    }
}

void InfantCareManageView::setCurrentSelectedDate(const QDate& day)
{
    day_ = day;
    // The bar returns the day it takes as today; isToday() compares against this stored value and
    // not the clock.
    today_ = dateBar_->showUpToToday(day);
    // Selecting the same code again rebuilds the page for the new day, with the records held at
    // this moment. Before a first selection there is no page to rebuild.
    if (!selected_.isEmpty())
        setSelectedItem(selected_);
}

QString InfantCareManageView::dateText() const { return dateBar_->text(); }

// For one child the heading opens the day's summary, and a tap while it is open does nothing. For
// any other number of children it opens the home summary, rebuilt on each tap.
void InfantCareManageView::headingTapped()
{
    if (children_.size() == 1) {
        if (selected_ == MyConstants::ALL_INFANT)
            return;
        setSelectedItem(MyConstants::ALL_INFANT);
    } else {
        setSelectedItem(MyConstants::HOME_INFANT);
    }
    scroller_->verticalScrollBar()->setValue(0);
}

void InfantCareManageView::setSelectedItem(const QString& code)
{
    // The argument may be selected_ itself, as from setCurrentSelectedDate(); the self-assignment
    // leaves it unchanged.
    selected_ = code;
    for (CareCategoryItem* tab : tabs_)
        tab->setSelectedItem(tab->categoryItem() == code);
    // The page shown goes; a new one is made for the code (the inputs of a form go with it).
    for (QWidget* old : {static_cast<QWidget*>(form_.data()), static_cast<QWidget*>(summary_.data())})
        if (old) {
            // Deletion waits for the event loop because the call may come from a signal of the
            // page itself. Hiding it keeps it from showing beside its successor.
            old->hide();
            old->deleteLater();
        }
    // The pointers would turn null only when the pages are really destroyed, which is later.
    // Clearing them now keeps showPage() and updateOk() from seeing the old page.
    form_.clear();
    summary_.clear();
    showPage();
}

void InfantCareManageView::showPage()
{
    // The cast relies on the constructor giving content_ a QVBoxLayout.
    auto* box = static_cast<QVBoxLayout*>(content_->layout());
    if (isSummary(selected_)) {
        auto* page = new InfantCareSummaryContainer(content_);
        summary_ = page;
        const bool home = selected_ == MyConstants::HOME_INFANT;
        if (home)
            page->setChildren(children_);
        box->addWidget(page);
        page->setIsToday(isToday());
        page->setUserId(userId_);
        page->setItems(home ? notes_ : items_);
    } else if (InfantCareForm* form = makeForm(selected_)) {
        form_ = form;
        form->setParent(content_);
        // The notes form takes OK before it is placed, milk and water after.
        const bool earlyOk = form->hasOkRule() && form->category() == MyConstants::NOTES_INFANT;
        // For today OK starts enabled and stays so for a form without a rule. This must precede
        // both setSubmitButton() calls, or it would overwrite a state set by the form.
        if (ok_)
            ok_->setEnabled(isToday());
        if (earlyOk && ok_)
            form->setSubmitButton(ok_);
        box->addWidget(form);
        form->setIsToday(isToday());
        form->setNumberOfChildren(int(children_.size()));
        form->setUserId(userId_);
        form->setItems(items_);
        if (!earlyOk && ok_ && form->hasOkRule())
            form->setSubmitButton(ok_);
    }
    updateOk();
}

// Shows OK only for a form on today's page. It may disable the button but never enables it, so a
// form's own rule survives: a blank note on today's page leaves OK visible but disabled.
void InfantCareManageView::updateOk()
{
    if (!ok_)
        return;
    const bool shown = form_ && isToday();
    ok_->setVisible(shown);
    if (!shown)
        ok_->setEnabled(false);
}

void InfantCareManageView::setInfantCareItems(const std::optional<QList<InfantCare>>& items)
{
    items_ = items;
    // The header times belong to a single child and come from the first HOME_INFANT record in the
    // list.
    if (children_.size() == 1 && items)
        for (const InfantCare& r : *items)
            if (r.category == MyConstants::HOME_INFANT) {
                // Same order as the labels built in the constructor: index 1 puts wakeUp beside
                // Label176. There must be at least as many values as labels.
                const QStringList values = {r.lastFeed, r.wakeUp, r.lastDiaperChange};
                for (int i = 0; i < homeValues_.size(); ++i)
                    homeValues_.at(i)->setText(values.at(i));
                break;
            }
    // The open page is updated in place and not rebuilt, so the form widget outlives a reload of
    // the records. The home summary is left out here because setNotes() feeds it.
    if (form_) {
        form_->setIsToday(isToday());
        form_->setItems(items_);
    } else if (summary_ && selected_ == MyConstants::ALL_INFANT) {
        summary_->setIsToday(isToday());
        summary_->setItems(items_);
    }
    updateOk();
}

void InfantCareManageView::setNotes(const std::optional<QList<InfantCare>>& notes)
{
    // Kept even while another page is open; showPage() hands them over when the home summary is
    // opened later.
    notes_ = notes;
    if (summary_ && selected_ == MyConstants::HOME_INFANT) {
        summary_->setChildren(children_);
        summary_->setIsToday(isToday());
        summary_->setItems(notes_);
    }
}

QStringList InfantCareManageView::homeTimes() const
{
    QStringList out;
    for (QLabel* v : homeValues_)
        out << v->text();
    return out;
}

void InfantCareManageView::resetFormData()
{
    if (form_)
        form_->resetFormData();
}

void InfantCareManageView::setImageFile(const QString& file)
{
    if (form_)
        form_->setImageFile(file);
}

QString InfantCareManageView::imageFile() const { return form_ ? form_->imageFile() : QString(); }

void InfantCareManageView::manageAddButton(bool enabled)
{
    if (ok_)
        ok_->setEnabled(enabled);
}

void InfantCareManageView::submit()
{
    // Checked again here because the button's visibility alone does not stop a call: a record is
    // sent only from a form, with OK enabled, for today.
    if (!form_ || !ok_ || !ok_->isEnabled() || !isToday())
        return;
    InfantCare record = form_->onSubmitInfantCare();
    // User and category are set here for all forms alike. selected_ is the code the open form was
    // made for, since setSelectedItem() changes both together.
    record.userId = userId_;
    record.category = selected_;
    EventDispatcher::of(this)->dispatch(InfantCareEvent(InfantCareEvent::PROCESS_SUBMIT, record));
}

// ---- InfantCareView

InfantCareView::InfantCareView(QWidget* parent) : ModuleScreen(InboxType::INFANT_CARE, parent)
{
    // The panel type made for a state must match the type that picker() and manage() request under
    // the same number.
    addState(InfantCareStates::CHILD_LIST,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new InfantCareChildListsView(s, g, state); });
    addState(InfantCareStates::MANAGE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new InfantCareManageView(s, g, state); });
}
