#pragma once

#include "checklists/ChecklistComment.h"
#include "classes/Child.h"
#include "view/ui/custom/base/ViewPanel.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;

// The comment screen of both checklist modules: the band, the child's photo and name, the
// text area and the note under it (Label212); OK in the action bar, made once and off at
// first, follows the user's edits (on while the text is not empty by isTextEmpty); back
// returns to the sheet without saving. OK hands the text, as typed, to the module.
class ChecklistCommentPanel : public ViewPanel {
    Q_OBJECT
public:
    ChecklistCommentPanel(ViewBase* view, QWidget* group, int state, int sheetState);
    void createHeader() override;
    void setHeading(const QString& text);
    void setChild(const ChildPtr& child);
    // Text put in from the model: no user edit, OK stays as it was.
    void setText(const QString& text);
    // The held comment (a copy) or none, its text put in; not a user edit.
    void setComment(const std::optional<ChecklistComment>& comment);
    QPlainTextEdit* textArea() const { return text_; }
    ImageButton* okButton() const { return ok_; }
    QLabel* childName() const { return name_; }
    QLabel* band() const { return band_; }
    void save();

protected:
    // Raises the module's save with a copy of its record holding this text.
    virtual void raiseSave(const QString& text) = 0;
    const ChildPtr& child() const { return child_; }
    // A copy of the held comment (a new one without it) holding the text: the held comment
    // takes the text only once it was saved.
    std::shared_ptr<ChecklistComment> recordWith(const QString& text) const;

private:
    int sheetState_;
    ChildPtr child_;
    std::optional<ChecklistComment> comment_;
    QLabel* band_;
    QLabel* photo_;
    QLabel* name_;
    QPlainTextEdit* text_;
    QPointer<ImageButton> ok_;
    bool filling_ = false;
};
