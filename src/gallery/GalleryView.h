#pragma once

#include "gallery/GalleryStates.h"
#include "modules/ModuleScreen.h"

class GalleryDetails;
class GalleryEdit;
class GalleryList;

// The gallery screen: the list (state 0), the details (1) and the tag and caption editor
// (2), each made the first time its state is chosen and kept.
class GalleryView : public ModuleScreen {
    Q_OBJECT
public:
    explicit GalleryView(QWidget* parent = nullptr);

    // The panels once made, else null.
    GalleryList* galleryList() const;
    GalleryDetails* galleryDetails() const;
    GalleryEdit* galleryEdit() const;
};
