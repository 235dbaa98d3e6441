/*
 * Builds the screen's two panels, the filtered list and the PDF preview. The list decides which
 * notices show, in what order and under which strip of categories, and reports taps as events on
 * itself, which its mediator answers. The preview loads a file and reports the outcome through a
 * callback. Neither panel touches the model directly: the mediators pass in the names, the filter
 * and the path.
 */
#include "noticeboard/NoticeboardView.h"

#include "core/config/AppConfig.h"
#include "core/util/DateTimeManager.h"
#include "core/util/StringManager.h"
#include "inbox/InboxType.h"
#include "noticeboard/NoticeboardEvent.h"
#include "view/ui/custom/bars/HeaderSelection.h"
#include "view/ui/custom/base/Assets.h"
#include "view/ui/custom/base/ElidedLabel.h"
#include "view/ui/custom/rows/InboxContentBase.h"
#include "viewer/PdfView.h"
#include "viewer/ViewerEvents.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A notice's row: the PDF picture, its title (runs of apostrophes shown as one) and
// Label91 with its date; bold while unread.
class NoticeRow : public InboxContentBase {
public:
    NoticeRow() : InboxContentBase(false)
    {
        icon_ = new QLabel;
        icon_->setPixmap(Assets::bitmap(QStringLiteral("PDF_attachment")));
        hGroup->insertWidget(0, icon_);
    }
    void setNotice(const Noticeboard& n)
    {
        notice = n;
        titleLabel->setText(StringManager::removeMultipleSingleQoutes(n.title));
        dateLabel->setText(DateTimeManager::formatInboxDate(InboxType::ANNOUNCEMENT, n.createdDate, false));
        setRead(n.isNew);
    }
    Noticeboard notice;

private:
    QLabel* icon_;
};
}  // namespace

NoticeList::NoticeList(ViewBase* view, QWidget* group, int state) : PagedListPanel<Noticeboard>(view, group, state)
{
    // The first function makes an empty row, the second fills it for a position. Both looks are
    // set explicitly, so a row filled again at another position does not keep its old shade.
    setRows([]() -> QWidget* { return new NoticeRow; },
            [](QWidget* w, const QVariant& item, int index) {
                auto* row = static_cast<NoticeRow*>(w);
                row->no = index + 1;
                row->setNotice(item.value<Noticeboard>());
                if (index % 2 == 0)  // positions 1, 3, 5 ...
                    row->setToDark();
                else
                    row->setToNormal();
            });
}

void NoticeList::createHeader()
{
    parentView()->addMainMenuButton();
    parentView()->setActionContent({});
    if (rowCount() == 0)  // none held, or none of the category
        parentView()->showResultLabel(emptyText());
}

void NoticeList::setFilter(const QString& filter)
{
    // Stored before the early return below, as mayShow needs the category even while there is no
    // strip.
    filter_ = filter;
    if (!strip_ && !names_.isEmpty()) {
        strip_ = new HeaderSelection;
        connect(strip_, &HeaderSelection::itemClick, this, [this] {
            // Set before the event is raised, because the mediator answers by reading filter().
            setFilter(QString::number(Noticeboard::getCategoryIdByName(strip_->item())));
            EventDispatcher::of(this)->dispatch(NoticeboardEvent(NoticeboardEvent::FILTER_LIST));
        });
        setHeaderWidget(strip_);
    }
    if (!strip_)
        return;
    // The categories of this filling: a strip kept from the first one (a board of one category,
    // or of none) offered only those.
    if (strip_->items() != names_ && !names_.isEmpty())
        strip_->setItems(names_);
    strip_->setVisible(!names_.isEmpty());
    // Text that is no number converts to 0, and so selects the word for all.
    strip_->setItem(Noticeboard::getCategoryNameById(filter.toInt()));
}

// Searches only the rows now in the list, so a notice hidden by the filter gives null.
InboxContentBase* NoticeList::rowOf(int noticeId)
{
    for (int i = 0; i < rowCount(); ++i)
        if (recordAt(i).id == noticeId)
            return static_cast<InboxContentBase*>(rowList()->rowWidgetAt(i));
    return nullptr;
}

void NoticeList::markRowRead(int noticeId)
{
    for (int i = 0; i < rowCount(); ++i) {
        Noticeboard n = recordAt(i);
        // A row already read is left as it is; otherwise a changed copy replaces the record, which
        // keeps row and record in step.
        if (n.id == noticeId && n.isNew) {
            n.isNew = false;
            replaceRowAt(i, n);
        }
    }
}

// The same test as NoticeboardModel::filterList; the two must change together.
bool NoticeList::mayShow(const Noticeboard& n) const
{
    return filter_ == QStringLiteral("0") || QString::number(n.categoryId) == filter_;
}

QString NoticeList::sortKey(const Noticeboard& n) const
{
    // Time as fixed-width text, so that the text order is the time order; no date sorts last.
    const qint64 t = n.time();
    // Padded to 16 digits: 1700000000000 becomes 0001700000000000. Without the zeros, 999 would
    // compare as greater than 1000.
    return t <= 0 ? QString() : QStringLiteral("%1").arg(t, 16, 10, QLatin1Char('0'));
}

QString NoticeList::emptyText() const { return AppConfig::sys(msgkey::sys::Text61); }

QString NoticeList::noMatchText() const { return AppConfig::sys(msgkey::sys::Text61); }

void NoticeList::onRowTapped(const Noticeboard& n, int)
{
    // Raised on the panel, where the list's mediator listens, and carries the notice itself, so
    // the listener needs no lookup.
    EventDispatcher::of(this)->dispatch(NoticeboardEvent(NoticeboardEvent::OPEN, n));
}

// ---- NoticePreview

NoticePreview::NoticePreview(ViewBase* view, QWidget* group, int state) : ViewPanel(view, group, state)
{
    setStyleSheet(QStringLiteral("background: black;"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    pdf_ = new PdfView(this);
    box->addWidget(pdf_);
}

void NoticePreview::createHeader()
{
    parentView()->addBackButton();
    parentView()->setActionContent({});
}

// Starts a load and answers once through the callback. A second call before the first has ended
// removes the first one's listeners, so the earlier callback is dropped without an answer.
void NoticePreview::open(const QString& path, std::function<void(bool)> opened)
{
    auto* events = EventDispatcher::of(pdf_);
    events->removeListeners(this);
    // Both listeners hold a copy of end, so the callback sits in shared storage: whichever ending
    // comes first empties it for the other.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(opened));
    const auto end = [this, once](bool ok) {
        EventDispatcher::of(pdf_)->removeListeners(this);
        // Taken out before it is called, so an ending raised again during the call finds nothing
        // to run.
        if (auto f = std::exchange(*once, {}))
            f(ok);
    };
    // Both listeners stand before load(), so an ending raised within that call is heard too.
    events->listen<PdfViewEvent>(PdfViewEvent::PDF_LOADED, this, [end](const PdfViewEvent&) { end(true); });
    events->listen<PdfViewEvent>(PdfViewEvent::PDF_FAILED, this, [end](const PdfViewEvent&) { end(false); });
    pdf_->load(path);
}

// ---- NoticeboardView

NoticeboardView::NoticeboardView(QWidget* parent) : ModuleScreen(InboxType::NOTICE_BOARD, parent)
{
    // The panel type made for each state must match the one noticeList() and noticePreview() ask
    // for under the same number.
    addState(NoticeboardStates::LIST,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new NoticeList(s, g, state); });
    addState(NoticeboardStates::PREVIEW,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new NoticePreview(s, g, state); });
}
