// The learning portfolio of one child: the e-project screen (type grid, works, preview in the
// players), the e-learning documents, the e-portfolio videos and the progress reports, each
// on a navigator above a small home screen, their lists fetched from the demo server.
#include "HeldWorks.h"
#include "HostSettings.h"
#include "PlayerOpeners.h"

#include "animation/FrameClock.h"
#include "classes/Child.h"
#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/Paths.h"
#include "core/util/ScreenManager.h"
#include "doodle/ScribbetLoader.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "portfolio/ELearningView.h"
#include "portfolio/EPortfolioView.h"
#include "portfolio/EProjectList.h"
#include "portfolio/EProjectPreview.h"
#include "portfolio/EProjectsView.h"
#include "portfolio/ProgressReportView.h"
#include "view/ui/custom/base/Rescale.h"
#include "view/ui/custom/base/View.h"
#include "view/ui/custom/base/ViewNavigator.h"
#include "view/ui/custom/buttons/ImageButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

anim::FrameClock* frames() { return hostFrames(); }

// The message files beside the host, for a host folder made without them.
void installConfig(const QString& folder)
{
    // QFile::copy does not overwrite, so a message file already in the folder stays as it is. A
    // missing source is passed over without a message, as the result is not looked at.
    const QDir from(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config")));
    QDir(folder).mkpath(QStringLiteral("config"));
    for (const QString& name : {QStringLiteral("Message_ENG.xml"), QStringLiteral("Message_CHI.xml")})
        QFile::copy(from.filePath(name), QDir(folder).filePath(QStringLiteral("config/") + name));
}

// The child is made up on the spot, with a painted photo, so the screens have a name and a picture
// to show without asking the server. The pixmap needs a running GUI application, so this must not
// be called during static initialisation.
ChildPtr demoChild()
{
    auto child = std::make_shared<Child>();
    child->id = 1201;
    child->name = QStringLiteral("Amy Tan");
    QPixmap photo(140, 140);
    photo.fill(QColor(0xF2C48D));
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x6B3E26));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(30, 20, 80, 80));
    // Painting is ended before the pixmap is handed on, so that the child's copy is not taken from
    // a pixmap with an active painter.
    p.end();
    child->photo = photo;
    return child;
}

// The navigator with the home screen and one portfolio screen on it; its requests go to the
// demo server's endpoint, each ending once (its answer, or a failure after a bounded wait).
class PortfolioHost : public QWidget {
public:
    // Chooses the portfolio screen; the constructor and the home screen's buttons both pass it to
    // open().
    enum class Kind { EProjects, ELearning, EPortfolio, Reports };

    // The order in the body matters: server settings and screen scale come first, then the
    // navigator with its home screen, and open() last, because it pops back to that home screen
    // before pushing the chosen one.
    PortfolioHost(const OpenRequest& r, Kind kind) : request_(r), mediators_(injector_), child_(demoChild())
    {
        HostSettings::useServer(r);
        // The height comes before the width here, as in the getScale() call below. The size is
        // taken from the request because the widget has not been laid out yet.
        ScreenManager::init(int(r.space.height()), int(r.space.width()), 960, 640);
        // The sheet is shared by the whole process, so opening a second portfolio screen finds it
        // loaded and skips this.
        if (!UIAtlas::assetBase().isLoaded())
            UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME);
        // A request that moves no data for 15 seconds is aborted. Without this a silent server
        // would leave the spinner turning.
        net_.setTransferTimeout(15000);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        nav_ = new ViewNavigator(mediators_, this);
        box->addWidget(nav_);
        nav_->setFirstView(makeHome());
        // The toast is a child of this widget but in no layout, so it floats over the navigator
        // and toast() has to place it by hand.
        toast_ = new QLabel(this);
        toast_->setTextFormat(Qt::PlainText);
        toast_->setStyleSheet(QStringLiteral("background: rgba(0,0,0,180); color: white; padding: 8px;"));
        toast_->hide();
        auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(back, &QShortcut::activated, this, [this] { backKey(); });
        // A drag of the window's edge sends many sizes: the screens take the scale of the
        // last one, once it has stopped.
        rescaleTimer_.setSingleShot(true);
        rescaleTimer_.setInterval(RESCALE_DELAY_MS);
        connect(&rescaleTimer_, &QTimer::timeout, this, [this] {
            // Reads the size at the moment the timer fires, not the one from the event that
            // started it. The new scale must be set before the screens on the navigator are
            // rescaled to it.
            ScreenManager::init(height(), width(), 960, 640);
            Rescale::screens(nav_);
        });
        open(kind);
    }

    // The navigator's screens hand their mediators back to the map as they go: they go
    // first, while the map and the injector behind it still stand.
    ~PortfolioHost() override { delete nav_; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Only a change of scale matters, not of size, and the small tolerance absorbs
        // floating-point noise. Starting a running timer restarts it, so it fires 200 ms after the
        // last change. If the edge is dragged back to the size in use, the pending rescale is
        // cancelled instead.
        if (std::abs(ScreenManager::getScale(height(), width(), 960, 640) - ScreenManager::scale()) > 1e-9)
            rescaleTimer_.start();
        else
            rescaleTimer_.stop();
    }

private:
    static constexpr int RESCALE_DELAY_MS = 200;

    View* makeHome()
    {
        auto* home = new View;
        auto* column = new QVBoxLayout(home->contentArea());
        column->setAlignment(Qt::AlignCenter);
        auto* title = new QLabel(QStringLiteral("Learning portfolio of %1").arg(child_->name));
        title->setTextFormat(Qt::PlainText);
        column->addWidget(title);
        // The buttons appear in this order from top to bottom.
        const std::pair<UiKey, Kind> entries[] = {{msgkey::ui::Label127, Kind::EProjects},
                                                  {msgkey::ui::Label129, Kind::ELearning},
                                                  {msgkey::ui::Label128, Kind::EPortfolio},
                                                  {msgkey::ui::Label144, Kind::Reports}};
        for (const auto& [key, kind] : entries) {
            auto* b = new QPushButton(AppConfig::ui(key));
            // kind is a structured binding that ends with each turn of the loop, so its value is
            // copied into k for the click handler, which runs much later.
            connect(b, &QPushButton::clicked, this, [this, k = kind] { open(k); });
            column->addWidget(b);
        }
        return home;
    }

    void toast(const QString& text)
    {
        toast_->setText(text);
        // The label must take the size of its new text before the next line uses that size. In a
        // 960 by 640 window a toast of 200 by 30 lands at x 380, y 570, which is centred and 40
        // pixels above the bottom edge.
        toast_->adjustSize();
        toast_->move((width() - toast_->width()) / 2, height() - toast_->height() - 40);
        toast_->show();
        toast_->raise();
        // With the label as the timer's context object, nothing is called if the label has been
        // deleted by then.
        QTimer::singleShot(2500, toast_, &QWidget::hide);
    }

    // done receives the answer's body, or an empty optional when the request failed. The answer
    // comes later, when the user may already have left the screen, so callers capture the screen
    // as a QPointer and test it first, then the optional.
    void post(const QString& action, const QMap<QString, QString>& fields, std::function<void(std::optional<QJsonObject>)> done)
    {
        HostSettings::post(net_, this, action, fields, std::move(done));
    }
    static QList<QJsonObject> entries(const QJsonObject& body, const char* key) { return HostSettings::entries(body, key); }

    // A failed load: the indicator down and the failure's text.
    static void failed(ViewBase* view)
    {
        view->removeSpinner();
        view->showResultLabel(AppConfig::sys(msgkey::sys::Text11), 0x888888);
    }

    void open(Kind kind)
    {
        // Whatever portfolio screen was open is popped first, so the stack holds the home screen
        // and at most one screen above it.
        nav_->popToFirstView();
        switch (kind) {
        case Kind::EProjects:
            openEProjects();
            break;
        case Kind::ELearning:
            openELearning();
            break;
        case Kind::EPortfolio:
            openEPortfolio();
            break;
        case Kind::Reports:
            openReports();
            break;
        }
    }

    // ---- e-projects

    void openEProjects()
    {
        // The doodle settings and the loader are set up before the view that previews works is
        // created. The themes are kept for the whole process, so a later opening does not load
        // them again.
        HostSettings::prepareDoodles(request_);
        orvuDoodlePlay::ScribbetLoader::init(orvuDoodlePlay::ScribbetLoader::DEFAULT_CONNECTIONS);
        if (!orvuDoodlePlay::ScribbetLoader::themesLoaded())
            orvuDoodlePlay::ScribbetLoader::loadThemes();
        auto* view = new EProjectsView;
        // The preview gets its services, frame clock and conversion address from here, and has
        // them before the view goes onto the navigator.
        PreviewSetup setup;
        setup.services.contentHost = request_.server.host();
        setup.frames = frames();
        setup.convertUrl = HostSettings::origin(request_) + QStringLiteral("/orvuPlay/convertGbToUtf.php");
        view->setPreviewSetup(setup);
        nav_->pushView(view);
        // The handlers below hold the screen through this guarded pointer, which turns null when
        // the view is deleted.
        QPointer<EProjectsView> screen = view;
        auto* events = EventDispatcher::of(view);
        // Choosing a type leads to showWorks(), which asks the server for the works of that type;
        // the PREVIEW event below then carries one work of that list.
        events->listen<EProjectEvent>(EProjectEvent::EPROJECT_TYPE_SELECTED, view, [this, screen](const EProjectEvent& e) {
            if (screen && e.eProjectType)
                showWorks(screen, *e.eProjectType);
        });
        events->listen<EProjectEvent>(EProjectEvent::PREVIEW, view, [screen](const EProjectEvent& e) {
            if (!screen || !e.eProject)
                return;
            // The state is selected before its part of the view is used. The list and the type
            // selection are handled in the same order; keep it when adding a state.
            screen->setSelectedState(EProjectsView::PREVIEW_STATE);
            screen->eProjectPreview()->setEProject(e.eProject);
            e.eProject->isNew = false;  // read, in this host's store
        });
        view->setSelectedState(EProjectsView::TYPE_SELECTION_STATE);
        // The request for the types hangs on the view's own event rather than being sent once
        // here, so each time the selection raises that event the list and its unread counts are
        // fetched anew.
        EventDispatcher::of(view->eProjectTypeSelection())
            ->listen<EProjectEvent>(EProjectEvent::GET_EPROJECT_TYPE_LIST, view, [this, screen](const EProjectEvent&) {
                screen->showSpinner();
                post(QStringLiteral("getEProjectTypeList"), {}, [screen](std::optional<QJsonObject> body) {
                    if (!screen)
                        return;
                    if (!body) {
                        failed(screen);
                        return;
                    }
                    QList<EProjectType> types;
                    // A type without an unread count gets 0, since toInt() falls back to that for
                    // a missing or non-numeric value.
                    for (const QJsonObject& o : entries(*body, "eProjectTypes"))
                        types.append(EProjectType{o.value(QStringLiteral("type")).toString(),
                                                  o.value(QStringLiteral("unReadCount")).toInt()});
                    screen->removeSpinner();
                    screen->eProjectTypeSelection()->selection->setEProjectTypes(types);
                });
            });
    }

    void showWorks(EProjectsView* screen, const EProjectType& type)
    {
        screen->setSelectedState(EProjectsView::LIST_STATE);
        EProjectList* list = screen->eProjectList();
        // The previous type's works are removed at once, so they are not shown under the new
        // type's header while the answer is on its way.
        list->clearList();
        list->subHeader->setEProjectInfo(child_, type);
        screen->showSpinner();
        // Numbers this request so that a late answer can be told from the current one. Choose one
        // type (asked 1), then another (asked 2): when the first answer arrives, 1 no longer
        // equals listRequest_, which is 2, and it is dropped whatever the order of arrival.
        const int asked = ++listRequest_;
        QPointer<EProjectsView> guard = screen;
        post(QStringLiteral("getEProjectList"), {{QStringLiteral("type"), type.type}},
             [this, guard, asked](std::optional<QJsonObject> body) {
                 // The test comes before the failure branch, so an outdated request that fails
                 // cannot put its error text over the newer list.
                 if (!guard || asked != listRequest_)
                     return;  // another type was chosen meanwhile
                 if (!body) {
                     failed(guard);
                     return;
                 }
                 // The entries pass through works_, a member of this host, so the store lasts
                 // longer than any one screen.
                 const QList<EProjectPtr> works = works_.take(entries(*body, "eProjectList"));
                 guard->eProjectList()->setEProjectList(works);
             });
    }

    // ---- e-learning

    void openELearning()
    {
        // Works like the e-project screen without the choice of type: one list is requested as
        // soon as the screen opens, and choosing an item switches the same view to its preview
        // state.
        auto* view = new ELearningView;
        nav_->pushView(view);
        QPointer<ELearningView> screen = view;
        view->setSelectedState(ELearningView::LIST_STATE);
        view->eLearningList()->subHeader->setChild(child_);
        EventDispatcher::of(view)->listen<ELearningEvent>(ELearningEvent::PREVIEW, view, [screen](const ELearningEvent& e) {
            if (!screen || !e.item)
                return;
            // Marks the item as read only in the object in memory; no request is sent, so loading
            // the list again brings back the server's flag.
            e.item->isNew = false;
            screen->setSelectedElearning(e.item);
            screen->setSelectedState(ELearningView::PREVIEW_STATE);
        });
        view->showSpinner();
        // One request is made for each opened screen, so the guarded pointer is enough here and no
        // request number is needed.
        post(QStringLiteral("getELearningList"), {}, [screen](std::optional<QJsonObject> body) {
            if (!screen)
                return;
            if (!body) {
                failed(screen);
                return;
            }
            QList<ELearningPtr> items;
            for (const QJsonObject& o : entries(*body, "eLearningList")) {
                auto e = std::make_shared<ELearning>();
                e->parseJSON(o);
                // The flag counts only as the JSON number 1. A missing field, a string or a JSON
                // true makes toInt() return 0, and the item is then not new.
                e->isNew = o.value(QStringLiteral("isNew")).toInt() == 1;
                items.append(e);
            }
            screen->eLearningList()->setELearningList(items);
        });
    }

    // ---- e-portfolio

    void openEPortfolio()
    {
        // Differs from the e-learning screen in that the view stays in its list state: a video
        // opens in a popup over this host, through playVideo().
        auto* view = new EPortfolioView;
        nav_->pushView(view);
        QPointer<EPortfolioView> screen = view;
        view->setSelectedState(EPortfolioView::LIST_STATE);
        EPortfolioList* list = view->ePortfolioList();
        list->subHeader->setChild(child_);
        auto* events = EventDispatcher::of(list);
        events->listen<EPortfolioEvent>(EPortfolioEvent::PREVIEW, view, [this](const EPortfolioEvent& e) { playVideo(e.item); });
        // Nothing is mailed; the toast only says what would have been sent.
        events->listen<EPortfolioEvent>(EPortfolioEvent::EMAIL, view, [this](const EPortfolioEvent& e) {
            toast(QStringLiteral("\"%1\" would be e-mailed to the parents").arg(e.item->title));
        });
        view->showSpinner();
        post(QStringLiteral("getEPortfolioList"), {}, [screen](std::optional<QJsonObject> body) {
            if (!screen)
                return;
            if (!body) {
                failed(screen);
                return;
            }
            QList<EPortfolioPtr> items;
            for (const QJsonObject& o : entries(*body, "ePortfolioList")) {
                auto e = std::make_shared<EPortfolio>();
                e->parseJSON(o);
                // Read in the same way as for the e-learning items: only the number 1 means new.
                e->isNew = o.value(QStringLiteral("isNew")).toInt() == 1;
                items.append(e);
            }
            screen->ePortfolioList()->setEPortfolios(items);
        });
    }

    void playVideo(const EPortfolioPtr& item)
    {
        // One video popup at a time: a second request while one is open is ignored. video_ turns
        // null by itself when the popup is deleted, and that allows the next one.
        if (!item || video_)
            return;
        auto* popup = new EPortfolioPreview;
        popup->setEPortfolio(item);
        video_ = popup;
        // The PDF opens in a second popup above the video. The video popup is called back as soon
        // as showPdf() returns, even if that did nothing because a PDF was already open.
        EventDispatcher::of(popup)->listen<EPortfolioEvent>(EPortfolioEvent::DOWNLOAD_PDF, popup,
                                                            [this, popup](const EPortfolioEvent& e) {
                                                                showPdf(e.item->pdf);
                                                                popup->onPDFDonwloaded();
                                                            });
        popup->open(this);
    }

    // Shared by the video popup and the progress reports. As with the videos, pdf_ doubles as the
    // test for an open popup, so a second address is ignored until the first popup is gone.
    void showPdf(const QString& address)
    {
        if (pdf_)
            return;
        auto* popup = new EPortfolioPDFPreview;
        popup->setPdf(address);
        pdf_ = popup;
        popup->open(this);
    }

    // ---- progress reports

    void openReports()
    {
        // The reports have no preview state of their own: opening one marks it as read in memory
        // and hands its address to showPdf().
        auto* view = new ProgressReportView;
        nav_->pushView(view);
        QPointer<ProgressReportView> screen = view;
        view->setSelectedState(ProgressReportView::LIST_STATE);
        // The events come from the list inside the view, while the view itself is passed along
        // with each handler.
        auto* events = EventDispatcher::of(view->reportList());
        events->listen<ProgressReportEvent>(ProgressReportEvent::OPEN, view, [this](const ProgressReportEvent& e) {
            e.report->isNew = false;
            showPdf(e.report->url);
        });
        events->listen<ProgressReportEvent>(ProgressReportEvent::EMAIL, view, [this](const ProgressReportEvent& e) {
            toast(QStringLiteral("\"%1\" would be e-mailed to the parents").arg(e.report->title));
        });
        view->showSpinner();
        post(QStringLiteral("getProgressReports"), {}, [screen](std::optional<QJsonObject> body) {
            if (!screen)
                return;
            if (!body) {
                failed(screen);
                return;
            }
            QList<ProgressReportPtr> reports;
            for (const QJsonObject& o : entries(*body, "progressReports")) {
                auto r = std::make_shared<ProgressReport>();
                r->parseJSON(o);
                reports.append(r);
            }
            screen->reportList()->setReports(reports);
        });
    }

    // The back key: the PDF popup, then the video popup, then the screen's back button.
    void backKey()
    {
        // Each press closes one thing, from the top down. The PDF goes first because it can lie
        // over the video popup it was opened from.
        if (pdf_) {
            pdf_->close();
            return;
        }
        if (video_) {
            video_->onClosePopup();
            return;
        }
        // The cast gives null when there is no active view or it is of another class, and a hidden
        // back button is not pressed, so the key then does nothing. click() runs the same handlers
        // as a press with the mouse.
        if (auto* view = qobject_cast<ViewBase*>(nav_->activeView());
            view && view->backButton() && view->backButton()->isVisible())
            view->backButton()->click();
    }

    OpenRequest request_;
    // Must stay above mediators_, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the map never outlives its injector.
    Injector injector_;
    MediatorMap mediators_;
    ViewNavigator* nav_;
    QNetworkAccessManager net_;
    ChildPtr child_;
    QLabel* toast_;
    HeldWorks works_;
    // The number of the latest list request; showWorks() raises it and compares it when an answer
    // arrives.
    int listRequest_ = 0;
    QPointer<EPortfolioPreview> video_;
    QPointer<EPortfolioPDFPreview> pdf_;
    QTimer rescaleTimer_;
};

// Builds the entry for one screen. The four kinds share one example path, and k alone decides
// which screen opens.
OpenerInfo screen(const char* kind, const char* description, PortfolioHost::Kind k)
{
    // The player opener stays empty. The window tests openScreen first and returns from that
    // branch, so the empty one is not called.
    OpenerInfo info{QLatin1String(kind), QLatin1String(description), QStringLiteral("vadu/teacherApp/teacherAppRequest.php"),
                    nullptr};
    info.openScreen = [k](const OpenRequest& r) -> QWidget* { return new PortfolioHost(r, k); };
    return info;
}

// Only this registration brings the installer, since the four screens share the message files and
// one copy is enough. It has to pass an empty symbol list to reach that third argument.
const OpenerRegistration kEProjects{
    screen("eprojects", "the e-project screen (types, works, preview)", PortfolioHost::Kind::EProjects), {}, installConfig};
const OpenerRegistration kELearning{screen("elearning", "the e-learning documents", PortfolioHost::Kind::ELearning)};
const OpenerRegistration kEPortfolio{screen("eportfolio", "the e-portfolio videos", PortfolioHost::Kind::EPortfolio)};
const OpenerRegistration kReports{screen("reports", "the progress reports", PortfolioHost::Kind::Reports)};

}  // namespace
