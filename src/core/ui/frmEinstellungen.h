#pragma once
// The program's own settings: the language of the windows, the JPEG quality and extra optimisation
// of the pictures and thumbnails a build writes, and the credit footer of the gallery pages. A modal
// dialog with three pages under a tab strip; OK and Apply store, Cancel leaves the settings file as
// the last Apply left it. A newly applied language re-texts the dialog and, through the function the
// caller hands in, the main window at once.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;
class SliderPic;
class kivA3DButton;

class frmEinstellungen : public QDialog {
    Q_OBJECT
public:
    // switchLanguage re-texts the main window after a new language has been applied.
    frmEinstellungen(QWidget* parent, std::function<void()> switchLanguage);
    ~frmEinstellungen() override;

    // Called for F1 released in the dialog; tests replace it to watch the calls.
    std::function<void()> contextHelp;

    // The language code picked in the list and not applied yet; empty when there is none.
    QString pendingLanguage() const { return m_pendingLanguage; }

    QTabBar* tbsOptions = nullptr;
    std::array<QWidget*, 3> picOptions{};
    QGroupBox* fraLang_142 = nullptr;
    QComboBox* cbiLanguage = nullptr;
    QGroupBox* fraLang_143 = nullptr;
    QLabel* lblName_144 = nullptr;
    QLabel* lblVersion_145 = nullptr;
    QLabel* lblDate_146 = nullptr;
    QLabel* lblAuthor_147 = nullptr;
    QLabel* lblNameInfo = nullptr;
    QLabel* lblVersionInfo = nullptr;
    QLabel* lblDateInfo = nullptr;
    QLabel* lblAuthorInfo = nullptr;
    QGroupBox* fraQualityThumb_149 = nullptr;
    QLabel* lblComp_Pic_151 = nullptr;
    SliderPic* sdpPic = nullptr;
    QLineEdit* txtSliderVal_Pic = nullptr;
    QCheckBox* chkOpt_Pic_152 = nullptr;
    QGroupBox* fraQualityThumb_150 = nullptr;
    QLabel* lblComp_Thumb_151 = nullptr;
    SliderPic* sdpThumb = nullptr;
    QLineEdit* txtSliderVal_Thumb = nullptr;
    QCheckBox* chkOpt_Thumb_152 = nullptr;
    QCheckBox* chkShowFooter_189 = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;
    kivA3DButton* cmdApply_907 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLanguagePage();
    void createQualityPage();
    void createMiscPage();
    void createButtons();

    void Form_Load();
    void setCaptions();
    void fillLanguageList();
    void showLanguageInformation();
    void cbiLanguage_Click();
    void tbsOptions_Click();
    // The quality box of a slider: while the slider moves, and when the box loses the focus.
    void showSliderValue(QLineEdit* box, int position);
    void txtSliderVal_LostFocus(QLineEdit* box);
    // OK and Apply: the pending language and the five quality and footer keys in one store, then the
    // language applied. False when the store failed (the user has been told) or the program must end.
    bool saveSettings();
    void cmdOK_Click();
    void cmdApply_Click();

    std::function<void()> m_switchLanguage;
    QString m_pendingLanguage;
};
