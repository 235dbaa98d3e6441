#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

// A child's comment on a checklist as the sheets show it: the heading (Label203), the text
// (plain, wrapping), a delete button and, right-aligned, the date and "(owner)".
class CommentBox : public QWidget {
    Q_OBJECT
public:
    CommentBox(const QString& text, const QString& date, const QString& owner, int width, QWidget* parent = nullptr);
    QLabel* textLabel() const { return text_; }
    QLabel* byLine() const { return by_; }
    QAbstractButton* deleteButton() const { return delete_; }

signals:
    void deleteTapped();

private:
    QLabel* text_;
    QLabel* by_;
    QAbstractButton* delete_;
};
