#include "modules/system/rights/LeashTexts.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QHash>

namespace orvia::modules::system {

namespace {

const QString NoLeash = QStringLiteral("无约束");

// Names of the codes of a list, in the list's order; "-1" is no restriction.
QString names(TADOConnection& connection, const QString& table, const QString& key, const QString& name, const QString& list)
{
    QStringList codes;
    for (const QString& c : list.split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) codes << c.trimmed();
    if (codes.contains(QStringLiteral("-1"))) return NoLeash;
    if (codes.isEmpty()) return {};
    TSqlCondition q(QStringLiteral("Nm"));
    q.sql(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN ").arg(key, name, table)).valueList(codes);
    TADODataSet rows;
    rows.SetConnection(&connection);
    rows.SetCommandText(q.Text());
    q.Bind(rows.Parameters());
    rows.Open();
    QHash<QString, QString> byCode;
    for (rows.First(); !rows.Eof(); rows.Next())
        byCode.insert(rows.Fields(0).AsString().trimmed().toUpper(), rows.Fields(1).AsString().trimmed());
    QStringList out;
    for (const QString& c : codes) out << byCode.value(c.toUpper(), c);
    return out.join(u'-');
}

int gbkWidth(const QString& text)
{
    int n = 0;
    for (const QChar c : text) n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

// The label and the first item, every further item on a line of its own
// under the first, then an empty line.
void addLines(QStringList& out, const QString& label, const QString& value)
{
    if (!value.isEmpty()) {
        const QStringList items = value.split(u'-', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < items.size(); ++i)
            out << (i == 0 ? label : QString(gbkWidth(label), u' ')) + items[i];
    }
    out << QString();
}

QString timeText(TDataSet& rows)
{
    const QString text = rows.FieldByName(QStringLiteral("TimeNmList")).AsString().trimmed();
    if (text.isEmpty()) return NoLeash;
    if (!text.contains(u'～')) return text;
    QStringList parts;
    for (const QString& p : text.split(u'～')) {
        const QDate d = QDate::fromString(p.trimmed(), Qt::ISODate);
        parts << (d.isValid() ? d.toString(QStringLiteral("yyyy年MM月dd日")) : p.trimmed());
    }
    return parts.join(QStringLiteral(" ～ "));
}

bool hidden(TDataSet& rows, const char* field)
{
    const TField& f = rows.FieldByName(QString::fromLatin1(field));
    return !f.IsNull() && !f.AsBoolean();
}

} // namespace

QStringList LeashTexts::Kinds()
{
    return {QStringLiteral("全部"), QStringLiteral("时间"), QStringLiteral("公司"), QStringLiteral("部门"),
            QStringLiteral("员工"), QStringLiteral("业务类型"), QStringLiteral("可见字段")};
}

void LeashTexts::FillNames(TDataSet& rows, TADOConnection& connection)
{
    rows.DisableControls();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString companies = names(connection, QStringLiteral("TAF022"), QStringLiteral("ComNo"), QStringLiteral("ComNm"),
                                        rows.FieldByName(QStringLiteral("CompanyList")).AsString());
        const QString depts = names(connection, QStringLiteral("TAF066"), QStringLiteral("DeptNo"), QStringLiteral("DeptNm"),
                                    rows.FieldByName(QStringLiteral("DeptList")).AsString());
        const QString emps = names(connection, QStringLiteral("TAF074"), QStringLiteral("EmpNo"), QStringLiteral("EmpNm"),
                                   rows.FieldByName(QStringLiteral("EmployeeList")).AsString());
        rows.Edit();
        rows.FieldByName(QStringLiteral("CompanynmList")).SetValue(companies);
        rows.FieldByName(QStringLiteral("DeptnmList")).SetValue(depts);
        rows.FieldByName(QStringLiteral("EmployeenmList")).SetValue(emps);
        rows.FieldByName(QStringLiteral("OperationTypeNm")).SetValue(rows.FieldByName(QStringLiteral("OperationType")).AsString());
        rows.Post();
    }
    rows.First();
    rows.EnableControls();
}

QString LeashTexts::Text(TDataSet& rows, const QString& kind)
{
    if (!rows.Active() || rows.IsEmpty()) return {};
    const bool all = kind == u"全部";
    QStringList out;
    if (all || kind == u"时间") {
        out << QStringLiteral("时间：") + timeText(rows);
        out << QString();
    }
    const struct {
        const char* kind;
        const char* field;
    } lists[] = {{"公司", "CompanynmList"}, {"部门", "DeptnmList"}, {"员工", "EmployeenmList"}, {"业务类型", "OperationTypeNm"}};
    for (const auto& l : lists)
        if (all || kind == QString::fromUtf8(l.kind))
            addLines(out, QString::fromUtf8(l.kind) + QStringLiteral("："), rows.FieldByName(QString::fromLatin1(l.field)).AsString().trimmed());
    if (all || kind == u"可见字段") {
        const struct {
            const char* field;
            const char* label;
        } flags[] = {{"Money", "金额列："}, {"Num", "数量列："}, {"Cost", "成本列："}};
        for (const auto& f : flags)
            if (hidden(rows, f.field)) addLines(out, QString::fromUtf8(f.label), QStringLiteral("不可见"));
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out.join(u'\n');
}

} // namespace orvia::modules::system
