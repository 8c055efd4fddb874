/*
 * Inspects the widgets of a window and describes in text where captions do not fit, columns are
 * too narrow, or controls overlap, touch their frame or leave the window. layoutProblems hands the
 * window to a Checker, whose run sends each visible widget to the check for its class, then to the
 * checks of its place, and compares the input controls pairwise at the end. The checks recompute
 * where Qt or the control draws its text and append what they find to one shared list. Geometry is
 * read as it stands, so the window must have its final layout beforehand. saveScreenshot is
 * independent of all this.
 */
#include "support/LayoutCheck.h"

#include "controls/ui/kivA3DButton.h"

#include <QAbstractItemModel>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <cmath>

namespace testing_support {
namespace {

// The control's object names from the window down, with its class where it has no name.
QString nameOf(const QWidget* w, const QWidget* window) {
    // Names are prepended while climbing, so the path reads from the window down, as in
    // window/frame/button.
    QStringList parts;
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                : p->objectName());
        if (p == window)
            break;
    }
    return parts.join(u'/');
}

QString show(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of the control that its ancestors do not clip away, in the window's coordinates.
QRect visiblePart(const QWidget* w, const QWidget* window) {
    // Each step moves the rectangle into the parent's coordinates and cuts it to the parent. A
    // control 100 wide at x 60 in a parent 120 wide keeps 60. The last step cuts it to the window
    // itself; a control clipped away completely gives an empty rectangle.
    QRect r = w->rect();
    for (const QWidget* p = w; p != window && p->parentWidget(); p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
    }
    return r;
}

// Holds one window and the problems found so far. The list is not cleared between runs, so a
// Checker serves for a single run.
class Checker {
public:
    explicit Checker(const QWidget* window) : m_window(window) {}

    // A text drawn at `need` (the control's coordinates) must lie inside `room` (ditto) and inside
    // what the window shows of the control.
    void textInside(const QWidget* w, const QString& text, const QRect& need, const QRect& room) {
        const QRect needInWindow = need.translated(w->mapTo(m_window, QPoint(0, 0)));
        // Both tests are needed: a text can fit its own control while an ancestor cuts that
        // control off.
        if (room.contains(need) && visiblePart(w, m_window).contains(needInWindow))
            return;
        QString shown = text;
        // A line break is written out as two characters to keep each problem on one line.
        shown.replace(u'\n', QStringLiteral("\\n"));
        // The visible part is moved back by the control's position, so all three rectangles in the
        // message share the control's coordinates. Giving arg all strings in one call keeps a %1
        // inside a caption from being taken for a place to fill.
        m_problems << QStringLiteral("%1: text \"%2\" needs %3 but has %4, visible %5")
                          .arg(nameOf(w, m_window), shown, show(need), show(room),
                               show(visiblePart(w, m_window).translated(-w->mapTo(m_window, QPoint(0, 0)))));
    }

    // Follows QLabel's own layout: the contents rectangle, less the margin, less the indent, is
    // the room; the text is then placed in it by the label's alignment and may stick out.
    void label(const QLabel* l) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return;
        QRect room = l->contentsRect();
        const int m = l->margin();
        room.adjust(m, m, -m, -m);
        int indent = l->indent();
        // A negative indent means Qt's default: half the width of an x on a framed label, none on
        // an unframed one.
        if (indent < 0 && l->frameWidth() > 0)
            indent = l->fontMetrics().horizontalAdvance(u'x') / 2;
        if (indent > 0) {
            // The indent applies at the edge the text is aligned to: with 4 and left, vertically
            // centred text, the room loses 4 pixels on the left and nothing else.
            const Qt::Alignment a = l->alignment();
            if (a & Qt::AlignLeft)
                room.setLeft(room.left() + indent);
            if (a & Qt::AlignRight)
                room.setRight(room.right() - indent);
            if (a & Qt::AlignTop)
                room.setTop(room.top() + indent);
            if (a & Qt::AlignBottom)
                room.setBottom(room.bottom() - indent);
        }
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        QRect need;
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            // A document has a margin of its own by default, which would make the text look larger
            // than it is in the label.
            doc.setDocumentMargin(0);
            doc.setHtml(l->text());
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            // Sizes are fractions here; rounding up makes 80.2 need 81 pixels, where a plain cast
            // would lose the rest.
            const QSize size(static_cast<int>(std::ceil(std::max(doc.idealWidth(), doc.size().width()))),
                             static_cast<int>(std::ceil(doc.size().height())));
            need = QStyle::alignedRect(l->layoutDirection(), l->alignment(), size, room);
        } else {
            // With a buddy, an ampersand marks the shortcut letter and is not drawn, so it must
            // not be measured. Without one it is an ordinary character.
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0) |
                              (l->buddy() ? Qt::TextShowMnemonic : 0);
            need = l->fontMetrics().boundingRect(room, flags, l->text());
        }
        textInside(l, l->text(), need, room);
    }

    // The style says where the text goes beside the indicator, which differs between the two kinds
    // of button; the caller names the matching sub-element.
    void checkOrOption(const QAbstractButton* b, QStyle::SubElement contents) {
        if (b->text().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        // Room the style grants beyond the control's edge is of no use, so it is cut to the
        // control.
        const QRect room = b->style()->subElementRect(contents, &opt, b) & b->rect();
        const QRect need = b->fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b->text());
        textInside(b, b->text(), need, room);
    }

    void pushButton(const QPushButton* b) {
        if (b->text().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b) & b->rect();
        // A centred caption that is too wide sticks out on both sides of the room, which
        // textInside then reports.
        const QRect need =
            b->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, b->text());
        textInside(b, b->text(), need, room);
    }

    // Compares sizes instead of placing the text: the size hint already covers icon, caption and
    // the style's spacing. Clipping by ancestors is not looked at here.
    void toolButton(const QToolButton* b) {
        if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        const QSize hint = b->sizeHint();
        if (b->width() < hint.width() || b->height() < hint.height())
            m_problems << QStringLiteral("%1: text \"%2\" needs %3x%4 but has %5x%6")
                              .arg(nameOf(b, m_window), b->text())
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(b->width())
                              .arg(b->height());
    }

    // The 3-D button prints its caption on one line, centred, inside its edge.
    void button3D(const kivA3DButton* b) {
        if (b->Caption().isEmpty() || !b->ShowAsButton())
            return;
        const QFontMetrics fm(b->font());
        const int width = fm.horizontalAdvance(b->Caption());
        // Floor also rounds a negative start outwards: a caption of 61 in a button of 50 starts at
        // -5.5 and becomes -6, where a cast would give -5 and hide half a pixel.
        const QRect need(static_cast<int>(std::floor((b->width() - width) / 2.0)),
                         static_cast<int>(std::floor((b->height() - fm.height()) / 2.0)), width, fm.height());
        const int edge = b->Borders() ? 2 : 0;
        textInside(b, b->Caption(), need, b->rect().adjusted(edge, edge, -edge, -edge));
        // The face's picture (and each picture of its animation) is drawn under the caption.
        QList<QPixmap> pictures = b->Imagelist();
        pictures << b->Picture();
        for (const QPixmap& picture : pictures) {
            // The bounds are in the picture's coordinates and are compared with the caption as
            // they are, so the picture counts as drawn unscaled from the button's top left corner.
            const QRect drawn = opaqueBounds(picture);
            // Two pixels apart at least, so that the caption does not seem to touch it.
            if (drawn.intersects(need.adjusted(-2, -2, 2, 2))) {
                m_problems << QStringLiteral("%1: caption \"%2\" at %3 lies on its picture at %4")
                                  .arg(nameOf(b, m_window), b->Caption(), show(need), show(drawn));
                // One report per button is enough; the pictures of an animation would repeat it.
                break;
            }
        }
    }

    // Where a picture is not see-through.
    static QRect opaqueBounds(const QPixmap& picture) {
        // In this format each pixel is one QRgb with its alpha. A picture without transparency
        // becomes opaque throughout, and a null picture has no rows, so its bounds stay empty and
        // meet no caption.
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) > 0)
                    bounds |= QRect(x, y, 1, 1);
        }
        return bounds;
    }

    // QGroupBox keeps its own initStyleOption protected, so the option is rebuilt from public
    // getters. The style places title and contents by these fields; a title left out here would
    // shift the contents rectangle that insideFrame relies on.
    static QStyleOptionGroupBox frameOption(const QGroupBox* g) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame;
        if (!g->title().isEmpty())
            opt.subControls |= QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        return opt;
    }

    void frameTitle(const QGroupBox* g) {
        if (g->title().isEmpty())
            return;
        const QStyleOptionGroupBox opt = frameOption(g);
        const QRect need = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title sits on the frame's line, outside the contents, so its room is the whole group
        // box.
        textInside(g, g->title(), need, g->rect());
    }

    // What a frame shows of a control inside it stays off the frame's line and title.
    void insideFrame(const QWidget* w, const QGroupBox* g) {
        const QStyleOptionGroupBox opt = frameOption(g);
        const QRect inside =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g);
        // The geometry of a direct child is already in the frame's coordinates. What the frame
        // clips away does not count, and a child clipped away completely is passed over.
        const QRect shown = w->geometry() & g->rect();
        if (!shown.isEmpty() && !inside.contains(shown))
            m_problems << QStringLiteral("%1 at %2 lies on its frame's line or title; inside is %3")
                              .arg(nameOf(w, m_window), show(shown), show(inside));
    }

    // Expects a column to show its whole title and its widest entry, the latter up to half the
    // width of the list.
    void columns(const QAbstractItemView* view, const QHeaderView* header) {
        const QAbstractItemModel* model = view->model();
        if (!model || !header || header->isHidden())
            return;
        const int margin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int halfList = view->viewport()->width() / 2;
        for (int col = 0; col < header->count(); ++col) {
            if (header->isSectionHidden(col))
                continue;
            const int width = header->sectionSize(col);
            const QString title = model->headerData(col, Qt::Horizontal).toString();
            const int headerNeed = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
            // One very long entry must not demand the whole list: with 400 pixels in view and an
            // entry of 600, a column of 200 will do. The message still gives the full 600.
            const int entryNeed = std::min(view->sizeHintForColumn(col), halfList);
            if (width < headerNeed || width < entryNeed)
                m_problems << QStringLiteral("%1: column %2 \"%3\" is %4 px wide; its header needs %5, its "
                                             "widest entry %6")
                                  .arg(nameOf(view, m_window))
                                  .arg(col)
                                  .arg(title)
                                  .arg(width)
                                  .arg(headerNeed)
                                  .arg(view->sizeHintForColumn(col));
        }
    }

    static bool isInput(const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
               qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
               qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               qobject_cast<const kivA3DButton*>(w) || w->inherits("SliderPic");
    }

    // An input control of its own: not a part of another one (a combo box's text field, a list's
    // scroll bar, a spin box's editor).
    bool isOwnInput(const QWidget* w) const {
        if (!isInput(w))
            return false;
        // The climb stops before the window, so a window that is itself a scroll area does not
        // rule out its own controls.
        for (const QWidget* p = w->parentWidget(); p && p != m_window; p = p->parentWidget())
            if (isInput(p) || p->inherits("QAbstractScrollArea"))
                return false;
        return true;
    }

    // A control lies wholly inside its window: what leaves the window's edge is cut off for the user.
    // Inside a scroll area the contents scroll, inside another control they are its parts, and what
    // a box clips away of its children the text checks see.
    void insideWindow(const QWidget* w) {
        QRect placed = w->rect();
        for (const QWidget* p = w; p != m_window; p = p->parentWidget()) {
            if (p != w && (p->inherits("QAbstractScrollArea") || isInput(p)))
                return;
            placed.translate(p->pos());
            // Boxes in between clip the control, but the window must not: its edge is what is
            // tested. At x 280 and 50 wide in a window of 300, the control must still reach 329
            // here, where visiblePart would cut it to 20 pixels.
            if (p->parentWidget() != m_window)
                placed &= p->parentWidget()->rect();
        }
        if (!placed.isEmpty() && !m_window->rect().contains(placed))
            m_problems << QStringLiteral("%1 at %2 leaves its window %3")
                              .arg(nameOf(w, m_window), show(placed), show(m_window->rect()));
    }

    void overlaps(const QList<const QWidget*>& inputs) {
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            // Starting at i + 1 reports a pair once and never compares a control with itself.
            // Neighbours that merely touch, such as 0 to 49 and 50 to 99, share no pixel and pass.
            for (qsizetype j = i + 1; j < inputs.size(); ++j) {
                const QRect common = visiblePart(inputs[i], m_window) & visiblePart(inputs[j], m_window);
                if (!common.isEmpty())
                    m_problems << QStringLiteral("%1 and %2 lie on each other at %3")
                                      .arg(nameOf(inputs[i], m_window), nameOf(inputs[j], m_window),
                                           show(common));
            }
        }
    }

    QStringList run() {
        QList<const QWidget*> inputs;
        const QList<QWidget*> all = m_window->findChildren<QWidget*>();
        for (const QWidget* w : all) {
            // Dialogs that are children of the window are windows of their own and are left out.
            // isVisibleTo asks whether the widget would show along with the window, so the window
            // itself need not be on the screen.
            if (w->window() != m_window || !w->isVisibleTo(m_window))
                continue;
            if (auto* l = qobject_cast<const QLabel*>(w))
                label(l);
            else if (auto* c = qobject_cast<const QCheckBox*>(w))
                checkOrOption(c, QStyle::SE_CheckBoxContents);
            else if (auto* r = qobject_cast<const QRadioButton*>(w))
                checkOrOption(r, QStyle::SE_RadioButtonContents);
            else if (auto* p = qobject_cast<const QPushButton*>(w))
                pushButton(p);
            else if (auto* t = qobject_cast<const QToolButton*>(w))
                toolButton(t);
            else if (auto* b = qobject_cast<const kivA3DButton*>(w))
                button3D(b);
            else if (auto* g = qobject_cast<const QGroupBox*>(w))
                frameTitle(g);
            // Separate from the chain above, since the checks from here on apply in addition to
            // the one for the widget's text.
            if (auto* tree = qobject_cast<const QTreeView*>(w))
                columns(tree, tree->header());
            else if (auto* table = qobject_cast<const QTableView*>(w))
                columns(table, table->horizontalHeader());
            if (auto* frame = qobject_cast<const QGroupBox*>(w->parentWidget()))
                insideFrame(w, frame);
            if (isOwnInput(w))
                inputs << w;
            insideWindow(w);
        }
        // Has to wait until the loop has gathered all the inputs.
        overlaps(inputs);
        return m_problems;
    }

private:
    // Not owned; it has to outlive the Checker.
    const QWidget* m_window;
    QStringList m_problems;
};

} // namespace

QStringList layoutProblems(const QWidget* window) {
    // A fresh Checker for each call starts with an empty list, so an empty result means that no
    // check objected.
    return Checker(window).run();
}

void saveScreenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("MIROVANT_SCREENSHOTS");
    // Without the variable nothing is written. mkpath creates missing parent folders too and
    // succeeds when the folder already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    // grab renders the widget into a pixmap by itself, so other windows lying over it do not show
    // in the picture.
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace testing_support
