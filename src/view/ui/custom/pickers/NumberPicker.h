#pragma once

#include <QFrame>

class SpinnerList;

// A wheel of whole numbers in a framed container.
class NumberPicker : public QWidget {
    Q_OBJECT
public:
    explicit NumberPicker(QWidget* parent = nullptr);

    // Each number, cut to a whole number, becomes one entry (label and data the number), in
    // the given order; the first is selected.
    void setDataProvider(const QVariantList& numbers);
    void setDataProvider(const QList<int>& numbers);
    // The selected number; 0 while the wheel is empty.
    int selectedNumber() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // Caps the wheel and its container by a fifth of the container's current height.
    void updateContainerHeight();
    // The cap for a container of the given height (raw pixels, not scaled).
    static int maximumWheelHeight(int containerHeight);

    QFrame* spinnerListsContainer;
    SpinnerList* numberSpinner;

signals:
    void changed();
};
