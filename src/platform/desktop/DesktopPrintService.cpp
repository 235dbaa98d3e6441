#include "platform/desktop/DesktopPrintService.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

DesktopPrintService::DesktopPrintService() = default;
DesktopPrintService::~DesktopPrintService() = default;

bool DesktopPrintService::supportsPrinting() const { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::optional<PrintService::Job> DesktopPrintService::start()
{
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get());
    if (dialog.exec() != QDialog::Accepted || !printer_->isValid()) {
        printer_.reset();
        return std::nullopt;
    }
    const QSizeF page = printer_->pageLayout().paintRect(QPageLayout::Point).size();
    return Job{page, printer_->pageLayout().orientation() == QPageLayout::Landscape};
}

bool DesktopPrintService::send(const std::function<void(QPainter&)>& drawPage)
{
    if (!printer_)
        return false;
    QPainter painter;
    if (!painter.begin(printer_.get())) {
        printer_.reset();
        return false;
    }
    // The page is drawn in points; the printer's resolution is finer.
    const double unit = printer_->resolution() / 72.0;
    painter.scale(unit, unit);
    drawPage(painter);
    const bool ok = painter.end();
    printer_.reset();
    return ok;
}
