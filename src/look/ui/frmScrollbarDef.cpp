/*
 * Edits the scroll bar colours in a column of colour fields and shows them in a preview as they
 * change. kScrollbarFieldTable sets the order of everything: cpk[i], labels[i], kTops[i] and the
 * i-th setting belong together. The constructor reads the stored colours into the fields, and
 * ShowPreview takes them from there into the preview page and the preview widget. Closing a colour
 * picker or pressing Default runs ShowPreview again; OK passes the fields to the store.
 */
#include "look/ui/frmScrollbarDef.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/kivColorPicker.h"
#include "core/ui/TranslateForm.h"
#include "look/LookTables.h"
#include "look/ui/LookDialogs.h"
#include "look/ui/ScrollbarPreview.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"

#include <QLabel>

using controls::placed;

namespace {

constexpr int kCaptionText = 130;
constexpr int kTops[look::kScrollbarFields] = {225, 630, 1050, 1455, 1860, 2265, 2670};

std::array<qint64, look::kScrollbarFields> colorsOf(const QList<kivColorPicker*>& fields) {
    std::array<qint64, look::kScrollbarFields> colors{};
    // The list must hold at least kScrollbarFields entries, in the order of the field table.
    for (int i = 0; i < look::kScrollbarFields; ++i)
        colors[i] = fields[i]->DefColor();
    return colors;
}

QList<int> settings() {
    QList<int> ids;
    // Same order as cpk, which the constructor fills from this table; the read, reset and store
    // calls are given both lists side by side.
    for (const look::ScrollbarField& f : look::kScrollbarFieldTable)
        ids.append(f.setting);
    return ids;
}

} // namespace

frmScrollbarDef::frmScrollbarDef(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmScrollbarDef"));
    controls::makeFixedDialog(this, 4860, 5595);

    for (int i = 0; i < look::kScrollbarFields; ++i) {
        const look::ScrollbarField& f = look::kScrollbarFieldTable[i];
        labels.append(placed(new QLabel(QString::fromLatin1(f.label), this), "lblScrollbar", 210,
                             kTops[i] + 30, 1455, 255));
        cpk.append(look::makeColorField(this, f.name, 1695, kTops[i]));
        connect(cpk.last(), &kivColorPicker::FormClosed, this, &frmScrollbarDef::ShowPreview);
    }
    cmdDefault_138 = controls::makeButton(this, "cmdDefault_138", 240, 4290, 1395, 495);
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 240, 4920, 1395, 495);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 1740, 4920, 1395, 495);
    connect(cmdDefault_138, &kivA3DButton::Click, this, &frmScrollbarDef::cmdDefault_Click);
    connect(cmdOK_908, &kivA3DButton::Click, this, &frmScrollbarDef::cmdOK_Click);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &QDialog::reject);
    look::makeDivider(this, 3345, 150, 5325);

    picSample = placed(new QWidget(this), "picSample", 3525, 150, 1080, 5325);
    WebBrowser1 = new ScrollbarPreview(picSample);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // picSample must have its size by now; the dialog is fixed, so the geometry is set only once.
    WebBrowser1->setGeometry(picSample->rect());
    controls::resetButtonsOnMouseMoves(this, {});

    modTools::TranslateForm(this, kCaptionText);
    look::readColorFields(cpk, settings());
    // Comes after the stored colours are read, or the first preview would show the fields'
    // starting colours.
    ShowPreview();
}

QString frmScrollbarDef::previewPath() const {
    // The empty path makes ShowPreview skip the file.
    if (!m_previewFolder.isValid())
        return {};
    return platform::joinPath(m_previewFolder.path(), QString::fromLatin1(look::kScrollbarPreviewName));
}

void frmScrollbarDef::ShowPreview() {
    const auto colors = colorsOf(cpk);
    // A page that cannot be written leaves the dialog as usable as before; the preview shows the
    // colours all the same.
    const QString path = previewPath();
    if (!path.isEmpty())
        platform::storeFile(path, look::scrollbarPreviewPage(colors));
    WebBrowser1->setColors(colors);
}

void frmScrollbarDef::cmdDefault_Click() {
    look::resetColorFields(cpk, settings());
    ShowPreview();
}

void frmScrollbarDef::cmdOK_Click() {
    // A store that failed keeps the dialog open with the chosen colours.
    if (look::storeColorFields(cpk, settings()))
        accept();
}
