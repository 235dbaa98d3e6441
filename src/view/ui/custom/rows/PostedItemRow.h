#pragma once

#include "view/ui/custom/rows/InboxContentBase.h"

#include <QMap>

class ImageButton;

// The row of a posted item in a module's list (news, announcements): the frame's title, its
// apostrophe runs collapsed, over the date line, and one row button at a time out of the kinds
// the module has, each made the first time it shows. A tap on it calls buttonTapped with its
// kind.
class PostedItemRow : public InboxContentBase {
    Q_OBJECT
public:
    explicit PostedItemRow(QWidget* parent = nullptr);

    // The button shown, or null.
    ImageButton* shownButton() const { return buttons_.value(shown_); }
    // The button of a kind, null until it first showed.
    ImageButton* buttonOf(int kind) const { return buttons_.value(kind); }

protected:
    void showTexts(const QString& title, const QString& dateLine);
    // The button of `kind` alone visible, made with the picture `icon` on its first showing;
    // an empty icon shows none.
    void showButton(int kind, const QString& icon);
    virtual void buttonTapped(int kind) = 0;

private:
    QMap<int, ImageButton*> buttons_;
    int shown_ = -1;
};
