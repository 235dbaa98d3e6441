#pragma once

#include "framework/Event.h"
#include "framework/EventDispatcher.h"
#include "players/WorkXml.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace orvu {

class ContentFetcher;
class Fetch;

// The works' XMLs are small: a cap on what a theme book fetches as a description.
constexpr qsizetype kMaxWorkXmlBytes = 4 * 1024 * 1024;

namespace book {

class ThemeContentEvent : public Event {
public:
    static const QString COMPLETE;
    static const QString ERROR;
    explicit ThemeContentEvent(const QString& type, QString message = {}) : Event(type), message(std::move(message)) {}
    QString message;
};

class PageTemplateEvent : public Event {
public:
    static const QString LOAD_COMPLETE;
    static const QString LOAD_FAILED;
    static const QString SOUND_PLAY_COMPLETE;
    explicit PageTemplateEvent(const QString& type, QString message = {}) : Event(type), message(std::move(message)) {}
    QString message;
};

// A plain event of a description's load: "complete", or "ioError" (Page), "Complete" or "Error" (Theme).
class LoadEvent : public Event {
public:
    using Event::Event;
};

struct PageVideo {
    explicit PageVideo(const XmlElement& video);
    QString Resource, Loc, Size;
};

// One page description.
class Page : public EventDispatcher {
    Q_OBJECT
public:
    static const QString COMPLETE;
    static const QString IO_ERROR;

    explicit Page(ContentFetcher* fetcher, QObject* parent = nullptr);
    ~Page() override;
    void load(const QString& url);
    // Fills the fields from a parsed description.
    void parse(const XmlElement& root);

    bool hasAudio() const { return Audio && !Audio->isEmpty(); }

    int Template = 0;
    QString Background;
    std::optional<QString> Audio;
    std::optional<std::vector<PageVideo>> Videos;
    std::optional<XmlElement> PageXML;

private:
    ContentFetcher* fetcher_;
    std::unique_ptr<Fetch> fetch_;
};

// One page entry of a theme.
class ThemeContent : public EventDispatcher {
    Q_OBJECT
public:
    ThemeContent(QString serverPath, const XmlElement& entry, ContentFetcher* fetcher, QObject* parent = nullptr);

    void load();
    // Loaded and holding a description.
    bool isLoaded() const { return ContentPage && ContentPage->PageXML.has_value(); }
    bool hasRecording() const { return !RecordingFilename.isEmpty(); }
    QStringList getPaths(const QString& graphicsPath, const QString& soundPath, const QString& videoPath,
                         const QString& recordingPath) const;
    QString url() const { return serverPath_ + XMLFile; }

    int PageNum = 0;
    int Template = 0;
    int Delay = 0;
    QString TemplateFile, XMLFile;
    Page* ContentPage = nullptr;
    QString RecordingFilename;

private:
    QString serverPath_;
    ContentFetcher* fetcher_;
};

class Theme : public EventDispatcher {
    Q_OBJECT
public:
    static const QString COMPLETE;
    static const QString ERROR;

    Theme(QString resourcePath, QString url, ContentFetcher* fetcher, QObject* parent = nullptr);
    ~Theme() override;
    void load();
    // False when the description does not hold exactly one content element.
    bool parse(const XmlElement& root);
    // The child's recordings of a work description, by page number (a later entry wins).
    void matchRecordings(const XmlElement& work);

    int Id = 0;
    QString Code, Name, Lang, ServerPath, LocalGraphicsPath, LocalSoundPath, LocalVideoPath;
    std::vector<ThemeContent*> Contents;  // children of the theme

private:
    QString resourcePath_;
    QString url_;
    ContentFetcher* fetcher_;
    std::unique_ptr<Fetch> fetch_;
};

}  // namespace book
}  // namespace orvu
