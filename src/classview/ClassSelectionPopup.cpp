#include "classview/ClassSelectionPopup.h"

#include "classes/ClassEvent.h"
#include "classview/ClassItem.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/busy/Spinner.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The loading veil: black at 20 % over the whole popup, a still spinner in the middle.
class Veil : public QWidget {
public:
    explicit Veil(QWidget* parent) : QWidget(parent)
    {
        spinner_ = new Spinner(0x333333, this);
        spinner_->setScale(ScreenManager::scale());
    }
    void resizeEvent(QResizeEvent*) override
    {
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 51)); }

private:
    Spinner* spinner_;
};

// The panel's 1-pixel black frame, over the tiles; taps go through it.
class Frame : public QWidget {
public:
    explicit Frame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};
}  // namespace

ClassSelectionPopup::ClassSelectionPopup(QWidget* parent) : PopUpBase(parent)
{
    setObjectName(QStringLiteral("classSelectionPopup"));
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_ = new QWidget;
    scroller_->setWidget(grid_);
    scroller_->setWidgetResizable(false);
    frame_ = new Frame(this);
    veil_ = new Veil(this);
    // A pick goes on from the popup itself, where the opener listens, and then closes it.
    EventDispatcher::of(grid_)->listen<ClassEvent>(ClassEvent::CLASS_SELECTED, this, [this](const ClassEvent& e) {
        e.stopPropagation();
        if (picked_)
            return;
        picked_ = true;
        EventDispatcher::of(grid_)->removeListeners(this);
        EventDispatcher::bubble(this, ClassEvent(ClassEvent::CLASS_SELECTED, e.teacherClass));
        close();
    });
}

ClassSelectionPopup::~ClassSelectionPopup() = default;

void ClassSelectionPopup::setLoaderVisibility(bool visible)
{
    veil_->setVisible(visible);
    if (visible)
        veil_->raise();
}

bool ClassSelectionPopup::isLoaderVisible() const { return !veil_->isHidden(); }

void ClassSelectionPopup::updateClassLists()
{
    for (int i = 0; i < items_.size() && i < selection_.size(); ++i)
        items_[i]->updateItemCount(selection_.at(i) ? selection_.at(i)->itemCount : 0);
    setLoaderVisibility(false);
}

void ClassSelectionPopup::setPlacement(const QRect& inWindow)
{
    placement_ = inWindow;
    if (isOpen())
        place();
}

void ClassSelectionPopup::place()
{
    const QRect target = placement_.isValid() ? placement_ : QRect(QPoint(0, 0), stageSize());
    setGeometry(target);
    if (auto* layer = parentWidget())
        if (layer != window() && isOpen())
            layer->installEventFilter(this);
    buildGrid();
}

void ClassSelectionPopup::resizeEvent(QResizeEvent*)
{
    scroller_->setGeometry(rect());
    frame_->setGeometry(rect());
    frame_->raise();
    veil_->setGeometry(rect());
    veil_->raise();
    layoutTiles();
}

void ClassSelectionPopup::buildGrid()
{
    if (built_)
        return;
    built_ = true;
    for (const TeacherClassPtr& c : selection_) {
        auto* item = new ClassItem(grid_);
        item->setTeacherClass(c);
        items_.append(item);
    }
    layoutTiles();
    for (ClassItem* item : items_)
        item->show();
}

void ClassSelectionPopup::layoutTiles()
{
    // The side is a third of the panel's width; a scroll bar, when rows overflow, lies over
    // the last column's edge.
    const int width = this->width();
    const double side = width / 3.0;
    for (int i = 0; i < items_.size(); ++i) {
        const int col = i % 3;
        const int row = i / 3;
        const int x = int(col * side);
        const int y = int(row * side);
        items_[i]->setGeometry(x, y, int((col + 1) * side) - x, int((row + 1) * side) - y);
    }
    const int rows = int((items_.size() + 2) / 3);
    grid_->resize(width, int(rows * side));
}

bool ClassSelectionPopup::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on the dimmed layer around the panel closes it without a pick.
    if (watched == parentWidget() && event->type() == QEvent::MouseButtonRelease && isOpen()) {
        parentWidget()->removeEventFilter(this);
        close();
        return true;
    }
    return PopUpBase::eventFilter(watched, event);
}

void ClassSelectionPopup::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Qt::white); }
