#include "modules/payroll/registration/TTCE001Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QSet>

namespace orvia::modules::payroll {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTCE001Rule::TTCE001Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                         TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
}

void TTCE001Rule::BeforeSave()
{
    if (SaveMode == SaveModes::Delete) return;
    TDataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    checks::CheckRequiredFields(master, QStringLiteral("IncomeKindNo,OperationDt,IncomeName,OperationDeptNo,OperationEmpNo"));
    TDataSet rows;
    rows.Clone(*GetDatasetInfo(DatasetKind::Detail)->DataSet);
    if (rows.IsEmpty()) throw EDatabaseError(QStringLiteral("明细记录不能为空。"));
    QSet<QString> employees;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        checks::CheckRequiredFields(rows, QStringLiteral("IncomeDeptNo,IncomeManNo,GrantComNo,IncomeSum"));
        if (rows.FieldByName(field("IncomeSum")).AsCurrency() == Currency())
            throw EDatabaseError(QStringLiteral("金额为 0 的细表数据不能进行收入登记"));
        const QString employee = rows.FieldByName(field("IncomeManNo")).AsString().trimmed().toUpper();
        if (employees.contains(employee)) throw EDatabaseError(QStringLiteral("不能存在重复的员工！"));
        employees.insert(employee);
    }
    const QString name = master.FieldByName(field("IncomeName")).AsString().trimmed();
    const QString number = master.FieldByName(field("BlNo")).AsString().trimmed();
    auto same = bills::openRows(*Connection(), QStringLiteral("SELECT TOP 1 ID FROM TCE001 WHERE IncomeName = :Name AND BlNo <> :BlNo"),
                                {{QStringLiteral("Name"), Variant(name)}, {QStringLiteral("BlNo"), Variant(number)}});
    if (!same->IsEmpty())
        throw EDatabaseError(QStringLiteral("收入名称不能重复！"));
    TDescribedRule::BeforeSave();
}

void TTCE001Rule::numberRows()
{
    TDataSet& rows = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    int missing = 0;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (RenumberIncomeIDs || rows.FieldByName(field("IncomeID")).AsString().trimmed().isEmpty()) ++missing;
    TBillNumber numbers(Connection(), QStringLiteral("TCE002"), 2);
    const std::vector<Variant> drawn = missing ? numbers.DrawSequence(missing) : std::vector<Variant>{};
    size_t next = 0;
    const QString kind = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("BlKindNo")).AsString();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.FieldByName(field("DecreaseMark")).SetValue(Variant(false));
        if (rows.FieldByName(field("GrantState")).IsNull()) rows.FieldByName(field("GrantState")).SetValue(Variant(false));
        if (rows.FieldByName(field("BlKindNo")).IsNull()) rows.FieldByName(field("BlKindNo")).SetValue(Variant(kind));
        if (RenumberIncomeIDs || rows.FieldByName(field("IncomeID")).AsString().trimmed().isEmpty())
            rows.FieldByName(field("IncomeID")).SetValue(drawn.at(next++));
        rows.Post();
    }
    RenumberIncomeIDs = false;
}

void TTCE001Rule::queueCheck(const char* mode)
{
    const QString number = GetBillNo().toStringOr(QString()).trimmed();
    if (number.isEmpty()) return;
    bills::callProcedure(*Connection(), QStringLiteral("CheckPayrollRecord;1"),
                         {{QStringLiteral("@Kind"), Variant(QStringLiteral("TCE001"))},
                          {QStringLiteral("@Key"), Variant(number)},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

void TTCE001Rule::linkAssessment(const char* mode, const QString& rows)
{
    bills::callProcedure(*Connection(), QStringLiteral("LinkAssessmentIncome;1"),
                         {{QStringLiteral("@BlNo"), Variant(GetBillNo().toStringOr(QString()).trimmed())},
                          {QStringLiteral("@RowIDs"), Variant(rows)},
                          {QStringLiteral("@Mode"), Variant(QString::fromLatin1(mode))}});
}

void TTCE001Rule::BeforeAppendPost()
{
    TDescribedRule::BeforeAppendPost();
    SavedBlNo.clear();
    numberRows();
}

void TTCE001Rule::BeforeEditPost()
{
    TDescribedRule::BeforeEditPost();
    SavedBlNo.clear();
    // Before the rows go: the bill as it stands may still be changed.
    queueCheck("EDIT");
    numberRows();
}

void TTCE001Rule::splitMarks()
{
    bills::callProcedure(*Connection(), QStringLiteral("RCE002"),
                         {{QStringLiteral("@BlNo"), Variant(GetBillNo().toStringOr(QString()).trimmed())},
                          {QStringLiteral("@SplitIncomeID"), Variant(QString())}});
}

void TTCE001Rule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    splitMarks();
    queueCheck("SAVED");
    if (!AssessmentRowIDs.trimmed().isEmpty()) linkAssessment("LINK", AssessmentRowIDs);
    SavedBlNo = GetBillNo().toStringOr(QString()).trimmed();
}

void TTCE001Rule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    splitMarks();
    queueCheck("SAVED");
    SavedBlNo = GetBillNo().toStringOr(QString()).trimmed();
}

void TTCE001Rule::BeforeDeleteBill()
{
    queueCheck("DELETE");
    linkAssessment("UNLINK", QString());
    // The split pieces, which the bill's own rows leave out, go with it.
    bills::execute(*Connection(), QStringLiteral("DELETE FROM TCE002 WHERE BlNo = :BlNo"),
                   {{QStringLiteral("BlNo"), Variant(GetBillNo().toStringOr(QString()).trimmed())}});
    TDescribedRule::BeforeDeleteBill();
}

} // namespace orvia::modules::payroll
