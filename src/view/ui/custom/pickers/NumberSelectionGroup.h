#pragma once

#include <QWidget>

class QLabel;
class NumberPicker;

// A bold caption above a number wheel, e.g. how many words a review takes.
class NumberSelectionGroup : public QWidget {
    Q_OBJECT
public:
    NumberSelectionGroup(const QString& caption, const QList<int>& numbers, QWidget* parent = nullptr);

    int selectedNumber() const;
    int selectedIndex() const;
    void setSelectedIndex(int index);

    QLabel* caption() const { return caption_; }
    NumberPicker* picker() const { return picker_; }

signals:
    void changed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* caption_;
    NumberPicker* picker_;
    bool created_ = false;
};
