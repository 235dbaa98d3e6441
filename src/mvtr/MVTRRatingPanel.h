#pragma once

#include "checklists/ChecklistRatingPanel.h"
#include "mvtr/MVTRRecords.h"

#include <QAbstractButton>

#include <optional>

// What the MVTR rating screens add: the band's heading and the hint button playing the
// item's pinyin recording.
class MVTRRatingPanel : public ChecklistRatingPanel {
    Q_OBJECT
public:
    MVTRRatingPanel(ViewBase* view, QWidget* group, int state);
    // The band: the checklist's title, " - " and the section's name; none hides it.
    void setHeading(const std::optional<MVTRCheckList>& checklist, const std::optional<MVTRSection>& section);
    QAbstractButton* hintButton() const { return soundButton(); }
    const std::optional<MVTR>& item() const { return item_; }

protected:
    bool hasSound() const override { return item_ && !item_->pinyinAudio.isEmpty(); }
    // Shows another item: its sound goes and the hint button is on again.
    void takeItem(const MVTR& item);
    std::optional<MVTR> item_;
};
