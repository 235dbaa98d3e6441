#pragma once

#include "classes/TeacherClass.h"
#include "framework/Mediator.h"
#include "modules/AcknowledgementOption.h"
#include "modules/ComposerSupport.h"
#include "upload/UploadDriver.h"

#include <QPointer>

class AcknowledgementOptionsView;
class AttachmentEvent;
class NewsClassSelection;
class NewsEvent;
class NewsMessage;
class NewsModel;
class NewsTemplateSelection;
class NewsView;

// What class news keeps of the item being written while its panels change, each written by the
// screen's writing routes (NewsWritingRoutes) alone: the classes the item is shared with (where
// the class picker starts, set as the composer opens it), the Send job held back until its
// acknowledgement option is chosen, and what the composer showed while a picker covers it
// (taken back once by the composer shown again). The held job goes at a class switch and a
// logout (it belongs to the composer just left); the shared classes and the kept writing are
// the teacher's, not the class's, and stay.
struct NewsWritingState {
    TeacherClassList sharedClasses;
    BackgroundProcessPtr toBeSent;
    ComposerSupport::KeptWriting kept;
    void clean() { toBeSent.reset(); }
};

// The composer's mediator, made at each showing: fills the composer (a stored item is fetched
// again), turns Save into a queued draft job and Send into a job the routes park until the
// option picker releases it, keeps unsent edits on Back, deletes, and passes the attachment requests on.
class NewsMessageMediator : public Mediator {
    Q_OBJECT
public:
    NewsMessageMediator(NewsMessage* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    NewsMessage* panel() const;
    NewsView* screen() const;
    void start();
    void restoreKept();
    void queue(const QString& mode);
    void keepUnsent();
    void onSaveChanges(const NewsEvent& e);
    void onDeleteNews(const NewsEvent& e);
    void onAttachmentDeleted(const AttachmentEvent& e);
    void onAttachmentDeleteFailed(const AttachmentEvent& e);
    void onNewsInfoLoaded(const NewsEvent& e);
    void onNewsInfoFailed(const NewsEvent& e);
    void onNewsDeleted(const NewsEvent& e);

    NewsModel& model_;
    NewsWritingState& state_;
    std::optional<QList<TeacherClassPtr>> keptClasses_;
    quint64 unsentComposition_ = 0;  // a stored item's kept writing, fetched again: its number stays
};

class NewsClassSelectionMediator : public Mediator {
    Q_OBJECT
public:
    NewsClassSelectionMediator(NewsClassSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;
};

// Shows the loaded news templates at once, else loads them under the busy indicator; a pick
// makes the item to compose and opens the composer.
class NewsTemplateSelectionMediator : public Mediator {
    Q_OBJECT
public:
    NewsTemplateSelectionMediator(NewsTemplateSelection* view, Injector& injector);
    void onRegister() override;
    void onRemove() override;

private:
    NewsTemplateSelection* panel() const;
    void show();
};

// The news screen's writing roads while it is shown (owned by its mediator): the list's and
// the details' buttons into the composer, the template picker and the three reader panels;
// the class picker over the composer; Send through the option picker onto the queue; and a
// saved item back onto the screen. The one writer of NewsWritingState.
class NewsWritingRoutes : public QObject {
    Q_OBJECT
public:
    NewsWritingRoutes(NewsView* screen, Injector& injector);
    ~NewsWritingRoutes() override;

private:
    void showPicker();
    void onOptionSet(const AcknowledgementOption& option);

    QPointer<NewsView> screen_;
    Injector& injector_;
};

// Saves the item of a finished class-news job (the driver's hand-off): SAVE_NEWS on the bus,
// then `finished` once its ending for this job arrives; a refusal is shown to the teacher.
class NewsSaveHandOff : public QObject, public UploadHandOff {
    Q_OBJECT
public:
    // `inform`: the failure popup the queue waits for (none: a failure popup on the bus, and the
    // queue goes on at once).
    NewsSaveHandOff(Injector& injector, Inform inform = {}, QObject* parent = nullptr);
    void save(const BackgroundProcessPtr& job, Finished finished) override;
    // A news job is kept on the device until its save succeeded: the item's id (the one its
    // writing's first save brought, for a new item saved before), texts, classes and option.
    std::optional<QJsonObject> storedItem(const BackgroundProcess& job) const override;
    bool restoreItem(const QJsonObject& item, BackgroundProcess& job) const override;
    // A stored item saved again is the same item: only a new one could be made twice.
    bool saveRepeatable(const BackgroundProcess& job) const override;
    // A writing kept unsent goes back to the news composer (NewsUnsentRows::restore).
    QString takeUnsent(qint64 key, const BackgroundProcess& job) override;
    // A new item is found in its class's list by its title, text (when the list gives it),
    // author and whether it is a draft.
    std::optional<SavedLookup> savedLookup(const BackgroundProcess& job, int teacherId) const override;

private:
    Injector& injector_;
    Inform inform_;
};
