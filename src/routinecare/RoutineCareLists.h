#pragma once

#include "classes/Child.h"
#include "routinecare/Routine.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

// One record row: the author (a note: its time and author), the type icon, the lines of its
// type, the thumbnail when it has one (a tap asks for the full photo, ProfileEvent
// VIEW_FULL_PHOTO bubbling) and, on the teacher's own records of today, a delete button
// (CONFIRM_DELETE on the row). The teacher's own notes lie on pale yellow.
class RoutineCareItem : public QWidget {
    Q_OBJECT
public:
    explicit RoutineCareItem(QWidget* parent = nullptr);
    int userId = 0;
    bool isToday = false;
    void setData(const Routine& record);
    const Routine& data() const { return record_; }
    QWidget* deleteButton() const { return delete_; }
    QLabel* thumbnail() const { return thumb_; }
    QStringList lines() const;
    bool yellow() const { return yellow_; }
    QString iconName() const { return iconName_; }

    // The lines of a record (the main line's two parts joined by a blank).
    static QStringList linesOf(const Routine& record);
    static QString iconOf(const Routine& record);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Routine record_;
    QVBoxLayout* column_ = nullptr;
    QLabel* thumb_ = nullptr;
    QWidget* delete_ = nullptr;
    bool yellow_ = false;
    QString iconName_;
    QStringList lines_;
};

// The records of the shown day (or the grouped saves), one row each, or the empty text
// (sysMsg Text64). Raises on itself, bubbling: READ for each unread record it lists, and the
// rows' CONFIRM_DELETE.
class RoutineListsContainer : public QWidget {
    Q_OBJECT
public:
    explicit RoutineListsContainer(QWidget* parent = nullptr);
    int userId = 0;
    bool isToday = false;
    void setListItems(const std::optional<QList<Routine>>& items);
    void clearLists();
    QList<RoutineCareItem*> rows() const { return rows_; }
    bool showsEmptyText() const { return empty_ != nullptr; }

private:
    QVBoxLayout* box_;
    QList<RoutineCareItem*> rows_;
    QLabel* empty_ = nullptr;
};

// A child's row in the list of several children: photo and name and, when the child has a
// note today, the note as plain text with the link that opens the child's day (GET_LIST with
// the note, bubbling). The teacher's own note lies on pale yellow.
class RoutineCareNoteItem : public QWidget {
    Q_OBJECT
public:
    RoutineCareNoteItem(const ChildPtr& child, const std::optional<Routine>& note, int userId, QWidget* parent = nullptr);
    const ChildPtr& child() const { return child_; }
    const std::optional<Routine>& noteRoutine() const { return note_; }
    QLabel* noteLabel() const { return noteLabel_; }
    QLabel* nameLabel() const { return name_; }
    bool yellow() const { return yellow_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChildPtr child_;
    std::optional<Routine> note_;
    QLabel* photo_;
    QLabel* name_;
    QLabel* noteLabel_ = nullptr;
    bool yellow_ = false;
};
