// The build tab (tasks, presets, build button) with the rules of its boxes, the folder check that
// decides what of the gallery area is usable, the progress strip over the status bar and the frames
// of the build button's animation.
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "generator/BuildState.h"
#include "mainwindow/ProgressStrip.h"
#include "mainwindow/ui/TwipPlacement.h"
#include "mainwindow/ui/frmMain.h"
#include "mainwindow/ui/frmMainControls.h"
#include "platform/EventLoop.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace mainwindow;

namespace {

// The task frame with the grey bracket that joins the task column to the three presets.
class TaskFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        QGroupBox::paintEvent(event);
        // x1, y1, x2, y2 in twips inside the frame.
        static const int lines[6][4] = {{4095, 480, 4095, 3525},  {3690, 465, 4110, 465},
                                        {3690, 3510, 4110, 3510}, {4110, 780, 4350, 780},
                                        {4110, 1170, 4350, 1170}, {4110, 1560, 4350, 1560}};
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        for (const auto& l : lines)
            p.drawLine(platform::twipsToPixelsX(l[0]), platform::twipsToPixelsY(l[1]),
                       platform::twipsToPixelsX(l[2]), platform::twipsToPixelsY(l[3]));
    }
};

// A box of the progress strip: its background and one line of caption drawn at x 3 and a given top.
// The slide is a second box inside the strip that draws the same caption at the same place in the
// other colours, so the caption seems to change colour where the slide ends.
class ProgressBox : public QWidget {
public:
    using QWidget::QWidget;

    void setCaption(const QString& caption, int top) {
        m_caption = caption;
        m_top = top;
        update();
    }
    void clearCaption() { setCaption(QString(), 0); }
    QString caption() const { return m_caption; }
    int captionTop() const { return m_top; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_caption.isEmpty())
            return;
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(3, m_top, 1 << 20, fontMetrics().height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
    }

private:
    QString m_caption;
    int m_top = 0;
};

// Dark red: a folder field whose folder is missing.
const QColor kBadFolder(192, 0, 0);
// The slide's colour: #6464F0.
const QColor kSlideColour(0x64, 0x64, 0xF0);

void setForeColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

void setColours(QWidget* w, const QColor& back, const QColor& fore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    w->setPalette(p);
}

// A control's own Enabled, apart from the disabling it inherits from a frozen frame.
bool ownEnabled(const QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Changing a task box from code runs its reaction as a click would; setting the value it already
// has changes nothing and runs nothing.
void setTask(QCheckBox* box, bool ticked, const std::function<void()>& reaction = {}) {
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    if (reaction)
        reaction();
}

// Tells a preset's click by the mouse from one by the keyboard: notes the box over which the mouse
// button goes up, just before the box handles the release and raises clicked.
class MouseReleaseWatch : public QObject {
public:
    using QObject::QObject;
    QObject* released = nullptr;

    // True once for the box whose click came from a mouse release.
    bool take(QObject* box) {
        const bool byMouse = released == box;
        released = nullptr;
        return byMouse;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            released = watched;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            released = nullptr;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void frmMain::createBuildTab() {
    auto* tasks = new TaskFrame(tabMain);
    tasks->setObjectName(QStringLiteral("fraBuild_Tasks"));
    placeTwips(tasks, 195, 600, 7200, 3870);
    fraBuild_Tasks = tasks;
    QWidget* t = tasks;

    chkDoThumbs_078 = makeCheckBox(t, "chkDoThumbs_078", 300, 330, 3270, 315);
    chkDoPhotos_079 = makeCheckBox(t, "chkDoPhotos_079", 300, 720, 3735, 315);
    lblPicCreateOptions_096 = makeLabel(t, "lblPicCreateOptions_096", 570, 1140, 825, 210);
    cboPicCreateOptions = makeCombo(t, "cboPicCreateOptions", false, 1455, 1095, 2295, 315);
    chkDoPages_082 = makeCheckBox(t, "chkDoPages_082", 300, 1545, 2925, 315);
    chkOnlyNew_080 = makeCheckBox(t, "chkOnlyNew_080", 300, 1950, 3645, 315);
    chkDoIndex_081 = makeCheckBox(t, "chkDoIndex_081", 300, 2565, 2925, 285);
    chkDoDiaShow_100 = makeCheckBox(t, "chkDoDiaShow_100", 300, 2970, 2925, 315);
    chkDoCSS_083 = makeCheckBox(t, "chkDoCSS_083", 300, 3360, 2925, 315);
    chkCheckAll_227 = makeCheckBox(t, "chkCheckAll_227", 4440, 600, 2115, 375);
    chkCheckHTML_228 = makeCheckBox(t, "chkCheckHTML_228", 4440, 990, 2115, 375);
    chkCheckPictures_229 = makeCheckBox(t, "chkCheckPictures_229", 4440, 1380, 2115, 375);

    // At start only-new and the picture options are off until a task asks for them.
    lblPicCreateOptions_096->setEnabled(false);
    cboPicCreateOptions->setEnabled(false);
    QPalette face = cboPicCreateOptions->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    cboPicCreateOptions->setPalette(face);
    chkOnlyNew_080->setEnabled(false);

    cmdBuildGallery_084 = makeButton(tabMain, "cmdBuildGallery_084", 7635, 690, 2340, 930);
    cmdBuildGallery_084->setTimerInterval(75);
    cmdBuildGallery_084->setPicOffsetTop(1000);

    // clicked fires for the mouse and the keyboard alike, as the boxes' Click did; setChecked from
    // code raises nothing, so the routines that tick boxes call the rules themselves.
    connect(chkDoThumbs_078, &QCheckBox::clicked, this, [this] { chkDoThumbs_078_Click(); });
    connect(chkDoPhotos_079, &QCheckBox::clicked, this, [this] { chkDoPhotos_079_Click(); });
    connect(chkDoPages_082, &QCheckBox::clicked, this, [this] { chkDoPages_082_Click(); });
    // The presets act when the mouse button is released over them, after the box toggled; toggling
    // a preset with the keyboard only changes its own tick.
    auto* watch = new MouseReleaseWatch(this);
    for (QCheckBox* preset : {chkCheckAll_227, chkCheckHTML_228, chkCheckPictures_229}) {
        preset->installEventFilter(watch);
        connect(preset, &QCheckBox::clicked, this, [this, preset, watch] {
            if (!watch->take(preset))
                return;
            if (preset == chkCheckAll_227)
                chkCheckAll_227_MouseUp();
            else if (preset == chkCheckHTML_228)
                chkCheckHTML_228_MouseUp();
            else
                chkCheckPictures_229_MouseUp();
        });
    }
    connect(cmdBuildGallery_084, &kivA3DButton::Click, this, [this] { cmdBuildGallery_084_Click(); });

    m_tabFrames[2] = {fraBuild_Tasks, cmdBuildGallery_084};
}

void frmMain::createProgressStrip() {
    // Children of the window itself, placed in its pixels over the status bar while a build runs.
    picProgress = new ProgressBox(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setAutoFillBackground(true);
    picProgress->hide();
    picProgressSlide = new ProgressBox(picProgress);
    picProgressSlide->setObjectName(QStringLiteral("picProgressSlide"));
    picProgressSlide->setAutoFillBackground(true);
    picProgressSlide->move(0, 0);

    cmdCancelCreation_909 = new kivA3DButton(this);
    cmdCancelCreation_909->setObjectName(QStringLiteral("cmdCancelCreation_909"));
    cmdCancelCreation_909->setWidth(1485);
    cmdCancelCreation_909->setHeight(360);
    cmdCancelCreation_909->hide();
    connect(cmdCancelCreation_909, &kivA3DButton::Click, this, [this] { cmdCancelCreation_909_Click(); });
}

void frmMain::createAnimationFrames() {
    // Eight frames of a turning ring of dots at the left of the build button's face; the caption
    // stays readable in the middle.
    constexpr int kFrames = 8;
    const int w = platform::twipsToPixelsX(2340);
    const int h = platform::twipsToPixelsY(930);
    imlDoAnim.clear();
    for (int frame = 0; frame < kFrames; ++frame) {
        QPixmap picture(w, h);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QPointF centre(22, h / 2.0);
        for (int dot = 0; dot < kFrames; ++dot) {
            const double angle = dot * 2 * M_PI / kFrames;
            const int age = (frame - dot + kFrames) % kFrames; // 0: the leading dot
            QColor colour(0x3d, 0x6f, 0xa3);
            colour.setAlpha(255 - age * 28);
            p.setBrush(colour);
            p.drawEllipse(centre + QPointF(10 * std::cos(angle), 10 * std::sin(angle)), 2.6, 2.6);
        }
        imlDoAnim.append(picture);
    }
}

void frmMain::ShowBuild() {
    picPictures->hide();
    tabMain->show();
    sbrMainPanel1->clear();
    if (QAction* readPic = tbrMainMenuEntry(QStringLiteral("ReadPic")))
        readPic->setEnabled(false);
    // Fails quietly while the window is not shown yet.
    txtGalleryTitle->setFocus();
    // The picture page shows the version box the other way round.
    setColours(picVersion, palette().color(QPalette::Button),
               picVersion->palette().color(QPalette::WindowText));
    setForeColour(lblVersion, palette().color(QPalette::Dark));
}

bool frmMain::CheckGalleryFolders() {
    const QColor good = palette().color(QPalette::ButtonText);

    const QString picFolder = txtPicFolder->text();
    const bool picturesGood =
        !picFolder.isEmpty() && QFileInfo::exists(picFolder) && filPictureList->count() > 0;
    setForeColour(lblPicFolder_063, picturesGood ? good : kBadFolder);
    setForeColour(txtPicFolder, picturesGood ? good : kBadFolder);
    if (QAction* list = tbrMainButton(QStringLiteral("LIST"))) {
        list->setEnabled(picturesGood);
        // The real count goes there when the picture list is filled.
        if (!picturesGood)
            list->setText(modTools::GetLangText(52) + QStringLiteral(" (0)"));
    }

    // A file named like the folder is no gallery folder.
    const QString galleryFolder = txtGalleryFolder->text();
    const bool galleryGood = !galleryFolder.isEmpty() && QFileInfo(galleryFolder).isDir();
    setForeColour(lblGalleryFolder_062, galleryGood ? good : kBadFolder);
    setForeColour(txtGalleryFolder, galleryGood ? good : kBadFolder);

    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls)
        if (w->property("Tag").toString() == QStringLiteral("GALLERYCONTROLS"))
            w->setVisible(galleryGood);

    for (const char* key : {"VIEW", "FTP"})
        if (QAction* button = tbrMainButton(QString::fromLatin1(key)))
            button->setEnabled(galleryGood);
    tabMain->setTabEnabled(1, galleryGood);
    tabMain->setTabEnabled(2, galleryGood);

    const QString backImage = txtBackImage->text();
    setForeColour(txtBackImage, !backImage.isEmpty() && QFileInfo(backImage).isFile() ? good : kBadFolder);
    return galleryGood;
}

void frmMain::chkDoThumbs_078_Click() {
    chkOnlyNew_080->setEnabled(chkDoThumbs_078->isChecked() || chkDoPhotos_079->isChecked() ||
                               chkDoPages_082->isChecked());
}

void frmMain::chkDoPages_082_Click() {
    chkDoThumbs_078_Click();
}

void frmMain::chkDoPhotos_079_Click() {
    chkDoThumbs_078_Click();
    const bool ticked = chkDoPhotos_079->isChecked();
    lblPicCreateOptions_096->setEnabled(ticked);
    cboPicCreateOptions->setEnabled(ticked);
    QPalette p = cboPicCreateOptions->palette();
    p.setColor(QPalette::Base, palette().color(ticked ? QPalette::Base : QPalette::Button));
    cboPicCreateOptions->setPalette(p);
    cboPicCreateOptions->setCurrentIndex(ticked ? 0 : -1);
}

void frmMain::ClearBuildTasks() {
    setTask(chkDoCSS_083, false);
    setTask(chkDoIndex_081, false);
    setTask(chkDoPages_082, false, [this] { chkDoPages_082_Click(); });
    setTask(chkDoPhotos_079, false, [this] { chkDoPhotos_079_Click(); });
    setTask(chkDoThumbs_078, false, [this] { chkDoThumbs_078_Click(); });
    setTask(chkOnlyNew_080, false);
    setTask(chkDoDiaShow_100, false);
}

void frmMain::chkCheckAll_227_MouseUp() {
    ClearBuildTasks();
    const bool v = chkCheckAll_227->isChecked();
    chkCheckHTML_228->setChecked(false);
    chkCheckPictures_229->setChecked(false);
    setTask(chkDoCSS_083, v);
    setTask(chkDoPages_082, v, [this] { chkDoPages_082_Click(); });
    setTask(chkDoPhotos_079, v, [this] { chkDoPhotos_079_Click(); });
    setTask(chkDoThumbs_078, v, [this] { chkDoThumbs_078_Click(); });
    setTask(chkDoDiaShow_100, v);
    // Without index pages (index style none) the index task stays off.
    setTask(chkDoIndex_081, ownEnabled(chkDoIndex_081) && v);
}

void frmMain::chkCheckHTML_228_MouseUp() {
    ClearBuildTasks();
    const bool v = chkCheckHTML_228->isChecked();
    chkCheckAll_227->setChecked(false);
    chkCheckPictures_229->setChecked(false);
    setTask(chkDoCSS_083, v);
    setTask(chkDoPages_082, v, [this] { chkDoPages_082_Click(); });
    setTask(chkDoDiaShow_100, v);
    setTask(chkDoIndex_081, ownEnabled(chkDoIndex_081) && v);
}

void frmMain::chkCheckPictures_229_MouseUp() {
    ClearBuildTasks();
    const bool v = chkCheckPictures_229->isChecked();
    chkCheckAll_227->setChecked(false);
    chkCheckHTML_228->setChecked(false);
    setTask(chkDoPhotos_079, v, [this] { chkDoPhotos_079_Click(); });
    setTask(chkDoThumbs_078, v, [this] { chkDoThumbs_078_Click(); });
}

void frmMain::StartProgress() {
    auto* strip = static_cast<ProgressBox*>(picProgress);
    auto* slide = static_cast<ProgressBox*>(picProgressSlide);
    strip->clearCaption();
    setColours(strip, palette().color(QPalette::Button), palette().color(QPalette::ButtonText));

    const QRect bar = sbrMain->geometry();
    const QRect panel = sbrMainPanel1->geometry();
    const int cancelWidth = cmdCancelCreation_909->width();
    strip->setGeometry(bar.left() + panel.left(), bar.top() + 1, std::max(0, panel.width() - cancelWidth - 1),
                       std::max(0, bar.height() - 1));
    cmdCancelCreation_909->move(bar.width() - cancelWidth - 18, bar.top());

    slide->clearCaption();
    setColours(slide, kSlideColour, palette().color(QPalette::HighlightedText));
    slide->setGeometry(0, 0, 1, strip->height());

    cmdCancelCreation_909->show();
    cmdCancelCreation_909->raise();
    strip->show();
    strip->raise();
}

void frmMain::UpdateProgress(int iPercent, const QString& sCaption) {
    auto* strip = static_cast<ProgressBox*>(picProgress);
    auto* slide = static_cast<ProgressBox*>(picProgressSlide);
    strip->clearCaption();
    slide->clearCaption();
    slide->resize(mainwindow::progressSlideWidth(iPercent, strip->width()), slide->height());
    const int top = mainwindow::progressTextTop(strip->height(), strip->fontMetrics().height());
    strip->setCaption(sCaption, top);
    slide->setCaption(sCaption, top);
    if (strip->isVisible())
        strip->repaint();
    platform::yieldToEventLoop();
}

void frmMain::HideProgress() {
    cmdCancelCreation_909->hide();
    picProgress->hide();
}

void frmMain::cmdCancelCreation_909_Click() {
    gCancelCreation = true;
}
