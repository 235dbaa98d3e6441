#pragma once

#include <QWidget>

class ButtonIcon;
class QLineEdit;

// The bar that takes the place of the action bar while a list is searched: a back button and
// one text input. Raises SearchEvent on its own dispatcher: SEARCH with the whole text at
// every change; at the back button (and at back(), what the device's back key does) SEARCH
// without keyword, then HIDE_UI: a bar never goes and leaves its filter behind.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    QLineEdit* txtKeyword;
    ButtonIcon* backButton() const { return back_; }
    // What the bar's back button does.
    void back();

private:
    ButtonIcon* back_;
};
