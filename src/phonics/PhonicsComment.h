#pragma once

#include "checklists/ChecklistCommentPanel.h"
#include "phonics/PhonicsRecords.h"

#include <optional>

// Sub-state 2: the chosen child's comment on the checklist, written or edited.
class PhonicsComment : public ChecklistCommentPanel {
    Q_OBJECT
public:
    PhonicsComment(ViewBase* view, QWidget* group, int state);
    void setPhonicsMonth(const PhonicsMonth& month);
    void setCheckListComment(const std::optional<PhonicCheckListComment>& comment) { setComment(comment); }

protected:
    void raiseSave(const QString& text) override;
};
