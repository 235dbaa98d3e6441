#pragma once

#include "core/util/ObjectBase.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// One notice of the centre's notice board: a PDF document in one of five categories. Read
// from an entry of a list reply or from a cache row; its unread mark always comes from the
// class's inbox row, never from the reply.
struct Noticeboard : ObjectBase {
    int categoryId = 0;
    QString title;
    QString url;          // the PDF's address: http(s) with a host, else empty
    QString createdDate;  // "YYYY-MM-DD JJ:NN:SS", shown in the row

    static constexpr int FIRST_CATEGORY = 1;
    static constexpr int LAST_CATEGORY = 5;

    // The category's name in the selected language; any id outside 1..5 is the word for all.
    static QString getCategoryNameById(int id);
    // The first of the categories 1..5 with that name; 0 for any other text.
    static int getCategoryIdByName(const QString& name);
    QString category() const { return getCategoryNameById(categoryId); }
    // lastUpdated ("YYYY-MM-DD JJ:NN:SS", device time) in milliseconds since the epoch, the
    // sort key (newest first): a date without a readable time of day is its midnight; a text
    // that is no date is 0 and sorts last.
    qint64 time() const;
    // Newest first, by time; equal times keep their order.
    static bool newerFirst(const Noticeboard& a, const Noticeboard& b) { return a.time() > b.time(); }

    // An entry of a list reply; nothing without a usable id.
    static std::optional<Noticeboard> parseJSON(const QJsonObject& item);
    // A cache row (doubled apostrophes already restored by the table), is_new of the class's
    // inbox row.
    static Noticeboard parseDB(const QVariantMap& row);

    template <class F>
    void forEachText(F&& f)
    {
        ObjectBase::forEachText(f);
        f(title);
        f(url);
    }
    bool operator==(const Noticeboard&) const = default;
};

Q_DECLARE_METATYPE(Noticeboard)
