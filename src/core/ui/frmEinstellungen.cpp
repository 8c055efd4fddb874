/*
 * Builds the settings window, fills it from the stored settings and writes them back on OK or
 * Apply. The constructor creates the controls, connects their signals and then calls Form_Load,
 * which needs the controls in place. While the dialog is open the controls themselves hold the
 * edited values, except that a picked language waits in m_pendingLanguage. saveSettings gathers
 * both, stores them and only then applies the language. Keys and the focus changes of the two
 * percentage boxes arrive through an event filter on the whole application, which eventFilter
 * narrows down to this window.
 */
#include "core/ui/frmEinstellungen.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"
#include "core/Errors.h"
#include "core/Language.h"
#include "core/ProgramSettings.h"
#include "core/ui/LanguageFlags.h"
#include "core/ui/TranslateForm.h"
#include "core/ui/modSupport.h"
#include "core/ui/modToolsUi.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

// The window as designed, in twips.
constexpr int kWidthTwips = 6405;
constexpr int kHeightTwips = 4665;
// Shared by the flag pictures and the icon size of the list, so that the flags fit their slot
// without scaling.
const QSize kFlagSize(24, 16);

} // namespace

// The window hints give a title bar without a close button, so the dialog is left through its own
// buttons or with Esc, which QDialog turns into reject().
frmEinstellungen::frmEinstellungen(QWidget* parent, std::function<void()> switchLanguage)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_switchLanguage(std::move(switchLanguage)) {
    setObjectName(QStringLiteral("frmEinstellungen"));
    setModal(true);
    // At 96 dpi a pixel is 15 twips, so 6405 by 4665 twips come to 427 by 311 pixels.
    setFixedSize(platform::twipsToPixelsX(kWidthTwips), platform::twipsToPixelsY(kHeightTwips));
    contextHelp = [] { modSupport::ShowContextHelp(); };

    tbsOptions = controls::placed(new QTabBar(this), "tbsOptions", 120, 120, 6165, 375);
    tbsOptions->setDrawBase(false);
    // The tabs start without text; setCaptions fills them in by index, so this order must match
    // its list of text numbers and the order of picOptions.
    for (const char* key : {"language", "quality", "misc"})
        tbsOptions->setTabData(tbsOptions->addTab(QString()), QString::fromLatin1(key));
    for (size_t i = 0; i < picOptions.size(); ++i) {
        // The three pages lie on the same rectangle and carry the same object name; the Index
        // property tells them apart, and tbsOptions_Click keeps one of them visible.
        picOptions[i] = controls::placed(new QWidget(this), "picOptions", 120, 495, 6165, 3255);
        picOptions[i]->setProperty("Index", static_cast<int>(i));
    }
    createLanguagePage();
    createQualityPage();
    createMiscPage();
    createButtons();

    // The window sees keys and mouse moves before its controls.
    qApp->installEventFilter(this);
    controls::resetButtonsOnMouseMoves(this, {tbsOptions, fraLang_143});
    connect(tbsOptions, &QTabBar::currentChanged, this, [this] { tbsOptions_Click(); });
    // activated fires only when the user picks an entry, not when code sets the index, so filling
    // the list does not leave a language pending.
    connect(cbiLanguage, &QComboBox::activated, this, [this] { cbiLanguage_Click(); });
    // The new position comes in by reference, but it is only read here to refresh the text beside
    // the slider.
    connect(sdpPic, &SliderPic::PositionChanged, this,
            [this](int, int& newPosition) { showSliderValue(txtSliderVal_Pic, newPosition); });
    connect(sdpThumb, &SliderPic::PositionChanged, this,
            [this](int, int& newPosition) { showSliderValue(txtSliderVal_Thumb, newPosition); });
    connect(cmdOK_908, &kivA3DButton::Click, this, [this] { cmdOK_Click(); });
    connect(cmdApply_907, &kivA3DButton::Click, this, [this] { cmdApply_Click(); });
    connect(cmdCancel_909, &kivA3DButton::Click, this, [this] { reject(); });

    Form_Load();
    if (parent) {
        // Centres on the top-level window around the parent, even when the parent is a control
        // inside it.
        const QRect owner = parent->window()->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
}

frmEinstellungen::~frmEinstellungen() {
    // Undoes the application-wide installation before the base class deletes the controls that
    // eventFilter compares against.
    qApp->removeEventFilter(this);
}

void frmEinstellungen::createLanguagePage() {
    QWidget* page = picOptions[0];
    fraLang_142 = controls::placed(new QGroupBox(page), "fraLang_142", 120, 60, 5925, 855);
    cbiLanguage = controls::placed(new QComboBox(fraLang_142), "cbiLanguage", 240, 330, 5445, 375);
    cbiLanguage->setIconSize(kFlagSize);

    fraLang_143 = controls::placed(new QGroupBox(page), "fraLang_143", 120, 1035, 5925, 1935);
    // Caption and value of one line take the same row offset, so a line is moved by changing a
    // single number.
    const int rows[] = {420, 780, 1140, 1500};
    lblName_144 = controls::placed(new QLabel(fraLang_143), "lblName_144", 240, rows[0], 1815, 255);
    lblVersion_145 = controls::placed(new QLabel(fraLang_143), "lblVersion_145", 240, rows[1], 1815, 255);
    lblDate_146 = controls::placed(new QLabel(fraLang_143), "lblDate_146", 240, rows[2], 1815, 255);
    lblAuthor_147 = controls::placed(new QLabel(fraLang_143), "lblAuthor_147", 240, rows[3], 1815, 255);
    lblNameInfo = controls::placed(new QLabel(fraLang_143), "lblNameInfo", 2160, rows[0], 3615, 255);
    lblVersionInfo = controls::placed(new QLabel(fraLang_143), "lblVersionInfo", 2160, rows[1], 3615, 255);
    lblDateInfo = controls::placed(new QLabel(fraLang_143), "lblDateInfo", 2160, rows[2], 3615, 255);
    lblAuthorInfo = controls::placed(new QLabel(fraLang_143), "lblAuthorInfo", 2160, rows[3], 3615, 255);
    for (QLabel* info : {lblNameInfo, lblVersionInfo, lblDateInfo, lblAuthorInfo}) {
        QFont bold = info->font();
        bold.setBold(true);
        info->setFont(bold);
    }
}

// Both group boxes have the same inner layout, the second 1575 twips below the first: pictures
// above, thumbnails below.
void frmEinstellungen::createQualityPage() {
    QWidget* page = picOptions[1];
    fraQualityThumb_149 = controls::placed(new QGroupBox(page), "fraQualityThumb_149", 120, 60, 5925, 1455);
    lblComp_Pic_151 =
        controls::placed(new QLabel(fraQualityThumb_149), "lblComp_Pic_151", 240, 420, 1455, 255);
    sdpPic = controls::makeDialogSlider(fraQualityThumb_149, "sdpPic", 1740, 360);
    txtSliderVal_Pic =
        controls::placed(new QLineEdit(fraQualityThumb_149), "txtSliderVal_Pic", 5085, 360, 720, 345);
    chkOpt_Pic_152 =
        controls::placed(new QCheckBox(fraQualityThumb_149), "chkOpt_Pic_152", 240, 900, 5565, 315);

    fraQualityThumb_150 = controls::placed(new QGroupBox(page), "fraQualityThumb_150", 120, 1635, 5925, 1455);
    lblComp_Thumb_151 =
        controls::placed(new QLabel(fraQualityThumb_150), "lblComp_Thumb_151", 240, 420, 1455, 255);
    sdpThumb = controls::makeDialogSlider(fraQualityThumb_150, "sdpThumb", 1740, 360);
    txtSliderVal_Thumb =
        controls::placed(new QLineEdit(fraQualityThumb_150), "txtSliderVal_Thumb", 5085, 360, 720, 345);
    chkOpt_Thumb_152 =
        controls::placed(new QCheckBox(fraQualityThumb_150), "chkOpt_Thumb_152", 240, 900, 5565, 315);
}

void frmEinstellungen::createMiscPage() {
    chkShowFooter_189 =
        controls::placed(new QCheckBox(picOptions[2]), "chkShowFooter_189", 240, 240, 5805, 315);
}

void frmEinstellungen::createButtons() {
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 2400, 3870, 1215, 375);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 3735, 3870, 1215, 375);
    cmdApply_907 = controls::makeButton(this, "cmdApply_907", 5070, 3870, 1215, 375);
}

// Each slider is set first and its box is then written from CurPosition(), so the box shows the
// position the slider reports rather than the raw stored number.
void frmEinstellungen::Form_Load() {
    setCaptions();
    fillLanguageList();
    showLanguageInformation();

    const core::ProgramSettings settings = core::readProgramSettings();
    sdpPic->setCurPosition(settings.compressPicture);
    showSliderValue(txtSliderVal_Pic, sdpPic->CurPosition());
    sdpThumb->setCurPosition(settings.compressThumbnail);
    showSliderValue(txtSliderVal_Thumb, sdpThumb->CurPosition());
    chkOpt_Pic_152->setChecked(settings.optimizePicture);
    chkOpt_Thumb_152->setChecked(settings.optimizeThumbnail);
    chkShowFooter_189->setChecked(settings.showFooter);

    tbsOptions->setCurrentIndex(0);
    // Called directly because currentChanged stays silent when tab 0 is already current, as it is
    // after the tabs were added; without this call the pages would not be sorted into one shown
    // and two hidden.
    tbsOptions_Click();
}

// Also runs after a language change, so it may only touch texts and must leave the values in the
// controls alone.
void frmEinstellungen::setCaptions() {
    modTools::TranslateForm(this, 140);
    const int tabs[] = {141, 148, 188};
    for (int i = 0; i < 3; ++i)
        tbsOptions->setTabText(i, modTools::GetLangText(tabs[i]));
}

void frmEinstellungen::fillLanguageList() {
    cbiLanguage->clear();
    for (const core::LanguageListEntry& entry : core::languageList())
        cbiLanguage->addItem(QIcon(core::flagPicture(entry.flag, kFlagSize)), entry.text, entry.code);
    // findData gives -1 when no entry has the current code; the list then shows no selection and
    // showLanguageInformation empties its labels.
    cbiLanguage->setCurrentIndex(cbiLanguage->findData(gLanguageCode));
}

void frmEinstellungen::showLanguageInformation() {
    // Without a picked entry the labels stay empty.
    const core::LanguageFileInfo info = cbiLanguage->currentIndex() < 0
                                            ? core::LanguageFileInfo{}
                                            : core::languageFileInfo(cbiLanguage->currentData().toString());
    lblNameInfo->setText(info.name);
    lblVersionInfo->setText(info.version);
    lblDateInfo->setText(info.lastUpdate);
    lblAuthorInfo->setText(info.translationBy);
}

// Only notes the pick and previews the details of its language file. Nothing is stored or applied
// before saveSettings, and picking the language already in use counts as a pick too.
void frmEinstellungen::cbiLanguage_Click() {
    m_pendingLanguage = cbiLanguage->currentData().toString();
    showLanguageInformation();
}

// Compares every page with the current tab instead of remembering the last one, so it can be
// called at any time and as often as needed.
void frmEinstellungen::tbsOptions_Click() {
    const int shown = tbsOptions->currentIndex();
    for (size_t i = 0; i < picOptions.size(); ++i)
        picOptions[i]->setVisible(static_cast<int>(i) == shown);
}

void frmEinstellungen::showSliderValue(QLineEdit* box, int position) {
    box->setText(QString::number(position) + u'%');
}

// Carries a typed value over to the slider, which is what saveSettings reads. Typing "80" moves
// the slider to what qualityOfText makes of it and leaves "80%" in the box; a text that already
// ends in % gets no second sign, so running this twice does no harm.
void frmEinstellungen::txtSliderVal_LostFocus(QLineEdit* box) {
    SliderPic* slider = box == txtSliderVal_Pic ? sdpPic : sdpThumb;
    slider->setCurPosition(core::qualityOfText(box->text()));
    // The box keeps what was typed, only marked as a percentage.
    if (!box->text().endsWith(u'%'))
        box->setText(box->text() + u'%');
}

bool frmEinstellungen::saveSettings() {
    // A value typed into a quality box counts even when the box still has the focus.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        if (box == txtSliderVal_Pic || box == txtSliderVal_Thumb)
            txtSliderVal_LostFocus(box);

    // Every value comes from a control and none from the settings file, so the sliders have to be
    // up to date by now; that is why the focused box is handled first.
    core::ProgramSettings settings;
    settings.compressPicture = sdpPic->CurPosition();
    settings.compressThumbnail = sdpThumb->CurPosition();
    settings.optimizePicture = chkOpt_Pic_152->isChecked();
    settings.optimizeThumbnail = chkOpt_Thumb_152->isChecked();
    settings.showFooter = chkShowFooter_189->isChecked();
    // The language and the five keys are stored before the language is applied: a store that fails
    // leaves the windows in the language the next start will show, and the pick stays pending for
    // another try.
    QString error;
    if (!core::storeProgramSettings(settings, m_pendingLanguage, &error)) {
        core::showFileAccessError(error);
        return false;
    }
    if (!m_pendingLanguage.isEmpty()) {
        if (!core::applyLanguage(m_pendingLanguage)) {
            // Not even the English file is left: the program cannot go on without texts.
            QCoreApplication::exit(1);
            // exit() only asks the event loops to end and then returns. False keeps cmdOK_Click
            // from accepting the dialog in the meantime.
            return false;
        }
        setCaptions();
        // Calling an empty std::function would throw, so a caller that passes none is skipped.
        if (m_switchLanguage)
            m_switchLanguage();
        // Cleared only after the language is in use; a second Apply then stores the other settings
        // without switching the language again.
        m_pendingLanguage.clear();
    }
    return true;
}

void frmEinstellungen::cmdOK_Click() {
    // A store that failed keeps the dialog open: the user may try again or cancel.
    if (saveSettings())
        accept();
}

void frmEinstellungen::cmdApply_Click() {
    // The result is not needed: the dialog stays open either way, and a failed store has already
    // been reported.
    saveSettings();
}

// Sees the events of every object in the application. Objects that are no widgets, and widgets of
// other windows such as the help window or the drop-down list of the combo box, go straight to the
// base class. Returning true swallows an event; the focus cases fall through so that the box still
// handles its own focus change.
bool frmEinstellungen::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Ctrl+Tab (and no other modifier) steps to the next page, after the last back to the first.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            // With three tabs, index 2 gives (2 + 1) % 3 = 0. The change of index emits
            // currentChanged, which swaps the pages.
            tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count());
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key produces repeated releases as well; skipping those opens the help once, when
        // the key is really let go.
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) {
            if (contextHelp)
                contextHelp();
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Qt has already made the box the focus widget when this event arrives, so
        // SelectActiveText finds it and typing replaces the old value.
        if (watched == txtSliderVal_Pic || watched == txtSliderVal_Thumb)
            modTools::SelectActiveText();
        break;
    case QEvent::FocusOut:
        if (watched == txtSliderVal_Pic || watched == txtSliderVal_Thumb)
            txtSliderVal_LostFocus(static_cast<QLineEdit*>(watched));
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
