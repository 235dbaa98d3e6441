#pragma once

#include "inbox/Inbox.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

// One home tile: the module's icon and name, a count bubble when it has unread items, a bold
// name when it has news, and a mark while it waits. A tap raises InboxEvent::SELECT_INBOX,
// bubbling to the home screen.
class InboxItem : public QWidget {
    Q_OBJECT
public:
    explicit InboxItem(QWidget* parent = nullptr);

    void setData(const InboxPtr& inbox);
    const InboxPtr& inbox() const { return inbox_; }

    // What the tile shows, for tests and the grid.
    QString label() const { return label_; }
    bool isBold() const;
    bool showsBubble() const;
    QRect bubbleRect() const;
    // The module's icon as the tile shows it.
    QPixmap icon() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    InboxPtr inbox_;
    QString label_;
    // The height left for the icon between its top margin and the name.
    double iconRoom() const;

    mutable QPixmap icon_;
    mutable std::optional<double> iconDrawnFor_;  // the room icon_ was drawn for; none: not drawn
    QPixmap pending_;
    bool pressed_ = false;
};
