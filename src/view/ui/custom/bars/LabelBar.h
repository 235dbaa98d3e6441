#pragma once

#include <QWidget>

class ElidedLabel;

// A grey caption over a section of a form: 60 design px high, the text in the bold face.
class LabelBar : public QWidget {
    Q_OBJECT
public:
    // unusedFlag is accepted for the callers that pass it and changes nothing.
    explicit LabelBar(const QString& text = {}, const QString& align = QStringLiteral("left"), bool unusedFlag = true,
                      double fontSize = 24, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    ElidedLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ElidedLabel* label_;
};
