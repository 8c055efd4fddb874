#include "mainwindow/ui/ToolBarImages.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace mainwindow {
namespace {

const QString kThemeFallback = QStringLiteral("Adwaita");

struct Image {
    const char* name;
    const char* themeName;
    QStyle::StandardPixmap standard;
};

const Image kImages[] = {
    // Main tool bar.
    {"open", "document-open", QStyle::SP_DialogOpenButton},
    {"build", "emblem-photos", QStyle::SP_FileDialogDetailedView},
    {"pics", "image-x-generic", QStyle::SP_FileDialogContentsView},
    {"view", "web-browser", QStyle::SP_DesktopIcon},
    {"ftp", "network-transmit", QStyle::SP_DriveNetIcon},
    {"pref", "preferences-system", QStyle::SP_ComputerIcon},
    {"info", "dialog-information", QStyle::SP_MessageBoxInformation},
    {"help", "help-browser", QStyle::SP_DialogHelpButton},
    {"close", "application-exit", QStyle::SP_DialogCloseButton},
    // Picture tool bar.
    {"fullscreen", "view-fullscreen", QStyle::SP_TitleBarMaxButton},
    {"edit", "applications-graphics", QStyle::SP_FileIcon},
    {"rename", "insert-text", QStyle::SP_FileLinkIcon},
    {"delete", "edit-delete", QStyle::SP_TrashIcon},
    {"mirror", "object-flip-horizontal", QStyle::SP_ToolBarHorizontalExtensionButton},
    {"flip", "object-flip-vertical", QStyle::SP_ToolBarVerticalExtensionButton},
    {"rotateright", "object-rotate-right", QStyle::SP_BrowserReload},
    {"rotateleft", "object-rotate-left", QStyle::SP_ArrowBack},
    {"balance", "preferences-desktop-display", QStyle::SP_DesktopIcon},
    {"undo", "edit-undo", QStyle::SP_DialogResetButton},
    {"save", "document-save", QStyle::SP_DialogSaveButton},
};

// A desktop names its icon theme to Qt; offscreen, and under window managers that name none, Qt is
// left with no theme or the bare "hicolor", which holds none of these pictures. Adwaita, which the
// setup installs, then stands in, and it fills in what a named theme lacks.
void useIconTheme() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    const QStringList shared = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString& folder : shared)
        if (!paths.contains(folder) && !paths.contains(QDir::cleanPath(folder)))
            paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(kThemeFallback);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(kThemeFallback);
}

QIcon themeOrStandard(const Image& image) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(image.themeName));
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(image.standard);
    return icon;
}

// The list's first, previous, next and last pictures are drawn here: the icon theme has them only as
// pale grey pictures (its coloured ones are symbolic, for recolouring), which read as disabled
// buttons. Drawn dark, the enabled buttons look enabled and Qt's disabled look stays distinct.
enum class Step { First, Previous, Next, Last };

QPixmap stepPicture(Step step, int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn pointing right; first and previous are mirrored.
    if (step == Step::First || step == Step::Previous)
        p.setTransform(QTransform(-1, 0, 0, 1, side, 0));
    const double m = side * 0.2;
    const bool bar = step == Step::First || step == Step::Last;
    const double tipX = bar ? side - m - side * 0.16 : side - m;
    QPainterPath arrow;
    arrow.moveTo(m + (bar ? 0 : side * 0.08), m);
    arrow.lineTo(tipX, side / 2.0);
    arrow.lineTo(m + (bar ? 0 : side * 0.08), side - m);
    arrow.closeSubpath();
    const QColor fill(0x2e, 0x34, 0x36);
    p.setPen(QPen(fill, std::max(1.0, side / 24.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
    if (bar)
        p.drawRect(QRectF(side - m - side * 0.1, m, side * 0.1, side - 2 * m));
    return picture;
}

QIcon stepIcon(Step step) {
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48})
        icon.addPixmap(stepPicture(step, side));
    return icon;
}

} // namespace

QIcon imlMenu(const QString& imageName, const QSize& size) {
    useIconTheme();
    // "save_grey" is the save picture as a disabled button shows it: nothing to save yet.
    const bool grey = imageName == QLatin1String("save_grey");
    const QString name = grey ? QStringLiteral("save") : imageName;
    const std::pair<const char*, Step> steps[] = {{"picfirst", Step::First},
                                                  {"picprev", Step::Previous},
                                                  {"picnext", Step::Next},
                                                  {"piclast", Step::Last}};
    for (const auto& [stepName, step] : steps)
        if (name == QLatin1String(stepName))
            return stepIcon(step);
    for (const Image& image : kImages) {
        if (name != QLatin1String(image.name))
            continue;
        const QIcon icon = themeOrStandard(image);
        if (!grey)
            return icon;
        QIcon greyIcon;
        greyIcon.addPixmap(icon.pixmap(size, QIcon::Disabled), QIcon::Normal);
        greyIcon.addPixmap(icon.pixmap(size, QIcon::Disabled), QIcon::Disabled);
        return greyIcon;
    }
    return {};
}

} // namespace mainwindow
