/*
 * Builds a fixed-size window with a two-column list and a close button, laid out in twips and
 * converted to pixels. The constructor ends with Form_Load, which translates the texts, fills the
 * rows through FillEXIFListView and then sets the column width. The rows hold their own strings
 * and do not follow the entry list afterwards.
 */
#include "picture/ui/frmEXIFList.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/ui/TranslateForm.h"
#include "picture/modEXIF.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// The window's design, in twips.
constexpr double kWidth = 6900;
constexpr double kHeight = 5600;
constexpr double kMargin = 120;
constexpr double kButtonWidth = 1200;
constexpr double kButtonHeight = 375;

} // namespace

frmEXIFList::frmEXIFList(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmEXIFList"));
    // The window must therefore be created with new, and a plain pointer to it is dead after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);

    const QRect window = platform::twipsToPixels(0, 0, kWidth, kHeight);
    setFixedSize(window.size());
    // Opens centred on the screen.
    const QSize screen = platform::screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);

    lsvEXIF = new QTreeWidget(this);
    lsvEXIF->setObjectName(QStringLiteral("lsvEXIF"));
    lsvEXIF->setColumnCount(2);
    lsvEXIF->setRootIsDecorated(false);
    lsvEXIF->setUniformRowHeights(true);
    lsvEXIF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // In twips the list is 6660 wide and 4865 high. It ends at 4985 and the button starts at 5105,
    // which leaves one margin between them.
    lsvEXIF->setGeometry(platform::twipsToPixels(kMargin, kMargin, kWidth - 2 * kMargin,
                                                 kHeight - 3 * kMargin - kButtonHeight));

    cmdClose_906 = new kivA3DButton(this);
    cmdClose_906->setObjectName(QStringLiteral("cmdClose_906"));
    cmdClose_906->setWidth(static_cast<int>(kButtonWidth));
    cmdClose_906->setHeight(static_cast<int>(kButtonHeight));
    cmdClose_906->setGeometry(platform::twipsToPixels(
        kWidth - kMargin - kButtonWidth, kHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight));
    connect(cmdClose_906, &kivA3DButton::Click, this, &QWidget::close);

    // Mouse moves over the rows reach the list's viewport, not this window, so the viewport is
    // named as well.
    controls::resetButtonsOnMouseMoves(this, {lsvEXIF->viewport()});
    Form_Load();
}

void frmEXIFList::Form_Load() {
    modTools::TranslateForm(this, 241);
    lsvEXIF->setHeaderLabels({modTools::GetLangText(250), modTools::GetLangText(251)});
    modEXIF::FillEXIFListView(lsvEXIF);
    // The list's inner width as placed: its viewport gets its size only when the window is shown.
    lsvEXIF->header()->resizeSection(0, lsvEXIF->contentsRect().width() * 2 / 5);
}

namespace modEXIF {

void FillEXIFListView(QTreeWidget* listView) {
    listView->clear();
    QList<QTreeWidgetItem*> rows;
    for (const EXIFEntry& entry : EXIFEntries())
        rows.append(new QTreeWidgetItem(QStringList{entry.Name, entry.Value}));
    // The rows are made without a parent; from this call on the list view owns and deletes them.
    listView->addTopLevelItems(rows);
}

} // namespace modEXIF
