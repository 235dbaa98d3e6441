#include "viewer/PdfView.h"

#include "core/util/LogManager.h"
#include "framework/EventDispatcher.h"
#include "viewer/ViewerEvents.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>

PdfView::PdfView(QWidget* parent) : QWidget(parent)
{
    document_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
}

PdfView::~PdfView() { view_->setDocument(nullptr); }

void PdfView::load(const QString& path)
{
    const QPdfDocument::Error error = document_->load(path);
    if (error != QPdfDocument::Error::None || document_->pageCount() <= 0) {
        LogManager::log(QStringLiteral("PdfView: cannot open ") + LogManager::shorten(QFileInfo(path).fileName()) +
                        QStringLiteral(" (error %1)").arg(int(error)));
        document_->close();
        PdfViewEvent failed(PdfViewEvent::PDF_FAILED);
        failed.message = QStringLiteral("error %1").arg(int(error));
        EventDispatcher::of(this)->dispatch(failed);
        return;
    }
    EventDispatcher::of(this)->dispatch(PdfViewEvent(PdfViewEvent::PDF_LOADED));
}

int PdfView::pageCount() const { return document_->pageCount(); }
int PdfView::currentPage() const { return view_->pageNavigator()->currentPage(); }

void PdfView::resizeEvent(QResizeEvent*) { view_->setGeometry(rect()); }
