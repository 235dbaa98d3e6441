#include "players/ThemeBook.h"

#include "players/PlayerServices.h"

const QString orvu::book::ThemeContentEvent::COMPLETE = QStringLiteral("complete");
const QString orvu::book::ThemeContentEvent::ERROR = QStringLiteral("error");
const QString orvu::book::PageTemplateEvent::LOAD_COMPLETE = QStringLiteral("loadComplete");
const QString orvu::book::PageTemplateEvent::LOAD_FAILED = QStringLiteral("loadFailed");
const QString orvu::book::PageTemplateEvent::SOUND_PLAY_COMPLETE = QStringLiteral("soundPlayComplete");
const QString orvu::book::Page::COMPLETE = QStringLiteral("complete");
const QString orvu::book::Page::IO_ERROR = QStringLiteral("ioError");
const QString orvu::book::Theme::COMPLETE = QStringLiteral("Complete");
const QString orvu::book::Theme::ERROR = QStringLiteral("Error");

namespace orvu::book {

PageVideo::PageVideo(const XmlElement& video)
    : Resource(video.textAt(QStringLiteral("resource"))), Loc(video.textAt(QStringLiteral("loc"))),
      Size(video.textAt(QStringLiteral("size")))
{
}

Page::Page(ContentFetcher* fetcher, QObject* parent) : EventDispatcher(parent), fetcher_(fetcher) {}

Page::~Page() = default;

void Page::load(const QString& url)
{
    fetch_ = fetcher_->get(url, kMaxWorkXmlBytes, [this](std::optional<QByteArray> body, const QString& why) {
        fetch_.reset();
        XmlResult xml = body ? readWorkXml(*body) : XmlResult{std::nullopt, why};
        if (!xml.root) {
            qCDebug(lcPlayers) << "Page XML failed to load!" << xml.error;
            dispatch(LoadEvent(IO_ERROR));
            return;
        }
        parse(*xml.root);
        dispatch(LoadEvent(COMPLETE));
    });
}

void Page::parse(const XmlElement& root)
{
    Template = root.intAt(QStringLiteral("template"));
    Background = root.textAt(QStringLiteral("background"));
    Audio.reset();
    if (root.has(QStringLiteral("audio")))
        Audio = root.textAt(QStringLiteral("audio"));
    Videos.reset();
    const QList<const XmlElement*> videos = root.childrenNamed(QStringLiteral("video"));
    if (!videos.isEmpty()) {
        Videos.emplace();
        for (const XmlElement* v : videos)
            Videos->emplace_back(*v);
    }
    PageXML = root;
}

ThemeContent::ThemeContent(QString serverPath, const XmlElement& entry, ContentFetcher* fetcher, QObject* parent)
    : EventDispatcher(parent), serverPath_(std::move(serverPath)), fetcher_(fetcher)
{
    PageNum = entry.attributes.value(QStringLiteral("number")).toInt();
    Template = entry.intAt(QStringLiteral("template"));
    TemplateFile = entry.textAt(QStringLiteral("templateFile"));
    XMLFile = entry.textAt(QStringLiteral("xmlFile"));
    Delay = entry.intAt(QStringLiteral("delay"));
}

void ThemeContent::load()
{
    delete ContentPage;
    ContentPage = new Page(fetcher_, this);
    Page* page = ContentPage;
    const QString u = url();
    page->listen<LoadEvent>(Page::COMPLETE, this, [this, page](const LoadEvent&) {
        page->removeListeners(this);
        dispatch(ThemeContentEvent(ThemeContentEvent::COMPLETE));
    });
    page->listen<LoadEvent>(Page::IO_ERROR, this, [this, page, u](const LoadEvent&) {
        page->removeListeners(this);
        dispatch(ThemeContentEvent(ThemeContentEvent::ERROR, u));
    });
    page->load(u);
}

QStringList ThemeContent::getPaths(const QString& graphicsPath, const QString& soundPath, const QString& videoPath,
                                   const QString& recordingPath) const
{
    QStringList paths;
    const Page* page = ContentPage;
    paths << graphicsPath + (page ? page->Background : QString());
    paths << soundPath + (page && page->Audio ? *page->Audio : QString());
    if (page && page->Videos)
        for (const PageVideo& v : *page->Videos)
            paths << videoPath + v.Resource;
    if (!recordingPath.isEmpty() && hasRecording())
        paths << recordingPath + RecordingFilename;
    return paths;
}

Theme::Theme(QString resourcePath, QString url, ContentFetcher* fetcher, QObject* parent)
    : EventDispatcher(parent), resourcePath_(std::move(resourcePath)), url_(std::move(url)), fetcher_(fetcher)
{
}

Theme::~Theme() = default;

void Theme::load()
{
    fetch_ = fetcher_->get(url_, kMaxWorkXmlBytes, [this](std::optional<QByteArray> body, const QString& why) {
        fetch_.reset();
        XmlResult xml = body ? readWorkXml(*body) : XmlResult{std::nullopt, why};
        if (!xml.root || !parse(*xml.root)) {
            dispatch(LoadEvent(ERROR));
            return;
        }
        dispatch(LoadEvent(COMPLETE));
    });
}

bool Theme::parse(const XmlElement& root)
{
    const QList<const XmlElement*> content = root.childrenNamed(QStringLiteral("content"));
    if (content.size() != 1)
        return false;
    Id = root.intAt(QStringLiteral("id"));
    Code = root.textAt(QStringLiteral("code"));
    Name = root.textAt(QStringLiteral("name"));
    Lang = root.textAt(QStringLiteral("lang"));
    ServerPath = root.textAt(QStringLiteral("serverPath"));
    LocalGraphicsPath = root.textAt(QStringLiteral("localGraphicsPath"));
    LocalSoundPath = root.textAt(QStringLiteral("localSndPath"));
    LocalVideoPath = root.textAt(QStringLiteral("localVideoPath"));
    for (ThemeContent* c : Contents)
        delete c;
    Contents.clear();
    for (const XmlElement& entry : content.first()->children)
        Contents.push_back(new ThemeContent(resourcePath_, entry, fetcher_, this));
    return true;
}

void Theme::matchRecordings(const XmlElement& work)
{
    const XmlElement* content = work.child(QStringLiteral("content"));
    if (!content)
        return;
    for (const XmlElement& entry : content->children) {
        const int number = entry.intAt(QStringLiteral("number"));
        const QString file = entry.textAt(QStringLiteral("recording/file"));
        for (ThemeContent* c : Contents)
            if (c->PageNum == number)
                c->RecordingFilename = file;
    }
}

}  // namespace orvu::book
