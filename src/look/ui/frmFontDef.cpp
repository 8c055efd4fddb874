/*
 * Builds the font dialog and moves six gallery settings between the store and its drop-down lists.
 * The constructor creates the lists, fills them and selects the stored values; from then on the
 * selections are the dialog's only state. listOf ties a setting number to its list, and select
 * makes sure a value is present before choosing it. Default changes both the lists and the store,
 * while OK gathers the current texts and closes the dialog only if storing succeeds.
 */
#include "look/ui/frmFontDef.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Numbers.h"
#include "core/modTools.h"
#include "core/ui/TranslateForm.h"
#include "gallery/GallerySettings.h"
#include "look/LookTables.h"
#include "look/ui/LookDialogs.h"
#include "platform/Cp1252.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>

using controls::placed;

namespace {

constexpr int kCaptionText = 194;
constexpr int kSizeSettings[5] = {gallery::kFontTitle, gallery::kFontSubTitle, gallery::kFontText,
                                  gallery::kFontNavText, gallery::kFontPicText};

QComboBox* makeList(QWidget* parent, const char* name, int left, int top, int width) {
    auto* list = placed(new QComboBox(parent), name, left, top, width, 315);
    list->setEditable(false);
    return list;
}

// Where a value that is not in a list goes so that the list keeps its order: faces by their
// code-page bytes, sizes by their number.
int insertionPlace(const QComboBox* list, const QString& value, bool bySize) {
    // The first entry greater than the value marks the place: 13 in a list of 10, 12 and 14 gives
    // index 2. An equal entry does not count as greater, so the value goes behind it. The result
    // keeps the order only if the list is already sorted.
    for (int i = 0; i < list->count(); ++i) {
        const QString entry = list->itemText(i);
        const bool before = bySize ? core::leadingNumber(value) < core::leadingNumber(entry)
                                   : platform::encodeCp1252(value) < platform::encodeCp1252(entry);
        if (before)
            return i;
    }
    return list->count();
}

} // namespace

frmFontDef::frmFontDef(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFontDef"));
    controls::makeFixedDialog(this, 7365, 3510);

    lblType_195 = placed(new QLabel(this), "lblType_195", 210, 255, 1400, 255);
    cboType = makeList(this, "cboType", 1680, 210, 2430);
    fraFontSizes_196 = placed(new QGroupBox(this), "fraFontSizes_196", 180, 765, 3900, 2565);
    QWidget* f = fraFontSizes_196;
    const char* labelNames[5] = {"lblTitle_061", "lblSubTitle_190", "lblText_191", "lblNavText_192",
                                 "lblPicText_193"};
    const char* listNames[5] = {"cboTitle", "cboSubTitle", "cboText", "cboNavText", "cboPicText"};
    QLabel* labelOut[5];
    QComboBox* listOut[5];
    for (int i = 0; i < 5; ++i) {
        // Rows are 405 apart, so the list tops run from 405 to 2025; each label sits 45 below its
        // list's top.
        const int top = 405 + i * 405;
        labelOut[i] = placed(new QLabel(f), labelNames[i], 270, top + 45, 1950, 255);
        listOut[i] = makeList(f, listNames[i], 2280, top, 1305);
    }
    // The arrays follow the order of the name tables above, so a row added or moved there must be
    // changed here too. listOf returns these members, so they must be set before the first select.
    lblTitle_061 = labelOut[0], lblSubTitle_190 = labelOut[1], lblText_191 = labelOut[2];
    lblNavText_192 = labelOut[3], lblPicText_193 = labelOut[4];
    cboTitle = listOut[0], cboSubTitle = listOut[1], cboText = listOut[2];
    cboNavText = listOut[3], cboPicText = listOut[4];

    cmdDefault_138 = controls::makeButton(this, "cmdDefault_138", 4320, 2175, 1395, 495);
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 4320, 2835, 1395, 495);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 5820, 2835, 1395, 495);
    connect(cmdDefault_138, &kivA3DButton::Click, this, &frmFontDef::cmdDefault_Click);
    connect(cmdOK_908, &kivA3DButton::Click, this, &frmFontDef::cmdOK_Click);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &QDialog::reject);
    controls::resetButtonsOnMouseMoves(this, {});

    modTools::TranslateForm(this, kCaptionText);

    cboType->addItems(look::fontFaceEntries(QFontDatabase::families()));
    look::readSettings([this] {
        select(gallery::kFontType, modMain::GetGallerySetting(gallery::kFontType));
        for (int setting : kSizeSettings) {
            // A size list is filled before its value is selected; in an empty list, select would
            // insert the stored size as an extra entry and the sizes added after it could repeat
            // it.
            listOf(setting)->addItems(look::fontSizeEntries(setting));
            select(setting, modMain::GetGallerySetting(setting));
        }
    });
}

QComboBox* frmFontDef::listOf(int setting) const {
    switch (setting) {
    case gallery::kFontTitle:
        return cboTitle;
    case gallery::kFontSubTitle:
        return cboSubTitle;
    case gallery::kFontText:
        return cboText;
    case gallery::kFontNavText:
        return cboNavText;
    case gallery::kFontPicText:
        return cboPicText;
    default:
        // Any number outside the five sizes gives the face list, so a wrong setting ends up there
        // instead of failing.
        return cboType;
    }
}

void frmFontDef::select(int setting, const QString& value) {
    QComboBox* list = listOf(setting);
    // MatchFixedString compares whole texts without regard to case, so a stored "arial" selects an
    // entry "Arial", and OK then stores the list's spelling.
    int index = list->findText(value, Qt::MatchFixedString);
    if (index < 0) {
        // A face not installed here, or a size edited by hand: shown and kept as it is, so OK does not
        // lose it.
        index = insertionPlace(list, value, setting != gallery::kFontType);
        list->insertItem(index, value);
    }
    list->setCurrentIndex(index);
}

void frmFontDef::cmdDefault_Click() {
    // The defaults are stored at once, whatever follows.
    QList<std::pair<int, QString>> values;
    for (int setting : {30, 31, 32, 33, 34, 35}) {
        const QString value = gallery::settingValue(setting, QString(), true);
        select(setting, value);
        values.append({setting, value});
    }
    look::storeSettings(values);
}

void frmFontDef::cmdOK_Click() {
    QList<std::pair<int, QString>> values;
    for (int setting : {30, 31, 32, 33, 34, 35})
        values.append({setting, listOf(setting)->currentText()});
    // A store that failed keeps the dialog open with the chosen fonts.
    if (look::storeSettings(values))
        accept();
}
