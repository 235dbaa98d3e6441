/*
 * Builds the e-project screen from three panels and implements the first of them, the type grid.
 * When the grid is entered without a list, it raises GET_EPROJECT_TYPE_LIST; the answer arrives
 * through setEProjectTypes(), which makes one cell per type. A tap on a cell bubbles
 * EPROJECT_TYPE_SELECTED with that type, and the screen itself does not change state on it.
 * Removal from the navigator empties the panels, so the next entry asks for the types again.
 */
#include "portfolio/EProjectsView.h"

#include "core/config/AppConfig.h"
#include "core/util/ScreenManager.h"
#include "framework/EventDispatcher.h"
#include "inbox/InboxType.h"
#include "portfolio/EProjectList.h"
#include "portfolio/EProjectPreview.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/Ui.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// ---- EProjectTypeItem

EProjectTypeItem::EProjectTypeItem(const EProjectType& data, QWidget* parent) : QWidget(parent), data_(data)
{
    const QString symbol = EProjectType::iconSymbol(data.type);
    // Without a symbol icon_ stays null, and the cell shows only its label and badge.
    if (!symbol.isEmpty())
        icon_ = Assets::bitmap(symbol, ScreenManager::scale());
    setCursor(Qt::PointingHandCursor);
}

void EProjectTypeItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon box: 80% of the width and 65% of the height, 25 from the top.
    const QRectF iconBox((width() - width() * 0.8) / 2, Ui::px(25), width() * 0.8, height() * 0.65);
    if (!icon_.isNull()) {
        const QSizeF room(qMax(1, width() - Ui::px(50)), qMax(1, height() - Ui::px(50)));
        // With a cell of 200 x 200 and px(50) = 50, room is 150 x 150 and the box 160 x 130, so a
        // square icon is drawn at 130 x 130, or 110.5 while pressed.
        QSizeF drawn = QSizeF(icon_.size()).scaled(room.boundedTo(iconBox.size()), Qt::KeepAspectRatio);
        if (pressed_)
            drawn *= 0.85;
        p.drawPixmap(QRectF(iconBox.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn), icon_, icon_.rect());
    }
    const QString text = label();
    if (!text.isEmpty()) {
        p.setFont(Ui::font(24));
        p.setPen(QColor(Qt::black));
        p.drawText(QRectF(0, iconBox.bottom() + Ui::px(25) / 2.0, width(), height() - iconBox.bottom()),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    if (data_.unReadCount > 0) {
        const QString count = QString::number(data_.unReadCount);
        const QFont font = Ui::font(20, true);
        const QFontMetrics m(font);
        const int margin = Ui::px(5);
        // Grows with the number but keeps a minimum: at scale 1 a text 12 wide would need 22 and
        // gets 30, one 34 wide gets 44.
        const int w = qMax(Ui::px(30), m.horizontalAdvance(count) + 2 * margin);
        const QRect badge(width() - w, 0, w, m.height() + 2 * margin);
        p.setOpacity(0.8);
        p.fillRect(badge, QColor(0xF32323));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, count);
    }
}

void EProjectTypeItem::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    update();
}

// A tap needs a press that began on this cell and a release inside it; leaveEvent() cancels the
// press. The event is raised last, so a listener finds the cell already released.
void EProjectTypeItem::mouseReleaseEvent(QMouseEvent* e)
{
    const bool tap = pressed_ && rect().contains(e->position().toPoint());
    pressed_ = false;
    update();
    if (tap)
        EventDispatcher::bubble(this, EProjectEvent(EProjectEvent::EPROJECT_TYPE_SELECTED, data_));
}

void EProjectTypeItem::leaveEvent(QEvent*)
{
    pressed_ = false;
    update();
}

// ---- EProjectSelection

EProjectSelection::EProjectSelection(QWidget* parent) : QWidget(parent), group_(new QWidget(this))
{
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(Ui::px(15), Ui::px(10), Ui::px(15), Ui::px(15));
    box->addWidget(group_);
}

// Replaces all cells at once. Both nullopt and an empty list leave the grid bare, but only after
// nullopt does createHeader() ask for a list again.
void EProjectSelection::setEProjectTypes(std::optional<QList<EProjectType>> types)
{
    types_ = std::move(types);
    qDeleteAll(cells_);
    cells_.clear();
    if (!types_)
        return;
    for (const EProjectType& t : std::as_const(*types_)) {
        auto* cell = new EProjectTypeItem(t, group_);
        // Qt keeps a child hidden when it is added to a parent that is already visible, so it is
        // shown explicitly.
        cell->show();
        cells_.append(cell);
    }
    placeCells();
}

void EProjectSelection::placeCells()
{
    // Entry i at column i mod 3 and row i div 3 of a 3 x 4 grid over the area; the grid does
    // not scroll, so entries after the twelfth lie below it.
    const int w = group_->width() / 3, h = group_->height() / 4;
    // Entry 7 goes to column 1, row 2. The division drops the remainder: a group 500 wide has
    // cells of 166 and leaves 2 pixels free at the right.
    for (int i = 0; i < cells_.size(); ++i)
        cells_.at(i)->setGeometry((i % 3) * w, (i / 3) * h, w, h);
}

void EProjectSelection::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The window was resized (or first laid out): the cells follow the area.
    layout()->activate();
    // Must follow activate(): group_ gets its new size from the layout, and the cells are computed
    // from that size.
    placeCells();
}

// ---- EProjectTypeSelection

EProjectTypeSelection::EProjectTypeSelection(ViewBase* view, QWidget* group, int state)
    : ViewPanel(view, group, state), selection(new EProjectSelection(this))
{
    Ui::setBackground(this, 0xFFFFFF);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, Ui::px(20), 0, 0);
    box->addWidget(selection);
}

void EProjectTypeSelection::createHeader()
{
    parentView()->addMainMenuButton();
    parentView()->setActionContent({});
    if (QLabel* result = parentView()->resultLabel())
        result->hide();
    // Raised once the state change has returned, so that a host that has just made the screen
    // (and with it this panel) can listen on the panel first; not when a list came meanwhile
    // or the grid was left.
    if (!selection->eProjectTypes() && !asking_) {
        // Keeps a second call of createHeader() from queueing another request while one is
        // waiting.
        asking_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared even when nothing is raised, so that a later entry can ask again. The
                // panel is the call's context object, so Qt drops the call if the panel is
                // destroyed first.
                asking_ = false;
                if (!selection->eProjectTypes() && parentView()->selectedState() == stateIndex)
                    EventDispatcher::of(this)->dispatch(EProjectEvent(EProjectEvent::GET_EPROJECT_TYPE_LIST));
            },
            Qt::QueuedConnection);
    }
}

void EProjectTypeSelection::cleanUp() { selection->setEProjectTypes(std::nullopt); }

// ---- EProjectsView

EProjectsView::EProjectsView(QWidget* parent)
    : ModuleScreen(InboxType::EPROJECT, parent), setup_(std::make_unique<PreviewSetup>())
{
    addState(TYPE_SELECTION_STATE,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new EProjectTypeSelection(s, g, state); });
    addState(LIST_STATE, [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new EProjectList(s, g, state); });
    // Copies *setup_ when the function runs; a setup given after that does not reach the preview
    // already made.
    addState(PREVIEW_STATE,
             [this](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new EProjectPreview(s, g, state, *setup_); });
}

// Defined here because the unique_ptr needs the complete PreviewSetup, which the header only
// declares.
EProjectsView::~EProjectsView() = default;

void EProjectsView::setPreviewSetup(const PreviewSetup& setup) { *setup_ = setup; }

EProjectTypeSelection* EProjectsView::eProjectTypeSelection() const { return panel<EProjectTypeSelection>(TYPE_SELECTION_STATE); }

EProjectList* EProjectsView::eProjectList() const { return panel<EProjectList>(LIST_STATE); }

EProjectPreview* EProjectsView::eProjectPreview() const { return panel<EProjectPreview>(PREVIEW_STATE); }

// Each panel is checked, as its accessor can return null. The panels let go of their content
// before the base class does its own part.
void EProjectsView::removedFromNavigator(MediatorMap& mediators)
{
    if (auto* s = eProjectTypeSelection())
        s->cleanUp();
    if (auto* l = eProjectList())
        l->cleanUp();
    if (auto* p = eProjectPreview())
        p->cleanUp();
    ModuleScreen::removedFromNavigator(mediators);
}
