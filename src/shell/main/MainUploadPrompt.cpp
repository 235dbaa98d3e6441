#include "shell/main/MainUploadPrompt.h"

#include "framework/EventDispatcher.h"
#include "view/ui/custom/popups/ConfirmationPopup.h"
#include "view/ui/custom/popups/MessagePopUp.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

MainUploadPrompt::~MainUploadPrompt()
{
    for (const QPointer<PopUpBase>& p : popups_)
        if (p)
            p->close();
}

void MainUploadPrompt::tell(const QString& message)
{
    if (!owner_)
        return;
    popups_.removeAll(nullptr);
    auto* popup = new MessagePopUp(MessagePopUpType::OK);
    popup->setMessage(message);
    popups_.append(popup);
    popup->open(owner_, true);
}

void MainUploadPrompt::askRetry(const QString&, const QString& message, std::function<void(bool)> answer)
{
    if (!owner_) {
        answer(false);
        return;
    }
    popups_.removeAll(nullptr);
    auto* popup = new ConfirmationPopup(false);
    popup->setMessage(message);
    popups_.append(popup);
    EventDispatcher* on = EventDispatcher::of(popup);
    on->listen<MessagePopUpEvent>(MessagePopUpEvent::OK, popup, [answer](const MessagePopUpEvent&) { answer(true); });
    on->listen<MessagePopUpEvent>(MessagePopUpEvent::CANCEL, popup, [answer](const MessagePopUpEvent&) { answer(false); });
    popup->open(owner_, true);
}

QList<ConfirmationPopup*> MainUploadPrompt::openPopups() const
{
    QList<ConfirmationPopup*> out;
    for (const QPointer<PopUpBase>& p : popups_)
        if (auto* c = qobject_cast<ConfirmationPopup*>(p.data()); c && c->isOpen())
            out << c;
    return out;
}
