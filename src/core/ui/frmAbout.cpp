/*
 * Shows the about box: three pages behind a tab bar, for the maker's details, the licence and an
 * online version check. The constructor builds all the pages first, then Form_Load fills in the
 * translated texts and picks the starting tab. The pages share one rectangle, and TabStrip1_Click
 * shows one of them at a time. The version check runs inside its click handler while the window
 * stays usable, so m_checking and m_closed tell the handler and the dialog's other methods what is
 * going on.
 */
#include "core/ui/frmAbout.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/AboutInfo.h"
#include "core/AboutState.h"
#include "core/Language.h"
#include "core/Version.h"
#include "core/modTools.h"
#include "core/modVersionInfo.h"
#include "core/ui/HeaderBand.h"
#include "core/ui/TranslateForm.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using modTools::GetLangText;

namespace {

// Text shown when the version file could not be read or named no version.
constexpr int kVersionUnreadableText = 890;
// "A newer version is available." without the Download button that text 33 points at: for a version
// file whose download address is no web address the button stays hidden.
constexpr int kNewerWithoutDownloadText = 891;

// The name is more than a label for debugging: TranslateForm reads the text number from its end,
// so "lblTel1_004" receives text 4, while a name without such an ending, like "lblTel", keeps the
// text given here.
QLabel* label(QWidget* parent, const char* name, const QString& text = QString(), bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Draws a filled disc with a letter half as high as the picture; the corners outside the disc stay
// transparent.
QPixmap makerLogo(int side) {
    QPixmap logo(side, side);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1c, 0x3a, 0x5e));
    p.setPen(Qt::NoPen);
    p.drawEllipse(logo.rect().adjusted(1, 1, -1, -1));
    QFont f;
    f.setBold(true);
    f.setPixelSize(side / 2);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("M"));
    return logo;
}

} // namespace

// The order matters: the size is fixed before the box is centred, and the pages exist before
// Form_Load translates and shows them. An empty address selects the built-in one.
frmAbout::frmAbout(QWidget* parent, const QString& versionFileAddress)
    : QDialog(parent),
      m_versionFileAddress(versionFileAddress.isEmpty() ? modVersionInfo::VersionFileAddress()
                                                        : versionFileAddress) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The measures are in twips; at 15 to the pixel this gives 426 by 311.
    setFixedSize(platform::twipsToPixelsX(6390), platform::twipsToPixelsY(4665));
    // Uses the box's own rectangle, so it has to follow setFixedSize.
    if (parent)
        move(parent->geometry().center() - rect().center());
    controls::resetButtonsOnMouseMoves(this);

    auto* header = new HeaderBand(this, style()->standardIcon(QStyle::SP_MessageBoxInformation));
    header->setGeometry(0, 0, width(), platform::twipsToPixelsY(600));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 3; ++i)
        TabStrip1->addTab(QString());
    TabStrip1->setGeometry(platform::twipsToPixels(120, 690, 6150, 360));

    // The order of the pages is the order of the tabs, as TabStrip1_Click compares the two
    // indexes.
    fraAbout = {makeAboutPage(), makeLicencePage(), makeVersionPage()};
    const QRect pageBox = platform::twipsToPixels(120, 1050, 6150, 3480);
    for (QFrame* page : fraAbout) {
        page->setObjectName(QStringLiteral("fraAbout"));
        page->setFrameShape(QFrame::NoFrame);
        page->setGeometry(pageBox);
        controls::resetButtonsOnMouseMoves(page);
    }
    // Adding the first tab has already made it current before this connection exists, so Form_Load
    // calls the slot once by hand.
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmAbout::TabStrip1_Click);

    Form_Load();
}

// Builds the page with the maker's details on a white panel and the legal notice below it. The
// panel gets the stretch factor, so the notice takes just the height it needs. The phone and fax
// captions stay empty until Form_Load translates them.
QFrame* frmAbout::makeAboutPage() {
    auto* page = new QFrame(this);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("picAbout"));
    // Without this the panel would not paint the white Window colour set below.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    controls::resetButtonsOnMouseMoves(panel);
    outer->addWidget(panel, 1);

    const core::MakerInfo maker = core::makerInfo();
    auto* grid = new QGridLayout(panel);
    auto* logo = label(panel, "imgLogo");
    logo->setPixmap(makerLogo(platform::twipsToPixelsX(600)));
    logo->setAlignment(Qt::AlignCenter);
    grid->addWidget(logo, 0, 0, 1, 2);
    QStringList lines{maker.name};
    lines += maker.postalAddress;
    lines << maker.email;
    auto* address = label(panel, "lblAddress", lines.join(u'\n'));
    address->setAlignment(Qt::AlignCenter);
    grid->addWidget(address, 1, 0, 1, 2);

    lblTel1_004 = label(panel, "lblTel1_004");
    lblTel1_004->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblTel1_004, 2, 0);
    grid->addWidget(label(panel, "lblTel", maker.phone), 2, 1);
    lblFax1_005 = label(panel, "lblFax1_005");
    lblFax1_005->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblFax1_005, 3, 0);
    grid->addWidget(label(panel, "lblFax", maker.fax), 3, 1);

    lblInternet = label(panel, "lblInternet", maker.website);
    lblInternet->setAlignment(Qt::AlignCenter);
    QFont link = lblInternet->font();
    link.setUnderline(true);
    lblInternet->setFont(link);
    QPalette blue = lblInternet->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblInternet->setPalette(blue);
    lblInternet->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the dialog watches the label's mouse events in eventFilter.
    // The label's text is also the address that gets opened.
    lblInternet->installEventFilter(this);
    grid->addWidget(lblInternet, 4, 0, 1, 2);

    lblLegalNotice = label(page, "lblLegalNotice", core::legalNotice());
    lblLegalNotice->setWordWrap(true);
    lblLegalNotice->setAlignment(Qt::AlignCenter);
    outer->addWidget(lblLegalNotice);
    return page;
}

QFrame* frmAbout::makeLicencePage() {
    auto* page = new QFrame(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The empty first entry lets texts and txtLizenz share the indexes 1 and 2. Both boxes are
    // created here, and Form_Load shows one of them.
    const QString texts[3] = {QString(), core::licenceTextGerman(), core::licenceTextEnglish()};
    for (int i = 1; i <= 2; ++i) {
        txtLizenz[i] = new QPlainTextEdit(texts[i], page);
        txtLizenz[i]->setObjectName(QStringLiteral("txtLizenz"));
        txtLizenz[i]->setReadOnly(true);
        QPalette face = txtLizenz[i]->palette();
        // The button colour as background tells the reader that the text cannot be edited.
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        txtLizenz[i]->setPalette(face);
        layout->addWidget(txtLizenz[i]);
    }
    return page;
}

// Places its controls at fixed positions instead of using a layout, so hiding the result fields
// leaves the others where they are.
QFrame* frmAbout::makeVersionPage() {
    auto* page = new QFrame(this);
    lblVersionCurrent_031 = label(page, "lblVersionCurrent_031");
    lblVersionCurrent_031->setGeometry(platform::twipsToPixels(240, 240, 2280, 285));
    lblVersionCurrent = label(page, "lblVersionCurrent", QString(), true);
    lblVersionCurrent->setGeometry(platform::twipsToPixels(2640, 240, 1800, 285));

    cmdCheck_035 = new kivA3DButton(page);
    cmdCheck_035->setObjectName(QStringLiteral("cmdCheck_035"));
    cmdCheck_035->setWidth(1815);
    cmdCheck_035->setHeight(420);
    cmdCheck_035->setGeometry(platform::twipsToPixels(4200, 180, 1815, 420));
    connect(cmdCheck_035, &kivA3DButton::Click, this, &frmAbout::cmdCheck_035_Click);

    lblVersionLatest_032 = label(page, "lblVersionLatest_032");
    lblVersionLatest_032->setGeometry(platform::twipsToPixels(240, 720, 2280, 285));
    lblVersionLatest = label(page, "lblVersionLatest", QString(), true);
    lblVersionLatest->setGeometry(platform::twipsToPixels(2640, 720, 1800, 285));
    lblVersionText = label(page, "lblVersionText", QString(), true);
    lblVersionText->setWordWrap(true);
    lblVersionText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVersionText->setGeometry(platform::twipsToPixels(240, 1200, 3510, 1035));

    cmdDownload = new kivA3DButton(page);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdDownload->setCaption(QStringLiteral("Download !"));
    cmdDownload->setWidth(1815);
    cmdDownload->setHeight(420);
    cmdDownload->setGeometry(platform::twipsToPixels(4200, 1200, 1815, 420));
    connect(cmdDownload, &kivA3DButton::Click, this, &frmAbout::cmdDownload_Click);

    // A widget hidden explicitly stays hidden when its page is shown, so these wait until
    // cmdCheck_035_Click shows them. The casts give the braced list a single element type.
    for (QWidget* hidden :
         {static_cast<QWidget*>(lblVersionLatest_032), static_cast<QWidget*>(lblVersionLatest),
          static_cast<QWidget*>(lblVersionText), static_cast<QWidget*>(cmdDownload)})
        hidden->hide();
    return page;
}

void frmAbout::Form_Load() {
    modTools::TranslateForm(this, 25);
    // The tabs are not objects with names, so TranslateForm cannot reach them and they are set
    // here.
    TabStrip1->setTabText(0, GetLangText(25));
    TabStrip1->setTabText(1, GetLangText(28));
    TabStrip1->setTabText(2, GetLangText(30));

    // Every language other than German gets the English licence.
    const bool german = gLanguageCode == QStringLiteral("DE");
    txtLizenz[1]->setVisible(german);
    txtLizenz[2]->setVisible(!german);

    // The tab bar already stands on index 0, so setting it again would send no signal and leave
    // the pages as they were built.
    TabStrip1_Click(0);
    // The requested tab counts from 1: a value of 3 opens index 2, and values outside 1 to 3 keep
    // the first page. Resetting it afterwards makes the request count for one opening only.
    if (gAboutStartTab >= 1 && gAboutStartTab <= 3)
        TabStrip1->setCurrentIndex(gAboutStartTab - 1);
    gAboutStartTab = 0;

    lblVersionCurrent->setText(QStringLiteral("%1.%2.%3")
                                   .arg(core::kVersionMajor)
                                   .arg(core::kVersionMinor)
                                   .arg(core::kVersionRevision));
}

void frmAbout::TabStrip1_Click(int index) {
    for (int i = 0; i < fraAbout.size(); ++i)
        fraAbout[i]->setVisible(i == index);
}

// Runs the check and shows its outcome. Events are still handled during the call, so the box may
// be closed before it returns; the dialog object itself must outlive the call, because the cancel
// function and the lines after it use its members.
void frmAbout::cmdCheck_035_Click() {
    if (m_checking)
        return;
    // The button stays off while the server is asked; the window keeps painting and can be closed,
    // which ends the read.
    m_checking = true;
    cmdCheck_035->setButtonEnabled(false);
    setCursor(Qt::BusyCursor);
    const modVersionInfo::CheckResult result =
        modVersionInfo::CheckVersion(m_versionFileAddress, m_limits, [this] { return m_closed; });
    unsetCursor();
    m_checking = false;
    cmdCheck_035->setButtonEnabled(true);
    // Once the box has been closed the result is dropped, after the button and the pointer have
    // been put back.
    if (m_closed)
        return;

    lblVersionLatest->setText(result.latest);
    lblVersionLatest_032->show();
    lblVersionLatest->show();
    lblVersionText->show();
    // Stored before the switch, since the Newer case chooses its text by whether an address came
    // with it.
    m_downloadAddress = result.downloadAddress;
    switch (result.outcome) {
    case modVersionInfo::Outcome::UpToDate:
        lblVersionText->setText(GetLangText(34));
        // Removes the reason that an earlier failed check may have left in the tooltip.
        lblVersionText->setToolTip(QString());
        break;
    case modVersionInfo::Outcome::Newer:
        lblVersionText->setText(GetLangText(m_downloadAddress.isEmpty() ? kNewerWithoutDownloadText : 33));
        lblVersionText->setToolTip(QString());
        break;
    case modVersionInfo::Outcome::Unreadable:
        lblVersionText->setText(GetLangText(kVersionUnreadableText));
        // The tooltip carries the reason for a failed read. It is empty when the file was read but
        // its version text does not begin with a number.
        lblVersionText->setToolTip(result.readError);
        break;
    }
    // This also hides the button again when a repeated check yields no address.
    cmdDownload->setVisible(!m_downloadAddress.isEmpty());
}

void frmAbout::cmdDownload_Click() {
    // Tests the address again at the moment of use, so that nothing but an http or https address
    // with a host is handed to the desktop.
    if (modVersionInfo::IsDownloadAddress(m_downloadAddress))
        modTools::ShellOpen(m_downloadAddress);
}

// Opens the web page when the left button is released on the link label. The event is not
// swallowed but passed on, so the label's normal handling still takes place.
bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblInternet && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        modTools::ShellOpen(lblInternet->text());
    return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // The box closes by its close box only: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape by rejecting the dialog; accepting the event here also stops
        // it from travelling on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Both accept and reject, and the close box through reject, end in this method, so one override
// catches these ways of closing.
void frmAbout::done(int result) {
    // A version check still waiting on the server sees this and gives up.
    m_closed = true;
    QDialog::done(result);
}
