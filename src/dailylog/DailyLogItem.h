#pragma once

#include "dailylog/DailyLog.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;
class ImageButton;

// What a log looks like wherever it shows (the rows, the type list, the composer's bar).
namespace DailyLogLook {
// The message file's title of type n (empty when the file names none).
QString typeTitle(int type);
// The image-sheet picture of type n (empty outside 0 to 12).
QString typeIcon(int type);
// "(5日3月24年 14:07)" in Chinese from the server's date-time (in the device's zone), else
// "(" the server's text ")", or, on a device whose clock is not the server's, "(31-Dec-24 15:30)"
// in the device's zone.
QString dateText(const QString& datetime, const QString& datetimeFormatted);
// The first 100 characters and the more mark when longer; `shortened` tells which.
QString shortText(const QString& content, bool* shortened = nullptr);
}  // namespace DailyLogLook

// One log of the day list: type, classes, tagged children and teachers, text, attachments,
// poster and date, and for a published log its updates. The row changes nothing itself: its
// buttons call `onAction` (edit a draft, delete an own log of today without others' updates,
// add an update to a published log, edit a draft update) with the log and an update position.
class DailyLogItem : public QWidget {
    Q_OBJECT
public:
    enum class Action { Edit, Delete, NewUpdate, EditUpdate };
    explicit DailyLogItem(QWidget* parent = nullptr);

    void setTeacherId(int id) { teacherId_ = id; }
    void setToday(const QDate& today) { today_ = today; }
    // Builds the row anew for the log.
    void setLog(const DailyLog& log);
    const DailyLog& dailyLog() const { return log_; }

    // The rules of the row's buttons.
    static bool mayDelete(const DailyLog& log, int teacherId, const QDate& today);

    std::function<void(Action, const DailyLog&, int position)> onAction;

    ImageButton* deleteButton() const { return delete_; }
    ImageButton* updateButton() const { return update_; }
    ImageButton* editButton() const { return edit_; }
    QLabel* contentLabel() const { return content_; }
    int updateRows() const { return updateRows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    void grown();
    QWidget* updateRow(const DailyLogUpdate& update, int position);

    DailyLog log_;
    int teacherId_ = 0;
    QDate today_;
    QVBoxLayout* box_;
    QWidget* body_ = nullptr;
    QLabel* content_ = nullptr;
    ImageButton* delete_ = nullptr;
    ImageButton* update_ = nullptr;
    ImageButton* edit_ = nullptr;
    int updateRows_ = 0;
};
