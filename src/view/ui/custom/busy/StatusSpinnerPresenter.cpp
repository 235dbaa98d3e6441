#include "view/ui/custom/busy/StatusSpinnerPresenter.h"

#include "core/config/AppConfig.h"
#include "view/ui/custom/busy/StatusSpinner.h"

QObject* StatusSpinnerPresenter::show(const QString& text, bool modal) { return showCancellable(text, modal, {}); }

QObject* StatusSpinnerPresenter::showCancellable(const QString& text, bool modal, std::function<void()> cancel)
{
    if (!root_)
        return nullptr;
    auto* s = new StatusSpinner(root_);
    s->setModal(modal);
    if (cancel)
        s->setCancel(AppConfig::ui(QStringLiteral("Label123")), std::move(cancel));
    s->setMessage(text);
    s->setColor(0xFFFFFF);
    s->setGeometry(root_->rect());
    s->raise();
    s->show();
    return s;
}

QWidget* StatusSpinnerPresenter::topmost() const
{
    if (!root_)
        return nullptr;
    const QObjectList& children = root_->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (w && !w->isHidden() && !w->isWindow())
            return w;
    }
    return nullptr;
}

void StatusSpinnerPresenter::remove(QObject* indicator)
{
    if (auto* s = qobject_cast<StatusSpinner*>(indicator))
        s->remove();
}
