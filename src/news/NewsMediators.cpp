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
QVariantMap firstPage() { return {{QStringLiteral("offset"), 0}, {QStringLiteral("limit"), LazyLoadingList::PAGE_SIZE}}; }
}  // namespace

// ---- NewsMediator

NewsMediator::NewsMediator(NewsView* view, Injector& injector) : Mediator(view, injector), model_(injector.get<NewsModel>()) {}

void NewsMediator::onRegister()
{
    bus().listen<DataEvent>(DataEvent::REFRESH, this, [this](const DataEvent&) {
        auto* screen = view<NewsView>();
        if (NewsList* list = screen->newsList())
            list->restart();
        if (screen->selectedState() != NewsStates::LIST)
            screen->setSelectedState(NewsStates::LIST);  // its mediator finds no held list and asks
        else {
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
    delete routes_;
    routes_ = nullptr;
    model_.initialViewState = NewsStates::LIST;
}

// ---- NewsListMediator

NewsListMediator::NewsListMediator(NewsList* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<NewsModel>())
{
}

NewsList* NewsListMediator::panel() const { return view<NewsList>(); }

NewsView* NewsListMediator::screen() const { return static_cast<NewsView*>(panel()->parentView()); }

void NewsListMediator::fill(bool isUpdate)
{
    if (const TeacherPtr t = injector().get<TeacherModel>().teacher)
        panel()->currentUserId = t->id;
    panel()->show(isUpdate, model_.list.total, model_.list.lastPageSize);
}

void NewsListMediator::onRegister()
{
    NewsList* list = panel();
    NewsModel* model = &model_;
    list->heldList = [model] { return &model->list.items; };
    if (const TeacherPtr t = injector().get<TeacherModel>().teacher) {
        list->roleId = t->roleId;
        list->currentUserId = t->id;
    }

    viewEvents().listen<NewsEvent>(NewsEvent::GET_LIST, this, [this](const NewsEvent& e) {
        screen()->showSpinner();
        dispatch(NewsEvent(NewsEvent::GET_LIST, std::nullopt, e.searchVars));
    });
    viewEvents().listen<NewsEvent>(NewsEvent::OPEN, this, [this](const NewsEvent& e) {
        if (e.news)
            NewsOpener::openHeld(injector(), *screen(), *e.news);  // this mediator ends with the list's state
    });
    for (const QString& type : {NewsEvent::EDIT_NEWS, NewsEvent::GET_ACKNOWLEDGEMENT, NewsEvent::GET_VIEWED_NEWS,
                                NewsEvent::CREATE_NEW}) {
        // The panels that answer these hear them on the bus, with the item as the open one.
        viewEvents().listen<NewsEvent>(type, this, [this](const NewsEvent& e) {
            model_.selectedNews = e.news;
            dispatch(e);
        });
    }

    bus().listen<NewsEvent>(NewsEvent::GET_LIST_COMPLETE, this, [this](const NewsEvent&) { fill(false); });
    bus().listen<NewsEvent>(NewsEvent::GET_LIST_FAILED, this, [this](const NewsEvent& e) {
        if (e.searchVars.value(QStringLiteral("offset")).toInt() > 0)
            panel()->pageFailed();
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
        fill(false);
    });
    bus().listen<NewsEvent>(NewsEvent::GET_LIST_UPDATE_COMPLETE, this, [this](const NewsEvent&) { fill(true); });

    if (model_.list.items.isEmpty()) {
        screen()->showSpinner();
        dispatch(NewsEvent(NewsEvent::GET_LIST, std::nullopt, firstPage()));
        return;
    }
    fill(false);
    dispatch(NewsEvent(NewsEvent::GET_LIST_UPDATE, std::nullopt,
                       {{QStringLiteral("lastUpdate"), model_.list.items.constFirst().lastUpdated}}));
}

void NewsListMediator::onRemove() { bus().removeListeners(this); }

// ---- NewsDetailsMediator

NewsDetailsMediator::NewsDetailsMediator(NewsDetails* view, Injector& injector)
    : Mediator(view, injector), model_(injector.get<NewsModel>())
{
}

NewsDetails* NewsDetailsMediator::panel() const { return view<NewsDetails>(); }

void NewsDetailsMediator::onRegister()
{
    if (!model_.selectedNews || !model_.selectedNews->hasContent())
        panel()->parentView()->showSpinner();
    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO_DONE, this, [this](const NewsEvent& e) {
        if (!e.news || !model_.isOpen(e.news->id))
            return;  // an item the teacher has left: its own load is still under way
        panel()->parentView()->removeSpinner();
        panel()->setNews(model_.selectedNews);
    });
    bus().listen<NewsEvent>(NewsEvent::GET_NEWS_INFO_FAILED, this, [this](const NewsEvent& e) {
        panel()->parentView()->removeSpinner();
        panel()->setNews(model_.selectedNews);
        dispatch(MessagePopUpEvent(MessagePopUpEvent::FAILED, e.message));
    });
    for (const QString& type : {NewsEvent::EDIT_NEWS, NewsEvent::REMIND_NEWS}) {
        viewEvents().listen<NewsEvent>(type, this, [this](const NewsEvent& e) {
            model_.selectedNews = e.news;
            dispatch(e);
        });
    }
    // A tapped attachment row: the opening of attachments is the main screen's.
    viewEvents().listen<AttachmentEvent>(AttachmentEvent::OPEN_ATTACHMENT, this, [this](const AttachmentEvent& e) {
        e.stopPropagation();
        dispatch(AttachmentEvent(e.type(), e.attachment));
    });
}

void NewsDetailsMediator::onRemove() { bus().removeListeners(this); }
