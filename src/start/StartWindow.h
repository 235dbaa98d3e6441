#pragma once

#include <QWidget>

// The app's window. Until the app's root view is put into it, it paints the loading screen's
// picture (the app colour with the logo) itself; the root view then fills it.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(const QSize& size, QWidget* parent = nullptr);

    // Makes `content` (a child of this window) fill it from now on.
    void setContent(QWidget* content);
    bool hasPainted() const { return painted_; }
    // The user closed the window before it had content.
    bool closedEarly() const { return closedEarly_; }

Q_SIGNALS:
    // The window painted its first frame (emitted while painting it).
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* content_ = nullptr;
    bool painted_ = false;
    bool closedEarly_ = false;
};
