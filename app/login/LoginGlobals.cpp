/*
 * Holds the login values shared by the whole process and a fixed table of version texts looked up
 * by name.
 */
#include "app/login/LoginGlobals.h"

#include <QHash>

namespace orvia {

LoginGlobals& loginGlobals()
{
    // Created at the first call and returned by reference, so changes are seen by later callers.
    static LoginGlobals globals;
    return globals;
}

QString GetVersionValue(const QString& name)
{
    static const QHash<QString, QString> values{
        {QStringLiteral("FileVersion"), QStringLiteral("11.2013.427.5853")},
        {QStringLiteral("ProductName"), QStringLiteral("Orvia ERPⅡ")},
        {QStringLiteral("服务端版本号"), QStringLiteral("0.0.0.10")},
        {QStringLiteral("R7菜单版本号"), QStringLiteral("17")},
        {QStringLiteral("ORV菜单版本号"), QStringLiteral("17")},
        {QStringLiteral("OA菜单版本号"), QStringLiteral("6")},
        {QStringLiteral("PRODEDITION"), QStringLiteral("ORV")},
        {QStringLiteral("SinglePC"), QString()},
        {QStringLiteral("VQPrdNo"), QString()},
    };
    // An unknown name gives an empty text, not an error.
    return values.value(name);
}

} // namespace orvia
