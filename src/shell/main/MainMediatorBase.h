#pragma once

#include "framework/Mediator.h"

#include <QPointer>

#include <array>

#include "shell/main/MainView.h"
class MessagePopUpEvent;
#include "view/ui/custom/popups/PopUpBase.h"
class View;

// The half of the main screen's mediator shared by the product's apps: the registry of the
// popups it opens, the information popups that any mediator asks for, and the back key.
class MainMediatorBase : public Mediator {
    Q_OBJECT
public:
    // The main screen's own popups in a fixed order: the order in which checkPopUps closes
    // them. The last two are the upload queues' popups, included only when asked for. The
    // back key does not use it: it closes the topmost open popup of the window, any
    // screen's (PopUpBase::topmostOpen).
    enum Popup {
        RECORD_AUDIO_VIEW,
        SELECT_ATTACHMENT_TYPE_POPUP,
        ATTACHMENT_VIEW,
        DELETE_LOG_POPUP,
        CLASS_SELECTION,
        FULL_PROFILE_PHOTO_POPUP,
        DELETE_MEDIA_POPUP,
        PASSWORD_PROMPT_POPUP,
        LOGOUT_DIALOG,
        INFO_POPUP,
        MESSAGE_ERROR_POPUP,
        MESSAGE_POPUP,
        POPUP_COUNT
    };

    MainMediatorBase(QWidget* view, Injector& injector) : Mediator(view, injector) {}

    // Closes the first open popup of the registry (every open one with closeAll), without an
    // answer; true when one was closed.
    bool checkPopUps(bool includeQueuePopups = true, bool closeAll = false);
    // Closes the first open popup before the error popups (the information popup, where the
    // failures of commands and of queued saves show, and the queues' two): what a queued
    // save's outcome does first, so that it never takes away a failure the teacher has not
    // read. True when one was closed.
    bool closeFirstPopupButErrors();

    PopUpBase* popup(Popup kind) const { return popups_[kind]; }
    void setPopup(Popup kind, PopUpBase* popup) { popups_[kind] = popup; }

    // The navigator's active screen.
    View* activeView() const;

protected:
    void setViewBase(MainView* view) { viewBase_ = view; }
    MainView* viewBase() const { return viewBase_; }

    void onFailedPopup(const MessagePopUpEvent& event) { displayInfoPopup(event); }
    void onErrorPopup(const MessagePopUpEvent& event) { displayInfoPopup(event); }
    void displayInfoPopup(const MessagePopUpEvent& event);

    // The back key (Qt::Key_Back, and Escape on the desktop) while the main screen is shown.
    // Returns true when the key was consumed.
    bool onKeyDown();
    void registerKeyHandler();
    void removeKeyHandler();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool closePopups(int end, bool closeAll);

    std::array<QPointer<PopUpBase>, POPUP_COUNT> popups_;
    QPointer<MainView> viewBase_;
    bool keyHandler_ = false;
};
