/*
 * Lets the user tick requisition lines and turns them into lines of a new plan or order. SetTarget
 * names the receiving datasets and which fields go where, and has to run before PrepareImport,
 * which empties the link dataset, and before DoImportMaster, which throws without a target.
 * GetWhereParams narrows the requisition list, while CheckAllRows and lineClicked keep lines
 * without a product number from being ticked. DoImportMaster then fills the bill head from one
 * requisition, merges the ticked lines by product and writes a link row for each ticked line.
 */
#include "modules/purchasing/picking/TTBA013ImportDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "framework/forms/import/ImportRows.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::purchasing {

namespace {

// A missing field, a null and a number of blanks alike count as no product, so callers need not
// know whether the query delivered the column.
bool hasProduct(const TDataSet& lines)
{
    const TField* product = lines.FindField(QStringLiteral("PrdWithinNo"));
    return product && !product->IsNull() && !product->AsString().trimmed().isEmpty();
}

bool ticked(const TDataSet& lines) { return lines.FieldByName(QStringLiteral("check")).AsBoolean(); }

const TPickQueryNames Names{"edtBillNO", "dtFrom", "dtTo", "QComNo", "FQDeptNo", "FQManNo", "QOperationTypeNo",
                            "请购单号:", "请购日期:", "请购部门:", "请购人:", "TAF074_2_QUERY"};

} // namespace

TTBA013ImportDialog::TTBA013ImportDialog(QWidget* parent) : TvqImportMoreDialog(parent), Conditions(*panCondition, Names)
{
    setObjectName(QStringLiteral("ImportTBA013FromTBA010Dlg"));
    setWindowTitle(QStringLiteral("选择请购单"));
    PopupCaption = QStringLiteral("查询请购单");
    ResultPageControl->setTabText(0, QStringLiteral("请购单列表"));
    GridPageControl->setTabText(0, QStringLiteral("请购单明细"));
    // Only approved, active requisitions with lines left whose quantities add up to more than 0.
    MasterSQL = QStringLiteral("SELECT * FROM VBA010 M WHERE M.BlActStateNo = 'Active' AND M.BlProcStateNo = 'REA' AND "
                               "(SELECT SUM(L.Num) FROM VBA011 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo) > 0");
    MasterFields = QStringLiteral("BlNo,DeptNm,OperationDt,OperationEmpName,OperationTypeName,RecManName,RecDt,Memo,ComNm");
    DetailSQL = QStringLiteral("SELECT * FROM VBA011");
    DetailFields = QStringLiteral("RowNo,BlNo,PrdNm,MeasUnitName,Num");
    // A goods requisition and a finished-goods request may share a number: the kind tells them apart.
    LinkFields = QStringLiteral("BlNo,BlKindNo");
    MasterKeyField = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VBA010");
    DetailLabelTable = QStringLiteral("VBA011");
    DBGridEh2->OnCellClick = [this](TColumn& column) { lineClicked(column); };

    panTop->setFixedHeight(140);
    QBlKindNo = AddLookupRow(*Conditions.left, QStringLiteral("单据种类:"), QStringLiteral("QBlKindNo"), QStringLiteral("TAS030"));
    connect(QBlKindNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // A cleared choice leaves the source kind as it was set before.
        if (!QBlKindNo->Value().trimmed().isEmpty()) SetSourceBlKindNo(QBlKindNo->Value());
    });
}

// Source and target lists are matched by position, so both must keep the same length and order.
// The datasets are held by address and not copied, so they have to live until the import is done.
void TTBA013ImportDialog::SetTarget(Target target, TDataSet& master, TDataSet& lines, TDataSet& links, TRule* rule)
{
    TargetMaster = &master;
    TargetDetail = &lines;
    m_links = &links;
    SetRule(rule);
    if (target == ForPlan) {
        MasterSourceFields = QStringLiteral("ComNo");
        MasterTargetFields = QStringLiteral("ComNo");
        // Num stands twice because it fills two plan fields: a requisition line of 12 gives Num 12
        // and ApplyStockNum 12.
        DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,Num");
        DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num,ApplyStockNum");
    } else {
        setObjectName(QStringLiteral("ImportTBA001FromTBA010Dlg"));
        setWindowTitle(QStringLiteral("从请购单导入"));
        MasterSourceFields = QStringLiteral("ComNo,BlKindNo,Memo");
        MasterTargetFields = QStringLiteral("ComNo,ShiftToBlKindNo,Memo");
        DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num");
        DetailTargetFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,Num");
    }
}

void TTBA013ImportDialog::FormCreate()
{
    TvqImportMoreDialog::FormCreate();
    Conditions.StartThisMonth(DataModule() ? &DataModule()->DBConn : nullptr, QStringLiteral("BlKindNo = 'TBA010' OR BlKindNo = 'TBA010_1'"));
    QBlKindNo->setLimitIDs(QStringLiteral("TBA010,TBA010_1"));
    QBlKindNo->SelectFirstLimitID();
    Conditions.company->SelectFirstLimitID();
}

void TTBA013ImportDialog::PrepareImport()
{
    TvqImportMoreDialog::PrepareImport();
    if (!m_links) return;
    // The links of this import only: earlier picks went with the bill they were made for.
    if (auto* ado = dynamic_cast<TADODataSet*>(m_links)) {
        ado->Close();
        if (!ado->Connection()) ado->SetConnection(DataConnection());
        // The condition is never true, so the dataset opens with the columns of TBA019 and no
        // rows, ready for the appends in DoImportMaster. A dataset of another class is left as it
        // is.
        ado->SetCommandText(QStringLiteral("SELECT * FROM TBA019 WHERE 1=2"));
        ado->Open();
    }
}

void TTBA013ImportDialog::RegisterQueryControls() { Conditions.RegisterWith(*this); }

int TTBA013ImportDialog::ShowConditionDialog()
{
    return Conditions.AskWithDaysInOrder(*this, [this] { return TvqImportMoreDialog::ShowConditionDialog(); });
}

TSqlCondition TTBA013ImportDialog::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("QgC"));
    c.sql(QStringLiteral("1=1"));
    // A typed number is the whole condition.
    if (!Conditions.number->text().trimmed().isEmpty()) {
        // Days, company and kind are left out here, so a number finds its requisition whatever the
        // other controls hold, and matches of both kinds can be listed.
        AddContainsTerm(c, QStringLiteral("BlNo"), Conditions.number->text());
        return c;
    }
    Conditions.AddTerms(c, QStringLiteral("OperationEmpNo"), *DataConnection());
    AddChoiceTerm(c, QStringLiteral("BlKindNo"), QBlKindNo);
    return c;
}

// Replaces the base class's ticking for the detail list alone. count is added to and not reset, so
// the caller's starting value also decides whether the import button is enabled at the end.
void TTBA013ImportDialog::CheckAllRows(TDataSet& dataSet, int& count)
{
    if (&dataSet != &ImportDetailEx) {
        TvqImportMoreDialog::CheckAllRows(dataSet, count);
        return;
    }
    if (!dataSet.Active() || !dataSet.FindField(QStringLiteral("check"))) return;
    // A line with only a temporary name waits until purchasing names its product.
    import::forEachRow(dataSet, [&] {
        if (ticked(dataSet) || !hasProduct(dataSet)) return;
        dataSet.Edit();
        dataSet.FieldByName(QStringLiteral("check")).SetValue(true);
        dataSet.Post();
        ++count;
    });
    ActionImport->setEnabled(count > 0);
}

void TTBA013ImportDialog::lineClicked(TColumn& column)
{
    if (column.FieldName().compare(u"check", Qt::CaseInsensitive) != 0) return;
    // An inactive or empty list falls through to ToggleCurrentRow; the refusal is just for a
    // current row that lacks its product.
    if (ImportDetailEx.Active() && !ImportDetailEx.IsEmpty() && !hasProduct(ImportDetailEx)) {
        MessageBox(this, QStringLiteral("该记录有商品临时名称，商品内部编码未确定，不能导入！"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    ToggleCurrentRow();
}

// Runs in a fixed order: check the target and the list, find the source requisition, fill the
// head, then merge the lines and write the links. The checks come before the bill is touched, so a
// refusal leaves it unchanged. undo is committed as the last step, so an exception on the way
// leaves it uncommitted.
void TTBA013ImportDialog::DoImportMaster()
{
    if (!TargetMaster || !TargetDetail || !m_links) throw Exception(QStringLiteral("没有接收导入数据的单据。"));
    if (!ImportDetail.Active() || ImportDetail.IsEmpty()) throw Exception(QStringLiteral("明细记录为空，不能执行导入操作"));
    import::FilterLifted lifted(ImportDetailEx);
    // The master fields come from the requisition of the first ticked line.
    bool found = false;
    import::forEachRow(ImportDetailEx, [&] {
        // Returning true goes on to the next row and false ends the walk, so the lookup runs once,
        // for the first ticked row.
        if (!ticked(ImportDetailEx)) return true;
        QuietMaster quiet(m_quietMaster);
        found = ImportMaster.Locate(QStringLiteral("BlKindNo;BlNo"),
                                    std::vector<Variant>{ImportDetailEx.FieldByName(QStringLiteral("BlKindNo")).Value(),
                                                         ImportDetailEx.FieldByName(QStringLiteral("BlNo")).Value()});
        return false;
    });
    // found also stays false when nothing is ticked, so that case ends here with the same message.
    if (!found) throw Exception(QStringLiteral("找不到所选明细记录的来源单据。"));
    m_sourceBillNos.clear();
    import::TargetUndo undo(*TargetMaster, m_masterTarget);
    if (TargetMaster->State() == dsBrowse) TargetMaster->Edit();
    CopyFields(ImportMaster, m_masterSource, *TargetMaster, m_masterTarget);
    // The blank line a new bill starts with goes.
    if (TargetDetail->State() == dsInsert) TargetDetail->Cancel();
    TargetDetail->CheckBrowseMode();
    const QString kind = Rule() ? Rule()->BlKindNo() : QString();
    const bool applied = TargetDetail->FindField(QStringLiteral("ApplyStockNum")) != nullptr;
    QStringList numbers;
    import::forEachRow(ImportDetailEx, [&] {
        if (!ticked(ImportDetailEx)) return;
        const Variant product = ImportDetailEx.FieldByName(QStringLiteral("PrdWithinNo")).Value();
        const double num = ImportDetailEx.FieldByName(QStringLiteral("Num")).AsFloat();
        // One bill line per product: a second line of it adds its quantity.
        if (TargetDetail->Locate(QStringLiteral("PrdWithinNo"), product)) {
            // Take two ticked lines of one product with 3 and 5: the first is appended with Num 3,
            // the second finds it and makes it 8. A product the bill already held is added to in
            // the same way.
            TargetDetail->Edit();
            TField& total = TargetDetail->FieldByName(QStringLiteral("Num"));
            import::assignLiftingReadOnly(total, Variant(total.AsFloat() + num));
            if (applied) {
                TField& asked = TargetDetail->FieldByName(QStringLiteral("ApplyStockNum"));
                import::assignLiftingReadOnly(asked, Variant(asked.AsFloat() + num));
            }
            TargetDetail->Post();
        } else {
            TargetDetail->Append();
            CopyFields(ImportDetailEx, m_detailSource, *TargetDetail, m_detailTarget);
            TargetDetail->Post();
            undo.appended(*TargetDetail);
        }
        const QString number = ImportDetailEx.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        if (!numbers.contains(number)) numbers << number;
        // This stands outside the branches above, so a merged line gets its own link row just like
        // an appended one. RelevancyNum holds the share of this requisition line, not the total of
        // the bill line.
        m_links->Append();
        m_links->FieldByName(QStringLiteral("BlKindNo")).SetValue(ImportDetailEx.FieldByName(QStringLiteral("BlKindNo")).Value());
        m_links->FieldByName(QStringLiteral("BlNo")).SetValue(number);
        m_links->FieldByName(QStringLiteral("TBA010RowMark")).SetValue(ImportDetailEx.FieldByName(QStringLiteral("RowMark")).Value());
        m_links->FieldByName(QStringLiteral("ShiftOutBlKindNo")).SetValue(kind);
        // The bill's number once it is saved; "1" stands for it until then.
        m_links->FieldByName(QStringLiteral("ShiftOutBlNo")).SetValue(QStringLiteral("1"));
        // Reads the current row of the bill, which is the line just found or appended; moving the
        // cursor before this point would tie the link to a different line.
        m_links->FieldByName(QStringLiteral("ShiftOutBlRowMark")).SetValue(TargetDetail->FieldByName(QStringLiteral("RowMark")).Value());
        m_links->FieldByName(QStringLiteral("RelevancyNum")).SetValue(Variant(num));
        m_links->Post();
        undo.appended(*m_links);
    });
    m_sourceBillNos = numbers.join(u',');
    undo.commit();
}

} // namespace orvia::modules::purchasing
