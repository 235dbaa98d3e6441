#pragma once

#include <QColor>
#include <QHash>
#include <QPoint>
#include <QWidget>

class QTextBrowser;
class QTimer;

// Read-only rich text of a posted item (news, message, announcement, event, daily log).
// The text is escaped first, so nothing the author typed becomes markup; then web and e-mail
// addresses become links, "#" at a line's start a bullet and *text* bold. Dates can become
// links that add a calendar entry. Links open only for http, https and mailto targets. With
// copying on, holding a finger still on the text for 100 ms copies it all.
// Server text can be very long and unbroken: runs without a break get break chances every
// few characters, and only the first SHOWN_CHARS characters are laid out, with a link at the
// end that shows as many more each time.
class TextDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int COPY_HOLD_MS = 100;
    static constexpr int SHOWN_CHARS = 8000;
    static constexpr int RUN_BREAK_CHARS = 40;
    static const QString MORE_LINK;
    static const QString CALENDAR_LINK_PREFIX;

    // fontSize and padding in pixels (callers pass design values times the scale).
    explicit TextDisplay(int fontSize, bool copyEnabled = false, int padding = 0, const QColor& colour = Qt::black,
                         QWidget* parent = nullptr);

    void setText(const QString& text);
    // The text with its dates as calendar links (addCalendarLink), marked up and laid out once.
    void setText(const QString& text, const QString& calendarTitle);
    int fontSize() const { return fontSize_; }  // in pixels
    // The marked-up text last shown.
    const QString& markup() const { return markup_; }
    // Whether part of the text is not shown yet; showMore() shows the next part.
    bool hasMore() const { return shownChars_ < text_.size(); }
    void showMore();
    // Turns the first occurrence of each date of the text into a link that adds an entry
    // titled `title` on that date to the device calendar.
    void addCalendarLink(const QString& title);
    // An empty field with the same look; calendar links are gone.
    void clear();

    QTextBrowser* field() const { return field_; }
    // What a tap on a link with this target does: true when it may be opened at all.
    static bool isOpenableLink(const QString& href);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeField();
    void applyFont();
    void markUpShownPart();
    void linkDates(const QString& title);
    void showMarkup();
    void layoutField();
    void activateLink(const QString& href);
    bool onPadding(const QMouseEvent* event) const;
    // Pointer handling shared by the field and the padding around it; positions are global.
    void pointerPressed(const QPoint& global, const QString& href);
    void pointerMoved(const QPoint& global);
    void pointerReleased(const QPoint& global, const QString& href);
    void stopPress();
    void copyAll();

    int fontSize_;
    bool copyEnabled_;
    int padding_;
    QColor colour_;
    QString text_;  // as given
    qsizetype shownChars_ = 0;
    QString markup_;  // of the shown part
    QTextBrowser* field_ = nullptr;
    bool calendarLinks_ = false;
    QString calendarTitle_;

    QTimer* holdTimer_ = nullptr;
    bool pressing_ = false;
    QPoint pressPoint_;
    QString pressedHref_;
    bool linkPressed_ = false;
    // Heights by width of the text shown: a layout pass asks for the same widths again.
    mutable QHash<int, int> heights_;
};
