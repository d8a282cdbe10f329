#include "services/dataserver/TablePolicy.h"

#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlTranslator.h"

namespace orvia::dataserver {

namespace {

QString bareName(const QString& table)
{
    // "dbo.TAQ001" and "[TAQ001]" name the same table as "taq001".
    QString name = table.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) name = name.mid(dot + 1);
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    if (name.startsWith(u'"') && name.endsWith(u'"')) name = name.mid(1, name.size() - 2);
    return name.toLower();
}

[[noreturn]] void refuse(const QString& table)
{
    throw EDatabaseError(QStringLiteral("不允许直接读取或修改受保护的表“%1”，请通过系统功能操作。").arg(table));
}

} // namespace

TablePolicy::TablePolicy()
    : m_secret{QStringLiteral("taq005_verifier")},
      m_protected{QStringLiteral("taq005_verifier"), QStringLiteral("taq001"),       QStringLiteral("taq010"),
                  QStringLiteral("tas060"),          QStringLiteral("tas060_ended"), QStringLiteral("numbercounter"),
                  QStringLiteral("taw021"),          QStringLiteral("taw022"),       QStringLiteral("taw025"),
                  QStringLiteral("tas034"),          QStringLiteral("stockledger")}
{
}

void TablePolicy::check(const QString& clientSql, const sql::SqlTranslator& translator) const
{
    const sql::TableUse use = translator.tableUse(clientSql);
    for (const QString& t : use.read)
        if (m_secret.contains(bareName(t))) refuse(t);
    for (const QString& t : use.written)
        if (m_protected.contains(bareName(t))) refuse(t);
}

void TablePolicy::checkWrite(const QString& table) const
{
    if (m_protected.contains(bareName(table))) refuse(table);
}

} // namespace orvia::dataserver
