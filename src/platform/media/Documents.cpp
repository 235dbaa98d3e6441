#include "Documents.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

// The view is the pages' widget; the document is its child and goes with it.
class Pages : public QPdfView, public PdfPages {
public:
    explicit Pages(QWidget* parent) : QPdfView(parent), document_(new QPdfDocument(this))
    {
        setPageMode(QPdfView::PageMode::MultiPage);
        setZoomMode(QPdfView::ZoomMode::FitToWidth);
        setDocument(document_);
    }
    ~Pages() override { setDocument(nullptr); }

    QWidget* widget() override { return this; }
    int load(const QString& path) override { return int(document_->load(path)); }
    void close() override { document_->close(); }
    int pageCount() const override { return document_->pageCount(); }
    int currentPage() const override { return pageNavigator()->currentPage(); }

private:
    QPdfDocument* document_;
};

class Printing : public PrintService {
public:
    bool supportsPrinting() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    std::optional<Job> start() override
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

    bool send(const std::function<void(QPainter&)>& drawPage) override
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

private:
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace

PdfPages* Documents::newPdfPages(QWidget* parent) { return new Pages(parent); }

PrintService* Documents::newPrintService() { return new Printing; }
