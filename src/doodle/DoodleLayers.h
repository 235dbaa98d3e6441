#pragma once

#include "doodle/ScribbetLoader.h"

#include <QGraphicsItem>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class AS2SwfLoader;
class AS2Stream;
class SoundPlayer;
class VideoPlayer;
class QGraphicsTextItem;

namespace orvuDoodlePlay {

// The shapes file's root clip, from which shape layers copy their symbols. Symbols are found
// by instance name among the root's children only: a name from a work never reaches a path.
class Shapes {
public:
    static anim::Clip* shapes();
    static void setShapes(std::shared_ptr<const anim::Movie> movie);
    // A coloured copy of the symbol, or nothing without such a symbol or without the file.
    static std::unique_ptr<anim::Clip> loadShape(const QString& symbol, double fillColor = -1, double fillAlpha = -1,
                                                 double lineColor = -1);
};

// One layer of a doodle page, built from its element of the work XML.
class Layer : public QObject {
    Q_OBJECT
public:
    static const QString BACKGROUND;
    static const QString GRAPHIC;
    static const QString VIDEO;
    static const QString TEXT;
    static const QString SHAPE;
    static const QString SOUND_REC;
    static const QString BG_SOUND;
    static const QString MUSIC_SOUND;
    static const QString REC_WITH_MUSIC;
    static const QString NO;
    static const QString ANIMATED;
    static const QString STATIC;
    static const QString FREEFORM;
    static const QString STRAIGHT;
    static const QString HTTP;
    static const QString HTTPS;
    static const QString MP3;
    static const QString FLV;
    static const QString SWF;

    ~Layer() override;

    // Both http and https addresses are full addresses; anything else is relative.
    static bool isFullAddress(const QString& name);
    static bool isPictureName(const QString& name);

    virtual void init() {}
    void load(const QString& fileName, const QString& loaderName, bool playerMode);
    bool isAS2SwfLoading() const;
    void playSound(double volume = 1);
    virtual QGraphicsItem* getContent(bool playerMode) const;
    QString checkGraphicFileName(const QString& name) const;
    virtual void stopPlayback();
    virtual void clean();

    QString name;
    QString fileName;
    QString type;
    std::optional<double> depth;
    double positionX = 0, positionY = 0;
    double scaleX = 1, scaleY = 1;
    double width = 0, height = 0;
    double rotation = 0;
    ScaleMode scaleMode = ScaleMode::ProportionalInside;
    QString themeName;
    Theme* themeContent = nullptr;
    bool isOrvu = false;
    QPointer<QueueLoader> loader;
    AS2SwfLoader* as2SwfLoader = nullptr;
    bool as2SwfLoadComplete = false;
    bool displayed = false;
    bool isLoop = false;
    bool soundOn = false;
    bool fullBg = false;
    bool isBg = false;
    bool isScale = true;
    bool centerRegistration = false;

    // The sound as it was asked for, for the host's tests.
    SoundPlayer* sound() const { return sound_.get(); }
    double volume() const { return volume_.value_or(0); }
    int plays() const { return plays_; }

signals:
    void loadComplete();
    void loadFailed();

protected:
    Layer() = default;
    void readPlacement(const doodle::XmlElement& e, double pageScale);
    void readTheme(const doodle::XmlElement& e);

private:
    QPointer<LoaderDisplay> display_;
    std::unique_ptr<SoundPlayer> sound_;
    bool soundLoaded_ = false;
    bool playWhenLoaded_ = false;
    std::optional<double> volume_;
    int plays_ = 0;
    bool stopped_ = false;
    void startSound();
};

class GraphicLayer : public Layer {
    Q_OBJECT
public:
    GraphicLayer(const doodle::XmlElement& e, double pageScale);
};

class VideoLayer : public Layer {
    Q_OBJECT
public:
    VideoLayer(const doodle::XmlElement& e, double pageScale);
    ~VideoLayer() override;
    // The player, made on first use; it plays from the moment it is made.
    VideoPlayer* player();
    VideoPlayer* existingPlayer() const;
    void stopPlayback() override;
    void clean() override;
    QString graphicFileName;
    bool thumbnailDisplayed = false;

private:
    QPointer<VideoPlayer> player_;
};

class TextLayer : public Layer {
    Q_OBJECT
public:
    TextLayer(const doodle::XmlElement& e, double pageScale);
    ~TextLayer() override { TextLayer::clean(); }
    void init() override;
    QGraphicsItem* getContent(bool) const override;
    void clean() override;
    QGraphicsTextItem* content() const { return content_; }
    double size = 0;
    QString font;
    int textColor = 0;
    // The face a font name of the works maps to.
    static QString fontFace(const QString& font);

private:
    double scale_ = 1;
    QGraphicsTextItem* content_ = nullptr;
};

class ShapeLayer : public Layer {
    Q_OBJECT
public:
    ShapeLayer(const doodle::XmlElement& e, double pageScale);
    ~ShapeLayer() override { ShapeLayer::clean(); }
    void init() override;
    QGraphicsItem* getContent(bool) const override { return content_; }
    void clean() override;
    QGraphicsItem* content() const { return content_; }
    double fillColor = -1, fillColorAlpha = -1, lineColor = -1, lineWidth = 0;
    QList<double> xs, ys;

private:
    double scale_ = 1;
    double xScale_ = 100, yScale_ = 100;
    QGraphicsItem* content_ = nullptr;
};

class SoundRecLayer : public Layer {
    Q_OBJECT
public:
    SoundRecLayer(const doodle::XmlElement& e, const QString& audioURL);
};

class BgSoundLayer : public Layer {
    Q_OBJECT
public:
    explicit BgSoundLayer(const doodle::XmlElement& e);
};

class MusicSoundLayer : public Layer {
    Q_OBJECT
public:
    explicit MusicSoundLayer(const doodle::XmlElement& e);
    QString mp3, mp3Guide;
    double category = 0;
    bool allowMultiple = false;
};

class RecWithMusicLayer : public MusicSoundLayer {
    Q_OBJECT
public:
    using MusicSoundLayer::MusicSoundLayer;
};

}  // namespace orvuDoodlePlay
