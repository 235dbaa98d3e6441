#include "shell/main/MainMediatorBase.h"

#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "shell/home/HomeView.h"
#include "shell/main/MainView.h"
#include "upload/BackgroundProcessModel.h"
#include "view/ui/custom/base/SearchEvent.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/popups/MessagePopUp.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace {
bool isTextInput(QWidget* w)
{
    if (!w)
        return false;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        return true;
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return !p->isReadOnly();
    return false;
}
}  // namespace

bool MainMediatorBase::checkPopUps(bool includeQueuePopups, bool closeAll)
{
    return closePopups(includeQueuePopups ? POPUP_COUNT : MESSAGE_ERROR_POPUP, closeAll);
}

bool MainMediatorBase::closeFirstPopupButErrors() { return closePopups(INFO_POPUP, false); }

bool MainMediatorBase::closePopups(int end, bool closeAll)
{
    bool closed = false;
    for (int i = 0; i < end; ++i) {
        PopUpBase* p = popups_[i];
        if (!p || !p->isOpen())
            continue;
        p->close();
        closed = true;
        if (!closeAll)
            break;
    }
    return closed;
}

View* MainMediatorBase::activeView() const { return viewBase_ ? viewBase_->viewNav()->activeView() : nullptr; }

void MainMediatorBase::displayInfoPopup(const MessagePopUpEvent& event)
{
    if (!viewBase_)
        return;
    auto* popup = new MessagePopUp(MessagePopUpType::OK);
    if (!event.title.isEmpty())
        popup->setTitle(event.title);
    popup->setMessage(event.text());
    popup->open(viewBase_, true);
    // Each request opens its own popup over any open one; the registry holds the newest.
    setPopup(INFO_POPUP, popup);
}

void MainMediatorBase::registerKeyHandler()
{
    if (keyHandler_)
        return;
    qApp->installEventFilter(this);
    keyHandler_ = true;
}

void MainMediatorBase::removeKeyHandler()
{
    if (!keyHandler_)
        return;
    qApp->removeEventFilter(this);
    keyHandler_ = false;
}

bool MainMediatorBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !viewBase_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Back && key->key() != Qt::Key_Escape)
        return false;
    // Only keys of the window that shows the main screen, each once: a key from the system
    // reaches the window first and is then passed on to the focus widget; a key sent straight
    // to a widget never passes the window.
    QWidget* main = viewBase_->window();
    if (main->windowHandle() && watched == main->windowHandle())
        return onKeyDown();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && !event->spontaneous() && widget->window() == main)
        return onKeyDown();
    return false;
}

bool MainMediatorBase::onKeyDown()
{
    QWidget* focus = QApplication::focusWidget();
    const bool typing = isTextInput(focus) && viewBase_->window()->isAncestorOf(focus);
    // The topmost popup of the window goes, whichever screen opened it, and nothing else
    // happens; a question closed so is refused.
    if (PopUpBase* top = PopUpBase::topmostOpen(viewBase_->window())) {
        top->close();
        if (typing)
            viewBase_->setFocus(Qt::OtherFocusReason);
        return true;
    }

    View* active = activeView();
    auto* screen = qobject_cast<ViewBase*>(active);
    if (screen)
        screen->removeSpinner();
    if (injector().has<BackgroundProcessModel>())
        injector().get<BackgroundProcessModel>().hideJobs();
    if (!active || qobject_cast<HomeView*>(active)) {
        // Home: the key is left to the platform, which sends the app to the background.
        if (ScreenManager::isAndroid()) {
            qApp->setQuitOnLastWindowClosed(false);
            if (QWidget* w = QApplication::activeWindow())
                w->close();
        }
        return false;
    }
    if (typing) {
        viewBase_->setFocus(Qt::OtherFocusReason);  // the first back closes the soft keyboard
        return true;
    }
    if (screen) {
        if (SearchBar* bar = screen->searchBar())
            bar->back();  // the list shows all its rows again as the bar goes
        else if (BackButton* back = screen->backButton())
            back->click();
    }
    return true;
}
