#include "view/ui/custom/rows/PostedItemRow.h"

#include "core/util/StringManager.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/text/OutsideText.h"

PostedItemRow::PostedItemRow(QWidget* parent) : InboxContentBase(false, parent) {}

void PostedItemRow::showTexts(const QString& title, const QString& dateLine)
{
    // Cut first: the collapse reads the whole text, and a row shows only its start.
    titleLabel->setText(StringManager::removeMultipleSingleQoutes(OutsideText::cut(title)));
    dateLabel->setText(dateLine);
}

void PostedItemRow::showButton(int kind, const QString& icon)
{
    shown_ = icon.isEmpty() ? -1 : kind;
    if (shown_ >= 0 && !buttons_.contains(kind)) {
        auto* b = new ImageButton(icon);
        connect(b, &QAbstractButton::clicked, this, [this, kind] { buttonTapped(kind); });
        addButton(b);
        buttons_.insert(kind, b);
    }
    for (auto it = buttons_.cbegin(); it != buttons_.cend(); ++it)
        it.value()->setVisible(it.key() == shown_);
}
