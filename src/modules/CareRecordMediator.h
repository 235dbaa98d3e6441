#pragma once

#include "core/config/AppConfig.h"
#include "framework/Mediator.h"
#include "inbox/InboxModel.h"
#include "modules/CareCapture.h"
#include "modules/CareScreen.h"
#include "modules/ModuleScreen.h"

#include <QPointer>
#include <QVariant>

#include <optional>

// What the care modules' record-screen mediators share: one save at a time through the upload
// queue (OK held off from the tap until that job's save ends), the confirmed delete, the
// camera's capture handed to the shown form and its picture, and read marks made in turn with
// the class's count on the home tile.
//
// View: manageAddButton(bool), setImageFile(QString), a ModuleScreen as parent view. E: a
// CareEvent<Rec>. Model: recipientIds(), dropUnread(int),
// `inboxUnread`.
template <class View, class Rec, class E, class Model>
class CareRecordMediator : public Mediator {
public:
    // queue: the module's upload queue; deleteType: the delete on the bus; src: its inbox source.
    CareRecordMediator(View* view, Injector& injector, QString queue, QString deleteType, const QString& src)
        : Mediator(view, injector), model_(injector.template get<Model>()),
          reads_(
              this, src, [this] { return CareScreen::classId(this->injector()); }, [this](int id) { model_.dropUnread(id); },
              [this, src](int count) {
                  model_.inboxUnread = count;
                  this->injector().template get<InboxModel>().updateUnreadInbox(src, count);
              }),
          queue_(std::move(queue)), deleteType_(std::move(deleteType))
    {
    }

    const QQueue<int>& waitingReads() const { return reads_.waiting(); }

protected:
    View* panel() const { return this->template view<View>(); }
    ModuleScreen* screen() const { return static_cast<ModuleScreen*>(panel()->parentView()); }

    void submit(const Rec& record)
    {
        // One save at a time from this screen: a second tap would send the same record twice.
        const QList<int> children = model_.recipientIds();
        if (saving_ || children.isEmpty())
            return;
        panel()->manageAddButton(false);
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text28));
        saving_ =
            CareScreen::queueSave(this->injector(), this->bus(), queue_, QVariant::fromValue(record), record.imageFile, children);
    }
    // A save's ending: OK may come back once this screen's own job has ended.
    void saveEnded(const E& e)
    {
        if (e.searchVars.value(QStringLiteral("jobId")).toULongLong() == saving_)
            saving_ = 0;
    }
    void confirmDelete(const Rec& record)
    {
        toDelete_ = record;
        CareScreen::confirmDelete(
            screen(), this,
            [this] {
                if (!toDelete_)
                    return;
                screen()->showSpinner(AppConfig::sys(msgkey::sys::Text28));
                this->dispatch(E(deleteType_, *toDelete_));
            },
            [this] { toDelete_.reset(); });
    }
    void capture(const QString& logName)
    {
        QPointer<CareRecordMediator> self(this);
        CareCapture::take(this, logName, [self](const QString& path) {
            if (!self)
                return;
            self->captured_.forget();
            self->panel()->setImageFile(path);
        });
    }
    // The last capture shown full size (ProfileEvent on the bus), when it can be decoded.
    void viewCapture(const QString& file)
    {
        if (const std::optional<QPixmap> picture = captured_.picture(file))
            this->dispatch(ProfileEvent::viewFullPhoto(*picture, false, 0).clone());
    }

    Model& model_;
    std::optional<Rec> toDelete_;
    CareReadMarks reads_;

private:
    const QString queue_;
    const QString deleteType_;
    CaptureView captured_;
    quint64 saving_ = 0;  // the job whose save holds OK disabled
};
