/*
 * Enters opening stock as bills with lines, audits them, imports them from a workbook and shows
 * their serial numbers and totals. Describe sets up tables and columns, and DataSetOpened wires
 * field events to handlers that keep quantity, unit cost and cost of a line consistent. Those
 * handlers write fields themselves, so they share the flag m_calculating to stop one from setting
 * off another. Editing, deleting and auditing work on the bill current in the list and are refused
 * once the company's opening month is closed. After an audit or a visit to the serial window the
 * bill's row in the list is read again.
 */
#include "modules/stock-receipts/opening/TTBC023Form.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/opening/TOpeningStockImport.h"
#include "modules/stock-receipts/opening/TOpeningStockTotals.h"
#include "modules/stock-receipts/opening/TTBC023InputRule.h"
#include "framework/forms/TvqDialog.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/MessageBox.h"

#include <QFileDialog>
#include <QTabWidget>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTimer>
#include <cmath>

namespace orvia::modules::stock_receipts {

namespace {

// One value serves as bill kind, number sequence, master table name and print template, so
// changing it affects all four.
const QString Kind = QStringLiteral("TBC023");

// Key columns and their name columns share a caption, so a grid reads the same whichever of the
// two it shows.
const purchasing::FieldCaption Captions[] = {
    {"BlNo", "单据号码"},      {"ComNo", "公司"},         {"ComNm", "公司"},          {"DepotNo", "仓库"},
    {"DepotName", "仓库"},     {"RecDt", "制单时间"},     {"RecEmpNo", "制单人"},     {"RecEmpName", "制单人"},
    {"AuditMark", "审核标识"}, {"BlKindName", "单据种类"}, {"RowNo", "行号"},          {"PrdWithinNo", "商品"},
    {"PrdNm", "商品"},         {"PrdCode", "商品助记码"}, {"MainMeasUnitNo", "单位"}, {"MeasUnitName", "单位"},
    {"DepositaryNo", "库位"},  {"DepositaryName", "库位"}, {"SepDepotStNum", "分仓结存数量"},
    {"SepDepotStCost", "分仓结存成本"}, {"StCostUniPrice", "单位成本"}, {"InStDt", "入库日期"}};

QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing or null mark counts as not audited, and any value other than 0 as audited.
bool isAudited(const TDataSet& rows)
{
    const TField* f = rows.FindField(QStringLiteral("AuditMark"));
    return f && !f->IsNull() && f->AsInteger() != 0;
}

// Rounds to two places: 3.3333 becomes 333.33, then 333, then 3.33.
double cents(double value) { return std::round(value * 100.0) / 100.0; }

} // namespace

TBillFormDescriptor TTBC023Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    // Numbered from the kind's own sequence, shown only once saved.
    d.SequenceKey = Kind;
    // The audit mark is the server's to switch: a save never writes it.
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC023"), QStringLiteral("BlKindNo,BlNo,ComNo,DepotNo,RecDt,RecEmpNo"),
                QStringLiteral("BlNo")};
    // The unit cost is not stored: the SELECT derives it and the list of written columns leaves it
    // out. A cost of 10 for a quantity of 4 reads back as 2.5. The CASE yields 0 for a null or
    // zero quantity, which would otherwise divide by zero or leave a null.
    d.Detail = {QStringLiteral("TBC024"),
                QStringLiteral("SELECT *, CASE WHEN COALESCE(SepDepotStNum, 0) = 0 THEN 0 ELSE SepDepotStCost / SepDepotStNum END "
                               "AS StCostUniPrice FROM TBC024"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,DepositaryNo,SepDepotStNum,SepDepotStCost,InStDt"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC023"), QStringLiteral("SELECT * FROM VBC023"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公    司")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓    库")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码:"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单时间:"), true},
                     {QStringLiteral("RecEmpNo"), QStringLiteral("制单人:"), true},
                     {QStringLiteral("AuditMark"), QStringLiteral("审核标识:"), true}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("RecEmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("DepositaryNo"), QStringLiteral("TAF063_1")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("SepDepotStNum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("分仓结存数量")},
                       {QStringLiteral("SepDepotStCost"), 90, TCellEditorKind::Number, false, true, QStringLiteral("分仓结存成本")},
                       {QStringLiteral("StCostUniPrice"), 80, TCellEditorKind::Number, false, false, QStringLiteral("单位成本")},
                       {QStringLiteral("InStDt"), 90, TCellEditorKind::Date, false, false, QStringLiteral("入库日期")},
                       {QStringLiteral("DepositaryNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("库位")}};
    d.QuantityFields = {QStringLiteral("SepDepotStNum")};
    d.CostFields = {QStringLiteral("SepDepotStCost"), QStringLiteral("StCostUniPrice")};
    d.Rule = RuleOf<TTBC023InputRule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBC023Form::TTBC023Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC023Form"));
    setWindowTitle(QStringLiteral("期初存货录入单"));
    auto* query = new QFormLayout(panQuery());
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDepot = purchasing::AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("vqLookUpComboBox22"), QStringLiteral("TAF062"));
    m_qProduct = purchasing::AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("vqLookUpComboBox23"), QStringLiteral("TAF068"));

    // Both actions run the same method; the direction comes from the mark shown in the list.
    // RefreshActionStates enables at most one of them.
    for (const auto& [name, caption] : {std::pair{"ActCheck", "审核"}, std::pair{"actCancelnotarize", "取消审核"}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->OnExecute = [this](TAction*) { ToggleAudit(); };
    }
    ActionList()->addAction(QStringLiteral("ActInputDate"), QStringLiteral("下填入库日期"))->OnExecute = [this](TAction*) { FillDownInDate(); };
    ActionList()->addAction(QStringLiteral("ActExcelInput"), QStringLiteral("导入"))->OnExecute = [this](TAction*) { ExcelInput(); };
    ActionList()->addAction(QStringLiteral("ActTotal"), QStringLiteral("查看期初存货"))->OnExecute = [this](TAction*) { ShowTotals(); };
    // The serial numbers of the list's current line, beside its lines; the window to record them where one is installed.
    if (QTabWidget* pages = PageControl1()) {
        // Created only where the form has pages; the other methods therefore test m_serials before
        // using it.
        m_serials = std::make_unique<TBillSerialPage>(*pages, QStringLiteral("VBC025"));
        for (const auto& [name, caption, wanted] : {std::tuple{"HideListNo2", "查看序列号", true}, std::tuple{"HideListNo", "隐藏序列号", false}}) {
            // A plain copy is taken because a structured binding cannot be captured by a lambda in
            // C++17.
            const bool on = wanted;
            ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption))->OnExecute = [this, on](TAction*) {
                m_serialsWanted = on;
                ShowSerialsOfLine();
            };
        }
        // Opening the lines and moving among them both change the current line, so both refresh
        // the serial page.
        dataSetResultDetail.AfterOpen.add([this](TDataSet&) { ShowSerialsOfLine(); });
        dataSetResultDetail.AfterScroll.add([this](TDataSet&) { ShowSerialsOfLine(); });
    }
    Action(QStringLiteral("ActListNumScan"))->OnExecute = [this](TAction*) {
        if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
        // The values are taken from the list's current bill and not from the entry fields, which
        // may hold another bill.
        const auto value = [this](const char* f) { return datasetResult.FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        // The query gives the bill's lines the column names the serial window is handed, with the
        // quantity as Num and empty values for the ShiftTo columns, which TBC024 does not supply
        // here.
        OpenSerialWindow(this, value("BlKindNo"), value("BlNo"),
                         QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, SepDepotStNum AS Num, '' AS ShiftToBlKindNo, "
                                        "'' AS ShiftToBN, 0 AS ShiftToBlRowMark FROM TBC024"),
                         value("ComNo"), value("DepotNo"));
        // The window may have changed the bill, so its row is read again once the window returns.
        RefreshResultRows(sql::quotedLiteral(value("BlNo")), QStringLiteral("BlNo"));
    };
    // The two file choosers are replaceable functions. An empty name means the user cancelled, and
    // the callers then do nothing.
    chooseImportFile = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.XLS *.XLSX (*.xls *.xlsx)")); };
    chooseFormatFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("期初存货导入格式"), QStringLiteral("期初存货导入格式.xlsx"), QStringLiteral("*.xlsx"));
    };
}

// Defined here and not in the header because the unique_ptr members need their complete classes
// when they are destroyed.
TTBC023Form::~TTBC023Form() = default;

// Reports whether the tab is visible, which needs both the user's wish and serial numbers on the
// line.
bool TTBC023Form::SerialPageShown() const
{
    QTabWidget* pages = PageControl1();
    return m_serials && pages && pages->isTabVisible(pages->indexOf(m_serials->Page()));
}

void TTBC023Form::ShowSerialsOfLine()
{
    QTabWidget* pages = PageControl1();
    if (!m_serials || !pages || !DataModule()) return;
    // Stays 0 when there is no current bill or line, so the tab is hidden instead of keeping the
    // numbers of an earlier line.
    int found = 0;
    if (datasetResult.Active() && !datasetResult.IsEmpty() && dataSetResultDetail.Active() && !dataSetResultDetail.IsEmpty())
        found = m_serials->Show(DataModule()->DBConn, Kind, datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(),
                                dataSetResultDetail.FieldByName(QStringLiteral("RowMark")).AsInteger());
    // The wish is remembered in m_serialsWanted. The tab disappears on a line without serial
    // numbers and comes back on the next line that has some, with no new click.
    pages->setTabVisible(pages->indexOf(m_serials->Page()), m_serialsWanted && found > 0);
}

TOpeningStockImport& TTBC023Form::Import()
{
    // Made at first use and kept for later imports. The data module is used without a test, so a
    // caller must make sure there is one first, as ImportOpeningStockFile does.
    if (!m_import) {
        m_import = std::make_unique<TOpeningStockImport>(DataModule()->DBConn, DataModule()->LoginInfo.HandlerNo);
        // The import asks and reports through these two functions, which put its messages on top
        // of this form. Any answer but yes counts as no.
        m_import->AskContinue = [this](const QString& question) {
            return MessageBox(this, question, QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) == IDYES;
        };
        m_import->ShowMessage = [this](const QString& message) { MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    }
    return *m_import;
}

// Returns the modal result, where mrOk means go on and choose a file.
int TTBC023Form::ShowImportFormat()
{
    TvqDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ImportFormatDialog"));
    dialog.setWindowTitle(QStringLiteral("期初存货导入格式"));
    dialog.resize(340, 260);
    auto* rows = new QVBoxLayout(dialog.ClientArea());
    rows->addWidget(new QLabel(QStringLiteral("期初存货导入格式:"), dialog.ClientArea()));
    auto* format = new QLabel(TOpeningStockImport::FormatText(), dialog.ClientArea());
    format->setObjectName(QStringLiteral("FormatText"));
    rows->addWidget(format);
    rows->addStretch(1);
    // The one way out that goes on is "确定".
    dialog.btnCancel()->setText(QStringLiteral("确定"));
    // The button's own click handlers are removed first; otherwise they would still run beside the
    // new one, which has to end the dialog with mrOk.
    QObject::disconnect(dialog.btnCancel(), &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(dialog.btnCancel(), &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
    QPushButton* exportButton = dialog.AddButton(QStringLiteral("BitBtn1"), QStringLiteral("导出数据格式"));
    exportButton->setFixedHeight(dialog.btnCancel()->height());
    // Exporting the format leaves the dialog open, so the user can save the workbook and then
    // continue with the import. The dialog may be captured by reference because it outlives its
    // buttons' clicks.
    QObject::connect(exportButton, &QPushButton::clicked, &dialog, [this, &dialog] {
        const QString file = chooseFormatFile ? chooseFormatFile() : QString();
        if (file.isEmpty()) return;
        // A failed write, for instance to a locked file, is shown as a message; the exception must
        // not escape into Qt's event handling.
        try {
            TOpeningStockImport::WriteFormatWorkbook(file);
        } catch (const std::exception& e) {
            MessageBox(&dialog, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    // With runFormatDialog set, the dialog is handed to that function and its return value is used
    // in place of ShowModal's.
    return runFormatDialog ? runFormatDialog(dialog) : dialog.ShowModal();
}

void TTBC023Form::ExcelInput()
{
    // No import while a bill is being entered, since a successful one runs a new query.
    if (entering() || !DataModule()) return;
    // Leaving the format dialog any way other than with mrOk ends the import and puts the form
    // into its browse state.
    if (ShowImportFormat() != mrOk) {
        SetFormState(FormStates::BrowseOnly);
        return;
    }
    const QString file = chooseImportFile ? chooseImportFile() : QString();
    if (!file.isEmpty()) ImportOpeningStockFile(file);
}

void TTBC023Form::ShowTotals()
{
    if (!DataModule()) return;
    TOpeningStockTotals totals(DataModule()->DBConn, this);
    totals.setWindowFlag(Qt::Window);
    // During entry, or before any query, the company and depot come from the bill on screen;
    // otherwise from the current row of the list.
    const TDataSet& shown = entering() || !datasetResult.Active() ? static_cast<const TDataSet&>(datasetMaster) : datasetResult;
    totals.Preset(text(shown, "ComNo"), text(shown, "DepotNo"));
    if (runTotals) runTotals(totals);
    else totals.ShowModal();
}

bool TTBC023Form::ImportOpeningStockFile(const QString& fileName)
{
    if (!DataModule()) return false;
    const bool written = Import().ImportOpeningStockFile(fileName);
    // The list is queried without restriction, so the imported bills appear whatever the query
    // fields hold. If nothing was written, the list stays as it was.
    if (written) Query(QStringLiteral("1=1"));
    return written;
}

// True while the user is adding or changing a bill; the field handlers of the master use it to
// ignore values set by loading.
bool TTBC023Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTBC023Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind);
    // The time comes from the server connection, so bills from different workstations are stamped
    // by one clock.
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(GetServerDateTime(conn)));
    datasetMaster.FieldByName(QStringLiteral("RecEmpNo")).SetValue(DataModule() ? DataModule()->LoginInfo.HandlerNo : QString());
    // Gives the mark a value to show at once. It is not among the written columns, so this 0 is
    // not sent with the save.
    datasetMaster.FieldByName(QStringLiteral("AuditMark")).SetValue(Variant(0));
}

// Runs for each dataset of the form as it opens. Captions and formats are applied to whichever
// fields it has, the company and depot links belong to the master, and the rest of the method to
// the lines.
void TTBC023Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    purchasing::LabelUnnamedFields(dataSet, Captions);
    if (TField* mark = dataSet.FindField(QStringLiteral("AuditMark"))) {
        mark->SetDisplayLabel(QStringLiteral("审核标识"));
        // Changes the displayed text only; the field keeps its number, which isAudited tests.
        m_texts.push_back(mark->OnGetText.connect([](TField& f, QString& shown, bool) {
            shown = !f.IsNull() && f.AsInteger() != 0 ? QStringLiteral("已审核") : QStringLiteral("未审核");
        }));
    }
    for (const auto& [f, format] : {std::pair{"SepDepotStNum", "#,##0.##"}, std::pair{"SepDepotStCost", "#,##0.00"}})
        if (TField* field = dataSet.FindField(QString::fromLatin1(f))) field->SetDisplayFormat(QString::fromLatin1(format));
    if (TField* date = dataSet.FindField(QStringLiteral("InStDt"))) date->SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    if (TField* made = dataSet.FindField(QStringLiteral("RecDt"))) made->SetDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
    if (TField* unit = dataSet.FindField(QStringLiteral("StCostUniPrice"))) {
        // Drawn from the row itself: empty without a quantity, "0.0" for none.
        m_texts.push_back(unit->OnGetText.connect([&dataSet](TField&, QString& shown, bool) {
            // The quotient is formed from the row's quantity and cost, not from the unit cost
            // field. A quantity of 4 and a cost of 10 show "2.50", while a null quantity shows
            // nothing and 0 shows "0.0" without dividing.
            const TField& num = dataSet.FieldByName(QStringLiteral("SepDepotStNum"));
            if (num.IsNull()) shown.clear();
            else if (num.AsFloat() == 0) shown = QStringLiteral("0.0");
            else shown = formatFloat(QStringLiteral("#,##0.00"), dataSet.FieldByName(QStringLiteral("SepDepotStCost")).AsFloat() / num.AsFloat());
        }));
    }
    // A depot belongs to a company, so a new company empties the depot during entry, and the
    // lines' places follow the depot through depotChanged.
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
            if (entering()) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
        }));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) { depotChanged(); }));
    }
    // What follows needs the fields of the lines, which the master and the lists do not all have.
    if (&dataSet != &datasetDetail) return;
    // Links and helpers of the previous opening are dropped before new ones are made; kept, they
    // would act twice on each change.
    m_lineLinks.clear();
    m_rowLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Choosing a product copies its main unit from TAF068 into the line, which is why the unit
    // column is not typed.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo"), QStringLiteral("MainMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField&) { productChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("SepDepotStNum")).OnChange.connect([this](TField&) { quantityChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("SepDepotStCost")).OnChange.connect([this](TField&) { costChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("StCostUniPrice")).OnChange.connect([this](TField&) { unitCostChanged(); }));
    m_rowLinks.push_back(datasetDetail.AfterInsert.connect([this](TDataSet&) { rowInserted(); }));
}

// Takes the first place by code, then by number, among the depot's places with StopUseState 1. An
// empty result means no depot, no connection or no such place.
QString TTBC023Form::FirstDepositary(const QString& depot) const
{
    if (depot.isEmpty() || !DataModule()) return {};
    auto first = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT DepositaryNo FROM TAF063 WHERE AscrpDepotNo = :Depot AND StopUseState = 1 "
                                                "ORDER BY DepositaryCode, DepositaryNo"),
                                 {{QStringLiteral("Depot"), depot}});
    return first->IsEmpty() ? QString() : first->Fields(0).AsString().trimmed();
}

void TTBC023Form::depotChanged()
{
    // Loading a bill also sets the depot; without the test on entering, the saved places of its
    // lines would be overwritten.
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Every row with a product lies in the new depot's first place, or in none.
    const QString place = FirstDepositary(text(datasetMaster, "DepotNo"));
    // A line still being typed is posted first, since the walk below moves the cursor and edits
    // lines itself.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const TBookmark at = datasetDetail.GetBookmark();
    // Marks the changes below as the form's own, so that the line handlers leave them alone.
    m_calculating = true;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // A line without a product has no stock to place and is left untouched.
        if (text(datasetDetail, "PrdWithinNo").isEmpty()) continue;
        datasetDetail.Edit();
        TField& f = datasetDetail.FieldByName(QStringLiteral("DepositaryNo"));
        if (place.isEmpty()) f.Clear();
        else f.SetValue(place);
        datasetDetail.Post();
    }
    m_calculating = false;
    // Brings the user back to the line that was current before the walk.
    datasetDetail.GotoBookmark(at);
}

void TTBC023Form::rowInserted()
{
    // The company's default start date, else today.
    const QString company = text(datasetMaster, "ComNo");
    // Stays at serial 0 until a valid start date is found, which is how the fallback below knows
    // that it is needed.
    DateTime day;
    if (!company.isEmpty()) {
        // The company goes in as a quoted SQL value. Only the first ten characters are parsed, so
        // a time after the date does no harm, and text that is not a date leaves the day unset.
        const QDate start = QDate::fromString(GetDefaultStartDate(Variant(sql::quotedLiteral(company))).left(10), QStringLiteral("yyyy-MM-dd"));
        if (start.isValid()) day = DateTime::fromQDate(start);
    }
    // Covers a bill without a company as well as a company without a usable start date. The time
    // is cut off, as the column holds a day.
    if (day.serial() == 0)
        day = DateTime::fromQDate(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date());
    datasetDetail.FieldByName(QStringLiteral("InStDt")).SetValue(Variant(day));
}

void TTBC023Form::productChanged()
{
    // Reacts to a product chosen in a line being edited, not to changes made by other handlers.
    if (m_calculating || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    if (text(datasetDetail, "PrdWithinNo").isEmpty()) return;
    m_calculating = true;
    TField& num = datasetDetail.FieldByName(QStringLiteral("SepDepotStNum"));
    // The quantity is rounded for the test: 0.4 rounds to 0 and is replaced by 1, while 0.6 rounds
    // to 1 and stays 0.6.
    if (num.IsNull() || std::lround(num.AsFloat()) == 0) num.SetValue(Variant(1.0));
    // A place already entered is kept; the depot's first place fills only an empty field.
    if (!text(datasetMaster, "DepotNo").isEmpty() && text(datasetDetail, "DepositaryNo").isEmpty())
        if (const QString place = FirstDepositary(text(datasetMaster, "DepotNo")); !place.isEmpty())
            datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).SetValue(place);
    // Must be released before recalc, which returns at once while the flag is set.
    m_calculating = false;
    recalc(0);
}

// Quantity (0), unit cost (1) and cost (2) follow each other, rounded to cents:
// a new quantity or unit cost makes the cost, a new cost the unit cost.
void TTBC023Form::recalc(int changed)
{
    // Setting a field below fires its change event, which leads back here; this test ends that
    // circle. Lines not being edited are left alone because their fields cannot be written.
    if (m_calculating || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    m_calculating = true;
    TField& num = datasetDetail.FieldByName(QStringLiteral("SepDepotStNum"));
    TField& unit = datasetDetail.FieldByName(QStringLiteral("StCostUniPrice"));
    TField& cost = datasetDetail.FieldByName(QStringLiteral("SepDepotStCost"));
    const double q = num.IsNull() ? 0.0 : num.AsFloat();
    // A cost of 10 with quantity 3 gives a unit cost of 3.33, and the cost stays 10. A quantity
    // changed to 4 at unit cost 2.5 gives a cost of 10. If the quantity changes while the unit
    // cost is 0 or null, the cost is kept and the unit cost derived from it, so cost 10 and
    // quantity 4 give 2.5. With a quantity of 0 the derived unit cost is 0.
    if (changed == 2) unit.SetValue(Variant(q == 0 ? 0.0 : cents((cost.IsNull() ? 0.0 : cost.AsFloat()) / q)));
    else if (!unit.IsNull() && (changed == 1 || unit.AsFloat() != 0)) cost.SetValue(Variant(cents(q * unit.AsFloat())));
    else if (!cost.IsNull()) unit.SetValue(Variant(q == 0 ? 0.0 : cents(cost.AsFloat() / q)));
    m_calculating = false;
}

void TTBC023Form::quantityChanged()
{
    if (m_calculating || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    TField& num = datasetDetail.FieldByName(QStringLiteral("SepDepotStNum"));
    // Clearing the last value of a line without a product means the line is not wanted. It cannot
    // be deleted inside its own field's change event, so the deletion waits for the event loop.
    if (text(datasetDetail, "PrdWithinNo").isEmpty() && num.IsNull() && datasetDetail.FieldByName(QStringLiteral("SepDepotStCost")).IsNull()) {
        // An empty row without a product goes once its change is over.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the user may have moved to another line or typed something
            // before the timer fires.
            if (datasetDetail.Active() && !datasetDetail.IsEmpty() && text(datasetDetail, "PrdWithinNo").isEmpty() &&
                datasetDetail.FieldByName(QStringLiteral("SepDepotStNum")).IsNull() &&
                datasetDetail.FieldByName(QStringLiteral("SepDepotStCost")).IsNull())
                datasetDetail.Delete();
        });
        return;
    }
    // A cleared quantity becomes 1, not 0, so the line keeps a usable quantity. The flag stops
    // this assignment from calling the handler again before recalc runs.
    if (num.IsNull()) {
        m_calculating = true;
        num.SetValue(Variant(1.0));
        m_calculating = false;
    }
    recalc(0);
}

void TTBC023Form::costChanged()
{
    if (m_calculating || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    TField& cost = datasetDetail.FieldByName(QStringLiteral("SepDepotStCost"));
    // A cleared cost on a line with a product becomes 0, and recalc then sets the unit cost to 0
    // too. Without a product the cost may stay null, which lets quantityChanged recognise the line
    // as empty.
    if (cost.IsNull() && !text(datasetDetail, "PrdWithinNo").isEmpty()) {
        m_calculating = true;
        cost.SetValue(Variant(0.0));
        m_calculating = false;
    }
    recalc(2);
}

// Needs no guard of its own, as recalc makes the same tests. A cleared unit cost leaves an
// existing cost in place and is derived from it again.
void TTBC023Form::unitCostChanged() { recalc(1); }

// Returns an empty text when there are no lines, so that no sum of 0 is shown for them.
QString TTBC023Form::NumSum()
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return {};
    return formatFloat(QStringLiteral("#,##0.##"), TDatasetCalculate(&datasetDetail).GetFieldSum(QStringLiteral("SepDepotStNum")).toDoubleOr(0));
}

// Works like NumSum, but the pattern always shows two decimals: 12.5 appears as "12.50".
QString TTBC023Form::MoneySum()
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return {};
    return formatFloat(QStringLiteral("#,##0.00"), TDatasetCalculate(&datasetDetail).GetFieldSum(QStringLiteral("SepDepotStCost")).toDoubleOr(0));
}

void TTBC023Form::FillDownInDate()
{
    // Filling down changes lines, so it is allowed only while a bill is being entered.
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    RepeatColumnValue(false, false);
}

bool TTBC023Form::CheckBeforePost()
{
    // The line still being typed is posted first, so that the base checks see its values.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    // The bill's own company is tested here, since it may have been changed after editing began. A
    // closed opening month refuses the save before the base checks run.
    if (entering() && DataModule() && !IsOpeningMonthOpen(datasetMaster, DataModule()->DBConn)) {
        MessageBox(this, QStringLiteral("当前公司的开账当月已结账,不能保存"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::CheckBeforePost();
}

// Tells the user why a listed bill cannot be changed; the verb is put into the message. An empty
// list returns false without a message.
bool TTBC023Form::listedBillOpen(const QString& verb)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return false;
    QString refusal;
    // The month is tested before the audit mark, so an audited bill in a closed month is refused
    // because of the month, which cancelling the audit would not cure.
    if (!IsOpeningMonthOpen(datasetResult, DataModule()->DBConn)) refusal = QStringLiteral("公司已结账，不能%1！").arg(verb);
    else if (isAudited(datasetResult)) refusal = QStringLiteral("单据已审核，不能%1！").arg(verb);
    if (refusal.isEmpty()) return true;
    MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBC023Form::FormEditBefore()
{
    // The base form decides first. If it refuses, the bill is not examined and no second message
    // appears.
    return TvqQueryInputForm::FormEditBefore() && listedBillOpen(QStringLiteral("修改"));
}

bool TTBC023Form::FormDeleteBefore()
{
    return TvqQueryInputForm::FormDeleteBefore() && listedBillOpen(QStringLiteral("删除"));
}

QString TTBC023Form::GetDeleteConfirmText() const
{
    if (DataModule() && !text(datasetMaster, "BlNo").isEmpty()) {
        // One serial number recorded for the bill is enough to change the question, because the
        // user should know of it before deleting.
        auto serials = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ID FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                       {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")}});
        if (!serials->IsEmpty()) return QStringLiteral("本单商品已记录序列号，您确定想删除当前数据吗？");
    }
    return TvqQueryInputForm::GetDeleteConfirmText();
}

// Has no messages of its own, because RefreshActionStates calls it merely to enable buttons. An
// open entry or query input rules an audit out, as does a closed opening month.
bool TTBC023Form::AuditAllowed() const
{
    const uint8_t state = GetFormState();
    if (state == FormStates::Append || state == FormStates::Edit || state == FormStates::QueryInput) return false;
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return false;
    return IsOpeningMonthOpen(datasetResult, DataModule()->DBConn);
}

void TTBC023Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    const bool allowed = AuditAllowed();
    // When auditing is not allowed this is false as well, and both actions are disabled because
    // each also tests allowed.
    const bool audited = allowed && isAudited(datasetResult);
    if (TAction* a = Action(QStringLiteral("ActCheck"))) a->setEnabled(allowed && !audited);
    if (TAction* a = Action(QStringLiteral("actCancelnotarize"))) a->setEnabled(allowed && audited);
    if (TAction* a = Action(QStringLiteral("ActInputDate"))) a->setEnabled(entering());
}

QString TTBC023Form::ToggleAudit()
{
    // Asked again at the click, since the month may have been closed after the buttons were last
    // refreshed.
    if (!AuditAllowed()) return {};
    const QString no = text(datasetResult, "BlNo");
    // The mark as the list shows it: a bill another user switched meanwhile stays as it is.
    const bool seen = isAudited(datasetResult);
    QString answer;
    try {
        // The rule works on the loaded bill, so the bill current in the list has to be loaded
        // before the rule is called.
        LoadCurrentBill();
        auto* rule = dynamic_cast<TTBC023InputRule*>(GetRule());
        if (!rule) return {};
        // The rule gets the mark as the user saw it, not the new value, so it can compare it with
        // the stored one before switching.
        rule->ToggleOpeningStockAudit(seen);
    } catch (const std::exception& e) {
        // The error text is shown and also returned; an empty result means that no error occurred,
        // which includes the case where nothing was done.
        answer = QString::fromUtf8(e.what());
        MessageBox(this, answer, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    // Done after a failure too, because the refusal may come from a change by someone else that
    // the list does not show yet.
    RefreshResultRows(sql::quotedLiteral(no), QStringLiteral("BlNo"));
    RefreshActionStates();
    return answer;
}

TSqlCondition TTBC023Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    // The product is a matter of the lines, so a bill is listed when at least one of its lines has
    // a chosen product. Its other lines do not matter.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC024 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    return c;
}

void TTBC023Form::BeforeFormClose()
{
    TvqQueryInputForm::BeforeFormClose();
    // The opening stock entered is booked again into the real-time stock on request.
    const auto* adjust = TVQMethodRegist::GetMethod<void(QWidget*)>(QStringLiteral("TDialogadjustTime"));
    // The adjustment is looked up by name at run time. Where it is not registered or is empty, the
    // form closes without asking.
    if (!adjust || !*adjust) return;
    if (messageBox(this, QStringLiteral("是否执行“存货调整”?"), captionHint(), MB_YESNO) == IDYES) (*adjust)(this);
}

} // namespace orvia::modules::stock_receipts
