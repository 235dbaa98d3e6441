#pragma once

#include <QStringList>
#include <QWidget>

// The app's window. Until the app's root view is put into it, it paints the loading screen's
// picture (the app colour with the logo) itself; the root view then fills it.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(const QSize& size, QWidget* parent = nullptr);

    // Makes `content` (a child of this window) fill it from now on; the logos the window
    // painted until then are let go from the pixmap cache (the content took its own copy).
    void setContent(QWidget* content);
    bool hasPainted() const { return painted_; }
    // The user closed the window before it had content.
    bool closedEarly() const { return closedEarly_; }

signals:
    // The window painted its first frame (emitted while painting it).
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* content_ = nullptr;
    // Kept in the window, not in the start-up program's list: the app's code runs setContent.
    QStringList paintedLogos_;
    bool painted_ = false;
    bool closedEarly_ = false;
};
