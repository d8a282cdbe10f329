#include "modules/facilities/metering/TTCG003Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/facilities/metering/TTCG004Form.h"
#include "modules/facilities/metering/TTCG005ToTBC027Form.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString AllTypes = QStringLiteral("-1");

} // namespace

TTCG003Form::TTCG003Form(QWidget* parent)
    : TMeteringCodeForm({"TCG003", "VCG003", "MeasEquipmentNo", "MeasEquipmentName", "MeasEquipmentCode", "计量设备登记表", "设备",
                         "MeasEquipmentName,MeasEquipmentCode,MeasEquipmentTypeNo",
                         {{"CustNo", "客户名称:", "TAF071"}, {"MeasEquipmentTypeNo", "设备类型:", "TCG001"}, {"Memo", "备注:"}},
                         {"MeasEquipmentName", "MeasEquipmentCode", "CAUnitNm", "MeasEquipmentTypeName", "StopUseState"}},
                        parent)
{
    // Types | meters | readings.
    TDBGrid* meters = ResultGrid();
    QWidget* host = meters->parentWidget();
    auto* panes = new QSplitter(Qt::Horizontal);
    panes->setObjectName(QStringLiteral("MeterPanes"));
    // The panes take the list's place, in the form's splitter or layout.
    if (auto* split = qobject_cast<QSplitter*>(host))
        split->insertWidget(split->indexOf(meters), panes);
    else if (QLayout* layout = host->layout())
        delete layout->replaceWidget(meters, panes);
    m_types = new QListWidget;
    m_types->setObjectName(QStringLiteral("TypeTree"));
    m_readingGrid = new TDBGrid;
    m_readingGrid->setObjectName(QStringLiteral("ReadingGrid"));
    m_readingSource = new TDataSource(this);
    m_readingSource->setDataSet(&Readings);
    m_readingSource->AutoEdit = false;
    m_readingGrid->SetDataSource(m_readingSource);
    m_readingGrid->SetReadOnly(true);
    m_readingGrid->SetRowSelect(true);
    panes->insertWidget(0, m_types);
    panes->insertWidget(1, meters);
    panes->insertWidget(2, m_readingGrid);
    // Types 120 wide at the left, readings 332 at the right, the meters in between take the rest.
    panes->setStretchFactor(0, 0);
    panes->setStretchFactor(1, 1);
    panes->setStretchFactor(2, 0);
    m_panes = panes;
    // The meters of the chosen type, every meter under "全部".
    datasetResult.OnFilterRecord.add([this](TDataSet& ds, bool& accept) {
        accept = m_type == AllTypes || ds.FieldByName(field("MeasEquipmentTypeNo")).AsString().trimmed() == m_type;
    });
    connect(m_types, &QListWidget::currentRowChanged, this, [this](int at) {
        if (QListWidgetItem* item = at >= 0 ? m_types->item(at) : nullptr) ShowType(item->data(Qt::UserRole).toString());
    });
    // A pause in scrolling reads the readings of the meter come to.
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setSingleShot(true);
    m_scrollTimer->setInterval(300);
    connect(m_scrollTimer, &QTimer::timeout, this, [this] { RefreshReadings(); });
    m_scrolled = datasetResult.AfterScroll.connect([this](TDataSet&) { m_scrollTimer->start(); });
    connect(m_readingGrid, &QAbstractItemView::doubleClicked, this, [this] { OpenReadingBill(); });
    // "计量登记": the lines to bill and the lines billed.
    m_metering = new QToolButton(this);
    m_metering->setObjectName(QStringLiteral("btnMetering"));
    m_metering->setText(QStringLiteral("计量登记"));
    m_metering->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(m_metering);
    connect(menu->addAction(QStringLiteral("未确认收入查询")), &QAction::triggered, this, [this] { ShowLines(TTCG005ToTBC027Form::Uninvoiced); });
    connect(menu->addAction(QStringLiteral("应收查询")), &QAction::triggered, this, [this] { ShowLines(TTCG005ToTBC027Form::Invoiced); });
    m_metering->setMenu(menu);
    connect(m_metering, &QToolButton::clicked, m_metering, &QToolButton::showMenu);
    ToolBar()->addWidget(m_metering);
}

TTCG003Form::~TTCG003Form()
{
    m_scrolled = {};
    m_readingGrid->SetDataSource(nullptr);
}

void TTCG003Form::FormShow()
{
    TMeteringCodeForm::FormShow();
    if (m_types->count() != 0) return;
    fillTypes();
    // The list may have been moved on the way to the first show: back between types and readings.
    m_panes->insertWidget(0, m_types);
    m_panes->insertWidget(1, ResultGrid());
    m_panes->insertWidget(2, m_readingGrid);
    m_panes->setSizes({120, std::max(m_panes->width() - 452, 200), 332});
    RefreshReadings();
}

void TTCG003Form::fillTypes()
{
    if (!DataModule()) return;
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

void TTCG003Form::ShowType(const QString& typeNo)
{
    m_type = typeNo.isEmpty() ? AllTypes : typeNo;
    if (!datasetResult.Active()) return;
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    ShowRecordCount();
    RefreshReadings();
}

void TTCG003Form::DataSetOpened(TDataSet& dataSet)
{
    TMeteringCodeForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult && m_type != AllTypes) datasetResult.SetFiltered(true);
}

void TTCG003Form::RefreshReadings()
{
    m_scrollTimer->stop();
    if (!DataModule()) return;
    // No meter, no readings.
    const QString meter = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("MeasEquipmentNo")).AsString().trimmed()
                                                                              : QString();
    Readings.Close();
    Readings.SetConnection(&DataModule()->DBConn);
    Readings.SetCommandText(QStringLiteral("SELECT * FROM VCG005_1 WHERE MeasEquipmentNo = :Meter ORDER BY ID"));
    Readings.Parameters().ParamByName(QStringLiteral("Meter")).SetValue(Variant(meter));
    Readings.Open();
    SetDisplayLabels(Readings, field("VCG005_1"));
    const char* const shown[] = {"CAUnitNm", "preDt", "nextDt", "InLayNum", "BookLayNum", "ConsumeNum", "Price", "IncomeSum", "YSStateNm",
                                 "GathStateName"};
    for (int i = 0; i < Readings.FieldCount(); ++i) Readings.Fields(i).SetVisible(false);
    for (const char* name : shown)
        if (TField* f = Readings.FindField(field(name))) f->SetVisible(true);
    for (const char* day : {"preDt", "nextDt"})
        if (TField* f = Readings.FindField(field(day))) f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    m_readingGrid->Columns().RebuildFromFields(Readings);
}

void TTCG003Form::ShowLines(int mode)
{
    if (!DataModule()) return;
    TTCG005ToTBC027Form dialog(*DataModule(), mode == TTCG005ToTBC027Form::Invoiced ? TTCG005ToTBC027Form::Invoiced : TTCG005ToTBC027Form::Uninvoiced,
                               this);
    if (runLinesDialog)
        runLinesDialog(dialog);
    else
        dialog.ShowModal();
    RefreshReadings();
}

TTCG004Form* TTCG003Form::OpenReadingBill()
{
    if (!DataModule() || !Readings.Active() || Readings.IsEmpty()) return nullptr;
    const QString bill = Readings.FieldByName(field("BlNo")).AsString().trimmed();
    if (!m_bills) {
        m_bills = std::make_unique<TTCG004Form>();
        m_bills->setDataModule(DataModule());
        m_bills->Permission = Permission;
        m_bills->ObjectNo = DataModule()->GetObjectNoOfBillKind(QStringLiteral("TCG004"));
        m_bills->Initialize();
    }
    m_bills->show();
    m_bills->RunQuery(TSqlCondition().sql(QStringLiteral("BlNo = ")).value(Variant(bill)), false, true);
    return m_bills.get();
}

} // namespace orvia::modules::facilities
