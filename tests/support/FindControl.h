#pragma once
// Finding a window's control the way the program names it: by its objectName, anywhere below a root
// object. Windows keep their controls private, so this is how a test reaches them. A name that is
// missing, names a control of another type, or is used by two controls fails the test at the caller's
// line and throws, so the test stops there instead of crashing on a null pointer.
#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <source_location>
#include <stdexcept>
#include <string>

namespace testing_support {

namespace detail {

[[noreturn]] inline void controlMissing(const QObject* root, const std::string& what,
                                        const std::source_location& where) {
    const std::string rootName = root ? root->objectName().toStdString() : std::string("(null)");
    const std::string message = what + " under \"" + rootName + "\"";
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message;
    throw std::runtime_error(message);
}

} // namespace detail

// The one control of type T named name below root.
template <class T>
T* control(const QObject* root, const char* name,
           std::source_location where = std::source_location::current()) {
    const QList<T*> found = root ? root->findChildren<T*>(QString::fromLatin1(name)) : QList<T*>();
    if (found.size() != 1)
        detail::controlMissing(root,
                               (found.isEmpty() ? "no " : "more than one ") +
                                   std::string(T::staticMetaObject.className()) + " named \"" + name + "\"",
                               where);
    return found.front();
}
template <class T>
T* control(const QObject& root, const char* name,
           std::source_location where = std::source_location::current()) {
    return control<T>(&root, name, where);
}

// A member of a control array: the control of that name whose "Index" property is index.
template <class T>
T* controlAt(const QObject& root, const char* name, int index,
             std::source_location where = std::source_location::current()) {
    const QList<T*> found = root.findChildren<T*>(QString::fromLatin1(name));
    for (T* c : found)
        if (c->property("Index") == QVariant(index))
            return c;
    detail::controlMissing(&root,
                           "no " + std::string(T::staticMetaObject.className()) + " named \"" + name +
                               "\" with index " + std::to_string(index),
                           where);
}

} // namespace testing_support
