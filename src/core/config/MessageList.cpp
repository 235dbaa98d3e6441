#include "core/config/MessageList.h"

#include "core/config/AppConfig.h"

QString MessageList::text(const QString& name) const
{
    const int i = indexOf(name);
    if (i >= 0)
        return items_.at(i).second;
    if (!listName_.isEmpty())
        AppConfig::noteMissingKey(listName_, name);
    return QString();
}

QString MessageList::at(int index) const
{
    if (index >= 0 && index < items_.size())
        return items_.at(index).second;
    if (!listName_.isEmpty())
        AppConfig::noteMissingKey(listName_, QLatin1Char('#') + QString::number(index));
    return QString();
}

QString MessageList::nameAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index).first : QString();
}

int MessageList::indexOf(const QString& name) const
{
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).first == name)
            return i;
    return -1;
}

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
