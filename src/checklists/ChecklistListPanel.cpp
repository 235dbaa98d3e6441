/*
 * Builds the vertically scrolling column of rows for a module's first state, and the button that
 * leads from there to the review state. A subclass refills the column by calling beginList, which
 * drops the old rows through clearList, and adds new rows only when that returns true. The result
 * text and the action bar belong to the parent view.
 */
#include "checklists/ChecklistListPanel.h"

#include "checklists/ChecklistReviewPanel.h"
#include "checklists/ChecklistUi.h"
#include "core/config/AppConfig.h"
#include "modules/ModuleScreen.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QScrollArea>
#include <QVBoxLayout>

ChecklistListPanel::ChecklistListPanel(ViewBase* view, QWidget* group, int state, int reviewState)
    : ViewPanel(view, group, state), reviewState_(reviewState)
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = ChecklistUi::verticalScroller(this);
    auto* inner = new QWidget(scroll);
    rowsBox_ = new QVBoxLayout(inner);
    rowsBox_->setSpacing(0);
    rowsBox_->setContentsMargins(0, 0, 0, 0);
    rowsBox_->addStretch();
    scroll->setWidget(inner);
    box->addWidget(scroll);
}

void ChecklistListPanel::createHeader()
{
    parentView()->addMainMenuButton();
    // Kept between headers, so clicked is connected once per button.
    if (!review_) {
        review_ = new ImageButton(QStringLiteral("review"), this);
        connect(review_, &QAbstractButton::clicked, this, [this] { openReview(); });
    }
    parentView()->setActionContent({review_});
}

// The closing stretch is the last item, so count() - 1 is its index: with three rows the count is
// 4 and the new row goes in at 3.
void ChecklistListPanel::addRow(QWidget* row) { rowsBox_->insertWidget(rowsBox_->count() - 1, row); }

void ChecklistListPanel::openReview()
{
    if (auto* screen = qobject_cast<ModuleScreen*>(parentView()))
        if (auto* review = qobject_cast<ChecklistReviewPanel*>(screen->panel(reviewState_)))
            review->clearResult();
    parentView()->setSelectedState(reviewState_);
}

bool ChecklistListPanel::beginList(bool empty)
{
    parentView()->removeResultLabel();
    clearList();
    if (empty)
        parentView()->showResultLabel(AppConfig::sys(msgkey::sys::Text108));
    return !empty;
}
