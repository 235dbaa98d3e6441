#pragma once

#include "animation/FrameClock.h"
#include "players/PlayerServices.h"
#include "players/WorkXml.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

#include <memory>
#include <optional>

class QGraphicsRectItem;
namespace anim {
class Clip;
}

namespace orvu {

class Button;
class Spinner;
class OrvuSpriteBitmap;

// One object of a page: it loads its animation and places and sizes it about its anchor.
class ObjectLoader : public QGraphicsObject {
    Q_OBJECT
public:
    ObjectLoader(const XmlElement& item, QString resourceUrl, QString playerType, const PlayerServices& services,
                 anim::FrameClock* frames, QGraphicsItem* parent);
    ~ObjectLoader() override;
    void load();
    anim::Clip* content() const { return clip_; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

signals:
    // The object is shown; large: a workshop object stretched to the page's content size.
    void placed(bool large);

private:
    XmlElement item_;
    QString resourceUrl_, playerType_;
    PlayerServices services_;
    QPointer<anim::FrameClock> frames_;
    std::unique_ptr<Fetch> fetch_;
    anim::Clip* clip_ = nullptr;
};

// A child's card ("tessel"), mail ("postelo") or workshop work: each page's texts and objects
// on a 640 x 480 board fitted into the space it is given, its narration and a background
// sound that ducks under it; a workshop adds page buttons with previous and next. On an
// English device the work's text first goes through the conversion service, and only to the
// configured content host. Where the device prints, a print button prints the page as shown.
class ZPKPlayer : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int DEFAULT_WIDTH = 640;
    static constexpr int DEFAULT_HEIGHT = 480;
    static constexpr int WORKSHOP_CONTENT_X = 10;
    static constexpr int WORKSHOP_CONTENT_Y = 10;
    static constexpr int WORKSHOP_CONTENT_MAX_WIDTH = 500;
    static constexpr int WORKSHOP_CONTENT_MAX_HEIGHT = 350;
    static const QString POSTELO;
    static const QString TESSEL;
    static const QString WORKSHOP;
    // How long the conversion service may take.
    static constexpr int CONVERT_TIMEOUT_MS = 15000;
    static constexpr double DUCKED_VOLUME = 0.2;

    ZPKPlayer(QString workUrl, QString resourceUrl, QString audioUrl, QString convertUrl, bool enablePrinting, double width,
              double height, const PlayerServices& services, anim::FrameClock* frames = nullptr, QGraphicsItem* parent = nullptr);
    ~ZPKPlayer() override;

    void setChildName(const QString& name) { childName_ = name; }
    double scale() const { return scale_; }
    // The print button's scale: the fit of a 1280 x 800 board.
    double buttonsScale() const { return buttonsScale_; }

    // For the host's tests.
    QString playerType() const { return playerType_; }
    int pageIndex() const { return pageIndex_; }
    int pageCount() const { return int(pages_.size()); }
    Spinner* spinner() const { return spinner_; }
    QGraphicsItem* pageContainer() const { return content_; }
    Button* pageButton(int number) const;
    Button* previousButton() const { return previous_; }
    Button* nextButton() const { return next_; }
    Button* printButton() const { return print_; }
    PlayerSound* narration() const { return narration_.get(); }
    PlayerSound* backgroundSound() const { return bgSound_.get(); }
    bool isReleased() const { return released_; }
    // Whether a work text may go to the conversion service under these settings.
    static bool mayConvert(const QString& convertUrl, const PlayerServices& services);

    void loadPage(int index);
    // Prints a snapshot of the page area as it is shown, with the product's logo and the
    // child's name; the board on screen stays as it is.
    void printProject();

    QRectF boundingRect() const override { return QRectF(0, 0, DEFAULT_WIDTH * scale_, DEFAULT_HEIGHT * scale_); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void start();
    void onWorkText(const QByteArray& text);
    void build(const XmlElement& work);
    void buildButtons();
    void addPrintButton();
    QImage pageSnapshot();
    void checkButtons();
    void addText(const XmlElement& item);
    void startNarration(const XmlElement& item);
    void startBackground(const XmlElement& item);
    void stopNarration();
    void setBgSoundVolume();
    void release();

    QString workUrl_, resourceUrl_, audioUrl_, convertUrl_;
    bool printing_;
    double scale_;
    double buttonsScale_;
    PlayerServices services_;
    QPointer<anim::FrameClock> frames_;
    QString childName_;

    bool started_ = false;
    bool released_ = false;
    std::unique_ptr<Fetch> workFetch_;
    std::unique_ptr<Fetch> convertFetch_;
    std::optional<XmlElement> work_;
    std::vector<const XmlElement*> pages_;
    QString playerType_;
    int pageIndex_ = 0;
    std::unique_ptr<PlayerSound> narration_;
    int narrationRepeats_ = 0;
    std::unique_ptr<PlayerSound> bgSound_;

    QGraphicsRectItem* pageArea_ = nullptr;
    QGraphicsRectItem* content_ = nullptr;
    QGraphicsItem* buttons_ = nullptr;
    Button* pageButtons_[9] = {};
    Button* previous_ = nullptr;
    Button* next_ = nullptr;
    Button* print_ = nullptr;
    Spinner* spinner_ = nullptr;
};

}  // namespace orvu
