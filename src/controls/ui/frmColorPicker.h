#pragma once
// The colour chooser: a spectrum palette, a light bar, 48 swatches, boxes for red, green and blue,
// for "#RRGGBB" and for the colour number, all kept showing one colour, and a strip that shows it.
// The opener sets LongTransfer, calls ShowDefColor, runs it modally and reads IsCanceled and
// LongTransfer afterwards.
#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class kivA3DButton;

class frmColorPicker : public QDialog {
    Q_OBJECT
public:
    explicit frmColorPicker(QWidget* parent = nullptr);

    // In: the colour to show. Out at OK: the colour number of the decimal box.
    double LongTransfer = 0;
    // Out at OK: the hex box's text and the three boxes' numbers.
    QString HexTransfer;
    double RTransfer = 0;
    double GTransfer = 0;
    double BTransfer = 0;
    // Out: closed by Cancel (or never confirmed).
    bool IsCanceled = true;

    // Shows LongTransfer in every view, through the decimal box's check.
    void ShowDefColor();

    // The colour that the strip shows now.
    qint64 currentColor() const { return m_CurrentColor; }

    // The checks that run when a box is left.
    void txtLong_LostFocus();
    void txtHex_LostFocus();
    void ApplyRGBValues();

    // A pick from the palette, the light bar or a swatch: every view takes the colour.
    void pickColor(qint64 color);
    // Removes the palette's marker.
    void clearMarker();

    QLabel* lblChosenColor_411 = nullptr;
    QWidget* picPalette = nullptr;
    QWidget* picLight = nullptr;
    QList<QWidget*> picColors;
    QWidget* picNowColor = nullptr;
    QGroupBox* fraRGBValue_412 = nullptr;
    QLabel* lblRed_413 = nullptr;
    QLabel* lblGreen_414 = nullptr;
    QLabel* lblBlue_415 = nullptr;
    QLineEdit* txtR = nullptr;
    QLineEdit* txtG = nullptr;
    QLineEdit* txtB = nullptr;
    QGroupBox* fraHexValue_416 = nullptr;
    QLineEdit* txtHex = nullptr;
    QGroupBox* fraLongValue_417 = nullptr;
    QLineEdit* txtLong = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

public slots:
    // Escape counts as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateRGBValues();
    void UpdateHexValue();
    void drawLightBar(int red, int green);
    void showInStrip(qint64 color);
    void note(int textId, const QString& suffix = QString());
    // Gives a box "0" and the focus back after a failed check.
    void refuse(QLineEdit* box);
    // Gives a box the focus back once the focus change under way has ended.
    void refocus(QLineEdit* box);
    void cmdOK_Click();
    void cmdCancel_Click();

    qint64 m_CurrentColor = 0;
    bool m_refusing = false;
};
