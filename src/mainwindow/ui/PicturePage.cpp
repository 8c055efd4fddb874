/*
 * Shows the pictures of one folder: a list and a movable splitter on the left, and on the right a
 * header, a tool bar, the preview and one of three information frames. Selecting an entry leads to
 * filPictureList_Click, which fills in the texts at once and queues the decode that
 * showPendingPreview does on a later turn of the event loop. That step may leave the file's bytes
 * in m_wholeBytes; working() turns them into the whole picture on demand, so code that needs the
 * full picture goes through it. The caption box belongs to a remembered file and name, and
 * commitCaption has to run before either changes. The layout is worked out in twips from
 * m_splitterLeft, and a new value reaches the panes through picPictures_Resize.
 */
#include "mainwindow/ui/PicturePage.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Errors.h"
#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modFile.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "mainwindow/ui/Controls.h"
#include "mainwindow/ui/ToolBarImages.h"
#include "picture/PictureLoader.h"
#include "picture/modEXIF.h"
#include "picture/modImageInfo.h"
#include "picture/ui/PreviewPicture.h"
#include "picture/ui/frmEXIFList.h"
#include "picture/ui/frmFull.h"
#include "picture/ui/frmRename.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolBar>

#include <algorithm>
#include <utility>

using namespace mainwindow;
using modTools::GetLangText;

namespace {

// Both values are in twips. The right-hand pane begins 81 twips after the splitter's left edge, so
// a start at 2000 gives the 2081 used as the left position when the widgets are created.
constexpr double kSplitterWidth = 80;
constexpr double kSplitterStart = 2000;

// The colour of the given role is written into the Window role, which the automatic background
// fill normally paints with; without the fill flag a plain child widget would let its parent show
// through.
void setBackground(QWidget* w, QPalette::ColorRole role, const QPalette& from) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, from.color(role));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

// The order of the calls matters: the picture box wraps picLoad, which createPreview makes, and
// connectList and the splitter's event filter need the widgets to exist already.
PicturePage::PicturePage(QWidget* parent, picture::BalanceHost& balanceHost,
                         std::function<QString()> galleryFolder)
    : QWidget(parent), m_balanceHost(balanceHost), m_galleryFolder(std::move(galleryFolder)) {
    setObjectName(QStringLiteral("picPictures"));
    hide(); // the gallery page comes first
    createList();
    createPreview();
    createInformationFrames();
    createContextMenu();
    // Starting a running single-shot timer begins its wait anew, so a series of resize steps leads
    // to one rescale, 150 ms after the last of them. The preview may have been cleared during the
    // wait, hence the test for a null pixmap.
    m_previewRescale.setSingleShot(true);
    m_previewRescale.setInterval(150);
    connect(&m_previewRescale, &QTimer::timeout, this, [this] {
        if (!imgShow->pixmap().isNull())
            showPreview(true);
    });
    m_loadBox = std::make_unique<picture::LabelPictureBox>(picLoad);
    // The working picture gets a plain pointer while m_loadBox keeps the ownership, so the box
    // must stay alive as long as the working picture uses it.
    m_workingPicture.BoundPictureBox(m_loadBox.get());
    connectList();
    spltVertical->installEventFilter(this);
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(fraPicInfo_091),
          static_cast<QWidget*>(fraPicEXIF_241), static_cast<QWidget*>(fraPicText_164), fraPicButtons})
        controls::resetButtonsOnMouseMoves(w);
}

void PicturePage::createList() {
    filPictureList = new QListWidget(this);
    filPictureList->setObjectName(QStringLiteral("filPictureList"));
    filPictureList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filPictureList->setEditTriggers(QAbstractItemView::NoEditTriggers); // F2 renames the file instead
    placeTwips(filPictureList, 0, 0, 1999, 6000);

    spltVertical = new QFrame(this);
    spltVertical->setObjectName(QStringLiteral("spltVertical"));
    spltVertical->setFrameShape(QFrame::NoFrame);
    spltVertical->setCursor(Qt::SizeHorCursor);
    // Needs spltVertical to exist, as it writes the resting colour into that widget's palette and
    // resets the dragging flag with it.
    setSplitterDragColour(false);
    placeTwips(spltVertical, kSplitterStart, 0, kSplitterWidth, 6000);
}

void PicturePage::createPreview() {
    picHeader = makeBox(this, "picHeader", 2081, 0, 6000, 300);
    setBackground(picHeader, QPalette::Dark, palette());
    lblHeader = makeLabel(picHeader, "lblHeader", 60, 45, 12000, 240);
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    // The header's background is the Dark colour, so its text takes the Base colour, normally a
    // light one, to stay readable.
    QPalette white = lblHeader->palette();
    white.setColor(QPalette::WindowText, palette().color(QPalette::Base));
    lblHeader->setPalette(white);

    tbrPic = new QToolBar(this);
    tbrPic->setObjectName(QStringLiteral("tbrPic"));
    tbrPic->setMovable(false);
    tbrPic->setFloatable(false);
    tbrPic->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbrPic->setIconSize(QSize(16, 16));
    // The order of the keys is the order of the buttons. A key serves as object name, as action
    // data, as argument of pictureButtonClicked and, in lower case, as image name: PICFIRST loads
    // "picfirst". Renaming one therefore also affects SwitchLanguage and whoever handles the
    // signal.
    for (const char* key :
         {"FULLSCREEN", "PICFIRST", "PICPREV", "PICNEXT", "PICLAST", "EDIT", "RENAME", "DELETE", "MIRROR",
          "FLIP", "ROTATERIGHT", "ROTATELEFT", "BALANCE", "UNDO", "SAVE"}) {
        const QString name = QString::fromLatin1(key);
        // Each button's picture is named like its key; SAVE's follows the shown picture (below).
        QAction* a = tbrPic->addAction(imlMenu(name.toLower(), tbrPic->iconSize()), QString());
        a->setObjectName(name);
        a->setData(name);
        connect(a, &QAction::triggered, this, [this, name] { emit pictureButtonClicked(name); });
    }
    // Has to follow the loop, because setSaveImage looks up the finished SAVE action. It replaces
    // the "save" image the loop has just given it.
    setSaveImage(QStringLiteral("save_grey"));
    placeTwips(tbrPic, 2081, 330, 6000, 360);

    picShow = makeBox(this, "picShow", 2081, 730, 6000, 3000);
    setBackground(picShow, QPalette::Dark, palette());
    imgShow = new QLabel(picShow);
    imgShow->setObjectName(QStringLiteral("imgShow"));
    imgShow->setScaledContents(true); // the preview stretches to the size it is fitted to

    // Stays hidden: it serves the loader as a working surface, while imgShow is the label the user
    // sees.
    picLoad = new QLabel(this);
    picLoad->setObjectName(QStringLiteral("picLoad"));
    picLoad->hide();
}

// Builds three frames at the same place, of which only the file information starts visible;
// cmdPicButton_Click later shows one and hides the other two.
void PicturePage::createInformationFrames() {
    // File information (shown at start).
    fraPicInfo_091 = makeFrame(this, "fraPicInfo_091", 2081, 3830, 5000, 1260);
    QWidget* info = fraPicInfo_091;
    // The rows are 195 twips apart, exactly the height of a label, so neighbouring lines touch
    // without overlapping: 240 + 195 = 435.
    const int rows[] = {240, 435, 630, 825, 1020};
    lblPath_242 = makeLabel(info, "lblPath_242", 120, rows[0], 1500, 195);
    lblWidth_092 = makeLabel(info, "lblWidth_092", 120, rows[1], 1500, 195);
    lblHeight_093 = makeLabel(info, "lblHeight_093", 120, rows[2], 1500, 195);
    lblColorDepth_114 = makeLabel(info, "lblColorDepth_114", 120, rows[3], 1500, 195);
    lblSize_113 = makeLabel(info, "lblSize_113", 120, rows[4], 1500, 195);
    lblInfo_Path = makeLabel(info, "lblInfo_Path", 1680, rows[0], 9000, 195);
    lblInfo_Width = makeLabel(info, "lblInfo_Width", 1680, rows[1], 9000, 195);
    lblInfo_Height = makeLabel(info, "lblInfo_Height", 1680, rows[2], 9000, 195);
    lblInfo_ColorDepth = makeLabel(info, "lblInfo_ColorDepth", 1680, rows[3], 9000, 195);
    lblInfo_Size = makeLabel(info, "lblInfo_Size", 1680, rows[4], 9000, 195);

    // EXIF summary.
    fraPicEXIF_241 = makeFrame(this, "fraPicEXIF_241", 2081, 3830, 5000, 1260);
    fraPicEXIF_241->hide();
    QWidget* exif = fraPicEXIF_241;
    lblEXIF_244 = makeLabel(exif, "lblEXIF_244", 120, rows[0], 1700, 195);
    lblEXIF_245 = makeLabel(exif, "lblEXIF_245", 120, rows[1], 1700, 195);
    lblEXIF_246 = makeLabel(exif, "lblEXIF_246", 120, rows[2], 1700, 195);
    lblEXIF_247 = makeLabel(exif, "lblEXIF_247", 120, rows[3], 1700, 195);
    lblEXIF_248 = makeLabel(exif, "lblEXIF_248", 120, rows[4], 1700, 195);
    lblEXIFManufact = makeLabel(exif, "lblEXIFManufact", 1880, rows[0], 4000, 195);
    lblEXIFModel = makeLabel(exif, "lblEXIFModel", 1880, rows[1], 4000, 195);
    lblEXIFResolution = makeLabel(exif, "lblEXIFResolution", 1880, rows[2], 4000, 195);
    lblEXIFDateGen = makeLabel(exif, "lblEXIFDateGen", 1880, rows[3], 4000, 195);
    lblEXIFDateDigi = makeLabel(exif, "lblEXIFDateDigi", 1880, rows[4], 4000, 195);
    // Shares the first row with lblEXIF_244. The two never show together, since showExifSummary
    // gives them opposite visibility.
    lblEXIFNotFound_249 = makeLabel(exif, "lblEXIFNotFound_249", 120, rows[0], 6000, 195);
    lblEXIFNotFound_249->hide();
    cmdExifMore_243 = makeButton(exif, "cmdExifMore_243", 3885, 775, 990, 360);
    connect(cmdExifMore_243, &kivA3DButton::Click, this, &PicturePage::cmdExifMore_243_Click);

    // The caption of the shown picture.
    fraPicText_164 = makeFrame(this, "fraPicText_164", 2081, 3830, 5000, 1260);
    fraPicText_164->hide();
    txtPicText = new QPlainTextEdit(fraPicText_164);
    txtPicText->setObjectName(QStringLiteral("txtPicText"));
    txtPicText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(txtPicText, 150, 300, 4700, 795);

    // The three buttons that choose the frame; the box is shown with the picture page.
    fraPicButtons = makeBox(this, "fraPicButtons", 7081, 3755, 540, 1400);
    fraPicButtons->hide();
    // The position in this array is the button's index, and cmdPicButton_Click maps the same index
    // to a frame, so the two orders must stay in step.
    const Glyph glyphs[3] = {Glyph::Information, Glyph::Exif, Glyph::Caption};
    for (int i = 0; i < 3; ++i) {
        // The tops come out at 165, 570 and 975. With a height of 360 that leaves 45 twips between
        // buttons, and the last one ends at 1335, inside the box of 1400.
        kivA3DButton* b = makeButton(fraPicButtons, "cmdPicButton", 90, 165 + i * 405, 360, 360);
        b->setProperty("Index", i);
        b->setPictureEnabled(glyphPicture(glyphs[i], b->width(), b->height()));
        cmdPicButton[static_cast<size_t>(i)] = b;
        connect(b, &kivA3DButton::Click, this, [this, i] { cmdPicButton_Click(i); });
    }
}

// The entries are created without text; SwitchLanguage fills it in, so it has to run before the
// menu is first opened.
void PicturePage::createContextMenu() {
    mnuContext = new QMenu(this);
    mnuContext->setObjectName(QStringLiteral("mnuContext"));
    // One signal serves the whole menu, with the entry's object name as its argument. The name is
    // captured by value because the lambda outlives this call.
    auto entry = [this](const char* name) {
        QAction* a = mnuContext->addAction(QString());
        const QString entryName = QString::fromLatin1(name);
        a->setObjectName(entryName);
        connect(a, &QAction::triggered, this, [this, entryName] { emit contextEntryClicked(entryName); });
        return a;
    };
    mnuContext_Edit = entry("mnuContext_Edit");
    mnuContext_Delete = entry("mnuContext_Delete");
    mnuContext_Rename = entry("mnuContext_Rename");
    mnuContext_Copy = entry("mnuContext_Copy");
    mnuContext_Move = entry("mnuContext_Move");
}

QAction* PicturePage::tbrPicButton(const QString& key) const {
    return toolBarButton(tbrPic, key);
}

// Can be called again at any time after construction, as it only replaces texts. The menu entries
// and tool tips get their wording here and nowhere else in the page.
void PicturePage::SwitchLanguage() {
    mnuContext_Delete->setText(GetLangText(89));
    mnuContext_Edit->setText(GetLangText(88));
    mnuContext_Rename->setText(GetLangText(107));
    mnuContext_Copy->setText(GetLangText(230));
    mnuContext_Move->setText(GetLangText(231));

    // The key names in brackets are fixed text, while the keys themselves are handled in
    // filPictureList_KeyUp; a change to one needs the same change in the other. ENTF is the Delete
    // key's label on German keyboards.
    const QList<std::pair<const char*, QString>> tips = {
        {"EDIT", GetLangText(88)},
        {"RENAME", GetLangText(107) + QStringLiteral(" (F2)")},
        {"DELETE", GetLangText(89) + QStringLiteral(" (ENTF)")},
        {"MIRROR", GetLangText(111) + QStringLiteral(" (F5)")},
        {"FLIP", GetLangText(110) + QStringLiteral(" (Shift F5)")},
        {"ROTATELEFT", GetLangText(109) + QStringLiteral(" (Shift F6)")},
        {"ROTATERIGHT", GetLangText(108) + QStringLiteral(" (F6)")},
        {"UNDO", GetLangText(117)},
        {"SAVE", GetLangText(112) + QStringLiteral(" (F12)")},
        {"BALANCE", GetLangText(153)},
        {"FULLSCREEN", GetLangText(118)},
        {"PICFIRST", GetLangText(165)},
        {"PICPREV", GetLangText(166)},
        {"PICNEXT", GetLangText(167)},
        {"PICLAST", GetLangText(168)}};
    for (const auto& [key, tip] : tips)
        if (QAction* button = tbrPicButton(QString::fromLatin1(key)))
            button->setToolTip(tip);
    cmdPicButton[0]->setToolTipText(GetLangText(91));
    cmdPicButton[1]->setToolTipText(GetLangText(241));
    cmdPicButton[2]->setToolTipText(GetLangText(164));
}

void PicturePage::SetPictureListPath(const QString& folder) {
    m_pictureListPath = folder;
    refreshPictureList();
}

void PicturePage::refreshPictureList() {
    // A caption typed for a picture of the old list is stored before the list forgets it.
    commitCaption();
    // Clearing and filling the list can change its current row. The flag keeps the
    // currentRowChanged handler from loading a picture while the list is only half built.
    m_listUpdating = true;
    filPictureList->clear();
    const QStringList pictures = gallery::picturesIn(m_pictureListPath);
    filPictureList->addItems(pictures);
    // Built from the complete new list and handed to each caption read and write. The commit above
    // still needs the old one, which is another reason for it to come first.
    m_pictureTwins = gallery::CaseTwins(pictures);
    m_listUpdating = false;
    // Nothing is current after a refresh: what was shown may not be in the folder any more.
    clearShownPicture();
}

// Remembers the row, not the name. If the file at row 4 has disappeared, the one that followed it
// now stands at row 4 and is shown; if the list has become too short for the row, selectEntry does
// nothing and the page stays empty.
void PicturePage::RereadPictures() {
    const int position = filPictureList->currentRow();
    refreshPictureList();
    selectEntry(position, false);
}

// Returns false for an empty folder, with the page visible but nothing selected. Otherwise the
// first picture is loaded even if row 0 was current already, because selectEntry does not depend
// on a change of row.
bool PicturePage::showPage() {
    show();
    fraPicButtons->show();
    if (filPictureList->count() == 0)
        return false;
    selectEntry(0, false);
    return true;
}

int PicturePage::pictureCount() const {
    return filPictureList->count();
}

// Relies on currentRowChanged to load the picture, so nothing is loaded again when row 0 is
// already the current one.
void PicturePage::showFirstPicture() {
    if (filPictureList->count() > 0)
        filPictureList->setCurrentRow(0);
}

QStringList PicturePage::pictureNames() const {
    QStringList names;
    for (int i = 0; i < filPictureList->count(); ++i)
        names << filPictureList->item(i)->text();
    return names;
}

// Places the widgets from left to right and top to bottom, reading sizes back after each placement
// because later positions build on them. With a header of 300 and a tool bar of 360 the preview
// starts at 700 and is H - 2120 high; the frames then start at H - 1320 and end 60 twips above the
// bottom.
void PicturePage::picPictures_Resize() {
    const double H = static_cast<double>(core::roundHalfEven(innerHeightTwips(this)));
    const double L = static_cast<double>(core::roundHalfEven(m_splitterLeft));
    const double R = L + 81;
    const double innerWidth = innerWidthTwips(this);

    placeTwips(filPictureList, 0, 0, L - 1, H);
    placeTwips(spltVertical, L, 0, kSplitterWidth, H);
    placeTwips(picHeader, R, 0, innerWidth - R, twipsOf(picHeader).height());
    const double headerHeight = twipsOf(picHeader).height();
    placeTwips(tbrPic, R, headerHeight + 30, innerWidth - R, twipsOf(tbrPic).height());
    const double toolBarHeight = twipsOf(tbrPic).height();
    placeTwips(picShow, R, toolBarHeight + headerHeight + 40, innerWidth - R,
               H - headerHeight - toolBarHeight - twipsOf(fraPicInfo_091).height() - 200);

    const QRectF show = twipsOf(picShow);
    for (QWidget* frame : {static_cast<QWidget*>(fraPicInfo_091), static_cast<QWidget*>(fraPicText_164),
                           static_cast<QWidget*>(fraPicEXIF_241)})
        placeTwips(frame, show.left(), show.top() + show.height() + 100,
                   show.width() - twipsOf(fraPicButtons).width() + 75, 1260);

    // Read only after the loop has given the frame its new size, because the button keeps 125
    // twips from the frame's right and lower edges.
    const QRectF exif = twipsOf(fraPicEXIF_241);
    const QRectF more = twipsOf(cmdExifMore_243);
    placeTwips(cmdExifMore_243, exif.width() - more.width() - 125, exif.height() - more.height() - 125,
               more.width(), more.height());

    const QRectF info = twipsOf(fraPicInfo_091);
    // The file information's values reach to the frame's line, not under it.
    for (QLabel* value : {lblInfo_Path, lblInfo_Width, lblInfo_Height, lblInfo_ColorDepth, lblInfo_Size}) {
        const QRectF r = twipsOf(value);
        // A narrow frame would give a negative width: 1500 - 1680 - 120 is -300, which becomes 0.
        placeTwips(value, r.left(), r.top(), std::max(0.0, info.width() - r.left() - 120), r.height());
    }
    const QRectF buttons = twipsOf(fraPicButtons);
    // The frames are 75 twips wider than the space the button box leaves free. For a preview 6000
    // wide and a box of 540 they measure 5535, and the box reaches from there to 6075.
    placeTwips(fraPicButtons, show.left() + info.width(), info.top() - 75, buttons.width(), buttons.height());

    const QRectF text = twipsOf(txtPicText);
    // The 300 twips are the box's left margin of 150, kept on both sides.
    placeTwips(txtPicText, text.left(), text.top(), twipsOf(fraPicText_164).width() - 300, text.height());

    // The preview keeps its picture and takes the box's new place at once; it is made afresh from
    // the whole picture only when the resizing has settled, as scaling a large photo at every step
    // of a drag would make the window stutter.
    if (!imgShow->pixmap().isNull() && picShow->size() != m_previewMadeFor) {
        // Remembering the size makes a further layout pass with an unchanged preview box skip both
        // the refit and the restart of the timer.
        m_previewMadeFor = picShow->size();
        modMain::FitImage(imgShow, static_cast<float>(picShow->width()),
                          static_cast<float>(picShow->height()), 0, 0, true);
        m_previewRescale.start();
    }
}

// Changes only the stored state; the widgets move at the next picPictures_Resize.
void PicturePage::resetSplitter() {
    m_splitterLeft = kSplitterStart;
    m_splitterToggled = false;
}

// Handles events of the list, its viewport, the preview, the caption box and the splitter.
// Returning true stops an event there, so that the widget itself does not see it; the remaining
// events go on to the base class.
bool PicturePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filPictureList && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its press, not the command.
        if (!key->isAutoRepeat())
            return filPictureList_KeyUp(key->key(), key->modifiers());
        return QWidget::eventFilter(watched, event);
    }
    // A list widget receives its mouse events on the viewport, not on the list itself, which is
    // why keys and mouse are told apart by the watched object.
    if (watched == filPictureList->viewport())
        return filPictureList_MouseEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == imgShow && event->type() == QEvent::MouseButtonDblClick) {
        ShowFullScreen();
        return true;
    }
    // Leaving the box is the usual moment to store the caption. The event is passed on, since the
    // editor has to notice the loss of focus as well.
    if (watched == txtPicText && event->type() == QEvent::FocusOut) {
        commitCaption();
        return QWidget::eventFilter(watched, event);
    }
    if (watched != spltVertical)
        return QWidget::eventFilter(watched, event);
    // The cast holds only for mouse events, so the lambda is called just in the mouse cases below.
    // The position is relative to the splitter, not to the page.
    const auto xTwips = [event] {
        return platform::pixelsToTwipsX(static_cast<QMouseEvent*>(event)->position().toPoint().x());
    };
    switch (event->type()) {
    case QEvent::MouseMove:
        spltVertical_MouseMove(xTwips());
        return true;
    case QEvent::MouseButtonPress:
        spltVertical_MouseDown(static_cast<QMouseEvent*>(event)->button(), xTwips());
        return true;
    case QEvent::MouseButtonRelease:
        spltVertical_MouseUp(xTwips());
        return true;
    case QEvent::MouseButtonDblClick:
        spltVertical_DblClick();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Sets flag and colour together. The move and release handlers test the flag, so a drag begins and
// ends with this call.
void PicturePage::setSplitterDragColour(bool dragging) {
    // The active title bar colour marks a drag in progress; at rest the splitter has the button face.
    m_splitterDragging = dragging;
    QPalette p = spltVertical->palette();
    p.setColor(QPalette::Window, palette().color(dragging ? QPalette::Highlight : QPalette::Button));
    spltVertical->setPalette(p);
    spltVertical->setAutoFillBackground(true);
}

// With the bar at 2000 and the pointer 100 twips into it, the new left edge is 2060 and the middle
// lies at 2100, under the pointer. Only the bar moves during a drag; the panes follow on release.
void PicturePage::moveSplitter(double xTwips) {
    // The bar's middle follows the pointer.
    const double left = m_splitterLeft - 40 + xTwips;
    // The stored position follows only a placement that succeeded. The next pointer position is
    // relative to the real bar, so the two must not drift apart.
    if (placeTwips(spltVertical, left, 0, kSplitterWidth, innerHeightTwips(this)))
        m_splitterLeft = left;
}

void PicturePage::spltVertical_MouseDown(Qt::MouseButton button, double xTwips) {
    if (button != Qt::LeftButton)
        return;
    moveSplitter(xTwips);
    setSplitterDragColour(true);
}

void PicturePage::spltVertical_MouseMove(double xTwips) {
    if (m_splitterDragging)
        moveSplitter(xTwips);
}

void PicturePage::spltVertical_MouseUp(double xTwips) {
    if (m_splitterDragging) {
        setSplitterDragColour(false);
        moveSplitter(xTwips);
        // Leaves room for the bar's 80 twips and a margin of 10. In a page 9000 wide the limit is
        // 8910 and the bar ends at 8990.
        const double rightmost = static_cast<double>(core::roundHalfEven(innerWidthTwips(this) - 90));
        if (m_splitterLeft < 10)
            m_splitterLeft = 10;
        if (m_splitterLeft > rightmost)
            m_splitterLeft = rightmost;
        picPictures_Resize();
    }
    // The focus returns to the list after a release of whichever button, so the keyboard commands
    // work again without another click.
    filPictureList->setFocus();
}

// Qt delivers a press and a release before the double-click, and they may have shifted the bar;
// the fixed values here replace that position. The release that follows finds no drag and only
// sets the focus.
void PicturePage::spltVertical_DblClick() {
    // The first double-click of a run hides the list, the next brings it back at 2000 twips.
    m_splitterLeft = m_splitterToggled ? kSplitterStart : 10;
    m_splitterToggled = !m_splitterToggled;
    picPictures_Resize();
}

void PicturePage::connectList() {
    // Every change of the current item shows it: a click, Shift or Ctrl with a click, the arrow
    // keys, a selection from code.
    connect(filPictureList, &QListWidget::currentRowChanged, this, [this] {
        // Two cases stay out: a list being rebuilt, and selectEntry, which calls
        // filPictureList_Click itself.
        if (!m_listUpdating && !m_selecting)
            filPictureList_Click();
    });
    connect(filPictureList, &QListWidget::itemDoubleClicked, this, [this] { ShowFullScreen(); });
    filPictureList->installEventFilter(this);
    filPictureList->viewport()->installEventFilter(this);
    imgShow->installEventFilter(this);
    txtPicText->installEventFilter(this);
}

// setCurrentRow reports only a change of row, so a selection of the row that is already current
// would load nothing. Muting the signal and calling the handler directly gives one load in both
// cases. A row outside the list is ignored, which callers use for -1 and for lists that have
// become shorter.
void PicturePage::selectEntry(int row, bool keepSelection) {
    if (row < 0 || row >= filPictureList->count())
        return;
    m_selecting = true;
    filPictureList->setCurrentRow(row, keepSelection ? QItemSelectionModel::Select
                                                     : QItemSelectionModel::ClearAndSelect);
    m_selecting = false;
    filPictureList_Click();
}

// Moves the current row through the whole list, adding each entry to the selection, and loads only
// the last picture. The flag is set inside the loop, so an empty list leaves it untouched.
void PicturePage::selectAllPictures() {
    const int count = filPictureList->count();
    for (int i = 0; i < count; ++i) {
        SuppressListClick = true;
        filPictureList->setCurrentRow(i, QItemSelectionModel::Select);
        if (i == count - 1) {
            SuppressListClick = false;
            // The change to the last row came while the handler was suppressed, so it has to be
            // called by hand.
            filPictureList_Click();
        }
    }
}

// Loads the current entry: texts, EXIF summary and caption at once, the picture itself later.
// ShowPictureAgain also comes here to load the same file once more.
void PicturePage::filPictureList_Click() {
    if (SuppressListClick)
        return;
    mainwindow::BusyPointer busy;
    fraPicInfo_091->setTitle(GetLangText(91));
    // The caption box still holds the caption of the picture shown so far.
    commitCaption();

    const int row = filPictureList->currentRow();
    const QString name = row >= 0 ? filPictureList->item(row)->text() : QString();
    if (name.isEmpty()) {
        clearShownPicture();
        return;
    }
    const QString path = platform::joinPath(m_pictureListPath, name);
    // The decode waits for the next turn of the event loop: when more presses of a held key are
    // waiting, they move on first and this picture is never decoded. A picture asked for before
    // and not decoded yet is no longer wanted.
    m_pendingRow = row;
    m_pendingPath = path;
    // At most one call waits in the queue. If rows 3, 4 and 5 become current before it runs, it
    // finds the request for row 5 and decodes only that one.
    if (!m_previewQueued) {
        m_previewQueued = true;
        QMetaObject::invokeMethod(this, &PicturePage::showPendingPreview, Qt::QueuedConnection);
    }
    showFileInformation(path);
    emit statusTextChanged(path);
    showExifSummary(path);
    lblHeader->setText(name);
    setSaveImage(QStringLiteral("save_grey"));
    showCaption(name);
    ShownPictureIndex = static_cast<short>(row);
}

// Runs from the queue, but working() also calls it directly to bring a waiting decode forward.
// Taking the request out first makes the later queued call return at once.
void PicturePage::showPendingPreview() {
    m_previewQueued = false;
    const QString path = std::exchange(m_pendingPath, QString());
    const int row = std::exchange(m_pendingRow, -1);
    // The list may have been refilled or moved on since the request. Comparing the row with the
    // current one first also ensures that item(row) exists when its text is read; a path that is
    // not empty was stored with a valid row.
    if (path.isEmpty() || row != filPictureList->currentRow() ||
        path != platform::joinPath(m_pictureListPath, filPictureList->item(row)->text()))
        return;
    mainwindow::BusyPointer busy;
    // A picture the loader cannot read leaves the preview empty; its header and EXIF block are
    // shown as far as they can be read. The working picture is replaced in any case: the new one is
    // decoded into its memory.
    platform::Picture loaded;
    // Offers the loader memory from an earlier photo when no bytes are held at present.
    if (m_wholeBytes.isEmpty())
        m_wholeBytes = std::exchange(m_spareBytes, {});
    // takeSpareBuffer empties the working picture for this call, so it holds no picture until
    // setPicture below gives it the new one.
    modMain::LoadPreviewPicture(path, picLoad, picShow, imgShow, &loaded, takeSpareBuffer(), &m_wholeBytes,
                                &m_shownMetadata);
    modMain::FitImage(imgShow, static_cast<float>(picShow->width()), static_cast<float>(picShow->height()), 0,
                      0, true);
    // The undo baseline: every earlier unsaved edit is gone.
    m_workingPicture.setPicture(std::move(loaded));
    // Sent last, so that a receiver finds the preview and the working picture already belonging to
    // this path.
    emit previewDecoded(path);
}

void PicturePage::showFileInformation(const QString& path) {
    QString type;
    int width = 0;
    int height = 0;
    int depth = 0;
    // On failure the five values are cleared; otherwise those of the previous picture would stand
    // beside the new name.
    if (!modImageInfo::GetImageInfo(path, type, width, height, depth)) {
        for (QLabel* label : {lblInfo_Path, lblInfo_Width, lblInfo_Height, lblInfo_ColorDepth, lblInfo_Size})
            label->clear();
        return;
    }
    lblInfo_Path->setText(path);
    lblInfo_Width->setText(QString::number(width));
    lblInfo_Height->setText(QString::number(height));
    lblInfo_ColorDepth->setText(QString::number(depth) + QStringLiteral(" Bit"));
    lblInfo_Size->setText(modFile::GetFileLength(path, true).toString());
}

void PicturePage::showExifSummary(const QString& path) {
    // The entries are fetched by id without a path, so this read decides which file they describe
    // and has to come first.
    modEXIF::ReadEXIF(path);
    const auto entry = [](int id) {
        QString name;
        QString value;
        modEXIF::GetEXIFEntry(id, name, value);
        return value;
    };
    // One test switches the whole frame between the ten labels and the "not found" line. Without
    // EXIF data the value labels keep their old texts but are hidden; the next file with data
    // overwrites them.
    const bool found = entry(modEXIF::IdExifData).compare(QStringLiteral("FOUND"), Qt::CaseInsensitive) == 0;
    for (QLabel* label : {lblEXIF_244, lblEXIF_245, lblEXIF_246, lblEXIF_247, lblEXIF_248, lblEXIFManufact,
                          lblEXIFModel, lblEXIFResolution, lblEXIFDateGen, lblEXIFDateDigi})
        label->setVisible(found);
    lblEXIFNotFound_249->setVisible(!found);
    if (!found)
        return;
    lblEXIFManufact->setText(entry(modEXIF::IdManufacturer));
    lblEXIFModel->setText(entry(modEXIF::IdModel));
    lblEXIFResolution->setText(entry(modEXIF::IdResolutionWidth) + QStringLiteral(" x ") +
                               entry(modEXIF::IdResolutionHeight));
    lblEXIFDateGen->setText(modEXIF::FormatEXIFDate(entry(modEXIF::IdGenerationDate)));
    lblEXIFDateDigi->setText(modEXIF::FormatEXIFDate(entry(modEXIF::IdDigitalizationDate)));
}

void PicturePage::clearShownPicture() {
    // No current item: nothing of a picture that is no longer the list's current one stays on view,
    // and the caption box is no picture's.
    commitCaption();
    // A queued decode may still be waiting. It finds an empty path and returns, and
    // m_previewQueued stays set until then, so a new request made meanwhile uses the same call.
    m_pendingPath.clear();
    m_pendingRow = -1;
    imgShow->clear();
    imgShow->hide();
    m_shownMetadata.clear();
    // Kept for the next photo's bytes, as the spare buffer below.
    if (!m_wholeBytes.isEmpty())
        m_spareBytes = std::exchange(m_wholeBytes, {});
    // Only a real buffer replaces the spare one; an empty result must not throw away memory kept
    // from before.
    if (platform::Picture dropped = m_workingPicture.takeBuffer(); !dropped.isNull())
        m_spareBuffer = std::move(dropped);
    for (QLabel* label :
         {lblHeader, lblInfo_Path, lblInfo_Width, lblInfo_Height, lblInfo_ColorDepth, lblInfo_Size,
          lblEXIFManufact, lblEXIFModel, lblEXIFResolution, lblEXIFDateGen, lblEXIFDateDigi})
        label->clear();
    setSaveImage(QStringLiteral("save_grey"));
    // An empty name detaches the box from its file, so whatever stands in it afterwards is not
    // stored. The commit at the top has to come before this.
    showCaption(QString());
    ShownPictureIndex = -1;
}

// Hands over one buffer for the next decode, preferring the working picture's own to the spare.
// The spare is dropped in either case, so no more than one large buffer is carried along. The
// working picture needs a setPicture after this call.
platform::Picture PicturePage::takeSpareBuffer() {
    platform::Picture buffer = m_workingPicture.takeBuffer();
    if (buffer.isNull())
        buffer = std::move(m_spareBuffer);
    m_spareBuffer = platform::Picture();
    return buffer;
}

// Gives access to the picture in full. A waiting decode is finished first, then bytes still held
// are decoded and replace what the working picture had. Taking them out of m_wholeBytes makes this
// happen once per picture: later calls return the same object with the edits made since.
clsPictureEx& PicturePage::working() {
    showPendingPreview();
    if (!m_wholeBytes.isEmpty()) {
        mainwindow::BusyPointer busy;
        const platform::FileSnapshot bytes = std::exchange(m_wholeBytes, {});
        m_workingPicture.setPicture(picture::decodeWholePicture(bytes.bytes(), takeSpareBuffer()));
    }
    return m_workingPicture;
}

void PicturePage::showCaption(const QString& pictureName) {
    // File and name are remembered here, so a later commit writes to the place the text was read
    // from, even if gPicTextFile has changed meanwhile.
    m_captionFile = pictureName.isEmpty() ? QString() : gPicTextFile;
    m_captionName = pictureName;
    // Without a caption file there is nothing to read: an empty file name would be the settings file.
    txtPicText->setPlainText(m_captionFile.isEmpty()
                                 ? QString()
                                 : gallery::readCaption(m_captionFile, pictureName, m_pictureTwins));
    // Read back from the box instead of using the file's text, since the editor may change line
    // ends. Comparing with the raw text could then take an untouched caption for an edited one.
    m_captionShown = txtPicText->toPlainText();
    m_captionReported.reset();
}

// Cheap to call at every occasion: it returns unless the box belongs to a picture and its text
// differs from the last stored one. It works with the remembered file and name, so it must run
// before showCaption replaces them.
void PicturePage::commitCaption() {
    if (m_captionFile.isEmpty() || m_captionName.isEmpty())
        return;
    const QString text = txtPicText->toPlainText();
    if (text == m_captionShown)
        return;
    // A failed write keeps the text marked as changed, so the next occasion tries again, and says
    // so once: the box may be about to show another picture's caption.
    QString error;
    if (gallery::storeCaption(m_captionFile, m_captionName, m_pictureTwins, text, &error)) {
        m_captionShown = text;
        return;
    }
    // The same text that fails again stays silent, while a further edit that also fails is
    // reported anew.
    if (m_captionReported == text)
        return;
    // Set before the message appears: should the message take the focus from the caption box and
    // cause another commit, that one finds the text already reported.
    m_captionReported = text;
    core::showError(core::kErrFileAccess, core::errorText(core::kErrFileAccess, error));
}

// Only the target changes. Text typed but not yet stored stays in the box and goes to the new file
// with the next commit.
void PicturePage::captionFileMoved(const QString& from, const QString& to) {
    if (!m_captionFile.isEmpty() && m_captionFile == from)
        m_captionFile = to;
}

QString PicturePage::saveImage() const {
    const QAction* save = tbrPicButton(QStringLiteral("SAVE"));
    return save ? save->property("image").toString() : QString();
}

// The name is kept as a property beside the icon, because an icon cannot be asked which image it
// came from; saveImage reads it back.
void PicturePage::setSaveImage(const QString& imageName) {
    if (QAction* save = tbrPicButton(QStringLiteral("SAVE"))) {
        save->setProperty("image", imageName);
        save->setIcon(imlMenu(imageName, tbrPic->iconSize()));
    }
}

// Index 0 is the file information, 1 the EXIF summary and 2 the caption. Nothing is reloaded, as
// filPictureList_Click keeps the hidden frames up to date too.
void PicturePage::cmdPicButton_Click(int index) {
    if (index < 0 || index > 2)
        return;
    fraPicInfo_091->setVisible(index == 0);
    fraPicEXIF_241->setVisible(index == 1);
    fraPicText_164->setVisible(index == 2);
}

// True means the key was used, and eventFilter then keeps it from the list.
bool PicturePage::filPictureList_KeyUp(int key, Qt::KeyboardModifiers shift) {
    // Drops flags such as the one for the numeric keypad, which would make the comparisons below
    // fail.
    const Qt::KeyboardModifiers modifiers =
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Escape:
        ShowPictureAgain();
        return true;
    case Qt::Key_Delete:
        DeletePictures();
        return true;
    case Qt::Key_A:
        // A plain A is left to the list.
        if (modifiers != Qt::ControlModifier)
            return false;
        selectAllPictures();
        return true;
    case Qt::Key_F2:
        RenamePicture();
        return true;
    case Qt::Key_F5:
        // F5 alone passes 1, which the tool tips call mirror; with Shift, or with Ctrl or Alt, it
        // passes 0, the flip. F6 follows the same pattern with right and left.
        RotateFlipPicture(0, modifiers == Qt::NoModifier ? 1 : 0);
        return true;
    case Qt::Key_F6:
        RotateFlipPicture(1, modifiers == Qt::NoModifier ? 1 : 0);
        return true;
    case Qt::Key_F7:
        ShowBalance();
        return true;
    case Qt::Key_F12:
        SavePictureAs();
        return true;
    default:
        return false;
    }
}

// Deals with the right button only. Its press and double-click are swallowed, since the list would
// otherwise change the selection before the menu opens.
bool PicturePage::filPictureList_MouseEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton)
        return false;
    // The right button leaves the selection to the menu routine: it adds the entry under the
    // pointer when the button comes up.
    if (type != QEvent::MouseButtonRelease)
        return true;
    const QPoint at = mouse->position().toPoint();
    const QListWidgetItem* item = filPictureList->itemAt(at);
    if (!item)
        return true;
    // Adds the entry to the selection instead of replacing it, so the menu can act on several
    // pictures, and also makes it the shown one.
    selectEntry(filPictureList->row(item), true);
    mnuContext->popup(filPictureList->viewport()->mapToGlobal(at));
    return true;
}

// Loads the file afresh; the decode that follows replaces the working picture, so unsaved edits
// are lost.
void PicturePage::ShowPictureAgain() {
    filPictureList_Click();
}

// The code 1 goes to the first picture, 2 to the previous, 3 to the next and 4 to the last,
// stopping at the ends. Only the row being left is deselected: with rows 2 and 5 selected and 5
// current, code 3 leaves 2 and 6 selected.
void PicturePage::GotoPic(int lngMD) {
    const int a = filPictureList->currentRow();
    if (a < 0)
        return;
    const int last = filPictureList->count() - 1;
    filPictureList->selectionModel()->select(filPictureList->model()->index(a, 0),
                                             QItemSelectionModel::Deselect);
    int target = -1;
    switch (lngMD) {
    case 1:
        target = 0;
        break;
    case 2:
        target = a > 0 ? a - 1 : 0;
        break;
    case 3:
        target = a < last ? a + 1 : a;
        break;
    case 4:
        target = last;
        break;
    default:
        return;
    }
    selectEntry(target, true);
}

// Asking working() for the picture forces the full decode, as the preview alone may not hold every
// pixel.
void PicturePage::ShowFullScreen() {
    // An empty working picture (a file the loader could not read) has nothing to fit to the screen.
    if (working().Picture().isNull())
        return;
    // A closed window is gone, even while its deletion is still pending.
    if (!m_fullScreen || !m_fullScreen->isVisible())
        m_fullScreen = new frmFull(
            this, [this] { return working().Picture(); }, [this](int lngMD) { GotoPic(lngMD); });
    m_fullScreen->show();
    m_fullScreen->activateWindow();
    m_fullScreen->setFocus();
    // Set before Zoom is called, and on every call, so a window that is already open also returns
    // to the fitted size.
    gZoomIndex = picture::kFitZoomIndex;
    m_fullScreen->Zoom(QStringLiteral("~"));
}

void PicturePage::cmdExifMore_243_Click() {
    // An open list window is brought to the front instead of opening a second one; once it has
    // been closed, a new one is made.
    if (!m_exifList || !m_exifList->isVisible())
        m_exifList = new frmEXIFList(this);
    m_exifList->show();
    m_exifList->raise();
    m_exifList->activateWindow();
}

// Needs at least two selected pictures and returns false otherwise, without side effects. True
// says that the dialog was shown, not that files were renamed, as its result is not looked at.
bool PicturePage::OpenBatchRename() {
    const QStringList selected = selectedPictureNames();
    if (selected.size() < 2)
        return false;
    // A caption being typed belongs to the old name: it is stored before the captions move.
    commitCaption();
    frmRename dialog(window(), m_pictureListPath, selected);
    dialog.exec();
    return true;
}
