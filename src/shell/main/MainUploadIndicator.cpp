#include "shell/main/MainUploadIndicator.h"

#include "view/ui/custom/base/ViewBase.h"

namespace {
// Marks what uploads put up, so that they take down only that.
constexpr const char* OWNED = "lintraUploadIndicator";

bool owned(const QWidget* w) { return w && w->property(OWNED).toBool(); }
}  // namespace

void MainUploadIndicator::showBusy(QObject* screen, const QString& text)
{
    auto* view = qobject_cast<ViewBase*>(screen);
    if (!view)
        return;
    if (owned(view->statusSpinner())) {
        view->updateSpinnerText(text);
        return;
    }
    view->showSpinner(text, false);
    if (StatusSpinner* spinner = view->statusSpinner())
        spinner->setProperty(OWNED, true);
}

void MainUploadIndicator::showBar(QObject* screen, const QString& text)
{
    auto* view = qobject_cast<ViewBase*>(screen);
    if (!view)
        return;
    if (owned(view->spinnerBar())) {
        view->spinnerBar()->setText(text);
        return;
    }
    view->showSpinnerBar(text);
    if (SpinnerBar* bar = view->spinnerBar())
        bar->setProperty(OWNED, true);
}

void MainUploadIndicator::remove(QObject* screen)
{
    auto* view = qobject_cast<ViewBase*>(screen);
    // A screen shows one of the two at a time (each replaces the other).
    if (view && (owned(view->statusSpinner()) || owned(view->spinnerBar())))
        view->removeSpinner();
}
