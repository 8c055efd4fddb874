#pragma once
// The build tab of the gallery area: the seven task boxes with the picture option list, the three
// presets that tick groups of tasks, and the build button with its animation. Its controls lie on
// the tab control, in its coordinates (twips), as the other tabs' frames do; the gallery area shows
// them while this tab is chosen.
#include "generator/BuildRun.h"

#include <QList>
#include <QObject>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;
class kivA3DButton;

class BuildTab : public QObject {
    Q_OBJECT
public:
    explicit BuildTab(QTabWidget* tabControl);

    // The controls that the tab shows and hides as one.
    QList<QWidget*> frames() const;
    // The layout of the tab inside the tab control.
    void layout();
    // The picture option list's texts (its position is kept).
    void SwitchLanguage();
    // Starts the build button's animation.
    void startAnimation();

    // The task boxes as they stand now.
    generator::BuildTasks tasks() const;
    // Unticks the seven task boxes; the presets stay as they are.
    void ClearBuildTasks();
    // Unticks the task boxes and the presets, as a finished build leaves them.
    void clearTasksAndPresets();
    // Freezes the task frame while a build runs.
    void setTasksEnabled(bool enabled);
    // Whether the index task can be ticked; it keeps its tick.
    void setIndexTaskEnabled(bool enabled);

    QList<QPixmap> imlDoAnim; // frames of the build button's animation

signals:
    void buildClicked();

private:
    // Rules of the task boxes and presets; call them wherever a box changes, by click or by code.
    void chkDoThumbs_078_Click();
    void chkDoPhotos_079_Click();
    void chkDoPages_082_Click();
    void chkCheckAll_227_MouseUp();
    void chkCheckHTML_228_MouseUp();
    void chkCheckPictures_229_MouseUp();
    void createTasks(QTabWidget* tabControl);
    void connectRules();
    void createAnimationFrames();

    QGroupBox* fraBuild_Tasks = nullptr;
    QCheckBox* chkDoThumbs_078 = nullptr;
    QCheckBox* chkDoPhotos_079 = nullptr;
    QLabel* lblPicCreateOptions_096 = nullptr;
    QComboBox* cboPicCreateOptions = nullptr;
    QCheckBox* chkDoPages_082 = nullptr;
    QCheckBox* chkOnlyNew_080 = nullptr;
    QCheckBox* chkDoIndex_081 = nullptr;
    QCheckBox* chkDoDiaShow_100 = nullptr;
    QCheckBox* chkDoCSS_083 = nullptr;
    QCheckBox* chkCheckAll_227 = nullptr;
    QCheckBox* chkCheckHTML_228 = nullptr;
    QCheckBox* chkCheckPictures_229 = nullptr;
    kivA3DButton* cmdBuildGallery_084 = nullptr;
};
