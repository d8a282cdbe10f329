#include "framework/forms/TCheckFields.h"

#include "framework/forms/NameList.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"

namespace orvia {

namespace {

QStringList names(const QString& list) { return SplitNameList(list); }

bool isEmptyValue(const TField& f)
{
    if (f.IsNull()) return true;
    const TFieldType t = f.DataType();
    const bool text = t == ftString || t == ftWideString || t == ftMemo || t == ftFixedChar;
    return text && f.AsString().isEmpty();
}

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

QString required(const TField& f) { return QStringLiteral("属性“%1”，不能为空。").arg(f.DisplayLabel()); }

} // namespace

TCheckFields::TCheckFields(TDataSet* master, const QString& sourceBillNo, TDataSet* detail, TADOConnection* connection)
    : m_master(master), m_detail(detail), m_sourceBillNo(sourceBillNo), m_connection(connection)
{
    if (!m_connection)
        if (TvqDM* dm = TvqDM::Instance()) m_connection = &dm->DBConn;
}

void TCheckFields::Check()
{
    if (WriteMode == 2) return;
    if (m_master)
        for (const QString& n : names(RequiredMasterFields))
            if (const TField& f = m_master->FieldByName(n); isEmptyValue(f)) refuse(required(f));
    if (!m_detail) return;
    if (m_detail->State() == dsEdit || m_detail->State() == dsInsert) m_detail->Post();
    if (!RequiredMasterFields.trimmed().isEmpty() && m_detail->IsEmpty()) refuse(QStringLiteral("明细记录不能为空。"));
    TDataSet rows;
    rows.Clone(*m_detail);
    bool positive = true;
    if (const TField* kind = rows.FindField(KindField); kind && !rows.IsEmpty()) {
        rows.First();
        const QString k = kind->AsString().trimmed().toUpper();
        positive = k != u"TBC003_4" && k != u"TBB001";
    }
    const QStringList requiredDetail = names(RequiredDetailFields);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const RowStatus status = rows.RecordStatus();
        if (status != RowStatus::New && status != RowStatus::Modified) continue;
        // The messages name the shown fields' labels.
        for (const QString& n : requiredDetail)
            if (isEmptyValue(rows.FieldByName(n))) refuse(required(m_detail->FieldByName(n)));
        if (const TField* q = rows.FindField(QuantityField); positive && q && (q->IsNull() || q->AsCurrency() <= Currency()))
            refuse(QStringLiteral("属性“%1”，必须大于零。").arg(m_detail->FieldByName(QuantityField).DisplayLabel()));
        if (const TField* tax = TaxRateField.isEmpty() ? nullptr : rows.FindField(TaxRateField);
            tax && !tax->IsNull() && tax->AsCurrency() > Currency::fromInt(1))
            refuse(QStringLiteral("存在税率超过1.0的从表记录，请重新输入 ！"));
    }
    if (!SourceTable.isEmpty() && !m_sourceBillNo.isEmpty()) checkSourceQuantity(rows);
}

void TCheckFields::checkSourceQuantity(TDataSet& detail)
{
    TADODataSet source;
    source.SetConnection(m_connection);
    source.SetCommandText(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %1 = :SourceBill")
                              .arg(SourceKeyField, SourceRowField, SourceNumField, SourceAddupField, SourceTable));
    source.Parameters().ParamByName(QStringLiteral("SourceBill")).SetValue(m_sourceBillNo);
    source.Open();
    for (detail.First(); !detail.Eof(); detail.Next()) {
        const RowStatus status = detail.RecordStatus();
        if (status != RowStatus::New && status != RowStatus::Modified) continue;
        const TField* bill = detail.FindField(SourceBillField);
        if (!bill || bill->IsNull()) continue;
        const TField& link = detail.FieldByName(SourceRowLinkField);
        if (!source.Locate(SourceRowField, link.Value())) continue;
        const TField& q = detail.FieldByName(QuantityField);
        const Currency old = status == RowStatus::New || q.OldValue().isNull() || q.OldValue().isEmpty()
                                 ? Currency()
                                 : q.OldValue().toCurrency();
        const TField& addup = source.FieldByName(SourceAddupField);
        const Currency carried = addup.IsNull() ? Currency() : addup.AsCurrency();
        if (q.AsCurrency() - old + carried > source.FieldByName(SourceNumField).AsCurrency()) refuse(QStringLiteral("数量超出了。"));
    }
}

void TCheckFields::CheckRepeatFields(const QString& fieldList, TDataSet& dataSet, TDataSet& lookup)
{
    if (!dataSet.Active()) return;
    for (const QString& n : names(fieldList)) {
        const TField& f = dataSet.FieldByName(n);
        if (f.OldValue() == f.Value()) continue;
        TDataSet view;
        view.Clone(lookup);
        if (view.Locate(n, f.Value())) refuse(QStringLiteral("字段\"%1\"重复！").arg(f.DisplayLabel()));
    }
}

void TCheckFields::CheckOpeningDate(TDataSet& master)
{
    TADODataSet company;
    company.SetConnection(m_connection);
    company.SetCommandText(QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = :ComNo"));
    company.Parameters().ParamByName(QStringLiteral("ComNo")).SetValue(master.FieldByName(QStringLiteral("ComNo")).AsString());
    company.Open();
    if (company.IsEmpty() || company.Fields(0).IsNull()) return;
    if (company.Fields(0).AsDateTime() > master.FieldByName(QStringLiteral("OperationDt")).AsDateTime())
        refuse(QStringLiteral("业务日期不能小于开账日期！！！"));
}

void TCheckFields::CheckBusinessDate(TDataSet& master)
{
    TADODataSet closing;
    closing.SetConnection(m_connection);
    closing.SetCommandText(QStringLiteral("SELECT TOP 1 YearFen, MonthFen FROM TCC004 WHERE ComNo = :ComNo AND "
                                          "OperationCheckoutState = 1 ORDER BY YearFen DESC, MonthFen DESC"));
    closing.Parameters().ParamByName(QStringLiteral("ComNo")).SetValue(master.FieldByName(QStringLiteral("ComNo")).AsString());
    closing.Open();
    if (closing.IsEmpty()) {
        CheckOpeningDate(master);
        return;
    }
    const QDate day = master.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    const int year = closing.Fields(0).AsInteger(), month = closing.Fields(1).AsInteger();
    if (day.year() < year || (day.year() == year && month >= day.month()))
        refuse(QStringLiteral("业务日期不能小于结账日期！！！"));
}

} // namespace orvia
