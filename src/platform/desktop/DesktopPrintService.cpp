/*
 * Forwards each print call to a service made by the media module, and answers false or no job when
 * there is none.
 */
#include "platform/desktop/DesktopPrintService.h"

#include "platform/desktop/MediaModuleLoader.h"

DesktopPrintService::DesktopPrintService() = default;
DesktopPrintService::~DesktopPrintService() = default;

// The made service is kept and owned here, which is why printing_ is mutable. After a failed load
// it stays empty, so the next call asks the loader again.
PrintService* DesktopPrintService::printing() const
{
    // The dialog and the printers are the media module's, loaded when printing is first asked for.
    if (!printing_)
        if (const MediaModule* module = loadMediaModule().module)
            printing_.reset(module->newPrintService());
    return printing_.get();
}

bool DesktopPrintService::supportsPrinting() const
{
    PrintService* p = printing();
    return p && p->supportsPrinting();
}

std::optional<PrintService::Job> DesktopPrintService::start()
{
    PrintService* p = printing();
    return p ? p->start() : std::nullopt;
}

bool DesktopPrintService::send(const std::function<void(QPainter&)>& drawPage)
{
    PrintService* p = printing();
    return p && p->send(drawPage);
}
