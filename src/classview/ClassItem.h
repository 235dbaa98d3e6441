#pragma once

#include "classes/TeacherClass.h"

#include <QWidget>

// The square tile of one class: its icon above its name, a selection tint, and a red count
// badge in the top-right corner while the count is not 0. A tap toggles the tint and raises
// ClassEvent::CLASS_SELECTED, bubbling, with the class; a tap on the badge itself does
// nothing, and neither does a tap on the tile of the default class.
class ClassItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int BADGE_SIDE = 50;  // design px
    static constexpr unsigned BADGE_COLOUR = 0xFF0000;
    static constexpr unsigned YELLOW_TINT = 0xFFDF7D;

    explicit ClassItem(QWidget* parent = nullptr);

    void setTeacherClass(const TeacherClassPtr& teacherClass);
    const TeacherClassPtr& teacherClass() const { return class_; }
    // Starts selected when the class's id is among these.
    void setSelectedClassList(const TeacherClassList& list);
    void setDefaultClass(const TeacherClassPtr& teacherClass) { defaultClass_ = teacherClass; }
    bool isSelected() const { return selected_; }
    void setSelected(bool on);
    void setHighlightToYellow();
    // Stores the count in the class's itemCount and shows it: 0 removes the badge.
    void updateItemCount(int count);

    // What the tile shows, for the grid and tests.
    bool showsBadge() const { return class_ && class_->itemCount != 0; }
    QRect badgeRect() const;
    QColor tintColour() const { return tint_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build();

    TeacherClassPtr class_;
    TeacherClassPtr defaultClass_;
    bool selected_ = false;
    bool built_ = false;
    QColor tint_;
};
