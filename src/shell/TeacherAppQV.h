#pragma once

#include "start/StartScreen.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class ScreenHost;
class TeacherAppContext;

// The application's root view: holds the one screen shown (loading, login or main) and,
// above it, the busy indicators of server commands and the popups. Creating it creates the
// wiring context, whose start-up shows the loading screen.
//
// The screen keeps the design's proportions: it is as large as the window allows by the
// screen scale's rule and centred in the window, the rest showing the app colour. When a
// resize changes the scale, the screen is built again at the new scale once the window has
// kept its size for a moment.
class TeacherAppQV : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned BACKGROUND = StartScreen::BACKGROUND;
    static constexpr QSize MINIMUM_SIZE = StartScreen::MINIMUM_SIZE;
    static constexpr int RESCALE_DELAY_MS = 150;

    // The embedded font assets; the text helpers select them by their family names.
    static const QString YAHEI;
    static const QString YAHEI_BOLD;
    static const QString ORVU_CHINESE_FONT;
    static const QString COMIC_SANS_BOLD;

    // The view takes `size` before the context starts: the screen scale is read from it.
    explicit TeacherAppQV(const QSize& size, QWidget* parent = nullptr);
    ~TeacherAppQV() override;

    TeacherAppContext* teacherAppContext() const { return teacherAppContext_.get(); }
    ScreenHost& screens() const { return *screens_; }

    // The screen's place in a window of `window` size: the design scaled by the screen
    // scale's rule (never below the minimum size's scale), centred.
    static QRect screenArea(const QSize& window);
    // Takes the scale of the window's current size now and builds the screen again at it
    // (what a resize does after its delay); emits rescaled().
    void rescale();

signals:
    void rescaled();

protected:
    void onPreInit();
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeScreens();

    ScreenHost* screens_ = nullptr;
    std::unique_ptr<TeacherAppContext> teacherAppContext_;
    QTimer rescaleTimer_;
};
