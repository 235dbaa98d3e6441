#pragma once

#include <QWidget>

// Plain text on at most maxLines lines (1 by default), wrapped at word boundaries (a word too
// long for a line anywhere), the last line cut off with an ellipsis when the text does not
// fit. Never reads the text as markup. Only the text's first OutsideText::SHOWN_CHARS
// characters are ever measured: no row shows more of a server's megabyte.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = {}, int maxLines = 1, QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);
    int maxLines() const { return maxLines_; }
    void setMaxLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return alignment_; }

    // The lines shown at the current width (the last one elided when the text is cut).
    QStringList shownLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maxLines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QStringList layoutLines(int width, bool* elided = nullptr) const;
    QString text_;
    QString laidOut_;  // what is measured: text_ cut to the shown length
    int maxLines_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};
