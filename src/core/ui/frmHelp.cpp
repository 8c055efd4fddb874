/*
 * Shows a local help page in a fixed window with a header band and a close button. The constructor
 * lays out the controls and then calls Form_Load, which picks the page for the current language
 * and consumes HelpTag. From then on clicks on links go through followLink, which decides whether
 * the browser may load the target.
 */
#include "core/ui/frmHelp.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/HelpTopics.h"
#include "core/Language.h"
#include "core/ui/HeaderBand.h"
#include "core/ui/TranslateForm.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFileInfo>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>

QString frmHelp::HelpTag;

frmHelp::frmHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::twipsToPixelsX(9705), platform::twipsToPixelsY(6690));
    const QSize screen = platform::screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);

    auto* header = new HeaderBand(this, style()->standardIcon(QStyle::SP_DialogHelpButton));
    header->setGeometry(0, 0, width(), platform::twipsToPixelsY(600));

    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setGeometry(0, header->height(), width(), platform::twipsToPixelsY(5460));
    // Links are followed here, and only inside the help folder: the window never goes online.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setOpenExternalLinks(false);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &frmHelp::followLink);

    cmdCancel_906 = new kivA3DButton(this);
    cmdCancel_906->setObjectName(QStringLiteral("cmdCancel_906"));
    cmdCancel_906->setWidth(1215);
    cmdCancel_906->setHeight(375);
    // The button ends 120 twips before the right edge and starts 90 twips below the browser.
    cmdCancel_906->setGeometry(width() - platform::twipsToPixelsX(1215 + 120),
                               WebBrowser1->geometry().bottom() + platform::twipsToPixelsY(90),
                               platform::twipsToPixelsX(1215), platform::twipsToPixelsY(375));
    connect(cmdCancel_906, &kivA3DButton::Click, this, &QDialog::accept);

    controls::resetButtonsOnMouseMoves(this, {header});

    Form_Load();
}

void frmHelp::Form_Load() {
    modTools::TranslateForm(this, 56);
    m_page = core::helpPage(gLanguageCode);
    QUrl address = QUrl::fromLocalFile(m_page);
    if (!HelpTag.isEmpty()) {
        address.setFragment(HelpTag);
        // The tag is static and would outlive this window; clearing it lets the next one open at
        // the top of the page.
        HelpTag.clear();
    }
    if (QFileInfo(m_page).isFile())
        WebBrowser1->setSource(address);
    else
        WebBrowser1->setHtml(
            QStringLiteral("<p>The help page %1 could not be found.</p>").arg(m_page.toHtmlEscaped()));
}

void frmHelp::followLink(const QUrl& link) {
    // Anchors of the page and other pages of the help folder; anything else (the web, mail) stays shut.
    const QUrl target = WebBrowser1->source().resolved(link);
    if (!target.isLocalFile())
        return;
    const QString helpFolder = QFileInfo(m_page).absolutePath();
    // The folders must be equal, so files in subfolders are refused as well as those reached
    // through "..", and a missing file leaves the current page standing.
    if (QFileInfo(target.toLocalFile()).absolutePath() != helpFolder ||
        !QFileInfo(target.toLocalFile()).isFile())
        return;
    WebBrowser1->setSource(target);
}
