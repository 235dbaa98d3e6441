#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

// A labelled millilitre input: digits and points only, the unit after it. `changed` on the
// user's edits only.
class InfantCareMLGroup : public QWidget {
    Q_OBJECT
public:
    explicit InfantCareMLGroup(const QString& label, QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
    QLineEdit* input() const { return input_; }

signals:
    void changed();

private:
    QLineEdit* input_;
};
