#pragma once

#include "modules/ModuleModel.h"
#include "noticeboard/NoticeboardDBManager.h"

#include <QJsonArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class Injector;

// The notice board's state on the module base: every stored notice with the selected class's
// unread marks (held whole, newest first), the notice opened last, the unread count and the
// category filter of the list screen. The only way to the notice cache. clean() (the class
// switch and the logout) keeps the filter: the category chosen last still applies.
class NoticeboardModel : public QObject, public ModuleModel<Noticeboard> {
    Q_OBJECT
public:
    explicit NoticeboardModel(Injector& injector);

    static const ModuleTraits<Noticeboard>& moduleTraits();

    const std::optional<Noticeboard>& selectedNotice = selected_;
    // "0" for every category, else a category id as decimal text; none until the screen sets it.
    std::optional<QString> filter;

    // The held notices of the filter's category (all for "0"), newest first; none without a
    // filter.
    QList<Noticeboard> filterList() const;
    // The names of the categories 1..5 that held notices have, in that order, with the word
    // for all in front when there is more than one; empty when none has.
    QStringList filterAvailableCategories() const;

    // The open notice read in its inbox row of the class, and the class's unread count, in
    // one transaction (a plain write issued while another store's transaction is open would
    // go with that one's rollback); `done` gets the count once committed, nothing when it
    // failed or no notice is open.
    void markAsRead(int classId, std::function<void(std::optional<int> unread)> done);

protected:
    void writeRecords(const QJsonArray& page, int classId) override;
    void pageMerged() override;
};
