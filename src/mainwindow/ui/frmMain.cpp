#include "mainwindow/ui/frmMain.h"

#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"
#include "core/Version.h"
#include "core/modIni.h"
#include "core/ui/modSupport.h"
#include "gallery/GalleryState.h"
#include "mainwindow/WindowPlacement.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

const QString kMain = QStringLiteral("Main");

// The window as designed: the minimum size, 12000 x 9000 twips.
constexpr int kDesignWidthTwips = 12000;
constexpr int kDesignHeightTwips = 9000;

struct ToolButton {
    const char* key;
    QToolButton::ToolButtonPopupMode popup;
    QList<const char*> entries;
};

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Mirovant"));
    contextHelp = [] { modSupport::ShowContextHelp(); };
    resize(platform::twipsToPixelsX(kDesignWidthTwips), platform::twipsToPixelsY(kDesignHeightTwips));

    createFrame();
    createGalleryPage();
    createBuildTab();
    createPicturePage();
    createProgressStrip();
    createAnimationFrames();
    watchMouseMoves();
    connectGalleryPage();
    connectCommands();
    showFramesOfTab(0);

    // F1 is acted on when released, wherever the focus is in this window: the window sees every key
    // before its controls.
    qApp->installEventFilter(this);
}

frmMain::~frmMain() = default;

void frmMain::createFrame() {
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
        {"OPEN", QToolButton::MenuButtonPopup, {}},
        {"BUILD", QToolButton::MenuButtonPopup, {"NewGal", "SaveGal", "DeleteGal", "ImportPref"}},
        {"LIST", QToolButton::MenuButtonPopup, {"ReadPic"}},
        {"VIEW", QToolButton::DelayedPopup, {}},
        {"FTP", QToolButton::DelayedPopup, {}},
        {"PREFERENCES", QToolButton::DelayedPopup, {}},
        {"INFO", QToolButton::MenuButtonPopup, {"InfoAbout", "InfoLic", "InfoVersion"}},
        {"HELP", QToolButton::DelayedPopup, {}},
        {"CLOSE", QToolButton::DelayedPopup, {}},
    };
    for (const ToolButton& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* action = tbrMain->addAction(key);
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

    mnuContext = new QMenu(this);
    mnuContext->setObjectName(QStringLiteral("mnuContext"));
    auto entry = [this](const char* name) {
        QAction* a = mnuContext->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuContext_Edit = entry("mnuContext_Edit");
    mnuContext_Delete = entry("mnuContext_Delete");
    mnuContext_Rename = entry("mnuContext_Rename");
    mnuContext_Copy = entry("mnuContext_Copy");
    mnuContext_Move = entry("mnuContext_Move");
}

QAction* frmMain::tbrMainButton(const QString& key) const {
    const QList<QAction*> actions = tbrMain->actions();
    for (QAction* a : actions)
        if (a->data().toString() == key)
            return a;
    return nullptr;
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

QAction* frmMain::tbrPicButton(const QString& key) const {
    const QList<QAction*> actions = tbrPic->actions();
    for (QAction* a : actions)
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

void frmMain::Form_Load() {
    // 1. The version text.
    lblVersion->setText(
        QStringLiteral("v%1.%2 Build %3").arg(version::kMajor).arg(version::kMinor).arg(version::kRevision));
    // 2. Every text of the window.
    SwitchLanguage();
    // 3. No borders on the picture page and the splitter; the splitter starts at 2000 twips.
    m_splitterLeft = 2000;
    m_splitterToggled = false;
    // 4. The working picture comes with the picture tools; picLoad is its holder.
    // 5. and 6. The stored window position and state.
    applyStoredPlacement();
    // 7. The slide-show intervals.
    cboIntervalDiashow->clear();
    for (int seconds = 3; seconds <= 10; ++seconds)
        cboIntervalDiashow->addItem(QString::number(seconds));
    // 8. The gallery to open.
    openStartGallery();
    // 9. The build button's animation.
    cmdBuildGallery_084->setImagelist(imlDoAnim);
    cmdBuildGallery_084->StartAnimation();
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
    // The original platform never made a window larger than its screen allows; a stored size far
    // beyond it would ask for a window bitmap that cannot be allocated here.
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

bool frmMain::progressVisible() const {
    return picProgress && !picProgress->isHidden();
}

double frmMain::splitterLeft() const {
    return m_splitterLeft;
}

void frmMain::watchMouseMoves() {
    QList<QWidget*> watched = {static_cast<QWidget*>(this),
                               centralWidget(),
                               tabMain,
                               fraBuild_Config,
                               fraASP_070,
                               picButtonFrame,
                               fraBuild_Tasks,
                               picPictures,
                               fraPicInfo_091,
                               fraPicEXIF_241,
                               fraPicText_164,
                               fraPicButtons};
    // The tab pages are the gallery page too: the pointer over an empty page area reaches them.
    for (int i = 0; i < tabMain->count(); ++i)
        watched.append(tabMain->widget(i));
    for (QWidget* w : watched) {
        w->setMouseTracking(true);
        w->setProperty("mirovantResetsButtons", true);
        w->installEventFilter(this);
    }
    spltVertical->installEventFilter(this);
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
    case QEvent::MouseMove:
        if (watched == spltVertical) {
            spltVertical_MouseMove(
                platform::pixelsToTwipsX(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
            return true;
        }
        if (watched->property("mirovantResetsButtons").toBool())
            modDrawEdge::ResetButtons(this);
        break;
    case QEvent::MouseButtonPress:
        if (watched == spltVertical) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            spltVertical_MouseDown(mouse->button(),
                                   platform::pixelsToTwipsX(mouse->position().toPoint().x()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == spltVertical) {
            spltVertical_MouseUp(
                platform::pixelsToTwipsX(static_cast<QMouseEvent*>(event)->position().toPoint().x()));
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == spltVertical) {
            spltVertical_DblClick();
            return true;
        }
        break;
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

void frmMain::closeEvent(QCloseEvent* event) {
    if (m_closeBlocked) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::Form_Unload() {
    // The position only in the normal state, so a maximized or minimized window keeps the normal
    // place of the last time for the next start.
    // A window minimized from the maximized state still carries the maximized flag here; it is
    // minimized all the same, so it is stored as not maximized.
    const bool minimized = isMinimized();
    const bool maximized = isMaximized() && !minimized;
    if (!maximized && !minimized) {
        const mainwindow::TwipRect r{platform::pixelsToTwipsX(x()), platform::pixelsToTwipsY(y()),
                                     platform::pixelsToTwipsX(width()), platform::pixelsToTwipsY(height())};
        modIni::WriteIni(kMain, QStringLiteral("WindowPosition"), mainwindow::formatWindowPosition(r),
                         QString());
    }
    modIni::WriteIni(kMain, QStringLiteral("WindowMaximized"), mainwindow::formatMaximized(maximized),
                     QString());
    // The program ends here, whatever other window is open.
    QCoreApplication::exit(0);
}
