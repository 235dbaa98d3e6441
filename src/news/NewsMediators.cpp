/*
 * Connects the news screen and its panels to the model and the bus. NewsMediator lives with the
 * screen: it answers refreshes, owns the writing routes and picks the first state. The list and
 * details mediators serve their own panels, passing panel events on to the bus and bringing load
 * results back. The item shown comes from the model's selectedNews, not from the events, which
 * only name it.
 */
#include "news/NewsMediators.h"

#include "attachments/AttachmentEvent.h"
#include "classes/TeacherModel.h"
#include "core/config/AppConfig.h"
#include "inbox/DataEvent.h"
#include "news/NewsDetails.h"
#include "news/NewsEvent.h"
#include "news/NewsList.h"
#include "news/NewsModel.h"
#include "news/NewsOpener.h"
#include "news/NewsView.h"
#include "news/NewsWriting.h"
#include "view/ui/custom/popups/MessagePopUpEvent.h"

namespace {
using Flow = ModuleListFlow<NewsEvent, News>;
// Asks for a first page with the list's own page size, so a refresh matches the paging that
// follows.
QVariantMap firstPage() { return Flow::firstPageVars(LazyLoadingList::PAGE_SIZE); }
}  // namespace

// ---- NewsMediator

NewsMediator::NewsMediator(NewsView* view, Injector& injector) : Mediator(view, injector), model_(injector.get<NewsModel>()) {}

// Registers the refresh listener and the writing routes before it selects a state, so both are in
// place when the first panel appears.
void NewsMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        auto* screen = view<NewsView>();
        // The list panel may not exist yet; when it does, its paging starts over even if another
        // state is showing.
        if (NewsList* list = screen->newsList())
            list->restart();
        if (screen->selectedState() != NewsStates::LIST)
            screen->setSelectedState(NewsStates::LIST);  // its mediator finds no held list and asks
        else {
            // Setting the state it is already in would not bring a new list mediator to ask for
            // the items, so the first page is requested here.
            screen->showSpinner();
            dispatch(NewsEvent(NewsEvent::GET_LIST, std::nullopt, firstPage()));
        }
    });
    routes_ = new NewsWritingRoutes(view<NewsView>(), injector());
    view<NewsView>()->setSelectedState(model_.initialViewState);
}

void NewsMediator::onRemove()
{
    bus().removeListeners(this);
    // The routes are created in onRegister and owned by this mediator; the pointer is cleared so
    // that it never refers to the deleted object.
    delete routes_;
    routes_ = nullptr;
    // A different first state holds for one opening only: the next time the screen starts at the
    // list.
    model_.initialViewState = NewsStates::LIST;
}

// ---- NewsListMediator

NewsListMediator::NewsListMediator(NewsList* view, Injector& injector) : ModuleListMediator(view, injector) {}

NewsList* NewsListMediator::panel() const { return view<NewsList>(); }

NewsView* NewsListMediator::screen() const { return static_cast<NewsView*>(panel()->parentView()); }

void NewsListMediator::onRegister()
{
    NewsList* list = panel();
    NewsModel* model = &model_;
    // Gives the panel a pointer to the model's own items and not a copy, so it reads what the
    // model holds at that moment.
    list->setHeldList([model] { return &model->list.items; });
    if (const TeacherPtr t = injector().get<TeacherModel>().teacher) {
        list->roleId = t->roleId;
        list->currentUserId = t->id;
    }
    Flow::Setup setup;
    setup.make = [](const QString& type, const QVariantMap& vars) { return NewsEvent(type, std::nullopt, vars); };
    // The teacher's id is read again before each fill because the list's visibility test compares
    // it with each item's author.
    setup.beforeFill = [this] {
        if (const TeacherPtr t = injector().get<TeacherModel>().teacher)
            panel()->currentUserId = t->id;
    };
    startFlow(*list, std::move(setup));

    viewEvents().listen<NewsEvent>(NewsEvent::OPEN, this, [this](const NewsEvent& e) {
        // Nothing may use this mediator after the call, since opening the item leaves the list
        // state.
        if (e.news)
            NewsOpener::openHeld(injector(), *screen(), *e.news);  // this mediator ends with the list's state
    });
    for (const QString& type :
         {NewsEvent::EDIT_NEWS, NewsEvent::GET_ACKNOWLEDGEMENT, NewsEvent::GET_VIEWED_NEWS, NewsEvent::CREATE_NEW}) {
        // The routes that answer these hear them on the bus, with the row's item.
        viewEvents().listen<NewsEvent>(type, this, [this](const NewsEvent& e) { dispatch(e); });
    }
    // Comes last: the flow is set up and the panel's listeners are registered before the list
    // opens.
    flow_->open();
}

// ---- NewsDetailsMediator

NewsDetailsMediator::NewsDetailsMediator(NewsDetails* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<NewsModel>())
{
}

NewsDetails* NewsDetailsMediator::panel() const { return view<NewsDetails>(); }

// Shows the spinner only when the open item still lacks its text, then waits for the load's ending
// to fill the panel. The listeners here cover both the load that led to this panel and later ones
// started while it is showing.
void NewsDetailsMediator::onRegister()
{
    if (!model_.selectedNews || !model_.selectedNews->hasContent())
        panel()->parentView()->showSpinner();
    // A notification's or link's item asked while this panel shows (the load has opened it).
    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO, this, [this](const NewsEvent&) { panel()->parentView()->showSpinner(); });
    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO_DONE, this, [this](const NewsEvent& e) {
        // If item 12 was left for item 15, the ending for 12 is ignored and the spinner stays
        // until 15 has loaded.
        if (!e.news || !model_.isOpen(e.news->id))
            return;  // an item the teacher has left: its own load is still under way
        panel()->parentView()->removeSpinner();
        // The event holds only an id, so the full item is taken from the model, which the load has
        // already updated.
        panel()->setNews(model_.selectedNews);
    });
    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO_FAILED, this, [this](const NewsEvent& e) {
        panel()->parentView()->removeSpinner();
        // Shows what the model still holds: an item without text gets its header but no body and
        // no action buttons. The message follows in a popup.
        panel()->setNews(model_.selectedNews);
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    for (const QString& type : {NewsEvent::EDIT_NEWS, NewsEvent::REMIND_NEWS}) {
        viewEvents().listen<NewsEvent>(type, this, [this](const NewsEvent& e) { dispatch(e); });
    }
    // A tapped attachment row: the opening of attachments is the main screen's.
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        // The panel's event ends here and a new one with the same type and attachment goes to the
        // bus, so the request is not also answered further up the view tree.
        e.stopPropagation();
        dispatch(AttachmentEvent(e.type(), e.attachment));
    });
}

void NewsDetailsMediator::onRemove() { bus().removeListeners(this); }
