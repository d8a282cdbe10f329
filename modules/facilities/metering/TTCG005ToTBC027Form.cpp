/*
 * Lists metering lines by their pay state and turns a choice of them into one new service income
 * bill. Query loads the lines, the type list narrows them through a filter on the same dataset,
 * and the ticks are held by a helper that is rebuilt with every load. CreateIncomeBill takes the
 * checked and summed choice from invoiceOfChoice, fills the income form with it and leaves the
 * saving to that form. When the form reports a saved bill, event runs Query again.
 */
#include "modules/facilities/metering/TTCG005ToTBC027Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/sales-returns/service/TTBC003_ChargeForm.h"
#include "modules/sales-returns/service/TTBC003_ChargeRule.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString MarkField = QStringLiteral("Mark");
// This has to stay equal to the initial value of m_type in the class, or the first load would
// filter for a type of that number.
const QString AllTypes = QStringLiteral("-1");

} // namespace

// The order matters: the filter handler and the create button must exist before the first Query,
// which switches the filter on and ends in showCount, where the button is enabled or disabled.
TTCG005ToTBC027Form::TTCG005ToTBC027Form(TvqDM& dataModule, Mode mode, QWidget* parent) : TvqDialog(parent), m_mode(mode)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TCG005ToTBC027Form"));
    setWindowTitle(mode == Uninvoiced ? QStringLiteral("未确认收入查询") : QStringLiteral("应收查询"));
    LabelCaption()->setText(windowTitle());
    auto* row = new QHBoxLayout(ClientArea());
    auto* typePane = new QWidget(ClientArea());
    auto* typeColumn = new QVBoxLayout(typePane);
    typeColumn->setContentsMargins(0, 0, 0, 0);
    typeColumn->addWidget(new QLabel(QStringLiteral("设备类型"), typePane));
    m_types = new QListWidget(typePane);
    m_types->setObjectName(QStringLiteral("TypeTree"));
    typeColumn->addWidget(m_types);
    typePane->setFixedWidth(140);
    row->addWidget(typePane);
    auto* listColumn = new QVBoxLayout;
    m_count = new QLabel(ClientArea());
    m_count->setObjectName(QStringLiteral("labRecordCount"));
    listColumn->addWidget(m_count);
    Lines.SetConnection(&dataModule.DBConn);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&Lines);
    m_source->AutoEdit = false;
    m_grid->SetDataSource(m_source);
    listColumn->addWidget(m_grid, 1);
    row->addLayout(listColumn, 1);
    // The type filter passes a line of the chosen type, every line under "全部".
    Lines.OnFilterRecord.add([this](TDataSet& ds, bool& accept) {
        accept = m_type == AllTypes || ds.FieldByName(field("MeasEquipmentTypeNo")).AsString().trimmed() == m_type;
    });
    // The row is -1 when the list has no current item, for instance after a clear; the filter then
    // stays as it was.
    connect(m_types, &QListWidget::currentRowChanged, this, [this](int at) {
        if (QListWidgetItem* item = at >= 0 ? m_types->item(at) : nullptr) ShowType(item->data(Qt::UserRole).toString());
    });
    m_create = AddButton(QStringLiteral("btnCreate"), QStringLiteral("生成服务收入单"));
    // The button is made in both modes because showCount sets its state without asking for the
    // mode; the list of invoiced lines merely hides it.
    m_create->setVisible(mode == Uninvoiced);
    connect(m_create, &QPushButton::clicked, this, [this] { CreateIncomeBill(); });
    btnCancel()->setText(QStringLiteral("退出"));
    resize(1000, 560);
    fillTypes();
    Query();
}

// Lines is a member and dies before the child widgets, which Qt deletes later in the base
// destructor. The grid is therefore cut off from its source here, after the tick helper built on
// it has gone.
TTCG005ToTBC027Form::~TTCG005ToTBC027Form()
{
    m_income.reset();
    m_choice.reset();
    m_grid->SetDataSource(nullptr);
}

void TTCG005ToTBC027Form::fillTypes()
{
    // Clearing the list and selecting its first row would otherwise fire currentRowChanged and run
    // ShowType. No call is needed, as m_type already stands for every type when the constructor
    // fills the list.
    const QSignalBlocker quiet(m_types);
    m_types->clear();
    const auto add = [this](const QString& name, const QString& no) {
        auto* item = new QListWidgetItem(name, m_types);
        item->setData(Qt::UserRole, no);
    };
    add(QStringLiteral("全部"), AllTypes);
    auto types = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MeasEquipmentTypeNo, MeasEquipmentTypeName FROM TCG001 "
                                                                      "WHERE StopUseState = 1 ORDER BY MeasEquipmentTypeNo"));
    for (types->First(); !types->Eof(); types->Next()) add(types->Fields(1).AsString().trimmed(), types->Fields(0).AsString().trimmed());
    m_types->setCurrentRow(0);
}

// Reloads from the server and sets up everything that hangs on the open dataset: filter, labels,
// visible fields, grid columns and ticks. Ticks do not survive it, while the chosen type does,
// since the filter reads m_type.
void TTCG005ToTBC027Form::Query()
{
    // The row's key is read before the dataset is closed. On a first load, or from an empty list,
    // the bill stays empty and the search further down ends at once on the first row.
    QString bill;
    int mark = 0;
    if (Lines.Active() && !Lines.IsEmpty()) {
        bill = Lines.FieldByName(field("BlNo")).AsString().trimmed();
        mark = Lines.FieldByName(field("RowMark")).AsInteger();
    }
    // The helper works on the grid's present rows, so it is dropped before they go.
    m_choice.reset();
    Lines.Close();
    Lines.SetCommandText(QStringLiteral("SELECT * FROM VCG005_2 WHERE PayState = :State ORDER BY CustNo, ID"));
    Lines.Parameters().ParamByName(QStringLiteral("State")).SetValue(Variant(m_mode == Uninvoiced ? 0 : 1));
    // The tick column is no column of the view but a calculated field, added while the dataset is
    // closed. Later loads find it in place and must not create it twice.
    if (!Lines.FindField(MarkField)) Lines.CreateField(MarkField, ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    Lines.Open();
    Lines.SetFiltered(true);
    SetDisplayLabels(Lines, field("VCG005_2"));
    const char* const shown[] = {"ComNm", "CAUnitNm", "MeasEquipmentName", "MeasUnitName", "OperationDt", "InLayNum", "BookLayNum",
                                 "ConsumeNum", "Price", "IncomeSum"};
    // Visibility is settled on the fields first, because the grid columns are built from them
    // below. Everything is hidden and a fixed choice shown again, so a column added to the view
    // does not turn up in the grid unasked.
    for (int i = 0; i < Lines.FieldCount(); ++i) Lines.Fields(i).SetVisible(false);
    Lines.FieldByName(MarkField).SetVisible(true);
    for (const char* name : shown)
        if (TField* f = Lines.FindField(field(name))) f->SetVisible(true);
    if (TField* day = Lines.FindField(field("OperationDt"))) day->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    m_grid->Columns().RebuildFromFields(Lines);
    if (TColumn* column = m_grid->Columns().FindColumnByField(MarkField))
        if (const int at = m_grid->Columns().IndexOf(column); at > 0) m_grid->Columns().Move(at, 0);
    m_choice = std::make_unique<TGridSelect>(m_grid, MarkField, field("ID"));
    m_choice->Checkable = true;
    m_choice->RefreshChecks();
    // Back on the row shown before, known by its bill and mark together.
    for (Lines.First(); !bill.isEmpty() && !Lines.Eof(); Lines.Next())
        if (Lines.FieldByName(field("BlNo")).AsString().trimmed() == bill && Lines.FieldByName(field("RowMark")).AsInteger() == mark) break;
    // The remembered row may be gone, for example because its line was invoiced meanwhile. The
    // search then ran to the end, and the list starts from the top.
    if (Lines.Eof()) Lines.First();
    showCount();
}

// The handler is unchanged and just m_type differs, so the filter is switched off and on to make
// the dataset test its rows again. Before the first load the type is merely remembered.
void TTCG005ToTBC027Form::ShowType(const QString& typeNo)
{
    m_type = typeNo.isEmpty() ? AllTypes : typeNo;
    if (!Lines.Active()) return;
    Lines.SetFiltered(false);
    Lines.SetFiltered(true);
    showCount();
}

void TTCG005ToTBC027Form::showCount()
{
    const int rows = Lines.Active() ? Lines.RecordCount() : 0;
    m_count->setText(QStringLiteral("记录数:%1").arg(rows));
    m_create->setEnabled(rows > 0);
}

// Gathers the ticked lines, or the current one, into the data of a single bill without changing
// Lines. An empty list gives nullopt silently; any other refusal shows its reason first.
std::optional<TTCG005ToTBC027Form::Invoice> TTCG005ToTBC027Form::invoiceOfChoice()
{
    const auto refuse = [this](const char* text) -> std::optional<Invoice> {
        MessageBox(this, QString::fromUtf8(text), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    };
    if (!Lines.Active() || Lines.IsEmpty()) return std::nullopt;
    Invoice invoice;
    // Adds one metering line: its ID is always kept, while its income is merged into the entry of
    // the same service item. Lines of item A with 30, B with 20 and A with 15 give A 45 and B 20,
    // but three IDs. Kind and customer of an entry come from the first line of its item.
    const auto take = [&invoice](TDataSet& row) {
        invoice.ids << row.FieldByName(field("ID")).AsString().trimmed();
        const QString item = row.FieldByName(field("ServiceChargeNo")).AsString().trimmed();
        const Currency income = row.FieldByName(field("IncomeSum")).AsCurrency();
        for (InvoiceLine& line : invoice.lines)
            if (line.item == item) {
                line.income += income;
                return;
            }
        invoice.lines.push_back({row.FieldByName(field("BlKindNo")).AsString().trimmed(), row.FieldByName(field("CustNo")).AsString().trimmed(),
                                 item, income});
    };
    const auto head = [&invoice](TDataSet& row) {
        invoice.company = row.FieldByName(field("ComNo")).AsString().trimmed();
        invoice.customer = row.FieldByName(field("CustNo")).AsString().trimmed();
        invoice.sourceBill = row.FieldByName(field("BlNo")).AsString().trimmed();
    };
    if (!m_choice || m_choice->SelectedCount() == 0) {
        // None ticked: the current line alone.
        if (Lines.FieldByName(field("PayState")).AsInteger() == 1) return refuse("选中记录已经产生应收，不能重复产生！");
        head(Lines);
        take(Lines);
        return invoice;
    }
    // In list order, on a copy, so that the grid's row stays.
    TDataSet rows;
    rows.Clone(Lines);
    bool first = true;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!m_choice->IsSelected(rows.FieldByName(field("ID")).Value())) continue;
        // The first ticked line sets the company and customer that the following ones are measured
        // against; it passes its own comparison.
        if (first) head(rows);
        first = false;
        if (rows.FieldByName(field("PayState")).AsInteger() == 1) return refuse("勾选记录中存在已产生应收，不能重复产生！");
        // The bill has one head with one company and one customer, so a mixed choice cannot be
        // carried by it.
        if (rows.FieldByName(field("ComNo")).AsString().trimmed() != invoice.company) return refuse("勾选记录中存在不同的公司，不能产生！");
        if (rows.FieldByName(field("CustNo")).AsString().trimmed() != invoice.customer) return refuse("勾选记录中存在不同的客户，不能产生！");
        take(rows);
    }
    return invoice;
}

// Returns true once the income form holds the filled-in bill, not when that bill is saved.
bool TTCG005ToTBC027Form::CreateIncomeBill()
{
    const std::optional<Invoice> invoice = invoiceOfChoice();
    if (!invoice) return false;
    WaitBoxScope wait(QStringLiteral("正在生成数据,请稍侯......"));
    // The form is made on the first use and kept for later bills. Registering this window as its
    // listener a single time, here, is what lets event hear of the saves.
    if (!m_income) {
        m_income = std::make_unique<sales_returns::TTBC003_ChargeForm>();
        m_income->setDataModule(DataModule());
        m_income->Initialize();
        m_income->AddListenerForm(QStringLiteral("FTCG005ToTBC027Form"), this);
    }
    m_income->show();
    // The head from the metering bill of the first line, the lines as summed by service item.
    auto source = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BlKindNo, ComNo FROM TCG004 WHERE BlNo = :No"),
                                  {{QStringLiteral("No"), Variant(invoice->sourceBill)}});
    // A dataset in memory carries the sums, with the field names that the right-hand sides of the
    // detail mapping below refer to.
    TDataSet lines;
    lines.CreateField(field("BlKindNo"), ftString, 20);
    lines.CreateField(field("CustNo"), ftString, 20);
    lines.CreateField(field("ServiceChargeNo"), ftString, 20);
    lines.CreateField(field("ConsumeNum"), ftFloat);
    lines.CreateField(field("Price"), ftCurrency);
    lines.CreateField(field("IncomeSum"), ftCurrency);
    lines.CreateDataSet();
    // Quantity is 1 and price equals income, so quantity times price still gives the sum: 45
    // becomes 1 x 45 = 45.
    for (const InvoiceLine& l : invoice->lines)
        lines.AppendRecord({Variant(l.kind), Variant(l.customer), Variant(l.item), Variant(1.0), Variant(l.income), Variant(l.income)});
    const QString grid = m_income->DetailGrid() ? m_income->DetailGrid()->objectName() : QString();
    // Datasets, targets and mappings go by position: the source bill fills the head, the summed
    // lines the detail. In a mapping the income bill's field stands left of the equals sign.
    m_income->AppendFromDataSets({source.get(), &lines}, {&m_income->datasetMaster, &m_income->datasetDetail},
                                 {QStringLiteral("ShiftToBlKindNo=BlKindNo,ComNo=ComNo"),
                                  QStringLiteral("ShiftToBlKindNo=BlKindNo,ServiceChargeNo=ServiceChargeNo,Num=ConsumeNum,Price=Price,TxSum=IncomeSum")},
                                 QStringLiteral("DeptNo,EmpNo,OperationDt,OperationTypeNo,Batch,Memo,%1.Price").arg(grid));
    // If the form did not end up in a new bill, the fields below would be written into whatever it
    // shows instead.
    if (m_income->GetFormState() != FormStates::Append) return false;
    TDataSet& head = m_income->datasetMaster;
    if (head.State() == dsBrowse) head.Edit();
    // The customer comes from the chosen lines, as the head query above selects just kind and
    // company.
    head.FieldByName(field("CAUnitNo")).SetValue(Variant(invoice->customer));
    // The day is taken from the server's clock and without its time, so a wrong clock on the
    // workstation does not shift it.
    head.FieldByName(field("OperationDt")).SetValue(Variant(DateTime::fromQDate(GetServerDateTime(&DataModule()->DBConn).date())));
    head.Post();
    // The income bill's save marks these lines, in its own transaction.
    m_income->ChargeRule().SetMeteringLines(invoice->ids);
    return true;
}

// Only the saved-bill event is handled here; the rest goes to the base class. The reload drops
// lines whose pay state no longer fits the mode.
bool TTCG005ToTBC027Form::event(QEvent* e)
{
    if (e->type() != TBillSavedEvent::EventType) return TvqDialog::event(e);
    Query();
    return true;
}

} // namespace orvia::modules::facilities
