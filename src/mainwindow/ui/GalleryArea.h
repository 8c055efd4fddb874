#pragma once
// The gallery area of the main window: the tab control tabMain with the gallery's settings (tab 0),
// its look (tab 1) and the build (tab 2, see BuildTab). The tabs' frames are children of the tab
// control itself, placed in its coordinates (twips), and shown while their tab is chosen. The area
// reads its fields into one gallery::GalleryPage and shows one, and applies the rules that its boxes
// and lists set on other fields.
#include "gallery/GalleryPage.h"

#include <QList>
#include <QString>
#include <QTabWidget>

class BuildTab;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class UpDown;
class kivA3DButton;

class GalleryArea : public QTabWidget {
    Q_OBJECT
public:
    explicit GalleryArea(QWidget* parent);

    // Every field of the page as it stands now: the one reading of the gallery page's controls.
    gallery::GalleryPage page() const;
    // Shows a page's fields (not the title and the gallery folder), with the rules of the ASP box,
    // the scrollbar box and the index style.
    void showPage(const gallery::GalleryPage& page);
    // Shows the fields that a new gallery sets.
    void showNewGallery(const gallery::GalleryPage& page);

    // The folder check: colours the picture and gallery folder fields and the background picture,
    // shows the controls that need the gallery folder and enables the tabs that do.
    struct FolderCheck {
        bool picturesGood; // the picture folder exists and the list shows pictures
        bool galleryGood;  // the gallery folder is an existing folder
    };
    FolderCheck checkFolders(int pictureCount);

    void FillCboKategorie();
    // Refill the rows and pictures-per-row lists and select a gallery's stored value.
    void FillCboRows(const QString& strGallery);
    void FillCboPixPerRow(const QString& strGallery);
    // The layout of the chosen tab; the frames lie on the tab control, over its page.
    void layoutTab(int tab);
    // Shows the frames of one tab and hides the others'.
    void showFramesOfTab(int tab);
    // The tab texts and the index style list (its position is kept).
    void SwitchLanguage();
    // Freezes the settings frame and the task frame while a build runs.
    void setFramesEnabled(bool enabled);

    // The build tab: its task boxes and the build button.
    BuildTab* buildTab() const { return m_buildTab; }

    // What the frame reads and sets of the page besides the whole page.
    QString galleryTitle() const;
    QString galleryFolder() const;
    // The title and the gallery folder, which showPage leaves alone.
    void showTitleAndFolder(const QString& title, const QString& folder);
    void focusGalleryTitle();
    // Refills the category list from the stored galleries and shows a category in its box.
    void showCategory(const QString& category);
    // The slide-show intervals: 3 to 10 seconds.
    void FillCboIntervalDiashow();

signals:
    void pictureFolderChosen(const QString& folder);
    void folderCheckWanted();
    // The title box's text changed, by typing or from code.
    void galleryTitleChanged();

protected:
    // The key filter of the width box, select-all on focus and the leave checks of the number boxes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Rules of the page's boxes; run by a click and by every routine that sets the box.
    void chkASPGallery_071_Click();
    void chkShowIEScrollbar_Click();
    void cboIndexStyle_Click();

    // The page's choosers and viewers (GalleryFields.cpp). A chosen folder goes into its box; the
    // picture folder also goes to the picture list (pictureFolderChosen); chosen or not, the folders
    // are checked again (folderCheckWanted).
    void cmdPicFolder_904_Click();
    void cmdGalleryFolder_904_Click();
    void cmdViewPicFolder_Click();
    void cmdViewGalleryFolder_Click();
    void cmdBackImage_904_Click();
    void cmdBackImageDelete_Click();
    void cmdASPFunctionFile_904_Click();
    // The coupled resolution boxes: leaving a box, or a step of its arrows.
    void txtPicResolutionX_LostFocus();
    void txtPicResolutionY_LostFocus();
    void updPicResolutionX_Change();
    void updPicResolutionY_Change();

    void createSettingsTab();
    void createLookTab();
    void connectRules();
    void connectFields();
    // The background picture's text colour: normal when its file exists, else dark red.
    void colourBackImage();
    // The look buttons open their dialogs.
    void connectLookDialogs();
    void layoutSettingsTab(double frameWidth);
    void layoutLookTab(double tabWidth);

    QList<QWidget*> m_tabFrames[3];
    BuildTab* m_buildTab = nullptr;

    // Tab 0: the gallery's settings.
    QGroupBox* fraBuild_Config = nullptr;
    QLabel* lblTitel_061 = nullptr;
    QLineEdit* txtGalleryTitle = nullptr;
    QLabel* lblKategorie_185 = nullptr;
    QComboBox* cboKategorie = nullptr;
    QLabel* lblPicFolder_063 = nullptr;
    QLineEdit* txtPicFolder = nullptr;
    kivA3DButton* cmdViewPicFolder = nullptr;
    kivA3DButton* cmdPicFolder_904 = nullptr;
    QLabel* lblGalleryFolder_062 = nullptr;
    QLineEdit* txtGalleryFolder = nullptr;
    kivA3DButton* cmdViewGalleryFolder = nullptr;
    kivA3DButton* cmdGalleryFolder_904 = nullptr;
    QLabel* lblMask_064 = nullptr;
    QLineEdit* txtFileMask = nullptr;
    QLabel* lblWildcard_067 = nullptr;
    QLabel* lblThumbPrefix_065 = nullptr;
    QLineEdit* txtThumbPrefix = nullptr;
    QLabel* lblTargetFrame_066 = nullptr;
    QLineEdit* txtTargetFrame = nullptr;
    QLabel* lblBackImage_197 = nullptr;
    QLineEdit* txtBackImage = nullptr;
    kivA3DButton* cmdBackImageDelete = nullptr;
    kivA3DButton* cmdBackImage_904 = nullptr;
    QLabel* lblIndexStyle_103 = nullptr;
    QComboBox* cboIndexStyle = nullptr;
    QLabel* lblIndexRows_068 = nullptr;
    QComboBox* cboRows = nullptr;
    QLabel* lblPixPerRow_115 = nullptr;
    QComboBox* cboPixPerRow = nullptr;
    QLabel* lblPicResolution_119 = nullptr;
    QLineEdit* txtPicResolutionX = nullptr;
    UpDown* updPicResolutionX = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtPicResolutionY = nullptr;
    UpDown* updPicResolutionY = nullptr;
    QLabel* lblIntervalDiashow_101 = nullptr;
    QComboBox* cboIntervalDiashow = nullptr;
    QGroupBox* fraCheckControls = nullptr;
    QCheckBox* chkShowTitle_069 = nullptr;
    QCheckBox* chkCenter_187 = nullptr;
    QCheckBox* chkShowPicNrs_232 = nullptr;
    QCheckBox* chkShowPicBorder_233 = nullptr;
    QCheckBox* chkShowTopLine_236 = nullptr;
    QCheckBox* chkShowPicTextAbove_237 = nullptr;

    // Tab 1: the look.
    QGroupBox* fraASP_070 = nullptr;
    QCheckBox* chkASPGallery_071 = nullptr;
    QLabel* lblASPFile_072 = nullptr;
    QLineEdit* txtASPFunctionFile = nullptr;
    kivA3DButton* cmdASPFunctionFile_904 = nullptr;
    QWidget* picButtonFrame = nullptr;
    kivA3DButton* cmdColorDef_073 = nullptr;
    kivA3DButton* cmdIconDef_074 = nullptr;
    kivA3DButton* cmdFontDef_186 = nullptr;
    kivA3DButton* cmdScrollbar_076 = nullptr;
    QCheckBox* chkShowIEScrollbar = nullptr;
    QLabel* lblShowIEScrollbar_075 = nullptr;
};
