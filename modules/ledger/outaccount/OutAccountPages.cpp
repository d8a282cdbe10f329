#include "modules/ledger/outaccount/OutAccountPages.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/ledger/common/ShownColumns.h"
#include "modules/ledger/outaccount/TTCC012Rules.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QDate>

namespace orvia::modules::ledger {

namespace {
constexpr int AppendHandle = 201;
constexpr int DeleteHandle = 204;

void prepareRule(TTCC012Rule& rule, TvqStandardForm& form, int handle, int mode)
{
    rule.OwnerForm = &form;
    rule.OperatorNo = form.DataModule()->LoginInfo.HandlerNo;
    rule.ObjectNo = form.ObjectNo;
    rule.HandleNo = handle;
    rule.SetSaveHandle(mode, handle);
}
} // namespace

const QString OutAccountMarkField = QStringLiteral("Mark");
const QString OutAccountKeyField = QStringLiteral("BillKey");

QString OutAccountKey(const QString& kind, const QString& no) { return kind.trimmed() + u'|' + no.trimmed(); }

void OpenEmptyRows(TADODataSet& rows, TADOConnection& conn, const QString& source)
{
    rows.Close();
    rows.SetConnection(&conn);
    rows.SetLockType(ltBatchOptimistic);
    rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(source));
    rows.Open();
}

void ShowPageColumns(TDBGrid& grid, TDataSet& rows, const FieldPairs& shown)
{
    std::vector<std::pair<QString, QString>> titles;
    for (const auto& [name, title] : shown) {
        titles.emplace_back(QString::fromLatin1(name), QString::fromUtf8(title));
        TField* f = rows.FindField(QString::fromLatin1(name));
        if (!f) continue;
        f->SetDisplayLabel(QString::fromUtf8(title));
        if (f->DataType() == ftDateTime) f->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        if (f->FieldName().endsWith(QStringLiteral("Sum")) || f->FieldName().endsWith(QStringLiteral("Tote")) || f->FieldName() == QStringLiteral("Tax"))
            f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    ShowOnlyColumns(grid, titles);
    if (TField* key = rows.FindField(OutAccountKeyField)) key->SetVisible(false);
}

QString ErrorTextOf(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own ? own->message() : QString::fromUtf8(e.what());
}

bool TickRow(TGridSelect* select, TADODataSet& rows, const QString& kind, const QString& no)
{
    if (!select || !rows.Active()) return false;
    TDataSet clone;
    clone.Clone(rows);
    const Variant key(OutAccountKey(kind, no));
    if (!clone.Locate(OutAccountKeyField, key)) return false;
    select->Select(key);
    return true;
}

QString SaveTickedRows(TvqStandardForm& form, const OutAccountRuleMaker& makeRule, const QString& company, const QDate& day,
                       const std::vector<TickedPage>& pages)
{
    TvqDM* dm = form.DataModule();
    if (!dm) return {};
    TADODataSet master, detail, list;
    OpenEmptyRows(master, dm->DBConn, QStringLiteral("TCC012"));
    OpenEmptyRows(detail, dm->DBConn, QStringLiteral("TCC013"));
    OpenEmptyRows(list, dm->DBConn, QStringLiteral("VCC012"));
    auto rule = makeRule(dm->DBConn, &master, &detail, &list);
    prepareRule(*rule, form, AppendHandle, SaveModes::Append);
    try {
        master.Append();
        master.FieldByName(QStringLiteral("ComNo")).SetValue(Variant(company));
        master.FieldByName(QStringLiteral("OutAccountDt")).SetValue(Variant(DateTime::fromQDate(day)));
        master.Post();
        int rowNo = 0;
        for (const TickedPage& page : pages) {
            if (!page.select || !page.rows->Active()) continue;
            TDataSet clone;
            clone.Clone(*page.rows);
            for (clone.First(); !clone.Eof(); clone.Next()) {
                if (!page.select->IsSelected(clone.FieldByName(OutAccountKeyField).Value())) continue;
                detail.Append();
                ++rowNo;
                detail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(rowNo));
                detail.FieldByName(QStringLiteral("RowMark")).SetValue(Variant(rowNo));
                for (const auto& [from, to] : *page.copied)
                    detail.FieldByName(QString::fromLatin1(to)).SetValue(clone.FieldByName(QString::fromLatin1(from)).Value());
                detail.Post();
            }
        }
        rule->SaveBill(SaveModes::Append);
    } catch (const std::exception& e) {
        form.MessageBox(&form, ErrorTextOf(e), form.GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return {};
    }
    return master.FieldByName(QStringLiteral("OutAccountNo")).AsString().trimmed();
}

bool DeleteSavedOutAccount(TvqStandardForm& form, const OutAccountRuleMaker& makeRule, const QString& outAccountNo)
{
    TvqDM* dm = form.DataModule();
    if (!dm || outAccountNo.isEmpty()) return false;
    if (form.MessageBox(&form, QStringLiteral("确定要删除出帐记录%1吗？").arg(outAccountNo), form.GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    TADODataSet master, detail, list;
    OpenEmptyRows(list, dm->DBConn, QStringLiteral("VCC012"));
    for (auto [rows, table] : {std::pair{&master, "TCC012"}, {&detail, "TCC013"}}) {
        rows->SetConnection(&dm->DBConn);
        rows->SetLockType(ltBatchOptimistic);
        rows->SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE OutAccountNo = :No").arg(QString::fromLatin1(table)));
        rows->Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(outAccountNo));
        rows->Open();
        // The keys of the loaded rows, as the save deletes them.
        QString keys;
        for (rows->First(); !rows->Eof(); rows->Next()) keys += rows->FieldByName(QStringLiteral("ID")).AsString() + u',';
        rows->First();
        rows->SetFilter(keys);
    }
    if (master.IsEmpty()) return false;
    auto rule = makeRule(dm->DBConn, &master, &detail, &list);
    prepareRule(*rule, form, DeleteHandle, SaveModes::Delete);
    try {
        rule->SaveBill(SaveModes::Delete);
    } catch (const std::exception& e) {
        form.MessageBox(&form, ErrorTextOf(e), form.GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

} // namespace orvia::modules::ledger
