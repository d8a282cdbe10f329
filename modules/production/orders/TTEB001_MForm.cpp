#include "modules/production/orders/TTEB001_MForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/sheet/GridExport.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/production/common/ListParameters.h"
#include "modules/production/common/TProductionRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QTabBar>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace orvia::modules::production {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

} // namespace

TTEB001_MForm::TTEB001_MForm(TvqDM& dataModule, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TEB001_MForm"));
    setWindowTitle(QStringLiteral("物料浏览窗"));
    LabelCaption()->setText(QStringLiteral("物料浏览窗"));
    const std::pair<const char*, const char*> columns[] = {{"PrdNo", "物料编号"},  {"PrdNm", "物料名称"},   {"TolDdNum", "需求数量"},
                                                           {"DepotNum", "库存数量"}, {"LeadNum", "已领数量"}, {"UnLeadNum", "未领数量"},
                                                           {"TolUnEnough", "缺料数量"}};
    Materials.FieldDefs().Add(field("PrdNo"), ftWideString, 20);
    Materials.FieldDefs().Add(field("PrdNm"), ftWideString, 200);
    for (const char* quantity : {"TolDdNum", "DepotNum", "LeadNum", "UnLeadNum", "TolUnEnough"}) Materials.FieldDefs().Add(field(quantity), ftBCD);
    for (const char* flag : {"OutsourcingMark", "HomemadeMark"}) Materials.FieldDefs().Add(field(flag), ftInteger);
    Materials.CreateField(field("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    Materials.CreateDataSet();
    for (const char* flag : {"OutsourcingMark", "HomemadeMark"}) Materials.FieldByName(field(flag)).SetVisible(false);
    Materials.FieldByName(field("Mark")).SetVisible(false);
    // The state and flag choices narrow the rows read, in memory.
    Materials.OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accept && accepts(row); });
    Materials.SetFiltered(true);
    for (const auto& [name, label] : columns) Materials.FieldByName(field(name)).SetDisplayLabel(QString::fromUtf8(label));
    for (const char* quantity : {"TolDdNum", "DepotNum", "LeadNum", "UnLeadNum", "TolUnEnough"})
        Materials.FieldByName(field(quantity)).SetDisplayFormat(QStringLiteral("#0.0000"));
    m_source.setDataSet(&Materials);

    auto* box = new QVBoxLayout(ClientArea());
    TabControl1 = new QTabBar(ClientArea());
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    for (const char* page : {"物料查看", "关联公司物料查看", "缺料关联借入", "缺料关联销售", "缺料请购"}) TabControl1->addTab(QString::fromUtf8(page));
    // The related company's stock and the lend-out and sale hand-overs are not offered.
    for (int page : {RelatedPage, BorrowPage, SalePage}) TabControl1->setTabVisible(page, false);
    box->addWidget(TabControl1);
    auto* conditions = new QFormLayout;
    m_depots = new TvqLookUpComboBox2(ClientArea());
    m_depots->setObjectName(QStringLiteral("Depot"));
    m_depots->setDispatchCode(field("TAF062"));
    conditions->addRow(QStringLiteral("仓库:"), m_depots);
    auto* states = new QHBoxLayout;
    AllRows = new QRadioButton(QStringLiteral("全部"), ClientArea());
    ShortRows = new QRadioButton(QStringLiteral("缺料"), ClientArea());
    EnoughRows = new QRadioButton(QStringLiteral("足料"), ClientArea());
    AllRows->setChecked(true);
    for (QRadioButton* state : {AllRows, ShortRows, EnoughRows}) {
        states->addWidget(state);
        connect(state, &QRadioButton::toggled, this, [this](bool on) {
            if (on) refilter();
        });
    }
    conditions->addRow(QStringLiteral("物料状态:"), states);
    m_flags = new QWidget(ClientArea());
    auto* flagRows = new QFormLayout(m_flags);
    flagRows->setContentsMargins(0, 0, 0, 0);
    const auto flagGroup = [this, flagRows](const char* caption, const char* with, const char* without, QRadioButton*& all, QRadioButton*& yes,
                                            QRadioButton*& no) {
        auto* row = new QHBoxLayout;
        auto* group = new QWidget(m_flags);
        group->setLayout(row);
        all = new QRadioButton(QStringLiteral("全部"), group);
        yes = new QRadioButton(QString::fromUtf8(with), group);
        no = new QRadioButton(QString::fromUtf8(without), group);
        all->setChecked(true);
        for (QRadioButton* choice : {all, yes, no}) {
            row->addWidget(choice);
            connect(choice, &QRadioButton::toggled, this, [this](bool on) {
                if (on) refilter();
            });
        }
        flagRows->addRow(QString::fromUtf8(caption), group);
    };
    flagGroup("外购状态:", "外购", "非外购", BoughtAll, Bought, NotBought);
    flagGroup("自制状态:", "自制", "非自制", MadeAll, Made, NotMade);
    m_flags->setVisible(false);
    conditions->addRow(m_flags);
    box->addLayout(conditions);
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    IfCheckAll->setVisible(false);
    box->addWidget(IfCheckAll);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("MDBGridEh"));
    m_grid->SetDataSource(&m_source);
    m_grid->SetReadOnly(true);
    box->addWidget(m_grid);
    m_ticks = std::make_unique<TGridSelect>(m_grid, field("Mark"), field("PrdNo"));
    connect(IfCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        if (on) m_ticks->SelectAll();
        else m_ticks->UnselectAll();
    });
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int page) { SetPage(page); });
    connect(AddButton(QStringLiteral("btnRefresh"), QStringLiteral("刷新")), &QPushButton::clicked, this, [this] { Refresh(); });
    // "导出": the rows as shown, to a file named after the window and the server's time.
    connect(AddButton(QStringLiteral("btnExport"), QStringLiteral("导出")), &QPushButton::clicked, this, [this] {
        const DateTime now = GetServerDateTime(&DataModule()->DBConn);
        ExportGridWithSaveDlg(*m_grid, windowTitle() + now.toQDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    });
    bybotton = AddButton(QStringLiteral("bybotton"), QStringLiteral("关联请购处理"));
    bybotton->setVisible(false);
    connect(bybotton, &QPushButton::clicked, this, [this] { ActByExecute(); });
}

TTEB001_MForm::~TTEB001_MForm() = default;

// The requisition page keeps to the short materials and lets them be ticked; the view page shows every row.
void TTEB001_MForm::SetPage(int page)
{
    if (TabControl1->currentIndex() != page) {
        TabControl1->setCurrentIndex(page);
        return;
    }
    const bool requisition = page == RequisitionPage;
    m_ticks->UnselectAll();
    m_ticks->Checkable = requisition;
    IfCheckAll->setChecked(false);
    IfCheckAll->setVisible(requisition);
    Materials.FieldByName(field("Mark")).SetVisible(requisition);
    bybotton->setVisible(requisition);
    m_flagFilters = requisition && IsFunctionInUse(QStringLiteral("105"), &DataModule()->DBConn);
    m_flags->setVisible(m_flagFilters);
    for (QRadioButton* choice : {AllRows, ShortRows, EnoughRows}) choice->setEnabled(!requisition);
    (requisition ? ShortRows : AllRows)->setChecked(true);
    refilter();
}

bool TTEB001_MForm::accepts(TDataSet& row) const
{
    const Currency shortage = QuantityOf(row.FieldByName(field("TolUnEnough")));
    if ((ShortRows->isChecked() && shortage >= Currency()) || (EnoughRows->isChecked() && shortage < Currency())) return false;
    if (!m_flagFilters) return true;
    const auto flagged = [&row](const char* name) { return row.FieldByName(field(name)).AsInteger() == 1; };
    if ((Bought->isChecked() && !flagged("OutsourcingMark")) || (NotBought->isChecked() && flagged("OutsourcingMark"))) return false;
    return !((Made->isChecked() && !flagged("HomemadeMark")) || (NotMade->isChecked() && flagged("HomemadeMark")));
}

void TTEB001_MForm::refilter()
{
    Materials.SetFiltered(false);
    Materials.SetFiltered(true);
    Materials.First();
    m_ticks->DropMissingKeys();
    m_ticks->RefreshChecks();
}

TvqBaseInputForm* TTEB001_MForm::ActByExecute()
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return nullptr;
    };
    QStringList ticked;
    m_ticks->GetSelectedList(ticked);
    if (ticked.isEmpty()) return refuse(QStringLiteral("请先勾选需要处理的缺料物料！"));
    const TBillClassEntry* entry = FindBillClassEntry(u"TBA010");
    QObject* made = entry ? entry->formClass->newInstance() : nullptr;
    std::unique_ptr<TvqBaseInputForm> form(qobject_cast<TvqBaseInputForm*>(made));
    if (!form) {
        delete made;
        return refuse(QStringLiteral("请购单没有安装，不能请购。"));
    }
    form->setDataModule(DataModule());
    form->Initialize();
    TAction* append = form->Action(QStringLiteral("actAppend"));
    if (!append || !append->isVisible()) return refuse(QStringLiteral("您没有新增请购单的权限！"));
    append->Execute();
    if (form->GetFormState() != FormStates::Append) return nullptr;
    TDataSet& head = form->datasetMaster;
    if (head.State() == dsBrowse) head.Edit();
    head.FieldByName(field("ComNo")).SetValue(m_company);
    if (auto* company = form->findChild<QWidget*>(QStringLiteral("ComNoCmB"))) company->setEnabled(false);
    // The unit of each material as the production company keeps it.
    bills::SqlArgs args{{field("Com"), Variant(m_company)}};
    const QString in = ListParameters(ticked, "P", args);
    auto units = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT PrdWithinNo, MainMeasUnitNo FROM VAF068_2 WHERE ComNo = :Com AND PrdWithinNo IN (%1)").arg(in), args);
    QHash<QString, Variant> unitOf;
    for (units->First(); !units->Eof(); units->Next()) unitOf.insert(units->Fields(0).AsString().trimmed(), units->Fields(1).Value());
    TDataSet rows;
    rows.Clone(Materials);
    TDataSet& lines = form->datasetDetail;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString material = rows.FieldByName(field("PrdNo")).AsString().trimmed();
        const Currency shortage = QuantityOf(rows.FieldByName(field("TolUnEnough")));
        if (!m_ticks->IsSelected(Variant(material)) || shortage >= Currency()) continue;
        lines.Append();
        lines.FieldByName(field("PrdWithinNo")).SetValue(material);
        if (TField* unit = lines.FindField(field("MainMeasUnitNo")); unit && unit->IsNull() && unitOf.contains(material))
            unit->SetValue(unitOf.value(material));
        lines.FieldByName(field("Num")).SetValue(Variant(Currency() - shortage));
        lines.Post();
    }
    if (TField* num = lines.FindField(field("Num"))) num->SetDisplayFormat(QStringLiteral("#0.0000"));
    m_requisition = std::move(form);
    if (showRequisition) showRequisition(*m_requisition);
    else m_requisition->show();
    return m_requisition.get();
}

Currency TTEB001_MForm::Shortage(Currency stock, Currency open) { return std::min(Currency(), std::max(stock, Currency()) - open); }

QString TTEB001_MForm::SetBills(const QStringList& billNos, int sourceKind)
{
    m_bills = billNos;
    m_kind = sourceKind;
    m_company.clear();
    if (billNos.isEmpty()) return QStringLiteral("请选择单据！");
    bills::SqlArgs args;
    const QString in = ListParameters(billNos, "B", args);
    const QString sql = sourceKind == Orders
                            ? QStringLiteral("SELECT DISTINCT ComNo FROM TEB001 WHERE BlNo IN (%1)").arg(in)
                            : QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(S.ComNo, ''), O.ComNo) FROM TEB003 S LEFT OUTER JOIN TEB001 O ON "
                                             "O.BlNo = S.ShiftToBlNo WHERE S.BlNo IN (%1)")
                                  .arg(in);
    auto companies = bills::openRows(DataModule()->DBConn, sql, args);
    if (companies->RecordCount() != 1) return QStringLiteral("所选单据不属于同一个公司，不能一起处理！");
    m_company = companies->Fields(0).AsString().trimmed();
    return {};
}

void TTEB001_MForm::Refresh()
{
    Materials.SetFiltered(false);
    while (!Materials.IsEmpty()) {
        Materials.First();
        Materials.Delete();
    }
    if (m_company.isEmpty()) {
        refilter();
        return;
    }
    TADOConnection& conn = DataModule()->DBConn;
    bills::SqlArgs args;
    const QString in = ListParameters(m_bills, "B", args);
    // What the bills' material lists need, one grouped read.
    const QString needs =
        m_kind == Orders
            ? QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(M.Num) AS Num FROM TEB007 M LEFT OUTER JOIN TAF068 P ON "
                             "P.PrdWithinNo = M.PrdWithinNo WHERE M.BlNo IN (%1) GROUP BY M.PrdWithinNo ORDER BY M.PrdWithinNo")
                  .arg(in)
            : QStringLiteral("SELECT M.PrdWithinNo, MAX(P.PrdNm) AS PrdNm, SUM(M.SingleRationNum * S.Num) AS Num FROM TEB003 S INNER JOIN "
                             "TEB007 M ON M.BlNo = S.ShiftToBlNo AND M.OrderRowMark = S.ProduceOrderRowMark LEFT OUTER JOIN TAF068 P ON "
                             "P.PrdWithinNo = M.PrdWithinNo WHERE S.BlNo IN (%1) GROUP BY M.PrdWithinNo ORDER BY M.PrdWithinNo")
                  .arg(in);
    auto needed = bills::openRows(conn, needs, args);
    bills::SqlArgs flagArgs;
    auto flags = bills::openRows(conn,
                                 QStringLiteral("SELECT PrdWithinNo, COALESCE(OutsourcingMark, 0) AS Bought, COALESCE(HomemadeMark, 0) AS Made FROM TAF068 WHERE PrdWithinNo IN "
                                                "(SELECT PrdWithinNo FROM TEB007 WHERE %1 IN (%2))")
                                     .arg(m_kind == Orders ? QStringLiteral("BlNo") : QStringLiteral("BlNo IN (SELECT ShiftToBlNo FROM TEB003 WHERE BlNo"),
                                          ListParameters(m_bills, "F", flagArgs) + (m_kind == Orders ? QString() : QStringLiteral(")"))),
                                 flagArgs);
    QHash<QString, std::pair<int, int>> flagOf;
    for (flags->First(); !flags->Eof(); flags->Next())
        flagOf.insert(flags->Fields(0).AsString().trimmed(), {flags->Fields(1).AsInteger(), flags->Fields(2).AsInteger()});
    // The stock of the company's counted depots, each material once over its depots.
    bills::SqlArgs stockArgs{{field("Com"), Variant(m_company)}};
    QString depotTerm;
    if (const QString chosen = TQueryConditionBuilder::ControlValue(*m_depots); !chosen.isEmpty())
        depotTerm = QStringLiteral(" AND DepotNo IN (%1)").arg(ListParameters(chosen.split(u',', Qt::SkipEmptyParts), "D", stockArgs));
    auto stock = bills::openRows(conn,
                                 QStringLiteral("SELECT PrdWithinNo, SUM(SepDepotStNum) FROM TBC017 WHERE ComNo = :Com%1 GROUP BY PrdWithinNo").arg(depotTerm),
                                 stockArgs);
    QHash<QString, Currency> held;
    for (stock->First(); !stock->Eof(); stock->Next()) held.insert(stock->Fields(0).AsString().trimmed(), QuantityOf(stock->Fields(1)));
    // What the issues drawn for the bills' scheduling bills took, net of what came back.
    bills::SqlArgs issueArgs;
    const QString drawnFor = ListParameters(m_bills, "I", issueArgs);
    auto issues = bills::openRows(
        conn,
        QStringLiteral("SELECT L.PrdWithinNo, SUM(L.Num - COALESCE(L.AddupWithdrawalNum, 0)) FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo "
                       "AND L.BlNo = H.BlNo JOIN TEB003 S ON S.BlNo = H.ShiftToBlNo WHERE H.BlKindNo = 'TEC001' AND H.ShiftToBlKindNo = 'TEB003' "
                       "AND %1 IN (%2) GROUP BY L.PrdWithinNo")
            .arg(m_kind == Orders ? QStringLiteral("S.ArrangeProType = 0 AND S.ShiftToBlNo") : QStringLiteral("S.BlNo"), drawnFor),
        issueArgs);
    QHash<QString, Currency> drawn;
    for (issues->First(); !issues->Eof(); issues->Next()) drawn.insert(issues->Fields(0).AsString().trimmed(), QuantityOf(issues->Fields(1)));
    for (needed->First(); !needed->Eof(); needed->Next()) {
        const QString material = needed->Fields(0).AsString().trimmed();
        const Currency need = QuantityOf(needed->Fields(2));
        const Currency issued = drawn.value(material);
        const Currency open = need - issued;
        const Currency inStock = held.value(material);
        const Currency shortage = Shortage(inStock, open);
        Materials.Append();
        Materials.FieldByName(field("PrdNo")).SetValue(material);
        Materials.FieldByName(field("PrdNm")).SetValue(needed->Fields(1).Value());
        Materials.FieldByName(field("TolDdNum")).SetValue(Variant(need));
        Materials.FieldByName(field("DepotNum")).SetValue(Variant(inStock));
        Materials.FieldByName(field("LeadNum")).SetValue(Variant(issued));
        Materials.FieldByName(field("UnLeadNum")).SetValue(Variant(open));
        Materials.FieldByName(field("TolUnEnough")).SetValue(Variant(shortage));
        Materials.FieldByName(field("OutsourcingMark")).SetValue(Variant(flagOf.value(material).first));
        Materials.FieldByName(field("HomemadeMark")).SetValue(Variant(flagOf.value(material).second));
        Materials.Post();
    }
    refilter();
}

} // namespace orvia::modules::production
