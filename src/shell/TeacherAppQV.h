#pragma once

#include <QWidget>

#include <memory>

class ScreenHost;
class TeacherAppContext;

// The application's root view: holds the one screen shown (loading, login or main) and,
// above it, the busy indicators of server commands and the popups. Creating it creates the
// wiring context, whose start-up shows the loading screen.
class TeacherAppQV : public QWidget {
    Q_OBJECT
public:
    static constexpr unsigned BACKGROUND = 0x8599E0;

    // The embedded font assets; the text helpers select them by their family names.
    static inline const QString YAHEI = QStringLiteral("TeacherAppQV_YAHEI");
    static inline const QString YAHEI_BOLD = QStringLiteral("TeacherAppQV_YAHEI_BOLD");
    static inline const QString ORVU_CHINESE_FONT = QStringLiteral("TeacherAppQV_ORVU_CHINESE_FONT");
    static inline const QString COMIC_SANS_BOLD = QStringLiteral("TeacherAppQV_COMIC_SANS_BOLD");

    // The view takes `size` before the context starts: the screen scale is read from it.
    explicit TeacherAppQV(const QSize& size, QWidget* parent = nullptr);
    ~TeacherAppQV() override;

    TeacherAppContext* teacherAppContext() const { return teacherAppContext_.get(); }
    ScreenHost& screens() const { return *screens_; }

protected:
    void onPreInit();

private:
    ScreenHost* screens_ = nullptr;
    std::unique_ptr<TeacherAppContext> teacherAppContext_;
};
