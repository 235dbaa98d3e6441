#pragma once

#include "animation/AS2SwfLoader.h"
#include "core/files/FileLoader.h"
#include "framework/Event.h"
#include "framework/EventDispatcher.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

namespace doodle {
struct XmlElement;
}

// What a thumbnail load tells its item: the picture is ready, or it could not be loaded.
class ThumbnailEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString IO_ERROR;
    explicit ThumbnailEvent(const QString& type) : Event(type) {}
};

// The event of one kind of portfolio item: the item it is about (none for the list's own
// events) and, for a failure, its text.
template <class Item>
class PortfolioItemEvent : public Event {
public:
    explicit PortfolioItemEvent(const QString& type, std::shared_ptr<Item> item = nullptr, QString message = QString())
        : Event(type), item(std::move(item)), message(std::move(message))
    {
    }
    std::shared_ptr<Item> item;
    QString message;
};

// The base of every portfolio item with a list thumbnail (e-projects, e-learning documents,
// e-portfolio items): its fields, the thumbnail picture and the one load of it, which a tile
// that leaves the screen pauses and a later tile resumes. Items are shared (std::shared_ptr)
// between the host's list and the tiles that show them.
class Project : public EventDispatcher {
    Q_OBJECT
public:
    static const QString NONE;
    static const QString LOADING;
    static const QString PAUSED;
    static const QString COMPLETED;

    explicit Project(QObject* parent = nullptr);
    ~Project() override;

    // Ids of the server's items can pass 2^31; they are kept whole.
    qint64 id = 0;
    QString name;
    QString img;
    QString url;
    QString workURL;
    QString audioURL;
    QString resourceURL;
    std::shared_ptr<const doodle::XmlElement> workXML;
    QString type;
    QString player;
    QString createdDate;
    bool isNew = false;
    bool isError = false;
    QString thumbnailStatus = NONE;
    QString info;
    QString pdf;
    QString title;
    QString thumbnail;
    QString downloadLink;
    QString category;

    // The thumbnail, owned by the item; a null picture until one has loaded.
    const QImage& photo() const { return photo_; }
    void setPhoto(const QImage& photo) { photo_ = photo; }
    bool hasPhoto() const { return !photo_.isNull(); }
    // Whether a dropped picture can be loaded again by startThumbnail (an address to load
    // from, on the picture route).
    virtual bool photoCanReturn() const { return !img.isEmpty(); }
    // Lets go of the picture (and pauses a load under way), so that the next startThumbnail
    // loads it again; nothing when it could not come back.
    void releasePhoto();

    // createdDate ("day month-name year") at local midnight in ms; 0 when it is missing,
    // "null", or does not name a day, a known month and a year.
    qint64 time() const { return timeOf(createdDate); }
    static qint64 timeOf(const QString& createdDate);

    // Starts loading the picture at the address (an animation file by its first frame); no
    // address starts nothing. Ends with ThumbnailEvent COMPLETE or IO_ERROR on the item.
    void loadThumbnailPhoto(const QString& address);
    void pauseThumbnailPhoto();
    void resumeThumbnailPhoto();
    bool isThumbnailLoading() const { return loader_ || animation_; }

    // What a tile asks for when it first shows the item: the item's own route started, or a
    // paused load resumed; nothing while a load runs or once the picture is there. The
    // picture route without an address starts nothing (mayLoad() is false then).
    virtual void startThumbnail(double width, double height);
    virtual void pauseThumbnail();
    virtual bool mayLoad() const { return !img.isEmpty(); }

    // Releases the load and the picture and clears the fields.
    void cleanBase();

protected:
    void finishThumbnail(const QImage& picture, bool ok);

private:
    void startLoad();
    void releaseLoad();

    QImage photo_;
    QString loadingAddress_;
    QPointer<FileLoader> loader_;
    QPointer<AS2SwfLoader> animation_;
};
