#include "mainwindow/ui/frmMain.h"

#include "controls/ui/DialogLayout.h"
#include "core/Errors.h"
#include "core/Language.h"
#include "core/Version.h"
#include "core/modIni.h"
#include "core/ui/TranslateForm.h"
#include "core/ui/modSupport.h"
#include "gallery/GalleryState.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/ui/BuildTab.h"
#include "mainwindow/ui/Controls.h"
#include "mainwindow/ui/GalleryArea.h"
#include "mainwindow/ui/PicturePage.h"
#include "mainwindow/ui/ProgressStrip.h"
#include "mainwindow/ui/ToolBarImages.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

using modTools::GetLangText;

namespace {

const QString kMain = QStringLiteral("Main");

// The window as designed, and its minimum size: 12000 x 9000 twips.
constexpr int kDesignWidthTwips = 12000;
constexpr int kDesignHeightTwips = 9000;

struct ToolButton {
    const char* key;
    const char* image;
    QToolButton::ToolButtonPopupMode popup;
    QList<const char*> entries;
};

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Mirovant"));
    setWindowIcon(programIcon());
    contextHelp = [] { modSupport::ShowContextHelp(); };
    resize(platform::twipsToPixelsX(kDesignWidthTwips), platform::twipsToPixelsY(kDesignHeightTwips));

    createToolBar();
    createStatusBar();
    tabMain = new GalleryArea(this);
    picPictures = new PicturePage(this, *this, [this] { return tabMain->galleryFolder(); });
    picProgress = new ProgressStrip(this, sbrMain, sbrMainPanel1);
    watchMouseMoves();
    connectPages();
    connectCommands();

    // F1 is acted on when released, wherever the focus is in this window: the window sees every key
    // before its controls.
    qApp->installEventFilter(this);
}

frmMain::~frmMain() = default;

QIcon frmMain::programIcon() {
    return QIcon(QStringLiteral(":/mirovant.svg"));
}

void frmMain::createToolBar() {
    tbrMain = new QToolBar(this);
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setFloatable(false);
    tbrMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrMain->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, tbrMain);

    // The OPEN button carries a drop-down menu of the recent galleries (filled at run time); BUILD,
    // LIST and INFO carry button menus.
    const QList<ToolButton> buttons = {
        {"OPEN", "open", QToolButton::MenuButtonPopup, {}},
        {"BUILD", "build", QToolButton::MenuButtonPopup, {"NewGal", "SaveGal", "DeleteGal", "ImportPref"}},
        {"LIST", "pics", QToolButton::MenuButtonPopup, {"ReadPic"}},
        {"VIEW", "view", QToolButton::DelayedPopup, {}},
        {"FTP", "ftp", QToolButton::DelayedPopup, {}},
        {"PREFERENCES", "pref", QToolButton::DelayedPopup, {}},
        {"INFO", "info", QToolButton::MenuButtonPopup, {"InfoAbout", "InfoLic", "InfoVersion"}},
        {"HELP", "help", QToolButton::DelayedPopup, {}},
        {"CLOSE", "close", QToolButton::DelayedPopup, {}},
    };
    for (const ToolButton& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* action =
            tbrMain->addAction(mainwindow::imlMenu(QString::fromLatin1(b.image), tbrMain->iconSize()), key);
        action->setObjectName(key);
        action->setData(key);
        if (b.popup == QToolButton::MenuButtonPopup) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("mnu") + key);
            for (const char* entry : b.entries) {
                QAction* item = menu->addAction(QString::fromLatin1(entry));
                item->setObjectName(QString::fromLatin1(entry));
                item->setData(QString::fromLatin1(entry));
            }
            action->setMenu(menu);
            if (auto* button = qobject_cast<QToolButton*>(tbrMain->widgetForAction(action)))
                button->setPopupMode(b.popup);
        }
    }
}

void frmMain::createStatusBar() {
    sbrMain = new QStatusBar(this);
    sbrMain->setObjectName(QStringLiteral("sbrMain"));
    sbrMain->setSizeGripEnabled(false);
    sbrMainPanel1 = new QLabel(sbrMain);
    sbrMainPanel1->setObjectName(QStringLiteral("sbrMainPanel1"));
    sbrMain->addWidget(sbrMainPanel1, 1);
    setStatusBar(sbrMain);

    // The pages are placed by the layout in the window's own pixels, not by the main window's
    // layout: an empty centre keeps the tool bar and status bar where they belong.
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(centre);

    picVersion = new QWidget(this);
    picVersion->setObjectName(QStringLiteral("picVersion"));
    picVersion->setAutoFillBackground(true);
    picVersion->resize(platform::twipsToPixelsX(1980), platform::twipsToPixelsY(255));
    lblVersion = new QLabel(picVersion);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVersion->setGeometry(platform::twipsToPixels(0, 30, 1980 - 300, 225));
    QPalette versionColours = lblVersion->palette();
    versionColours.setColor(QPalette::WindowText, palette().color(QPalette::Dark));
    lblVersion->setPalette(versionColours);
}

void frmMain::connectPages() {
    connect(tabMain, &QTabWidget::currentChanged, this, [this] { tabMain_Click(); });
    connect(tabMain, &GalleryArea::galleryTitleChanged, this, [this] { txtGalleryTitle_Change(); });
    connect(tabMain, &GalleryArea::pictureFolderChosen, this,
            [this](const QString& f) { SetPictureListPath(f); });
    connect(tabMain, &GalleryArea::folderCheckWanted, this, [this] { CheckGalleryFolders(); });
    connect(tabMain->buildTab(), &BuildTab::buildClicked, this, [this] { cmdBuildGallery_084_Click(); });
    connect(picPictures, &PicturePage::pictureButtonClicked, this,
            [this](const QString& key) { RunCommand(CommandSource::PictureButton, key); });
    connect(picPictures, &PicturePage::contextEntryClicked, this,
            [this](const QString& name) { RunCommand(CommandSource::ContextMenu, name); });
    connect(picPictures, &PicturePage::statusTextChanged, sbrMainPanel1, &QLabel::setText);
    connect(picPictures, &PicturePage::picturesChanged, this, [this] { FillCboRows(gCurrentGallery); });
}

QAction* frmMain::tbrMainButton(const QString& key) const {
    return mainwindow::toolBarButton(tbrMain, key);
}

QMenu* frmMain::tbrMainMenu(const QString& key) const {
    QAction* button = tbrMainButton(key);
    return button ? button->menu() : nullptr;
}

QAction* frmMain::tbrMainMenuEntry(const QString& key) const {
    const QList<QAction*> buttons = tbrMain->actions();
    for (QAction* button : buttons) {
        if (!button->menu())
            continue;
        const QList<QAction*> entries = button->menu()->actions();
        for (QAction* e : entries)
            if (e->data().toString() == key)
                return e;
    }
    return nullptr;
}

void frmMain::Form_Load() {
    // 1. The version text.
    lblVersion->setText(QStringLiteral("v%1.%2 Build %3")
                            .arg(core::kVersionMajor)
                            .arg(core::kVersionMinor)
                            .arg(core::kVersionRevision));
    // 2. Every text of the window.
    SwitchLanguage();
    // 3. No borders on the picture page and the splitter; the splitter starts at 2000 twips.
    picPictures->resetSplitter();
    // 4. The working picture was bound to picLoad when the picture page was made.
    // 5. and 6. The stored window position and state.
    applyStoredPlacement();
    // 7. The slide-show intervals.
    tabMain->FillCboIntervalDiashow();
    // 8. The gallery to open.
    openStartGallery();
    // 9. The build button's animation.
    tabMain->buildTab()->startAnimation();
    // 10. The caption.
    setWindowTitle(QStringLiteral("Mirovant - ") + gGalleryDisplayName);
    // 11. From now on size changes lay the window out; the first tab comes first.
    m_loaded = true;
    tabMain->setCurrentIndex(0);
    tabMain_Click();
}

void frmMain::applyStoredPlacement() {
    using mainwindow::TwipRect;
    const TwipRect current{platform::pixelsToTwipsX(x()), platform::pixelsToTwipsY(y()),
                           platform::pixelsToTwipsX(width()), platform::pixelsToTwipsY(height())};
    const QSize screen = platform::screenSize();
    const QSize screenTwips(platform::pixelsToTwipsX(screen.width()),
                            platform::pixelsToTwipsY(screen.height()));
    const TwipRect r = mainwindow::startRect(
        modIni::ReadIni(kMain, QStringLiteral("WindowPosition"), QString(), QString()), current, screenTwips);
    // A window is never larger than its screen, or than its designed size on a smaller screen; a
    // stored size far beyond that would ask for a window bitmap that cannot be allocated.
    const int maxWidth = std::max(screen.width(), platform::twipsToPixelsX(kDesignWidthTwips));
    const int maxHeight = std::max(screen.height(), platform::twipsToPixelsY(kDesignHeightTwips));
    move(platform::twipsToPixelsX(r.left), platform::twipsToPixelsY(r.top));
    resize(std::min(platform::twipsToPixelsX(r.width), maxWidth),
           std::min(platform::twipsToPixelsY(r.height), maxHeight));

    // Maximizing keeps the position above as the one a restore returns to.
    if (mainwindow::readMaximized(
            modIni::ReadIni(kMain, QStringLiteral("WindowMaximized"), QStringLiteral("False"), QString())))
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::SwitchLanguage() {
    modTools::TranslateForm(this, 0);

    const QList<std::pair<const char*, int>> captions = {{"OPEN", 50},        {"BUILD", 51}, {"INFO", 53},
                                                         {"PREFERENCES", 54}, {"CLOSE", 55}, {"HELP", 56},
                                                         {"VIEW", 57},        {"FTP", 58}};
    for (const auto& [key, id] : captions)
        if (QAction* button = tbrMainButton(QString::fromLatin1(key)))
            button->setText(GetLangText(id));
    if (QAction* list = tbrMainButton(QStringLiteral("LIST")))
        list->setText(gallery::listButtonCaption(picPictures->pictureCount()));

    const QList<std::pair<const char*, QString>> entries = {
        {"NewGal", GetLangText(85)},    {"SaveGal", GetLangText(86)},
        {"DeleteGal", GetLangText(87)}, {"ImportPref", GetLangText(59) + QStringLiteral("...")},
        {"ReadPic", GetLangText(90)},   {"InfoAbout", GetLangText(25)},
        {"InfoLic", GetLangText(28)},   {"InfoVersion", GetLangText(30) + QStringLiteral("...")}};
    for (const auto& [key, text] : entries)
        if (QAction* entry = tbrMainMenuEntry(QString::fromLatin1(key)))
            entry->setText(text);

    tabMain->SwitchLanguage();
    picPictures->SwitchLanguage();
}

void frmMain::holdSizeForBuild() {
    gBuildHeight = platform::pixelsToTwipsY(height());
    gBuildWidth = platform::pixelsToTwipsX(width());
}

bool frmMain::progressVisible() const {
    return picProgress && !picProgress->isHidden();
}

void frmMain::watchMouseMoves() {
    // The pages watch their own containers; the window itself and its centre are watched here.
    controls::resetButtonsOnMouseMoves(this, {centralWidget()});
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() && widget && widget->window() == this) {
            if (contextHelp)
                contextHelp();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmMain::Form_Resize() {
    if (!m_loaded)
        return;
    if (!isMinimized()) {
        // A maximized window cannot be resized; its size is the screen's.
        if (!isMaximized() && !isFullScreen()) {
            if (progressVisible()) {
                const QSize kept(platform::twipsToPixelsX(gBuildWidth),
                                 platform::twipsToPixelsY(gBuildHeight));
                if (kept.width() > 0 && kept.height() > 0 && size() != kept)
                    resize(kept);
                return;
            }
            // Setting one measure raises this handler again, which then checks the other one.
            if (platform::pixelsToTwipsX(width()) < kDesignWidthTwips) {
                resize(platform::twipsToPixelsX(kDesignWidthTwips), height());
                return;
            }
            if (platform::pixelsToTwipsY(height()) < kDesignHeightTwips) {
                resize(width(), platform::twipsToPixelsY(kDesignHeightTwips));
                return;
            }
        }

        // Both pages take the same place between the tool bar and the status bar (pixels).
        const int toolBarHeight = tbrMain->isHidden() ? 0 : tbrMain->height();
        const int statusBarHeight = sbrMain->isHidden() ? 0 : sbrMain->height();
        const QRect pages(5, toolBarHeight + 5, width() - 10,
                          height() - toolBarHeight - statusBarHeight - 10);
        picPictures->setGeometry(pages);
        tabMain->setGeometry(pages);
        tabMain->layoutTab(tabMain->currentIndex());
    }

    picPictures->picPictures_Resize();
    const int toolBarHeight = tbrMain->isHidden() ? 0 : tbrMain->height();
    picVersion->move(width() - 140, toolBarHeight + 7);
    picVersion->raise();
    update();
}

void frmMain::tabMain_Click() {
    tabMain->showFramesOfTab(tabMain->currentIndex());
    Form_Resize();
}

void frmMain::ShowBuild() {
    picPictures->hide();
    tabMain->show();
    sbrMainPanel1->clear();
    if (QAction* readPic = tbrMainMenuEntry(QStringLiteral("ReadPic")))
        readPic->setEnabled(false);
    // Fails quietly while the window is not shown yet.
    tabMain->focusGalleryTitle();
    // The picture page shows the version box the other way round.
    mainwindow::setColours(picVersion, palette().color(QPalette::Button),
                           picVersion->palette().color(QPalette::WindowText));
    mainwindow::setForeColour(lblVersion, palette().color(QPalette::Dark));
}

void frmMain::ShowPictures() {
    tabMain->hide();
    if (QAction* readPic = tbrMainMenuEntry(QStringLiteral("ReadPic")))
        readPic->setEnabled(true);
    if (!picPictures->showPage())
        return;
    // The version box the other way round from the gallery page's.
    mainwindow::setColours(picVersion, palette().color(QPalette::Dark),
                           picVersion->palette().color(QPalette::WindowText));
    mainwindow::setForeColour(lblVersion, palette().color(QPalette::Button));
}

bool frmMain::CheckGalleryFolders() {
    const GalleryArea::FolderCheck check = tabMain->checkFolders(picPictures->pictureCount());
    if (QAction* list = tbrMainButton(QStringLiteral("LIST"))) {
        list->setEnabled(check.picturesGood);
        // The real count goes there when the picture list is filled.
        if (!check.picturesGood)
            list->setText(gallery::listButtonCaption(0));
    }
    for (const char* key : {"VIEW", "FTP"})
        if (QAction* button = tbrMainButton(QString::fromLatin1(key)))
            button->setEnabled(check.galleryGood);
    return check.galleryGood;
}

void frmMain::SetPictureListPath(const QString& folder) {
    picPictures->SetPictureListPath(folder);
    sbrMainPanel1->setText(platform::withTrailingSeparator(folder));
    FillCboRows(gCurrentGallery);
}

void frmMain::RereadPictures() {
    picPictures->RereadPictures();
    FillCboRows(gCurrentGallery);
}

void frmMain::DoPicBalance(int idx, int clrIdx, int nValue) {
    picPictures->DoPicBalance(idx, clrIdx, nValue);
}

void frmMain::EndPicBalance() {
    picPictures->EndPicBalance();
}

void frmMain::FillCboRows(const QString& strGallery) {
    if (QAction* list = tbrMainButton(QStringLiteral("LIST")))
        list->setText(gallery::listButtonCaption(picPictures->pictureCount()));
    tabMain->FillCboRows(strGallery);
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_closeBlocked) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload() {
    core::OneErrorBox oneBox;
    // A caption still being typed is stored before the program ends.
    picPictures->commitCaption();
    // The position only in the normal state, so a maximized or minimized window keeps the normal
    // place of the last time for the next start.
    // A window minimized from the maximized state still carries the maximized flag here; it is
    // minimized all the same, so it is stored as not maximized.
    const bool minimized = isMinimized();
    const bool maximized = isMaximized() && !minimized;
    // Both keys in one replacement of the settings file.
    platform::IniWriteBatch batch(gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile);
    if (!maximized && !minimized) {
        const mainwindow::TwipRect r{platform::pixelsToTwipsX(x()), platform::pixelsToTwipsY(y()),
                                     platform::pixelsToTwipsX(width()), platform::pixelsToTwipsY(height())};
        modIni::WriteIni(kMain, QStringLiteral("WindowPosition"), mainwindow::formatWindowPosition(r),
                         QString());
    }
    modIni::WriteIni(kMain, QStringLiteral("WindowMaximized"), mainwindow::formatMaximized(maximized),
                     QString());
    // The user hears that the window's place is lost; the program ends all the same.
    QString error;
    if (!batch.commit(&error))
        core::showFileAccessError(error);
    // The program ends here, whatever other window is open.
    QCoreApplication::exit(0);
}
