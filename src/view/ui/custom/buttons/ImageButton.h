#pragma once

#include "view/ui/custom/buttons/SkinnedButton.h"

// A push button showing one symbol of the graphics sheet at the screen scale, in the
// standard skin. Header and form actions ("OK_up", "Save_up", "Search_up", ...).
class ImageButton : public SkinnedButton {
    Q_OBJECT
public:
    explicit ImageButton(const QString& iconName, QWidget* parent = nullptr);
    const QString& iconName() const { return iconName_; }

private:
    QString iconName_;
};

// The navigation button of every feature screen.
class BackButton : public ImageButton {
    Q_OBJECT
public:
    explicit BackButton(QWidget* parent = nullptr);
};

// The confirming tick of the class selection and profile forms.
class SaveButton : public ImageButton {
    Q_OBJECT
public:
    explicit SaveButton(QWidget* parent = nullptr);
};

// A text button in the link skin. Shows the hand cursor exactly while it is enabled.
class LinkButton : public SkinnedButton {
    Q_OBJECT
public:
    explicit LinkButton(const QString& label = {}, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void updateCursor();
};
