/*
 * Keeps one row in the upload store for a writing that is not yet queued, and hands the rows of an
 * earlier run back to the composer. keep() gives the writing the stored form of a job and passes
 * it to write(), which lets one store call per row run at a time; take() and drop() end the
 * tracking. On the way back restore() collects writings in unsent_, and takeForClass() moves one
 * out and ties its old row key to a new composition number, so later keep() calls write the same
 * row.
 */
#include "news/NewsUnsent.h"

#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/files/AttachmentType.h"
#include "core/files/FileManager.h"
#include "core/util/LogManager.h"
#include "framework/EventBus.h"
#include "framework/Injector.h"
#include "inbox/DataEvent.h"
#include "modules/ComposerSupport.h"
#include "news/NewsComposer.h"
#include "news/NewsSave.h"
#include "news/NewsWriting.h"
#include "upload/BackgroundProcess.h"
#include "upload/JobForm.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>

namespace {
// Keys of UNSENT rows are negative, so they never meet the driver's (which grow from the clock).
qint64 newKey()
{
    // Two calls can fall in the same millisecond, so the clock alone could repeat a key. With last
    // at 1000 and the clock at 1000, last becomes 1001 and the key is -1001.
    static qint64 last = 0;
    last = std::max(last + 1, QDateTime::currentMSecsSinceEpoch());
    return -last;
}
}  // namespace

NewsUnsentRows::NewsUnsentRows(Injector& injector) : injector_(injector)
{
    // A logout drops the teacher's rows with her jobs (the driver): what this run knew of them
    // goes too, so the next teacher is never given them. A class switch keeps them.
    if (injector_.has<EventBus>())
        injector_.get<EventBus>().listen<DataEvent>(DataEvent::CLEAN_MODELS, this, [this](const DataEvent& e) {
            if (e.isChangeClass)
                return;
            // writing_ is left alone: a store call still under way takes its own key out when it
            // ends, and then finds no waiting change to write.
            rows_.clear();
            next_.clear();
            unsent_.clear();
        });
}

void NewsUnsentRows::keep(const News& writing, bool preparing, int classId, const QString& dcodeId)
{
    // Composition 0 means no number was given, so a row could not be found again for later
    // changes.
    if (writing.composition == 0 || !injector_.has<UploadStore>())
        return;
    const TeacherPtr teacher = injector_.has<TeacherModel>() ? injector_.get<TeacherModel>().teacher : nullptr;
    if (!teacher)
        return;
    // A file being prepared is needed only for the first row. Once the writing has a key, a call
    // with preparing false still writes, so texts typed after the video is ready reach the row
    // too.
    if (!rows_.contains(writing.composition)) {
        if (!preparing)
            return;
        rows_.insert(writing.composition, newKey());
    }
    // This job is not queued; it only gives the row the shape that JobForm stores and that
    // restore() later gets back as a job.
    const BackgroundProcessPtr job =
        ComposerSupport::makeJob({MyConstants::MOD_CLASSNEWS, QVariant::fromValue(writing), writing.title, NewsJob::SEND,
                                  writing.attachments, classId, dcodeId});
    const NewsSaveHandOff forms(injector_);
    const std::optional<QJsonObject> item = forms.storedItem(*job);
    if (!item)
        return;
    StoredJob row;
    row.key = rows_.value(writing.composition);
    row.teacherId = teacher->id;
    row.mode = MyConstants::MOD_CLASSNEWS;
    row.state = StoredJob::UNSENT;
    row.body = JobForm::job(*job, *item);
    write(row);
}

void NewsUnsentRows::write(const StoredJob& row)
{
    if (writing_.contains(row.key)) {
        // insert replaces an older waiting change: of changes A, B and C made while A is being
        // written, only A and C reach the store.
        next_.insert(row.key, row);
        return;
    }
    writing_.insert(row.key);
    // The store's answer can come after this object is gone; the guarded pointer is null then and
    // no member is touched.
    QPointer<NewsUnsentRows> self(this);
    const qint64 key = row.key;
    injector_.get<UploadStore>().saveJob(row, [self, key](bool ok, const QString& reason) {
        if (!ok)
            LogManager::log(QStringLiteral("news: an unsent writing could not be kept: ") + LogManager::shorten(reason));
        if (!self)
            return;
        self->writing_.remove(key);
        // The key has left writing_ just above, so this write() starts a store call instead of
        // putting the row back in line.
        if (self->next_.contains(key))
            self->write(self->next_.take(key));
    });
}

qint64 NewsUnsentRows::take(quint64 composition)
{
    // QHash::take gives 0 for a composition that has no row, which callers read as "no row".
    const qint64 key = rows_.take(composition);
    // A change waiting behind a write would make the row again after the job replaced it.
    next_.remove(key);
    return key;
}

void NewsUnsentRows::drop(quint64 composition)
{
    const qint64 key = take(composition);
    if (key == 0 || !injector_.has<UploadStore>())
        return;
    injector_.get<UploadStore>().dropJob(key, {}, [](bool ok, const QString& reason) {
        if (!ok)
            LogManager::log(QStringLiteral("news: a deleted writing's row stays: ") + LogManager::shorten(reason));
    });
}

QString NewsUnsentRows::restore(qint64 key, const BackgroundProcess& job)
{
    if (!job.data.canConvert<News>())
        return {};
    NewsUnsentWriting w{key, job.otherParams.selectedClassId, job.data.value<News>()};
    // A video that had not come back converted is prepared again when the composer shows it.
    for (Attachment& a : w.item.attachments)
        if (a.isLocal() && !a.converted && FileManager::getFileType(a.url) == AttachmentType::VIDEO)
            a.isProcessing = true;
    // A row given back again under the same key replaces its earlier entry, so one writing is not
    // handed out twice.
    unsent_.removeIf([key](const NewsUnsentWriting& held) { return held.key == key; });
    unsent_.append(w);
    QString className;
    // The first class serves as a fallback and the writing's own class wins wherever it stands:
    // with classes 3, 7 and 9 and classId 7, the name of 3 is taken, then replaced by that of 7,
    // and 9 changes nothing.
    for (const TeacherClassPtr& c : w.item.classList)
        if (c && (className.isEmpty() || c->id == w.classId))
            className = c->name;
    const QString name = NewsComposerRules::title(w.item.title, NewsHeader::defaultTitleText(), w.item.content, false);
    return AppConfig::sys(msgkey::sys::NewsNotPosted).arg(name, className);
}

std::optional<NewsUnsentWriting> NewsUnsentRows::takeForClass(int classId)
{
    for (qsizetype i = 0; i < unsent_.size(); ++i)
        if (unsent_[i].classId == classId) {
            NewsUnsentWriting w = unsent_.takeAt(i);
            // A restored item comes back with composition 0. The new number tied to the old key
            // lets keep() go on with that row even when no file is being prepared, and lets take()
            // find it when the writing is queued.
            w.item.composition = NewsMessage::newComposition();
            rows_.insert(w.item.composition, w.key);
            return w;
        }
    return std::nullopt;
}
