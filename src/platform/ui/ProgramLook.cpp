#include "platform/ui/ProgramLook.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {
namespace {

// The desktop's style with frames titled on their line.
class FrameTitleStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        const auto* box = ownFrame(control, option);
        if (!box)
            return r;
        if (part == SC_GroupBoxLabel)
            return titleRect(box, widget);
        if (part != SC_GroupBoxFrame && part != SC_GroupBoxContents)
            return r;
        r = box->rect;
        const int line = lineTop(box, widget);
        if (part == SC_GroupBoxFrame)
            return r.adjusted(0, line, 0, 0);
        // Inside the line, and below the title where there is one.
        const int top = box->text.isEmpty() ? line + 1 : titleRect(box, widget).bottom() + 1;
        return r.adjusted(1, top, -1, -1);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = ownFrame(control, option);
        if (!box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect title = titleRect(box, widget);
        if (box->subControls & SC_GroupBoxFrame) {
            painter->save();
            // The line leaves a gap for the title.
            QRegion outside(box->rect);
            if (!box->text.isEmpty())
                outside -= title.adjusted(-2, 0, 2, 0);
            painter->setClipRegion(outside);
            const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
            if (!(box->features & QStyleOptionFrame::Flat)) {
                painter->setPen(box->palette.color(QPalette::Mid));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(frame.adjusted(0, 0, -1, -1));
            } else {
                painter->setPen(box->palette.color(QPalette::Mid));
                painter->drawLine(frame.topLeft(), frame.topRight());
            }
            painter->restore();
        }
        if (!box->text.isEmpty() && (box->subControls & SC_GroupBoxLabel)) {
            int alignment = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
                alignment |= Qt::TextHideMnemonic;
            proxy()->drawItemText(painter, title, alignment, box->palette, box->state & State_Enabled,
                                  box->text, QPalette::WindowText);
        }
    }

private:
    // A frame without a check box: the program's frames. Others keep the desktop's look.
    static const QStyleOptionGroupBox* ownFrame(ComplexControl control, const QStyleOptionComplex* option) {
        if (control != CC_GroupBox)
            return nullptr;
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        return box && !(box->subControls & SC_GroupBoxCheckBox) ? box : nullptr;
    }
    // The desktop style's title, set in from the frame's corner by half a line when it starts there.
    QRect titleRect(const QStyleOptionGroupBox* box, const QWidget* widget) const {
        QRect title = QProxyStyle::subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        if (title.left() - box->rect.left() < box->fontMetrics.height() / 2)
            title.moveLeft(box->rect.left() + box->fontMetrics.height() / 2);
        return title;
    }
    // The line runs through the middle of the title, or along the top of an untitled frame.
    int lineTop(const QStyleOptionGroupBox* box, const QWidget* widget) const {
        if (box->text.isEmpty())
            return 0;
        return titleRect(box, widget).center().y() - box->rect.top();
    }
};

} // namespace

QFont programFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    // Where the family is missing, fontconfig's nearest Arial-like face takes its place.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void setProgramLook() {
    QApplication::setFont(programFont());
    // The application owns the style from here on.
    QApplication::setStyle(new FrameTitleStyle(QApplication::style()->name()));
}

} // namespace platform
