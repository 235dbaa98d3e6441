/*
 * Shows a portfolio list as recycled rows in a LazyLoadingList whose items are bare indices; the
 * Source callbacks turn an index into texts, a picture and a load. bind() fills a row that comes
 * on screen, then sets the picture at once or listens to the item and starts its load. A fill
 * number, raised by setRows(), and the row's current index decide whether a finished load still
 * concerns the row.
 */
#include "portfolio/PortfolioRows.h"

#include "core/util/ScreenManager.h"
#include "portfolio/Project.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "view/ui/custom/list/LazyLoadingList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// ---- PortfolioRow

PortfolioRow::PortfolioRow(QWidget* parent)
    : InboxContentBase(false, parent), picture_(new QLabel), email_(new ImageButton(QStringLiteral("SendMessage")))
{
    // Where Ui::px(150) gives 150, the picture area is 120 by 120.
    const int side = int(Ui::px(150) * 0.8);
    picture_->setFixedSize(side, side);
    picture_->setAlignment(Qt::AlignCenter);
    hGroup->insertWidget(0, picture_);
    addButton(email_);
    email_->hide();
    connect(email_, &QAbstractButton::clicked, this, [this] { emit emailTapped(index_); });
}

void PortfolioRow::show(int index, const PortfolioRowData& d)
{
    index_ = index;
    // Indices start at 0 and numbers at 1, so the first row is odd and dark.
    no = index + 1;
    titleLabel->setText(d.title);
    dateLabel->setText(d.date);
    setRead(d.isNew);
    if (no % 2 == 1)
        setToDark();
    else
        setToNormal();
    email_->setVisible(d.email);
    // A recycled row still holds the last item's picture, which must not show beside the new
    // title.
    setPhoto(QImage());
}

void PortfolioRow::setPhoto(const QImage& photo)
{
    hasPhoto_ = !photo.isNull();
    if (!hasPhoto_) {
        picture_->clear();
        return;
    }
    // In a 120 by 120 area a 400 by 200 photo becomes 120 by 60, centred by the label.
    const QSize box = picture_->size();
    picture_->setPixmap(QPixmap::fromImage(photo.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// ---- PortfolioRowList

PortfolioRowList::PortfolioRowList(QWidget* parent) : QWidget(parent), list_(new LazyLoadingList(this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(list_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setRowHeight(Ui::px(150));
    list_->setRowRenderer(
        [this] {
            auto* row = new PortfolioRow;
            connect(row, &PortfolioRow::emailTapped, this, &PortfolioRowList::emailTapped);
            return row;
        },
        [this](QWidget* row, const QVariant&, int index) { bind(static_cast<PortfolioRow*>(row), index); });
    connect(list_, &LazyLoadingList::itemTapped, this, [this](int index, QWidget*) { emit rowTapped(index); });
}

void PortfolioRowList::setRows(int count, Source source)
{
    clear();
    // Loads begun for the old rows carry the old number and so fail the test in bind().
    ++generation_;
    source_ = std::move(source);
    list_->addItemsMade(count, [](int i) { return QVariant(i); });
}

void PortfolioRowList::clear() { list_->clear(); }

int PortfolioRowList::count() const { return list_->count(); }

PortfolioRow* PortfolioRowList::rowAt(int index) const { return static_cast<PortfolioRow*>(list_->rowWidgetAt(index)); }

void PortfolioRowList::bind(PortfolioRow* row, int index)
{
    // A recycled row stops waiting for the picture of the item it showed before.
    if (row->index() >= 0 && row->generation == generation_ && row->index() < count())
        if (EventDispatcher* before = source_.events(row->index()))
            before->removeListeners(row);
    // Kept for the next bind, which may ask the source about the row's old index only if it
    // belongs to the same fill.
    row->generation = generation_;
    row->show(index, source_.data(index));
    const QImage photo = source_.photo(index);
    if (!photo.isNull()) {
        row->setPhoto(photo);
        return;
    }
    if (!source_.mayLoad(index))
        return;
    EventDispatcher* events = source_.events(index);
    auto ended = [this, row, index, events, generation = generation_](const ThumbnailEvent&) {
        events->removeListeners(row);
        if (generation == generation_ && row->index() == index)
            row->setPhoto(source_.photo(index));  // a failed load leaves the area empty
    };
    // An item can return in a new fill, where the removal above is skipped; this keeps the row
    // from listening twice.
    events->removeListeners(row);
    events->listen<ThumbnailEvent>(ThumbnailEvent::COMPLETE, row, ended);
    events->listen<ThumbnailEvent>(ThumbnailEvent::IO_ERROR, row, ended);
    source_.load(index);
}
