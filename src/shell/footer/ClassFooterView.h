#pragma once

#include "classes/TeacherClass.h"

#include <QPixmap>
#include <QWidget>

class QHBoxLayout;

// One picture icon of another class in the footer, 75 square; a tap raises
// ClassEvent::CLASS_SELECTED, bubbling, with its class.
class ClassFooterItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int SIDE = 75;  // design px

    explicit ClassFooterItem(QWidget* parent = nullptr);
    void setTeacherClass(const TeacherClassPtr& teacherClass);
    const TeacherClassPtr& teacherClass() const { return class_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TeacherClassPtr class_;
    bool loading_ = false;
};

// The class footer under the navigator: the selected class as a tab (picture and name), a
// centred row of icons of some other classes, and the pull-up handle at the right. The tab
// raises ClassEvent::CURRENT_CLASS_CLICKED on the footer, the handle
// ClassEvent::SHOW_CLASS_SELECTION; an icon's CLASS_SELECTED bubbles through it.
class ClassFooterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int HEIGHT = 75;      // design px
    static constexpr int TAB_WIDTH = 250;  // the tab image is 50 wider with its arrow
    static constexpr int ICON_GAP = 20;
    static constexpr int HANDLE_MARGIN = 10;

    explicit ClassFooterView(QWidget* parent = nullptr);

    void setCurrentClass(const TeacherClassPtr& teacherClass);
    const TeacherClassPtr& currentClass() const { return current_; }
    // The first columnCount() classes get an icon; null leaves the row empty.
    void setClasses(const std::optional<TeacherClassList>& classes);
    // How many icons fit: fixed when the footer is first laid out at a scale, 0 before.
    int columnCount() const { return columnCount_; }
    QList<ClassFooterItem*> items() const;

    QRect tabRect() const;
    QRect handleRect() const;
    QString tabName() const { return current_ ? current_->name : QString(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawPictures();
    void fillRow();
    void placeRow();

    TeacherClassPtr current_;
    std::optional<TeacherClassList> classes_;
    QList<ClassFooterItem*> items_;
    QPixmap tab_;
    QPixmap handle_;
    int columnCount_ = 0;
    double scale_ = 0;  // the scale the pictures were drawn at
};
