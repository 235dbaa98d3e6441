#pragma once

#include "classes/Child.h"
#include "classes/ClassEvent.h"
#include "classes/ProfileEvent.h"
#include "core/config/AppConfig.h"
#include "framework/Mediator.h"
#include "inbox/DataEvent.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/bars/DateBar.h"

#include <functional>
#include <optional>

class EventBus;

// What the care record screens do alike.
namespace CareScreen {
// The delete confirmation over `over` (sysMsg Text36, OK and a close box): `ok` on OK,
// `closed` on the close box; neither once `context` has gone.
void confirmDelete(QWidget* over, QObject* context, std::function<void()> ok, std::function<void()> closed);
// The child of the selected class's roster with that id; none when it is not (or no longer) there.
ChildPtr rosterChild(Injector& injector, int childId);
// The selected class's id (0: none).
int classId(Injector& injector);
// Queues the save of a new record for the children, in the class and centre of now; the job's id.
quint64 queueSave(Injector& injector, EventBus& bus, const QString& queue, const QVariant& record, const QString& imageFile,
                  const QList<int>& children);
// A record screen's day steps: a DateBar on `panel` whose change raises, on the panel, E's
// GET_PREVIOUS_RECORD (a day before the one `shown` gives) or GET_NEXT_RECORD, with no
// record and searchVars "date".
template <class E>
DateBar* dayBar(QWidget* panel, std::function<QDate()> shown)
{
    auto* bar = new DateBar(panel);
    QObject::connect(bar, &DateBar::dateChanged, panel, [panel, shown = std::move(shown)](const QDate& d) {
        EventDispatcher::of(panel)->dispatch(
            E(d < shown() ? E::GET_PREVIOUS_RECORD : E::GET_NEXT_RECORD, std::nullopt, {{QStringLiteral("date"), d}}));
    });
    return bar;
}
}  // namespace CareScreen

// The care modules' screen mediator (routine care, infant care): opens on the child picker
// (state 0, or the model's `initialViewState` where it has one), passes the rows' full-photo
// requests to the bus, and on a class switch (DataEvent REFRESH) empties the picker, returns
// to it and loads the new roster. Leaving the screen forgets the chosen children.
//
// Picker: setChildren(std::optional<ChildList>), manageOkButton(bool). Model:
// `selectedChildRecipients`.
template <class Model, class Picker>
class CareScreenMediator : public Mediator {
public:
    CareScreenMediator(ModuleScreen* view, Injector& injector) : Mediator(view, injector) {}

    void onRegister() override
    {
        viewEvents().template listen<ProfileEvent>(ProfileEvent::VIEW_FULL_PHOTO, this,
                                                   [this](const ProfileEvent& e) { dispatch(e.clone()); });
        bus().template listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
            ModuleScreen* screen = this->template view<ModuleScreen>();
            screen->showSpinner(AppConfig::sys(msgkey::sys::Text9));
            if (Picker* picker = screen->template panel<Picker>(ViewBase::FIRST_STATE)) {
                picker->setChildren(std::nullopt);
                picker->manageOkButton(false);
            }
            if (screen->selectedState() != ViewBase::FIRST_STATE)
                screen->setSelectedState(ViewBase::FIRST_STATE);
            dispatch(ClassEvent(ClassEvent::GET_CLASS_LIST));
        });
        int start = ViewBase::FIRST_STATE;
        if constexpr (requires(Model & m) { m.initialViewState; })
            start = model().initialViewState;
        this->template view<ModuleScreen>()->setSelectedState(start);
    }

    void onRemove() override
    {
        bus().removeListeners(this);
        if constexpr (requires(Model & m) { m.initialViewState; })
            model().initialViewState = ViewBase::FIRST_STATE;
        model().selectedChildRecipients.reset();
    }

private:
    Model& model() { return injector().template get<Model>(); }
};
