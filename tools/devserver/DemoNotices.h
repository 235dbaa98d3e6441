#pragma once

#include "http/HttpRequestParser.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's notice board, from fixtures/notices.json: each class's whole list with
// its ids, the notices changed since a time, and each notice's PDF of several pages (a notice
// with 0 pages has no file: its download fails, as a withdrawn file does).
class DemoNotices {
public:
    using MediaUrl = std::function<QString(const QString& file)>;

    std::optional<QString> load(const QString& folder);
    // The answer to a notice board request, or nothing for any other action.
    std::optional<QJsonObject> answer(const HttpRequest& request, const MediaUrl& mediaUrl) const;
    // A notice's PDF by its file name.
    std::optional<QByteArray> file(const QString& name) const;

private:
    QJsonObject entry(const QJsonObject& notice, const MediaUrl& mediaUrl) const;

    QHash<int, QList<QJsonObject>> byClass_;
    struct Pdf {
        QString title;
        int pages = 0;
    };
    QHash<QString, Pdf> files_;
};
