/*
 * Looks texts up by name or by position in one ordered list of pairs. The text lookups report a
 * miss to AppConfig when the list has a name, while the index and name lookups stay silent.
 */
#include "core/config/MessageList.h"

#include "core/config/AppConfig.h"

template <class Name>
QString MessageList::textOf(Name name) const
{
    const int i = find(name);
    if (i >= 0)
        return items_.at(i).second;
    // A list without a name, such as a default-constructed one, is not reported.
    if (!listName_.isEmpty())
        AppConfig::noteMissingKey(listName_, QString(name));
    return QString();
}

QString MessageList::text(const QString& name) const { return textOf(name); }
QString MessageList::text(QLatin1String name) const { return textOf(name); }

QString MessageList::at(int index) const
{
    if (index >= 0 && index < items_.size())
        return items_.at(index).second;
    // Position 7 is noted as "#7", which sets it apart from an element name.
    if (!listName_.isEmpty())
        AppConfig::noteMissingKey(listName_, QLatin1Char('#') + QString::number(index));
    return QString();
}

QString MessageList::nameAt(int index) const { return index >= 0 && index < items_.size() ? items_.at(index).first : QString(); }

template <class Name>
int MessageList::find(Name name) const
{
    // The scan runs in document order, so with duplicate names the first one wins.
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).first == name)
            return i;
    return -1;
}

int MessageList::indexOf(const QString& name) const { return find(name); }
int MessageList::indexOf(QLatin1String name) const { return find(name); }

// Duplicates are kept, so entry i here belongs to entry i of texts().
QStringList MessageList::names() const
{
    QStringList out;
    for (const auto& p : items_)
        out << p.first;
    return out;
}

QStringList MessageList::texts() const
{
    QStringList out;
    for (const auto& p : items_)
        out << p.second;
    return out;
}
