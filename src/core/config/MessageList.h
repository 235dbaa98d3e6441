#pragma once

#include <QLatin1String>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One list of the message file: its children in document order, addressed by element name
// or by position. A name or position the file lacks reads as empty text; on a list read from
// the file (one with a name) that lookup is also noted (AppConfig::missingKeys()).
class MessageList {
public:
    MessageList() = default;
    explicit MessageList(const QString& listName) : listName_(listName) {}
    void append(const QString& name, const QString& text) { items_.append({name, text}); }

    QString text(const QString& name) const;
    QString text(QLatin1String name) const;
    QString operator[](const QString& name) const { return text(name); }
    QString at(int index) const;
    QString nameAt(int index) const;
    int indexOf(const QString& name) const;
    int indexOf(QLatin1String name) const;
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    int size() const { return int(items_.size()); }
    bool isEmpty() const { return items_.isEmpty(); }
    QStringList names() const;
    QStringList texts() const;
    const QString& listName() const { return listName_; }

private:
    template <class Name>
    QString textOf(Name name) const;
    template <class Name>
    int find(Name name) const;

    QString listName_;
    QList<QPair<QString, QString>> items_;
};
