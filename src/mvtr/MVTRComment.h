#pragma once

#include "checklists/ChecklistCommentPanel.h"
#include "mvtr/MVTRRecords.h"

#include <optional>

// Sub-state 2: the chosen child's comment on the checklist.
class MVTRComment : public ChecklistCommentPanel {
    Q_OBJECT
public:
    MVTRComment(ViewBase* view, QWidget* group, int state);
    void setCheckList(const MVTRCheckList& checklist);
    // The held comment (copied) or none.
    void setCheckListComment(const MVTRChecklistComment* comment)
    {
        setComment(comment ? std::optional<MVTRChecklistComment>(*comment) : std::nullopt);
    }

protected:
    void raiseSave(const QString& text) override;

private:
    MVTRCheckList checklist_;
};
