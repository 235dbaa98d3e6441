#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The children's works of the demo for the doodle, e-blog, canvas and story players, made here
// (XML, drawn pictures, small animation files and tones): served under /orvuPlay/.
namespace DemoDoodles {

inline const QString PATH = QStringLiteral("/orvuPlay/");

// The file at a path under PATH; origin is the server's own address ("http://host:port"), to
// which the works' addresses point.
std::optional<QByteArray> file(const QString& path, const QString& origin);

}  // namespace DemoDoodles
