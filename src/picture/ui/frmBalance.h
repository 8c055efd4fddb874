#pragma once
// The balance dialog: previews a brightness, contrast or gamma change of the shown picture on all
// colour channels or on one, through the main window's picture routines. OK (or the close box) keeps
// the preview; Cancel shows the picture again from its file.
#include "picture/BalanceValues.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class SliderPic;
class kivA3DButton;

class frmBalance : public QDialog {
    Q_OBJECT
public:
    frmBalance(QWidget* parent, picture::BalanceHost& host);

    // Rows: 0 brightness, 1 contrast, 2 gamma.
    std::array<QLabel*, 3> lblBalance{};
    std::array<SliderPic*, 3> sdpBalance{};
    std::array<QLineEdit*, 3> txtBalance{};
    QLabel* lblApplyTo_158 = nullptr;
    QComboBox* cboApply = nullptr;
    QCheckBox* chkAutoPreview_139 = nullptr;
    kivA3DButton* cmdPreview_157 = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

    void ResetControls();
    void sdpBalance_PositionChanged(int index, int newPosition);
    void sdpBalance_MouseUp(int index);
    void txtBalance_LostFocus(int index);
    void chkAutoPreview_139_Click();
    void cboApply_Click();
    void cmdPreview_157_Click();
    void cmdCancel_909_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    picture::BalanceHost& m_host;
    std::array<bool, 3> m_changed{};
};
