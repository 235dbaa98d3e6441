#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A small read-only element tree of a work's XML, read with bounds: works and theme lists come
// from outside. Only elements and their text are kept (no attributes are read by the works).
namespace doodle {

struct XmlElement {
    QString name;
    QString text;  // the element's own text, trimmed
    std::vector<std::unique_ptr<XmlElement>> children;

    // The first child of that name, nullptr when none.
    const XmlElement* child(const QString& childName) const;
    // The first descendant along the path ("a/b/c"), nullptr when any step is missing.
    const XmlElement* path(const QString& slashPath) const;
    std::vector<const XmlElement*> childrenNamed(const QString& childName) const;
    // The text of the named child, empty when absent.
    QString childText(const QString& childName) const;
    // A number from a child's text: 0 when absent, empty or not a number (0x hex reads too).
    double childNumber(const QString& childName) const;
    bool hasContent() const { return !children.empty() || !text.isEmpty(); }
};

struct XmlLimits {
    qsizetype maxBytes = 4 * 1024 * 1024;
    int maxDepth = 32;
    int maxElements = 200000;
};

struct XmlReadResult {
    std::shared_ptr<const XmlElement> root;
    QString reason;
    explicit operator bool() const { return bool(root); }
};

// Refuses a document type declaration (entities are never expanded), malformed text, and
// anything beyond the limits, with the reason.
XmlReadResult readXml(const QByteArray& bytes, const XmlLimits& limits = {});

// A number in the works' manner: decimal, or hexadecimal after 0x; nullopt when not a number.
std::optional<double> readNumber(const QString& text);

}  // namespace doodle
