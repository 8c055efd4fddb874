#include "mainwindow/ui/BuildTab.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "mainwindow/ui/Controls.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>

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

BuildTab::BuildTab(QTabWidget* tabControl) : QObject(tabControl) {
    createTasks(tabControl);
    connectRules();
    createAnimationFrames();
}

void BuildTab::createTasks(QTabWidget* tabControl) {
    auto* tasks = new TaskFrame(tabControl);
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
    controls::resetButtonsOnMouseMoves(fraBuild_Tasks);

    // At start only-new and the picture options are off until a task asks for them.
    lblPicCreateOptions_096->setEnabled(false);
    cboPicCreateOptions->setEnabled(false);
    QPalette face = cboPicCreateOptions->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    cboPicCreateOptions->setPalette(face);
    chkOnlyNew_080->setEnabled(false);

    cmdBuildGallery_084 = makeButton(tabControl, "cmdBuildGallery_084", 7635, 690, 2340, 930);
    cmdBuildGallery_084->setTimerInterval(75);
    cmdBuildGallery_084->setPicOffsetTop(1000);
}

void BuildTab::connectRules() {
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
    connect(cmdBuildGallery_084, &kivA3DButton::Click, this, &BuildTab::buildClicked);
}

void BuildTab::createAnimationFrames() {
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
        const QPointF centre(18, h / 2.0);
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

void BuildTab::startAnimation() {
    cmdBuildGallery_084->setImagelist(imlDoAnim);
    cmdBuildGallery_084->StartAnimation();
}

QList<QWidget*> BuildTab::frames() const {
    return {fraBuild_Tasks, cmdBuildGallery_084};
}

void BuildTab::layout() {
    const QRectF tasks = twipsOf(fraBuild_Tasks);
    placeTwips(fraBuild_Tasks, 210, 555, tasks.width(), tasks.height());
}

void BuildTab::SwitchLanguage() {
    rebuildCombo(cboPicCreateOptions, {98, 97});
}

void BuildTab::chkDoThumbs_078_Click() {
    chkOnlyNew_080->setEnabled(chkDoThumbs_078->isChecked() || chkDoPhotos_079->isChecked() ||
                               chkDoPages_082->isChecked());
}

void BuildTab::chkDoPages_082_Click() {
    chkDoThumbs_078_Click();
}

void BuildTab::chkDoPhotos_079_Click() {
    chkDoThumbs_078_Click();
    const bool ticked = chkDoPhotos_079->isChecked();
    lblPicCreateOptions_096->setEnabled(ticked);
    cboPicCreateOptions->setEnabled(ticked);
    QPalette p = cboPicCreateOptions->palette();
    p.setColor(QPalette::Base,
               fraBuild_Tasks->window()->palette().color(ticked ? QPalette::Base : QPalette::Button));
    cboPicCreateOptions->setPalette(p);
    cboPicCreateOptions->setCurrentIndex(ticked ? 0 : -1);
}

generator::BuildTasks BuildTab::tasks() const {
    generator::BuildTasks t;
    t.doThumbs = chkDoThumbs_078->isChecked();
    t.doPhotos = chkDoPhotos_079->isChecked();
    t.doPages = chkDoPages_082->isChecked();
    t.doIndex = chkDoIndex_081->isChecked();
    t.doCSS = chkDoCSS_083->isChecked();
    t.onlyNew = chkOnlyNew_080->isChecked();
    t.doDiaShow = chkDoDiaShow_100->isChecked();
    t.picCreateOption = cboPicCreateOptions->currentIndex();
    return t;
}

void BuildTab::ClearBuildTasks() {
    setTask(chkDoCSS_083, false);
    setTask(chkDoIndex_081, false);
    setTask(chkDoPages_082, false, [this] { chkDoPages_082_Click(); });
    setTask(chkDoPhotos_079, false, [this] { chkDoPhotos_079_Click(); });
    setTask(chkDoThumbs_078, false, [this] { chkDoThumbs_078_Click(); });
    setTask(chkOnlyNew_080, false);
    setTask(chkDoDiaShow_100, false);
}

void BuildTab::clearTasksAndPresets() {
    ClearBuildTasks();
    for (QCheckBox* preset : {chkCheckAll_227, chkCheckHTML_228, chkCheckPictures_229})
        preset->setChecked(false);
}

void BuildTab::setTasksEnabled(bool enabled) {
    fraBuild_Tasks->setEnabled(enabled);
}

void BuildTab::setIndexTaskEnabled(bool enabled) {
    chkDoIndex_081->setEnabled(enabled);
}

void BuildTab::chkCheckAll_227_MouseUp() {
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

void BuildTab::chkCheckHTML_228_MouseUp() {
    ClearBuildTasks();
    const bool v = chkCheckHTML_228->isChecked();
    chkCheckAll_227->setChecked(false);
    chkCheckPictures_229->setChecked(false);
    setTask(chkDoCSS_083, v);
    setTask(chkDoPages_082, v, [this] { chkDoPages_082_Click(); });
    setTask(chkDoDiaShow_100, v);
    setTask(chkDoIndex_081, ownEnabled(chkDoIndex_081) && v);
}

void BuildTab::chkCheckPictures_229_MouseUp() {
    ClearBuildTasks();
    const bool v = chkCheckPictures_229->isChecked();
    chkCheckAll_227->setChecked(false);
    chkCheckHTML_228->setChecked(false);
    setTask(chkDoPhotos_079, v, [this] { chkDoPhotos_079_Click(); });
    setTask(chkDoThumbs_078, v, [this] { chkDoThumbs_078_Click(); });
}
