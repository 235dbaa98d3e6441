#pragma once

#include "checklists/SentChecklist.h"
#include "classes/Child.h"
#include "framework/Event.h"
#include "checklists/ChecklistComment.h"
#include "checklists/CommentBox.h"
#include "checklists/ReportControls.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

class ChildItem;
#include <QLabel>
class QScrollArea;
class QVBoxLayout;

// The checklist sheet both checklist modules show: the band with the checklist's title, a
// column of child tiles with their progress pies on the left and, on the right, a pane that
// scrolls vertically only: in sheet mode the module's items coloured by the chosen child's
// scores, the legend, the child's comment and the report controls; in statistics mode the
// child's items by score. A tapped tile becomes the chosen child (SELECT_CHILD of ChildEvent
// on the sheet); in statistics mode the column stays off until the child's statistics came or
// their request failed. Without a child (no roster, an empty one) the pane says Text108 and
// nothing that needs a child can be tapped.
class ChecklistSheet : public ViewPanel {
    Q_OBJECT
public:
    enum class Mode { Selection, Statistics };

    ChecklistSheet(ViewBase* view, QWidget* group, int state, int listState);
    void createHeader() override;
    // A new screen scale: the widgets take it, and the sizes with a part of no scale (the
    // child column's and the legend squares' frames) are set again.
    void rescale() override;

    // The roster: replaces the tiles (none chosen) and builds the sheet.
    void setChildren(const std::optional<ChildList>& children);
    void setChild(const ChildPtr& child);
    void setSentList(const SentChecklists& sent) { sent_ = sent; }
    void setSentFilename(const QString& file) { sentFile_ = file; }
    // The class's comments on the checklist; rebuilds the chosen child's comment box.
    void setComments(const ChecklistComments& comments);
    // The chosen child's sent date (empty: none); rebuilds the report controls.
    void setSentInfo(const QString& date);
    // Draws every tile's pie: its share, dark blue once a report of the checklist was sent
    // for the child and the child has a score.
    void setChildrenPieChart();
    void setChildColumnEnabled(bool on);
    // Back to sheet mode: the sheet, then the comment, the colours and the report controls.
    void showSheet();

    Mode mode() const { return mode_; }
    const ChildPtr& child() const { return child_; }
    QList<ChildItem*> tiles() const { return tiles_; }
    ChildItem* tileOf(int childId) const;
    CommentBox* commentBox() const { return commentBox_; }
    ReportControls* reportControls() const { return report_; }
    ImageButton* modeButton() const { return modeButton_; }
    ImageButton* editButton() const { return editButton_; }
    QLabel* band() const { return band_; }
    QLabel* emptyLabel() const { return empty_; }
    // The legend of sheet mode (one element of the content column), and the pane.
    QWidget* legend() const { return legend_; }
    QScrollArea* pane() const { return mainScroll_; }
    // The content column's widgets, top to bottom.
    QList<QWidget*> contentOrder() const;
    const QString& sentFilename() const { return sentFile_; }
    bool childColumnEnabled() const;
    // Opens the chosen child's report (the safe address only); false when nothing opened.
    bool openReport();
    int gridWidth() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    unsigned pieColour(int childId) const { return pieColours_.value(childId); }
    // The share a child's pie shows (0..1).
    virtual double pieShare(int childId) const = 0;

protected:
    // The module's checklist id, report base address and the parts it builds.
    virtual int checklistId() const = 0;
    virtual QString reportBase() const = 0;
    // Sheet mode's items, added to the content column.
    virtual void buildItems() = 0;
    // Colours the items for the chosen child.
    virtual void colourItems() = 0;
    virtual void setItemsTappable(bool on) = 0;
    // Module events raised on the sheet for its mediator.
    virtual void raiseChildStatistics() = 0;
    virtual void raiseComment() = 0;
    virtual void raiseSend() = 0;
    virtual void raiseDeleteComment(const ChecklistComment& comment) = 0;

    // Whether a tapped child brings the pane back to its top (else it stays where it is).
    virtual bool childTapScrollsToTop() const { return true; }
    // Where a new comment box goes: before the element that is then the last of the content
    // column (the legend, the report controls or the last statistics box), or else after
    // everything but the report controls.
    virtual bool commentBeforeLast() const { return false; }

    bool hasChild() const { return child_ != nullptr; }
    // On the sheet's own dispatcher, for its mediator.
    void raiseEvent(const Event& e);
    // A new content column in the pane (the old one goes, with its comment and controls).
    void newContent();
    void rebuildCommentBox();
    void rebuildSendControls();
    // Statistics mode after the module added its boxes: none kept shows Text108 alone.
    void finishStatistics(bool anyBox);
    void beginStatistics();

    QWidget* content_ = nullptr;
    QVBoxLayout* contentBox_ = nullptr;
    std::optional<ChildList> children_;

private:
    void tapped(const ChildPtr& child);
    void addLegend();

    int listState_;
    ChildPtr child_;
    ChecklistComments comments_;
    SentChecklists sent_;
    QString sentFile_;
    QString sentDate_;
    QHash<int, unsigned> pieColours_;
    Mode mode_ = Mode::Selection;

    QLabel* band_;
    QScrollArea* childScroll_;
    QWidget* childColumn_;
    QVBoxLayout* childBox_;
    QScrollArea* mainScroll_;
    QList<ChildItem*> tiles_;
    QPointer<CommentBox> commentBox_;
    QPointer<ReportControls> report_;
    QPointer<QLabel> empty_;
    QPointer<QWidget> legend_;
    QPointer<ImageButton> modeButton_;
    QPointer<ImageButton> editButton_;
};

// The sheet of the checklist module whose event class is E: the child's statistics, the
// comment and the report's send raise E's GET_CHILD_CHECKLIST_STATISTICS, COMMENT and
// SEND_CHECKLIST on the sheet, a comment's delete E::withComment(DELETE_COMMENT, the comment).
template <class E>
class ChecklistSheetOf : public ChecklistSheet {
public:
    using ChecklistSheet::ChecklistSheet;

protected:
    void raiseChildStatistics() override { raiseEvent(E(E::GET_CHILD_CHECKLIST_STATISTICS)); }
    void raiseComment() override { raiseEvent(E(E::COMMENT)); }
    void raiseSend() override { raiseEvent(E(E::SEND_CHECKLIST)); }
    void raiseDeleteComment(const ChecklistComment& comment) override
    {
        raiseEvent(E::withComment(E::DELETE_COMMENT, std::make_shared<ChecklistComment>(comment)));
    }
};
