#pragma once

#include "platform/PrintService.h"

#include <memory>

class QPrinter;

// The system's print dialog and printer.
class DesktopPrintService : public PrintService {
public:
    DesktopPrintService();
    ~DesktopPrintService() override;
    bool supportsPrinting() const override;
    std::optional<Job> start() override;
    bool send(const std::function<void(QPainter&)>& drawPage) override;

private:
    std::unique_ptr<QPrinter> printer_;
};
