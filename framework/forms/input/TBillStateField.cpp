#include "framework/forms/input/TBillStateField.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia {

TBillStateField::TBillStateField(TvqBaseInputForm& form) : m_form(form)
{
    m_rows.CreateField(QStringLiteral("BlNo"), ftString, 30);
    m_rows.CreateField(QStringLiteral("ExamineEmp"), ftString, 500).SetDisplayLabel(QStringLiteral("审批人信息"));
    m_rows.CreateDataSet();
}

std::vector<std::pair<QString, QString>> TBillStateField::read(const QStringList& bills)
{
    std::vector<std::pair<QString, QString>> out;
    if (bills.isEmpty() || !m_form.DataModule()) return out;
    ++m_reads;
    QStringList quoted;
    for (const QString& b : bills) quoted << sql::quotedLiteral(b);
    TADODataSet rows;
    rows.SetConnection(&m_form.DataModule()->DBConn);
    rows.SetCommandText(QStringLiteral("SELECT S.BlNo, E.EmpNm, A.ExamineManNo FROM TAW021 S JOIN TAW022 A ON A.ListNo = S.ListNo "
                                       "LEFT JOIN TAF074 E ON E.EmpNo = A.ExamineManNo WHERE S.BlKindNo = :Kind AND "
                                       "S.DealWithExamineMark = 1 AND S.AlreadyExamineMark = 0 AND S.BlNo IN (%1) "
                                       "ORDER BY S.BlNo, A.ExamineManNo")
                            .arg(quoted.join(u',')));
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_form.GetBlKindNo());
    rows.Open();
    for (const QString& b : bills) out.emplace_back(b, QString());
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString bill = rows.FieldByName(QStringLiteral("BlNo")).AsString();
        QString name = rows.FieldByName(QStringLiteral("EmpNm")).AsString();
        if (name.isEmpty()) name = rows.FieldByName(QStringLiteral("ExamineManNo")).AsString();
        for (auto& [b, text] : out)
            if (b == bill && !text.split(u',').contains(name)) text += (text.isEmpty() ? QString() : QStringLiteral(",")) + name;
    }
    return out;
}

void TBillStateField::put(const QString& billNo, const QString& approvers)
{
    if (m_rows.Locate(QStringLiteral("BlNo"), Variant(billNo))) m_rows.Edit();
    else {
        m_rows.Append();
        m_rows.FieldByName(QStringLiteral("BlNo")).SetValue(billNo);
    }
    m_rows.FieldByName(QStringLiteral("ExamineEmp")).SetValue(approvers);
    m_rows.Post();
}

void TBillStateField::Refresh()
{
    QStringList bills;
    TDataSet& result = m_form.datasetResult;
    if (result.Active()) {
        TDataSet view;
        view.Clone(result);
        if (const TField* no = view.FindField(m_form.GetBlNoFieldName()))
            for (view.First(); !view.Eof(); view.Next()) bills << view.FieldByName(m_form.GetBlNoFieldName()).AsString();
    }
    // The rows follow the list: read again only when its bills changed.
    if (bills == m_lastBills) return;
    m_lastBills = bills;
    for (const auto& [bill, text] : read(bills)) put(bill, text);
}

void TBillStateField::RefreshBills(const QString& billNos)
{
    for (const auto& [bill, text] : read(SplitKeys(billNos))) put(bill, text);
}

} // namespace orvia
