#pragma once
// What the gallery dialogs need of the main window: opening a gallery on its page, the page's fields,
// and storing them. The main window hands one to each dialog it opens.
#include "gallery/GalleryPage.h"

#include <QString>

namespace gallery {

class GalleryWindow {
public:
    virtual ~GalleryWindow() = default;

    // Opens a gallery on the page; the page's unsaved fields are dropped.
    virtual void Browse(const QString& name) = 0;
    // The text of the title box.
    virtual QString galleryTitle() const = 0;
    // Rebuilds the OPEN button's menu from the recent list.
    virtual void BuildSubMenuLastGalleries() = 0;
    // Brings the gallery page to the front.
    virtual void ShowBuild() = 0;

    // The page's fields as they stand, and showing new ones with the rules of the page's boxes.
    virtual GalleryPage page() const = 0;
    virtual void showPage(const GalleryPage& page) = 0;
    // Stores the page under its title (a pending rename included). False when it is not stored; the
    // user has been told why.
    virtual bool SaveGallery() = 0;
};

} // namespace gallery
