#pragma once

#include <QWidget>

class ImageButton;
class QLabel;

// The bar above the composer and the date screen: the type's icon and title, the tag button
// ("Tagged" while someone is tagged, else "Tagging") and the attach button.
class DailyLogHeader : public QWidget {
    Q_OBJECT
public:
    explicit DailyLogHeader(QWidget* parent = nullptr);
    void setLogType(int type);
    void setHasTagged(bool tagged);
    ImageButton* tagButton() const { return tag_; }
    ImageButton* attachButton() const { return attach_; }
    QLabel* titleLabel() const { return title_; }

signals:
    void tagClicked();
    void attachClicked();

private:
    QLabel* icon_;
    QLabel* title_;
    ImageButton* tag_;
    ImageButton* attach_;
};
