#pragma once

#include "view/ui/custom/buttons/SkinnedButton.h"

// A push button showing one symbol of the graphics sheet at the screen scale, flat (no frame).
// Header, row and form actions ("OK_up", "Save_up", "Search_up", ...). The action symbols,
// 48 to 80 design pixels in the sheet, are all drawn ICON_SIDE square, so the buttons of one
// bar or row have one size; the smaller marks (a title's share mark) keep their own.
class ImageButton : public SkinnedButton {
    Q_OBJECT
public:
    static constexpr double ICON_SIDE = 64;  // design px
    static constexpr double MARK_SIDE = 40;  // up to this, a symbol keeps its size

    explicit ImageButton(const QString& iconName, QWidget* parent = nullptr);
    const QString& iconName() const { return iconName_; }
    // Draws the symbol again at the screen's present scale.
    void rescale();

protected:
    void rescaleIcon(double) override { rescale(); }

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
