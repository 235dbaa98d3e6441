/*
 * Raises StatusSpinners over the root view and ties each to the screens shown there at that
 * moment. show() is showCancellable() without a way out. The spinner is configured and shown
 * first; then screensIn() yields the nested screens, outermost first, and the spinner listens for
 * each of them leaving its host or being destroyed. currentScreen() takes the last of the same
 * list, so it names the innermost screen.
 */
#include "view/ui/custom/busy/StatusSpinnerPresenter.h"

#include "core/config/AppConfig.h"
#include "framework/ScreenHost.h"
#include "view/ui/custom/busy/StatusSpinner.h"

#include <algorithm>

namespace {
struct Placed {
    ScreenHost* host = nullptr;
    QWidget* screen = nullptr;
};

// The top screens of the screen hosts shown in root, outermost first: the last is the screen
// the teacher is on, each one before it holds it.
QList<Placed> screensIn(QWidget* root)
{
    // findChildren searches the whole tree below root, so hosts nested inside another host's
    // screen are found too.
    QList<Placed> shown;
    for (ScreenHost* host : root->findChildren<ScreenHost*>())
        if (QWidget* screen = host->top(); screen && host->isVisibleTo(root))
            shown.append({host, screen});
    // Take the first screen that contains no other shown screen, then collect it and its
    // ancestors. With A holding B and an unrelated C, found in the order A, B, C, the chain is A,
    // B and C is left out.
    QList<Placed> chain;
    for (const Placed& p : shown) {
        const bool holdsAnother = std::any_of(shown.begin(), shown.end(), [&p](const Placed& q) {
            return q.screen != p.screen && p.screen->isAncestorOf(q.screen);
        });
        if (!holdsAnother) {
            for (const Placed& q : shown)
                if (q.screen == p.screen || q.screen->isAncestorOf(p.screen))
                    chain.append(q);
            break;
        }
    }
    // The collected screens all lie on one line of ancestors, so ancestry is enough to order them.
    std::sort(chain.begin(), chain.end(), [](const Placed& a, const Placed& b) { return a.screen->isAncestorOf(b.screen); });
    return chain;
}
}  // namespace

QObject* StatusSpinnerPresenter::show(const QString& text, bool modal) { return showCancellable(text, modal, {}); }

QObject* StatusSpinnerPresenter::showCancellable(const QString& text, bool modal, std::function<void()> cancel)
{
    if (!root_)
        return nullptr;
    auto* s = new StatusSpinner(root_);
    s->setModal(modal);
    // An empty function, as show() passes, leaves the spinner without a cancel button.
    if (cancel)
        s->setCancel(AppConfig::ui(msgkey::ui::Label123), std::move(cancel));
    s->setMessage(text);
    s->setColor(0xFFFFFF);
    s->setGeometry(root_->rect());
    s->raise();
    s->show();
    // Down with the screen it was raised on, or with a screen that holds it.
    QPointer<StatusSpinner> held(s);
    for (const Placed& on : screensIn(root_)) {
        // The signal reports whichever screen left, so it is compared with the captured one. With
        // s as context object the connection ends when the spinner is destroyed.
        QObject::connect(on.host, &ScreenHost::screenRemoved, s, [held, screen = on.screen](QWidget* gone) {
            if (gone == screen && held)
                held->remove();
        });
        // Also covers a screen that is deleted while the spinner is still up.
        QObject::connect(on.screen, &QObject::destroyed, s, [held] {
            if (held)
                held->remove();
        });
    }
    return s;
}

QWidget* StatusSpinnerPresenter::currentScreen() const
{
    const QList<Placed> chain = root_ ? screensIn(root_) : QList<Placed>();
    return chain.isEmpty() ? nullptr : chain.last().screen;
}

QWidget* StatusSpinnerPresenter::topmost() const
{
    if (!root_)
        return nullptr;
    const QObjectList& children = root_->children();
    // Qt keeps child widgets in stacking order with the topmost last, hence the backward walk.
    // Child windows such as dialogs are skipped because they are not stacked inside root.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* w = qobject_cast<QWidget*>(*it);
        if (w && !w->isHidden() && !w->isWindow())
            return w;
    }
    return nullptr;
}

void StatusSpinnerPresenter::remove(QObject* indicator)
{
    // The cast gives null for a null pointer or another kind of object, and the call then does
    // nothing.
    if (auto* s = qobject_cast<StatusSpinner*>(indicator))
        s->remove();
}
