#pragma once

#include "doodle/XmlTree.h"
#include "framework/Event.h"
#include "framework/EventDispatcher.h"

#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

#include <memory>
#include <vector>

namespace anim {
class Clip;
struct Movie;
}
namespace doodle {
class Fetch;
}

namespace orvuDoodlePlay {

// Fixed values of the doodle format; the two server addresses are set by the host.
struct Constant {
    static constexpr double x_OffSet = 129.25;
    static constexpr double y_OffSet = 7.3;
    // The base of background-sound files (names are appended as they stand).
    static QString resourcePath();
    static void setResourcePath(const QString& url);
    // The host of the works' shared files; the theme list lies under it.
    static QString contentHost();
    static void setContentHost(const QString& url);
    static QString GLOBAL_THEME_URL();
};

struct Theme {
    QString name;
    QString folder;
    QString iconPath;
    QString mp3;
    QString xmlPath;
    bool isOrvu = false;
    bool action = false;
    // The base of the theme's files; unset until the theme's XML has been read.
    std::optional<QString> cloudPath;
};

class ScribbetLoaderEvent : public Event {
public:
    static const QString THEMES_COMPLETE;
    static const QString LOAD_ERROR;
    static const QString CONTENTS_COMPLETE;
    explicit ScribbetLoaderEvent(const QString& type, QString message = {}) : Event(type), message(std::move(message)) {}
    QString message;
};

enum class LoadStatus { Ready, Loading, Paused, Completed, Failed };
enum class LoadKind { Xml, Picture, Animation, LocalAnimation };
enum class ScaleMode { ProportionalInside, Stretch, None };

// Where a loaded picture or animation goes on its page.
struct DisplayOptions {
    QPointF position;
    double width = 0;  // 0: the file's own size
    double height = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    ScaleMode scaleMode = ScaleMode::ProportionalInside;
    bool centerRegistration = false;
};

// The display object of a picture or animation loader: empty until the file arrives, then
// holding it placed, rotated and fitted as asked.
class LoaderDisplay : public QGraphicsObject {
    Q_OBJECT
public:
    explicit LoaderDisplay(const DisplayOptions& options, QGraphicsItem* parent = nullptr);
    void showPicture(const QImage& image);
    void showClip(anim::Clip* clip, const QSizeF& ownSize);  // takes the clip
    void unload();
    bool isEmpty() const { return !content_; }
    QGraphicsItem* content() const { return content_; }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    void place(QGraphicsItem* item, const QSizeF& own);
    DisplayOptions options_;
    QGraphicsItem* content_ = nullptr;
};

// One loader of the shared queue. Its outcome comes as completed() or failed() once.
class QueueLoader : public QObject {
    Q_OBJECT
public:
    QueueLoader(LoadKind kind, QString url, QString name, bool autoDispose, const DisplayOptions& display = {});
    ~QueueLoader() override;

    LoadKind kind() const { return kind_; }
    const QString& url() const { return url_; }
    const QString& name() const { return name_; }
    LoadStatus status() const { return status_; }
    bool autoDispose() const { return autoDispose_; }
    std::shared_ptr<const doodle::XmlElement> xml() const { return xml_; }
    std::shared_ptr<const anim::Movie> movie() const { return movie_; }
    // Pictures and animations: made with the loader, filled when the file arrives.
    LoaderDisplay* display() const { return display_; }
    // The display passes to the caller, who frees it (a page does, once it holds it).
    LoaderDisplay* takeDisplay()
    {
        displayTaken_ = true;
        return display_;
    }
    const QString& failure() const { return failure_; }

signals:
    void completed();
    void failed(const QString& reason);

private:
    friend class LoadQueue;
    void start();
    void pause();
    void resume();
    void dispose(bool unload);
    void settle(std::optional<QByteArray> bytes, const QString& reason);

    LoadKind kind_;
    QString url_;
    QString name_;
    bool autoDispose_;
    LoadStatus status_ = LoadStatus::Ready;
    std::unique_ptr<doodle::Fetch> fetch_;
    std::shared_ptr<const doodle::XmlElement> xml_;
    std::shared_ptr<const anim::Movie> movie_;
    QPointer<LoaderDisplay> display_;
    QString failure_;
    bool displayTaken_ = false;
};

// The queue itself: at most maxConnections loads at once, paused and failed loaders skipped.
class LoadQueue : public QObject {
    Q_OBJECT
public:
    explicit LoadQueue(int maxConnections);
    ~LoadQueue() override;

    void append(QueueLoader* loader);  // takes it
    int count() const { return int(loaders_.size()); }
    int maxConnections() const { return max_; }
    int loadingCount() const;
    std::vector<QueueLoader*> loaders() const;
    bool isPaused() const { return paused_; }
    void pause();
    void resume();
    void pauseLoader(QueueLoader* loader);
    void resumeLoader(QueueLoader* loader);
    void disposeLoader(QueueLoader* loader, bool unload);
    void empty();

signals:
    // Every loader held has finished.
    void queueComplete();
    void loaderFailed(const QString& description);

private:
    void pump();
    void onSettled(QueueLoader* loader, bool ok);
    std::vector<std::unique_ptr<QueueLoader>> loaders_;
    int max_;
    bool paused_ = false;
    bool pumping_ = false;
};

// The one queue of the process, its themes and the shapes file.
class ScribbetLoader {
public:
    static constexpr int DEFAULT_CONNECTIONS = 20;

    static LoadQueue* queue();
    static void setQueue(std::unique_ptr<LoadQueue> queue);
    static bool themesLoaded();
    static const std::vector<Theme>* themes();
    static EventDispatcher& eventDispatcher();

    static void init(int maxConnections = DEFAULT_CONNECTIONS);
    // false when there is no queue yet (nothing is appended).
    static bool loadThemes();
    static Theme* getTheme(const QString& name);
    static bool append(QueueLoader* loader);  // takes it; false (and deletes it) without a queue
    static int loadersCount();                // -1 without a queue
    static std::vector<QueueLoader*> getChildrenByName(const QString& name);
    static void pauseByName(const QString& name);
    static void resumeByName(const QString& name);
    static void resumeByType(const QString& type);
    static void pauseExcept(const QString& name);
    static void pauseLoaders();
    static void pause();
    static void resume();
    static void cleanByName(const QString& name);
    static void clean();

    // A name no other content of this process carries: the type, a hyphen and a number.
    static QString newLoaderName(const QString& type);
};

}  // namespace orvuDoodlePlay
