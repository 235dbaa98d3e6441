/*
 * Shows one child's works of one type as a grid of thumbnails under a band with the child's photo,
 * name and the type's label. The list keeps the works and passes them to the grid as base-class
 * pointers; a tapped item comes back the same way and leaves as a bubbling PREVIEW event.
 */
#include "portfolio/EProjectList.h"

#include "classview/ChildRows.h"
#include "core/config/AppConfig.h"
#include "core/config/MyConstants.h"
#include "portfolio/ThumbnailGrid.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// ---- EProjectInfoSubHeader

EProjectInfoSubHeader::EProjectInfoSubHeader(QWidget* parent)
    : QWidget(parent), childPhoto(new ChildPhoto(Ui::px(70), this)), childNameLabel(Ui::plainLabel({}, this)),
      typeLabel(Ui::plainLabel({}, this))
{
    setFixedHeight(Ui::px(80));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::px(5), 0, Ui::px(20), 0);
    row->setSpacing(Ui::px(5));
    row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    childPhoto->setFixedSize(Ui::px(70), Ui::px(70));
    for (QLabel* l : {childNameLabel, typeLabel}) {
        l->setFont(Ui::font(23, true));
        Ui::setTextColour(l, 0xFFFFFF);
    }
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    typeLabel->setFixedHeight(Ui::px(70));
    row->addWidget(childPhoto);
    row->addWidget(childNameLabel);
    // The stretch gives this label the remaining width, so its right-aligned text ends at the
    // band's right margin.
    row->addWidget(typeLabel, 1);
}

// Without a child the photo and name become empty, while the type label is still set. A type that
// has no label gives an empty text.
void EProjectInfoSubHeader::setEProjectInfo(const ChildPtr& child, const EProjectType& type)
{
    childPhoto->setPhoto(child ? child->photo : QPixmap());
    childNameLabel->setText(child ? child->name : QString());
    typeLabel->setText(EProjectType::label(type.type));
}

void EProjectInfoSubHeader::clearLabel()
{
    childNameLabel->clear();
    typeLabel->clear();
}

void EProjectInfoSubHeader::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), QColor(MyConstants::SUB_HEADER_COLOR())); }

// ---- EProjectList

EProjectList::EProjectList(ViewBase* view, QWidget* group, int state)
    : PortfolioListPanel(view, group, state, Leave::Back), subHeader(new EProjectInfoSubHeader(this)),
      gEProjectList(new ThumbnailGrid(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(subHeader);
    auto* area = new QVBoxLayout;
    area->setContentsMargins(Ui::px(15), 0, Ui::px(15), Ui::px(15));
    area->addWidget(gEProjectList);
    column->addLayout(area, 1);
    // The cast down to EProject is unchecked. It holds because setEProjectList() is what fills the
    // grid, and it passes in nothing but EProject items.
    gEProjectList->tapped = [this](const std::shared_ptr<Project>& item) {
        EventDispatcher::bubble(this,
                                EProjectEvent(EProjectEvent::PREVIEW, std::nullopt, std::static_pointer_cast<EProject>(item)));
    };
}

void EProjectList::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::black); }

void EProjectList::setEProjectList(const std::optional<QList<EProjectPtr>>& works)
{
    works_ = works.value_or(QList<EProjectPtr>());
    // Each pointer is converted to the base type and shares ownership with works_, so no work is
    // copied.
    QList<std::shared_ptr<Project>> items(works_.cbegin(), works_.cend());
    gEProjectList->setItems(items);
    finishList(works_.isEmpty(), msgkey::sys::Text74, 0xFFFFFF);
}

// Empties the band's two texts as well but leaves the child's photo, which the next
// setEProjectInfo() replaces.
void EProjectList::clearList()
{
    gEProjectList->clear();
    works_.clear();
    subHeader->clearLabel();
}

// Lets go of the works in both the grid and works_, since either would keep them alive; the band
// keeps its texts.
void EProjectList::cleanUp()
{
    gEProjectList->clear();
    works_.clear();
}
