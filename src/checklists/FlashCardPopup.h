#pragma once

#include <QPointer>

#include <functional>

#include "framework/Event.h"
#include "view/ui/custom/popups/PopUpBase.h"

#include <QPoint>

// What the flash card tells its opener, on the card.
class FlashCardEvent : public Event {
public:
    static const QString CLOSE;
    static const QString PREVIOUS_ITEM;
    static const QString NEXT_ITEM;
    using Event::Event;
};

// One item's text on a white card over the whole screen, turned a quarter turn counter-
// clockwise, lines at most 95% of the card's height long. A swipe towards the bottom edge
// raises NEXT_ITEM, towards the top PREVIOUS_ITEM (sideways swipes do nothing); a double tap
// closes it. However it closes (double tap, the back key, its owner going away) it raises
// CLOSE once, so an opener that tracks it always learns it is gone.
class FlashCardPopup : public PopUpBase {
    Q_OBJECT
public:
    // size in design pixels (times the screen scale); alignment "center" or "left".
    FlashCardPopup(const QString& fontFamily, int size, const QString& alignment = QStringLiteral("center"),
                   QWidget* parent = nullptr);
    ~FlashCardPopup() override;

    // Opens a card with the text over the owner's window, held in `slot` until it closes
    // (a card already open stays); a swipe calls `previous` or `next`, when given.
    static void openFor(QWidget* owner, QPointer<FlashCardPopup>& slot, const QString& fontFamily, int size, const QString& text,
                        const QString& alignment = QStringLiteral("center"), std::function<void()> previous = {},
                        std::function<void()> next = {});

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setFontSize(int size);
    int fontPixelSize() const { return font_.pixelSize(); }
    const QFont& cardFont() const { return font_; }
    // The longest line, 95% of the card's height, fixed when the card is first placed.
    int maxLineWidth() const { return maxLine_; }

    // A drag of at least this many pixels along the screen's height is a swipe.
    static constexpr int SWIPE_DISTANCE = 40;

protected:
    void place() override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The back key closes the card before the app's own back handling sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeCard();
    void raiseClose();

    QString text_;
    QFont font_;
    int designSize_;
    Qt::Alignment align_;
    int maxLine_ = 0;
    QPoint pressAt_;
    bool pressed_ = false;
    bool closeRaised_ = false;
    bool filtering_ = false;
};
