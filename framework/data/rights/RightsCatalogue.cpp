/*
 * Checks names from configuration before they are put into SQL text. Each route starts at
 * identifier(), which trims the name and demands a plain word; column() then looks it up in one
 * set over the whole account set, while table() and columnOf() ask the schema and return its
 * spelling. A failure ends in refuse(), which throws and never returns, so code after a check may
 * use the pointer or name without testing again.
 */
#include "framework/data/rights/RightsCatalogue.h"

#include "database/schema/Schema.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>
#include <QSet>

namespace orvia::RightsCatalogue {

namespace {

[[noreturn]] void refuse(const QString& what, const QString& name, const QString& context)
{
    throw EDatabaseError(QStringLiteral("%1中的%2“%3”不存在或无效。")
                             .arg(context.isEmpty() ? QStringLiteral("权限条件") : context, what, name));
}

const QSet<QString>& allColumns()
{
    // Built on first use and kept until the program ends, in lower case because lookups ignore
    // case.
    static const QSet<QString> names = [] {
        QSet<QString> out;
        for (const schema::Table& t : schema::Schema::accountSet().tables())
            for (const schema::Column& c : t.columns) out.insert(c.name.toLower());
        return out;
    }();
    return names;
}

} // namespace

QString identifier(const QString& name, const QString& context)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString n = name.trimmed();
    if (!plain.match(n).hasMatch()) refuse(QStringLiteral("名称"), name, context);
    return n;
}

QString column(const QString& name, const QString& context)
{
    const QString n = identifier(name, context);
    if (!allColumns().contains(n.toLower())) refuse(QStringLiteral("字段"), name, context);
    return n;
}

QString table(const QString& name, const QString& context)
{
    const schema::Table* t = schema::Schema::accountSet().table(identifier(name, context));
    if (!t) refuse(QStringLiteral("表"), name, context);
    return t->name;
}

QString columnOf(const QString& tableName, const QString& columnName, const QString& context)
{
    // table() has already raised for an unknown name, so t is not null here.
    const schema::Table* t = schema::Schema::accountSet().table(table(tableName, context));
    const schema::Column* c = t->column(identifier(columnName, context));
    if (!c) refuse(QStringLiteral("字段"), tableName.trimmed() + u'.' + columnName.trimmed(), context);
    return c->name;
}

} // namespace orvia::RightsCatalogue
