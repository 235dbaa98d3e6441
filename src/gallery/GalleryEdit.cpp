/*
 * Builds a caption line that reports when it loses the focus, and an editor that turns one gallery
 * item into an edited copy. setMedia() stores the item and seeds shared_ from its tags;
 * setTagList() then builds the tiles and marks as selected the children found in shared_, so the
 * calls must come in that order. Tile taps and the share box change only the picker's selection
 * and shared_, never item_. edited() merges item_, the caption, the selection and shared_ into a
 * new Media, and submit() dispatches it.
 */
#include "gallery/GalleryEdit.h"

#include "core/config/AppConfig.h"
#include "framework/EventDispatcher.h"
#include "gallery/GalleryEvent.h"
#include "gallery/GalleryStates.h"
#include "view/ui/custom/base/Ui.h"
#include "view/ui/custom/base/ViewBase.h"
#include "view/ui/custom/buttons/ImageButton.h"
#include "classview/ChildItem.h"
#include "view/ui/custom/base/Assets.h"
#include "core/util/ScreenManager.h"
#include "view/ui/custom/pickers/PersonPicker.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// ---- CaptionInput

CaptionInput::CaptionInput(QWidget* parent) : QFrame(parent), input_(new QLineEdit(this))
{
    setFrameShape(QFrame::Box);
    setLineWidth(std::max(1, Ui::px(2)));
    auto* box = new QHBoxLayout(this);
    const int pad = Ui::px(10);
    box->setContentsMargins(pad, pad, pad, pad);
    input_->setMaxLength(MAX_CHARS);
    input_->setFrame(false);
    input_->setPlaceholderText(AppConfig::ui(msgkey::ui::enterCaption));
    QFont f = input_->font();
    f.setPixelSize(Ui::px(26));
    input_->setFont(f);
    box->addWidget(input_);
    // Focus events go to the inner line and not to this frame, so the frame must watch the line to
    // be able to emit focusLeft().
    input_->installEventFilter(this);
}

// Trimming serves the test only: " null " gives an empty text, while " Picnic " comes back with
// its spaces. The comparison is case-sensitive, so "Null" is shown as it is.
QString CaptionInput::shownCaption(const QString& description)
{
    const QString t = description.trimmed();
    return t.isEmpty() || t == QLatin1String("null") ? QString() : description;
}

bool CaptionInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_ && event->type() == QEvent::FocusOut)
        emit focusLeft();
    // Passing the event on lets the line edit still do its own focus handling; returning true
    // after the signal would swallow it.
    return QFrame::eventFilter(watched, event);
}

// ---- GalleryEdit

GalleryEdit::GalleryEdit(ViewBase* parentView, QWidget* group, int stateIndex)
    : ViewPanel(parentView, group, stateIndex), caption_(new CaptionInput(this)), share_(new QCheckBox(this)),
      picker_(new PersonPicker(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* band = new QWidget(this);
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(pal);
    band->setFixedHeight(Ui::px(80));
    auto* bandRow = new QHBoxLayout(band);
    share_->setText(AppConfig::ui(msgkey::ui::Label53));
    share_->setPalette(pal);
    QFont f = share_->font();
    f.setPixelSize(Ui::px(22));
    share_->setFont(f);
    Ui::sizeCheckBox(share_, Ui::px(50));
    bandRow->setContentsMargins(Ui::px(15), 0, Ui::px(15), 0);
    bandRow->addWidget(share_);
    column->addWidget(band);
    auto* body = new QVBoxLayout;
    const int pad = Ui::px(15);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(pad);
    body->addWidget(caption_);
    body->addWidget(picker_, 1);
    column->addLayout(body, 1);

    picker_->setColumns(3);
    picker_->setSelectionMode(PersonPicker::Selection::Multiple);
    // The class's child tiles, as the care modules show them: the photo (loaded when it is
    // not yet), the name, the all-children tile with the group picture; a tag marks in yellow.
    picker_->setTileRenderer(
        [this](int index) {
            // The renderer reads tileChildren_ by tile index, so that list must hold the same
            // children in the same order as the picker's entries. An index outside the list gives
            // a null child. The second lambda's static_cast relies on a ChildItem being made here.
            auto* tile = new ChildItem;
            tile->isMultipleSelect = true;
            tile->setHighlightToYellow();
            tile->setChild(tileChildren_.value(index));
            return tile;
        },
        [](QWidget* tile, bool selected) { static_cast<ChildItem*>(tile)->setSelected(selected ? 1 : 0); });
    connect(picker_, &PersonPicker::tapped, this, [this](int index) {
        // The picker has changed the selection already; newly tagged children take the box.
        const PickerEntry& entry = picker_->entries().at(index);
        // A disabled box counts as not ticked, even if it still shows a tick. The first child
        // tagged on an item without tags therefore starts unshared.
        const bool ticked = share_->isChecked() && share_->isEnabled();
        if (entry.selectsAll) {
            // Tapping the all-children tile resets every selected child to unshared and unticks
            // the box, so sharing with the whole class takes a separate tick.
            for (int id : picker_->selectedIds())
                shared_.insert(id, false);
            share_->setChecked(false);
        } else if (picker_->isSelected(entry.id)) {
            // Only the tapped child takes the state of the box; the flags of children tagged
            // earlier stay as they were. Untagging needs no change here, because edited() skips
            // roster children that are not selected.
            shared_.insert(entry.id, ticked);
        }
        refreshShareBox();
    });
    // clicked() fires for the user's clicks but not for setChecked(). With toggled() instead,
    // setMedia() setting the box would run setShareTicked() and overwrite the flags of the single
    // children.
    connect(share_, &QCheckBox::clicked, this, [this](bool ticked) { setShareTicked(ticked); });
    share_->setEnabled(false);
}

void GalleryEdit::createHeader()
{
    ViewBase* screen = parentView();
    screen->addBackButton([this] { goBack(); });
    // The button is made once and reused when the header is built again, so its click stays
    // connected to submit() a single time.
    if (!tick_) {
        tick_ = new ImageButton(QStringLiteral("Tick"), this);
        connect(tick_, &QAbstractButton::clicked, this, [this] { submit(); });
    }
    screen->setActionContent({tick_});
    refreshTick();
}

void GalleryEdit::goBack() { parentView()->setSelectedState(isFromListArea ? GalleryStates::LIST : GalleryStates::DETAIL); }

void GalleryEdit::setMedia(const Media& item)
{
    item_ = item;
    shared_.clear();
    // Each tag's own flag is kept, not only the item's overall one, so that an item shared with
    // some of its children can be saved again without changing who sees it.
    for (const MediaTag& t : item.tags)
        shared_.insert(t.id, t.shared);
    caption_->input()->setText(CaptionInput::shownCaption(item.description));
    share_->setChecked(item.shared());
}

void GalleryEdit::setTagList(const std::optional<ChildList>& roster)
{
    roster_ = roster;
    QList<PickerEntry> entries;
    QList<int> tagged;
    tileChildren_.clear();
    if (roster) {
        // The all-children tile is a made-up Child that goes into tileChildren_ but not into
        // roster_. Its entry has id 0 and selectsAll set, and edited() uses that flag to leave it
        // out of the tags.
        auto all = std::make_shared<Child>();
        all->name = AppConfig::ui(msgkey::ui::Label29);
        all->photo = Assets::bitmap(QStringLiteral("AllStudents"), 3 * ScreenManager::scale());
        tileChildren_.append(all);
        entries.append(PickerEntry{0, all->name, QPixmap(), true});
        // A copy is sorted, so roster_ keeps the order it came in; the stable sort leaves children
        // of equal name in roster order.
        ChildList sorted = *roster;
        std::stable_sort(sorted.begin(), sorted.end(), [](const ChildPtr& a, const ChildPtr& b) { return a->name < b->name; });
        for (const ChildPtr& c : sorted) {
            // Both lists grow in the same step, which keeps tile index and child in line.
            tileChildren_.append(c);
            entries.append(PickerEntry{c->id, c->name, QPixmap(), false});
            if (shared_.contains(c->id))
                tagged << c->id;
        }
    }
    picker_->setEntries(entries);
    picker_->setSelectedIds(tagged);
    // This must follow setSelectedIds(), because it reads the picker's selection and entries.
    refreshShareBox();
    refreshTick();
}

void GalleryEdit::refreshShareBox()
{
    // Tags of children not on the roster count as well: they stay on the item.
    bool any = !picker_->selectedIds().isEmpty();
    // Without a roster the picker has no entries, so every tag of the item counts here and the box
    // can be enabled before the children arrive.
    for (const MediaTag& t : item_.tags)
        if (!std::any_of(picker_->entries().begin(), picker_->entries().end(),
                         [&](const PickerEntry& e) { return e.id == t.id; }))
            any = true;
    share_->setEnabled(any);
}

void GalleryEdit::refreshTick()
{
    if (tick_)
        tick_->setEnabled(!inFlight_ && roster_.has_value());
}

void GalleryEdit::setInFlight(bool inFlight)
{
    inFlight_ = inFlight;
    refreshTick();
}

void GalleryEdit::tapTile(int index) { picker_->tap(index); }

// One tick overrides the flags of single children. With Anna shared and Ben not, ticking makes
// both true and unticking makes both false. The second loop does the same for tagged children
// without a tile, whom selectedIds() cannot be relied on to return.
void GalleryEdit::setShareTicked(bool ticked)
{
    share_->setChecked(ticked);
    for (int id : picker_->selectedIds())
        shared_.insert(id, ticked);
    for (const MediaTag& t : item_.tags)
        if (shared_.contains(t.id) && !picker_->isSelected(t.id) &&
            !std::any_of(picker_->entries().begin(), picker_->entries().end(),
                         [&](const PickerEntry& e) { return e.id == t.id; }))
            shared_.insert(t.id, ticked);
}

QList<int> GalleryEdit::taggedIds() const { return picker_->selectedIds(); }

Media GalleryEdit::edited() const
{
    // Starting from a copy of the item carries over whatever this screen does not edit. A blank
    // caption box leaves the description as it was.
    Media out = item_;
    const QString typed = caption_->input()->text();
    if (!typed.trimmed().isEmpty())
        out.description = typed;
    QList<MediaTag> tags;
    // The roster's tagged children in tile order, then the tags of children it does not list.
    for (const PickerEntry& e : picker_->entries()) {
        if (e.selectsAll || !picker_->isSelected(e.id))
            continue;
        MediaTag tag;
        // The old tag is the starting point where there is one, so its other fields survive; id,
        // name and shared are then set from the tile and shared_. A newly tagged child starts from
        // a default tag.
        for (const MediaTag& old : item_.tags)
            if (old.id == e.id)
                tag = old;
        tag.id = e.id;
        tag.name = e.name;
        tag.shared = shared_.value(e.id, false);
        tags << tag;
    }
    for (const MediaTag& old : item_.tags) {
        const bool onRoster = std::any_of(picker_->entries().begin(), picker_->entries().end(),
                                          [&](const PickerEntry& e) { return e.id == old.id; });
        if (!onRoster) {
            MediaTag kept = old;
            kept.shared = shared_.value(old.id, old.shared);
            tags << kept;
        }
    }
    // One shared tag is enough to make the item shared: with Anna true and Ben false the item is
    // shared, while Ben's tag stays false. Without tags the result is false.
    const bool anyShared = std::any_of(tags.begin(), tags.end(), [](const MediaTag& t) { return t.shared; });
    out.tags = tags;
    out.setShared(anyShared);
    out.tags = tags;  // each tag keeps its own flag
    return out;
}

void GalleryEdit::submit()
{
    // The same two conditions disable the Tick, but submit() is public and can be called without
    // the button.
    if (inFlight_ || !roster_)
        return;  // a roster not loaded would drop the item's tags
    EventDispatcher::of(this)->dispatch(GalleryEvent(GalleryEvent::EDIT, edited()));
}

void GalleryEdit::cleanUp()
{
    item_ = Media();
    // With roster_ empty, submit() does nothing until setTagList() brings the next roster.
    roster_.reset();
    shared_.clear();
    picker_->setEntries({});
    caption_->input()->clear();
}
