#pragma once

#include "classes/Child.h"
#include "gallery/Media.h"
#include "view/ui/custom/base/ViewPanel.h"

#include <QFrame>
#include <QHash>

#include <optional>

class ImageButton;
class PersonPicker;
class QCheckBox;
class QLineEdit;

// The caption box of the editor and the details: one line of at most 100 characters in an
// outlined box, with the placeholder uiMsg enterCaption while empty. focusLeft() when the
// line loses the focus.
class CaptionInput : public QFrame {
    Q_OBJECT
public:
    static constexpr int MAX_CHARS = 100;
    explicit CaptionInput(QWidget* parent = nullptr);
    QLineEdit* input() const { return input_; }
    // The text of a caption as it is shown: none for an absent, blank or "null" caption.
    static QString shownCaption(const QString& description);

signals:
    void focusLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* input_;
};

// The tag and caption editor (state 2): the share-with-parents box, the caption and the
// tiles of the class's children (the all-children tile first, then the roster by name).
// Editing one item starts from its caption, tags and sharing; editing several starts from
// what they all share. Tags of children not on the roster stay on the item. Tick raises EDIT
// on itself with the edited copy (the held items change only when the server has saved it);
// Tick is disabled while the roster is not there and while a save is under way.
class GalleryEdit : public ViewPanel {
    Q_OBJECT
public:
    GalleryEdit(ViewBase* parentView, QWidget* group, int stateIndex);

    void createHeader() override;

    bool isFromListArea = false;
    // The item first, then the roster (nullopt: not loaded, so nothing can be tagged yet).
    void setMedia(const Media& item);
    void setTagList(const std::optional<ChildList>& roster);
    // While a save runs the Tick is disabled.
    void setInFlight(bool inFlight);
    bool inFlight() const { return inFlight_; }

    // The edited copy as Tick would send it.
    Media edited() const;
    void submit();
    void goBack();

    // Tile taps (the all-children tile is index 0) and the share box, as the teacher does.
    void tapTile(int index);
    void setShareTicked(bool ticked);

    CaptionInput* caption() const { return caption_; }
    QCheckBox* shareBox() const { return share_; }
    PersonPicker* tiles() const { return picker_; }
    ImageButton* tickButton() const { return tick_; }
    QList<int> taggedIds() const;

    void cleanUp();

private:
    void refreshShareBox();
    void refreshTick();

    Media item_;
    std::optional<ChildList> roster_;
    ChildList tileChildren_;   // the child of each tile, the all-children tile first
    QHash<int, bool> shared_;  // child id -> shared with the parents
    CaptionInput* caption_;
    QCheckBox* share_;
    PersonPicker* picker_;
    ImageButton* tick_ = nullptr;
    bool inFlight_ = false;
};
