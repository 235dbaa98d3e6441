// The gallery's preview popup and its list-mode row, which no teacher screen opens, over the
// demo server's gallery of class 12: the rows of the first page (a tap on a thumbnail opens
// the preview there), or the preview itself stepping through that page by swipes.
#include "HostSettings.h"
#include "PlayerOpeners.h"

#include "core/config/AppConfig.h"
#include "core/graphics/UIAtlas.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryListItem.h"
#include "gallery/GalleryPreview.h"
#include "likes/ShareLikeMediaEvent.h"
#include "view/ui/custom/base/Ui.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Goes into the request and into the parsing of each item, so both speak of the same class.
constexpr int DEMO_CLASS = 12;

// The constructor builds the widgets and listeners, then load() fetches the page into items_, from
// which the rows and the preview are both fed. At most one preview is open at a time, and index_
// is the position of its item in items_.
class GalleryHost : public QWidget {
public:
    enum class Kind { Preview, ListItems };

    GalleryHost(const OpenRequest& r, Kind kind) : kind_(kind)
    {
        // Has to come first: the texts below and the address load() posts to are read from the
        // settings this puts in place.
        HostSettings::useServer(r);
        ScreenManager::init(int(r.space.height()), int(r.space.width()), 960, 640);
        if (!UIAtlas::assetBase().isLoaded())
            UIAtlas::assetBase().loadSheetNow(UIAtlas::SHEET_NAME);
        // A transfer stalled for 15 seconds ends as an error, so load() shows its failure text and
        // does not wait on.
        net_.setTransferTimeout(15000);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        status_ = Ui::plainLabel(AppConfig::sys(msgkey::sys::Text9), this);
        column->addWidget(status_);
        auto* scroller = new QScrollArea(this);
        scroller->setWidgetResizable(true);
        rows_ = new QWidget(scroller);
        // The layout belongs to rows_ from here on; load() gets it back through rows_->layout()
        // and counts on its being a QVBoxLayout.
        new QVBoxLayout(rows_);
        scroller->setWidget(rows_);
        // The stretch of 1 gives the spare height to the scroll area.
        column->addWidget(scroller, 1);
        if (kind == Kind::Preview) {
            auto* again = new QPushButton(QStringLiteral("Open the preview"), this);
            connect(again, &QPushButton::clicked, this, [this] { openPreview(0); });
            column->addWidget(again);
        }
        auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        // With no preview open, Escape does nothing here.
        connect(back, &QShortcut::activated, this, [this] {
            if (preview_)
                preview_->close();
        });
        // Items are numbered from 1 and indexed from 0, so item number 3 opens index 2.
        EventDispatcher::of(rows_)->listen<GalleryEvent>(GalleryEvent::SELECT_MEDIA_GALLERY, this, [this](const GalleryEvent& e) {
            if (e.selectedMedia)
                openPreview(e.selectedMedia->no - 1);
        });
        // Likes and shares are only shown in the status line; no request is sent for them.
        for (const QString& t : {ShareLikeMediaEvent::SET_GALLERY_LIKE_STATUS, ShareLikeMediaEvent::OPEN_SHARE_POPUP})
            EventDispatcher::of(rows_)->listen<ShareLikeMediaEvent>(t, this, [this](const ShareLikeMediaEvent& e) {
                status_->setText(e.type() + QStringLiteral(" for item ") +
                                 QString::number(e.sharedObject ? e.sharedObject->id : 0));
            });
        load();
    }

private:
    void load()
    {
        const QMap<QString, QString> fields{{QStringLiteral("classId"), QString::number(DEMO_CLASS)},
                                            {QStringLiteral("offset"), QStringLiteral("0")},
                                            {QStringLiteral("limit"), QStringLiteral("30")},
                                            {QStringLiteral("categoryId"), QStringLiteral("0")}};
        // With this host as the context, a reply that arrives after it was destroyed does not run
        // the callback.
        HostSettings::post(net_, this, QStringLiteral("getGalleryList"), fields, [this](std::optional<QJsonObject> body) {
            if (!body) {
                status_->setText(AppConfig::sys(msgkey::sys::Text11));
                return;
            }
            for (const QJsonObject& o : HostSettings::entries(*body, "GalleryList")) {
                Media m;
                m.parseJSON(o, DEMO_CLASS);
                // Set after parsing, so the number is the place in this list whatever the entry
                // held: the first item gets 1 while items_ is still empty.
                m.no = int(items_.size()) + 1;
                items_.append(m);
            }
            status_->setText(QStringLiteral("%1 items of class %2").arg(items_.size()).arg(DEMO_CLASS));
            if (kind_ == Kind::ListItems) {
                for (const Media& m : items_) {
                    auto* row = new GalleryListItem(rows_);
                    row->setMedia(m);
                    row->setThumbnail();
                    rows_->layout()->addWidget(row);
                }
                // Added after the last row, so that a short list stays at the top and its rows are
                // not spread over the height.
                static_cast<QVBoxLayout*>(rows_->layout())->addStretch(1);
            } else {
                openPreview(0);
            }
        });
    }

    // The host's part: the total, the item, then the popup; after a swipe the next item.
    void openPreview(int index)
    {
        // An empty list has to stop here, as the clamp below would get an upper bound of -1, under
        // its lower one. An open preview is left as it is.
        if (items_.isEmpty() || preview_)
            return;
        // With 30 items, an index of 40 becomes 29 and one of -1 becomes 0.
        index_ = std::clamp(index, 0, int(items_.size()) - 1);
        preview_ = new GalleryPreview;
        preview_->setTotal(int(items_.size()));
        preview_->setMedia(items_.at(index_));
        preview_->openOver(this);
        // Each opening makes a new popup, so its swipe listeners are added anew each time.
        for (const QString& t : {GalleryEvent::SHOW_NEXT, GalleryEvent::SHOW_PREVIOUS})
            EventDispatcher::of(preview_)->listen<GalleryEvent>(t, this, [this](const GalleryEvent& e) {
                // The steps do not wrap around: back from index 0 gives -1 and forward from the
                // last gives the size, and both are ignored.
                const int next = index_ + (e.type() == GalleryEvent::SHOW_NEXT ? 1 : -1);
                if (!preview_ || next < 0 || next >= items_.size())
                    return;
                index_ = next;
                preview_->setMedia(items_.at(index_));
                // Called after setMedia(), so that the popup is set up for the new item.
                preview_->initUI();
            });
    }

    Kind kind_;
    QNetworkAccessManager net_;
    QLabel* status_;
    QWidget* rows_;
    QList<Media> items_;
    int index_ = 0;
    // Turns null by itself when the popup is deleted, which lets openPreview() open another.
    QPointer<GalleryPreview> preview_;
};

OpenerInfo screen(const char* kind, const char* description, GalleryHost::Kind k)
{
    // The fourth field, where the doodle openers put their function for a graphics item, stays
    // null; openScreen is set in its place, as this opener makes a widget.
    OpenerInfo info{QLatin1String(kind), QLatin1String(description), QStringLiteral("vadu/teacherApp/teacherAppRequest.php"),
                    nullptr};
    // The kind is captured by value because the function outlives this call.
    info.openScreen = [k](const OpenRequest& r) -> QWidget* { return new GalleryHost(r, k); };
    return info;
}

// Both registrations open the same host class and request; the kind decides what load() does with
// the reply.
const OpenerRegistration kPreview{
    screen("gallerypreview", "the gallery's preview popup over class 12's first page", GalleryHost::Kind::Preview)};
const OpenerRegistration kListItems{
    screen("gallerylistitem", "the gallery's list-mode rows of class 12's first page", GalleryHost::Kind::ListItems)};

}  // namespace
