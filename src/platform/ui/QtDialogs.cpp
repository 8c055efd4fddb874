/*
 * Asks the user through modal Qt dialogs and turns each outcome into the program's own answer: a
 * MsgAnswer, a flag with a text, or a path that is empty on cancel. Titles and prompts handed in
 * pass through displayText, and each dialog takes the active window as its parent.
 * installQtDialogs puts one shared instance behind setDialogs; installQtTexts separately gives
 * Qt's own texts a language.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/CaseBlind.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace platform {
namespace {

QMessageBox::Icon toQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString title() {
    return QApplication::applicationName();
}

// Stored texts break lines with CR LF; Qt wants a plain "\n".
QString displayText(QString text) {
    // The pair must go first: with the lone CR replaced first, "a\r\nb" would become "a\n\nb" and
    // show an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

MsgAnswer QtDialogs::messageBox(const QString& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(toQt(icon), title(), displayText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        // Cancel itself lands here, and so does a box closed without a button. The result is one
        // the caller offered: Ok for a lone Ok, No for Yes/No, Cancel for the other two sets.
        return buttons == MsgButtons::Ok      ? MsgAnswer::Ok
               : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                              : MsgAnswer::Cancel;
    }
}

bool QtDialogs::inputBox(const QString& prompt, const QString& defaultText, QString& answer,
                         const QString& boxTitle) {
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(),
                                               boxTitle.isEmpty() ? title() : displayText(boxTitle),
                                               displayText(prompt), QLineEdit::Normal, defaultText, &ok);
    // On cancel the caller's answer keeps its old value. An empty text confirmed with OK still
    // returns true, so callers must test the flag, not the text.
    if (ok)
        answer = text;
    return ok;
}

QString QtDialogs::browseForFolder(const QString& dialogTitle, const QString& startFolder,
                                   const QString& root) {
    QFileDialog dlg(QApplication::activeWindow(), displayText(dialogTitle));
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    // root only stands in for a start folder that does not exist; nothing here keeps the user from
    // browsing outside it.
    const QString start = QDir(startFolder).exists() ? startFolder : root;
    if (!start.isEmpty())
        dlg.setDirectory(start);
    // The list is checked as well because constFirst() needs at least one element.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString QtDialogs::openFileName(const QString& dialogTitle, const QString& startFolder,
                                const QString& filter) {
    QFileDialog dlg(QApplication::activeWindow(), displayText(dialogTitle), startFolder);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // Extensions match whatever their letter case, as they always did for the program's users; the
    // letter sets that do this are not shown.
    if (!filter.isEmpty()) {
        dlg.setNameFilter(caseBlindNameFilter(filter));
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

void installQtDialogs() {
    // Static, because setDialogs gets only an address and the object must outlive this call. A
    // second call hands over the same object.
    static QtDialogs dialogs;
    setDialogs(&dialogs);
}

std::unique_ptr<QTranslator> installQtTexts(const QLocale& locale) {
    auto texts = std::make_unique<QTranslator>();
    // For a locale such as de_DE, load() tries qtbase_de_DE and then shorter names such as
    // qtbase_de. If loading or installing fails, the translator is freed and the layout direction
    // stays untouched.
    if (!texts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(texts.get()))
        return nullptr;
    // Qt's texts of a right-to-left language would turn every window around; the program's windows
    // are laid out left to right, whatever the language of these few texts.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // The caller must hold on to the result: destroying a QTranslator takes it out of the
    // application.
    return texts;
}

} // namespace platform
