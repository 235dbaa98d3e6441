/*
 * Hands a PDF path to the media module's pager, sizes the pager's widget to the view and reports
 * the outcome as an event.
 */
#include "viewer/PdfView.h"

#include "core/util/LogManager.h"
#include "framework/EventDispatcher.h"
#include "platform/desktop/MediaModuleLoader.h"
#include "viewer/ViewerEvents.h"

#include <QFileInfo>

PdfView::PdfView(QWidget* parent) : QWidget(parent)
{
    if (const MediaModule* module = loadMediaModule().module)
        pages_ = module->newPdfPages(this);
}

PdfView::~PdfView() = default;

void PdfView::load(const QString& path)
{
    // Without a pager the error is -1, so the test below stops at its first half and never reaches
    // pages_->pageCount(). A file that opens with no pages counts as a failure as well, logged as
    // "error 0".
    const int error = pages_ ? pages_->load(path) : -1;
    if (error != 0 || pages_->pageCount() <= 0) {
        const QString why = pages_ ? QStringLiteral("error %1").arg(error) : loadMediaModule().error;
        LogManager::log(QStringLiteral("PdfView: cannot open ") + LogManager::shorten(QFileInfo(path).fileName()) +
                        QStringLiteral(" (%1)").arg(LogManager::shorten(why)));
        // The pager is closed before the event goes out, so a listener finds no half-opened
        // document.
        if (pages_)
            pages_->close();
        PdfViewEvent failed(PdfViewEvent::PDF_FAILED);
        failed.message = why;
        EventDispatcher::of(this)->dispatch(failed);
        return;
    }
    EventDispatcher::of(this)->dispatch(PdfViewEvent(PdfViewEvent::PDF_LOADED));
}

int PdfView::pageCount() const { return pages_ ? pages_->pageCount() : 0; }
int PdfView::currentPage() const { return pages_ ? pages_->currentPage() : 0; }
QWidget* PdfView::pages() const { return pages_ ? pages_->widget() : nullptr; }

void PdfView::resizeEvent(QResizeEvent*)
{
    // The pager's widget is in no layout, so it follows the view's size only through this.
    if (pages_)
        pages_->widget()->setGeometry(rect());
}
