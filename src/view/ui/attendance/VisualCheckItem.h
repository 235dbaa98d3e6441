#pragma once

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;

// One row of the visual check list: a check box and the check's title over the full width,
// with a separator along the bottom. A tap anywhere on the row flips the tick once and raises
// AttendanceWidgetEvent::SELECT_VISUAL_CHECK_ITEM on the row.
class VisualCheckItem : public QWidget {
    Q_OBJECT
public:
    enum class Form { Normal, Compact, Medium };

    explicit VisualCheckItem(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    // The compact form (the visual check screen's) and the medium form.
    void setAdjust(bool on);
    void setAdjustMedium(bool on);
    Form form() const;

    // Sizes of the current form, in screen pixels.
    struct Sizes {
        int height;
        int textSize;
        int margin;
        int gap;
        int checkBox;
    };
    static Sizes sizesFor(Form form);

    QCheckBox* checkBox() const { return box_; }
    QLabel* titleLabel() const { return title_; }

    static constexpr double CHECK_BOX = 40;  // design size of the normal check box
    static constexpr quint32 SEPARATOR_COLOUR = 0xCCCCCC;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void applyForm();

    QHBoxLayout* row_;
    QCheckBox* box_;
    QLabel* title_;
    bool selected_ = false;
    bool adjust_ = false;
    bool adjustMedium_ = false;
};
