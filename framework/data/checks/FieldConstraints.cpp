/*
 * Judges a record against the operator's configured limits before it is saved. CheckConstrain asks
 * the stored procedure first and, if that allows the operation and a record is given, passes on to
 * the row checks. These walk a clone of the constraint rows, pick those of the object and
 * operation, and stop at the first one broken. A row of type R tests membership in a list of codes
 * read through the database; the other types compare the field with one stored value.
 */
#include "framework/data/checks/FieldConstraints.h"

#include "framework/data/checks/CheckSql.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orvia::checks {

namespace {

// Splits at commas first and strips quotes afterwards, so a code can't contain a comma. Blank
// entries vanish: "'01', 02,,''" gives 01 and 02.
QStringList codeList(const QString& text)
{
    QStringList out;
    for (QString c : text.split(u',', Qt::SkipEmptyParts)) {
        c = c.trimmed();
        if (c.size() >= 2 && c.startsWith(u'\'') && c.endsWith(u'\'')) c = c.mid(1, c.size() - 2);
        if (!c.isEmpty()) out << c;
    }
    return out;
}

QString unquoted(QString v)
{
    v = v.trimmed();
    // Date values come wrapped in quotes by the constraint query; dates hold none of their own.
    if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2);
    return v;
}

// -1, 0, 1 of the field's value against the stored value, as dates, numbers or texts.
int compareValue(TField& field, const QString& stored, const QString& fieldType)
{
    const QString v = unquoted(stored);
    // The field's own data type picks the comparison; the constraint's FieldType matters only for
    // text fields.
    switch (field.DataType()) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: {
        const DateTime a = field.Value().toDateTime(), b = Variant(v).toDateTime();
        return a < b ? -1 : b < a ? 1 : 0;
    }
    case ftString: case ftWideString: case ftFixedChar: case ftMemo: case ftFmtMemo: case ftGuid:
        // Text is ordered character by character, so "10" comes before "9". Type D marks a text
        // field that holds dates, which are compared as dates below.
        if (fieldType != u"D") return QString::compare(field.AsString(), v, Qt::CaseInsensitive) < 0 ? -1
                                      : QString::compare(field.AsString(), v, Qt::CaseInsensitive) > 0 ? 1 : 0;
        {
            const DateTime a = Variant(field.AsString()).toDateTime(), b = Variant(v).toDateTime();
            return a < b ? -1 : b < a ? 1 : 0;
        }
    case ftBoolean: {
        // toInt gives 0 for text that isn't a whole number, so such a stored value counts as
        // false.
        const int a = field.AsBoolean() ? 1 : 0, b = v.toInt();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    default: {
        bool ok = false;
        const double b = v.toDouble(&ok);
        // Stops with an error because a limit that can't be read as a number would otherwise be
        // compared as 0.
        if (!ok) throw EDatabaseError(QStringLiteral("约束值“%1”不是数值。").arg(stored));
        const double a = field.AsFloat();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    }
}

// Turns the three-way result into the operator's answer: -1 with "<=" holds, with ">" it doesn't.
// An unknown operator yields no value, which the caller treats as a failed constraint.
std::optional<bool> holds(int cmp, const QString& op)
{
    const QString o = op.trimmed();
    if (o == u"=") return cmp == 0;
    if (o == u"<>" || o == u"!=") return cmp != 0;
    if (o == u"<") return cmp < 0;
    if (o == u"<=") return cmp <= 0;
    if (o == u">") return cmp > 0;
    if (o == u">=") return cmp >= 0;
    return std::nullopt;
}

// The allowed codes and their names; for a tree, every code at or below an allowed one.
void allowedCodes(TADOConnection& conn, TDataSet& row, QStringList& codes, QStringList& names)
{
    // Table and column names can't be sent as parameters and become part of the SQL text, so each
    // goes through bills::identifier. The codes themselves travel as parameters.
    const QString table = bills::identifier(row.FieldByName(QStringLiteral("RelevancyTableName")).AsString().trimmed());
    const QString code = bills::identifier(row.FieldByName(QStringLiteral("RelevancyField")).AsString().trimmed());
    const QString name = bills::identifier(row.FieldByName(QStringLiteral("ListField")).AsString().trimmed());
    const QString path = row.FieldByName(QStringLiteral("RelevancyFieldNoPath")).AsString().trimmed();
    const QStringList allowed = codeList(row.FieldByName(QStringLiteral("CondAreaValue")).AsString());
    // Leaves both lists empty, so a row without any allowed code refuses every value.
    if (allowed.isEmpty()) return;
    SqlArgs args;
    QStringList terms;
    for (int i = 0; i < allowed.size(); ++i) {
        // Each code gets its own parameter, A0, A1 and so on, and the terms are joined with OR.
        const QString p = QStringLiteral("A%1").arg(i);
        if (path.isEmpty()) {
            terms << QStringLiteral("%1 = :%2").arg(code, p);
            args.push_back({p, allowed[i]});
        } else {
            // Whole keys between slashes: "/1/" never matches "/12/".
            QString escaped = allowed[i];
            // The backslash must be doubled first, or the ones added for % and _ would be doubled
            // too. The code a_1 becomes a\_1 and is searched as %/a\_1/%, where the underscore
            // matches only itself.
            escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'%', QLatin1String("\\%")).replace(u'_', QLatin1String("\\_"));
            terms << QStringLiteral("%1 LIKE :%2 ESCAPE '\\'").arg(bills::identifier(path), p);
            args.push_back({p, Variant(QString(QStringLiteral("%/") + escaped + QStringLiteral("/%")))});
        }
    }
    auto rows = bills::openRows(conn,
                                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 ORDER BY %1").arg(code, name, table, terms.join(QStringLiteral(" OR "))),
                                args);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        codes << rows->Fields(0).AsString();
        names << rows->Fields(1).AsString();
    }
    // Without a tree the configured codes decide, even one that the table lacks; the query then
    // serves only to supply names for the message. With a tree the codes found are the allowed
    // ones.
    if (path.isEmpty()) codes = allowed;
}

} // namespace

bool CheckFieldConstraints(TDataSet& Constraints, const Variant& ObjectNo, const Variant& HandleNo, TDataSet& DataSet,
                           QString& Message, TADOConnection* Conn)
{
    // Pending input is posted so that the check sees it. The record therefore leaves edit mode
    // even when a constraint then fails.
    if (DataSet.State() == dsEdit || DataSet.State() == dsInsert) DataSet.Post();
    TDataSet rows;
    rows.Clone(Constraints);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Both sides are compared as trimmed text, so numeric and text keys match and padding
        // doesn't matter.
        if (rows.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed() != ObjectNo.toStringOr(QString()).trimmed() ||
            rows.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed() != HandleNo.toStringOr(QString()).trimmed())
            continue;
        TField* field = DataSet.FindField(rows.FieldByName(QStringLiteral("BlFieldEnName")).AsString().trimmed());
        if (!field) continue;
        const QString type = rows.FieldByName(QStringLiteral("FieldType")).AsString().trimmed().toUpper();
        const QString label = rows.FieldByName(QStringLiteral("FieldDisplayName")).AsString();
        const QString value = rows.FieldByName(QStringLiteral("CondAreaValue")).AsString();
        const QString words = rows.FieldByName(QStringLiteral("ChsExp")).AsString();
        if (type == u"R") {
            QStringList codes, names;
            allowedCodes(connectionOr(Conn), rows, codes, names);
            // Compared without regard to case. The row's operator isn't consulted for type R.
            if (codes.contains(field->AsString().trimmed(), Qt::CaseInsensitive)) continue;
            Message = QStringLiteral("%1不符合约束，你可以操作的%1是：%2").arg(label, names.join(u','));
            return false;
        }
        const QString op = rows.FieldByName(QStringLiteral("LogicOpr")).AsString();
        // A null field fails whatever the operator, "<>" included, and its stored value isn't
        // parsed at all.
        const std::optional<bool> ok = field->IsNull() ? std::optional<bool>(false) : holds(compareValue(*field, value, type), op);
        if (ok && *ok) continue;
        // Type B limits are stored as 1 or another value; the message shows them as the words for
        // true and false.
        const QString shown = type == u"B" ? (unquoted(value) == u"1" ? QStringLiteral("真") : QStringLiteral("假")) : value;
        Message = QStringLiteral("%1不符合约束，你可以操作的是：%2%3%4").arg(label, label, words, shown);
        return false;
    }
    return true;
}

// The login is left unnamed because the rows come from the data module, whatever login is passed.
bool CheckFieldConstraints(const Variant&, const Variant& ObjectNo, const Variant& HandleNo, TDataSet& DataSet,
                           QString& Message, TADOConnection* Conn)
{
    // The cast gives null both when there is no data module and when it is of another class;
    // either way the check stops with an error instead of passing.
    auto* dm = dynamic_cast<TDM*>(TvqDM::Instance());
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法读取操作员的约束。"));
    return CheckFieldConstraints(dm->GetLeashConditionDataSet(), ObjectNo, HandleNo, DataSet, Message, Conn);
}

bool CheckConstrain(const ConstrainRequest& r, QString& ResultStr, TDataSet* DataSet, TADOConnection* Conn)
{
    TADOConnection& conn = connectionOr(Conn);
    TADOStoredProc proc;
    proc.SetConnection(&conn);
    proc.SetProcedureName(QStringLiteral("CheckConstrain;1"));
    TParameters& p = proc.Parameters();
    // Parameters are fetched only if the procedure object has none yet, and must exist before the
    // values are set.
    if (p.Count() == 0) p.Refresh();
    const std::pair<const char*, const Variant*> values[] = {
        {"@LoginID", &r.LoginID}, {"@ObjectNo", &r.ObjectNo}, {"@HandleNo", &r.HandleNo}, {"@ComNo", &r.ComNo},
        {"@DeptNo", &r.DeptNo},   {"@EmpNo", &r.EmpNo},       {"@CustNo", &r.CustNo},     {"@Money", &r.Money},
        {"@BillDatetime", &r.BillDatetime}, {"@OperationType", &r.OperationType}};
    // Matched by name, so an argument that the procedure doesn't declare is skipped.
    for (const auto& [name, value] : values)
        if (TParameter* param = p.FindParam(QString::fromLatin1(name))) param->SetValue(*value);
    proc.ExecProc();
    // Output parameters, to be read only after ExecProc.
    ResultStr = p.ParamByName(QStringLiteral("@ResultStr")).Value.toStringOr(QString());
    const Variant result = p.ParamByName(QStringLiteral("@Result")).Value;
    // No answer is no permission.
    const bool allowed = !result.isEmpty() && result.toInt() != 0;
    if (!allowed) return false;
    if (!DataSet) return true;
    // A broken constraint overwrites ResultStr with its own message; if all hold, the procedure's
    // text stays in it.
    return CheckFieldConstraints(r.LoginID, r.ObjectNo, r.HandleNo, *DataSet, ResultStr, &conn);
}

} // namespace orvia::checks
