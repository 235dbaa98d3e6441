#pragma once

#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/Child.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "framework/Mediator.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

#include <QSet>

#include <optional>

class ChildInfoSubHeader;
class ImageButton;
class QLabel;

// The care record screens' child heading: one child's photo and name (the name at once, the
// photo when loaded), or, for several children, the count line ("3 Children"). A tap on the
// name or the count raises `tapped`.
class CareChildrenHeader : public QWidget {
    Q_OBJECT
public:
    explicit CareChildrenHeader(QWidget* parent = nullptr);
    void setChildren(const ChildList& children);
    ChildInfoSubHeader* childHeader() const { return child_; }
    QLabel* countLabel() const { return count_; }

signals:
    void tapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChildInfoSubHeader* child_ = nullptr;
    QLabel* count_ = nullptr;
};

// The child picker of the care modules (routine care, infant care): the class's children with
// the "all" tile first, a mark on each child with unread family notes today, and OK
// (ClassEvent CHILDREN_SELECTED on the panel) while one child at least is chosen. A tap
// raises ClassEvent CHILD_SELECTED, bubbling. Each module derives its own panel class, so
// that it maps its own mediator.
class CareChildPicker : public ViewPanel {
    Q_OBJECT
public:
    CareChildPicker(ViewBase* view, QWidget* group, int state);
    void createHeader() override;
    // The children whose tiles get the mark at the next filling.
    void setUnreadChildIds(const QSet<int>& ids) { unread_ = ids; }
    void setSelectedChildren(const std::optional<ChildList>& children);
    // Empties the grid and, unless none, fills it (the selection and marks given before).
    void setChildren(const std::optional<ChildList>& children);
    void manageOkButton(bool enabled);
    ChildSelection* grid() const { return grid_; }
    ImageButton* okButton() const { return ok_; }
    void cleanUp();

private:
    QLabel* title_;
    ChildSelection* grid_;
    ImageButton* ok_ = nullptr;
    QSet<int> unread_;
    QList<int> selected_;
};

// A module's own picker class, told apart by its event class E, so that the module maps its
// own mediator to it.
template <class E>
class CareChildPickerOf : public CareChildPicker {
public:
    using CareChildPicker::CareChildPicker;
};

// The picker's mediator, made each time the picker comes on screen: the roster when not
// loaded, the class's unread records when none are held (E::GET_CLASS_NOTES), then the grid
// with the chosen children. When the marks cannot be loaded the grid is filled without them,
// so the module stays usable; when the roster cannot, its text is shown. Taps keep the
// model's choice (the "all" tile choosing every child); OK goes to the state `Records` after
// the model's childrenConfirmed().
//
// Model: `unreadNotes` (optional list of records with a childId), `selectedChildRecipients`
// (optional ChildList), `recipientIds()` and `childrenConfirmed()`.
template <class E, class Model, int Records>
class CareChildPickerMediator : public Mediator {
public:
    CareChildPickerMediator(CareChildPicker* view, Injector& injector) : Mediator(view, injector), model_(injector.get<Model>())
    {
    }

    void onRegister() override
    {
        bus().template listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [this](const ClassEvent&) { afterRoster(); });
        bus().template listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [this](const ClassEvent& e) {
            panel()->parentView()->removeSpinner();
            if (!e.message.isEmpty())
                dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
        });
        bus().template listen<E>(E::GET_CLASS_NOTES_SUCCESS, this, [this](const E&) { fill(); });
        bus().template listen<E>(E::GET_CLASS_NOTES_FAILED, this, [this](const E&) { fill(); });
        viewEvents().template listen<ClassEvent>(ClassEvent::CHILD_SELECTED, this, [this](const ClassEvent& e) {
            if (!e.child)
                return;
            model_.selectedChildRecipients = panel()->grid()->selectedChildren();
            syncOk();
        });
        viewEvents().template listen<ClassEvent>(ClassEvent::CHILDREN_SELECTED, this, [this](const ClassEvent&) {
            if (model_.recipientIds().isEmpty())
                return;
            model_.childrenConfirmed();
            panel()->parentView()->setSelectedState(Records);
        });
        const TeacherClassPtr cls = injector().template get<ClassModel>().selectedClass;
        if (!cls || !cls->children) {
            panel()->parentView()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
            dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
            return;
        }
        afterRoster();
    }
    void onRemove() override { bus().removeListeners(this); }

private:
    CareChildPicker* panel() const { return this->template view<CareChildPicker>(); }
    void afterRoster()
    {
        if (!model_.unreadNotes || model_.unreadNotes->isEmpty()) {
            panel()->parentView()->showSpinner(AppConfig::sys(msgkey::sys::Text9));
            dispatch(E(E::GET_CLASS_NOTES));
            return;
        }
        fill();
    }
    void fill()
    {
        panel()->parentView()->removeSpinner();
        QSet<int> unread;
        if (model_.unreadNotes)
            for (const auto& r : *model_.unreadNotes)
                unread.insert(r.childId);
        panel()->setUnreadChildIds(unread);
        panel()->setSelectedChildren(model_.selectedChildRecipients);
        const TeacherClassPtr cls = injector().template get<ClassModel>().selectedClass;
        panel()->setChildren(cls ? std::optional<ChildList>(cls->filterList()) : std::nullopt);
        syncOk();
    }
    void syncOk() { panel()->manageOkButton(!model_.recipientIds().isEmpty()); }

    Model& model_;
};
