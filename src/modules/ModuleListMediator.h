#pragma once

#include "framework/Mediator.h"
#include "modules/ModuleListFlow.h"

#include <memory>

// A content module's list mediator: the module's model, the base's list flow on the panel and
// the model's held list, and, when the panel goes, its listeners on the bus and the flow.
template <class Model, class E, class T>
class ModuleListMediator : public Mediator {
public:
    ModuleListMediator(QWidget* view, Injector& injector) : Mediator(view, injector), model_(injector.get<Model>()) {}

    void onRemove() override
    {
        bus().removeListeners(this);
        flow_.reset();
    }

protected:
    using Flow = ModuleListFlow<E, T>;

    // The flow with the module's setup; the module opens it once its own listeners are in.
    Flow& startFlow(PagedListPanel<T>& panel, typename Flow::Setup setup)
    {
        flow_ = std::make_unique<Flow>(this, bus(), panel, model_.list, std::move(setup));
        return *flow_;
    }

    Model& model_;
    std::unique_ptr<Flow> flow_;
};
