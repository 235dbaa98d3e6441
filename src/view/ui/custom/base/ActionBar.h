#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

// The bar above a view's content: navigation content on the left, title content in the
// middle, action content on the right. Content that is replaced is kept (hidden, owned by
// the bar) so the same buttons can be shown again.
class ActionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 COLOUR = 0x33CCCC;

    explicit ActionBar(QWidget* parent = nullptr);

    void setNavigationContent(const QList<QWidget*>& elements);
    void setTitleContent(QWidget* element);
    void setActionContent(const QList<QWidget*>& elements);

    QList<QWidget*> navigationContent() const;
    QWidget* titleContent() const;
    QList<QWidget*> actionContent() const;
    // Whether the action content reaches the bar's right edge (no end margin): for content
    // that is itself a tile of the bar's height, such as the home screen's photo.
    void setActionFlush(bool flush);

    // Takes the screen's new scale: its own spacing and the symbol buttons and module headers
    // it holds (shown or parked).
    void rescale();

private:
    void applyScale();
    void replace(QHBoxLayout* area, const QList<QWidget*>& elements);
    QList<QWidget*> elementsOf(QHBoxLayout* area) const;

    QHBoxLayout* row_;
    QHBoxLayout* navigation_;
    QHBoxLayout* title_;
    QHBoxLayout* action_;
    QWidget* parking_;
    bool flush_ = false;
};
