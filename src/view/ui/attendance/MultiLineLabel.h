#pragma once

#include <QLabel>
#include <QTimer>

// A wrapping plain-text label. Held for one second without moving, it raises
// ShareTextEvent::COPY with its text on itself (not on its parents).
class MultiLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit MultiLineLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The font family; the regular app font when never set.
    void setFontName(const QString& family);
    // Design size.
    void setFontSize(double designSize);
    // The same inner margin on all four sides, in design pixels.
    void setPadding(double designPadding);

    // The hold runs as two ticks of this length.
    static constexpr int TICK_MS = 500;
    bool holding() const { return hold_.isActive(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void applyFont();
    void stopHold();

    QString family_;
    double size_ = 22;
    QTimer hold_;
    int ticks_ = 0;
};
