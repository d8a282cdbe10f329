/*
 * Turns a dispatch code into the SELECT text behind a lookup list. Text goes to Find, which takes
 * the row from findRow and, if the row names fill tokens, has fillValue turn each into a value and
 * format put the values into the placeholders. A second table, of listed keys with their owners,
 * supplies no SQL. It only tells a known key without a text from an unknown one. Nothing here runs
 * a query or keeps state between calls, so the caller's values alone decide the result.
 */
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"

#include <optional>
#include "domain/switches/StartSwitches.h"
#include "database/schema/ModuleDeclarations.h"

namespace orvia {

namespace {

// Fill tokens, in placeholder order: S stopped objects, P product, E the
// operator's employee, K expense kinds, Fn function flag n, On whether the
// enabled objects hold 'n' (with its quotes), TAF081 the project-type rule.
struct CatalogueRow {
    const char* key;
    const char* text;
    // Tokens are separated by spaces. An empty string means the text is used as it stands, so a
    // "%" in such a row must not be doubled.
    const char* fills;
};

const CatalogueRow Rows[] = {
#include "framework/data/datamodules/CodeTableRows.inc"
};

struct ListedKey {
    const char* key;
    // Empty for a key that no module owns; Text then words its message with a general term
    // instead.
    const char* owner;
};

const ListedKey Listed[] = {
#include "framework/data/datamodules/CodeTableKeys.inc"
};

// Keys are compared byte for byte, so case matters here as it does in findRow.
const ListedKey* findListed(const QString& key)
{
    const QByteArray k = key.toUtf8();
    for (const ListedKey& l : Listed)
        if (k == l.key) return &l;
    return nullptr;
}

// Calling an empty std::function throws, so its presence is tested first and its absence reads as
// "not in use".
bool inUse(const TCatalogueValues& v, int function) { return v.IsFunctionInUse && v.IsFunctionInUse(function); }
QString flagText(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

// The one-letter tokens are tested before the prefixes, and a token of no known form gives an
// empty text. For example "F123" asks for function 123, and "O4000" looks for '4000' with its
// quotes, so that an entry '14000' does not match.
QString fillValue(const QString& token, const TCatalogueValues& v)
{
    // A blank list becomes -1, so the placeholder is never filled with nothing.
    if (token == u'S') return v.StoppedObjects.trimmed().isEmpty() ? QStringLiteral("-1") : v.StoppedObjects;
    if (token == u'P') return v.ProductNoList;
    // Placed inside quotes by the text itself.
    if (token == u'E') return sql::doubledQuotes(v.HandlerNo);
    if (token == u'K') return TCodeTableCatalogue::GetExpenseKindList(v);
    if (token.startsWith(u'F')) return flagText(inUse(v, token.mid(1).toInt()));
    if (token.startsWith(u'O')) return flagText(v.EnabledObjects.contains(sql::quotedLiteral(token.mid(1))));
    return {};
}

// Ordinary "%s" formatting: "%s" and "%S" take the next value, "%%" is "%".
QString format(const char* text, const QStringList& values)
{
    const QString t = QString::fromUtf8(text);
    QString out;
    out.reserve(t.size() + 64);
    // Counts the "%s" placeholders met so far; "%%" does not use up a value.
    int next = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'%' && i + 1 < t.size()) {
            const QChar c = t[i + 1];
            if (c == u'%') { out += u'%'; ++i; continue; }
            // value() gives an empty string past the end of the list, so a row with too few tokens
            // loses text rather than failing. Inserted values are not scanned again, so a "%"
            // inside one stays. With the value 5, "LIKE '%%%s'" becomes "LIKE '%5'".
            if (c == u's' || c == u'S') { out += values.value(next++); ++i; continue; }
        }
        // A "%" before another character, or at the very end, is copied unchanged.
        out += t[i];
    }
    return out;
}

// The catalogue's own rows first, then the texts the modules declare.
std::optional<CatalogueRow> findRow(const QString& key)
{
    const QByteArray k = key.toUtf8();
    for (const CatalogueRow& r : Rows)
        if (k == r.key) return r;
    if (const schema::DeclaredCatalogueText* t = schema::findDeclaredCatalogueText(key)) return CatalogueRow{t->key, t->text, t->fills};
    return std::nullopt;
}

} // namespace

// The first kind needs no function, so the list is never empty and can stand inside IN (...). With
// both functions in use it is 'FYZC','JTZC','ZCZC'.
QString TCodeTableCatalogue::GetExpenseKindList(const TCatalogueValues& values)
{
    QString s = QStringLiteral("'FYZC'");
    if (inUse(values, 123)) s += QStringLiteral(",'JTZC'");
    if (inUse(values, 61)) s += QStringLiteral(",'ZCZC'");
    return s;
}

QString TCodeTableCatalogue::GetChargeSubjectTreeSql(const TCatalogueValues& values, bool onlyInUse)
{
    // The root rows carry the kind codes as NodeNo, which is what lets a subject without a parent
    // hang under its PayoutType.
    QString sql = QStringLiteral("SELECT 'FYZC' AS NodeNo,'当期费用支出' AS NodeName,NULL AS ParentNo,'/FYZC/' AS NoPath,1 AS ListSn");
    if (inUse(values, 123)) sql += QStringLiteral(" UNION ALL SELECT 'JTZC','计提冲销支出',NULL,'/JTZC/',2");
    if (inUse(values, 61)) sql += QStringLiteral(" UNION ALL SELECT 'ZCZC','资产性支出',NULL,'/ZCZC/',3");
    // The same kind list limits the subjects, so no subject appears whose root was left out. A
    // subject of kind FYZC with NoPath "/01/" gets the path "/FYZC/01/".
    sql += QStringLiteral(" UNION ALL SELECT ChargeSubjectNo,ChargeSubjectName,(CASE WHEN ISNULL(ParentNo,'')='' THEN PayoutType "
                          "ELSE ParentNo END),'/'+PayoutType+NoPath,ListSn FROM TAC001 WHERE PayoutType IN (%1)")
               .arg(GetExpenseKindList(values));
    // The condition joins the WHERE of the last SELECT only; the root rows stay whatever the state
    // of their subjects.
    if (onlyInUse) sql += QStringLiteral(" and StopUseState=1 ");
    return sql;
}

QString TCodeTableCatalogue::GetExpenseSubjectSQL(const TCatalogueValues& values)
{
    QString sql;
    Find(QStringLiteral("TAC001_8"), values, sql);
    return sql;
}

bool TCodeTableCatalogue::Find(const QString& key, const TCatalogueValues& values, QString& sql)
{
    const std::optional<CatalogueRow> row = findRow(key);
    if (!row) return false;
    const QString fills = QString::fromLatin1(row->fills);
    // This rule adds a condition at the end instead of filling placeholders, so the row's outer
    // query must end before its WHERE. With only 5101 enabled the types are 'C','B','D'; with
    // neither object only 'C' remains.
    if (fills == QLatin1String("TAF081")) {
        // Projects of every type with both objects in use, else of the types they allow.
        const bool all = values.EnabledObjects.contains(QLatin1String("4000"))
                         && values.EnabledObjects.contains(QLatin1String("5101"));
        if (all) {
            sql = QString::fromUtf8(row->text);
            return true;
        }
        QString types = QStringLiteral("'C'");
        if (values.EnabledObjects.contains(QLatin1String("4000"))) types += QStringLiteral(",'A'");
        if (values.EnabledObjects.contains(QLatin1String("5101"))) types += QStringLiteral(",'B','D'");
        sql = QString::fromUtf8(row->text) + QStringLiteral(" WHERE dbo.TDF005.ProjTypeNo IN (") + types + u')';
        return true;
    }
    if (fills.isEmpty()) {
        sql = QString::fromUtf8(row->text);
        return true;
    }
    QStringList filled;
    // Values are taken in token order, so a value needed at two places must have its token listed
    // twice.
    for (const QString& token : fills.split(u' ', Qt::SkipEmptyParts)) filled << fillValue(token, values);
    sql = format(row->text, filled);
    return true;
}

QString TCodeTableCatalogue::Text(const QString& key, const TCatalogueValues& values)
{
    QString sql;
    if (Find(key, values, sql)) return sql;
    // Reached only when there is no text: a listed key is reported with its owner, another key as
    // unknown.
    if (const ListedKey* listed = findListed(key)) {
        const QString owner = QString::fromLatin1(listed->owner);
        throw EDatabaseError(QStringLiteral("代码表“%1”还没有查询语句（它的表属于%2模块）")
                                 .arg(key, owner.isEmpty() ? QStringLiteral("其他") : owner));
    }
    throw EDatabaseError(QStringLiteral("代码表目录中没有代码“%1”").arg(key));
}

QStringList TCodeTableCatalogue::AllKeys()
{
    QStringList out;
    for (const ListedKey& l : Listed) out << QString::fromUtf8(l.key);
    return out;
}

// findRow also sees the modules' declarations, so a key leaves this list as soon as a module
// declares its text.
QStringList TCodeTableCatalogue::PendingKeys()
{
    QStringList out;
    for (const ListedKey& l : Listed)
        if (!findRow(QString::fromUtf8(l.key))) out << QString::fromUtf8(l.key);
    return out;
}

QString TCodeTableCatalogue::OwnerOf(const QString& key)
{
    const ListedKey* listed = findListed(key);
    return listed ? QString::fromLatin1(listed->owner) : QString();
}

// A key held by both sources is listed once, at its catalogue position, which matches findRow's
// preference for the catalogue's own row.
QStringList TCodeTableCatalogue::Keys()
{
    QStringList out;
    for (const CatalogueRow& r : Rows) out << QString::fromUtf8(r.key);
    for (const schema::ModuleDeclaration* d : schema::moduleDeclarations())
        for (const schema::DeclaredCatalogueText& t : d->catalogueTexts)
            if (!out.contains(QString::fromUtf8(t.key))) out << QString::fromUtf8(t.key);
    return out;
}

} // namespace orvia
