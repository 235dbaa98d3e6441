/*
 * Turns the viewer's two paging events into one call, show(), which asks viewerfit::swipeTarget
 * for the new index and hands that item to the view.
 */
#include "viewer/AttachmentViewMediator.h"

#include "attachments/AttachmentEvent.h"
#include "attachments/AttachmentModel.h"
#include "framework/EventDispatcher.h"
#include "viewer/AttachmentView.h"
#include "viewer/ViewerFit.h"

AttachmentViewMediator::AttachmentViewMediator(AttachmentView* view, AttachmentModel& model)
    : QObject(view), view_(view), model_(model)
{
    auto* events = EventDispatcher::of(view);
    // Previous steps with 1 and next with -1.
    events->listen<AttachmentEvent>(AttachmentEvent::SHOW_PREVIOUS_ATTACHMENT, this, [this](const AttachmentEvent&) { show(1); });
    events->listen<AttachmentEvent>(AttachmentEvent::SHOW_NEXT_ATTACHMENT, this, [this](const AttachmentEvent&) { show(-1); });
}

void AttachmentViewMediator::show(int direction)
{
    if (!view_ || !model_.attachments)
        return;
    const QList<Attachment>& list = *model_.attachments;
    const auto target = viewerfit::swipeTarget(model_.selectedAttachmentSequence, int(list.size()), direction);
    if (!target)
        return;
    // The model takes the new selection before the view redraws, and setAttachment must precede
    // initUI, which shows whatever attachment was set last.
    model_.selectedAttachmentSequence = *target;
    model_.selectedAttachment = list.at(*target);
    view_->setAttachment(list.at(*target));
    view_->initUI();
}
