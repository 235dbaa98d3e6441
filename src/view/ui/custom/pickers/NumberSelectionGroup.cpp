/*
 * Puts a caption above a number wheel, passes selection calls and changed() through to the picker,
 * and settles the heights when first shown. Until then the picker stretches over the height the
 * caption leaves, which is what its cap is measured from. Afterwards that spare height goes to
 * stretches above and below the pair.
 */
#include "view/ui/custom/pickers/NumberSelectionGroup.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/NumberPicker.h"

#include <QLabel>
#include <QVBoxLayout>

NumberSelectionGroup::NumberSelectionGroup(const QString& caption, const QList<int>& numbers, QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScreenManager::px(10), 0, ScreenManager::px(10), 0);
    layout->setSpacing(ScreenManager::px(10));
    layout->setAlignment(Qt::AlignCenter);

    caption_ = new QLabel(caption, this);
    caption_->setFont(Ui::font(24, true));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    caption_->setStyleSheet(QStringLiteral("color: #000000;"));
    layout->addWidget(caption_);

    picker_ = new NumberPicker(this);
    picker_->setFixedWidth(ScreenManager::px(130));
    picker_->setDataProvider(numbers);
    // The stretch of 1 gives the picker the spare height that showEvent() needs to find.
    layout->addWidget(picker_, 1, Qt::AlignHCenter);

    connect(picker_, &NumberPicker::changed, this, &NumberSelectionGroup::changed);
}

int NumberSelectionGroup::selectedNumber() const { return picker_->selectedNumber(); }
int NumberSelectionGroup::selectedIndex() const { return picker_->selectedIndex(); }
void NumberSelectionGroup::setSelectedIndex(int index) { picker_->setSelectedIndex(index); }

void NumberSelectionGroup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget is shown again after being hidden; a second pass would measure the capped wheel and
    // add two more stretches.
    if (created_)
        return;
    // Laid out once: the wheel's cap follows the height the group was given.
    created_ = true;
    // Must run before the layout is changed below, while the picker still has its full height.
    picker_->updateContainerHeight();
    // The capped wheel no longer fills its place: keep it right under its caption, the two
    // centred together.
    auto* box = static_cast<QVBoxLayout*>(layout());
    // With the picker at 0 and both stretches at 1, spare height is split evenly: 200 pixels
    // become 100 above and 100 below.
    box->setStretchFactor(picker_, 0);
    box->insertStretch(0, 1);
    box->addStretch(1);
}
