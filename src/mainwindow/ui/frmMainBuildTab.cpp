// The build tab (tasks, presets, build button), the progress strip over the status bar and the
// frames of the build button's animation. Their behaviour belongs to the build; here they are made
// in their designed state.
#include "controls/ui/kivA3DButton.h"
#include "mainwindow/ui/TwipPlacement.h"
#include "mainwindow/ui/frmMain.h"
#include "mainwindow/ui/frmMainControls.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>

#include <cmath>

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

    m_tabFrames[2] = {fraBuild_Tasks, cmdBuildGallery_084};
}

void frmMain::createProgressStrip() {
    // Children of the window itself, placed in its pixels over the status bar while a build runs.
    picProgress = new QWidget(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setAutoFillBackground(true);
    picProgress->hide();
    picProgressSlide = new QWidget(picProgress);
    picProgressSlide->setObjectName(QStringLiteral("picProgressSlide"));
    picProgressSlide->setAutoFillBackground(true);
    picProgressSlide->move(0, 0);

    cmdCancelCreation_909 = new kivA3DButton(this);
    cmdCancelCreation_909->setObjectName(QStringLiteral("cmdCancelCreation_909"));
    cmdCancelCreation_909->setWidth(1485);
    cmdCancelCreation_909->setHeight(360);
    cmdCancelCreation_909->hide();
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
