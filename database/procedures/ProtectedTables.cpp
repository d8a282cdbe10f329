#include "database/procedures/ProtectedTables.h"

namespace orvia::procedures {

QString bareTableName(const QString& table)
{
    QString name = table.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) name = name.mid(dot + 1);
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    if (name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    return name.toLower();
}

const QSet<QString>& secretTables()
{
    static const QSet<QString> names{QStringLiteral("taq005_verifier"), QStringLiteral("donerequest")};
    return names;
}

const QSet<QString>& procedureOnlyTables()
{
    static const QSet<QString> names{QStringLiteral("taq005_verifier"), QStringLiteral("taq005"),
                                     QStringLiteral("taq001"),          QStringLiteral("taw003"),
                                     QStringLiteral("taw004"),
                                     QStringLiteral("taq010"),          QStringLiteral("tas060"),
                                     QStringLiteral("tas060_ended"),    QStringLiteral("numbercounter"),
                                     QStringLiteral("taw021"),          QStringLiteral("taw022"),
                                     QStringLiteral("taw025"),          QStringLiteral("tas034"),
                                     QStringLiteral("stockledger"),     QStringLiteral("donerequest")};
    return names;
}

bool isSecretTable(const QString& table) { return secretTables().contains(bareTableName(table)); }
bool isProcedureOnlyTable(const QString& table) { return procedureOnlyTables().contains(bareTableName(table)); }

} // namespace orvia::procedures
