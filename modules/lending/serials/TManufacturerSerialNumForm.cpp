/*
 * Lists the registered serial number movements and loads new ones from a workbook. Describe tells
 * the base form which tables and fields to use, the constructor builds the condition fields, and
 * GetQueryCondition turns the filled ones into one SQL condition. Both import actions take a file
 * name from chooseWorkbook and hand it to ImportWorkbook, which queries the list again after a
 * successful load. FormShow opens the list without rows, so the register is not read before a
 * query or an import asks for it.
 */
#include "modules/lending/serials/TManufacturerSerialNumForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "modules/lending/serials/ManufacturerSerialImport.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "framework/controls/TNavigateTreeView.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

namespace orvia::modules::lending {

// Static because its result is passed to the base constructor, at a time when no member of this
// form exists yet.
TBillFormDescriptor TManufacturerSerialNumForm::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("ListNo");
    d.Master = {QStringLiteral("TBC025"), QStringLiteral("SELECT * FROM TBC025"), QStringLiteral("BlKindNo,BlNo,RowMark,PrdWithinNo,ListNo"),
                QStringLiteral("ListNo")};
    // A number in and out again lists its movements in the order they were made.
    d.Result = {QStringLiteral("VBC025_03"), QStringLiteral("SELECT * FROM VBC025_03"), {}, QStringLiteral("ListNo, ID")};
    d.MasterEdits = {{QStringLiteral("ListNo"), QStringLiteral("序列号"), true},
                     {QStringLiteral("FactPrdNo"), QStringLiteral("厂商商品编号"), true},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号"), true},
                     {QStringLiteral("PrdWithinNo"), QStringLiteral("商品名称"), true}};
    d.Lookups = {{QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}};
    return d;
}

TManufacturerSerialNumForm::TManufacturerSerialNumForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TManufacturerSerialNumForm"));
    setWindowTitle(QStringLiteral("商品序列号一览表"));
    TConditionRows conditions = QueryPanelRows();
    m_qCom = conditions.Lookup("qCom", "TAF022", "公司:");
    m_qDepot = conditions.Lookup("qDepot", "TAF062", "仓库:");
    m_qListNo = conditions.Edit("ListNo", "序列号:");
    m_qFact = conditions.Edit("FactPrdNo", "厂商商品编号:");
    m_qProduct = conditions.Lookup("PrdWithinNo", "TAF068", "商品名称:");
    m_qBlNo = conditions.Edit("BlNo", "单据号:");
    // The register's own bills: stock-ins, stock-outs and opening stock.
    m_qKind = conditions.Lookup("qBlKindName", "TAS030", "单据种类:");
    m_qKind->setLimitIDs(QStringLiteral("TBC013,TBC015,TBC023"));
    // The bill's source kind.
    m_qShiftKind = conditions.Lookup("qShiftToBlKindName", "TAS030", "转入单据种类:");
    std::tie(m_qFrom, m_qTo) = conditions.DateRange("OperationDtFrom", "OperationDtTo", "出入库时间:");
    // The department tree needs a form layout to sit in. With another layout m_qDept stays null,
    // which is why each later use tests it first.
    if (auto* rows = qobject_cast<QFormLayout*>(conditions.Panel().layout()))
        m_qDept = purchasing::AddDepartmentTreeRow(*rows, QStringLiteral("部门:"), QStringLiteral("QDeptNo"));
    m_qEmp = conditions.Lookup("QEmpNo", "TAF074", "业务员:");
    if (m_qDept) purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    m_qContract = conditions.Edit("QContractNo", "合同号:");
    m_qBatch = conditions.Edit("QBatch", "项目号:");
    // The item data is the bill kind to look for. Opening stock (TBC023) is neither of the two
    // kinds, so its rows appear only under the third choice, whose empty data adds no term and
    // which is preselected by its index 2.
    m_qOutIn = conditions.Choice("OutInMark", "出入标识:", {{"入库", "TBC013"}, {"出库", "TBC015"}, {"全部", ""}});
    m_qOutIn->setCurrentIndex(2);
    // Nothing is entered by hand.
    for (const char* hidden : {"actEdit", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
    if (TAction* append = Action(QStringLiteral("actAppend"))) append->setVisible(false);
    showBillKindColours();
    chooseWorkbook = [this] { return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.xls *.xlsx (*.xls *.xlsx)")); };
    for (const auto& [name, caption, stockIn] : {std::tuple{"ManuInDept", "入库商品序列号导入", true}, std::tuple{"manuOutDept", "出库商品序列号导入", false}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption), 201);
        // A lambda cannot capture a structured binding in C++17, so the flag is copied into a
        // plain variable. It is captured by value because the action runs long after this loop has
        // ended.
        const bool in = stockIn;
        action->OnExecute = [this, in](TAction*) {
            // An empty name, as the file dialog gives when cancelled, ends the action without a
            // message.
            const QString file = chooseWorkbook ? chooseWorkbook() : QString();
            if (!file.isEmpty()) ImportWorkbook(file, in);
        };
    }
}

namespace {

// The colours of the register's rows by the kind of their bill, with the legend's texts.
const struct {
    const char *kind, *name, *caption, *hint;
    QColor colour;
} KindColours[] = {{"TBC013", "labStockIn", "入库单", "此颜色为‘入库单’", QColor(214, 224, 255)},
                   {"TBC015", "labStockOut", "出库单", "此颜色为‘出库单’", QColor(255, 255, 214)}};

} // namespace

void TManufacturerSerialNumForm::showBillKindColours()
{
    TDBGrid* grid = ResultGrid();
    if (!grid) return;
    // The grid asks for each cell it paints, whatever record is current, so the kind is read by
    // row number with ValueAt and the dataset's cursor stays where it is.
    grid->OnGetCellParams = [this](TCellParams& cell) {
        const TField* kind = datasetResult.FindField(QStringLiteral("BlKindNo"));
        if (!kind || cell.row < 0 || cell.row >= datasetResult.RecordCount()) return;
        const QString own = datasetResult.ValueAt(cell.row, kind->Index()).toString().trimmed();
        // A kind missing from the table, such as TBC023, keeps the grid's own background.
        for (const auto& k : KindColours)
            if (own == QLatin1String(k.kind)) cell.background = k.colour;
    };
    auto* column = qobject_cast<QBoxLayout*>(ClientArea()->layout());
    if (!column) return;
    auto* holder = new QWidget(ClientArea());
    holder->setObjectName(QStringLiteral("panLegend"));
    auto* legend = new QHBoxLayout(holder);
    legend->setContentsMargins(4, 2, 4, 2);
    for (const auto& k : KindColours) {
        auto* label = new QLabel(QString::fromUtf8(k.caption), holder);
        label->setObjectName(QString::fromLatin1(k.name));
        label->setToolTip(QString::fromUtf8(k.hint));
        // A label does not paint its palette's window colour unless it fills its own background.
        label->setAutoFillBackground(true);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, k.colour);
        label->setPalette(colours);
        label->setMargin(3);
        legend->addWidget(label);
    }
    legend->addStretch();
    column->addWidget(holder);
}

bool TManufacturerSerialNumForm::ImportWorkbook(const QString& fileName, bool stockIn)
{
    if (!DataModule()) return false;
    const TSerialImportResult result = ImportManufacturerSerials(DataModule()->DBConn, fileName, stockIn);
    // Any refusal counts as failure of the whole import: the reasons are shown, the list is left
    // as it was and the caller gets false.
    if (!result.refusals.isEmpty()) {
        MessageBox(this, result.refusals, QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    MessageBox(this, QStringLiteral("导入成功，共导入%1个商品序列号。").arg(result.written), QStringLiteral("提示"), MB_OK);
    // This condition holds for every row, so the list is queried without regard to what the
    // condition fields contain, and the new numbers cannot be hidden by an earlier choice.
    Query(QStringLiteral("1=1"));
    return true;
}

void TManufacturerSerialNumForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The tree needs a connection, so it is filled at the first show that has a data module. The
    // flag keeps later shows from filling it again.
    if (m_qDept && !m_deptFilled && DataModule()) {
        m_deptFilled = true;
        m_qDept->SetConnection(&DataModule()->DBConn);
        m_qDept->FillTree();
    }
    // A condition that is never true opens the list with its columns and no rows. A list that is
    // already open keeps its rows when the form is shown again.
    if (!datasetResult.Active()) Query(QStringLiteral("1=2"));
}

TSqlCondition TManufacturerSerialNumForm::GetQueryCondition() const
{
    TSqlCondition c;
    // A condition that is always true comes first, so each term after it can begin with AND,
    // whichever of them are present.
    c.sql(QStringLiteral("1=1"));
    if (m_qListNo) purchasing::AddContainsTerm(c, QStringLiteral("ListNo"), m_qListNo->text());
    if (m_qFact) purchasing::AddContainsTerm(c, QStringLiteral("FactPrdNo"), m_qFact->text());
    if (m_qBlNo) purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
    // A depot belongs to one company: the companies chosen are those of the depots.
    if (const QStringList companies = purchasing::ChosenLookupKeys(m_qCom); !companies.isEmpty())
        c.sql(QStringLiteral(" AND DepotNo IN (SELECT DepotNo FROM TAF062 WHERE AscrpComNo IN ")).valueList(companies).sql(QStringLiteral(")"));
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("PrdWithinNo"), m_qProduct);
    purchasing::AddChoiceTerm(c, QStringLiteral("BlKindNo"), m_qKind);
    purchasing::AddChoiceTerm(c, QStringLiteral("ShiftToBlKindNo"), m_qShiftKind);
    purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    if (m_qDept) purchasing::AddTickedDepartmentsTerm(c, *m_qDept);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    if (m_qContract) purchasing::AddContainsTerm(c, QStringLiteral("FactContractNo"), m_qContract->text());
    if (m_qBatch) purchasing::AddContainsTerm(c, QStringLiteral("Batch"), m_qBatch->text());
    // This term and the bill kind above both test BlKindNo and are joined by AND, so choosing kind
    // TBC015 together with "入库" gives an empty list.
    if (m_qOutIn && !m_qOutIn->currentData().toString().isEmpty())
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_qOutIn->currentData().toString());
    return c;
}

} // namespace orvia::modules::lending
