#include "modules/ContentModule.h"

void ContentModules::add(std::unique_ptr<ContentModule> module, ModuleHost& host)
{
    module->wire(host);
    modules_.push_back(std::move(module));
}

void ContentModules::handOffJobs(UploadDriver& driver, const HandOffHost& host, EventBus& bus,
                                 std::function<void()> arrived) const
{
    for (const std::unique_ptr<ContentModule>& m : modules_) {
        const QString queue = m->jobQueue();
        if (queue.isEmpty())
            continue;
        m->listenJobEndings(bus, host.owner, arrived);
        if (UploadHandOff* handOff = m->makeHandOff(host))
            driver.setHandOff(queue, handOff);
    }
}
