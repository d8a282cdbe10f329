/*
 * Keeps one row per waiting bill, its number beside the comma-joined names of its approvers, for a
 * lookup column to search. A full refresh compares the result list's bill numbers with those of
 * the last one and, when they differ, empties the rows and fills them anew; a partial refresh
 * reads just the named bills and patches their rows. Both paths share one read, which returns an
 * entry for a bill even when nobody approves it, so that the merge can tell a row to be emptied
 * from a row to be left alone.
 */
#include "framework/forms/input/TBillStateField.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/input/TBillRunReport.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHash>

namespace orvia {

TBillStateField::TBillStateField(TvqBaseInputForm& form) : m_form(form)
{
    m_rows.CreateField(QStringLiteral("BlNo"), ftString, 30);
    m_rows.CreateField(QStringLiteral("ExamineEmp"), ftString, 500).SetDisplayLabel(QStringLiteral("审批人信息"));
    m_rows.CreateDataSet();
}

// The first loop fixes the output: bills B2, B1, B2 give the entries B2 and B1, with the index
// mapping B2 to 0 and B1 to 1. The query rows then only add names to these entries.
std::vector<std::pair<QString, QString>> TBillStateField::read(const QStringList& bills)
{
    std::vector<std::pair<QString, QStringList>> found;
    QHash<QString, qsizetype> at;
    at.reserve(bills.size());
    for (const QString& b : bills)
        if (!at.contains(b)) {
            at.insert(b, qsizetype(found.size()));
            found.emplace_back(b, QStringList());
        }
    std::vector<std::pair<QString, QString>> out;
    if (found.empty() || !m_form.DataModule()) return out;
    // Counted after the early return, so an empty list costs no read.
    ++m_reads;
    QString named;
    // The limit applies to distinct bills: 500 are named in the statement, while 501 leave the
    // condition out and the index lookup below drops the rows of unlisted bills.
    if (found.size() <= size_t(NamedBillsLimit)) {
        QStringList quoted;
        for (const auto& [b, names] : found) quoted << sql::quotedLiteral(b);
        named = QStringLiteral(" AND S.BlNo IN (%1)").arg(quoted.join(u','));
    }
    TADODataSet rows;
    rows.SetConnection(&m_form.DataModule()->DBConn);
    // The left join keeps an approver who has no employee row; the employee number then stands in
    // for the name.
    rows.SetCommandText(QStringLiteral("SELECT S.BlNo, E.EmpNm, A.ExamineManNo FROM TAW021 S JOIN TAW022 A ON A.ListNo = S.ListNo "
                                       "LEFT JOIN TAF074 E ON E.EmpNo = A.ExamineManNo WHERE S.BlKindNo = :Kind AND "
                                       "S.DealWithExamineMark = 1 AND S.AlreadyExamineMark = 0%1 "
                                       "ORDER BY S.BlNo, A.ExamineManNo")
                            .arg(named));
    rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_form.GetBlKindNo());
    rows.Open();
    const TField& billField = rows.FieldByName(QStringLiteral("BlNo"));
    const TField& nameField = rows.FieldByName(QStringLiteral("EmpNm"));
    const TField& empField = rows.FieldByName(QStringLiteral("ExamineManNo"));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const auto it = at.constFind(billField.AsString());
        if (it == at.constEnd()) continue;
        QString name = nameField.AsString();
        if (name.isEmpty()) name = empField.AsString();
        QStringList& names = found[size_t(*it)].second;
        // A name is listed once per bill, even when several rows or two employees of the same name
        // bring it.
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    out.reserve(found.size());
    for (const auto& [b, names] : found) out.emplace_back(b, names.join(u','));
    return out;
}

void TBillStateField::append(const QString& billNo, const QString& approvers)
{
    m_rows.Append();
    m_rows.FieldByName(QStringLiteral("BlNo")).SetValue(billNo);
    m_rows.FieldByName(QStringLiteral("ExamineEmp")).SetValue(approvers);
    m_rows.Post();
}

void TBillStateField::merge(const std::vector<std::pair<QString, QString>>& bills)
{
    QHash<QString, qsizetype> at;
    at.reserve(qsizetype(bills.size()));
    // The positions let one walk over the rows find each bill's new text without searching the
    // vector.
    for (qsizetype i = 0; i < qsizetype(bills.size()); ++i) at.insert(bills[size_t(i)].first, i);
    std::vector<bool> present(bills.size(), false);
    TField& billField = m_rows.FieldByName(QStringLiteral("BlNo"));
    TField& textField = m_rows.FieldByName(QStringLiteral("ExamineEmp"));
    // A bill that waits for nobody any more keeps its row, emptied: the walk
    // goes on over the rows as they stand.
    for (m_rows.First(); !m_rows.Eof(); m_rows.Next()) {
        const auto it = at.constFind(billField.AsString());
        if (it == at.constEnd()) continue;
        present[size_t(*it)] = true;
        const QString& text = bills[size_t(*it)].second;
        // An equal text is skipped, so an unchanged row is neither edited nor posted.
        if (textField.AsString() == text) continue;
        m_rows.Edit();
        textField.SetValue(text);
        m_rows.Post();
    }
    // Appending waits until the walk has ended, so the walk does not meet the new rows. A bill
    // with neither a row nor an approver gets none.
    for (size_t i = 0; i < bills.size(); ++i)
        if (!present[i] && !bills[i].second.isEmpty()) append(bills[i].first, bills[i].second);
}

void TBillStateField::Refresh()
{
    QStringList bills;
    TDataSet& result = m_form.datasetResult;
    if (result.Active()) {
        // The walk moves the cursor of this view, not the current row of the result list.
        TDataSet view;
        view.Clone(result);
        if (const TField* no = view.FindField(m_form.GetBlNoFieldName()))
            for (view.First(); !view.Eof(); view.Next()) bills << no->AsString();
    }
    // The rows follow the list: read again only when its bills changed.
    if (bills == m_lastBills) return;
    // The comparison includes the order, so the same bills sorted differently are read again. An
    // inactive list counts as no bills and leaves the rows empty.
    m_lastBills = bills;
    m_rows.EmptyDataSet();
    for (const auto& [bill, text] : read(bills))
        if (!text.isEmpty()) append(bill, text);
}

void TBillStateField::RefreshBills(const QString& billNos)
{
    merge(read(SplitKeys(billNos)));
}

} // namespace orvia
