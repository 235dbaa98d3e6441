#pragma once

#include <QLabel>
#include <QString>

// A word-wrapped label that keeps what it measured. A layout asks a label for its height at a
// width again and again while it sizes a row, and QLabel lays its whole text out anew each
// time (rich text in a fresh document pass); rows of a list repeat many texts (a caption and
// a class name, a type's title). So the sizes are kept, shared by every label of the same
// text, font, format, wrapping, alignment and margins, and hold until one of them changes.
class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    explicit MeasuredLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
};
