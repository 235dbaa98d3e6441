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
};
