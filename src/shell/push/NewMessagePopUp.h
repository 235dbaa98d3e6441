#pragma once

#include "view/ui/custom/popups/PopUpBase.h"

#include <QJsonObject>

class QLabel;
class SpriteButton;

// The popup of a notification that arrives while the app is in use: the module's icon and
// title over the notification's text. A tap on the text raises MessagePopUpEvent::OK on the
// popup (once) and closes it; the close image closes it without an event.
class NewMessagePopUp : public PopUpBase {
    Q_OBJECT
public:
    static constexpr int HEADER_HEIGHT = 90;  // design px
    static constexpr int MESSAGE_HEIGHT = 150;

    explicit NewMessagePopUp(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // Every tag ("<" up to the nearest ">") removed; the rest shown as HTML, so character
    // references show as their characters.
    void setMessage(const QString& message);
    // The icon of a known source; none for another.
    void setModuleType(const QString& source);

    QJsonObject data;

    // The icon's sheet name and the title of a source; empty for another source.
    static QString iconOf(const QString& source);
    static QString titleOf(const QString& source);

    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QLabel* iconLabel() const { return icon_; }
    SpriteButton* closeImage() const { return close_; }

protected:
    void place() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* message_;
    SpriteButton* close_ = nullptr;
};
