#include "core/ui/TranslateForm.h"

#include "core/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMetaProperty>
#include <QSet>
#include <QWidget>

namespace modTools {
namespace {

// The text number in a control's name: the last four characters, when the first of them is "_", give
// the number their other three begin with. -1 when the name carries none.
int textNumberOfName(const QString& name) {
    const QString last = name.right(4);
    if (!last.startsWith(u'_'))
        return -1;
    int number = 0;
    for (const QChar c : last.mid(1)) {
        if (c < u'0' || c > u'9')
            break;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// Our own controls (the 3-D button) show their caption through a "Caption" property.
bool setCaptionProperty(QObject* object, const QString& text) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty("Caption");
    if (index < 0 || !meta->property(index).isWritable())
        return false;
    object->setProperty("Caption", text);
    return true;
}

// Gives one control its caption; controls that have none are left as they are.
void setCaption(QObject* object, const QString& text) {
    if (setCaptionProperty(object, text))
        return;
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(object)) {
        menu->setTitle(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(object)) {
        box->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(object)) {
        // A label that shows a picture is a picture holder, not a caption.
        if (label->pixmap().isNull() && !label->movie())
            label->setText(text);
    }
}

// Every control of the window once: its widgets and other objects, and the actions of its widgets,
// which may belong to no widget of the window. Another window parented to this one (a dialog it
// owns) has controls of its own and is left to its own translation; menus, though shown as popups,
// belong to the window.
void collect(QObject* object, QList<QObject*>& controls, QSet<QObject*>& seen) {
    auto add = [&](QObject* o) {
        if (o && !seen.contains(o)) {
            seen.insert(o);
            controls.append(o);
        }
    };
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        const QList<QAction*> actions = widget->actions();
        for (QAction* action : actions)
            add(action);
    }
    const QObjectList children = object->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            continue;
        add(child);
        collect(child, controls, seen);
    }
}

QList<QObject*> controlsOf(QWidget* window) {
    QList<QObject*> controls;
    QSet<QObject*> seen{window};
    collect(window, controls, seen);
    return controls;
}

} // namespace

void TranslateForm(QWidget* window, int captionNumber) {
    if (!window)
        return;
    const QList<QObject*> controls = controlsOf(window);
    for (QObject* control : controls) {
        const int number = textNumberOfName(control->objectName());
        if (number < 0)
            continue;
        QString text = GetLangText(number);
        text.replace(u'~', u' ');
        setCaption(control, text);
    }
    if (captionNumber > 0)
        window->setWindowTitle(GetLangText(captionNumber));
}

} // namespace modTools
