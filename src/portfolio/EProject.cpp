/*
 * Fills a child's work from a server object or a database row, produces its thumbnail, and maps
 * work-type codes to labels and icons. The doodle family is rendered from the work itself through
 * a content object that lives only until its picture is made; other types use the base class's
 * photo loading. startThumbnail() and pauseThumbnail() choose the route, with thumbnailStatus and
 * content_ as the shared state. Success and failure both end in finishScribbet(), which draws the
 * picture, releases the content and then reports the thumbnail.
 */
#include "portfolio/EProject.h"

#include "core/config/AppConfig.h"
#include "core/util/LogManager.h"
#include "core/util/Manager.h"
#include "portfolio/PortfolioJson.h"
#include "doodle/ScribbetContent.h"

#include <QHash>
#include <QJsonValue>
#include <QPainter>

// The type codes are compared exactly, case included, and are the keys of the label and icon table
// below.
const QString EProjectType::SCRIBBET = QStringLiteral("scribbet");
const QString EProjectType::E_BLOG = QStringLiteral("eblog");
const QString EProjectType::ORVU_DOODLE = QStringLiteral("orvudoodle");
const QString EProjectType::ORVU_BOOK = QStringLiteral("orvubook");
const QString EProjectType::E_BOOK = QStringLiteral("ebook");
const QString EProjectType::ORVU_MUSIC = QStringLiteral("orvumusic");
const QString EProjectType::E_MUSIC = QStringLiteral("emusic");
const QString EProjectType::E_CANVAS = QStringLiteral("ecanvas");
const QString EProjectType::E_DRAW = QStringLiteral("edraw");
const QString EProjectType::E_STAMP = QStringLiteral("estamp");
const QString EProjectType::E_STORY = QStringLiteral("estory");
const QString EProjectType::TESSEL = QStringLiteral("tessel");
const QString EProjectType::POSTELO = QStringLiteral("postelo");
const QString EProjectType::WORKSHOP = QStringLiteral("workshop");
const QString EProjectType::E_PROJECT_TYPE = QStringLiteral("eProjectType");
const QString EProjectEvent::GET_EPROJECT_TYPE_LIST = QStringLiteral("getEProjectTypeList");
const QString EProjectEvent::EPROJECT_TYPE_SELECTED = QStringLiteral("eProjectTypeSelected");
const QString EProjectEvent::PREVIEW = QStringLiteral("eProjectPreview");
const QString EProjectEvent::GET_EPROJECT_TYPE_LIST_COMPLETE = QStringLiteral("getEProjectTypeListComplete");
const QString EProjectEvent::GET_EPROJECT_TYPE_LIST_FAILED = QStringLiteral("getEProjectTypeListFailed");
const QString EProjectEvent::NO_EPROJECT_TYPES_FOUND = QStringLiteral("eProjectTypeListNoResultFound");
const QString EProjectEvent::NO_RESULT_FOUND = QStringLiteral("eProjectListNoResultFound");
const QString EProjectEvent::GET_SUMMARY_COMPLETE = QStringLiteral("getEProjectSummaryComplete");
const QString EProjectEvent::GET_EPROJECT_LIST = QStringLiteral("getEProjectList");
const QString EProjectEvent::GET_EPROJECT_LIST_COMPLETE = QStringLiteral("getEProjectListComplete");
const QString EProjectEvent::GET_EPROJECT_LIST_FAILED = QStringLiteral("getEProjectListFailed");
const QString EProjectEvent::GET_TOTAL_UNREAD_COMPLETE = QStringLiteral("getEProjectListTotalUnreadComplete");
const QString EProjectEvent::GET_EPROJECT_TYPES_UNREAD_COMPLETE = QStringLiteral("getEProjectTypeListTotalUnreadComplete");

using orvuDoodlePlay::ScribbetContent;
using orvuDoodlePlay::ScribbetContentEvent;

using PortfolioJson::text;
using PortfolioJson::wholeId;

EProject::EProject(QObject* parent) : Project(parent) {}

EProject::~EProject() { releaseContent(); }

void EProject::parseJSON(const QJsonObject& o)
{
    id = wholeId(o.value(QLatin1String("id")));
    img = text(o, u"img");
    url = text(o, u"url");
    createdDate = text(o, u"date");
    player = text(o, u"player");
    // Server types are generalised here, whereas parseDB() takes the stored type as it is.
    type = Manager::generalizeEProjectType(text(o, u"type"));
    name = text(o, u"studentName");
    workURL = text(o, u"xmlfilename");
    audioURL = text(o, u"audiopath");
    // Unlike the other fields, resourceURL keeps its earlier value when the object has no such
    // key.
    if (o.contains(QLatin1String("resource")))
        resourceURL = text(o, u"resource");
}

void EProject::parseDB(const QVariantMap& row)
{
    // A missing column gives an invalid QVariant, which converts to 0 or an empty string. A row
    // without is_new therefore reads as not new.
    id = row.value(QStringLiteral("id")).toLongLong();
    img = row.value(QStringLiteral("img")).toString();
    url = row.value(QStringLiteral("url")).toString();
    createdDate = row.value(QStringLiteral("created_date")).toString();
    player = row.value(QStringLiteral("player")).toString();
    type = row.value(QStringLiteral("type")).toString();
    name = row.value(QStringLiteral("name")).toString();
    workURL = row.value(QStringLiteral("work_url")).toString();
    audioURL = row.value(QStringLiteral("audio_url")).toString();
    resourceURL = row.value(QStringLiteral("resource_url")).toString();
    isNew = row.value(QStringLiteral("is_new")).toInt() != 0;
}

// Either the type or the player can put a work in the doodle family: type "ebook" with player
// "scribbet" counts. The player is not tested for "eblog", which counts only as a type.
bool EProject::isScribbetGroup(const QString& type, const QString& player)
{
    return type == EProjectType::E_BLOG || type == EProjectType::SCRIBBET || type == EProjectType::ORVU_DOODLE ||
           player == EProjectType::SCRIBBET || player == EProjectType::ORVU_DOODLE;
}

// "scribbet" and "eblog" both load as "eblog"; another code, "orvudoodle" included, passes
// unchanged.
QString EProject::generalizeLoadPlayerType(const QString& type)
{
    return type == EProjectType::E_BLOG || type == EProjectType::SCRIBBET ? EProjectType::E_BLOG : type;
}

void EProject::initScribbetThumbnail(const QString& t, double maxWidth, double maxHeight)
{
    // One render at a time: while a content object exists, a further call changes nothing, not
    // even the size.
    if (content_)
        return;
    thumbnailStatus = LOADING;
    // Judged by the type alone. A work that is in the family only through its player, such as type
    // "ebook" with player "scribbet", gets false here and "ebook" as its load type.
    const bool eblog = t == EProjectType::E_BLOG || t == EProjectType::SCRIBBET || t == EProjectType::ORVU_DOODLE;
    renderSize_ = QSizeF(maxWidth, maxHeight);
    content_ = new ScribbetContent(nullptr, workURL, audioURL, generalizeLoadPlayerType(t), eblog, maxWidth, maxHeight, this);
    content_->listen<ScribbetContentEvent>(ScribbetContentEvent::COMPLETE, this, [this](const ScribbetContentEvent& e) {
        workXML = e.workXML;
        finishScribbet(false, e.contents);
    });
    content_->listen<ScribbetContentEvent>(ScribbetContentEvent::FAILED, this, [this](const ScribbetContentEvent& e) {
        // Read before finishScribbet(), which releases the content and leaves content_ null.
        isError = content_ && content_->isError();
        finishScribbet(true, e.contents);
    });
    // Comes last, because a result raised during init() already needs both listeners and may have
    // cleared content_ by the time the call returns.
    content_->init();
}

void EProject::finishScribbet(bool, QGraphicsItem* contents)
{
    // The content's own size wins when both its sides are positive; otherwise the requested size
    // is used. For a request of 200 x 150 and content reporting 0 x 0, the picture is drawn at 200
    // x 150.
    QSizeF size = renderSize_;
    if (content_ && content_->width() > 0 && content_->height() > 0)
        size = QSizeF(content_->width(), content_->height());
    QImage picture;
    if (size.width() >= 1 && size.height() >= 1) {
        const QImage drawn = ScribbetContent::renderPicture(contents, size);
        // The drawing is laid over white, so its transparent parts do not stay transparent in the
        // thumbnail.
        picture = QImage(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.drawImage(0, 0, drawn);
    } else {
        // Nothing to capture: a white picture of the tile's size stands for the page.
        picture = QImage(QSize(qMax(1, int(renderSize_.width())), qMax(1, int(renderSize_.height()))),
                         QImage::Format_ARGB32_Premultiplied);
        // Each side is at least 1, so a request of 0 x 0 still gives a valid 1 x 1 image instead
        // of a null one.
        picture.fill(Qt::white);
    }
    // The content is released only after its page has been drawn, and before the thumbnail is
    // reported, so hasScribbetContent() is already false for whoever hears of it.
    releaseContent();
    finishThumbnail(picture, true);
}

// Can run inside one of the content's own events, through finishScribbet(), so deletion is
// deferred with deleteLater(). The listeners are removed before clean(), so that cleaning cannot
// lead back into finishScribbet().
void EProject::releaseContent()
{
    if (!content_)
        return;
    ScribbetContent* c = content_;
    content_ = nullptr;
    c->removeListeners(this);
    c->clean();
    c->deleteLater();
}

void EProject::pauseScribbetThumbnail()
{
    if (!content_)
        return;
    thumbnailStatus = PAUSED;
    content_->pause();
}

void EProject::resumeScribbetThumbnail()
{
    if (!content_)
        return;
    thumbnailStatus = LOADING;
    content_->resume();
}

// A paused doodle continues with its existing content and keeps the size it was started with. A
// new render starts only when there is neither content nor a photo, so repeated calls do not
// repeat the work.
void EProject::startThumbnail(double width, double height)
{
    if (isScribbet()) {
        if (thumbnailStatus == PAUSED)
            resumeScribbetThumbnail();
        else if (!content_ && !hasPhoto())
            initScribbetThumbnail(type, width, height);
        return;
    }
    Project::startThumbnail(width, height);
}

void EProject::pauseThumbnail()
{
    // Only a running load can be paused; a finished or untouched thumbnail keeps its status.
    if (thumbnailStatus != LOADING)
        return;
    if (isScribbet())
        pauseScribbetThumbnail();
    else
        pauseThumbnailPhoto();
}

void EProject::clean()
{
    // The render is stopped first, so it cannot deliver a picture after the base state has been
    // cleaned.
    releaseContent();
    cleanBase();
}

// ---- EProjectType

namespace {

// The icon is a bare pointer, so entries must use string literals, which last as long as the
// program.
struct TypeEntry {
    UiKey labelKey;
    const char* icon;
};

// Built on the first call instead of at program start, because the keys are themselves static
// strings that must be initialised before they are copied in. "orvudoodle", "orvubook" and
// "orvumusic" have no entry, so they give an empty label and icon.
const QHash<QString, TypeEntry>& typeTable()
{
    static const QHash<QString, TypeEntry> table{
        {EProjectType::SCRIBBET, {msgkey::ui::Label130, "eBlog"}},    {EProjectType::E_BLOG, {msgkey::ui::Label130, "eBlog"}},
        {EProjectType::E_BOOK, {msgkey::ui::Label138, "eBook"}},      {EProjectType::E_MUSIC, {msgkey::ui::Label139, "eMusic"}},
        {EProjectType::E_CANVAS, {msgkey::ui::Label131, "eCanvas"}},  {EProjectType::E_DRAW, {msgkey::ui::Label136, "eDraw"}},
        {EProjectType::E_STAMP, {msgkey::ui::Label137, "eStamp"}},    {EProjectType::E_STORY, {msgkey::ui::Label135, "eStory"}},
        {EProjectType::TESSEL, {msgkey::ui::Label132, "tessel"}},     {EProjectType::POSTELO, {msgkey::ui::Label133, "postelo"}},
        {EProjectType::WORKSHOP, {msgkey::ui::Label134, "workshop"}},
    };
    return table;
}

}  // namespace

UiKey EProjectType::labelKey(const QString& code)
{
    const auto it = typeTable().constFind(code);
    return it == typeTable().cend() ? UiKey() : it->labelKey;
}

QString EProjectType::iconSymbol(const QString& code)
{
    const auto it = typeTable().constFind(code);
    return it == typeTable().cend() ? QString() : QLatin1String(it->icon);
}

// For "ebook" the key is Label138 and its configured text is returned. An unknown code yields an
// empty key, and the configuration is not asked.
QString EProjectType::label(const QString& code)
{
    const UiKey key = labelKey(code);
    return key.isEmpty() ? QString() : AppConfig::ui(key);
}
