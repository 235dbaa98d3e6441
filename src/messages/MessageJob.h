#pragma once

#include "upload/UploadDriver.h"

#include <QObject>

#include <functional>

class CommunicationsView;
class EventBus;
class Injector;

// How a message job's item is sent once its files are registered: SEND_MESSAGE on the bus,
// then, by the outcome, the return of the messages screen to its list with the sent threads on
// top (after the vetting popup when the message waits for vetting), the composer put in edit
// mode on a saved draft, or the failure popup; the queue goes on only after that popup.
class MessageSendHandOff : public QObject, public UploadHandOff {
    Q_OBJECT
public:
    // `screen`: the messages screen when it is the shown one, else null. `inform`: the
    // information popup (UploadHandOff::Inform).
    MessageSendHandOff(Injector& injector, std::function<CommunicationsView*()> screen, Inform inform, QObject* parent = nullptr);

    void save(const BackgroundProcessPtr& job, Finished finished) override;
    // A message job is kept on the device until its send succeeded: the thread's id, subject,
    // child and class, the message being written and the thread's messages (an edit names one).
    std::optional<QJsonObject> storedItem(const BackgroundProcess& job) const override;
    bool restoreItem(const QJsonObject& item, BackgroundProcess& job) const override;
    // A change of a sent message replaces it, so it may go twice; a new thread or a reply may not.
    bool saveRepeatable(const BackgroundProcess& job) const override;
    // A sent message is found in its class's thread list: its thread (by id, or a new one by
    // its subject and a recipient) ends with this text, sent by the teacher.
    std::optional<SavedLookup> savedLookup(const BackgroundProcess& job, int teacherId) const override;

private:
    // The messages screen when it is shown for the job's class, else null.
    CommunicationsView* screenOf(int classId) const;
    void backToList(int classId, int recipients);
    void putOnTop(int classId, int recipients);

    Injector& injector_;
    std::function<CommunicationsView*()> screen_;
    Inform inform_;
};
