#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class AttachmentPicker;
class BackgroundProcessModel;
class EventDispatcher;
class UploadStore;

// The main screen's part in adding files: SELECT_ATTACHMENT on the bus opens the attachment
// menu over the main screen, and each picked file goes to the screen on top through
// AttachmentReceiver::addAttachmentToList (a cancelled pick gives it the focus back).
// Made with the main screen, it removes the recorded and temporary files that no queued
// upload needs.
class AttachmentPickingHandler : public QObject {
    Q_OBJECT
public:
    using TopScreen = std::function<QWidget*()>;
    AttachmentPickingHandler(EventDispatcher& bus, QWidget* mainView, TopScreen topScreen, const BackgroundProcessModel& queues,
                             UploadStore& store, QObject* parent = nullptr);
    ~AttachmentPickingHandler() override;

    AttachmentPicker* picker() const { return picker_; }
    // A post's upload job ended: its recorded and temporary files that nothing else needs go.
    void postEnded(const QStringList& files);

private:
    EventDispatcher& bus_;
    QPointer<QWidget> main_;
    TopScreen top_;
    const BackgroundProcessModel& queues_;
    UploadStore& store_;
    AttachmentPicker* picker_;
};
