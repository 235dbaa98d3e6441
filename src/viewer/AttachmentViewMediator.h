#pragma once

#include <QObject>
#include <QPointer>

class AttachmentModel;
class AttachmentView;

// Pages an open viewer through the model's list of an event's pictures and videos: the
// viewer's SHOW_PREVIOUS_ATTACHMENT and SHOW_NEXT_ATTACHMENT move the selection by one and
// show that item; at either end nothing happens. Made by the opener for an event gallery only;
// it goes with its viewer.
class AttachmentViewMediator : public QObject {
    Q_OBJECT
public:
    AttachmentViewMediator(AttachmentView* view, AttachmentModel& model);

private:
    void show(int direction);
    QPointer<AttachmentView> view_;
    AttachmentModel& model_;
};
