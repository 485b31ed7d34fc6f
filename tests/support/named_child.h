// Named: a window's widget, menu or action found by its object name, as a user finds it by its
// place; a test that asks for a name the window does not have ends there.
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace porvel::testing {

template <class T>
T* Named(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

}  // namespace porvel::testing
