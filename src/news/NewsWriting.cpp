/*
 * Takes a class-news item from the choice of a template through the composer to the upload queue,
 * and brings the saved item back to the screen. Three mediators drive the composer, the class
 * picker and the template picker; NewsWritingRoutes moves the screen between them and the reader
 * panels; NewsSaveHandOff turns jobs into saves, stored rows and lookups. They share the open item
 * in NewsModel and the NewsWritingState, where texts, files and the parked job wait while a picker
 * is up. What the composer shows must be set aside before another panel is selected, because its
 * next showing starts from these two.
 */
#include "news/NewsWriting.h"

#include "upload/JobForm.h"

#include "acknowledgement/AckMediators.h"
#include "attachments/AttachmentEvent.h"
#include "attachments/rows/AttachmentContainer.h"
#include "classes/ClassEvent.h"
#include "classes/ClassModel.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "core/util/LogManager.h"
#include "modules/ComposerSupport.h"
#include "news/NewsComposer.h"
#include "news/NewsEvent.h"
#include "news/NewsList.h"
#include "news/NewsModel.h"
#include "news/NewsSave.h"
#include "news/NewsUnsent.h"
#include "news/NewsView.h"
#include "templates/TemplateSelection.h"
#include "upload/BackgroundProcess.h"
#include "upload/BackgroundProcessEvent.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

namespace {
TeacherPtr teacherOf(Injector& in) { return in.get<TeacherModel>().teacher; }
QJsonArray classIds(const News& n)
{
    // A null class counts as 0, so the array keeps one entry per class and two lists can be
    // compared position by position.
    QJsonArray ids;
    for (const TeacherClassPtr& c : n.classList)
        ids.append(c ? c->id : 0);
    return ids;
}
QString dcodeOf(Injector& in)
{
    const TeacherPtr t = teacherOf(in);
    return t && t->centre ? t->centre->dcodeId : QString();
}
AckItem ackItem(const News& n)
{
    AckItem a;
    a.itemId = n.id;
    a.title = n.title;
    a.date = n.newsDate;
    a.editable = n.isDraft();
    a.cutOffDate = n.cutOffDate;
    a.option = n.acknowledgementType;
    return a;
}
const QString MOD_TYPE = QStringLiteral("ClassNews");

// What the composer shows, kept while another panel is up: the composer's next showing (a
// stored item is fetched again then) gives it back instead of the server's copy.
void keepWritten(NewsWritingState& state, NewsMessage& composer)
{
    // A header still showing its default words is kept as an empty title; otherwise those words
    // would come back as a title the teacher had typed.
    const QString typed = composer.newsHeader()->text();
    state.kept.keep(typed == NewsHeader::defaultTitleText() ? QString() : typed, composer.writtenItem(false).content,
                    composer.attachmentsContainer()->attachments());
}
}  // namespace

// ---- NewsMessageMediator

NewsMessageMediator::NewsMessageMediator(NewsMessage* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<NewsModel>()), state_(injector.get<NewsWritingState>())
{
}

NewsMessage* NewsMessageMediator::panel() const { return view<NewsMessage>(); }

// The cast is not checked at run time; it holds because NewsView makes this panel with itself as
// the screen.
NewsView* NewsMessageMediator::screen() const { return static_cast<NewsView*>(panel()->parentView()); }

void NewsMessageMediator::restoreKept()
{
    // Called after init() in start() and after both outcomes of a fetch, so the texts set aside
    // are laid over what init() has just shown.
    if (const auto texts = state_.kept.takeTexts())
        panel()->loadNewNewsContents(texts->first, texts->second);
    panel()->checkContent();
}

void NewsMessageMediator::start()
{
    const TeacherPtr t = teacherOf(injector());
    const QString name = t ? t->name : QString();
    const int role = t ? t->roleId : 0;
    const std::optional<Template> picked = injector().get<TemplateModel>().picked;
    panel()->setDcodeId(dcodeOf(injector()));
    News item = model_.selectedNews.value_or(News());
    // An item with an id is fetched first, and init() waits for the answer; a new item (id 0) is
    // shown at once from what the model and the kept state hold.
    if (item.id != 0) {
        // The number is remembered only when an unsent row follows it. onNewsInfoLoaded() gives it
        // to the fetched copy, so later changes go on into the same row.
        unsentComposition_ = injector().get<NewsUnsentRows>().holds(item.composition) ? item.composition : 0;
        keptClasses_.reset();
        // Set aside because the server's list would otherwise replace the classes chosen in the
        // picker. An empty list is no choice and lets the server's list stand.
        if (!item.classList.isEmpty())
            keptClasses_ = item.classList;
        screen()->showSpinner();
        panel()->initDisplay(item.title);
        // Kept texts and files are not taken on this path; the handler of the answer does that,
        // whether the fetch succeeds or fails.
        dispatch(NewsEvent::details(item.id));
        return;
    }
    // The files must be in the item before init() receives it; the texts follow afterwards through
    // restoreKept().
    if (const std::optional<AttachmentList> files = state_.kept.takeAttachments())
        item.attachments = *files;
    panel()->init(item, picked, item.content.isEmpty() ? std::nullopt : std::optional<QString>(item.content), name, role);
    restoreKept();
}

void NewsMessageMediator::keepUnsent()
{
    // Runs at each writingChecked of the composer. Whether a row is written is decided in keep();
    // with no class selected the row is kept under class id 0.
    const ClassModel& classes = injector().get<ClassModel>();
    injector().get<NewsUnsentRows>().keep(panel()->shownItem(), panel()->preparing(),
                                          classes.selectedClass ? classes.selectedClass->id : 0, dcodeOf(injector()));
}

void NewsMessageMediator::queue(const QString& mode)
{
    // Both modes build the same job. A draft goes onto the queue here; a send is only dispatched
    // with its job attached, and is queued in NewsWritingRoutes::onOptionSet() once an option has
    // been confirmed.
    auto& queues = injector().get<BackgroundProcessModel>();
    News item = panel()->item();
    // A second tap while this writing's save is under way, with nothing changed since: the
    // first save goes on alone. (A changed writing is saved again, as the item the first save
    // makes.)
    const auto same = [&item, &mode](const BackgroundProcess& job) {
        if (!job.data.canConvert<News>() || job.vars.value(NewsJob::MODE).toString() != mode)
            return false;
        const News queued = job.data.value<News>();
        // A writing with a composition number is matched by that number, since its id may still be
        // 0; without one the stored id decides. When both are 0 nothing matches, so two unrelated
        // new items are not taken for the same one.
        const bool writing = item.composition != 0 ? queued.composition == item.composition : item.id > 0 && queued.id == item.id;
        // Unchanged means the same title, the same content, the same files and the same classes in
        // the same order. With one more class ticked the lists differ, and the second save is
        // queued.
        return writing && queued.title == item.title && queued.content == item.content &&
               NewsJob::filesOf(queued.attachments) == NewsJob::filesOf(item.attachments) &&
               News::listText(classIds(queued)) == News::listText(classIds(item));
    };
    if (ComposerSupport::savingAlready(queues, MyConstants::MOD_CLASSNEWS, same)) {
        LogManager::log(QStringLiteral("news: the item is being saved already; the second save is not queued"));
        return;
    }
    model_.takeOpen(item);  // what the composer starts from when shown again
    const ClassModel& classes = injector().get<ClassModel>();
    auto job =
        ComposerSupport::makeJob({MyConstants::MOD_CLASSNEWS, QVariant::fromValue(item), item.title, mode, item.attachments,
                                  classes.selectedClass ? classes.selectedClass->id : 0, dcodeOf(injector())});
    // The job keeps what it was written with: a later pick or class switch changes neither.
    const std::optional<Template> picked = injector().get<TemplateModel>().picked;
    job->vars.insert(NewsJob::TEMPLATE_ID, picked ? picked->id : 0);
    job->vars.insert(NewsJob::FILES, NewsJob::filesOf(item.attachments));
    if (mode == NewsJob::DRAFT) {
        NewsJob::dropKeptOf(model_, item);
        // Must come before queueJob(): the job has to carry the unsent row's key when its own
        // first row is stored, as that row replaces the unsent one.
        NewsJob::takeUnsentRow(injector(), *job);
        // When the job is not accepted the composer stays up with the writing.
        if (ComposerSupport::queueJob(queues, bus(), job))
            screen()->setSelectedState(NewsStates::LIST);
        return;
    }
    // Held back by the routes until its option is picked.
    NewsEvent send(NewsEvent::SHOW_ACKNOWLEDGEMENT_BEFORE_ADDING_TO_BACKGROUND_PROCESS, item);
    send.job = job;
    dispatch(send);
}

void NewsMessageMediator::onRegister()
{
    EventDispatcher& events = viewEvents();
    connect(panel(), &NewsMessage::writingChecked, this, &NewsMessageMediator::keepUnsent);
    events.listen<NewsEvent>(NewsEvent::INITIALIZE_VIEW, this, [this](const NewsEvent&) { panel()->checkContent(); });
    events.listen<NewsEvent>(NewsEvent::GET_NEWS_INFO, this, [this](const NewsEvent&) { start(); });
    events.listen<NewsEvent>(NewsEvent::SAVE_NEWS, this, [this](const NewsEvent& e) {
        // Whatever is not the draft mode, a missing value included, counts as a send.
        queue(e.searchVars.value(QStringLiteral("mode")).toString() == NewsJob::DRAFT ? NewsJob::DRAFT : NewsJob::SEND);
    });
    events.listen<NewsEvent>(NewsEvent::SAVE_CHANGES, this, [this](const NewsEvent& e) { onSaveChanges(e); });
    events.listen<NewsEvent>(NewsEvent::DELETE_CLASS_NEWS, this, [this](const NewsEvent& e) { onDeleteNews(e); });
    events.listen<NewsEvent>(NewsEvent::SHOW_SELECT_CLASS, this, [this](const NewsEvent&) {
        // The item becomes the open one before the picker is asked for, because confirming the
        // classes later edits the open item by its id.
        model_.takeOpen(panel()->item());
        dispatch(NewsEvent(NewsEvent::SHOW_SELECT_CLASS, panel()->item()));  // the routes cover the composer
    });
    events.listen<AttachmentEvent>(AttachmentEvent::SELECT_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        // Every row counts, failed ones too.
        if (ComposerSupport::mayAttach(*panel()->attachmentsContainer(), ComposerSupport::LimitCount::EveryRow, bus()))
            dispatch(e);
    });
    events.listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this, [this](const AttachmentEvent& e) { dispatch(e); });
    events.listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER, this,
                                   [this](const AttachmentEvent& e) { dispatch(e); });
    // Requests come from the panel's own dispatcher and are passed on; their answers arrive on the
    // bus. Hence the two sets of listeners.
    bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_DONE, this,
                                  [this](const AttachmentEvent& e) { onAttachmentDeleted(e); });
    bus().listen<AttachmentEvent>(AttachmentEvent::DELETE_ATTACHMENT_ON_SERVER_FAILED, this,
                                  [this](const AttachmentEvent& e) { onAttachmentDeleteFailed(e); });

    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO_DONE, this, [this](const NewsEvent& e) { onNewsInfoLoaded(e); });
    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO_FAILED, this, [this](const NewsEvent& e) { onNewsInfoFailed(e); });
    bus().listen<NewsEvent>(NewsEvent::DELETE_CLASS_NEWS_DONE, this, [this](const NewsEvent& e) { onNewsDeleted(e); });
    bus().listen<NewsEvent>(NewsEvent::DELETE_CLASS_NEWS_FAILED, this, [this](const NewsEvent& e) {
        // A refused deletion ends only the wait: the item, its kept edits and its unsent row stay
        // as they were.
        screen()->removeSpinner();
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    // Comes last because start() may dispatch a fetch whose answer is handled by the listeners
    // added above.
    start();
}

void NewsMessageMediator::onSaveChanges(const NewsEvent& e)
{
    if (!e.news)
        return;
    // Kept also while a job runs: what the teacher wrote is never dropped by Back (that
    // save's end drops it only when it holds what was saved).
    model_.keptWhileSaving.keepOnBack(model_.cacheLists, *e.news, injector().get<BackgroundProcessModel>(),
                                      MyConstants::MOD_CLASSNEWS);
    model_.takeOpen(*e.news);
    // Nothing is sent to the server here. The open item and the held list both take the edited
    // version, so the panels reading them agree after Back.
    model_.list.replaceHeld(*e.news);
    screen()->onPreviousState();
}

void NewsMessageMediator::onDeleteNews(const NewsEvent& e)
{
    // A stored item has to be deleted on the server first, and the local cleaning waits for
    // onNewsDeleted(). A new item exists only on the device, so everything is done below at once.
    if (e.news && e.news->id > 0) {
        screen()->showSpinner(AppConfig::sys(msgkey::sys::Text26));
        dispatch(e);
        return;
    }
    model_.cacheLists.remove(0);  // only the new item's own edits go
    // A new item has no id to go by, so its row is found by the composition number; without a row
    // this does nothing.
    injector().get<NewsUnsentRows>().drop(panel()->composition());
    screen()->setSelectedState(NewsStates::LIST);
}

void NewsMessageMediator::onAttachmentDeleted(const AttachmentEvent& e)
{
    if (!e.attachment)
        return;
    panel()->attachmentsContainer()->deletionDone(e.attachment->id);
    panel()->removeAttachment(e.attachment->id);
}

void NewsMessageMediator::onAttachmentDeleteFailed(const AttachmentEvent& e)
{
    screen()->removeSpinner();
    // Several deletions may be on their way: the refused one comes back, by its id.
    panel()->attachmentsContainer()->deletionFailed(e.mediaId, e.message);
}

void NewsMessageMediator::onNewsInfoLoaded(const NewsEvent& e)
{
    // The answer reaches every listener on the bus. It is passed over when another panel is up or
    // another item has been opened since, so a late answer cannot replace a different writing.
    if (screen()->selectedState() != NewsStates::MESSAGE || !e.news || !model_.isOpen(e.news->id))
        return;
    const TeacherPtr t = teacherOf(injector());
    // The fetched item keeps what the writing held while a picker covered it.
    std::optional<QList<TeacherClassPtr>> setAside;
    // The changes are made on the model's open item, and the copy read back below is what init()
    // shows, so the model and the composer start out equal.
    model_.editOpen(e.news->id, [this, &setAside](News& fetched) {
        // The exchange sets the remembered number back to 0 in the same step, so a further answer
        // is not given it as well.
        if (unsentComposition_ != 0)
            fetched.composition = std::exchange(unsentComposition_, 0);
        if (const std::optional<AttachmentList> files = state_.kept.takeAttachments())
            fetched.attachments = *files;
        if (keptClasses_) {
            // The server's list is saved before the teacher's choice replaces it. If the server
            // has class 3 and the teacher chose 3 and 5, the item gets 3 and 5 while
            // setOriginalClassLists() is given 3.
            setAside = fetched.classList;
            fetched.classList = *keptClasses_;
            keptClasses_.reset();
        }
    });
    const News fetched = model_.selectedNews.value_or(News());
    panel()->init(fetched, injector().get<TemplateModel>().picked, std::nullopt, t ? t->name : QString(), t ? t->roleId : 0);
    screen()->removeSpinner();
    // setAside has a value only when a choice was put back; otherwise the lists init() received
    // stand as they are.
    if (setAside)
        panel()->setOriginalClassLists(setAside);
    restoreKept();
}

void NewsMessageMediator::onNewsInfoFailed(const NewsEvent& e)
{
    dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    const TeacherPtr t = teacherOf(injector());
    // A failed fetch still starts the composer, from the copy the model holds, with the kept
    // files, classes and texts put over it, so the teacher's work does not depend on the answer.
    // held is a copy: the model's open item is not changed here.
    News held = model_.selectedNews.value_or(News());
    if (const std::optional<AttachmentList> files = state_.kept.takeAttachments())
        held.attachments = *files;
    if (keptClasses_)
        held.classList = *keptClasses_;
    keptClasses_.reset();
    panel()->init(held, injector().get<TemplateModel>().picked, std::nullopt, t ? t->name : QString(), t ? t->roleId : 0);
    screen()->removeSpinner();
    restoreKept();
}

void NewsMessageMediator::onNewsDeleted(const NewsEvent& e)
{
    screen()->removeSpinner();
    // An event without an item gives id 0, the id under which the edits of a new writing are kept.
    const int id = e.news ? e.news->id : 0;
    model_.list.remove(id);
    model_.cacheLists.remove(id);
    // The composer may be showing another item by the time the answer comes; the row of that
    // writing must not go with the deleted item.
    if (panel()->item().id == id)
        injector().get<NewsUnsentRows>().drop(panel()->composition());
    screen()->setSelectedState(NewsStates::LIST);
    // The list panel may not be made yet. If it is, its old rows are cleared and it is shown again
    // from the model, which no longer holds the item.
    if (NewsList* list = screen()->newsList()) {
        list->clearRows();
        list->show(false, model_.list.total, model_.list.lastPageSize);
    }
}

void NewsMessageMediator::onRemove()
{
    // The callbacks capture this mediator and sit in two dispatchers, so both must let go of them
    // before it is gone.
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}

// ---- NewsClassSelectionMediator

NewsClassSelectionMediator::NewsClassSelectionMediator(NewsClassSelection* view, Injector& injector) : Mediator(view, injector) {}

void NewsClassSelectionMediator::onRegister()
{
    auto* panel = view<NewsClassSelection>();
    ClassModel& classes = injector().get<ClassModel>();
    // The picker starts from the classes the writing had when the picker was asked for. Its
    // changes stay in panel->working() until they are confirmed, so leaving without confirming
    // changes no writing.
    panel->setClasses(classes.classes, injector().get<NewsWritingState>().sharedClasses, classes.selectedClass);
    viewEvents().listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this,
                                    [panel](const ClassEvent& e) { panel->toggle(e.teacherClass); });
    viewEvents().listen<ClassEvent>(ClassEvent::CONFIRM_CLASS_SELECTION, this, [this, panel](const ClassEvent&) {
        NewsModel& model = injector().get<NewsModel>();
        auto* screen = static_cast<NewsView*>(panel->parentView());
        // The picked classes go to the writing the composer shows (the open item) and to the
        // composer.
        auto* composer = screen->panel<NewsMessage>(NewsStates::MESSAGE);
        QList<TeacherClassPtr> before;
        // Without a composer, or when editOpen() gives false, neither the model nor the composer
        // takes the picked classes, and the screen just goes back to the composer.
        if (composer && model.editOpen(composer->item().id, [&before, panel](News& writing) {
                before = writing.classList;
                writing.classList = panel->working();
            })) {
            // The list from before the edit is handed over first, then the new one. For a writing
            // in class 3 now shared with 5, the composer gets 3 as the original and 3 and 5 as the
            // current list.
            composer->setOriginalClassLists(before);
            composer->setClassList(panel->working());
        }
        screen->setSelectedState(NewsStates::MESSAGE);
    });
}

void NewsClassSelectionMediator::onRemove() { viewEvents().removeListeners(this); }

// ---- NewsTemplateSelectionMediator

NewsTemplateSelectionMediator::NewsTemplateSelectionMediator(NewsTemplateSelection* view, Injector& injector)
    : Mediator(view, injector)
{
}

NewsTemplateSelection* NewsTemplateSelectionMediator::panel() const { return view<NewsTemplateSelection>(); }

void NewsTemplateSelectionMediator::show()
{
    TemplateModel& store = injector().get<TemplateModel>();
    // The panel is given the address of the store's templates and no copy, so the store must
    // outlive the panel's use of them.
    panel()->templateSelection()->setTemplates(&store.newsTemplates);
    bool any = false;
    if (store.newsTemplates)
        for (const TemplateGroup& g : *store.newsTemplates)
            any = any || !g.templates.isEmpty();
    panel()->templateSelection()->showMessage(any ? QString() : AppConfig::sys(msgkey::sys::newsNoTemplates));
    if (any && store.newsTemplates) {
        // The language marked last shows; its rows say whether it is empty.
        for (const TemplateGroup& g : *store.newsTemplates)
            if (g.languageSelected)
                panel()->templateSelection()->selectLanguage(g.languageId);
    }
}

void NewsTemplateSelectionMediator::onRegister()
{
    viewEvents().listen<TemplateEvent>(TemplateEvent::TEMPLATE_SELECTED, this, [this](const TemplateEvent& e) {
        TemplateModel& store = injector().get<TemplateModel>();
        ClassModel& classes = injector().get<ClassModel>();
        NewsModel& model = injector().get<NewsModel>();
        // Also assigned when the blank template was chosen: the empty value clears an earlier
        // pick, whose id would otherwise go into the next job.
        store.picked = e.picked;
        News item;
        item.approve = News::PUBLISHED;
        // With no class selected the list is left empty; it must not start with a null entry.
        item.classList = classes.selectedClass ? TeacherClassList{classes.selectedClass} : TeacherClassList{};
        if (!e.picked) {
            // Only the blank template brings earlier work back. Edits kept under id 0 come first,
            // and an unsent writing of the selected class is then left in its place for a later
            // time; only without such edits is it taken out.
            if (std::optional<News> kept = model.cacheLists.find(0)) {
                item = *kept;
                item.approve = News::PUBLISHED;
            } else if (std::optional<NewsUnsentWriting> unsent =
                           injector().get<NewsUnsentRows>().takeForClass(classes.selectedClass ? classes.selectedClass->id : 0)) {
                // A writing an earlier run kept unsent: the composer shows it as it was, its
                // files too (a stored item's texts and files over the server's copy).
                item = unsent->item;
                NewsWritingState& state = injector().get<NewsWritingState>();
                // start() takes these back when the composer shows: the files before init(), the
                // texts after it. The item itself carries the number from takeForClass(), by which
                // start() recognises its row when the writing is a stored item.
                state.kept.keep(item.title, item.content, item.attachments);
            }
        }
        model.openAs(item);  // a new writing: the composer starts from it
        // The state changes last, since the composer reads the open item as it starts.
        panel()->parentView()->setSelectedState(NewsStates::MESSAGE);
    });
    // The message screen loads its own templates on the same events: only the news load ends
    // this wait.
    static const QString newsLoad = QStringLiteral("getNewsTemplates");
    bus().listen<TemplateEvent>(TemplateEvent::TEMPLATES_LOADED, this, [this](const TemplateEvent& e) {
        if (e.load != newsLoad)
            return;
        panel()->parentView()->removeSpinner();
        show();
    });
    bus().listen<TemplateEvent>(TemplateEvent::TEMPLATES_NOT_LOADED, this, [this](const TemplateEvent& e) {
        if (e.load != newsLoad)
            return;
        panel()->parentView()->removeSpinner();
        panel()->templateSelection()->showMessage(e.message);
    });
    // Templates already loaded are shown at once. Otherwise the spinner stays until one of the two
    // listeners above ends the wait, so these have to be in place before the load is dispatched.
    if (injector().get<TemplateModel>().newsTemplates) {
        show();
        return;
    }
    panel()->parentView()->showSpinner();
    dispatch(TemplateEvent(TemplateEvent::LOAD_NEWS_TEMPLATES));
}

void NewsTemplateSelectionMediator::onRemove()
{
    bus().removeListeners(this);
    viewEvents().removeListeners(this);
}

// ---- NewsWritingRoutes

NewsWritingRoutes::NewsWritingRoutes(NewsView* screen, Injector& injector) : QObject(screen), screen_(screen), injector_(injector)
{
    EventBus& bus = injector.get<EventBus>();
    // Two of the listeners below capture this reference, so the model must outlive them; the
    // destructor takes them off the bus.
    NewsModel& model = injector.get<NewsModel>();
    // The item of these buttons is open already (OpenNews).
    bus.listen<NewsEvent>(NewsEvent::CREATE_NEW, this,
                          [this](const NewsEvent&) { screen_->setSelectedState(NewsStates::TEMPLATE_SELECTION); });
    bus.listen<NewsEvent>(NewsEvent::EDIT_NEWS, this, [this](const NewsEvent& e) {
        if (!e.news)
            return;
        // A stored item is edited without a template. A pick left from an earlier new writing
        // would otherwise be written into this item's job.
        injector_.get<TemplateModel>().picked.reset();
        // From the details the composer is up already, started on the item they showed.
        if (screen_->selectedState() != NewsStates::MESSAGE)
            screen_->setSelectedState(NewsStates::MESSAGE);
    });
    // The reader panels, each on its state.
    using Reader = void (*)(ModuleScreen&, int, EventBus&, ClassModel&, const AckItem&, const QString&);
    const struct {
        QString type;
        int state;
        Reader open;
    } readers[] = {{NewsEvent::GET_ACKNOWLEDGEMENT, NewsStates::ACKNOWLEDGEMENT, &AckOpen::status},
                   {NewsEvent::GET_VIEWED_NEWS, NewsStates::VIEWED, &AckOpen::viewed},
                   {NewsEvent::REMIND_NEWS, NewsStates::REMINDER, &AckOpen::reminder}};
    // State and function are copied into each callback, because the table is a local array that no
    // longer exists when the events arrive.
    for (const auto& r : readers)
        bus.listen<NewsEvent>(r.type, this, [this, state = r.state, open = r.open](const NewsEvent& e) {
            if (e.news)
                open(*screen_, state, injector_.get<EventBus>(), injector_.get<ClassModel>(), ackItem(*e.news), MOD_TYPE);
        });
    bus.listen<NewsEvent>(NewsEvent::SHOW_SELECT_CLASS, this, [this](const NewsEvent& e) {
        if (!e.news)
            return;
        injector_.get<ClassModel>().refreshClassesItemCount();
        NewsWritingState& state = injector_.get<NewsWritingState>();
        if (auto* composer = screen_->panel<NewsMessage>(NewsStates::MESSAGE))
            keepWritten(state, *composer);
        state.sharedClasses = e.news->classList;  // where the class picker starts
        // Selected last: the picker's mediator reads sharedClasses as it registers, and the
        // composer's contents have to be set aside while it is still the panel shown.
        screen_->setSelectedState(NewsStates::CLASS_SELECTION);
    });
    bus.listen<NewsEvent>(NewsEvent::SHOW_ACKNOWLEDGEMENT_BEFORE_ADDING_TO_BACKGROUND_PROCESS, this,
                          [this, &model](const NewsEvent& e) {
                              // The job waits here, outside the queue. A further send puts its own
                              // job in this place, so at most one is parked.
                              if (e.job)
                                  injector_.get<NewsWritingState>().toBeSent = e.job;
                              // Options loaded earlier are used again. Otherwise they are fetched,
                              // and the COMPLETE event leads to the same showPicker().
                              if (model.acknowledgementOptions) {
                                  showPicker();
                                  return;
                              }
                              injector_.get<EventBus>().dispatch(NewsEvent(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST, e.news));
                          });
    bus.listen<NewsEvent>(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST_COMPLETE, this, [this](const NewsEvent&) { showPicker(); });
    bus.listen<NewsEvent>(NewsEvent::GET_ACKNOWLEDGEMENT_OPTION_LIST_FAILED, this, [this](const NewsEvent& e) {
        // The composer stays with the item and the job stays parked; Send asks again.
        injector_.get<EventBus>().dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    bus.listen<NewsEvent>(NewsEvent::SAVE_NEWS_COMPLETE, this, [this, &model](const NewsEvent& e) {
        // An item saved for a class that is no longer selected must not appear in the list now on
        // screen.
        if (!e.forSelectedClass || !e.job || !e.news)
            return;
        NewsList* list = screen_->newsList();
        // A hidden save ran behind other work, so it updates the list without changing the panel
        // the teacher is on.
        if (e.job->hideProcess) {
            // Also while the list is parked: the teacher comes back to it, and finds the item.
            if (list) {
                list->clearRows();
                list->show(false, model.list.total, model.list.lastPageSize);
                // Comes after the rows were cleared and shown again; put in earlier, the item
                // would be cleared away with the old rows.
                list->unshiftItem(*e.news);
            }
            return;
        }
        if (list)
            list->unshiftItem(*e.news);
        // After a draft the teacher stays where she is, and a composer still on that item takes
        // over the saved version. After a send the screen goes to the list.
        if (e.job->vars.value(NewsJob::MODE).toString() == NewsJob::DRAFT) {
            // A composer opened on another item while the job waited, a new one too, keeps
            // that item: taking the draft's id would send what it shows over the draft.
            auto* composer = screen_->panel<NewsMessage>(NewsStates::MESSAGE);
            // Number 0 is excluded because two items without a number would look like the same
            // writing; the id test below excludes 0 for the same reason.
            const bool sameWriting = composer && e.news->composition != 0 && composer->composition() == e.news->composition;
            if (composer && (sameWriting || (composer->item().id != 0 && composer->item().id == e.news->id)))
                composer->setEditedNews(*e.news, NewsJob::registeredFiles(*e.job));
        } else if (screen_->selectedState() != NewsStates::LIST) {
            screen_->setSelectedState(NewsStates::LIST);
        }
    });
}

NewsWritingRoutes::~NewsWritingRoutes() { injector_.get<EventBus>().removeListeners(this); }

void NewsWritingRoutes::showPicker()
{
    NewsModel& model = injector_.get<NewsModel>();
    NewsWritingState& state = injector_.get<NewsWritingState>();
    // Both a waiting job and options are needed. The options can arrive when no send is parked,
    // and then no picker opens.
    if (!state.toBeSent || !model.acknowledgementOptions)
        return;
    // Back from the picker, or its OK, shows the composer again: the edits must survive that
    // (and a save that then fails).
    if (screen_->selectedState() == NewsStates::MESSAGE)
        if (auto* composer = screen_->panel<NewsMessage>(NewsStates::MESSAGE))
            keepWritten(state, *composer);
    screen_->setSelectedState(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
    // Asked for after the state was selected, because the panel does not exist before it has been
    // made for its state.
    auto* picker = screen_->panel<AcknowledgementOptionsView>(NewsStates::ACKNOWLEDGEMENT_OPTIONS);
    if (!picker)
        return;
    picker->setNews(model.selectedNews);
    picker->setAcknowledgementOptions(*model.acknowledgementOptions);
    EventDispatcher* events = EventDispatcher::of(picker);
    events->removeListeners(this);  // one confirmation is handled once
    events->listen<AcknowledgementOptionEvent>(
        AcknowledgementOptionEvent::ACKNOWLEDGEMENT_OPTION_SET, this,
        [this](const AcknowledgementOptionEvent& e) { onOptionSet(e.acknowledgementOption); });
}

void NewsWritingRoutes::onOptionSet(const AcknowledgementOption& option)
{
    auto& queues = injector_.get<BackgroundProcessModel>();
    NewsModel& model = injector_.get<NewsModel>();
    // The job is taken out and the place emptied in one step, so a second confirmation finds no
    // job and queues nothing.
    const BackgroundProcessPtr job = std::exchange(injector_.get<NewsWritingState>().toBeSent, nullptr);
    // The composer is shown before anything is queued, so it is what remains on screen when there
    // is no job or queueJob() does not accept it.
    screen_->setSelectedState(NewsStates::MESSAGE);
    if (!job)
        return;
    News item = job->data.value<News>();
    item.acknowledgementType = option;
    // value<News>() gives a copy, so the item with its option has to be put back or the job would
    // go out with the old one.
    job->data = QVariant::fromValue(item);
    // The open item gets the option as well; a later save from the composer then starts from the
    // same choice.
    model.editOpen(item.id, [&option](News& open) { open.acknowledgementType = option; });
    // Asked before this job is queued; afterwards the queue could be busy with this very job, and
    // a save with nothing ahead of it would be hidden too.
    if (queues.busy(MyConstants::MOD_CLASSNEWS))
        job->hideProcess = true;
    NewsJob::dropKeptOf(model, item);
    // The unsent row's key is put on the job before it is queued, as for a draft.
    NewsJob::takeUnsentRow(injector_, *job);
    if (ComposerSupport::queueJob(queues, injector_.get<EventBus>(), job))
        screen_->setSelectedState(NewsStates::LIST);
}

// ---- NewsSaveHandOff

NewsSaveHandOff::NewsSaveHandOff(Injector& injector, Inform inform, QObject* parent)
    : QObject(parent), injector_(injector), inform_(std::move(inform))
{
}

void NewsSaveHandOff::save(const BackgroundProcessPtr& job, Finished finished)
{
    EventBus& bus = injector_.get<EventBus>();
    const auto end = [this, finished](const NewsEvent& e, bool saved) {
        // Only a save for the selected class empties the template store. After a failure, or a
        // save for another class, the templates and the pick stay.
        if (saved && e.forSelectedClass)
            injector_.get<TemplateModel>().clean();
        ComposerSupport::reportSave(injector_.get<EventBus>(), inform_, saved, e.message, finished);
    };
    // The wait is set up before the save is dispatched, since a command that ends at once would
    // otherwise report to nobody. Endings are matched by the job itself, so those of other saves
    // pass by.
    ComposerSupport::awaitEnding<NewsEvent>(
        bus, this, NewsEvent::SAVE_NEWS_COMPLETE, NewsEvent::SAVE_NEWS_FAILED, [job](const NewsEvent& e) { return e.job == job; },
        end);
    NewsEvent save(NewsEvent::SAVE_NEWS);
    save.job = job;
    bus.dispatch(save);
}

std::optional<QJsonObject> NewsSaveHandOff::storedItem(const BackgroundProcess& job) const
{
    if (!job.data.canConvert<News>())
        return std::nullopt;
    const News item = job.data.value<News>();
    int id = item.id;
    // The writing may have been saved since this job was made. If composition 12 was stored as
    // item 40, the row gets id 40 and a restored job changes that item instead of adding a second;
    // a writing not saved so far keeps 0.
    if (id == 0 && item.composition != 0)
        id = injector_.get<NewsModel>().savedCompositions.value(item.composition, 0);
    QJsonArray classes;
    // Null classes are left out. Names are stored beside the ids because NewsUnsentRows::restore()
    // puts one into its message to the teacher.
    for (const TeacherClassPtr& c : item.classList)
        if (c)
            classes.append(QJsonObject{{QStringLiteral("id"), c->id}, {QStringLiteral("name"), c->name}});
    // restoreItem() reads these same keys, and a key changed on one side only would quietly come
    // back as a default value. The composition number is not stored, as it has a meaning only
    // within the run that gave it.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("title"), item.title},
                       {QStringLiteral("content"), item.content},
                       {QStringLiteral("approve"), item.approve},
                       {QStringLiteral("classList"), classes},
                       {QStringLiteral("ackId"), item.acknowledgementType.id},
                       {QStringLiteral("ackDesc"), item.acknowledgementType.desc},
                       {QStringLiteral("ackCutOffDate"), item.acknowledgementType.cutOffDate},
                       {QStringLiteral("attachments"), JobForm::attachments(item.attachments)}};
}

bool NewsSaveHandOff::restoreItem(const QJsonObject& o, BackgroundProcess& job) const
{
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    News item;
    // A missing id reads as 0 and a negative one is raised to 0, so either makes the item a new
    // one.
    item.id = std::max(0, o.value(QStringLiteral("id")).toInt());
    item.title = text("title");
    item.content = text("content");
    item.approve = o.value(QStringLiteral("approve")).toInt();
    for (const QJsonValue& v : o.value(QStringLiteral("classList")).toArray()) {
        auto c = std::make_shared<TeacherClass>();
        // An entry that parse() turns down is left out, and the rest of the list still counts.
        if (c->parse(v.toObject()))
            item.classList.append(c);
    }
    // A row without an option comes back as NONE.
    item.acknowledgementType.id = o.value(QStringLiteral("ackId")).toInt(AcknowledgementOption::NONE);
    item.acknowledgementType.desc = text("ackDesc");
    item.acknowledgementType.cutOffDate = text("ackCutOffDate");
    item.attachments = JobForm::attachments(o.value(QStringLiteral("attachments")).toArray());
    // No composer of this run holds its writing.
    item.composition = 0;
    job.data = QVariant::fromValue(item);
    // Gaps in the row do not make this fail: missing texts come back empty and missing numbers as
    // their defaults.
    return true;
}

QString NewsSaveHandOff::takeUnsent(qint64 key, const BackgroundProcess& job)
{
    // Without NewsUnsentRows in the injector the row is not taken up, and the empty text leaves
    // nothing to tell the teacher.
    return injector_.has<NewsUnsentRows>() ? injector_.get<NewsUnsentRows>().restore(key, job) : QString();
}

bool NewsSaveHandOff::saveRepeatable(const BackgroundProcess& job) const
{
    // Sending a stored item again changes the same item. A new one sent twice could be stored
    // twice, so for it savedLookup() offers a way to see whether the first try arrived.
    return job.data.canConvert<News>() && job.data.value<News>().id > 0;
}

std::optional<SavedLookup> NewsSaveHandOff::savedLookup(const BackgroundProcess& job, int teacherId) const
{
    if (!job.data.canConvert<News>())
        return std::nullopt;
    const News item = job.data.value<News>();
    // A stored item is listed whether or not its change arrived.
    if (item.id > 0)
        return std::nullopt;
    // The same limit goes into the request and into the reading of the reply, so that the two
    // agree on how long a full page is.
    constexpr int limit = 100;
    SavedLookup lookup;
    lookup.form.set(QStringLiteral("action"), QStringLiteral("searchClassNewsList"))
        .set(QStringLiteral("offset"), 0)
        .set(QStringLiteral("limit"), limit)
        .set(QStringLiteral("classId"), job.otherParams.selectedClassId);
    const bool draft = job.vars.value(NewsJob::MODE).toString() == NewsJob::DRAFT;
    // The callback holds copies, as it runs when the reply arrives and the job passed in by
    // reference may be gone by then.
    lookup.holds = [item, draft, teacherId, limit](const QJsonObject& reply) {
        return SavedLookup::inList(reply, QStringLiteral("classNewsList"), limit, [&](const QJsonObject& entry) {
            const std::optional<News> listed = News::fromJSON(entry, false);
            // Title, author and draft state must agree. Content is compared only when the list
            // supplies it: an entry with the right title and no content matches, one with a
            // different content does not.
            return listed && listed->title == item.title && (listed->content.isEmpty() || listed->content == item.content) &&
                   listed->userId == teacherId && listed->isDraft() == draft;
        });
    };
    return lookup;
}
