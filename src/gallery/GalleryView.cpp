#include "gallery/GalleryView.h"

#include "gallery/GalleryDetails.h"
#include "gallery/GalleryEdit.h"
#include "gallery/GalleryList.h"
#include "inbox/InboxType.h"

GalleryView::GalleryView(QWidget* parent) : ModuleScreen(InboxType::GALLERY, parent)
{
    addState(GalleryStates::LIST,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new GalleryList(s, g, state); });
    addState(GalleryStates::DETAIL,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new GalleryDetails(s, g, state); });
    addState(GalleryStates::EDIT,
             [](ModuleScreen* s, QWidget* g, int state) -> ViewPanel* { return new GalleryEdit(s, g, state); });
}

GalleryList* GalleryView::galleryList() const { return panel<GalleryList>(GalleryStates::LIST); }

GalleryDetails* GalleryView::galleryDetails() const { return panel<GalleryDetails>(GalleryStates::DETAIL); }

GalleryEdit* GalleryView::galleryEdit() const { return panel<GalleryEdit>(GalleryStates::EDIT); }
