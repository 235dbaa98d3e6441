#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace orvu {

// One element of a work's XML: its name, attributes, own text (trimmed) and children.
struct XmlElement {
    QString name;
    QHash<QString, QString> attributes;
    QString text;
    std::vector<XmlElement> children;

    // The first child of that name; nullptr when there is none.
    const XmlElement* child(const QString& name) const;
    QList<const XmlElement*> childrenNamed(const QString& name) const;
    // The element at a path of child names ("info/code"), from this one; nullptr when any step is missing.
    const XmlElement* at(const QString& path) const;
    // Every element at a path: all matches of the last step under each match of the others.
    QList<const XmlElement*> allAt(const QString& path) const;
    // An absent element reads as empty text, and as 0 as a number.
    QString textAt(const QString& path) const;
    int intAt(const QString& path) const;
    double numberAt(const QString& path) const;
    bool has(const QString& path) const { return at(path) != nullptr; }
};

// Bounds on a work's XML: the works are small, and they come from outside.
struct XmlLimits {
    qsizetype maxBytes = 4 * 1024 * 1024;
    int maxDepth = 48;
    int maxElements = 50000;
};

struct XmlResult {
    std::optional<XmlElement> root;
    QString error;
};

// Reads a whole document with QXmlStreamReader. A document that declares a GB coding
// (GB2312, GBK, GB18030) is decoded first; a document over the limits, not well formed, or
// with entities that expand too far is an error with its reason.
XmlResult readWorkXml(const QByteArray& bytes, const XmlLimits& limits = {});

// The text of GB-coded bytes (GB18030 covers GB2312 and GBK); nullopt when they are not.
std::optional<QString> decodeGb(const QByteArray& bytes);

}  // namespace orvu
