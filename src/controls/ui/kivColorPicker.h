#pragma once
// The colour field: a box filled with its colour and a small "..." button at its right end, which
// opens the colour chooser just below the field (above it when the chooser would leave the screen).
// The field takes the chosen colour on OK and raises FormClosed after the chooser has closed, by OK
// or by Cancel. Nothing in it knows the windows that use it.
#include <QWidget>

class QPushButton;

class kivColorPicker : public QWidget {
    Q_OBJECT
public:
    explicit kivColorPicker(QWidget* parent = nullptr);

    // While false the button cannot be pressed.
    bool Enabled() const { return m_enabled; }
    void setFieldEnabled(bool value);

    // The colour number (red in the lowest byte; 0x80000000 and up name system colours), shown at
    // once as the box's background. A new field shows the button face.
    qint64 DefColor() const { return m_defColor; }
    void setDefColor(qint64 color);

    // Twips added to the button's height, width, left and top edge by the layout.
    int BtnHeightOffset = 0;
    int BtnWidthOffset = 0;
    int BtnLeftOffset = 0;
    int BtnTopOffset = 0;

    // Places the box and the button for the control's size; a control 200 twips high or less, or not
    // wider than its button, keeps them as they are.
    void layoutParts();

    // The chooser's top-left corner in pixels of the screen, for the field's screen rectangle, the
    // chooser's height and the screen's height.
    static QPoint chooserPlace(const QRect& field, int chooserHeight, int screenHeight);

    QWidget* picColor = nullptr;
    QPushButton* cmdChoose = nullptr;

signals:
    // The chooser has closed, by OK or by Cancel.
    void FormClosed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cmdChoose_Click();

    qint64 m_defColor = 0x8000000F;
    bool m_enabled = true;
};
