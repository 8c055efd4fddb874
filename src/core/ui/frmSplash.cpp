/*
 * Paints a frameless start-up window and announces when its time is over. The constructor places
 * the labels and the one-shot timer, and Form_Load fills in the texts and starts the clock. The
 * timer's end only emits mainFormRequested; the window neither opens anything nor closes itself at
 * that point.
 */
#include "core/ui/frmSplash.h"

#include "core/Version.h"
#include "core/ui/TranslateForm.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing the window deletes it, so it must be created with new and not used after it has been
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::twipsToPixelsX(7800), platform::twipsToPixelsY(4740));
    const QSize screen = platform::screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Manage your internet galleries with ease!"));
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(11.25);
    nameFont.setBold(true);
    Label1->setFont(nameFont);
    Label1->setStyleSheet(QStringLiteral("color: #808080;"));
    Label1->setGeometry(platform::twipsToPixels(480, 2520, 6840, 360));

    lblRights_002 = new QLabel(this);
    lblRights_002->setObjectName(QStringLiteral("lblRights_002"));
    lblRights_002->setWordWrap(true);
    lblRights_002->setGeometry(platform::twipsToPixels(480, 3480, 6840, 540));

    lblLegalNotice = new QLabel(this);
    lblLegalNotice->setObjectName(QStringLiteral("lblLegalNotice"));
    lblLegalNotice->setWordWrap(true);
    lblLegalNotice->setGeometry(platform::twipsToPixels(480, 4080, 6840, 480));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblVersion->setStyleSheet(QStringLiteral("color: white;"));
    lblVersion->setGeometry(platform::twipsToPixels(4800, 120, 2880, 600));

    timStart = new QTimer(this);
    timStart->setObjectName(QStringLiteral("timStart"));
    timStart->setSingleShot(true);
    connect(timStart, &QTimer::timeout, this, &frmSplash::timStart_Timer);

    Form_Load();
}

QString frmSplash::versionText() {
    return QStringLiteral("Version %1.%2\r\nBuild %3")
        .arg(core::kVersionMajor)
        .arg(core::kVersionMinor)
        .arg(core::kVersionRevision);
}

void frmSplash::Form_Load() {
    modTools::TranslateForm(this, 0);
    // The 1000 ms are a minimum: the timeout is delivered by the event loop and comes later if
    // start-up work keeps that busy.
    timStart->setInterval(1000);
    timStart->start();
    // Set after TranslateForm, so that these two texts are the ones that remain.
    lblLegalNotice->setText(core::legalNotice());
    lblVersion->setText(versionText());
}

void frmSplash::timStart_Timer() {
    emit mainFormRequested();
}

void frmSplash::paintEvent(QPaintEvent*) {
    // The background: a dark band with the version at the top, a light field for the texts below.
    QPainter p(this);
    // Integer arithmetic: a height of 316 pixels gives a band of 632 / 5 = 126. The white version
    // label has to stay inside the band to be readable.
    const int band = height() * 2 / 5;
    QLinearGradient top(0, 0, width(), band);
    top.setColorAt(0, QColor(0x1c, 0x3a, 0x5e));
    top.setColorAt(1, QColor(0x3d, 0x6f, 0xa3));
    p.fillRect(0, 0, width(), band, top);
    p.fillRect(0, band, width(), height() - band, QColor(0xf4, 0xf4, 0xf0));
    // A stack of three picture frames on the band.
    for (int i = 2; i >= 0; --i) {
        // Drawn from back to front: i = 2 sits at (52, 38) and is the darkest, while i = 0 at (24,
        // 18) comes last and covers the others. The inset of 5 leaves a white border around each
        // picture.
        const QRect frame(24 + i * 14, 18 + i * 10, 96, 66);
        p.fillRect(frame, Qt::white);
        p.fillRect(frame.adjusted(5, 5, -5, -5), QColor(0x8f, 0xb8, 0xde).darker(100 + i * 20));
    }
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The stack ends at x = 24 + 28 + 96 = 148, so a title starting at 160 clears it by 12 pixels.
    p.drawText(QRect(160, 0, width() - 160, band), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Mirovant"));
    p.setPen(QColor(0x9a, 0x9a, 0x9a));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height; without the
    // shrinking, its right and bottom sides would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
