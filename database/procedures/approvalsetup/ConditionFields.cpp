/*
 * Loads the fields that approval conditions can test, words a condition for display and decides
 * whether a bill's value meets it. An object number leads to a kind, the kind to its view, and the
 * view to the ConditionField list. Callers load the operators once with comparisonOperators and
 * pass them in. conditionValueName and conditionHolds both parse the condition text into one or
 * two tests; testName words each test, and testHolds judges it by the field's type. An unknown
 * operator code is shown as it stands in the first case and throws in the second.
 */
#include "database/procedures/approvalsetup/ConditionFields.h"

#include "database/procedures/PlainName.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>

namespace orvia::procedures {

using approval::ConditionTest;
using approval::ConditionValue;

QString kindOfObject(db::Connection& connection, int objectNo)
{
    const std::optional<Variant> kind =
        ProcSql(connection).scalar(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE ObjectNo = ?"), {objectNo});
    // An object without a TAS030 row gives an empty kind, not an error.
    return kind ? kind->toString().trimmed() : QString();
}

QString approvalViewOfKind(db::Connection& connection, const QString& kind)
{
    // Ordered by ID so that the choice is stable when a kind has several registrations.
    const std::optional<Variant> view = ProcSql(connection).scalar(
        QStringLiteral("SELECT FieldRegMessage FROM TAS089 WHERE BlKindNo = ? AND ApplicationType = 3 ORDER BY ID"),
        {kind});
    // No row and a blank name both mean that the kind has no approval view, and conditionFields
    // then returns no fields.
    if (!view || view->toString().trimmed().isEmpty()) return {};
    return plainIdentifier(view->toString());
}

std::vector<ConditionField> conditionFields(db::Connection& connection, int objectNo, bool inUseOnly)
{
    std::vector<ConditionField> out;
    const QString view = approvalViewOfKind(connection, kindOfObject(connection, objectNo));
    if (view.isEmpty()) return out;
    // The inner join drops a condition field that TAW013 does not describe for this view. Fields
    // in use come first, then the order is by Sn and ID.
    auto rows = ProcSql(connection).open(
        QStringLiteral("SELECT Q.CondField, W.FieldChsName, W.FieldType, W.RelevancyTableName, W.RelevancyField, "
                       "W.ListField, W.ParentNoField, W.NoPathField, W.RelevancyStopUseStateField, Q.StartState, Q.Sn "
                       "FROM TAQ013 Q INNER JOIN TAW013 W ON W.FieldName = Q.CondField AND W.ViewName = ? "
                       "WHERE Q.ObjectNo = ? ORDER BY Q.StartState DESC, Q.Sn, Q.ID"),
        {view, objectNo});
    while (rows->next()) {
        ConditionField f;
        f.field = rows->getString(0).trimmed();
        f.chsName = rows->getString(1).trimmed();
        // Upper case matters: the comparisons further down test for "R", "N", "D" and "B" exactly.
        f.type = rows->getString(2).trimmed().toUpper();
        f.relTable = rows->getString(3).trimmed();
        f.relField = rows->getString(4).trimmed();
        f.listField = rows->getString(5).trimmed();
        f.parentNoField = rows->getString(6).trimmed();
        f.noPathField = rows->getString(7).trimmed();
        f.stopUseField = rows->getString(8).trimmed();
        // A null StartState counts as not in use, and a null Sn becomes 0.
        f.inUse = !rows->isNull(9) && rows->getInt64(9) != 0;
        f.sn = rows->isNull(10) ? 0 : int(rows->getInt64(10));
        if (!inUseOnly || f.inUse) out.push_back(std::move(f));
    }
    return out;
}

// The result refers to an element of the caller's vector, so it is valid only while that vector
// lives unchanged; do not pass a temporary. Case and outer blanks of the name are ignored, and a
// missing name throws.
const ConditionField& conditionField(const std::vector<ConditionField>& fields, const QString& name)
{
    for (const ConditionField& f : fields)
        if (f.field.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return f;
    throw EDatabaseError(QStringLiteral("审批条件“%1”不存在。").arg(name.trimmed()));
}

// Keyed by the trimmed code, which is matched with its case. The operator text is upper-cased
// because testHolds compares it with literals such as "NOT LIKE". If a code comes twice, the later
// row wins.
QHash<QString, ComparisonOperator> comparisonOperators(db::Connection& connection)
{
    QHash<QString, ComparisonOperator> out;
    auto rows = ProcSql(connection).open(QStringLiteral("SELECT LogicCollateNo, LogicOpr, ChsExp FROM TAQ008"));
    while (rows->next())
        out.insert(rows->getString(0).trimmed(), {rows->getString(1).trimmed().toUpper(), rows->getString(2).trimmed()});
    return out;
}

namespace {

const ComparisonOperator& operatorOf(const QHash<QString, ComparisonOperator>& operators, const QString& code)
{
    // The result refers into the caller's hash, which must outlive its use.
    const auto it = operators.find(code);
    if (it == operators.end()) throw EDatabaseError(QStringLiteral("比较符“%1”不存在。").arg(code));
    return *it;
}

QString referenceNames(db::Connection& connection, const ConditionField& field, const QString& value)
{
    const QStringList codes = commaList(value);
    // Without codes, or when the field lacks its table, key or name column, there is nothing to
    // look up and the value is shown as stored.
    if (codes.isEmpty() || field.relTable.isEmpty() || field.relField.isEmpty() || field.listField.isEmpty())
        return value;
    const QString key = plainIdentifier(field.relField);
    const std::vector<Variant> args(codes.begin(), codes.end());
    auto rows = ProcSql(connection).open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                                             .arg(key, plainIdentifier(field.listField),
                                                  plainIdentifier(field.relTable), parameterMarks(codes.size())),
                                         std::span<const Variant>(args));
    // The names are gathered in a hash so that the output keeps the order of the codes, whatever
    // order the rows come in. A code without a row stands for itself: "02,01" with just 01 found
    // as "North" gives "02,North".
    QHash<QString, QString> names;
    while (rows->next()) names.insert(rows->getString(0).trimmed(), rows->getString(1).trimmed());
    QStringList out;
    for (const QString& c : codes) out << names.value(c, c);
    return out.join(u',');
}

QString testName(db::Connection& connection, const ConditionField& field, const ConditionTest& test,
                 const QHash<QString, ComparisonOperator>& operators)
{
    // Type R shows names instead of codes and type B a yes or no; other types keep the stored
    // value.
    QString shown = test.value;
    if (field.type == u"R") shown = referenceNames(connection, field, test.value);
    else if (field.type == u"B") shown = test.value.trimmed() == u"1" ? QStringLiteral("是") : QStringLiteral("否");
    const auto it = operators.find(test.op);
    // An unknown operator is shown by its code, so a condition can still be displayed when its
    // operator is missing from the table.
    return (it == operators.end() ? test.op : it->name) + u' ' + shown;
}

// The bill's value as the condition's type compares it: -1, 0 or 1, or
// nullopt when either side is no value of the type.
std::optional<int> compareAs(const QString& type, const Variant& bill, const QString& value)
{
    // An empty bill value has no order against anything; testHolds turns this nullopt into false.
    if (bill.isEmpty()) return std::nullopt;
    // Compared as numbers because text order differs: 1200 is above 900, though "1200" sorts
    // before "900".
    if (type == u"N") {
        bool ok = false;
        const double v = value.trimmed().toDouble(&ok);
        if (!ok) return std::nullopt;
        const double b = bill.toDouble();
        return b < v ? -1 : (b > v ? 1 : 0);
    }
    if (type == u"D") {
        const QDate v = QDate::fromString(value.trimmed(), QStringLiteral("yyyy-MM-dd"));
        // Just the day counts. A date and time loses its time, and a text is cut to its first ten
        // characters, so a bill entered at noon equals the same day in the condition.
        const QDate b = bill.type() == VarType::DateTime ? bill.toDateTime().date()
                                                         : QDate::fromString(bill.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (!v.isValid() || !b.isValid()) return std::nullopt;
        return b < v ? -1 : (b > v ? 1 : 0);
    }
    if (type == u"B") {
        // For a text only "1" is true; other texts, "true" among them, count as false. False sorts
        // below true.
        const bool b = bill.isText() ? bill.toString().trimmed() == u"1" : bill.toBool();
        const bool v = value.trimmed() == u"1";
        return b == v ? 0 : (b ? 1 : -1);
    }
    // Remaining types compare as trimmed text with case, character by character, so "10" comes
    // before "9".
    const int c = QString::compare(bill.toString().trimmed(), value.trimmed(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A reference value is among the chosen codes when it is one of them or its
// tree path holds one as a whole key ("/01/" lies under "01", "/011/" does not).
bool amongCodes(db::Connection& connection, const ConditionField& field, const Variant& bill, const QString& value)
{
    const QString code = bill.toString().trimmed();
    if (code.isEmpty()) return false;
    const QStringList codes = commaList(value);
    // A direct hit avoids the query for the tree path.
    if (codes.contains(code)) return true;
    if (field.relTable.isEmpty() || field.relField.isEmpty() || field.noPathField.isEmpty()) return false;
    const std::optional<Variant> path = ProcSql(connection).scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(plainIdentifier(field.noPathField), plainIdentifier(field.relTable), plainIdentifier(field.relField)),
        {code});
    if (!path) return false;
    // Splitting gives whole keys, so choosing a parent code takes in everything below it: with
    // "01" chosen, a bill value whose path is "/01/0103/" is among the codes.
    const QStringList keys = path->toString().split(u'/', Qt::SkipEmptyParts);
    for (const QString& c : codes)
        if (keys.contains(c)) return true;
    return false;
}

bool testHolds(db::Connection& connection, const ConditionField& field, const ConditionTest& test, const Variant& bill,
               const QHash<QString, ComparisonOperator>& operators)
{
    const QString op = operatorOf(operators, test.op).op;
    if (field.type == u"R") {
        const bool among = amongCodes(connection, field, bill, test.value);
        // For references the operator decides only the direction: "<>" and those starting with NOT
        // ask for absence, all others for presence. An empty bill value is among no codes and so
        // meets a "<>" test, unlike with the other types.
        return op.startsWith(u"NOT") || op == u"<>" ? !among : among;
    }
    // A plain substring search that respects case; a percent sign in the condition is an ordinary
    // character. It comes before compareAs, so it works on the bill value's text whatever the
    // type.
    if (op == u"LIKE") return bill.toString().contains(test.value.trimmed());
    if (op == u"NOT LIKE") return !bill.toString().contains(test.value.trimmed());
    const std::optional<int> c = compareAs(field.type, bill, test.value);
    // When either side is no value of the type, the test fails for every operator below, "<>"
    // included.
    if (!c) return false;
    // Here IN and NOT IN compare the whole value, just like = and <>; the value is split into
    // codes for type R alone.
    if (op == u"=" || op == u"IN") return *c == 0;
    if (op == u"<>" || op == u"NOT IN") return *c != 0;
    if (op == u">") return *c > 0;
    if (op == u">=") return *c >= 0;
    if (op == u"<") return *c < 0;
    if (op == u"<=") return *c <= 0;
    // An operator that is in the table but has no meaning here throws instead of counting as not
    // met.
    throw EDatabaseError(QStringLiteral("比较符“%1”不能用于审批条件。").arg(op));
}

} // namespace

QString conditionValueName(db::Connection& connection, const ConditionField& field, const QString& valueText,
                           const QHash<QString, ComparisonOperator>& operators)
{
    const ConditionValue value = approval::parseConditionValue(valueText);
    // A condition without a test is shown as "全部", matching conditionHolds, which lets every bill
    // value meet it.
    if (value.isAny()) return QStringLiteral("全部");
    QString out = testName(connection, field, *value.first, operators);
    if (value.relation == ConditionValue::Relation::None) return out;
    out += value.relation == ConditionValue::Relation::And ? QStringLiteral(" 且 ") : QStringLiteral(" 或 ");
    // With operators named "大于" and "小于", a number condition of two tests reads "大于 1000 且 小于
    // 5000".
    return out + testName(connection, field, value.second, operators);
}

bool conditionHolds(db::Connection& connection, const ConditionField& field, const QString& valueText,
                    const Variant& billValue, const QHash<QString, ComparisonOperator>& operators)
{
    const ConditionValue value = approval::parseConditionValue(valueText);
    // Decided before the bill value is looked at, so even an empty one passes.
    if (value.isAny()) return true;
    const bool first = testHolds(connection, field, *value.first, billValue, operators);
    switch (value.relation) {
    case ConditionValue::Relation::None: return first;
    // The second test runs only when the first leaves the result open. For "> 1000 and < 5000" a
    // bill of 800 fails at once, while 1200 goes on to the second test and holds. A skipped test
    // makes no query and cannot throw for its operator.
    case ConditionValue::Relation::And: return first && testHolds(connection, field, value.second, billValue, operators);
    case ConditionValue::Relation::Or: return first || testHolds(connection, field, value.second, billValue, operators);
    }
    // Reached only if relation holds none of the three values; it gives the function a result on
    // that path too.
    return first;
}

} // namespace orvia::procedures
