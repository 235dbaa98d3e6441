#pragma once

#include <QWidget>

class VettingNotificationHeader;

// The place in a panel's column for the banner of an item waiting for approval: it takes no
// height while empty and holds at most one banner, of its colour.
class VettingBannerSlot : public QWidget {
    Q_OBJECT
public:
    explicit VettingBannerSlot(quint32 colour = 0xE9E9E9, QWidget* parent = nullptr);

    // The banner with this text, in place of one shown.
    void showBanner(const QString& text);
    void clear();
    // The banner shown; null when none.
    VettingNotificationHeader* banner() const { return banner_; }

private:
    quint32 colour_;
    VettingNotificationHeader* banner_ = nullptr;
};
