#pragma once

#include "core/config/MessageKeys.h"
#include "portfolio/Project.h"

#include <QJsonObject>
#include <QVariantMap>

#include <memory>

namespace orvuDoodlePlay {
class ScribbetContent;
}

// One work a child made with a content tool, read from a server object or a cache row. Its
// thumbnail comes by the doodle route (the work's first page rendered at the tile's size) for
// the doodle family, else from the picture at `img`.
class EProject : public Project {
    Q_OBJECT
public:
    explicit EProject(QObject* parent = nullptr);
    ~EProject() override;

    void parseJSON(const QJsonObject& object);
    // A row of the eproject table; `is_new` comes from the query that reads it.
    void parseDB(const QVariantMap& row);

    static bool isScribbetGroup(const QString& type, const QString& player = QString());
    static QString generalizeLoadPlayerType(const QString& type);
    bool isScribbet() const { return isScribbetGroup(type, player); }

    // The doodle route: ends with ThumbnailEvent COMPLETE, also when the work failed (its
    // empty placeholder page is the picture then, and isError is set).
    void initScribbetThumbnail(const QString& type, double maxWidth, double maxHeight);
    void pauseScribbetThumbnail();
    void resumeScribbetThumbnail();
    bool hasScribbetContent() const { return content_ != nullptr; }

    // The route its type chooses.
    void startThumbnail(double width, double height) override;
    void pauseThumbnail() override;
    bool mayLoad() const override { return isScribbet() || !img.isEmpty(); }
    // A drawing's thumbnail is drawn from its work, which stays: it is kept.
    bool photoCanReturn() const override { return !isScribbet() && Project::photoCanReturn(); }

    void clean();

private:
    void finishScribbet(bool failed, QGraphicsItem* contents);
    void releaseContent();

    orvuDoodlePlay::ScribbetContent* content_ = nullptr;
    QSizeF renderSize_;
};
using EProjectPtr = std::shared_ptr<EProject>;

// The work-type codes and one entry of the type grid.
class EProjectType {
public:
    static const QString SCRIBBET;
    static const QString E_BLOG;
    static const QString ORVU_DOODLE;
    static const QString ORVU_BOOK;
    static const QString E_BOOK;
    static const QString ORVU_MUSIC;
    static const QString E_MUSIC;
    static const QString E_CANVAS;
    static const QString E_DRAW;
    static const QString E_STAMP;
    static const QString E_STORY;
    static const QString TESSEL;
    static const QString POSTELO;
    static const QString WORKSHOP;
    static const QString E_PROJECT_TYPE;

    QString type;
    int unReadCount = 0;

    // The uiMsg key of a code's label and its icon symbol; empty for a code without them.
    static UiKey labelKey(const QString& code);
    static QString iconSymbol(const QString& code);
    // The label text of a code (empty without one).
    static QString label(const QString& code);
};

// The e-project screen's events (the types nothing here raises name the host's traffic).
class EProjectEvent : public Event {
public:
    static const QString GET_EPROJECT_TYPE_LIST;
    static const QString EPROJECT_TYPE_SELECTED;
    static const QString PREVIEW;
    static const QString GET_EPROJECT_TYPE_LIST_COMPLETE;
    static const QString GET_EPROJECT_TYPE_LIST_FAILED;
    static const QString NO_EPROJECT_TYPES_FOUND;
    static const QString NO_RESULT_FOUND;
    static const QString GET_SUMMARY_COMPLETE;
    static const QString GET_EPROJECT_LIST;
    static const QString GET_EPROJECT_LIST_COMPLETE;
    static const QString GET_EPROJECT_LIST_FAILED;
    static const QString GET_TOTAL_UNREAD_COMPLETE;
    static const QString GET_EPROJECT_TYPES_UNREAD_COMPLETE;

    explicit EProjectEvent(const QString& type, std::optional<EProjectType> eProjectType = std::nullopt,
                           EProjectPtr eProject = nullptr, QString message = QString())
        : Event(type), eProjectType(std::move(eProjectType)), eProject(std::move(eProject)), message(std::move(message))
    {
    }
    std::optional<EProjectType> eProjectType;
    EProjectPtr eProject;
    QString message;
};
