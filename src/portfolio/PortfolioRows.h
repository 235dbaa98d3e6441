#pragma once

#include "framework/EventDispatcher.h"
#include "view/ui/custom/rows/InboxContentBase.h"

#include <QImage>
#include <QWidget>

#include <functional>

class ImageButton;
class LazyLoadingList;
class QLabel;

// What a row of the e-portfolio and progress-report lists shows of its item.
struct PortfolioRowData {
    QString title;  // apostrophe runs already collapsed
    QString date;
    bool isNew = false;
    bool email = false;  // the e-mail button at the row's end
};

// One numbered row: the thumbnail at its start (80% of the row's height, letterboxed), the
// title over the date, the bold face while the item is new, the darker background on odd
// numbers, and the e-mail button when the item has one.
class PortfolioRow : public InboxContentBase {
    Q_OBJECT
public:
    explicit PortfolioRow(QWidget* parent = nullptr);
    void show(int index, const PortfolioRowData& data);
    void setPhoto(const QImage& photo);
    bool hasPhoto() const { return hasPhoto_; }
    ImageButton* emailButton() const { return email_; }
    int index() const { return index_; }
    int generation = 0;  // the list's fill it was bound in

signals:
    void emailTapped(int index);

private:
    QLabel* picture_;
    ImageButton* email_;
    int index_ = -1;
    bool hasPhoto_ = false;
};

// The rows of a portfolio list, made only for the rows on screen (so 500 items open as
// fast as 100). The host says what each row shows and where its item's picture comes from.
class PortfolioRowList : public QWidget {
    Q_OBJECT
public:
    struct Source {
        std::function<PortfolioRowData(int)> data;
        std::function<QImage(int)> photo;             // a null picture until loaded
        std::function<EventDispatcher*(int)> events;  // where ThumbnailEvents of the item arrive
        std::function<void(int)> load;                // starts (or resumes) the item's load
        std::function<bool(int)> mayLoad;             // the item has a picture to load
    };

    explicit PortfolioRowList(QWidget* parent = nullptr);
    void setRows(int count, Source source);
    void clear();
    int count() const;
    LazyLoadingList* list() const { return list_; }
    PortfolioRow* rowAt(int index) const;

signals:
    void rowTapped(int index);
    void emailTapped(int index);

private:
    void bind(PortfolioRow* row, int index);

    LazyLoadingList* list_;
    Source source_;
    int generation_ = 0;
};
