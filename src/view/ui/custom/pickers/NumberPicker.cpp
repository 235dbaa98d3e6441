/*
 * Turns numbers into wheel entries and reads the selected entry's data back as the number. Both
 * setDataProvider() versions end in the one that builds the label and data maps, and
 * selectedNumber() relies on that shape. updateContainerHeight() needs a container that has
 * already been laid out, since it derives the cap from the height it finds.
 */
#include "view/ui/custom/pickers/NumberPicker.h"

#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/pickers/SpinnerList.h"

#include <QVBoxLayout>

NumberPicker::NumberPicker(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    spinnerListsContainer = new QFrame(this);
    spinnerListsContainer->setObjectName(QStringLiteral("spinnerListsContainer"));
    // The rule names the container, because a style without a selector would pass its border on to
    // the wheel inside.
    spinnerListsContainer->setStyleSheet(
        QStringLiteral("#spinnerListsContainer { background: #FFFFFF; border: %1px solid #DDDDDD; border-radius: %2px; }")
            .arg(qMax(1, ScreenManager::px(2)))
            .arg(ScreenManager::px(8)));
    spinnerListsContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* inner = new QVBoxLayout(spinnerListsContainer);
    inner->setContentsMargins(0, 0, 0, 0);

    numberSpinner = new SpinnerList(spinnerListsContainer);
    numberSpinner->setFont(Ui::font(45));
    numberSpinner->setTextAlignment(Qt::AlignCenter);
    inner->addWidget(numberSpinner);
    layout->addWidget(spinnerListsContainer);

    connect(numberSpinner, &SpinnerList::changed, this, &NumberPicker::changed);
}

void NumberPicker::setDataProvider(const QVariantList& numbers)
{
    QVariantList entries;
    for (const QVariant& n : numbers) {
        // The cut goes toward zero: 3.9 becomes 3 and -3.9 becomes -3. A value that is no number
        // becomes 0.
        const int value = int(n.toDouble());
        entries.append(QVariantMap{{QStringLiteral("label"), QString::number(value)}, {QStringLiteral("data"), value}});
    }
    numberSpinner->setEntries(entries);
}

void NumberPicker::setDataProvider(const QList<int>& numbers)
{
    // The list's type selects the other overload; passing numbers on directly would call this one
    // again.
    QVariantList list;
    for (int n : numbers)
        list.append(n);
    setDataProvider(list);
}

// Without a selection the empty variant converts step by step to 0, so the result alone does not
// tell that from a chosen 0.
int NumberPicker::selectedNumber() const { return numberSpinner->selectedItem().toMap().value(QStringLiteral("data")).toInt(); }

int NumberPicker::selectedIndex() const { return numberSpinner->selectedIndex(); }

void NumberPicker::setSelectedIndex(int index) { numberSpinner->setSelectedIndex(index); }

int NumberPicker::maximumWheelHeight(int containerHeight)
{
    // The fifth is moved to a fixed step, which can be higher or lower: 300 gives 60 and so 80,
    // 500 gives 100 and so 105, 1000 gives 200 and so 195.
    const int h = qRound(containerHeight / 5.0);
    if (h <= 50)
        return 60;
    if (h <= 80)
        return 80;
    if (h <= 100)
        return 105;
    if (h <= 165)
        return 165;
    return 195;
}

void NumberPicker::updateContainerHeight()
{
    // The height is read before the cap shrinks it. A second call measures the capped container:
    // 500 is capped to 105, and 105 would then give 21 and a cap of 60.
    const int cap = maximumWheelHeight(spinnerListsContainer->height());
    numberSpinner->setMaximumHeight(cap);
    spinnerListsContainer->setMaximumHeight(cap);
}
