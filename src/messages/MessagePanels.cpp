/*
 * Puts a template picker and a child grid on the messages screen and sets the screen's header for
 * each. The child grid serves two uses told apart by type_: filtering the threads by a child, or
 * choosing recipients. setSelectionType stores the use and raises GET_CLASS_LIST; setChildren then
 * fills the grid and shades the ids held in selected_, so setSelectedChildren has to come before
 * it. The OK button belongs to the recipient choice and is enabled while at least one child is
 * picked.
 */
#include "messages/MessagePanels.h"

#include "classes/ClassEvent.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "messages/CommunicationEvent.h"
#include "messages/MessageStates.h"
#include "templates/TemplateSelection.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QLabel>
#include <QVBoxLayout>

// ---- MessageTemplateSelection

MessageTemplateSelection::MessageTemplateSelection(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    picker_ = new TemplateSelection;
    box->addWidget(picker_);
}

void MessageTemplateSelection::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(MessageStates::LIST_STATE); });
    parentView()->setActionContent({});
    parentView()->removeResultLabel();
}

// ---- MessageChildSelection

MessageChildSelection::MessageChildSelection(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    title_ = Ui::plainLabel();
    title_->setObjectName(QStringLiteral("gridTitle"));
    title_->setFont(Ui::font(28, true));
    title_->setContentsMargins(Ui::px(20), Ui::px(16), Ui::px(20), Ui::px(16));
    box->addWidget(title_);
    grid_ = new ChildSelection;
    box->addWidget(grid_, 1);
    connect(grid_, &PersonPicker::selectionChanged, this, [this] { refreshOk(); });
}

void MessageChildSelection::refreshOk()
{
    // Recipients are a choice of one child at least: OK waits for one.
    if (ok_)
        ok_->setEnabled(!grid_->selectedIds().isEmpty());
}

void MessageChildSelection::createHeader()
{
    parentView()->addBackButton([this] {
        if (type_ == ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT)
            EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::CANCEL_SWITCH_RECIPIENT));
        else
            parentView()->setSelectedState(MessageStates::LIST_STATE);
    });
    // Made at the first header and reused at later ones. Until then ok_ is null, which is why
    // refreshOk and setSelectionType test it first.
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"));
        connect(ok_, &QAbstractButton::clicked, this,
                [this] { EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::CHILDREN_SELECTED)); });
    }
    // setSelectionType may have run before the button existed, so its visibility is worked out
    // again from type_ here.
    ok_->setVisible(type_ == ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT);
    refreshOk();
    parentView()->setActionContent({ok_});
    parentView()->removeResultLabel();
}

void MessageChildSelection::setSelectionType(const QString& type)
{
    type_ = type;
    const bool recipients = type == ChildSelectionType::COMMUNICATION_SWITCH_RECEPIENT;
    title_->setText(AppConfig::ui(recipients ? msgkey::ui::Label118 : msgkey::ui::Label50));
    if (ok_)
        ok_->setVisible(recipients);
    // An empty type asks for no roster.
    if (!type.isEmpty())
        EventDispatcher::of(this)->dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
}

void MessageChildSelection::setChildren(const std::optional<ChildList>& children)
{
    // Null entries are skipped. With no earlier choice the list stays empty, so nothing is shaded
    // and OK is disabled.
    QList<int> picked;
    if (selected_)
        for (const ChildPtr& c : *selected_)
            if (c)
                picked.append(c->id);
    grid_->setChildren(children);
    grid_->setSelectedIds(picked);  // the recipients chosen before stay shaded
    refreshOk();
}

// type_ is cleared directly, not through setSelectionType, so no roster request goes out.
// selected_ must be reset before setChildren, which would otherwise hand the old recipients' ids
// to the grid again.
void MessageChildSelection::cleanUp()
{
    type_.clear();
    selected_.reset();
    currentClass.reset();
    setChildren(std::nullopt);
}
