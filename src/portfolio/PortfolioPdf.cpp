/*
 * Shows one PDF at a time: open() fetches the address through a FileLoader, hands the local file
 * to a PdfView and answers through a callback. Loader and view both answer by events, and each
 * outcome goes through end(), which lets go of the callback before running it. blank() begins each
 * open() and cuts off what the earlier one still had listening.
 */
#include "portfolio/PortfolioPdf.h"

#include "core/config/AppConfig.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "framework/EventDispatcher.h"
#include "viewer/PdfView.h"
#include "viewer/ViewerEvents.h"

#include <QVBoxLayout>

PortfolioPdf::PortfolioPdf(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    recreateView();
}

PortfolioPdf::~PortfolioPdf()
{
    // With the callback gone, end() has nothing to call should the cleanup below lead to it.
    done_ = nullptr;
    if (FileLoader* l = loader_)
        l->cleanUp();
}

void PortfolioPdf::recreateView()
{
    // On the first call view_ is null and the delete does nothing.
    delete view_;
    view_ = new PdfView(this);
    layout()->addWidget(view_);
}

void PortfolioPdf::open(const QString& address, Done done)
{
    blank();
    done_ = std::move(done);
    if (address.isEmpty()) {
        end(false, AppConfig::sys(msgkey::sys::Text11));
        return;
    }
    auto* loader = new FileLoader(this);
    loader_ = loader;
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this, loader](const FileEvent& e) {
        loader->removeListeners(this);
        // Deleted later, because the loader is still dispatching this event.
        loader->deleteLater();
        loader_ = nullptr;
        const QString path = e.localFile();
        if (path.isEmpty()) {
            end(false, AppConfig::sys(msgkey::sys::Text60));
            return;
        }
        // Listening starts before load(), so an answer raised inside that call is not missed.
        auto* events = EventDispatcher::of(view_);
        events->listen<PdfViewEvent>(PdfViewEvent::PDF_LOADED, this, [this](const PdfViewEvent&) { end(true, {}); });
        events->listen<PdfViewEvent>(PdfViewEvent::PDF_FAILED, this,
                                     [this](const PdfViewEvent&) { end(false, AppConfig::sys(msgkey::sys::Text60)); });
        view_->load(path);
    });
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this, loader](const FileEvent&) {
        loader->removeListeners(this);
        loader->deleteLater();
        loader_ = nullptr;
        end(false, AppConfig::sys(msgkey::sys::Text11));
    });
    loader->load(address);
}

void PortfolioPdf::end(bool shown, const QString& failure)
{
    EventDispatcher::of(view_)->removeListeners(this);
    // Taken out before the call, so a callback that opens another PDF keeps the new done_ it sets.
    if (Done d = std::exchange(done_, nullptr))
        d(shown, failure);
}

void PortfolioPdf::blank()
{
    done_ = nullptr;
    if (FileLoader* l = loader_) {
        loader_ = nullptr;
        l->removeListeners(this);
        l->cleanUp();
        l->deleteLater();
    }
    EventDispatcher::of(view_)->removeListeners(this);
    // A fresh view holds no document.
    recreateView();
}
