/*
 * Opens the look dialogs and holds the steps they share for moving colours between their fields
 * and the gallery settings. A colour comes from setting text, is held in a field as a number and
 * goes back as decimal text through storeSettings. Fields and settings are passed as two lists
 * paired by position, and the loops stop at the shorter one. Failed reads and stores are reported
 * to the user here, so a caller need not show a message of its own.
 */
#include "look/ui/LookDialogs.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivColorPicker.h"
#include "core/Errors.h"
#include "core/Numbers.h"
#include "gallery/GallerySettings.h"
#include "look/ui/frmColorDef.h"
#include "look/ui/frmFontDef.h"
#include "look/ui/frmIconDef.h"
#include "look/ui/frmScrollbarDef.h"

#include <QFrame>

namespace look {

namespace {

// The dialog lives on the stack and is gone once exec returns. Its result is dropped, so a dialog
// must store the user's choices itself before it closes.
template <typename Dialog> void runModal(QWidget* parent) {
    Dialog dialog(parent);
    dialog.exec();
}

} // namespace

void showColorDialog(QWidget* parent) {
    runModal<frmColorDef>(parent);
}

void showIconDialog(QWidget* parent) {
    runModal<frmIconDef>(parent);
}

void showFontDialog(QWidget* parent) {
    runModal<frmFontDef>(parent);
}

void showScrollbarDialog(QWidget* parent) {
    runModal<frmScrollbarDef>(parent);
}

// The field belongs to parent, which deletes it. White is just the starting colour, until the
// settings are read into the field.
kivColorPicker* makeColorField(QWidget* parent, const char* name, int left, int top) {
    auto* field = controls::placed(new kivColorPicker(parent), name, left, top, 1410, 300);
    field->setDefColor(16777215);
    return field;
}

bool storeSettings(const QList<std::pair<int, QString>>& values) {
    QString error;
    if (modMain::SetGallerySettings(values, &error))
        return true;
    core::showFileAccessError(error);
    return false;
}

void readSettings(const std::function<void()>& reads) {
    QString error;
    if (!modMain::ReadGallerySettings(reads, &error))
        core::showFileAccessError(error);
}

void readColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings) {
    // All fields are read inside one call, so that the values written back share a single
    // replacement of the settings file.
    readSettings([&] {
        for (qsizetype i = 0; i < fields.size() && i < settings.size(); ++i)
            fields[i]->setDefColor(
                core::roundHalfEven(core::leadingNumber(modMain::GetGallerySetting(settings[i]))));
    });
}

bool resetColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings) {
    for (qsizetype i = 0; i < fields.size() && i < settings.size(); ++i)
        fields[i]->setDefColor(
            core::roundHalfEven(core::leadingNumber(gallery::settingValue(settings[i], QString(), true))));
    // The fields must be filled first, because the store takes its values from them. That is also
    // why they keep the defaults when the store fails.
    return storeColorFields(fields, settings);
}

bool storeColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings) {
    QList<std::pair<int, QString>> values;
    for (qsizetype i = 0; i < fields.size() && i < settings.size(); ++i)
        values.append({settings[i], QString::number(fields[i]->DefColor())});
    // The values are gathered before anything is stored, so the colours are saved together or not
    // at all.
    return storeSettings(values);
}

void makeDivider(QWidget* parent, int left, int top, int height) {
    auto* line = controls::placed(new QFrame(parent), "linDivider", left, top, 30, height);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
}

void setBack(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    p.setColor(QPalette::Window, color);
    control->setPalette(p);
    // A plain widget does not paint its palette's Window colour by itself; without this the new
    // background would not show.
    control->setAutoFillBackground(true);
}

void setFore(QWidget* control, const QColor& color) {
    QPalette p = control->palette();
    // WindowText is the role in which a label draws its text.
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

} // namespace look
