/*
 * Connects the screen and its panels to the class model, the person model and the bus. A picked
 * child passes from the selection to the list through the selected class, not inside an event, so
 * it is stored before the state changes. A state shows what the models hold when that is enough;
 * otherwise it puts up the screen's spinner, asks over the bus and waits for one of two endings.
 * Listeners are in place before a request goes out, and leaving a state removes them.
 */
#include "authorisation/AuthorisationMediators.h"

#include "authorisation/AuthorisationEvent.h"
#include "authorisation/AuthorisationModel.h"
#include "authorisation/AuthorisationView.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "inbox/DataEvent.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

// ---- AuthorisationMediator

AuthorisationMediator::AuthorisationMediator(AuthorisationView* view, Injector& injector)
    : Mediator(view, injector), classModel_(injector.get<ClassModel>())
{
}

void AuthorisationMediator::onRegister()
{
    view<AuthorisationView>()->setSelectedState(AuthorisationView::CHILD_SELECTION_STATE);
    // Photo taps bubble up from the child header of the list and from the details, so this one
    // listener serves both.
    viewEvents().listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this,
                                      [this](const ProfileEvent& e) { dispatch(e.clone()); });
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        auto* v = view<AuthorisationView>();
        if (!v)
            return;
        // The selection asks for the new class's roster at its entry; when it shows already,
        // its own mediator empties it and asks on this same event.
        if (v->selectedState() == AuthorisationView::CHILD_SELECTION_STATE)
            return;
        // Emptied before it shows again, or the previous class's children could be seen and picked
        // until the new roster arrives.
        if (v->childSelection())
            v->childSelection()->clear();
        v->setSelectedState(AuthorisationView::CHILD_SELECTION_STATE);
    });
}

void AuthorisationMediator::onRemove()
{
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}

// ---- AuthorisationChildSelectionMediator

AuthorisationChildSelectionMediator::AuthorisationChildSelectionMediator(AuthorisationChildSelection* view, Injector& injector)
    : Mediator(view, injector), classModel_(injector.get<ClassModel>()), model_(injector.get<AuthorisationModel>())
{
}

// Null when the panel is gone or its parent is not this screen, so callers test the result.
AuthorisationView* AuthorisationChildSelectionMediator::screen() const
{
    auto* panel = view<AuthorisationChildSelection>();
    return panel ? qobject_cast<AuthorisationView*>(panel->parentView()) : nullptr;
}

void AuthorisationChildSelectionMediator::onRegister()
{
    if (AuthorisationView* s = screen())
        s->removeResultLabel();
    // Shared by both endings of a roster load. Without a wait under way the ending belongs to
    // someone else's request and is passed over.
    auto finished = [this](const ClassEvent& e, bool loaded) {
        if (!loading_)
            return;
        // The roster of a class switched away from: the selected class's own load still ends.
        const TeacherClassPtr cls = classModel_.selectedClass;
        // Example: class A is loading and the user switches to B. A's roster arrives while B's
        // children are still null, so the spinner stays until B's own load ends.
        if (loaded && cls && !cls->children)
            return;
        loading_ = false;
        if (AuthorisationView* s = screen())
            s->removeSpinner();
        if (loaded)
            fill();
        else
            dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    };
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_LOADED, this, [finished](const ClassEvent& e) { finished(e, true); });
    bus().listen<ClassEvent>(ClassEvent::CLASS_LIST_NOT_LOADED, this, [finished](const ClassEvent& e) { finished(e, false); });
    viewEvents().listen<ClassEvent>(ClassEvent::CHILD_SELECTED, this, [this](const ClassEvent& e) {
        if (!e.child || !classModel_.selectedClass)
            return;
        // Persons held for child 12 are dropped when child 15 is picked; when 12 is picked again
        // they stay, and the list opens without a load.
        if (model_.contacts && model_.contactsChildId != e.child->id)
            model_.clean();
        // Set before the state changes, because the list takes its child from here when it is
        // registered.
        classModel_.selectedClass->child = e.child;
        if (AuthorisationView* s = screen())
            s->setSelectedState(AuthorisationView::LIST_STATE);
    });

    // A class switch while this state shows: the new class's roster, always asked for.
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        if (auto* panel = view<AuthorisationChildSelection>())
            panel->clear();
        loadRoster();
    });

    const TeacherClassPtr cls = classModel_.selectedClass;
    if (cls && cls->children)
        fill();
    else
        loadRoster();
}

void AuthorisationChildSelectionMediator::loadRoster()
{
    const TeacherClassPtr cls = classModel_.selectedClass;
    if (!cls)
        return;
    // The flag and the spinner come before the dispatch; an ending raised during the dispatch
    // would otherwise be ignored and leave the spinner up.
    loading_ = true;
    if (AuthorisationView* s = screen())
        s->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST, cls));
}

void AuthorisationChildSelectionMediator::fill()
{
    auto* panel = view<AuthorisationChildSelection>();
    const TeacherClassPtr cls = classModel_.selectedClass;
    if (panel && cls && cls->children)
        panel->setChildren(*cls->children);
}

void AuthorisationChildSelectionMediator::onRemove()
{
    // The spinner belongs to the screen, which all states share, so it is taken down only if this
    // state's own load put it up.
    if (loading_)
        if (AuthorisationView* s = screen())
            s->removeSpinner();
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}

// ---- AuthorisationListMediator

AuthorisationListMediator::AuthorisationListMediator(AuthorisationList* view, Injector& injector)
    : Mediator(view, injector), classModel_(injector.get<ClassModel>()), model_(injector.get<AuthorisationModel>())
{
}

AuthorisationView* AuthorisationListMediator::screen() const
{
    auto* panel = view<AuthorisationList>();
    return panel ? qobject_cast<AuthorisationView*>(panel->parentView()) : nullptr;
}

void AuthorisationListMediator::onRegister()
{
    // The child is fixed at entry; id 0 stands for no child. Old rows go first, so that a kept
    // panel does not show the last child's persons under the new header.
    auto* panel = view<AuthorisationList>();
    const ChildPtr child = classModel_.selectedClass ? classModel_.selectedClass->child : nullptr;
    childId_ = child ? child->id : 0;
    panel->setChild(child);
    panel->clearRows();

    viewEvents().listen<AuthorisationEvent>(AuthorisationEvent::VIEW_CONTACT, this, [this, child](const AuthorisationEvent& e) {
        AuthorisationView* s = screen();
        if (!s || !e.contact)
            return;
        // The state change creates the details panel at its first use; before that details() is
        // null.
        s->setSelectedState(AuthorisationView::DETAILS_STATE);
        s->details()->show(child, e.contact);
    });
    bus().listen<AuthorisationEvent>(AuthorisationEvent::GET_AUTHORISATION_LIST_DONE, this, [this](const AuthorisationEvent& e) {
        // Loads for other children end on the same bus event; without this test they would take
        // down the spinner and redraw the rows.
        if (e.childId != childId_)
            return;
        if (AuthorisationView* s = screen())
            s->removeSpinner();
        // The model holds one child's persons at a time. If it holds 9's while this list is for 7,
        // null is passed and the empty text shows instead of a stranger's contacts.
        view<AuthorisationList>()->setContacts(model_.contactsChildId == childId_ ? model_.contacts : std::nullopt);
    });
    bus().listen<AuthorisationEvent>(
        AuthorisationEvent::GET_AUTHORISATION_LIST_FAILED, this, [this](const AuthorisationEvent& e) {
            if (e.childId != childId_)
                return;
            dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
            if (AuthorisationView* s = screen())
                s->removeSpinner();
            // A failure still shows the persons held for this child, if there are some.
            view<AuthorisationList>()->setContacts(model_.contactsChildId == childId_ ? model_.contacts : std::nullopt);
        });

    // A child without persons is held as null, so it does not match here and is loaded again at
    // each entry.
    if (model_.contacts && model_.contactsChildId == childId_) {
        panel->setContacts(model_.contacts);
        return;
    }
    if (childId_ == 0) {
        panel->setContacts(std::nullopt);
        return;
    }
    if (AuthorisationView* s = screen())
        s->showSpinner(AppConfig::sys(msgkey::sys::Text9));
    dispatch(AuthorisationEvent(AuthorisationEvent::GET_AUTHORISATION_LIST, {}, childId_));
}

void AuthorisationListMediator::onRemove()
{
    // The load itself is not cancelled; its ending just finds no listener here.
    if (AuthorisationView* s = screen())
        s->removeSpinner();
    viewEvents().removeListeners(this);
    bus().removeListeners(this);
}
