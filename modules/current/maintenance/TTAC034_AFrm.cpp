/*
 * Shows the chosen entries as a read-only statement in one grid that switches between two result
 * sets. Both sets are read up front from the same procedure, once without and once with goods
 * lines, so the check box only changes which of them the grid displays. LoadEntries has to run
 * before there is anything to show, rearrange or export.
 */
#include "modules/current/maintenance/TTAC034_AFrm.h"

#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::current {

namespace {

// One table of titles serves both result sets; a field that a set lacks is passed over when the
// titles are applied.
const struct {
    const char* field;
    const char16_t* caption;
} Captions[] = {{"CANo", u"往来号"},         {"JieSum", u"借方金额"},     {"DaiSum", u"贷方金额"}, {"MoneyVerifyNo", u"核销号"},
                {"SquareManName", u"结算人"}, {"PrdCode", u"商品编码"},   {"PrdNm", u"商品名称"},  {"MainMeasUnitName", u"单位"},
                {"Num", u"数量"},             {"Price", u"单价"},          {"TxSum", u"金额"}};

} // namespace

TTAC034_AFrm::TTAC034_AFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TTAC034_AFrm"));
    setCaption(QStringLiteral("对账单"));
    resize(900, 500);
    auto* column = new QVBoxLayout(ClientArea());
    CheckBox1 = new QCheckBox(QStringLiteral("显示商品明细"), ClientArea());
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    column->addWidget(CheckBox1);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    column->addWidget(gridResult, 1);
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { showRows(); });
    connect(AddButton(QStringLiteral("ToolButtonEdit"), QStringLiteral("导出")), &QPushButton::clicked, this, [this] { Export(); });
    // "字段": the user shows, hides and orders the statement's columns.
    connect(AddButton(QStringLiteral("ToolButtonField"), QStringLiteral("字段")), &QPushButton::clicked, this, [this] {
        // Until entries are loaded the grid has no open dataset, and the click does nothing.
        if (!gridResult->DataSet() || !gridResult->DataSet()->Active()) return;
        TDialogFilterColumn chooser(this);
        chooser.LoadFromGridEh(*gridResult);
        if ((runChooser ? runChooser(chooser) : chooser.ShowModal()) == mrOk) chooser.ApplyToGridEh(*gridResult);
    });
    btnCancel()->setText(QStringLiteral("退出"));
}

// May be called again for other entries, since each dataset is closed and prepared anew before its
// parameters are set.
void TTAC034_AFrm::LoadEntries(const QStringList& caNos)
{
    QStringList quoted;
    for (const QString& n : caNos) quoted << u'\'' + n + u'\'';
    int withGoods = 0;
    for (TADOStoredProc* rows : {&datasetResult, &datasetResult2}) {
        rows->Close();
        rows->Prepare(DataModule()->DBConn, QStringLiteral("RCC010_12;1"));
        rows->Parameters().ParamByName(QStringLiteral("@CANos")).SetValue(quoted.join(u','));
        // The first pass sends 0 and fills datasetResult, the second sends 1 and fills
        // datasetResult2; the order of the loop's list decides which is which.
        rows->Parameters().ParamByName(QStringLiteral("@WithGoods")).SetValue(withGoods++);
        rows->Open();
        SetFieldLabels(*rows, QStringLiteral("VCC010"));
        // Runs after SetFieldLabels so that these titles replace the ones set there.
        for (const auto& c : Captions)
            if (TField* f = rows->FindField(QString::fromLatin1(c.field))) f->SetDisplayLabel(QString::fromUtf16(c.caption));
    }
    showRows();
}

// Dataset and columns change together, so that the columns match the fields of the set now shown.
void TTAC034_AFrm::showRows()
{
    gridResult->SetDataSet(CheckBox1->isChecked() ? &datasetResult2 : &datasetResult);
    gridResult->Columns().RebuildFromFields(CheckBox1->isChecked() ? datasetResult2 : datasetResult);
}

QString TTAC034_AFrm::ExportName() const
{
    // The day is the server's, so a wrong date on the workstation does not reach the file name.
    return QStringLiteral("往来查询对账单") + GetServerDateTime(&DataModule()->DBConn).date().toString(QStringLiteral("yyMMdd"));
}

void TTAC034_AFrm::Export() { ExportGridWithSaveDlg(*gridResult, ExportName()); }

} // namespace orvia::modules::current
