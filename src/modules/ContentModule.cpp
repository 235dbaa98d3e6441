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
        const std::optional<ModuleJobs> jobs = m->jobs();
        if (!jobs || jobs->queue.isEmpty())
            continue;
        if (jobs->listenEndings)
            jobs->listenEndings(bus, host.owner, arrived);
        if (UploadHandOff* handOff = jobs->makeHandOff ? jobs->makeHandOff(host) : nullptr)
            driver.setHandOff(jobs->queue, handOff);
        if (jobs->joinDriver)
            jobs->joinDriver(driver, host);
    }
}
