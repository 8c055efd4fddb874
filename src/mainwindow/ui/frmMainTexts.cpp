// Every text of the main window from the current language file: at the start and whenever the
// language changes. Texts set one by one here are used exactly as read ("~" stays).
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/ui/TranslateForm.h"
#include "mainwindow/ui/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

using modTools::GetLangText;

namespace {

// Refills a combo box with its items and selects the remembered position again; a box with no
// selection keeps none.
void rebuildCombo(QComboBox* combo, const QList<int>& textIds) {
    const int position = combo->currentIndex();
    combo->clear();
    for (int id : textIds)
        combo->addItem(GetLangText(id));
    combo->setCurrentIndex(position < combo->count() ? position : -1);
}

} // namespace

void frmMain::SwitchLanguage() {
    modTools::TranslateForm(this, 0);

    const QList<std::pair<const char*, int>> captions = {{"OPEN", 50},        {"BUILD", 51}, {"INFO", 53},
                                                         {"PREFERENCES", 54}, {"CLOSE", 55}, {"HELP", 56},
                                                         {"VIEW", 57},        {"FTP", 58}};
    for (const auto& [key, id] : captions)
        if (QAction* button = tbrMainButton(QString::fromLatin1(key)))
            button->setText(GetLangText(id));
    if (QAction* list = tbrMainButton(QStringLiteral("LIST")))
        list->setText(GetLangText(52) + QStringLiteral(" (") + QString::number(filPictureList->count()) +
                      QStringLiteral(")"));

    const QList<std::pair<const char*, QString>> entries = {
        {"NewGal", GetLangText(85)},    {"SaveGal", GetLangText(86)},
        {"DeleteGal", GetLangText(87)}, {"ImportPref", GetLangText(59) + QStringLiteral("...")},
        {"ReadPic", GetLangText(90)},   {"InfoAbout", GetLangText(25)},
        {"InfoLic", GetLangText(28)},   {"InfoVersion", GetLangText(30) + QStringLiteral("...")}};
    for (const auto& [key, text] : entries)
        if (QAction* entry = tbrMainMenuEntry(QString::fromLatin1(key)))
            entry->setText(text);

    // The index style list keeps its position; its rules for the other fields follow the position,
    // which has not changed.
    rebuildCombo(cboIndexStyle, {234, 104, 105, 106});
    rebuildCombo(cboPicCreateOptions, {98, 97});

    tabMain->setTabText(0, QStringLiteral("   ") + GetLangText(60) + QStringLiteral(" 1  "));
    tabMain->setTabText(1, QStringLiteral("   ") + GetLangText(60) + QStringLiteral(" 2   "));
    tabMain->setTabText(2, QStringLiteral("   ") + GetLangText(77) + QStringLiteral("   "));

    mnuContext_Delete->setText(GetLangText(89));
    mnuContext_Edit->setText(GetLangText(88));
    mnuContext_Rename->setText(GetLangText(107));
    mnuContext_Copy->setText(GetLangText(230));
    mnuContext_Move->setText(GetLangText(231));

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
