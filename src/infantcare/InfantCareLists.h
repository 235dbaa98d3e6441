#pragma once

#include "classes/Child.h"
#include "infantcare/InfantCare.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

// One record row of a day: the author (a note: its time and author), the category icon, the
// lines of its category, the photo thumbnail or, for a poop, the texture icon, and, on the
// teacher's own records of today, a delete button (PROCESS_DELETE, bubbling). The teacher's
// own notes lie on pale yellow.
class InfantCareItem : public QWidget {
    Q_OBJECT
public:
    explicit InfantCareItem(QWidget* parent = nullptr);
    int userId = 0;
    bool isToday = false;
    void setData(const InfantCare& record);
    const InfantCare& infantCare() const { return record_; }
    QWidget* deleteButton() const { return delete_; }
    QWidget* thumbnail() const { return thumb_; }
    const QStringList& lines() const { return lines_; }
    const QString& topLine() const { return top_; }
    const QString& textureIcon() const { return texture_; }
    bool yellow() const { return yellow_; }

    // The lines of a record (the main line's two parts joined), and its category icon.
    static QStringList linesOf(const InfantCare& record);
    static QString iconOf(const QString& category);
    // The texts of the coded values ("" for a code outside the tables).
    static QString codeText(const QString& field, const QString& code);
    static QString textureIconOf(const QString& texture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InfantCare record_;
    QWidget* thumb_ = nullptr;
    QWidget* delete_ = nullptr;
    QString top_;
    QString texture_;
    QStringList lines_;
    bool yellow_ = false;
};

// One child's row of the home summary: the photo and name, the parents' three home times when
// all three came, and the first of the child's notes of the day as plain text with its "more"
// link (SHOW_CHILD_NOTES with the home record). Pale yellow when that note is the teacher's.
class InfantCareHomeItem : public QWidget {
    Q_OBJECT
public:
    InfantCareHomeItem(const ChildPtr& child, const InfantCare& home, int userId, QWidget* parent = nullptr);
    const ChildPtr& child() const { return child_; }
    const InfantCare& home() const { return home_; }
    QLabel* noteLabel() const { return note_; }
    QLabel* nameLabel() const { return name_; }
    QStringList timeLines() const;
    bool yellow() const { return yellow_; }

    // True when the home record holds something to show beside the child.
    static bool hasContent(const InfantCare& home);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChildPtr child_;
    InfantCare home_;
    QLabel* photo_;
    QLabel* name_;
    QLabel* note_ = nullptr;
    QList<QLabel*> times_;
    bool yellow_ = false;
};

// The records of a day, one row each (day mode), or one row per child with its home record
// (home mode, `children` given), or the no-records line. Day mode raises READ (bubbling) for
// each unread record it lists; home mode empties itself on a row's note tap and raises
// GET_INFANT_CARE (bubbling) with the home record.
class InfantCareListContainer : public QWidget {
    Q_OBJECT
public:
    explicit InfantCareListContainer(QWidget* parent = nullptr);
    int userId = 0;
    bool isToday = false;
    std::optional<ChildList> children;
    void setItems(const std::optional<QList<InfantCare>>& items);
    void clearLists();
    QList<InfantCareItem*> rows() const { return rows_; }
    QList<InfantCareHomeItem*> homeRows() const { return homeRows_; }
    bool showsEmptyText() const { return empty_ != nullptr; }

private:
    QVBoxLayout* box_;
    QList<InfantCareItem*> rows_;
    QList<InfantCareHomeItem*> homeRows_;
    QLabel* empty_ = nullptr;
};

// The record screen's summary page: with children, their home records; without, every record
// of the day but the home record; in a scroller under a grey rule.
class InfantCareSummaryContainer : public QWidget {
    Q_OBJECT
public:
    explicit InfantCareSummaryContainer(QWidget* parent = nullptr);
    void setUserId(int id) { list_->userId = id; }
    void setIsToday(bool on) { list_->isToday = on; }
    void setChildren(const std::optional<ChildList>& children) { list_->children = children; }
    void setItems(const std::optional<QList<InfantCare>>& items);
    InfantCareListContainer* list() const { return list_; }

private:
    InfantCareListContainer* list_;
};
