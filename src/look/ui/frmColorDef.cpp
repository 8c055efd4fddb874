/*
 * Lets the user choose the gallery's four colours beside a sample index page that shows them. The
 * constructor builds the fields, buttons and sample, sets the texts, reads the stored colours into
 * the fields and then colours the sample. From there on the fields hold the current choice:
 * ShowPreview recolours the sample from them when a picker closes or the defaults are taken. OK
 * stores the fields' colours, while the default button stores its colours at once.
 */
#include "look/ui/frmColorDef.h"

#include "controls/ColorValues.h"
#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/kivColorPicker.h"
#include "core/Language.h"
#include "core/ui/TranslateForm.h"
#include "gallery/GallerySettings.h"
#include "look/ui/LookDialogs.h"

#include <QFrame>
#include <QLabel>

using controls::placed;

namespace {

constexpr int kCaptionText = 131;
constexpr int kPicturesText = 52;
// The order is that of fields(): back, text, hover, line. The two lists are paired by position
// when colours are read or stored, so a change to one needs the same change in the other.
const QList<int> kSettings = {gallery::kColorBack, gallery::kColorText, gallery::kColorHover,
                              gallery::kColorLine};

QFont arial(double points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Positions and sizes are in twips, like those of the colour fields, and count from the corner of
// parent, which also owns the label.
QLabel* sampleLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height, const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = placed(new QLabel(text, parent), name, left, top, width, height);
    label->setFont(font);
    label->setAlignment(align);
    return label;
}

} // namespace

frmColorDef::frmColorDef(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmColorDef"));
    controls::makeFixedDialog(this, 8265, 5595);

    // Entry i of these arrays describes one row of the dialog: its label, its colour field and its
    // top.
    const char* labels[4] = {"lblBackcolor_132", "lblTextcolor_133", "lblHovercolor_134", "lblLinecolor_135"};
    const char* names[4] = {"cpkBack", "cpkText", "cpkHover", "cpkLine"};
    constexpr int kTops[4] = {225, 630, 1050, 1455};
    QLabel* labelOut[4];
    kivColorPicker* fieldOut[4];
    for (int i = 0; i < 4; ++i) {
        // Two lines for a caption that a larger font makes longer than the room before the field.
        labelOut[i] = placed(new QLabel(this), labels[i], 210, kTops[i] - 45, 1455, 390);
        labelOut[i]->setWordWrap(true);
        fieldOut[i] = look::makeColorField(this, names[i], 1695, kTops[i]);
        // The sample follows a picker through this signal; code here that fills the fields itself
        // calls ShowPreview afterwards.
        connect(fieldOut[i], &kivColorPicker::FormClosed, this, &frmColorDef::ShowPreview);
    }
    // The members are taken over in the order of the name arrays above; ShowPreview and fields()
    // rely on each one being the right field.
    lblBackcolor_132 = labelOut[0], lblTextcolor_133 = labelOut[1];
    lblHovercolor_134 = labelOut[2], lblLinecolor_135 = labelOut[3];
    cpkBack = fieldOut[0], cpkText = fieldOut[1], cpkHover = fieldOut[2], cpkLine = fieldOut[3];

    cmdDefault_138 = controls::makeButton(this, "cmdDefault_138", 240, 4260, 1395, 495);
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 240, 4920, 1395, 495);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 1740, 4920, 1395, 495);
    connect(cmdDefault_138, &kivA3DButton::Click, this, &frmColorDef::cmdDefault_Click);
    connect(cmdOK_908, &kivA3DButton::Click, this, &frmColorDef::cmdOK_Click);
    // Cancel stores nothing, but it does not take back defaults that the default button has
    // already stored.
    connect(cmdCancel_909, &kivA3DButton::Click, this, &QDialog::reject);
    look::makeDivider(this, 3345, 150, 5325);

    // The sample has to exist before the lines below: picSample is handed on next, and ShowPreview
    // uses the labels and cells without checking for them.
    createSample();
    controls::resetButtonsOnMouseMoves(this, {picSample});

    modTools::TranslateForm(this, kCaptionText);
    // The 15 is the number of cells that createSample makes, so the two must change together.
    lblFooter3->setText(QStringLiteral("15 ") + modTools::GetLangText(kPicturesText));
    // The fields start out white, so the stored colours must be in them before the first
    // ShowPreview; otherwise the sample would come up all white.
    look::readColorFields(fields(), kSettings);
    ShowPreview();
}

void frmColorDef::createSample() {
    picSample = placed(new QWidget(this), "picSample", 3525, 150, 4590, 5325);
    picSample->setAutoFillBackground(true);
    QWidget* s = picSample;
    constexpr int kLeft = 195;
    constexpr int kWidth = 4200;

    lblTitle_137 = sampleLabel(s, "lblTitle_137", QString(), kLeft, 150, kWidth, 420, arial(15.75, true));
    // The lines are collected in picHeaderLine so that ShowPreview can colour them in one loop.
    // "Index" is taken before the append, so the three lines get 0, 1 and 2.
    auto headerLine = [&](int top) {
        auto* line = placed(new QWidget(s), "picHeaderLine", kLeft, top, kWidth, 30);
        line->setAutoFillBackground(true);
        line->setProperty("Index", int(picHeaderLine.size()));
        picHeaderLine.append(line);
    };
    headerLine(660);

    // The page numbers: the current page, four pages to go to, and pages beyond the gallery.
    const QFont nav = arial(8.25, true);
    // Number 1 goes to lblNavAct, 2 to 5 go to lblNavNext and 6 to 12 to lblNavInactive. "Index"
    // starts at 0 in each list: number 6 reads "06", is inactive label 0 and stands at 195 + 5 *
    // 345 = 1920.
    for (int n = 1; n <= 12; ++n) {
        const QString text = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const char* name = n == 1 ? "lblNavAct" : n <= 5 ? "lblNavNext" : "lblNavInactive";
        // This must be a reference, so that the append below reaches the member list and not a
        // copy.
        QList<QLabel*>& array = n == 1 ? lblNavAct : n <= 5 ? lblNavNext : lblNavInactive;
        QLabel* label = sampleLabel(s, name, text, kLeft + (n - 1) * 345, 750, 330, 225, nav);
        label->setProperty("Index", int(array.size()));
        array.append(label);
    }
    headerLine(1050);

    // Fifteen thumbnail cells in three rows of five, each framed by four lines, with its number.
    const QFont number = arial(6.75, false);
    for (int cell = 0; cell < 15; ++cell) {
        // The remainder gives the column and the quotient the row: cell 7 is in column 2 of row 1,
        // at left 195 + 1740 = 1935 and top 1170 + 975 = 2145, and carries the number "008".
        const int left = kLeft + (cell % 5) * 870;
        const int top = 1170 + (cell / 5) * 975;
        auto* rec = placed(new QWidget(s), "picRec", left, top, 690, 855);
        rec->setAutoFillBackground(true);
        rec->setProperty("Index", cell);
        picRec.append(rec);
        // The number is a child of the cell, so its position counts from the cell's corner.
        QLabel* no = sampleLabel(rec, "lblPicNo", QStringLiteral("%1").arg(cell + 1, 3, 10, QLatin1Char('0')),
                                 0, 630, 690, 195, number, Qt::AlignCenter);
        no->setProperty("Index", cell);
        lblPicNo.append(no);
        // The frame lines are children of the sample, not of the cell, and so take the sample's
        // coordinates. Made after the cell, they lie on top of it, just inside its edges: the
        // bottom line starts at 840 and is 15 high, ending with the cell at 855.
        const QRect sides[4] = {{left, top, 690, 15},
                                {left, top + 840, 690, 15},
                                {left, top, 15, 855},
                                {left + 675, top, 15, 855}};
        for (const QRect& side : sides) {
            auto* line = placed(new QWidget(s), "linRec", side.x(), side.y(), side.width(), side.height());
            line->setAutoFillBackground(true);
            // Four lines are added for a cell, so those of cell 1 have the indexes 4 to 7, in the
            // order top, bottom, left, right.
            line->setProperty("Index", int(linRec.size()));
            linRec.append(line);
        }
    }
    headerLine(4140);

    const QFont footer = arial(8.25, false);
    // Three footer labels of 1400 fill the sample's width of 4200.
    lblFooter1_170 =
        sampleLabel(s, "lblFooter1_170", QString(), kLeft, 4260, 1400, 225, footer, Qt::AlignCenter);
    lblFooter2_176 =
        sampleLabel(s, "lblFooter2_176", QString(), kLeft + 1400, 4260, 1400, 225, footer, Qt::AlignCenter);
    lblFooter3 =
        sampleLabel(s, "lblFooter3", QString(), kLeft + 2800, 4260, 1400, 225, footer, Qt::AlignCenter);
}

QList<kivColorPicker*> frmColorDef::fields() const {
    return {cpkBack, cpkText, cpkHover, cpkLine};
}

// The colours come from the fields and not from the settings, so the sample also shows choices
// that are not stored yet. The widgets are only recoloured, which lets this run as often as
// needed.
void frmColorDef::ShowPreview() {
    using look::setBack;
    using look::setFore;
    const QColor back = controls::colorOfNumber(cpkBack->DefColor());
    const QColor text = controls::colorOfNumber(cpkText->DefColor());
    const QColor hover = controls::colorOfNumber(cpkHover->DefColor());
    const QColor line = controls::colorOfNumber(cpkLine->DefColor());

    setBack(picSample, back);
    setFore(lblTitle_137, text);
    for (QWidget* w : picHeaderLine)
        setBack(w, line);
    for (QLabel* l : lblNavAct)
        setFore(l, hover);
    for (QLabel* l : lblNavNext)
        setFore(l, text);
    for (QLabel* l : lblNavInactive)
        setFore(l, line);
    for (QWidget* w : picRec)
        setBack(w, back);
    // The second cell shows a cell under the mouse.
    setBack(picRec[1], hover);
    for (QWidget* w : linRec)
        setBack(w, line);
    for (QLabel* l : lblPicNo)
        setFore(l, text);
    // This has to follow the loop, which gives every number the text colour. On the hover
    // background the number takes the back colour, as td.thumbcellbold does in the style sheet.
    setFore(lblPicNo[1], back);
    setFore(lblFooter1_170, hover);
    setFore(lblFooter2_176, hover);
    setFore(lblFooter3, text);
}

void frmColorDef::cmdDefault_Click() {
    // Each default is stored at once, whatever follows.
    look::resetColorFields(fields(), kSettings);
    // The sample is recoloured even when the store failed, because the fields show the defaults in
    // that case too; the user has already been told of the failure.
    ShowPreview();
}

void frmColorDef::cmdOK_Click() {
    // A store that failed keeps the dialog open with the chosen colours: the user may try again or
    // cancel.
    if (look::storeColorFields(fields(), kSettings))
        accept();
}
