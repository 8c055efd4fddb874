/*
 * Turns three rows of sliders and number boxes into balance calls on the host. Slider moves, box
 * edits and a new channel only mark rows in m_changed; cmdPreview_157_Click sends the marked rows
 * and clears the marks, run by its button or, with the automatic preview checked, by the release
 * of a slider. What is sent is the slider's position, the box text being its readable form. OK
 * sends nothing itself.
 */
#include "picture/ui/frmBalance.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/ui/TranslateForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

using controls::placed;

frmBalance::frmBalance(QWidget* parent, picture::BalanceHost& host) : QDialog(parent), m_host(host) {
    setObjectName(QStringLiteral("frmBalance"));
    controls::makeFixedDialog(this, 5160, 2925);
    // A tool window: its close box keeps the preview, as OK does.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    const char* const labels[] = {"lblBalance_154", "lblBalance_155", "lblBalance_156"};
    for (int i = 0; i < 3; ++i) {
        const int top = 120 + i * 480;
        lblBalance[i] = placed(new QLabel(this), labels[i], 120, top + 60, 1200, 255);
        // The slider ends a little before its number box.
        sdpBalance[i] = controls::makeDialogSlider(this, "sdpBalance", 1380, top, 4380 - 60 - 1380);
        txtBalance[i] = placed(new QLineEdit(this), "txtBalance", 4380, top + 30, 660, 315);
        txtBalance[i]->setAlignment(Qt::AlignCenter);
        // The boxes share one name, so eventFilter tells them apart by pointer when one loses the
        // focus.
        txtBalance[i]->installEventFilter(this);
        connect(sdpBalance[i], &SliderPic::PositionChanged, this,
                [this, i](int, int& newPosition) { sdpBalance_PositionChanged(i, newPosition); });
        connect(sdpBalance[i], &SliderPic::MouseUp, this, [this, i] { sdpBalance_MouseUp(i); });
    }
    lblApplyTo_158 = placed(new QLabel(this), "lblApplyTo_158", 120, 1620, 1200, 255);
    cboApply = placed(new QComboBox(this), "cboApply", 1380, 1560, 2000, 315);
    chkAutoPreview_139 = placed(new QCheckBox(this), "chkAutoPreview_139", 120, 2040, 3000, 285);
    cmdPreview_157 = controls::makeButton(this, "cmdPreview_157", 120, 2430, 1215, 375);
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 2505, 2430, 1215, 375);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 3825, 2430, 1215, 375);

    connect(chkAutoPreview_139, &QCheckBox::clicked, this, &frmBalance::chkAutoPreview_139_Click);
    // The activated signal comes only from a choice by the user, so setCurrentIndex in
    // ResetControls marks no rows.
    connect(cboApply, &QComboBox::activated, this, &frmBalance::cboApply_Click);
    connect(cmdPreview_157, &kivA3DButton::Click, this, &frmBalance::cmdPreview_157_Click);
    connect(cmdOK_908, &kivA3DButton::Click, this, &QDialog::accept);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &frmBalance::cmdCancel_909_Click);
    controls::resetButtonsOnMouseMoves(this, {});

    modTools::TranslateForm(this, 153);
    for (int id : {159, 160, 161, 162})
        cboApply->addItem(modTools::GetLangText(id));
    // Comes after the channel names are added, as index 0 can only be selected once it exists.
    ResetControls();
}

void frmBalance::ResetControls() {
    // Set quietly: no handler runs and no row counts as changed.
    cboApply->setCurrentIndex(0);
    for (int i = 0; i < 3; ++i) {
        sdpBalance[i]->setCurPosition(50);
        txtBalance[i]->setText(i == 2 ? QStringLiteral("1") : QStringLiteral("50"));
    }
    m_changed = {};
}

void frmBalance::sdpBalance_PositionChanged(int index, int newPosition) {
    m_changed[index] = true;
    txtBalance[index]->setText(index == 2 ? picture::gammaText(newPosition) : QString::number(newPosition));
}

void frmBalance::sdpBalance_MouseUp(int) {
    if (chkAutoPreview_139->isChecked())
        cmdPreview_157_Click();
}

void frmBalance::txtBalance_LostFocus(int index) {
    m_changed[index] = true;
    // The row is marked even when its text was not edited, so leaving a box is enough to have its
    // position sent by the next preview.
    const picture::BoxReading reading = picture::readBalanceBox(txtBalance[index]->text(), index == 2);
    // Moved from here, the slider raises no change, so the box keeps its text unless at an end.
    sdpBalance[index]->setCurPosition(reading.position);
    if (!reading.boxText.isNull())
        txtBalance[index]->setText(reading.boxText);
}

void frmBalance::chkAutoPreview_139_Click() {
    cmdPreview_157->setVisible(!chkAutoPreview_139->isChecked());
}

void frmBalance::cboApply_Click() {
    // The next preview applies every row on the new channel.
    m_changed = {true, true, true};
}

void frmBalance::cmdPreview_157_Click() {
    // Only marked rows are sent, in the order 0, 1, 2. With just the gamma slider moved, m_changed
    // is {false, false, true} and a single call goes out for row 2; a second click without a
    // change sends nothing.
    for (int i = 0; i < 3; ++i)
        if (m_changed[i])
            m_host.DoPicBalance(i, cboApply->currentIndex(), sdpBalance[i]->CurPosition());
    m_changed = {};
}

void frmBalance::cmdCancel_909_Click() {
    // Only this handler ends the balance at the host. Escape and the close box reach reject()
    // directly and so leave the preview standing.
    m_host.EndPicBalance();
    reject();
}

bool frmBalance::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 3; ++i)
            if (watched == txtBalance[i])
                txtBalance_LostFocus(i);
    // The event is passed on after the row is read, so the box still does its own focus handling.
    return QDialog::eventFilter(watched, event);
}
