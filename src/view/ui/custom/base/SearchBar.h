#pragma once

#include <QWidget>

class ButtonIcon;
class QLineEdit;

// The bar that takes the place of the action bar while a list is searched: a back button and
// one text input. Raises SearchEvent on its own dispatcher: SEARCH with the whole text at
// every change; at the back button SEARCH without keyword, then HIDE_UI.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);

    QLineEdit* txtKeyword;
    ButtonIcon* backButton() const { return back_; }

private:
    void onBack();
    ButtonIcon* back_;
};
