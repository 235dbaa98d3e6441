/*
 * Builds the record screen of routine care and joins it to the child picker as the two states of
 * one module screen. The selected tab and the day decide what is shown: setSelectedItem() puts the
 * matching form in place and rebuildList() filters the stored records by the same tab, so the
 * selection has to be set before the list is rebuilt. The form area and record list share one
 * scroller, which showChildList() swaps for the list of children with their notes. A press on OK
 * sends the current form's record out as an event.
 */
#include "routinecare/RoutineCareView.h"

#include "classes/ClassEvent.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "inbox/InboxType.h"
#include "modules/CareScreen.h"
#include "routinecare/RoutineCareEvent.h"
#include "routinecare/RoutineCareForms.h"
#include "routinecare/RoutineCareLists.h"
#include "view/ui/custom/bars/DateBar.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// ---- RoutineCareManageView

RoutineCareManageView::RoutineCareManageView(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The callback reads day_ each time it is called, so the bar works from the day then shown.
    dateBar_ = CareScreen::dayBar<RoutineCareEvent>(this, [this] { return day_; });
    box->addWidget(dateBar_);

    headerBand_ = new QWidget(this);
    headerBand_->setFixedHeight(Ui::px(80));
    auto* band = new QHBoxLayout(headerBand_);
    band->setContentsMargins(0, 0, 0, 0);
    band->setSpacing(0);
    heading_ = new CareChildrenHeader(headerBand_);
    heading_->setStyleSheet(QStringLiteral("background: white;"));
    connect(heading_, &CareChildrenHeader::tapped, this, [this] { headingTapped(); });
    band->addWidget(heading_, 32);
    tabStrip_ = new QWidget(headerBand_);
    auto* tb = new QHBoxLayout(tabStrip_);
    tb->setContentsMargins(0, 0, 0, 0);
    tb->setSpacing(0);
    band->addWidget(tabStrip_, 68);
    box->addWidget(headerBand_);

    auto* content = new QWidget;
    auto* cbox = new QVBoxLayout(content);
    cbox->setContentsMargins(0, 0, 0, 0);
    cbox->setSpacing(0);
    formArea_ = new QWidget(content);
    auto* fbox = new QVBoxLayout(formArea_);
    fbox->setContentsMargins(0, 0, 0, 0);
    cbox->addWidget(formArea_);
    list_ = new RoutineListsContainer(content);
    cbox->addWidget(list_);
    cbox->addStretch(1);
    scroller_ = Ui::verticalScroller(content);
    box->addWidget(scroller_, 1);

    // Shares the stretch space with scroller_. showChildList() keeps exactly one of the two
    // visible.
    childScroller_ = new QScrollArea(this);
    childScroller_->setWidgetResizable(true);
    childScroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    childScroller_->setFrameShape(QFrame::NoFrame);
    childList_ = new QWidget;
    auto* clb = new QVBoxLayout(childList_);
    clb->setContentsMargins(0, 0, 0, 0);
    clb->setSpacing(0);
    // This stretch stays the last layout item and holds the rows at the top; showChildList()
    // inserts its rows before it.
    clb->addStretch(1);
    childScroller_->setWidget(childList_);
    box->addWidget(childScroller_, 1);
    childScroller_->hide();
}

void RoutineCareManageView::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(RoutineCareStates::LIST_STATE); });
    // Made on the first call and reused afterwards, so clicked is connected once and one press
    // submits once.
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"));
        connect(ok_, &QAbstractButton::clicked, this, [this] { submit(); });
    }
    parentView()->setActionContent({ok_});
    // Shown only with a form: on today, on a tab other than "all".
    ok_->setVisible(form_ != nullptr);
    parentView()->removeResultLabel();
}

void RoutineCareManageView::manageAddButton(bool enabled)
{
    if (ok_)
        ok_->setEnabled(enabled);
}

void RoutineCareManageView::setCategoryItems(const QStringList& types)
{
    // tabs_ is emptied before the old tabs are deleted, so it never holds a dead pointer. The
    // selection is not applied to the new tabs here; setSelectedItem() does that.
    qDeleteAll(std::exchange(tabs_, {}));
    for (int i = 0; i < types.size(); ++i) {
        auto* tab = new RoutineCareCategoryItem(types.at(i), tabStrip_);
        // Separators stand between tabs only: of three tabs, 0 and 1 get one and 2 does not.
        tab->setSeparator(i < types.size() - 1);
        tabStrip_->layout()->addWidget(tab);
        tabs_ << tab;
        connect(tab, &RoutineCareCategoryItem::tapped, this, [this, tab] {
            // The selection comes first because rebuildList() filters by selected_ and adjusts the
            // form placed here.
            setSelectedItem(tab->categoryItem());
            rebuildList();
            scroller_->verticalScrollBar()->setValue(0);
            showChildList(false);
        });
    }
}

void RoutineCareManageView::setSelectedChildren(const ChildList& children)
{
    children_ = children;
    // Stepping through days needs exactly one child, and that entry must not be null.
    dateBar_->setNavigationEnabled(children.size() == 1 && children.first());
    heading_->setChildren(children);
}

// With a count label the tap opens the list of children. Without one it returns to the "all" tab,
// and does nothing if that tab is already selected.
void RoutineCareManageView::headingTapped()
{
    if (heading_->countLabel()) {
        list_->clearLists();
        setSelectedItem(MyConstants::ALL);
        ok_->setVisible(false);
        showChildList(true);
    } else if (selected_ != MyConstants::ALL) {
        list_->clearLists();
        setSelectedItem(MyConstants::ALL);
        rebuildList();
        scroller_->verticalScrollBar()->setValue(0);
    }
}

// Compares with the date stored by the last setCurrentSelectedDate(), not with the clock. Before
// the first such call both dates are null and count as equal.
bool RoutineCareManageView::isToday() const { return day_ == today_; }

void RoutineCareManageView::setCurrentSelectedDate(const QDate& day)
{
    day_ = day;
    today_ = dateBar_->showUpToToday(day);
    // Whether a form may be shown depends on the day, so the selection is applied again. The list
    // is not rebuilt here; it follows with the next setRoutineCareItems().
    if (!selected_.isEmpty())
        setSelectedItem(selected_);
}

void RoutineCareManageView::placeForm(RoutineCareForm* form)
{
    form_ = form;
    // For several children the line is off at first and is turned on by rebuildList().
    form->setBorderline(children_.size() == 1);
    formArea_->layout()->addWidget(form);
    form->show();
}

void RoutineCareManageView::setSelectedItem(const QString& type)
{
    selected_ = type;
    for (RoutineCareCategoryItem* tab : tabs_)
        tab->setSelectedItem(tab->categoryItem() == type);
    // The form area holds at most one form; the feeding form is kept for the next time.
    if (form_ && form_ != feeding_) {
        // Hidden at once, because deleteLater() removes the form only when control returns to the
        // event loop.
        form_->hide();
        form_->deleteLater();
    }
    if (feeding_) {
        feeding_->hide();
        // Moving the form to the panel takes it out of the form area's layout while keeping it
        // owned.
        feeding_->setParent(this);
        feeding_->hide();
    }
    // Cleared even though the old form may still await deletion, so that submit() and
    // createHeader() no longer see it.
    form_ = nullptr;
    // Before createHeader() has made the button, only the tab is marked and no form is built.
    if (!ok_)
        return;
    if (!isToday() || type == MyConstants::ALL) {
        ok_->setVisible(false);
        return;
    }
    // Undoes an earlier manageAddButton(false), and does so before the form receives the button.
    ok_->setEnabled(true);
    ok_->setVisible(true);
    if (type == MyConstants::NAPPING || type == MyConstants::DIAPERING) {
        auto* form = new RoutineCareNappingDiaperingForm(type, formArea_);
        form->setSubmitButton(ok_);
        form->resetFormData();
        placeForm(form);
    } else if (type == MyConstants::NOTES) {
        auto* form = new RoutineCareNotesForm(formArea_);
        form->setSubmitButton(ok_);
        placeForm(form);
    } else if (type == MyConstants::FEEDING) {
        if (!feeding_)
            feeding_ = new RoutineCareFeedingForm(formArea_);
        feeding_->setParent(formArea_);
        feeding_->setSubmitButton(ok_);
        feeding_->resetFormData();
        placeForm(feeding_);
    }
}

void RoutineCareManageView::setRoutineCareItems(const std::optional<QList<Routine>>& items)
{
    items_ = items;
    rebuildList();
}

void RoutineCareManageView::rebuildList()
{
    // No value means no records were given, which differs from an empty list. If five records are
    // given and two match the tab, two are shown; if none match, the list is empty but still has a
    // value.
    std::optional<QList<Routine>> shown;
    if (items_) {
        shown = QList<Routine>();
        for (const Routine& r : *items_)
            if (selected_ == MyConstants::ALL || r.type == selected_)
                shown->append(r);
    }
    list_->userId = userId_;
    list_->isToday = isToday();
    if (children_.size() > 1) {
        // Done before the early return below, so the form gets its line even when there are no
        // records.
        if (form_)
            form_->setBorderline(true);
        if (!shown || shown->isEmpty()) {
            list_->clearLists();
            return;
        }
    }
    list_->setListItems(shown);
}

void RoutineCareManageView::showChildList(bool show)
{
    // The old rows go on hiding as well as on showing, so noteRows_ is empty whenever the child
    // list is hidden.
    qDeleteAll(std::exchange(noteRows_, {}));
    childListShown_ = show;
    if (!show) {
        childScroller_->hide();
        scroller_->show();
        return;
    }
    list_->clearLists();
    QList<RoutineCareNoteItem*> withNote;
    QList<RoutineCareNoteItem*> without;
    for (const ChildPtr& child : children_) {
        std::optional<Routine> note;
        if (notes_)
            for (const Routine& n : *notes_)
                if (child && n.childId == child->id) {
                    // The first note with the child's id wins; later ones are ignored. A null
                    // child gets a row without a note.
                    note = n;
                    break;
                }
        auto* row = new RoutineCareNoteItem(child, note, userId_, childList_);
        (note ? withNote : without) << row;
    }
    auto* layout = static_cast<QVBoxLayout*>(childList_->layout());
    int at = 0;
    // Children with a note come first, each group in its original order: for A, B and C with a
    // note only for B, the rows are B, A, C.
    for (RoutineCareNoteItem* row : withNote + without) {
        layout->insertWidget(at++, row);
        noteRows_ << row;
    }
    childScroller_->verticalScrollBar()->setValue(0);
    scroller_->hide();
    childScroller_->show();
}

void RoutineCareManageView::setImageFile(const QString& file)
{
    // The file is dropped if the feeding tab has not yet built its form. Once built, the form
    // receives it even while another tab is open.
    if (feeding_)
        feeding_->setImageFile(file);
}

void RoutineCareManageView::resetFormData()
{
    if (feeding_)
        feeding_->resetFormData();
    // The feeding form was already reset above, shown or not, so it is skipped here.
    if (form_ && form_ != feeding_)
        form_->resetFormData();
}

void RoutineCareManageView::clearLists() { list_->clearLists(); }

void RoutineCareManageView::submit()
{
    RoutineCareForm* form = form_;
    // Nothing is sent without a form, or while manageAddButton(false) holds the button disabled.
    if (!form || !ok_ || !ok_->isEnabled())
        return;
    EventDispatcher::of(this)->dispatch(RoutineCareEvent(RoutineCareEvent::SUBMIT_ROUTINE, form->onSubmitRoutine()));
}

// ---- RoutineCareView

RoutineCareView::RoutineCareView(QWidget* parent) : ModuleScreen(InboxType::ROUTINE_CARE, parent)
{
    // picker() and manage() look the panels up by these state numbers, so each number must stay
    // with its panel type.
    addState(RoutineCareStates::LIST_STATE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new RoutineCareChildListsView(s, g, state); });
    addState(RoutineCareStates::MANAGE_ROUTINE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new RoutineCareManageView(s, g, state); });
}
