#pragma once

#include <QWidget>

class ElidedLabel;
class QHBoxLayout;
class QVBoxLayout;

// The frame of a row in the lists of posted items and authorised persons: 150 design px
// high, a title in the accent colour over a date line, an optional button column at the
// right, a thin line along the bottom, the bold face for unread items, a white background,
// and a darker one for the rows the list chooses.
class InboxContentBase : public QWidget {
    Q_OBJECT
public:
    // customContent: no title or date; the subclass builds its own content in hGroup.
    explicit InboxContentBase(bool customContent = false, QWidget* parent = nullptr);

    int no = 0;

    // true: the bold face for every text of the row; false: the regular face.
    void setRead(bool unreadFace);
    void setToDark();
    void setToNormal();
    bool isDark() const { return dark_ != nullptr; }

    ElidedLabel* titleLabelWidget() const { return titleLabel; }
    ElidedLabel* dateLabelWidget() const { return dateLabel; }
    QWidget* outerColumn() const { return outer_; }
    QWidget* buttonArea() const { return buttonArea_; }
    QWidget* bottomLine() const { return line_; }
    QWidget* darkBackground() const { return dark_; }

    QSize sizeHint() const override;

protected:
    // A button or status picture in the button area (all at its top left).
    void addButton(QWidget* element);
    void removeButton(QWidget* element);

    void resizeEvent(QResizeEvent*) override;

    const double SCALE;
    QHBoxLayout* hGroup;
    QVBoxLayout* vGroup = nullptr;
    ElidedLabel* titleLabel = nullptr;
    ElidedLabel* dateLabel = nullptr;

private:
    void fitButtonArea();
    QWidget* outer_;
    QWidget* buttonColumn_ = nullptr;
    QWidget* buttonArea_ = nullptr;
    QWidget* dark_ = nullptr;
    QWidget* line_;
};
