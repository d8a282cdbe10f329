/*
 * Turns an operator's stored restrictions into readable text. FillNames comes first: for each row
 * it looks up the names behind the code lists and writes them into the row's name fields. Text
 * then lays out the current row for the kind asked for, reading those fields. Between the two, a
 * list of names travels as one string joined with "-", which addLines splits into lines again.
 */
#include "modules/system/rights/LeashTexts.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/rights/RightsRoutines.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QDate>

namespace orvia::modules::system {

namespace {

const QString NoLeash = QStringLiteral("无约束");

// The values of one column over all rows, joined with "-" (empty ones skipped).
QString joined(TDataSet& rows, const char* field)
{
    // Moves the cursor of the rows it is given. Rows with A, a blank and B give "A-B".
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString v = rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        if (!v.isEmpty()) out << v;
    }
    return out.join(u'-');
}

// A null date gives an empty text, which leaves that side of a time range open.
QString dateText(const TField& f) { return f.IsNull() ? QString() : f.AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

int gbkWidth(const QString& text)
{
    // Counts a character below 0x80 as one column and any other as two, so "公司：" is 6 wide
    // although it has 3 characters.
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
        // "公司：" with "A-B" gives "公司：A" and then B behind six spaces, right under the A. With no
        // items, just the empty line is added.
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
        // A part that does not parse as an ISO date stays as it is, such as the empty side of an
        // open range.
        parts << (d.isValid() ? d.toString(QStringLiteral("yyyy年MM月dd日")) : p.trimmed());
    }
    return parts.join(QStringLiteral(" ～ "));
}

bool hidden(TDataSet& rows, const char* field)
{
    const TField& f = rows.FieldByName(QString::fromLatin1(field));
    // Only a stored false hides a column; null counts as visible.
    return !f.IsNull() && !f.AsBoolean();
}

} // namespace

QStringList LeashTexts::Kinds()
{
    // Text compares its kind with these same words, so a word changed here must be changed there
    // too.
    return {QStringLiteral("全部"), QStringLiteral("时间"), QStringLiteral("公司"), QStringLiteral("部门"),
            QStringLiteral("员工"), QStringLiteral("业务类型"), QStringLiteral("可见字段")};
}

QString LeashTexts::MonthsBackRangeText(int months, const QDate& today)
{
    const QDate start = today.addMonths(-months); // keeps the day, clipped to the month's last
    // Month and day go in without leading zeros, whereas dateText pads them to two digits.
    auto text = [](const QDate& d) { return QStringLiteral("%1-%2-%3").arg(d.year()).arg(d.month()).arg(d.day()); };
    return text(start) + QStringLiteral(" ～ ") + text(today);
}

void LeashTexts::FillNames(TDataSet& rows, TADOConnection& connection)
{
    rows.DisableControls();
    TClientDataSet scratch;
    auto field = [&rows](const char* name) -> TField& { return rows.FieldByName(QString::fromLatin1(name)); };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int login = field("Loginid").AsInteger();
        OpenLeashCompanies(field("CompanyList").AsString(), login, scratch, &connection);
        // The four lookups share scratch, so the names are taken out before the next one fills it
        // again.
        const QString companies = joined(scratch, "ChsCode");
        OpenLeashDepartments(field("DeptList").AsString(), login, scratch, &connection);
        const QString depts = joined(scratch, "DeptNm");
        OpenLeashEmployees(field("EmployeeList").AsString(), login, scratch, &connection);
        const QString emps = joined(scratch, "EmpNm");
        OpenLeashOperationTypes(field("OperationType").AsString(), scratch, &connection);
        const QString types = joined(scratch, "OperationTypeName");
        // The row is opened after the lookups, so an exception in one of them does not leave it in
        // edit state.
        rows.Edit();
        field("CompanynmList").SetValue(companies);
        field("DeptnmList").SetValue(depts);
        field("EmployeenmList").SetValue(emps);
        field("OperationTypeNm").SetValue(types);
        for (auto [flag, text] : {std::pair{"Money", "MoneyNm"}, {"Cost", "CostNm"}, {"Num", "NumNm"}})
            if (hidden(rows, flag)) field(text).SetValue(QStringLiteral("不可见"));
        // Fixed dates win over LeashMonth, which counts only when both are null. A LeashMonth of 3
        // then gives the range from three months back to the server's today, and a null one gives
        // no restriction. With a single date set, the range is open on the other side.
        const TField &start = field("StartDt"), &end = field("EndDt"), &months = field("LeashMonth");
        if (start.IsNull() && end.IsNull())
            field("TimeNmList").SetValue(months.IsNull() ? NoLeash : MonthsBackRangeText(months.AsInteger(), GetServerNow().date()));
        else
            field("TimeNmList").SetValue(QString(dateText(start) + QStringLiteral(" ～ ") + dateText(end)));
        rows.Post();
    }
    scratch.Close();
    rows.First();
    rows.EnableControls();
}

QString LeashTexts::Text(TDataSet& rows, const QString& kind)
{
    // A closed or empty dataset has no current row to describe and gives an empty text.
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
        // Only hidden columns get a line, so "可见字段" gives an empty text when all three are
        // visible.
        for (const auto& f : flags)
            if (hidden(rows, f.field)) addLines(out, QString::fromUtf8(f.label), QStringLiteral("不可见"));
    }
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    // Each block ended with an empty line; those at the very end are gone by now, and the ones
    // between blocks stay.
    return out.join(u'\n');
}

} // namespace orvia::modules::system
