/*
 * Ties the closing of the asset area to a depreciation run and shows the depreciation summary of
 * the selected closed month. Each scroll in the inherited month list rebuilds a key from its
 * current row and reopens the summary dataset with it. The grid, the export and the preview all
 * draw on that one dataset, so they follow the selected month. BeforeClose stands between the
 * choice of a month and its closing.
 */
#include "modules/ledger/closing/TTCC004_3ExForm.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "modules/assets/depreciation/TTCD006CostingOnMonth.h"
#include "modules/ledger/closing/TTCC004_3PForm.h"
#include "modules/ledger/common/ShownColumns.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::ledger {

TTCC004_3ExForm::TTCC004_3ExForm(QWidget* parent)
    : TAreaClosingForm({QStringLiteral("asset"), QStringLiteral("资产"), QStringLiteral("Bankroll"), QStringLiteral("BankrollStartAccountDt")},
                       QStringLiteral("资产结帐"), parent),
      RunDepreciation([](assets::TTCD006CostingOnMonth& d) { return d.ShowModal(); }),
      RunPreview([](TTCC004_3PForm& preview) { preview.exec(); })
{
    setObjectName(QStringLiteral("TCC004_3ExForm"));
    // The tool bar reaches the two commands by these names.
    actReckon->setObjectName(QStringLiteral("actRecKon"));
    actUnReckon->setObjectName(QStringLiteral("actUnRecKon"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("月结账数据"), this), 1);
    actExport = new QPushButton(QStringLiteral("导出"), this);
    actExport->setObjectName(QStringLiteral("actExport"));
    actExport->setToolTip(QStringLiteral("导出月结账数据"));
    actPreview = new QPushButton(QStringLiteral("打印预览"), this);
    actPreview->setObjectName(QStringLiteral("actPreview"));
    actPrint = new QPushButton(QStringLiteral("打印"), this);
    actPrint->setObjectName(QStringLiteral("actPrint"));
    for (QPushButton* b : {actExport, actPreview, actPrint}) bar->addWidget(b);
    GridSummary = new TDBGrid(this);
    GridSummary->setObjectName(QStringLiteral("GridSummary"));
    GridSummary->SetReadOnly(true);
    // The bar and grid are appended to the layout the base form has already built, which puts them
    // below its contents; they are placed only if that layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
        box->addLayout(bar);
        box->addWidget(GridSummary, 1);
    }
    connect(actExport, &QPushButton::clicked, this, [this] { ExportSummary(); });
    connect(actPreview, &QPushButton::clicked, this, [this] { ShowSummaryPreview(); });
    // Printing opens the same preview as the preview button and does not go straight to the
    // printer.
    connect(actPrint, &QPushButton::clicked, this, [this] { ShowSummaryPreview(); });
    m_monthScrolled = datasetResult.AfterScroll.connect([this](TDataSet&) { OpenDepreciationSummary(); });
}

// The month list belongs to the base class and outlives this class's members, so its scroll
// connection is released first; a late scroll would otherwise reach a destroyed DataSetSummary.
TTCC004_3ExForm::~TTCC004_3ExForm() { m_monthScrolled = {}; }

QString TTCC004_3ExForm::GetSummaryKey() const
{
    // With no month listed the query still runs under this key, so the summary is reopened instead
    // of keeping the rows of the month shown before.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return QStringLiteral("-9999");
    // The month is padded to two digits: year 2024, month 3 and company "01" give "20240301". The
    // company is appended after the arg() calls, so a percent sign in it is not taken for a
    // placeholder.
    return QStringLiteral("%1%2").arg(datasetResult.FieldByName(QStringLiteral("YearFen")).AsInteger())
               .arg(datasetResult.FieldByName(QStringLiteral("MonthFen")).AsInteger(), 2, 10, QLatin1Char('0')) +
           datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
}

void TTCC004_3ExForm::OpenDepreciationSummary()
{
    if (!DataModule()) return;
    // The dataset is closed before its connection and command change, and the ID parameter is set
    // once the command text that names it is in place.
    DataSetSummary.Close();
    DataSetSummary.SetConnection(&DataModule()->DBConn);
    DataSetSummary.SetCommandText(QStringLiteral("SELECT * FROM VCD009_03 WHERE ID = :ID ORDER BY BankrollTypeNo"));
    DataSetSummary.Parameters().ParamByName(QStringLiteral("ID")).SetValue(Variant(GetSummaryKey()));
    DataSetSummary.Open();
    GridSummary->SetDataSet(&DataSetSummary);
    // The query selects every column of the view, so the choice and captions of the visible ones
    // are made here, again after each reopening.
    ShowOnlyColumns(*GridSummary, {{QStringLiteral("BankrollTypeName"), QStringLiteral("资产类型")},
                                   {QStringLiteral("PrimalValue"), QStringLiteral("原值")},
                                   {QStringLiteral("DepreciSum"), QStringLiteral("折旧额")},
                                   {QStringLiteral("AddupDepreciSum"), QStringLiteral("累计折旧")},
                                   {QStringLiteral("CleanValue"), QStringLiteral("净值")}});
}

void TTCC004_3ExForm::ShowSummaryPreview()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The preview lives on the stack and is given the form's own summary dataset, so RunPreview
    // has to be finished with it when it returns; the default does this with a modal exec().
    TTCC004_3PForm preview(this);
    preview.CompanyName = companyName();
    preview.Year = datasetResult.FieldByName(QStringLiteral("YearFen")).AsString().trimmed();
    preview.Month = datasetResult.FieldByName(QStringLiteral("MonthFen")).AsString().trimmed();
    if (const TvqDM* dm = DataModule()) preview.MakerName = dm->LoginInfo.HandlerNm.trimmed();
    preview.SetSummary(DataSetSummary);
    RunPreview(preview);
}

void TTCC004_3ExForm::ExportSummary()
{
    if (!DataSetSummary.Active()) return;
    // The date in the file name comes from the database server when there is a data module,
    // otherwise from the business clock; 5 March 2024 adds "240305" to the caption.
    const QDate today = DataModule() ? GetServerDateTime(&DataModule()->DBConn).date() : BusinessClock::currentDate();
    ExportGridWithSaveDlg(*GridSummary, Caption() + today.toString(QStringLiteral("yyMMdd")));
}

// The dialog's return value is ignored and only Done decides, so a replacement for RunDepreciation
// must leave Done true for the closing to go ahead.
bool TTCC004_3ExForm::BeforeClose(const QString& company, int ym)
{
    assets::TTCD006CostingOnMonth dialog(this);
    dialog.setDataModule(DataModule());
    dialog.CloseAfterRun = true;
    dialog.SetCompany(company);
    // The month is handed over as its first day: 202403 becomes 1 March 2024. Company and month
    // are both filled in before the selection is locked.
    dialog.SetMonth(DateTime::fromQDate(QDate(ym / 100, ym % 100, 1)));
    dialog.LockSelection();
    RunDepreciation(dialog);
    return dialog.Done;
}

} // namespace orvia::modules::ledger
