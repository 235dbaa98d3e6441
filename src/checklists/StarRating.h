#pragma once

#include <QWidget>

#include <optional>

class QAbstractButton;
class QLabel;

// Three star buttons, numbered 1 to 3 from the left ("Starred" up to the score, "Starblank"
// after it), and under them the score's legend: a square of its colour and its text (none
// for 0). Every star can always be tapped.
class StarRating : public QWidget {
    Q_OBJECT
public:
    explicit StarRating(QWidget* parent = nullptr, double starScale = 1.4);
    // The buttons' pictures (empty, filled): "Starblank" and "Starred" unless set, "Like" and
    // "Liked" for hearts.
    void setPictures(const QString& empty, const QString& filled);
    void setScore(int score);
    int score() const { return score_; }
    // The score confirmed by the server, or the one whose save is under way: its stars then
    // refuse taps until it ended.
    void showScore(int confirmed, std::optional<int> underWay);
    bool saving() const { return saving_; }
    QAbstractButton* star(int number) const;  // 1..3
    bool starFilled(int number) const { return number <= score_; }
    QLabel* legend() const { return legendText_; }

signals:
    void starTapped(int number);

private:
    QAbstractButton* stars_[3] = {};
    QWidget* legendSquare_ = nullptr;
    QLabel* legendText_ = nullptr;
    double scale_;
    QString empty_ = QStringLiteral("Starblank");
    QString filled_ = QStringLiteral("Starred");
    int score_ = 0;
    bool saving_ = false;
};
