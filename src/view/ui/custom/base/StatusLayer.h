#pragma once

#include <QPointer>
#include <QWidget>

// A layer over a screen's content that shows one element centred, or filling the layer.
// Where it shows nothing it takes no taps, so the content below stays usable.
class StatusLayer : public QWidget {
    Q_OBJECT
public:
    explicit StatusLayer(QWidget* parent = nullptr);

    enum class Placement {
        Centred,          // at its size hint, centred; taps outside it pass through
        Fill,             // covers the whole layer and takes every tap there
        FillPassThrough,  // covers the whole layer; every tap passes through
    };
    // Takes ownership; the previous element is deleted.
    void setElement(QWidget* element, Placement placement = Placement::Centred);
    void clear();
    // Gives the element back (still a child of the layer) without deleting it.
    QWidget* take();
    QWidget* element() const { return element_; }
    // The widest an element may be (0: the layer's width).
    void setMaximumElementWidth(int pixels);

protected:
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    QPointer<QWidget> element_;
    Placement placement_ = Placement::Centred;
    int maxWidth_ = 0;
};
