#pragma once

#include <QWidget>

class QLabel;
class Spinner;

// A black bar, 50 design pixels high, with a white spinner and a text, shown at the top of a
// screen's content while uploads run in the background. It turns as soon as it is built;
// built for one showing: take it away with remove().
class SpinnerBar : public QWidget {
    Q_OBJECT
public:
    explicit SpinnerBar(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    Spinner* spinner() const { return spinner_; }

    // Stops and cleans the spinner and deletes the bar later.
    void remove();

protected:
    bool event(QEvent* e) override;

private:
    Spinner* spinner_;
    QLabel* label_;
};
