#pragma once

#include <QWidget>

class ElidedLabel;

// The coloured heading of a detail screen: the item's title (two lines at most) and, under
// it, "(" + the dated line + ")".
class SubHeaderBar : public QWidget {
    Q_OBJECT
public:
    explicit SubHeaderBar(const QString& moduleType, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Used by the next setDate only.
    void setIsEditable(bool editable) { editable_ = editable; }
    // A server date-time text.
    void setDate(const QString& dateText);
    void clear();

    ElidedLabel* titleLabel() const { return title_; }
    ElidedLabel* dateLabel() const { return date_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString moduleType_;
    bool editable_ = false;
    ElidedLabel* title_;
    ElidedLabel* date_;
};
