#include "view/ui/custom/bars/HeaderSelection.h"

#include "core/config/MyConstants.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/buttons/MyButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
constexpr int BUTTONS_PER_ROW = 6;
constexpr double BUTTON_HEIGHT = 60;
}

HeaderSelection::HeaderSelection(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(Ui::px(100));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(Ui::px(5), Ui::px(15), Ui::px(5), 0);
    column_->setSpacing(Ui::px(5));
    column_->setAlignment(Qt::AlignTop);
}

void HeaderSelection::setItems(const QStringList& labels)
{
    items_ = labels;
    for (const auto& row : std::as_const(rows_))
        for (MyLabelLinkButton* b : row)
            delete b;
    rows_.clear();
    // A row's item is its layout itself: deleting it once takes its items too.
    while (QLayoutItem* item = column_->takeAt(0))
        delete item;

    const int width = Ui::px(buttonDesignWidth(int(labels.size())));
    int smallest = std::numeric_limits<int>::max();
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < labels.size(); ++i) {
        if (i % BUTTONS_PER_ROW == 0) {
            row = new QHBoxLayout;
            row->setSpacing(Ui::px(5));
            row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            column_->addLayout(row);
            rows_.append(QList<MyLabelLinkButton*>());
        }
        auto* button = new MyLabelLinkButton(labels[i], 0xFFFFFF, 0xFF6600, 21, false, this);
        button->setFixedSize(width, Ui::px(BUTTON_HEIGHT));
        // A long category name is written smaller rather than cut off at both ends.
        button->fitLabelTo(width - Ui::px(8));
        smallest = std::min(smallest, button->labelDisplay()->font().pixelSize());
        const QString label = labels[i];
        connect(button, &MyLabelLinkButton::clicked, this, [this, label] {
            setItem(label);
            emit itemClick();
        });
        row->addWidget(button);
        rows_.last().append(button);
    }
    // Every label in the size of the smallest: one smaller tab among its neighbours would
    // look like another kind of button.
    for (const auto& r : std::as_const(rows_))
        for (MyLabelLinkButton* b : r) {
            QFont f = b->labelDisplay()->font();
            f.setPixelSize(smallest);
            b->labelDisplay()->setFont(f);
        }
    applySelection();

    // The strip is as high as its rows plus the top margin.
    const int rowsHeight =
        rows_.isEmpty() ? 0 : int(rows_.size()) * Ui::px(BUTTON_HEIGHT) + (int(rows_.size()) - 1) * column_->spacing();
    setFixedHeight(rows_.isEmpty() ? Ui::px(100) : rowsHeight + Ui::px(15));
}

void HeaderSelection::setItem(const QString& label)
{
    item_ = label;
    applySelection();
}

void HeaderSelection::applySelection()
{
    for (const auto& row : std::as_const(rows_))
        for (MyLabelLinkButton* b : row)
            b->setSelected(b->label() == item_);
}

void HeaderSelection::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Ui::colour(MyConstants::SUB_HEADER_COLOR())); }
