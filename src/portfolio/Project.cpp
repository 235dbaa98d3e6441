/*
 * Loads the thumbnail of a portfolio item and keeps its status. An address with ".swf" in it goes
 * to an animation loader, any other to a FileLoader, and both end in finishThumbnail(), which
 * releases the loader, stores the result and then dispatches it. Pausing drops the loader but
 * keeps the address, from which resuming starts afresh. Each new load first releases the one
 * before.
 */
#include "portfolio/Project.h"

#include "animation/AS2Stream.h"
#include "animation/AS2SwfLoader.h"
#include "animation/AS2SwfLoaderEvent.h"
#include "animation/Clip.h"
#include "core/files/FileEvent.h"
#include "core/files/FileLoader.h"
#include "core/util/DateTimeManager.h"
#include "doodle/XmlTree.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>

const QString ThumbnailEvent::COMPLETE = QStringLiteral("complete");
const QString ThumbnailEvent::IO_ERROR = QStringLiteral("ioError");
const QString Project::NONE = QStringLiteral("none");
const QString Project::LOADING = QStringLiteral("loading");
const QString Project::PAUSED = QStringLiteral("paused");
const QString Project::COMPLETED = QStringLiteral("completed");

Project::Project(QObject* parent) : EventDispatcher(parent) {}

Project::~Project() { releaseLoad(); }

qint64 Project::timeOf(const QString& createdDate)
{
    if (createdDate.isEmpty() || createdDate == QLatin1String("null"))
        return 0;
    // "5 March 2020" gives "5", "March" and "2020"; with month index 2 the date is QDate(2020, 3,
    // 5). Parts after the third are ignored.
    const QStringList parts = createdDate.split(QLatin1Char(' '));
    if (parts.size() < 3)
        return 0;
    bool dayOk = false, yearOk = false;
    const int day = parts.at(0).toInt(&dayOk);
    const int year = parts.at(2).toInt(&yearOk);
    const int month = DateTimeManager::getMonthIndex(parts.at(1));
    // An unknown month is no date at all (it would otherwise fall in December of the year
    // before).
    if (!dayOk || !yearOk || month < 0)
        return 0;
    const QDate date(year, month + 1, day);
    // Numbers that parse can still name no day, such as 31 in a month of 30.
    if (!date.isValid())
        return 0;
    return QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
}

void Project::loadThumbnailPhoto(const QString& address)
{
    if (address.isEmpty())
        return;
    // An earlier load is dropped without an event; its listeners hear only how the new one ends.
    releaseLoad();
    loadingAddress_ = address;
    startLoad();
}

void Project::startLoad()
{
    thumbnailStatus = LOADING;
    // The match ignores case and position, so "a.SWF?x=1" also counts as an animation.
    if (loadingAddress_.toLower().contains(QLatin1String(".swf"))) {
        // An animation file's first frame, on white.
        auto* loader = new AS2SwfLoader(loadingAddress_, 0, 0, 0, 0, 1, false, this);
        animation_ = loader;
        auto done = [this, loader](bool ok) {
            QImage picture;
            // A load that completes without content or without a first frame leaves the picture
            // null and is reported as IO_ERROR.
            if (ok && loader->content() && loader->content()->content()) {
                const QImage frame = loader->content()->content()->firstFrameSnapshot();
                if (!frame.isNull()) {
                    picture = QImage(frame.size(), QImage::Format_ARGB32_Premultiplied);
                    // The white shows wherever the frame is transparent.
                    picture.fill(Qt::white);
                    QPainter p(&picture);
                    p.setRenderHint(QPainter::SmoothPixmapTransform);
                    p.drawImage(0, 0, frame);
                }
            }
            finishThumbnail(picture, !picture.isNull());
        };
        loader->listen<AS2SwfLoaderEvent>(AS2SwfLoaderEvent::LOAD_COMPLETE, this,
                                          [done](const AS2SwfLoaderEvent&) { done(true); });
        loader->listen<AS2SwfLoaderEvent>(AS2SwfLoaderEvent::LOAD_ERROR, this, [done](const AS2SwfLoaderEvent&) { done(false); });
        loader->load();
        return;
    }
    auto* loader = new FileLoader(this);
    loader_ = loader;
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_COMPLETE, this, [this](const FileEvent& e) {
        // The event's own picture comes first, then the local file; a file that QImage cannot read
        // leaves it null and counts as a failure.
        QImage picture = e.picture();
        if (picture.isNull() && !e.localFile().isEmpty())
            picture = QImage(e.localFile());
        finishThumbnail(picture, !picture.isNull());
    });
    loader->listen<FileEvent>(FileEvent::FILE_LOAD_ERROR, this, [this](const FileEvent&) { finishThumbnail({}, false); });
    loader->load(loadingAddress_);
}

void Project::finishThumbnail(const QImage& picture, bool ok)
{
    // Released before the dispatch, so a listener sees no load running and may start another.
    releaseLoad();
    // A failure is COMPLETED too; hasPhoto() is what tells the two apart when no earlier picture
    // was held.
    thumbnailStatus = COMPLETED;
    if (ok)
        photo_ = picture;
    dispatch(ThumbnailEvent(ok ? ThumbnailEvent::COMPLETE : ThumbnailEvent::IO_ERROR));
}

void Project::pauseThumbnailPhoto()
{
    // Without this check a finished item would turn from COMPLETED to PAUSED.
    if (!isThumbnailLoading())
        return;
    // A download under way cannot wait: it is dropped and asked for again on resume.
    releaseLoad();
    thumbnailStatus = PAUSED;
}

void Project::resumeThumbnailPhoto()
{
    if (thumbnailStatus != PAUSED || loadingAddress_.isEmpty())
        return;
    startLoad();
}

void Project::startThumbnail(double, double)
{
    // A paused load goes on with its own stored address, which need not be img. The two sizes play
    // no part on this route.
    if (thumbnailStatus == PAUSED)
        resumeThumbnailPhoto();
    else if (!isThumbnailLoading() && !hasPhoto())
        loadThumbnailPhoto(img);
}

void Project::releasePhoto()
{
    if (!photoCanReturn())
        return;
    if (isThumbnailLoading()) {
        pauseThumbnail();
        return;
    }
    if (hasPhoto()) {
        photo_ = QImage();
        // Back to NONE, since COMPLETED without a picture is how a failed load looks to the tiles.
        thumbnailStatus = NONE;
    }
}

void Project::pauseThumbnail()
{
    if (thumbnailStatus == LOADING)
        pauseThumbnailPhoto();
}

void Project::releaseLoad()
{
    // The member is emptied before the cleanup, so isThumbnailLoading() no longer counts this
    // loader. Deletion waits because finishThumbnail() comes here from inside the loader's own
    // event.
    if (FileLoader* l = loader_) {
        loader_ = nullptr;
        l->removeListeners(this);
        l->cleanUp();
        l->deleteLater();
    }
    if (AS2SwfLoader* a = animation_) {
        animation_ = nullptr;
        a->removeListeners(this);
        a->cleanUp();
        a->deleteLater();
    }
}

void Project::cleanBase()
{
    // First of all, so that no late result can put a picture back into the cleared item.
    releaseLoad();
    photo_ = QImage();
    loadingAddress_.clear();
    for (QString* s : {&name, &img, &audioURL, &workURL, &resourceURL, &type, &player, &createdDate, &url, &info, &thumbnail,
                       &title, &downloadLink, &category, &pdf, &thumbnailStatus})
        s->clear();
    workXML.reset();
}
