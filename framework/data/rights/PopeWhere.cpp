/*
 * Builds the SQL condition that holds rows to an operator's data rights. BuildPopeCondition takes
 * pairs of key and columns from the field map, asks GetPopeListText for the values allowed under
 * each key, and adds the restriction rows of the object and handle through addFieldRestrictions;
 * Terms joins them with AND in one TSqlCondition. Values go in through value and valueList,
 * whereas table and column names become part of the text after passing through RightsCatalogue. A
 * missing module, a missing login and an invalid comparison or date raise an exception instead of
 * dropping the restriction.
 */
#include "framework/data/rights/PopeWhere.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/rights/RightsCatalogue.h"
#include "domain/rights/BillKindFields.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

#include <memory>

namespace orvia {

namespace {

const QString StartKey = QStringLiteral("OperateSDT");
const QString EndKey = QStringLiteral("OperateEDT");

TvqDM& moduleOr(TvqDM* dm)
{
    TvqDM* m = dm ? dm : TvqDM::Instance();
    if (!m) throw EDatabaseError(QStringLiteral("没有数据模块，无法读取操作员的数据权限。"));
    return *m;
}

// The permission object of the login: the module's own for 0, else one made
// for that operator on the module's main connection.
class PermissionFor {
public:
    // 0 and the login the module already holds share its permission object; another id gets one
    // owned here, so the pointer is good only while this object lives.
    PermissionFor(TvqDM& dm, int loginId)
    {
        if (loginId == 0 || (dm.Permission && dm.Permission->LoginInfo.LoginID == loginId)) {
            if (!dm.Permission) throw EDatabaseError(QStringLiteral("操作员尚未登录，无法读取数据权限。"));
            m_permission = dm.Permission.get();
            return;
        }
        m_own = std::make_unique<TPermission>(&dm.DBConn);
        m_own->LoginInfo.LoginID = loginId;
        m_permission = m_own.get();
    }
    TPermission& operator*() const { return *m_permission; }
    TPermission* operator->() const { return m_permission; }

private:
    std::unique_ptr<TPermission> m_own;
    TPermission* m_permission = nullptr;
};

// Trims items and drops blank ones, so a lone comma gives an empty list although the text is not
// blank; callers check for that.
QStringList splitList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

DateTime dateOf(const QString& text)
{
    DateTime d;
    if (!DateTime::tryParse(text.trimmed(), d))
        throw EConvertError(QStringLiteral("“%1”不是有效的日期。").arg(text));
    // The time of day is dropped, so an end limit stored with a time still covers its whole day
    // once BuildPopeCondition adds one day.
    return DateTime::fromQDate(d.date());
}

// Joins terms with " AND ".
class Terms {
public:
    explicit Terms(TSqlCondition& out) : m_out(out) {}
    // Call this once per term and append a complete term right after: from the second call on, AND
    // is written before the term exists. Three terms read a AND b AND c.
    TSqlCondition& next()
    {
        if (m_count++) m_out.sql(QStringLiteral(" AND "));
        return m_out;
    }
    int count() const { return m_count; }

private:
    TSqlCondition& m_out;
    int m_count = 0;
};

// The restriction rows give date values wrapped in quotes; the value is what
// lies between them.
QString unquoted(const QString& stored, const QString& fieldType)
{
    const QString t = stored.trimmed();
    // Quotes come off only for type D and only as a pair, so a lone quote stays; other values are
    // returned untrimmed.
    if (fieldType.compare(u"D", Qt::CaseInsensitive) == 0 && t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
        return t.mid(1, t.size() - 2);
    return stored;
}

// The comparison of a restriction row, from the few the operator table holds.
QString comparison(const QString& logicOpr)
{
    // simplified collapses inner blanks, so "not   like" is looked up as NOT LIKE. The result
    // becomes part of the SQL text, which is why anything outside the set throws.
    const QString op = logicOpr.simplified().toUpper();
    static const QSet<QString> allowed{QStringLiteral("="),        QStringLiteral("<>"),     QStringLiteral("!="),
                                       QStringLiteral("<"),        QStringLiteral("<="),     QStringLiteral(">"),
                                       QStringLiteral(">="),       QStringLiteral("LIKE"),   QStringLiteral("NOT LIKE"),
                                       QStringLiteral("IN"),       QStringLiteral("NOT IN")};
    if (!allowed.contains(op)) throw EDatabaseError(QStringLiteral("权限条件的比较符“%1”无效。").arg(logicOpr));
    return op;
}

void addPlainRestriction(Terms& terms, const QString& field, const QString& logicOpr, const QString& stored,
                         const QString& fieldType)
{
    const QString column = RightsCatalogue::column(field);
    const QString op = comparison(logicOpr);
    const QString value = unquoted(stored, fieldType.trimmed());
    TSqlCondition& out = terms.next();
    out.sql(column + u' ' + op + u' ');
    if (op.endsWith(QStringLiteral("IN"))) {
        QStringList values = splitList(value);
        // An empty IN list is not valid SQL. A stored value of just a comma splits to nothing and
        // is compared with one empty string instead.
        if (values.isEmpty()) values << QString();
        out.valueList(values);
    } else if (op.endsWith(QStringLiteral("LIKE"))) {
        out.value(LikeContainsPattern(value)).sql(QStringLiteral(" ESCAPE '\\'"));
    } else if (fieldType.trimmed().compare(u"D", Qt::CaseInsensitive) == 0) {
        DateTime d;
        if (!DateTime::tryParse(value.trimmed(), d))
            throw EConvertError(QStringLiteral("“%1”不是有效的日期。").arg(value));
        out.value(d);
    } else {
        out.value(value);
    }
}

// The chosen nodes of a tree and every node below them, by whole path
// segments ("/5/" is not part of "/15/"); the chosen ones themselves when the
// tree no longer holds them, so a restriction never widens to nothing.
QStringList treeValues(TvqDM& dm, const QString& tableName, const QString& keyName, const QString& pathName,
                       const QStringList& chosen)
{
    const QString table = RightsCatalogue::table(tableName);
    const QString key = RightsCatalogue::columnOf(table, keyName);
    const QString path = RightsCatalogue::columnOf(table, pathName);
    TSqlCondition q(QStringLiteral("TreeV"));
    // TT is a chosen node, T a node whose path contains it: with 5 chosen, a T with path /1/5/9/
    // is found by /5/. Stored paths need a slash at both ends, or their first and last nodes would
    // not match.
    q.sql(QStringLiteral("SELECT T.%1 FROM %2 T INNER JOIN %2 TT ON CHARINDEX('/' + TT.%1 + '/', T.%3) > 0 WHERE TT.%1 IN ")
              .arg(key, table, path))
        .valueList(chosen)
        .sql(QStringLiteral(" ORDER BY T.%1, T.%2").arg(path, key));
    TADODataSet rows;
    rows.SetConnection(&dm.DBConn);
    rows.SetCommandText(q.Text());
    q.Bind(rows.Parameters());
    rows.Open();
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString v = rows.Fields(0).AsString();
        // A node below two chosen ones comes back twice: with 5 and 9 chosen, the path /5/9/ joins
        // to both. The list keeps its key once.
        if (!out.contains(v)) out << v;
    }
    return out.isEmpty() ? chosen : out;
}

} // namespace

QString GetBillKindFieldMap(const QString& tableCode)
{
    const rights::BillKindFields& e = rights::billKindFields(tableCode);
    // %5 is used twice: both date keys get the same column, which BuildPopeCondition then bounds
    // from below and above.
    return QStringLiteral("ComFNm=%1;DeptFNm=%2;EmpFNm=%3;OperTypeFNm=%4;OperateSDT=%5;OperateEDT=%5")
        .arg(QLatin1String(e.company), QLatin1String(e.dept), QLatin1String(e.emp), QLatin1String(e.operType),
             QLatin1String(e.date));
}

QString GetPopeListText(const QString& key, int objectNo, int handleNo, int loginId, TvqDM* dm)
{
    const QString k = key.trimmed();
    auto is = [&](const QString& name) { return k.compare(name, Qt::CaseInsensitive) == 0; };
    // Unknown keys leave before the permission object is made, so they return empty text even
    // without a module or login.
    if (!is(QStringLiteral("ComFNm")) && !is(QStringLiteral("DeptFNm")) && !is(QStringLiteral("EmpFNm")) &&
        !is(QStringLiteral("OperTypeFNm")) && !is(StartKey) && !is(EndKey))
        return QString();
    PermissionFor permission(moduleOr(dm), loginId);
    if (is(QStringLiteral("ComFNm"))) return permission->GetComListText(objectNo, handleNo);
    if (is(QStringLiteral("DeptFNm"))) return permission->GetDeptListText(objectNo, handleNo);
    if (is(QStringLiteral("EmpFNm"))) return permission->GetEmptListText(objectNo, handleNo);
    if (is(QStringLiteral("OperTypeFNm"))) return permission->GetOperTypeListText(objectNo, handleNo);
    if (is(StartKey)) return permission->GetStartTimeList(objectNo, handleNo);
    return permission->GetEndTimeList(objectNo, handleNo);
}

namespace {

void addFieldRestrictions(Terms& terms, int objectNo, int handleNo, TvqDM& module)
{
    auto* full = dynamic_cast<TDM*>(&module);
    // The restriction dataset is reached through TDM. Another module throws, since adding no terms
    // would read as having no restriction.
    if (!full) throw EDatabaseError(QStringLiteral("数据模块没有操作员的数据权限条件。"));
    // A view of its own: the shared dataset keeps its filter and position.
    TDataSet rows;
    rows.Clone(full->GetLeashConditionDataSet());
    auto text = [&](const char* name) {
        const TField* f = rows.FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed() != QString::number(objectNo) ||
            rows.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed() != QString::number(handleNo))
            continue;
        const QString value = text("CondAreaValue");
        if (value.trimmed().isEmpty()) continue;
        const QString fieldType = text("FieldType").trimmed();
        if (fieldType.compare(u"R", Qt::CaseInsensitive) != 0) {
            addPlainRestriction(terms, text("BlFieldEnName"), text("LogicOpr"), value, fieldType);
            continue;
        }
        // Type R rows become IN whatever LogicOpr says. With a path the chosen keys are first
        // widened to their subtrees; without one they are used as they are.
        const QStringList chosen = splitList(value);
        if (chosen.isEmpty()) continue;
        const QString column = RightsCatalogue::column(text("BlFieldEnName"));
        const QString path = text("RelevancyFieldNoPath").trimmed();
        const QStringList values =
            path.isEmpty() ? chosen
                           : treeValues(module, text("RelevancyTableName"), text("RelevancyField"), path, chosen);
        terms.next().sql(column + QStringLiteral(" IN ")).valueList(values);
    }
}

} // namespace

// Appends bare terms, without parentheses or a leading AND. The result says whether anything was
// added, so the caller knows whether there is something to join to other text.
bool AddFieldRestrictions(TSqlCondition& out, int objectNo, int handleNo, TvqDM* dm)
{
    Terms terms(out);
    addFieldRestrictions(terms, objectNo, handleNo, moduleOr(dm));
    return terms.count() > 0;
}

QString GetFieldRestrictionWhere(int objectNo, int handleNo, TvqDM* dm)
{
    TSqlCondition c;
    AddFieldRestrictions(c, objectNo, handleNo, dm);
    return c.LiteralText();
}

TSqlCondition BuildPopeCondition(const QString& billKind, int handleNo, const QString& fieldMap, int loginId,
                                 TvqDM* dm)
{
    TvqDM& module = moduleOr(dm);
    const int objectNo = module.GetObjectNoOfBillKind(billKind);
    const QString map = fieldMap.trimmed().isEmpty() ? GetBillKindFieldMap(billKind) : fieldMap;
    TSqlCondition out(TSqlCondition::RightsPrefix);
    out.sql(QStringLiteral("("));
    Terms terms(out);
    // Restrictions are kept per object: a kind without an object has none.
    const QStringList items = objectNo < 0 ? QStringList() : map.split(u';', Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const qsizetype eq = item.indexOf(u'=');
        const QString key = (eq < 0 ? item : item.left(eq)).trimmed();
        const QStringList columns = eq < 0 ? QStringList() : splitList(item.mid(eq + 1));
        if (columns.isEmpty()) continue;
        const QString text = GetPopeListText(key, objectNo, handleNo, loginId, &module).trimmed();
        if (text.isEmpty()) continue;
        QStringList codes = splitList(text);
        // Text that is present but holds no item, such as a lone comma, must not count as
        // unrestricted, so -1 fills the IN list. Blank text was skipped above and restricts
        // nothing.
        if (codes.isEmpty()) codes << QStringLiteral("-1");
        // Each column of a key gets its own term: DeptFNm=A,B with the codes 1,2 gives A IN (1,2)
        // AND B IN (1,2), so both columns must fit.
        for (const QString& raw : columns) {
            const QString column = RightsCatalogue::identifier(raw);
            if (key.compare(StartKey, Qt::CaseInsensitive) == 0)
                terms.next().sql(column + QStringLiteral(" >= ")).value(dateOf(text));
            else if (key.compare(EndKey, Qt::CaseInsensitive) == 0)
                // The whole last day is inside: before the next day's start.
                terms.next().sql(column + QStringLiteral(" < ")).value(dateOf(text).addDays(1));
            else
                terms.next().sql(column + QStringLiteral(" IN ")).valueList(codes);
        }
    }
    if (objectNo >= 0) addFieldRestrictions(terms, objectNo, handleNo, module);
    // Without terms the parentheses would enclose nothing; 1=1 keeps the text valid and lets each
    // row pass.
    if (!terms.count()) out.sql(QStringLiteral("1=1"));
    return out.sql(QStringLiteral(")"));
}

QString BuildPopeWhere(const QString& billKind, int handleNo, const QString& fieldMap, int loginId, TvqDM* dm)
{
    return BuildPopeCondition(billKind, handleNo, fieldMap, loginId, dm).LiteralText();
}

} // namespace orvia
