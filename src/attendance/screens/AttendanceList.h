#pragma once

#include "attendance/AttendanceRecords.h"
#include "attendance/screens/AttendanceRules.h"
#include "classes/TeacherClass.h"
#include "view/ui/custom/base/ViewPanel.h"

#include "view/ui/custom/buttons/ImageButton.h"

#include <QDate>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class ButtonIcon;
class ImageButton;
class LazyLoadingList;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class SpriteButton;

// One row of the day's list: photo, name, status, temperature, visual check and remark of a
// record. Editable exactly when its day is the device's day; on an earlier day only the photo
// and the name react (VIEW_RECORD), the other parts show still pictures at half opacity.
class AttendanceItem : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceItem(QWidget* parent = nullptr);

    // The record and whether its day can be changed, and the row's place (for the shading).
    void setAttendance(const AttendancePtr& record, bool editable, int index);
    const AttendancePtr& attendance() const { return record_; }
    bool editable() const { return editable_; }
    bool isShaded() const { return shaded_; }

    // Raised with the row's record (the list passes it on).
    std::function<void(const QString& type, const AttendancePtr& record)> onEvent;

    QLabel* photoBox() const { return photo_; }
    QLabel* nameLabel() const { return name_; }
    QWidget* statusCell() const { return status_; }
    QWidget* temperatureCell() const { return temp_; }
    QWidget* visualCheckCell() const { return visual_; }
    QWidget* remarkCell() const { return remark_; }
    // The picture name a cell shows ("" for an empty cell), for the tests and the tools.
    QString cellPicture(QWidget* cell) const;

    static constexpr double ROW_HEIGHT = 110;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCell(QWidget* cell, const QString& base, const QString& eventType);
    void fillText(QWidget* cell, const QString& text, const std::optional<quint32>& colour, const QString& eventType);
    void clearCell(QWidget* cell);

    AttendancePtr record_;
    bool editable_ = false;
    bool shaded_ = false;
    QLabel* photo_;
    QLabel* name_;
    QWidget* status_;
    QWidget* temp_;
    QWidget* visual_;
    QWidget* remark_;
};

// The day's list of the class (state 0): a date bar with the day steps and the refresh
// button, the count of children present, sortable columns and one row per record.
class AttendanceList : public ViewPanel {
    Q_OBJECT
public:
    AttendanceList(ViewBase* view, QWidget* group, int state);

    // The header shows the mode last set (attendance until then), each time it is built.
    void createHeader() override;
    void rescale() override;
    void toggleAttendanceMode(const QString& mode = QStringLiteral("attendance"));

    // The records, kept by reference: sorting reorders them in place. Null or empty: none.
    void setAttendances(std::optional<QList<AttendancePtr>>* records);
    void setCurrentSelectedDate(const QDate& date);
    QDate currentSelectedDate() const { return date_; }
    QString dayText() const { return dayText_; }
    QString todayText() const { return todayText_; }
    bool isToday() const { return dayText_ == todayText_; }
    void setCurrentClass(const TeacherClassPtr& teacherClass) { class_ = teacherClass; }
    void manageReloadButton(bool alert);
    bool reloadAlert() const { return reloadAlert_; }
    // A line above the rows, such as why the server's day could not be had; none when empty.
    void showNotice(const QString& text);
    // presentCount to 0 and no rows.
    void resetRows();
    void scrollToTop();
    void sortBy(AttendanceRules::Column column);

    int presentCount = 0;
    int rowCount() const;
    AttendancePtr recordAt(int index) const;
    // The row widget of `index` (scrolled into view first).
    AttendanceItem* rowAt(int index);
    QLabel* countLabel() const { return count_; }
    QLabel* dateLabel() const { return dateLabel_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* noticeLabel() const { return notice_; }
    QWidget* columnHeader() const { return columns_; }
    QWidget* columnTitle(AttendanceRules::Column column) const;
    ButtonIcon* previousButton() const { return previous_; }
    ButtonIcon* nextButton() const { return next_; }
    ButtonIcon* refreshButton() const { return refresh_; }
    ImageButton* modeButton() const { return modeButton_; }
    LazyLoadingList* rowList() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void raiseRow(const QString& type, const AttendancePtr& record);

    std::optional<QList<AttendancePtr>>* records_ = nullptr;
    QDate date_;
    QString dayText_;
    QString todayText_;
    TeacherClassPtr class_;
    std::array<bool, 5> sortFlags_{};
    bool reloadAlert_ = false;
    QHBoxLayout* barRow_;
    QSpacerItem* barGap_;
    QLabel* dateLabel_;
    ButtonIcon* previous_;
    ButtonIcon* next_;
    ButtonIcon* refresh_;
    QWidget* columns_;
    QLabel* count_;
    std::array<QLabel*, 5> titles_{};
    LazyLoadingList* rows_;
    QLabel* message_;
    QLabel* notice_;
    QString mode_ = QStringLiteral("attendance");
    QPointer<ImageButton> modeButton_;
};
