/*
 * Lists the units of one asset code with their figures at a month's end, in a dataset held in
 * memory. The caller supplies each unit's number, company and remark; LoadRows asks the server for
 * the figures in batches, keeps the units whose disposal matches the request and joins the two by
 * system number. The grid is then rebuilt from the dataset and given its totals.
 */
#include "modules/assets/ledger/TTCD003_3DetailFrm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

struct Column {
    const char* field;
    TFieldType type;
    int size;
    const char* label;
};
// One table drives both the field definitions and the labels. LoadRows fills the fields by these
// names, so a renamed entry must be changed there too.
constexpr Column Columns[] = {{"RowNo", ftInteger, 0, "行号"},           {"BankrollID", ftWideString, 20, "系统号"},
                              {"ComNm", ftWideString, 500, "公司"},      {"PrimalValue", ftCurrency, 0, "原值"},
                              {"AddupDepreciSum", ftCurrency, 0, "累计折旧"}, {"CleanValue", ftCurrency, 0, "净值"},
                              {"RemainderRate", ftFloat, 0, "残值率"},    {"UsedYear", ftInteger, 0, "使用年限"},
                              {"UsedMonth", ftDateTime, 0, "购置日期"},   {"Memo", ftWideString, 500, "备注"}};
// The figures are asked for a few units at a time: the list travels as one text of bounded length.
constexpr int UnitsPerCall = 150;

} // namespace

TTCD003_3DetailFrm::TTCD003_3DetailFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TCD003_3DetailFrm"));
    setWindowTitle(QStringLiteral("资产明细"));
    resize(900, 480);
    // The definitions have to be complete before CreateDataSet, and the labels can be set only
    // afterwards, when the fields exist.
    for (const Column& c : Columns) datasetDetail.FieldDefs().Add(QString::fromLatin1(c.field), c.type, c.size);
    datasetDetail.CreateDataSet();
    for (const Column& c : Columns) datasetDetail.FieldByName(QString::fromLatin1(c.field)).SetDisplayLabel(QString::fromUtf8(c.label));
    auto* box = new QVBoxLayout(ClientArea());
    GridDetail = new TDBGrid(ClientArea());
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetReadOnly(true);
    GridDetail->SetFrozenCols(1);
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetDetail);
    GridDetail->SetDataSource(m_source);
    GridDetail->SetFooterRowCount(1);
    box->addWidget(GridDetail, 1);
    btnCancel()->setText(QStringLiteral("退出"));
}

void TTCD003_3DetailFrm::LoadRows(const std::vector<Unit>& units, const QDate& month, bool disposed)
{
    setWindowTitle(disposed ? QStringLiteral("处置明细") : QStringLiteral("资产明细"));
    // Emptied before the test for a data module, so a second call never leaves the rows of the
    // first on screen.
    datasetDetail.EmptyDataSet();
    if (!DataModule()) return;
    // The procedure gets the first day of the following month as its cut-off: any day in May 2024
    // gives 1 June 2024, and December moves on to January of the next year.
    const QDate next = QDate(month.year(), month.month(), 1).addMonths(1);
    int rowNo = 0;
    // With 320 units the calls carry 150, 150 and 20 numbers. An empty list makes no call and
    // leaves the grid empty.
    for (size_t from = 0; from < units.size(); from += UnitsPerCall) {
        QStringList list;
        // Holds pointers into the caller's vector, which stays unchanged for the whole call. A new
        // map per batch is enough, as a batch's answer is matched against its own numbers.
        QHash<QString, const Unit*> byNo;
        for (size_t i = from; i < std::min(units.size(), from + UnitsPerCall); ++i) {
            list << units[i].sysNo;
            byNo.insert(units[i].sysNo, &units[i]);
        }
        TADOStoredProc figures;
        figures.SetConnection(&DataModule()->DBConn);
        figures.SetProcedureName(QStringLiteral("RCD009_02;1"));
        figures.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(list.join(u','));
        figures.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(DateTime::fromDate(next.year(), next.month(), 1));
        figures.Open();
        for (figures.First(); !figures.Eof(); figures.Next()) {
            // The server's flag decides, not the caller: the units handed in may be a mix of
            // disposed and others.
            if (figures.FieldByName(QStringLiteral("Disposed")).AsBoolean() != disposed) continue;
            const QString sysNo = figures.FieldByName(QStringLiteral("SysNo")).AsString().trimmed();
            // Null when the returned number is not in the batch; the row is still listed, with
            // company and remark left null.
            const Unit* unit = byNo.value(sysNo);
            datasetDetail.Append();
            // Counts the rows kept, running on across batches, so skipped units leave no gaps.
            datasetDetail.FieldByName(QStringLiteral("RowNo")).SetValue(Variant(++rowNo));
            datasetDetail.FieldByName(QStringLiteral("BankrollID")).SetValue(Variant(sysNo));
            datasetDetail.FieldByName(QStringLiteral("ComNm")).SetValue(unit ? Variant(unit->company) : Variant::null());
            datasetDetail.FieldByName(QStringLiteral("Memo")).SetValue(unit ? Variant(unit->memo) : Variant::null());
            datasetDetail.FieldByName(QStringLiteral("PrimalValue")).SetValue(figures.FieldByName(QStringLiteral("PrimalValue")).Value());
            datasetDetail.FieldByName(QStringLiteral("AddupDepreciSum")).SetValue(figures.FieldByName(QStringLiteral("AddupDepreciSum")).Value());
            // The procedure names the net value ClearValue, while the grid's field is CleanValue.
            datasetDetail.FieldByName(QStringLiteral("CleanValue")).SetValue(figures.FieldByName(QStringLiteral("ClearValue")).Value());
            datasetDetail.FieldByName(QStringLiteral("RemainderRate")).SetValue(figures.FieldByName(QStringLiteral("RemainderRate")).Value());
            datasetDetail.FieldByName(QStringLiteral("UsedYear")).SetValue(figures.FieldByName(QStringLiteral("UsedYear")).Value());
            datasetDetail.FieldByName(QStringLiteral("UsedMonth")).SetValue(figures.FieldByName(QStringLiteral("UsedMonth")).Value());
            datasetDetail.Post();
        }
    }
    GridDetail->Columns().RebuildFromFields(datasetDetail);
    // Set after the rebuild, since the footer belongs to the new columns.
    for (const char* sum : {"PrimalValue", "AddupDepreciSum", "CleanValue"})
        if (TColumn* c = GridDetail->Columns().FindColumnByField(QString::fromLatin1(sum))) c->SetFooterValueType(fvtSum);
    if (TColumn* c = GridDetail->Columns().FindColumnByField(QStringLiteral("BankrollID"))) {
        c->SetFooterValueType(fvtStaticText);
        c->SetFooterText(QStringLiteral(" 合计:"));
    }
    datasetDetail.First();
}

} // namespace orvia::modules::assets
