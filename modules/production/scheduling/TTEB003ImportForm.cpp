/*
 * Sets up the order query for the shared import dialog and hands one ticked line to the opener.
 * The constructor gives the base class its SQL and adds the filter fields; PrepareImport fills the
 * department tree once a connection can be had. ShowConditionDialog turns back reversed dates
 * before a query, and GetWhereParams turns the filters into conditions. ClickTick keeps one line
 * ticked, which DoImportMaster relies on, as it passes on the first ticked line through
 * CopyOrderLine and stops there.
 */
#include "modules/production/scheduling/TTEB003ImportForm.h"

#include "modules/production/common/TProductionRule.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
const QString Tick = QStringLiteral("check");

} // namespace

TTEB003ImportForm::TTEB003ImportForm(QWidget* parent) : TSourceBillImportDlg(QStringLiteral("单据号码:"), QStringLiteral("TEB001"), parent)
{
    setObjectName(QStringLiteral("TEB003ImportForm"));
    setWindowTitle(QStringLiteral("选择生产订单"));
    // An order shows up when at least one line has Num different from ArrangeNum. The null test is
    // needed because in SQL a comparison with null is not true, so a line never scheduled would
    // otherwise drop out. DetailSQL repeats the same test; change both together, or orders appear
    // with no lines below them.
    MasterSQL = QStringLiteral("select * from VEB001 where CloseTime is null and BlNo in (SELECT distinct BlNo FROM VEB002 WHERE Num<>ArrangeNum "
                               "or ArrangeNum IS NULL) AND BlActStateNo = 'Active' AND BlProcStateNo = 'REA' ");
    MasterFields = QStringLiteral("BlKindName,BlNo,ComNm,DeptNm,OrderOperationTypeName,OrderDt,CompleteTime,RecDt,RecManName,AuditManName,"
                                  "BlActStateName,BlProcStateName,ShiftToBlNo");
    DetailSQL = QStringLiteral("SELECT * FROM VEB002 WHERE Num<>ArrangeNum or ArrangeNum IS NULL");
    DetailFields = QStringLiteral("RowNo,PrdNm,Num,ArrangeNum,Exp");
    LinkFields = QStringLiteral("BlNo");
    MasterLabelTable = QStringLiteral("VEB001");
    DetailLabelTable = QStringLiteral("VEB002");
    // A line is chosen by hand, one at a time.
    CheckAllOnScroll = false;
    // The range runs from the first of the current month to today: opened on 2024-05-17 it shows
    // 2024-05-01 to 2024-05-17.
    const QDate today = BusinessClock::currentDate();
    OrderDtFrom = new TDateEdit(this);
    OrderDtFrom->setObjectName(QStringLiteral("OrderDtFrom"));
    OrderDtFrom->setDate(QDate(today.year(), today.month(), 1));
    OrderDtTo = new TDateEdit(this);
    OrderDtTo->setObjectName(QStringLiteral("OrderDtTo"));
    OrderDtTo->setDate(today);
    ComNo = new TvqLookUpComboBox2(this);
    ComNo->setObjectName(QStringLiteral("ComNo"));
    ComNo->setDispatchCode(QStringLiteral("TAF022"));
    DeptNo = new TvqLookUpTreeView(this);
    DeptNo->setObjectName(QStringLiteral("DeptNo"));
    DeptNo->PathField = QStringLiteral("Nopath");
    m_departments = new TTreeSqlSource(this);
    // The extra rows join the form layout that holds Number. With another kind of layout the cast
    // gives null and no rows are added.
    if (auto* form = Number->parentWidget() ? qobject_cast<QFormLayout*>(Number->parentWidget()->layout()) : nullptr) {
        form->addRow(QStringLiteral("公司:"), ComNo);
        form->addRow(QStringLiteral("部门:"), DeptNo);
        form->addRow(QStringLiteral("订单日期:"), OrderDtFrom);
        form->addRow(QStringLiteral("至"), OrderDtTo);
    }
    // The operator's company and department rights limit both choices.
    AddQueryLookUp(ComNo, qkCompany);
    AddQueryTree(DeptNo, qkDept);
    AddQueryField(qkCompany, QStringLiteral("ComNo"));
    AddQueryField(qkDept, QStringLiteral("DeptNo"));
    DBGridEh2->OnTitleClick = [this](TColumn& column) { DBGridEh2->TitleClick(column, false); };
    // Clicks in other columns leave the tick alone.
    DBGridEh2->OnCellClick = [this](TColumn& column) {
        if (column.FieldName().compare(Tick, Qt::CaseInsensitive) == 0) ClickTick();
    };
}

void TTEB003ImportForm::PrepareImport()
{
    TSourceBillImportDlg::PrepareImport();
    m_departments->Connection = DataConnection();
    // The select must keep returning nopath: DeptNo's PathField names that column, and the
    // department condition in GetWhereParams compares it.
    SetLookupTreeSQL(*DeptNo, *m_departments,
                     QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"));
}

void TTEB003ImportForm::ClickTick()
{
    // Without a current line there is no row mark to read and nothing to tick.
    if (!ImportDetailEx.Active() || ImportDetailEx.IsEmpty()) return;
    const Variant mark = ImportDetailEx.FieldByName(field("RowMark")).Value();
    if (!ImportDetailEx.FieldByName(Tick).AsBoolean()) {
        // Another line ticked before goes unticked.
        for (ImportDetailEx.First(); !ImportDetailEx.Eof(); ImportDetailEx.Next())
            if (ImportDetailEx.FieldByName(Tick).AsBoolean() && ImportDetailEx.FieldByName(field("RowMark")).Value() != mark) ToggleCurrentRow();
        ImportDetailEx.Locate(field("RowMark"), mark);
    }
    ToggleCurrentRow();
}

TSqlCondition TTEB003ImportForm::GetWhereParams()
{
    TSqlCondition c = TSourceBillImportDlg::GetWhereParams();
    // With a number typed, the base condition stands alone, so company, department and dates
    // cannot hide the order asked for.
    if (!Number->text().trimmed().isEmpty()) return c;
    // The multi-choice key is not a company number; compared with ComNo it would be taken for one,
    // so no company condition is added for it here.
    if (const QString company = ComNo->Value().trimmed(); !company.isEmpty() && company != TvqLookUpComboBox2::MultiChoiceKey)
        c.sql(QStringLiteral(" AND ComNo = ")).value(company);
    // A department stands for its sub-tree; the tree's condition compares the stored paths only.
    if (const QString departments = DeptNo->GetCondition(); !departments.isEmpty())
        c.sql(QStringLiteral(" AND DeptNo IN (SELECT DeptNo FROM TAF066 WHERE %1)").arg(departments));
    if (!OrderDtFrom->isEmpty()) c.sql(QStringLiteral(" AND OrderDt >= ")).value(Variant(DateTime::fromQDate(OrderDtFrom->date())));
    // The end day counts in full: for 2024-05-17 the condition is before 2024-05-18, so an order
    // dated 15:30 on the 17th is still found. An empty date leaves its side open.
    if (!OrderDtTo->isEmpty()) c.sql(QStringLiteral(" AND OrderDt < ")).value(Variant(DateTime::fromQDate(OrderDtTo->date().addDays(1))));
    return c;
}

// Reversed order dates without a number run no query: as if the condition were cancelled.
int TTEB003ImportForm::ShowConditionDialog()
{
    const int r = TSourceBillImportDlg::ShowConditionDialog();
    // Dates are compared just when they will be used: a typed number makes GetWhereParams ignore
    // them, and an empty one sets no limit. Equal dates pass as a one-day range.
    if (r == 3 || !Number->text().trimmed().isEmpty() || OrderDtFrom->isEmpty() || OrderDtTo->isEmpty() || !(OrderDtTo->date() < OrderDtFrom->date()))
        return r;
    MessageBox(this, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return 3;
}

void TTEB003ImportForm::DoImportMaster()
{
    TDataSet lines;
    // The ticked line is sought on a clone, so the loop moves the clone and not the dataset behind
    // the grid.
    lines.Clone(ImportDetailEx);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (!lines.FieldByName(Tick).AsBoolean()) continue;
        // A null ArrangeNum means nothing is scheduled yet, so the whole quantity is free. With
        // Num 100 and ArrangeNum 60, 40 are left and the line passes; at 100 or 110 it is refused.
        // The SQL lists the 110 case too, since it tests for difference and not for a remainder.
        if (!lines.FieldByName(field("ArrangeNum")).IsNull() &&
            QuantityOf(lines.FieldByName(field("Num"))) - QuantityOf(lines.FieldByName(field("ArrangeNum"))) <= Currency())
            throw Exception(QStringLiteral("该订单对应该商品已全部排产，不能再进行排产"));
        // The form says why a line is refused; the dialog stays open.
        if (!CopyOrderLine || !CopyOrderLine(ImportMaster.FieldByName(field("BlNo")).AsString().trimmed(), lines.FieldByName(field("RowMark")).AsInteger()))
            throw EAbort(QString());
        return;
    }
    // Reached when no line is ticked, as well as when there are no lines.
    throw Exception(QStringLiteral("明细记录为空，不能执行导入操作"));
}

} // namespace orvia::modules::production
