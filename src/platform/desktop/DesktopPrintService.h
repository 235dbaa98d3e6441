#pragma once

#include "platform/PrintService.h"

#include <memory>

// The system's print dialog and printer, through the media module (none when it cannot be
// loaded: then nothing prints).
class DesktopPrintService : public PrintService {
public:
    DesktopPrintService();
    ~DesktopPrintService() override;
    bool supportsPrinting() const override;
    std::optional<Job> start() override;
    bool send(const std::function<void(QPainter&)>& drawPage) override;

private:
    PrintService* printing() const;
    mutable std::unique_ptr<PrintService> printing_;
};
