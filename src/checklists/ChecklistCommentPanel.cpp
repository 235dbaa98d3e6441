#include "checklists/ChecklistCommentPanel.h"

#include "checklists/ChecklistUi.h"
#include "core/config/AppConfig.h"
#include "core/util/Manager.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace ChecklistUi;

ChecklistCommentPanel::ChecklistCommentPanel(ViewBase* view, QWidget* group, int state, int sheetState)
    : ViewPanel(view, group, state), sheetState_(sheetState)
{
    auto* box = new QVBoxLayout(this);
    bandAndChild(this, box, band_, photo_, name_);
    text_ = new QPlainTextEdit(this);
    box->addWidget(text_, 1);
    QLabel* note = plainLabel(AppConfig::ui(msgkey::ui::Label212), this);
    note->setWordWrap(true);
    box->addWidget(note);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_ && ok_)
            ok_->setEnabled(child_ && !Manager::isTextEmpty(text_->toPlainText()));
    });
}

void ChecklistCommentPanel::createHeader()
{
    parentView()->addBackButton([this] { parentView()->setSelectedState(sheetState_); });
    if (!ok_) {
        ok_ = new ImageButton(QStringLiteral("OK_up"), this);
        ok_->setEnabled(false);
        connect(ok_, &QAbstractButton::clicked, this, &ChecklistCommentPanel::save);
    }
    if (!child_)
        ok_->setEnabled(false);
    parentView()->setActionContent({ok_});
}

void ChecklistCommentPanel::setHeading(const QString& text) { ChecklistUi::setBandText(band_, text); }

void ChecklistCommentPanel::setComment(const std::optional<ChecklistComment>& comment)
{
    comment_ = comment;
    setText(comment ? comment->comment : QString());
}

std::shared_ptr<ChecklistComment> ChecklistCommentPanel::recordWith(const QString& text) const
{
    auto record = std::make_shared<ChecklistComment>(comment_.value_or(ChecklistComment()));
    record->comment = text;
    return record;
}

void ChecklistCommentPanel::setChild(const ChildPtr& child)
{
    child_ = child;
    name_->setText(child ? child->name : AppConfig::sys(msgkey::sys::Text108));
    showPhoto(photo_, child, this);
    text_->setReadOnly(!child);
    if (!child && ok_)
        ok_->setEnabled(false);
}

void ChecklistCommentPanel::setText(const QString& text)
{
    filling_ = true;
    text_->setPlainText(text);
    filling_ = false;
}

void ChecklistCommentPanel::save()
{
    if (child_)
        raiseSave(text_->toPlainText());
}
