#pragma once

#include "inbox/Inbox.h"

#include <QScrollArea>

class InboxItem;

// The grid of home tiles, three per row, scrolling vertically. The tiles share the grid's
// width and follow it; a list handed over before the grid has a width waits for it.
class InboxView : public QScrollArea {
    Q_OBJECT
public:
    explicit InboxView(QWidget* parent = nullptr);

    void setInboxTypes(const InboxList& list);
    QList<InboxItem*> items() const { return items_; }
    QSize tileSize() const { return tileSize_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void place();

    QWidget* content_;
    InboxList list_;
    QList<InboxItem*> items_;
    QSize tileSize_;
    bool pending_ = false;
};
