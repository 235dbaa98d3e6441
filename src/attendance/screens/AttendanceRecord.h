#pragma once

#include "attendance/AttendanceRecords.h"
#include "classes/Teacher.h"
#include "classes/TeacherClass.h"
#include "view/ui/custom/base/ViewPanel.h"

#include "view/ui/custom/buttons/ImageButton.h"

#include <QDate>
#include <QPointer>

class ButtonIcon;
class ImageButton;
class QLabel;
class QVBoxLayout;
class SpriteButton;

// One log line of a record: its text (a temperature coloured by the fever rule), the photo
// of the person who picked the child up when there is one, and the delete button where the
// delete rule allows it (today, own log, or roles 1 and 3).
class AttendanceLogItem : public QWidget {
    Q_OBJECT
public:
    AttendanceLogItem(const AttendanceLog& log, const TeacherPtr& teacher, bool today, QWidget* parent = nullptr);

    const AttendanceLog& log() const { return log_; }
    QLabel* textLabel() const { return text_; }
    SpriteButton* deleteButton() const { return delete_; }
    QLabel* personPhoto() const { return person_; }

    // Raised with the log: DELETE_LOG for the teacher's own, TEMP_DELETE_LOG for another's.
    std::function<void(const QString& type, const AttendanceLog& log)> onDelete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AttendanceLog log_;
    QLabel* text_;
    QLabel* person_ = nullptr;
    SpriteButton* delete_ = nullptr;
};

// One child's record of one day (state 1): the date bar, the photo and name, on today the
// status, temperature, visual-check and remark buttons, and the day's logs, latest first.
class AttendanceRecord : public ViewPanel {
    Q_OBJECT
public:
    AttendanceRecord(ViewBase* view, QWidget* group, int state);

    void createHeader() override;
    void toggleAttendanceMode(const QString& mode = QStringLiteral("attendance"));

    void setCurrentSelectedDate(const QDate& date);
    QDate currentSelectedDate() const { return date_; }
    bool isToday() const { return dayText_ == todayText_; }
    void setTeacher(const TeacherPtr& teacher) { teacher_ = teacher; }
    void setCurrentClass(const TeacherClassPtr& teacherClass) { class_ = teacherClass; }
    void setAttendance(const AttendancePtr& record);
    const AttendancePtr& attendance() const { return record_; }

    QLabel* dateLabel() const { return dateLabel_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* photoBox() const { return photo_; }
    ButtonIcon* previousButton() const { return previous_; }
    ButtonIcon* nextButton() const { return next_; }
    // The buttons shown, in order, by their picture names.
    QStringList shownButtons() const;
    SpriteButton* button(const QString& slot) const;  // "status", "temp", "visual", "remark"
    QList<AttendanceLogItem*> logItems() const;
    // The words shown in place of the logs while the record has none.
    QLabel* noLogsNote() const { return noLogs_; }
    ImageButton* modeButton() const { return modeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setSlot(const QString& slot, const QString& picture, const QString& eventType, bool withRecord);

    AttendancePtr record_;
    TeacherPtr teacher_;
    TeacherClassPtr class_;
    QDate date_;
    QString dayText_;
    QString todayText_;
    QLabel* dateLabel_;
    ButtonIcon* previous_;
    ButtonIcon* next_;
    QLabel* photo_;
    QLabel* name_;
    QLabel* noLogs_;
    QWidget* buttons_;
    QWidget* logs_;
    QVBoxLayout* logLayout_;
    QString mode_ = QStringLiteral("attendance");  // the header shows the mode last set
    QPointer<ImageButton> modeButton_;
};
