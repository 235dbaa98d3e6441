#pragma once

#include <QPointer>
#include <QWidget>

// A layer over a screen's content that shows one element centred, or filling the layer.
// Where it shows nothing it takes no taps, so the content below stays usable.
class StatusLayer : public QWidget {
    Q_OBJECT
public:
    explicit StatusLayer(QWidget* parent = nullptr);

    // Takes ownership; the previous element is deleted. fill: the element covers the whole
    // layer and takes every tap there.
    void setElement(QWidget* element, bool fill = false);
    void clear();
    QWidget* element() const { return element_; }
    // The widest an element may be (0: the layer's width).
    void setMaximumElementWidth(int pixels);

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QPointer<QWidget> element_;
    bool fill_ = false;
    int maxWidth_ = 0;
};
