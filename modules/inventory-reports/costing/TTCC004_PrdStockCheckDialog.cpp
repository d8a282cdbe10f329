/*
 * Checks a company's month for negative stock and, if there is none, for finished goods whose
 * materials were not issued, and decides whether the caller may go on. ActPrdStockCheck validates
 * the input, runs the preparing procedures on the server, opens NegativeRows or also
 * ProductionRows, and leaves the verdict in CheckPassed. AskToContinue and FromCosting choose
 * between a question and the list window when a problem is found. ShowDrillDown later uses the row
 * under the cursor together with the FromDate stored by the check, so it depends on a check having
 * run.
 */
#include "modules/inventory-reports/costing/TTCC004_PrdStockCheckDialog.h"

#include "domain/reports/ReportTerms.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace orvia::modules::inventory_reports {

TTCC004_PrdStockCheckDialog::TTCC004_PrdStockCheckDialog(TADOConnection& connection, QWidget* parent)
    : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TCC004_PrdStockCheckDialog"));
    setWindowTitle(QStringLiteral("负库存列表"));
    resize(700, 500);
    auto* layout = new QVBoxLayout(ClientArea());
    m_prompt = new QLabel(ClientArea());
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    layout->addWidget(m_prompt);
    // The products still holding borrowed goods, alone when asked.
    auto* borrowedRow = new QHBoxLayout;
    m_borrowedLabel = new QLabel(QStringLiteral("只显示有借入的商品:"), ClientArea());
    m_borrowed = new QCheckBox(ClientArea());
    m_borrowed->setObjectName(QStringLiteral("chkBorrowed"));
    borrowedRow->addWidget(m_borrowedLabel);
    borrowedRow->addWidget(m_borrowed);
    borrowedRow->addStretch();
    layout->addLayout(borrowedRow);
    // Filters the rows already fetched, without asking the server again. Unticking switches the
    // filter off but leaves its text in place.
    connect(m_borrowed, &QCheckBox::toggled, this, [this](bool on) {
        if (!NegativeRows.Active()) return;
        NegativeRows.SetFilter(QStringLiteral("BorrowNum > 0"));
        NegativeRows.SetFiltered(on);
    });
    m_pages = new QTabWidget(ClientArea());
    m_pages->setObjectName(QStringLiteral("PageControl"));
    // Builds one read-only tab. The data set is bound while still closed, so the grid fills when
    // the check opens it.
    const auto page = [this](TADOStoredProc& rows, const char* name, const QString& caption) {
        auto* source = new TDataSource(m_pages);
        source->setDataSet(&rows);
        auto* grid = new TDBGrid(m_pages);
        grid->setObjectName(QString::fromLatin1(name));
        grid->SetDataSource(source);
        grid->SetReadOnly(true);
        m_pages->addTab(grid, caption);
        return grid;
    };
    m_productionGrid = page(ProductionRows, "gridProduction", QStringLiteral("生产负库存列表"));
    m_grid = page(NegativeRows, "gridStock", QStringLiteral("进销存负库存列表"));
    layout->addWidget(m_pages);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { ShowDrillDown(); });
    m_drillDown = AddButton(QStringLiteral("btnDetail"), QStringLiteral("明细"));
    m_drillDown->setToolTip(QStringLiteral("查看进销存明细"));
    connect(m_drillDown, &QPushButton::clicked, this, [this] { ShowDrillDown(); });
    m_export = AddButton(QStringLiteral("btnExport"), QStringLiteral("导出"));
    m_export->setToolTip(QStringLiteral("导出负库存明细"));
    connect(m_export, &QPushButton::clicked, this, [this] { ExportList(); });
    // The row actions stay hidden until a check finds negative stock, since they work on
    // NegativeRows only.
    m_drillDown->setVisible(false);
    m_borrowedLabel->setVisible(false);
    m_borrowed->setVisible(false);
    showPages(true, false);
    SetCheckKind(QStringLiteral("OPERATION"));
}

// Normalised here because prepareCheck compares with the exact text OPERATION; " operation " is
// therefore accepted.
void TTCC004_PrdStockCheckDialog::SetCheckKind(const QString& kind) { CheckKind = kind.trimmed().toUpper(); }

// Validates the input and fills the period, CalDayMark, FromDate and ToDate. On false the user has
// already been told why, and the caller only has to stop.
bool TTCC004_PrdStockCheckDialog::prepareCheck(CostingPeriod& period)
{
    bool yearOk = false, monthOk = false;
    const int year = CostYear.trimmed().toInt(&yearOk), month = CostMonth.trimmed().toInt(&monthOk);
    // An unreadable year or a month such as 13 gets the same prompt as a missing company. Message
    // stays empty in this case, so callers must judge by CheckPassed and not by an empty Message.
    if (CostComNo.trimmed().isEmpty() || !yearOk || !monthOk || month < 1 || month > 12) {
        messageBox(this, QStringLiteral("请选择公司！"), captionHint());
        return false;
    }
    period = costingPeriodOf(year, month);
    // Any kind other than OPERATION asks for the production tests of the month.
    if (const QString refusal = CheckCostingMonth(m_connection, CostComNo.trimmed(), period, CheckKind != u"OPERATION"); !refusal.isEmpty()) {
        Message = refusal;
        messageBox(this, refusal, captionHint());
        return false;
    }
    CalDayMark = CalDayMarkOf(m_connection, CostComNo.trimmed());
    // Kept for ShowDrillDown, which starts its moves at FromDate.
    FromDate = period.first;
    ToDate = period.last;
    return true;
}

// Runs the whole check. CheckPassed starts as false, so an early return or an exception from the
// server counts as not passed; it turns true only when no problem is found or the user chooses to
// continue.
void TTCC004_PrdStockCheckDialog::ActPrdStockCheck()
{
    CheckPassed = false;
    Message.clear();
    CostingPeriod period;
    if (!prepareCheck(period)) return;
    const QString company = CostComNo.trimmed();
    const CostingProcedures procs = costingProceduresOf(CalDayMark);
    // Held in an optional so that the wait box can be closed before a message appears. If a call
    // below throws, leaving the scope closes it too.
    std::optional<WaitBoxScope> wait(std::in_place, QStringLiteral("正在执行负库存检查,请稍侯......"));
    const bills::SqlArgs range{{QStringLiteral("@FromDate"), Variant(period.first)}, {QStringLiteral("@ToDate"), Variant(period.last)},
                               {QStringLiteral("@Tcomno"), company}};
    // These three calls share one range and run before the negative-stock read. The day mark
    // decides which initial-value procedure is used, and the same choice supplies the
    // negative-stock procedure below.
    bills::callProcedure(m_connection, QStringLiteral("Cost_GetDataOfOperation;1"), range);
    bills::callProcedure(m_connection, QStringLiteral("Cost_GetDataOfMade;1"), range);
    bills::callProcedure(m_connection, procs.initialValue, range);
    // The company's negative stock, one grouped read on the server.
    NegativeRows.Close();
    NegativeRows.SetConnection(&m_connection);
    NegativeRows.SetProcedureName(procs.negativeStock);
    // Refresh loads the parameter list of the procedure just named, so it must follow
    // SetProcedureName and precede ParamByName.
    NegativeRows.Parameters().Refresh();
    NegativeRows.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(company);
    NegativeRows.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant(period.last));
    NegativeRows.Open();
    const bool negative = !NegativeRows.IsEmpty();
    // Drops the rows of an earlier check. With negative stock found they are not read again, and
    // the Active test in the showPages call below then sees them closed.
    ProductionRows.Close();
    m_drillDown->setVisible(negative);
    m_borrowedLabel->setVisible(negative);
    m_borrowed->setVisible(negative);
    // If the box was ticked for an earlier check, this fires its handler and takes the filter off
    // the new rows.
    m_borrowed->setChecked(false);
    if (negative) {
        Message = QStringLiteral("该公司仓库出现负库存，不能进行成本计算！");
        SetDisplayLabels(NegativeRows, QStringLiteral("VBC032"));
        // The keys are hidden, not dropped, because ShowDrillDown reads ComNo, DepotNo and
        // PrdWithinNo from the row.
        for (const char* hidden : {"ComNo", "ComNm", "PrdWithinNo", "DepotNo"})
            if (TField* f = NegativeRows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    } else {
        // Finished goods received whose production materials were not issued.
        ProductionRows.SetConnection(&m_connection);
        ProductionRows.SetProcedureName(QStringLiteral("Cost_MinusStockOfMade;1"));
        ProductionRows.Parameters().Refresh();
        ProductionRows.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant(period.last));
        ProductionRows.Parameters().ParamByName(QStringLiteral("@ComNo")).SetValue(company);
        ProductionRows.Open();
        if (!ProductionRows.IsEmpty()) {
            Message = QStringLiteral("已办理成品入库的产成品对应的生产材料未领料，\n\r不能进行成本计算！\r");
            // Only these four columns get a caption here; one missing from the result is skipped.
            const std::pair<const char*, const char*> captions[] = {
                {"ArrangeProBN", "排产单"}, {"PrdNm", "产成品"}, {"MaterialPrdNm", "产成品材料"}, {"Num", "数量"}};
            for (const auto& [field, caption] : captions)
                if (TField* f = ProductionRows.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(caption));
        }
    }
    // At most one of the two arguments is true here, because the production check runs only when
    // the stock is not negative.
    showPages(negative, !negative && ProductionRows.Active() && !ProductionRows.IsEmpty());
    // The box must be gone before the question or the list window comes up.
    wait.reset();
    if (Message.isEmpty()) {
        CheckPassed = true;
        return;
    }
    m_prompt->setText(Message);
    // Without a question the list is shown directly and CheckPassed stays false.
    if (!AskToContinue) {
        ShowNegativeListWindow();
        return;
    }
    CheckPassed = askToContinue();
}

// With neither flag set the stock page is still shown, so the tab control is never without a page:
// (false, false) gives stock, (false, true) production alone and (true, true) both, with
// production in front.
void TTCC004_PrdStockCheckDialog::showPages(bool stock, bool production)
{
    m_pages->setTabVisible(m_pages->indexOf(m_grid), stock || !production);
    m_pages->setTabVisible(m_pages->indexOf(m_productionGrid), production);
    m_pages->setCurrentWidget(production ? m_productionGrid : m_grid);
    setWindowTitle(production ? QStringLiteral("排产单列表") : QStringLiteral("负库存列表"));
}

// Returns true only when a costing user picks the first button. Before a closing the first button
// opens the list instead, and the answer is false either way, so negative stock cannot be waved
// through there.
bool TTCC004_PrdStockCheckDialog::askToContinue()
{
    if (FromCosting)
        return messageBox(this, QStringLiteral("该公司出现负库存，是否继续进行成本计算？"), captionHint(), MB_YESNO, MessageBoxKind::Own,
                          QStringLiteral("继续,退出")) == IDYES;
    if (messageBox(this, QStringLiteral("该公司仓库出现负库存，不能进行结账！"), captionHint(), MB_YESNO, MessageBoxKind::Own,
                   QStringLiteral("查看负库存明细,退出")) == IDYES)
        ShowNegativeListWindow();
    return false;
}

// Reads the company's depot setting, adjusts the depot columns and then shows this dialog. Without
// a settings row it shows only a message and no list.
void TTCC004_PrdStockCheckDialog::ShowNegativeListWindow()
{
    auto settings = bills::openRows(m_connection, QStringLiteral("SELECT DepotCalcMark FROM TBC047 WHERE ComNo = :Com"),
                                    {{QStringLiteral("Com"), CostComNo.trimmed()}});
    if (settings->IsEmpty()) {
        messageBox(this, QStringLiteral("该公司未设置成本计算方法。"), captionHint());
        return;
    }
    const bool byDepot = !settings->FieldByName(QStringLiteral("DepotCalcMark")).IsNull() &&
                         settings->FieldByName(QStringLiteral("DepotCalcMark")).AsBoolean();
    // DepotNo stays hidden in both cases; DepotName appears only when the company calculates per
    // depot.
    if (NegativeRows.Active())
        for (const char* depot : {"DepotNo", "DepotName"})
            if (TField* f = NegativeRows.FindField(QString::fromLatin1(depot))) f->SetVisible(byDepot && QLatin1String(depot) != "DepotNo");
    // A set runListWindow replaces the modal loop, and its return value is ignored.
    if (runListWindow) runListWindow(*this);
    else ShowModal();
}

void TTCC004_PrdStockCheckDialog::ExportList()
{
    if (!NegativeRows.Active()) return;
    ExportCostingList(*m_grid, windowTitle());
}

} // namespace orvia::modules::inventory_reports

namespace orvia::modules::inventory_reports {

// Queries the moves behind the current negative row and shows them in a window of its own. It does
// nothing without a current row.
void TTCC004_PrdStockCheckDialog::ShowDrillDown()
{
    if (!NegativeRows.Active() || NegativeRows.IsEmpty()) return;
    const auto text = [&](const char* field) { return NegativeRows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); };
    ReportTerms terms;
    terms.Add({ReportTerm::Equals, QStringLiteral("ComNo"), {text("ComNo")}});
    // A row without a depot leaves this term out, so the moves are then not narrowed to one depot.
    if (!text("DepotNo").isEmpty()) terms.Add({ReportTerm::Equals, QStringLiteral("DepotNo"), {text("DepotNo")}});
    terms.Add({ReportTerm::Equals, QStringLiteral("PrdWithinNo"), {text("PrdWithinNo")}});
    Details.Close();
    Details.SetConnection(&m_connection);
    Details.SetProcedureName(QStringLiteral("RFinanceStock"));
    Details.Parameters().Refresh();
    // The range runs from the first day of the checked month to the row's own OperationDt, not to
    // the month's end. A row dated 20 March is thus explained by the moves of 1 to 20 March.
    const std::pair<const char*, Variant> values[] = {
        {"@LowerDate", Variant(FromDate)}, {"@UpperDate", NegativeRows.FieldByName(QStringLiteral("OperationDt")).Value()},
        {"@ComNo", Variant(text("ComNo"))}, {"@SQLWhere", Variant(terms.Text())}, {"@FprdclsSQL", Variant(QString())},
        {"@DistDepot", Variant(1)}, {"@FType", Variant(1)}, {"@OnlyReturnQichu", Variant(0)}};
    for (const auto& [name, value] : values) Details.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
    Details.Open();
    SetDisplayLabels(Details, QStringLiteral("VFinanceStock"));
    const QStringList shown{QStringLiteral("BlKindName"), QStringLiteral("BlNo"),     QStringLiteral("CAUnitNm"),    QStringLiteral("QiChuNum"),
                            QStringLiteral("JHNum"),      QStringLiteral("XHNum"),    QStringLiteral("QieCunNum"),   QStringLiteral("PrdNm"),
                            QStringLiteral("OperationDt"), QStringLiteral("DepotName")};
    // This is a list of what to show, so a column newly returned by the procedure stays hidden
    // until its name is added. Case is ignored in the comparison.
    for (int i = 0; i < Details.FieldCount(); ++i) Details.Fields(i).SetVisible(shown.contains(Details.Fields(i).FieldName(), Qt::CaseInsensitive));
    // The window lives only for this call and takes its grid and data source with it. Details is a
    // member and stays open until the next drill-down closes it.
    TvqDialog window(this);
    window.setObjectName(QStringLiteral("DetailWindow"));
    window.setWindowTitle(QStringLiteral("进销存明细"));
    window.resize(600, 400);
    window.btnCancel()->setText(QStringLiteral("退出"));
    auto* box = new QVBoxLayout(window.ClientArea());
    auto* source = new TDataSource(window.ClientArea());
    source->setDataSet(&Details);
    auto* grid = new TDBGrid(window.ClientArea());
    grid->setObjectName(QStringLiteral("gridDetail"));
    grid->SetDataSource(source);
    grid->SetReadOnly(true);
    box->addWidget(grid);
    if (runDetails) runDetails(window);
    else window.ShowModal();
}

} // namespace orvia::modules::inventory_reports
