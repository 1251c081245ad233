#pragma once
// Controls that draw themselves tell assistive tools what they are through an accessible interface
// of their own. Qt asks its factories for an interface for every object, by each class name from the
// object's own up to QObject: a factory answering for a control's own class comes before Qt's
// interface for the class it derives from.
#include <QAccessible>
#include <QObject>
#include <QString>

namespace qorv {

// Installs, the first time it is called for W, the factory that gives each W the interface Make
// returns for it; a null one leaves the W to the interface of the class it derives from.
template <class W, QAccessibleInterface *(*Make)(W &)>
void InstallAccessibleFactory()
{
    static const bool installed = (QAccessible::installFactory([](const QString &ClassName, QObject *Object) {
                                       auto *control = ClassName == QLatin1String(W::staticMetaObject.className())
                                                           ? qobject_cast<W *>(Object)
                                                           : nullptr;
                                       return control ? Make(*control) : static_cast<QAccessibleInterface *>(nullptr);
                                   }),
                                   true);
    Q_UNUSED(installed);
}

} // namespace qorv
