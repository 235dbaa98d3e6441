/*
 * Declares a graphics item that shows a themed book one page at a time, along with the event type
 * that carries its news. A host passes in an Options struct and the shared services, listens
 * through events(), and can drive the view with the same press methods that serve the buttons. The
 * accessors expose the page held in current_ and layer_; a page still on its way sits in loading_
 * and loadingLayer_ and has no accessor. Downloads and the page delay are held by owning pointers,
 * so they end with the view at the latest.
 */
#pragma once

#include "framework/Event.h"
#include "framework/EventDispatcher.h"
#include "animation/FrameClock.h"
#include "players/PlayerServices.h"
#include "players/WorkXml.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
namespace anim {
class FrameClock;
}

namespace orvu {

class Button;
class Label;
class OrvuSpriteBitmap;
class Spinner;

namespace book {
class PageTemplate;
class Theme;
class ThemeContent;
}

// One class serves all the type constants below: paths and message are both empty unless the
// sender supplies them, so a listener should look at the type before relying on either.
class PlayViewEvent : public Event {
public:
    static const QString DECRYPT_PAGE;
    static const QString PAGE_LOAD_START;
    static const QString PAGE_LOAD_COMPLETE;
    static const QString PAGE_LOAD_FAILED;
    static const QString SOUND_PLAY_COMPLETE;
    static const QString EXIT;
    static const QString PLAY_NARRATION;
    static const QString INIT_PLAY_RECORDING;
    static const QString ENABLE_UI;

    explicit PlayViewEvent(const QString& type, QStringList paths = {}, QString message = {})
        : Event(type), paths(std::move(paths)), message(std::move(message))
    {
    }
    QStringList paths;
    QString message;
};

// A theme book, page by page, on a 1280 x 800 board fitted into the space it is given: each
// page's narration (or the child's recording of it) plays, and the navigation stays locked
// until the page has played. It starts when it joins the stage (outside editor mode) and lets
// everything go on its first removal; nothing that arrives later reaches it.
class OrvuBookPlayView : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 800;

    // The defaults let a host set only what differs. The view keeps its own copy in options_, so
    // changing the host's struct after construction has no effect; the two path setters below
    // write to that copy instead.
    struct Options {
        QString workUrl;        // empty: the theme alone, without recordings
        QString themeBase;      // theme and page descriptions; outside editor mode every page file
        QString recordingBase;  // the child's recordings
        QString themeUrl;       // empty: themeBase + the work's theme code + ".xml"
        bool isEditor = false;
        bool isClose = true;
        bool isFooterText = false;
        QString footerText;
        bool pageMode = false;
        double width = DEFAULT_WIDTH;
        double height = DEFAULT_HEIGHT;
    };

    OrvuBookPlayView(Options options, const PlayerServices& services, anim::FrameClock* frames = nullptr,
                     QGraphicsItem* parent = nullptr);
    ~OrvuBookPlayView() override;

    EventDispatcher& events() { return events_; }
    // Hides QGraphicsItem::scale(), which is not virtual. A call through a QGraphicsItem pointer
    // therefore returns the item's own scale property, while a call through this class returns
    // scale_.
    double scale() const { return scale_; }

    // Only stores the address: no load starts here, so the new value counts from the next time
    // options_ is read.
    void setWorkPath(const QString& url) { options_.workUrl = url; }
    void setRecordingPath(const QString& url) { options_.recordingBase = url; }
    const book::Theme* theme() const { return theme_; }
    const book::ThemeContent* currentThemeContent() const { return current_; }
    void setEnableButtons(bool enabled);

    void start();
    void loadTemplate();
    void stopNarration();
    void checkPageControls();
    void showSpinner();
    void hideSpinner();

    // The controls, for the host's tests: nullptr when the sheet lacks the symbol.
    Button* speakerButton() const { return speaker_; }
    Button* startButton() const { return start_; }
    Button* previousButton() const { return previous_; }
    Button* nextButton() const { return next_; }
    Button* endButton() const { return end_; }
    Button* replayButton() const { return replay_; }
    Button* quitButton() const { return quit_; }
    Spinner* spinner() const { return spinner_; }
    book::PageTemplate* pageTemplate() const { return layer_; }
    int pageNo() const { return pageNo_; }
    QString pageCounterText() const;
    QString footer() const;
    bool isReleased() const { return released_; }
    // True for as long as the clock call is held, whatever count is left in delayLeft_.
    bool delayRunning() const { return bool(delayCall_); }

    // The buttons' actions.
    void pressStart();
    void pressEnd();
    void pressNext();
    void pressPrevious();
    void pressReplay();
    void pressSpeaker();
    void pressQuit();

    // The view draws nothing itself and reports an empty area; all that is seen comes from child
    // items, which Qt paints by their own bounds.
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void buildBoard();
    // The action is a pointer to a member without arguments, the shape of the press methods, so a
    // click and a direct call from the host can run the same code.
    Button* addButton(const QString& symbol, double x, double y, void (OrvuBookPlayView::*action)());
    void loadTheme(const QString& url);
    void onThemeLoaded();
    void loadPage(int n);
    void afterDescription();
    void onLayerLoaded();
    void onLayerFailed(const QString& message);
    void defaultPlay();
    void delayTick();
    void pagePlayed();
    void updateCounter();
    void release();
    int entryCount() const;
    QList<QGraphicsObject*> controls() const;

    Options options_;
    PlayerServices services_;
    // Clears itself when the clock is destroyed, and the constructor also accepts no clock, so
    // test it before each use.
    QPointer<anim::FrameClock> frames_;
    // Members are initialised in the order declared, so this one must stay below options_ if its
    // starting value is to be worked out from the width and height there.
    double scale_;
    EventDispatcher events_;

    bool built_ = false;
    bool released_ = false;
    QString graphicsBase_, soundBase_, videoBase_;
    std::unique_ptr<Fetch> workFetch_;
    std::optional<XmlElement> work_;
    // This and the other plain pointers below do not clear themselves when their object is
    // deleted, so whoever deletes one must reset it too.
    book::Theme* theme_ = nullptr;
    int pageNo_ = 0;
    book::ThemeContent* loading_ = nullptr;
    book::ThemeContent* current_ = nullptr;
    book::PageTemplate* layer_ = nullptr;
    book::PageTemplate* loadingLayer_ = nullptr;
    book::PageTemplate* failedLayer_ = nullptr;
    std::unique_ptr<ClockCall> delayCall_;
    int delayLeft_ = 0;
    bool awaitingSound_ = false;

    QGraphicsRectItem* board_ = nullptr;
    QGraphicsRectItem* pageMask_ = nullptr;
    QGraphicsItem* counter_ = nullptr;
    QGraphicsSimpleTextItem* counterNo_ = nullptr;
    QGraphicsSimpleTextItem* counterCount_ = nullptr;
    QGraphicsSimpleTextItem* footer_ = nullptr;
    Button* speaker_ = nullptr;
    Button* start_ = nullptr;
    Button* previous_ = nullptr;
    Button* next_ = nullptr;
    Button* end_ = nullptr;
    Button* replay_ = nullptr;
    Button* quit_ = nullptr;
    Spinner* spinner_ = nullptr;
};

}  // namespace orvu
