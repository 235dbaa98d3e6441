#pragma once

#include "http/HttpRequestParser.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

// The demo centre's authorised pickup persons, read from authorisation.json.
class DemoAccount {
public:
    // Reads the fixture; draws each named photo through addPicture(file, label). The reason
    // when the file is malformed; nothing when read (a missing file means no persons).
    std::optional<QString> load(const QString& folder, const std::function<void(const QString&, const QString&)>& addPicture);
    // The answer for the actions this part serves, or nothing for any other action.
    // mediaUrl turns a fixture's file name into the address the app loads.
    std::optional<QJsonObject> answer(const HttpRequest& request, const std::function<QString(const QString&)>& mediaUrl) const;

private:
    QJsonObject byChild_;
};
