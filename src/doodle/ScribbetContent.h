#pragma once

#include "doodle/DoodleLayers.h"

#include <QGraphicsObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace orvuDoodlePlay {

// A page background: a graphic or a video layer, or neither.
class PageBackground {
public:
    PageBackground(const doodle::XmlElement& e, double maxWidth, double maxHeight);
    ~PageBackground();
    std::unique_ptr<GraphicLayer> graphic;
    std::unique_ptr<VideoLayer> video;
    void clean();
};

// One page of a doodle work: its background and layers on a white, masked area of the
// content's size. load() fetches what it lacks and shows it; the outcome is complete() or
// error().
class Page : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr double DEFAULT_WIDTH = 664;
    static constexpr double DEFAULT_HEIGHT = 472;

    Page(std::shared_ptr<const doodle::XmlElement> work, const doodle::XmlElement* page, QString audioURL, double maxWidth,
         double maxHeight);
    ~Page() override;

    void setPlayerMode(bool on) { playerMode_ = on; }
    double no = 0;
    double pageScale() const { return s_; }
    PageBackground* background() const { return background_.get(); }
    const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
    QGraphicsItem* contents() const { return contents_; }

    void load(const QString& loaderName, const QString& audioURL);
    bool isLoadComplete() const;
    bool isLoading() const { return loading_; }
    bool soundsToReplay() const;
    void replaySounds();
    void stopPlayback();
    void clean();

    QRectF boundingRect() const override { return QRectF(0, 0, maxWidth_, maxHeight_); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

signals:
    void complete();
    void error();

private:
    void loadLayer(Layer* layer, const QString& file);
    void checkComplete();
    void show();
    void showGraphic(Layer* layer);

    std::shared_ptr<const doodle::XmlElement> work_;  // keeps the page element alive
    QString audioURL_;
    QString loaderName_;
    double maxWidth_, maxHeight_;
    double s_ = 1;
    double cover_ = 1;
    bool playerMode_ = false;
    bool loading_ = false;
    std::unique_ptr<PageBackground> background_;
    std::vector<std::unique_ptr<Layer>> layers_;
    QGraphicsItem* contents_ = nullptr;
};

class ScribbetContentEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString FAILED;
    ScribbetContentEvent(const QString& type, QGraphicsItem* contents, std::shared_ptr<const doodle::XmlElement> workXML = {})
        : Event(type), contents(contents), workXML(std::move(workXML))
    {
    }
    QGraphicsItem* contents;  // still the content's: shown or drawn, not kept after clean()
    std::shared_ptr<const doodle::XmlElement> workXML;
};

// The model and renderer of one doodle work (a doodle book or an e-blog). Pages and the
// placeholder stay its own: a user shows them and lets them go before clean().
class ScribbetContent : public EventDispatcher {
    Q_OBJECT
public:
    ScribbetContent(std::shared_ptr<const doodle::XmlElement> workXML, QString workURL, QString audioURL, QString type,
                    bool isEBlog = true, double width = 1280, double height = 800, QObject* parent = nullptr);
    ~ScribbetContent() override;

    void setPlayerMode(bool on) { playerMode_ = on; }
    void init();
    void loadPage(int index = 0);
    void pause();
    void resume();

    double width() const { return width_; }
    double height() const { return height_; }
    const QString& type() const { return type_; }
    const QString& loaderName() const { return loaderName_; }
    int totalPages() const { return int(pages_.size()); }
    QString users() const;  // null without students
    bool isError() const { return isError_; }
    std::shared_ptr<const doodle::XmlElement> workXML() const { return workXML_; }
    Page* page(int index) const { return index >= 0 && index < totalPages() ? pages_[index].get() : nullptr; }

    QGraphicsItem* setEmptyContent();
    bool soundToReplay() const;
    void replaySounds();
    void stopPlayback();
    void clean();

    // A shown page (or placeholder) drawn into a picture of the given size, for thumbnails.
    static QImage renderPicture(QGraphicsItem* contents, const QSizeF& size);

private:
    void buildPages();
    void startPage(int index);
    void onPageComplete();
    void onPageError();
    void reportFailure();

    std::shared_ptr<const doodle::XmlElement> workXML_;
    QString workURL_, audioURL_, type_;
    bool isEBlog_;
    bool playerMode_ = false;
    double width_, height_, logoScale_;
    std::vector<std::unique_ptr<Page>> pages_;
    Page* current_ = nullptr;
    int requested_ = 0;
    bool waiting_ = false;
    bool workLoaded_ = false;
    QString loaderName_;
    QPointer<QueueLoader> workLoader_;
    std::unique_ptr<QGraphicsItem> placeholder_;
    bool isError_ = false;
};

}  // namespace orvuDoodlePlay
