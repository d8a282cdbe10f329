/*
 * Shows the asset ledger as a type tree, a summary per asset code and the units of the current
 * code. The summary is summed by the server for the chosen companies and month, while the units
 * are read once and narrowed on the client. A change of company therefore queries again; the tree,
 * the search boxes and the other combos only filter the rows at hand. From the current row or the
 * ticked rows the form opens the detail windows and the change and disposal bills, and reads
 * everything again after such a bill was saved.
 */
#include "modules/assets/ledger/TTCD003_3Form.h"

#include "modules/assets/common/LedgerDesk.h"
#include "modules/assets/common/AssetTypeTree.h"
#include "modules/assets/common/TPresetUnitBill.h"
#include "modules/assets/common/UnitWindows.h"
#include "modules/assets/ledger/TTCD003_3DepreciDetailFrm.h"
#include "modules/assets/ledger/TTCD003_3DetailFrm.h"
#include "modules/assets/ledger/TTCD003_CardForm.h"
#include "modules/assets/photos/TTCD021Form.h"
#include "modules/assets/ledger/TTCD003_ChangeListFrm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::assets {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The units with the code, company and disposal of their registration and, for an issued unit, its holder.
const char* const UnitsSql =
    "SELECT U.SysNo AS EquipmentSysNo, "
    "CASE WHEN U.BankrollTransactNo IS NULL THEN U.SysNo ELSE U.SysNo + '(已处置)' END AS EquipmentSysNo2, "
    "R.Type, U.EquipmentNo AS EquipmentNoTCD009, U.EquipmentCfgMessage, "
    "CASE WHEN COALESCE(U.EquipmentUsedState, 0) = 1 THEN E.EmpNm ELSE ' ' END AS UsedStateStr, "
    "R.BankrollNo AS EquipmentNo, A.EquipmentName, B.ComNo AS BankrollCom, C.ComNm AS EquipmentComNm, "
    "COALESCE(U.EquipmentUsedState, 0) AS EquipmentUsedState, U.BankrollTransactNo, M.ComNo AS UsedComNo, M.DeptNo, M.OperationEmpNo, "
    "R.Memo "
    "FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark "
    "INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003' "
    "LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo "
    "LEFT OUTER JOIN TCD008 L ON L.ID = (SELECT TOP 1 X.ID FROM TCD008 X INNER JOIN TCD007 Y ON Y.BlNo = X.BlNo "
    "AND Y.BlKindNo = 'TCD007' WHERE X.EquipmentSysNo = U.SysNo ORDER BY Y.OperationDt DESC, X.ID DESC) "
    "LEFT OUTER JOIN TCD007 M ON M.BlNo = L.BlNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo "
    "ORDER BY U.SysNo";

// The ledger's list is the summary the data server sums for the companies and month it is given.
class TTCD003_3Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    // RunLedgerQuery sets both values before it reads the list. The companies are a comma list,
    // empty when none is chosen.
    QString companies;
    QDate month;
    // A row of this list is an asset code rather than a bill, so the code stands in for the bill
    // number.
    QString GetBillNoField() override { return field("BankrollNo"); }
    void Query(const QString&, bool, bool) override
    {
        // The arguments of Query are ignored: no condition text reaches the server, only the
        // companies and the month. Narrowing by type, name or equipment mark is the work of
        // summaryAccepts.
        TDatasetInfo* list = GetDatasetInfo(DatasetKind::List);
        if (!list) return;
        TADOStoredProc summary;
        summary.SetConnection(Connection());
        summary.SetProcedureName(QStringLiteral("RCD003_3;1"));
        summary.Parameters().ParamByName(QStringLiteral("@ComNos")).SetValue(companies);
        summary.Parameters().ParamByName(QStringLiteral("@Month")).SetValue(DateTime::fromDate(month.year(), month.month(), 1));
        summary.Open();
        list->DataSet->OpenOnRecordset(summary.RecordsetPtr());
    }
};

struct ColumnCaption {
    const char* field;
    const char* label;
};
constexpr ColumnCaption SummaryCaptions[] = {{"EquipmentName", "资产名称"}, {"Num", "数量"}, {"PrimalValue", "原值"},
                                       {"AddupDepreciSum", "累计折旧"}, {"CleanValue", "净值"}, {"EquipmentMark", "设备否"}};
// Hidden but still needed: summaryAccepts reads NoPath, and unitAccepts compares units with
// BankrollNo.
constexpr ColumnCaption SummaryHidden[] = {{"BankrollNo", "资产编码"},     {"BankrollTypeNo", "资产类型"}, {"BankrollTypeName", "类型名称"},
                                     {"NoPath", "类型路径"},         {"TEMPYearMonth", "年月"},     {"DepreciSum", "本月折旧"},
                                     {"PrimalValueChange", "原值调整"}, {"CZNum", "处置数量"}};
constexpr ColumnCaption UnitCaptions[] = {{"EquipmentSysNo2", "资产系统号"}, {"Type", "型号"}, {"EquipmentNoTCD009", "设备编号"},
                                    {"EquipmentCfgMessage", "配置信息"}, {"UsedStateStr", "使用人"}};

// A field the rows lack is passed over silently, so a caption table may name more fields than a
// query returns.
void label(TDataSet& rows, const ColumnCaption& c, bool shown)
{
    if (TField* f = rows.FindField(QString::fromLatin1(c.field))) {
        f->SetDisplayLabel(QString::fromUtf8(c.label));
        f->SetVisible(shown);
    }
}

// The kind selects the bill form in RunUnitOperation, the action becomes the object name of the
// menu entry, and the caption is its text.
struct UnitOperation {
    const char* kind;
    const char* action;
    const char* caption;
};
constexpr UnitOperation Operations[] = {{"TCD010", "ActPrimalValueChange", "原值调整"},
                                        {"TCD012", "actDepreciChange", "累计折旧调整"},
                                        {"TCD016", "actDepreciParChange", "折旧参数调整"},
                                        {"TCD014", "actBankrollTransact", "资产处置"}};
// Numbers for GetPhrase. These three phrases are given the refused units as their argument; the
// company phrases and the one for no disposed units are shown as they are.
constexpr int DisposedForChange = 8212, DisposedForDisposal = 8211, IssuedForDisposal = 8213;
constexpr int CompaniesForChange = 8215, CompaniesForDisposal = 8214;
constexpr int NoDisposedUnits = 8217;

// Gathers quick changes into one run: starting the timer again restarts its 100 ms, so three
// keystrokes 40 ms apart cause one filter pass, 100 ms after the last. The owner deletes the timer
// and is also the context of the connection, so the work cannot run after the owner is gone.
QTimer* oneShot(QObject* owner, const std::function<void()>& work)
{
    auto* t = new QTimer(owner);
    t->setSingleShot(true);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, owner, work);
    return t;
}

} // namespace

// Master and result share one statement over the codes marked as assets. The ledger's real result
// rows come from the procedure in TTCD003_3Rule::Query, which must supply BankrollNo, the key
// named here.
TBillFormDescriptor TTCD003_3Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TCD003_3");
    d.KeyField = d.BillNoField = field("BankrollNo");
    const QString codes = QStringLiteral("SELECT EquipmentNo AS BankrollNo, EquipmentName, BankrollTypeNo, EquipmentMark FROM TAD040 "
                                         "WHERE BankrollMark = 1");
    d.Master = {QStringLiteral("TAD040"), codes, {}, {}};
    d.Result = {QStringLiteral("TCD003_3RESULT"), codes, {}, field("BankrollNo")};
    return d;
}

// Builds the controls and connects them, but reads nothing itself; the unit query and the first
// ledger query wait for FormShow.
TTCD003_3Form::TTCD003_3Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TCD003_3Form"));
    setWindowTitle(QStringLiteral("资产台帐管理"));
    resize(1100, 650);

    TDBGrid* summary = ResultGrid();
    const TLedgerDesk desk = BuildLedgerDesk(*this, *summary, datasetPrd,
                                             {QStringLiteral("资产名称:"), QStringLiteral("BankrollNo"), QStringLiteral(" <全  部>"),
                                              QStringLiteral("设备类资产"), QStringLiteral("非设备类资产"), QStringLiteral("资产系统号:"),
                                              QStringLiteral("<全部>"), QString()});
    TreeView = desk.tree;
    FQComNo = desk.company;
    BankrollNo = desk.name;
    CbBEquipment = desk.kind;
    EquipmentSysNo = desk.systemNo;
    CbBUsed = desk.used;
    GridDetail = desk.units;
    m_unitSource = desk.unitSource;

    // One timer per grid: the tree, name and kind start the first, the system number, use state
    // and a scroll of the summary the second.
    m_summaryTimer = oneShot(this, [this] { ApplySummaryFilter(); });
    m_unitTimer = oneShot(this, [this] { RefilterUnits(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { m_summaryTimer->start(); });
    connect(BankrollNo, &QLineEdit::textChanged, this, [this] { m_summaryTimer->start(); });
    connect(CbBEquipment, &QComboBox::currentIndexChanged, this, [this] { m_summaryTimer->start(); });
    connect(EquipmentSysNo, &QLineEdit::textChanged, this, [this] { m_unitTimer->start(); });
    connect(CbBUsed, &QComboBox::currentIndexChanged, this, [this] { m_unitTimer->start(); });
    connect(FQComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // Before FormShow has run there is no month to query for. Afterwards a company change goes
        // to the server at once, without a timer, because the sums themselves depend on the
        // companies.
        if (!m_prepared) return;
        RunLedgerQuery();
        RefilterUnits();
    });
    // The filters read the controls each time a row is tested, so a changed control has no effect
    // until the filter is applied again.
    m_summaryFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) { accept = summaryAccepts(rows); });
    m_unitFilter = datasetPrd.OnFilterRecord.connect([this](TDataSet& units, bool& accept) { accept = unitAccepts(units); });
    // A double click on a non-zero figure of a code opens its months; one on a unit, the unit's.
    connect(summary, &QAbstractItemView::doubleClicked, this, [this, summary] {
        const TColumn* column = summary->SelectedColumn();
        if (!column || !datasetResult.Active() || datasetResult.IsEmpty()) return;
        static const QStringList figures{field("PrimalValue"), field("AddupDepreciSum"), field("CleanValue"), field("PrimalValueChange")};
        TField* f = datasetResult.FindField(column->FieldName());
        // A null figure opens nothing, and neither does a zero one by the tests below.
        if (!f || f->IsNull()) return;
        // A unit count leads to the list of units, a money figure to the months of depreciation; a
        // double click on any other column falls through.
        if (f->FieldName().compare(field("Num"), Qt::CaseInsensitive) == 0 && f->AsInteger() != 0) OpenAssetDetail(false);
        else if (f->FieldName().compare(field("CZNum"), Qt::CaseInsensitive) == 0 && f->AsInteger() != 0) OpenAssetDetail(true);
        else if (figures.contains(f->FieldName(), Qt::CaseInsensitive) && f->AsCurrency() != Currency()) OpenDepreciationDetail(0);
    });
    connect(GridDetail, &QAbstractItemView::doubleClicked, this, [this] { OpenCard(); });
    // With this policy Qt builds the context menu from the widget's own actions in the order they
    // were added, so the bill operations follow the four viewing entries.
    GridDetail->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* months = new QAction(QStringLiteral("查看折旧明细"), GridDetail);
    months->setObjectName(QStringLiteral("actDepreciList"));
    connect(months, &QAction::triggered, this, [this] { OpenDepreciationDetail(1); });
    auto* card = new QAction(QStringLiteral("资产卡片"), GridDetail);
    card->setObjectName(QStringLiteral("actCard"));
    connect(card, &QAction::triggered, this, [this] { OpenCard(); });
    auto* changes = new QAction(QStringLiteral("查看变动记录"), GridDetail);
    changes->setObjectName(QStringLiteral("actBankrollChangeList"));
    connect(changes, &QAction::triggered, this, [this] { OpenChangeList(); });
    auto* photos = new QAction(QStringLiteral("相片维护"), GridDetail);
    photos->setObjectName(QStringLiteral("ActSetPhoto"));
    connect(photos, &QAction::triggered, this, [this] { OpenPhotos(); });
    GridDetail->addActions({months, card, changes, photos});
    for (const UnitOperation& op : Operations) {
        auto* a = new QAction(QString::fromUtf8(op.caption), GridDetail);
        a->setObjectName(QString::fromLatin1(op.action));
        // The kind is copied into the handler, as the loop variable is gone when the action is
        // triggered.
        connect(a, &QAction::triggered, this, [this, kind = QString::fromLatin1(op.kind)] { RunUnitOperation(kind); });
        GridDetail->addAction(a);
    }
    // Each scroll of the summary shows that code's units.
    m_summaryScroll = datasetResult.AfterScroll.connect([this](TDataSet&) { m_unitTimer->start(); });
}

TTCD003_3Form::~TTCD003_3Form() = default;

std::unique_ptr<TRule> TTCD003_3Form::CreateRule()
{
    // RunLedgerQuery casts GetRule() to this class without a check, so the two must change
    // together. The ledger has no detail set, hence the null.
    return std::make_unique<TTCD003_3Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTCD003_3Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    HideDeskEditing(*this);
}

QString TTCD003_3Form::GetNoSumFieldNames() const
{
    // Of the captioned fields this leaves out the name, the count, the original value, the
    // accumulated depreciation and the net value. Consider a new summary column here as well.
    return QStringLiteral("EquipmentMark,BankrollNo,BankrollTypeNo,BankrollTypeName,NoPath,TEMPYearMonth,DepreciSum,PrimalValueChange,CZNum");
}

void TTCD003_3Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The base part runs on every show, the preparation below on the first one only.
    if (m_prepared) return;
    m_prepared = true;
    // The figures stand at the end of the server's month; the cut-off is not the user's to move.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    // Kept as the first day: 17 May 2024 is stored as 1 May 2024. The queries and both detail
    // windows take their month from it.
    m_month = QDate(today.year(), today.month(), 1);
    FQComNo->setFiltered(true);
    datasetPrd.SetConnection(&DataModule()->DBConn);
    // The statement joins a unit to its latest issue, by date and then by the higher ID when two
    // fall on the same day. The holder's name shows only while the use state is 1, though the
    // columns of that last issue stay filled. A unit without a registration row does not appear.
    datasetPrd.SetCommandText(QString::fromUtf8(UnitsSql));
    // The tick is not a column of the query but a calculated field, so it must be created before
    // the dataset opens.
    datasetPrd.CreateField(field("MARK"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    datasetPrd.Open();
    // Ticks are kept by system number, which is what targetUnits gets back.
    m_unitSelect = std::make_unique<TGridSelect>(GridDetail, field("MARK"), field("EquipmentSysNo"));
    m_unitSelect->Checkable = true;
    labelUnits();
    datasetPrd.SetFiltered(true);
    // The order counts: the summary filter asks the tree for its type, and the unit filter needs a
    // current summary row to compare with.
    LoadTypeTree();
    RunLedgerQuery();
    RefilterUnits();
}

void TTCD003_3Form::Query(const QString&)
{
    // A query asked for before the first show is dropped; FormShow runs its own.
    if (!m_prepared) return;
    RunLedgerQuery();
}

void TTCD003_3Form::RunLedgerQuery()
{
    auto* rule = static_cast<TTCD003_3Rule*>(GetRule());
    rule->companies = ChosenCompanies().join(u',');
    rule->month = m_month;
    // The current code is noted before the read replaces the rows, and is an empty variant when
    // there is none.
    const Variant current = datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(GetKeyFieldName()).Value() : Variant();
    ReadListUnderCondition(current);
    if (datasetResult.Active()) {
        // Captions, visibility and filter are applied again after every read, since the result has
        // been opened anew.
        labelSummary();
        datasetResult.SetFiltered(true);
    }
    RefreshResultFooter(true, true);
}

void TTCD003_3Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) labelSummary();
}

void TTCD003_3Form::labelSummary()
{
    for (const ColumnCaption& c : SummaryCaptions) label(datasetResult, c, true);
    for (const ColumnCaption& c : SummaryHidden) label(datasetResult, c, false);
}

void TTCD003_3Form::labelUnits()
{
    // Hides everything first, so fields such as BankrollCom and Memo stay readable for the code
    // without appearing in the grid.
    for (int i = 0; i < datasetPrd.FieldCount(); ++i) datasetPrd.Fields(i).SetVisible(false);
    for (const ColumnCaption& c : UnitCaptions) label(datasetPrd, c, true);
    if (TField* mark = datasetPrd.FindField(field("MARK"))) mark->SetVisible(true);
}

void TTCD003_3Form::LoadTypeTree() { FillAssetTypeTree(*TreeView, DataModule()->DBConn); }

// Filters at once instead of waiting for the timer the tree's change has started;
// ApplySummaryFilter stops that timer, so the work is not done twice.
void TTCD003_3Form::SelectType(const QString& typeNo)
{
    SelectTreeType(*TreeView, typeNo);
    ApplySummaryFilter();
}

QString TTCD003_3Form::currentType() const { return CurrentTreeType(*TreeView); }

// A row must pass every test: type, equipment mark and name. An empty name accepts any row.
bool TTCD003_3Form::summaryAccepts(TDataSet& rows) const
{
    const QString type = currentType();
    const TField& path = rows.FieldByName(field("NoPath"));
    // The unclassified node takes just the codes whose type path is blank.
    if (type == Unclassified && !path.AsString().trimmed().isEmpty()) return false;
    // The slashes around the type make it match a whole step of the path: type 01 accepts
    // /01/0102/ but not /0101/. Codes of the types below a chosen one are thus included.
    if (type != Unclassified && type != AllTypes && !path.AsString().contains(u'/' + type + u'/')) return false;
    // The value -1 stands for no restriction, 1 for equipment, and any other for the rest.
    const int equipment = CbBEquipment->currentData().toInt();
    if (equipment != -1 && rows.FieldByName(field("EquipmentMark")).AsBoolean() != (equipment == 1)) return false;
    const QString name = BankrollNo->text().trimmed();
    return name.isEmpty() || rows.FieldByName(field("EquipmentName")).AsString().contains(name, Qt::CaseInsensitive);
}

// Ties the lower grid to the upper one: a unit passes when it belongs to the current summary code
// and meets the system number, use state and company set above.
bool TTCD003_3Form::unitAccepts(TDataSet& units) const
{
    // With no summary row left after filtering, no units are shown either.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (units.FieldByName(field("EquipmentNo")).AsString().trimmed() != datasetResult.FieldByName(field("BankrollNo")).AsString().trimmed())
        return false;
    const QString sysNo = EquipmentSysNo->text().trimmed();
    if (!sysNo.isEmpty() && !units.FieldByName(field("EquipmentSysNo")).AsString().contains(sysNo, Qt::CaseInsensitive)) return false;
    // Again -1 means no restriction. A unit without a stored state counts as 0, as the query
    // replaces null.
    const int used = CbBUsed->currentData().toInt();
    if (used != -1 && units.FieldByName(field("EquipmentUsedState")).AsInteger() != used) return false;
    const QStringList chosen = ChosenCompanies();
    // The registration's company is compared, not that of the employee who holds the unit. An
    // empty choice accepts all.
    return chosen.isEmpty() || chosen.contains(units.FieldByName(field("BankrollCom")).AsString().trimmed());
}

void TTCD003_3Form::ApplySummaryFilter()
{
    m_summaryTimer->stop();
    if (!datasetResult.Active()) return;
    // Switching the filter off and on makes the dataset test its rows again, as it cannot notice
    // that the controls behind the filter changed.
    datasetResult.SetFiltered(false);
    datasetResult.SetFiltered(true);
    ShowRecordCount();
    RefreshResultFooter(true, false);
    // The current code may be another one now, so its units have to follow.
    RefilterUnits();
}

QStringList TTCD003_3Form::ChosenCompanies() const { return ChosenDeskCompanies(*FQComNo); }

// Mode 0 takes the ticked codes, or the current one when none is ticked; mode 1 takes the current
// unit and ignores ticks.
void TTCD003_3Form::OpenDepreciationDetail(int mode)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    QStringList codes;
    if (mode == 0) {
        if (RowSelect()) RowSelect()->GetSelectedList(codes);
        if (codes.isEmpty()) codes << datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
    } else if (!datasetPrd.Active() || datasetPrd.IsEmpty()) {
        return;
    }
    TTCD003_3DepreciDetailFrm detail;
    detail.setDataModule(DataModule());
    // Has to precede SetCodes and SetSysNo, because changing the mode clears the other mode's
    // selection.
    detail.SetMode(mode);
    if (mode == 0) detail.SetCodes(codes);
    else detail.SetSysNo(datasetPrd.FieldByName(field("EquipmentSysNo")).AsString());
    detail.SetCompanies(ChosenCompanies());
    detail.SetCutOff(m_month);
    try {
        detail.LoadRows();
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    // When the callback is set, it receives the loaded window in place of the modal run; the other
    // windows here follow the same pattern.
    if (runDepreciationDetail) runDepreciationDetail(detail);
    else ShowChildModal(&detail);
}

void TTCD003_3Form::OpenCard()
{
    if (!datasetPrd.Active() || datasetPrd.IsEmpty()) return;
    try {
        ShowUnitCard(*this, datasetPrd.FieldByName(field("EquipmentSysNo")).AsString(), runCard);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TTCD003_3Form::OpenPhotos()
{
    if (!datasetPrd.Active() || datasetPrd.IsEmpty()) return;
    try {
        ShowUnitPhotos(*this, m_photos, datasetPrd.FieldByName(field("EquipmentSysNo")).AsString(),
                       datasetResult.Active() ? datasetResult.FieldByName(field("EquipmentName")).AsString().trimmed() : QString(), runPhotos);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

// Finds the one company a bill is made for. A single company chosen on the form wins without a
// look at the units; otherwise the units must agree. Units of two companies bring a message and an
// empty text, which the caller takes as a refusal.
QString TTCD003_3Form::companyForTargets(const QStringList& companies, bool disposal)
{
    const QStringList chosen = ChosenCompanies();
    if (chosen.size() == 1) return chosen.first();
    QStringList distinct = companies;
    distinct.removeDuplicates();
    if (distinct.size() == 1) return distinct.first();
    MessageBox(this, GetPhrase(disposal ? CompaniesForDisposal : CompaniesForChange), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return {};
}

// Opens a bill of the given kind for the target units. The units are tested first, then the
// company is settled, and only then is the form made, so a refusal costs no window. The result is
// true once the bill form was run, even if the user saved nothing, and false when it was refused
// or could not be prepared.
bool TTCD003_3Form::RunUnitOperation(const QString& kind)
{
    if (!datasetPrd.Active() || datasetPrd.IsEmpty()) return false;
    const bool disposal = kind == u"TCD014";
    const QStringList targets = targetUnits();
    QStringList disposed, issued, companies;
    TDataSet walk;
    // A clone has its own cursor, so the walk does not move the current row of the grid.
    walk.Clone(datasetPrd);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString sysNo = walk.FieldByName(field("EquipmentSysNo")).AsString().trimmed();
        if (!targets.contains(sysNo)) continue;
        // A filled BankrollTransactNo marks a disposed unit. A unit may land in both lists; the
        // disposal message then comes first.
        if (!walk.FieldByName(field("BankrollTransactNo")).AsString().trimmed().isEmpty()) disposed << sysNo;
        if (walk.FieldByName(field("EquipmentUsedState")).AsInteger() == 1) issued << sysNo;
        companies << walk.FieldByName(field("BankrollCom")).AsString().trimmed();
    }
    const auto refuse = [this](int phrase, const QStringList& units) {
        MessageBox(this, GetPhrase(phrase).arg(units.join(u',')), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    // One unsuitable unit stops the whole bill: with ten targets of which one is disposed, the
    // message names that one and nothing opens.
    if (!disposed.isEmpty()) return refuse(disposal ? DisposedForDisposal : DisposedForChange, disposed);
    // An issued unit blocks a disposal only; its values and parameters may still be changed.
    if (disposal && !issued.isEmpty()) return refuse(IssuedForDisposal, issued);
    const QString company = companyForTargets(companies, disposal);
    if (company.isEmpty()) return false;

    const QMetaObject* formClass = GetBillClass(kind);
    // The pointer owns the form, so each return below destroys it. A kind without a registered
    // class, or a form of another type, ends at the cast.
    std::unique_ptr<QWidget> opened(formClass ? CreateObjectForm(formClass, kind, ShowHidden) : nullptr);
    auto* form = qobject_cast<TvqQueryInputForm*>(opened.get());
    if (!form) return false;
    form->show();
    if (!PresetUnitBill(*form, company, targets)) return false;
    if (runOperation) runOperation(*form);
    else ShowChildModal(form);
    // Reads again only when a bill was saved; a cancelled one leaves the rows and the cursor as
    // they are.
    if (UnitBillSaved(*form)) RequeryAfterChange();
    return true;
}

// Ticks take precedence: with two units ticked and the cursor on a third, the two are returned.
// Without ticks the current unit is taken, and with no row the list is empty.
QStringList TTCD003_3Form::targetUnits() const
{
    QStringList targets;
    if (m_unitSelect) m_unitSelect->GetSelectedList(targets);
    if (targets.isEmpty() && datasetPrd.Active() && !datasetPrd.IsEmpty())
        targets << datasetPrd.FieldByName(field("EquipmentSysNo")).AsString().trimmed();
    return targets;
}

// Collects the current code's units in the chosen companies and passes them on. The system number
// box and the use state are not tested here.
void TTCD003_3Form::OpenAssetDetail(bool disposed)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !datasetPrd.Active()) return;
    const QString code = datasetResult.FieldByName(GetKeyFieldName()).AsString().trimmed();
    const QStringList companies = ChosenCompanies();
    std::vector<TTCD003_3DetailFrm::Unit> units;
    bool anyDisposed = false;
    TDataSet walk;
    walk.Clone(datasetPrd);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(field("EquipmentNo")).AsString().trimmed() != code) continue;
        if (!companies.isEmpty() && !companies.contains(walk.FieldByName(field("BankrollCom")).AsString().trimmed())) continue;
        // Just notes whether a disposed unit exists. Units of both sorts go into the list, and
        // LoadRows picks by the server's flag at the month's end.
        anyDisposed = anyDisposed || !walk.FieldByName(field("BankrollTransactNo")).AsString().trimmed().isEmpty();
        units.push_back({walk.FieldByName(field("EquipmentSysNo")).AsString().trimmed(), walk.FieldByName(field("EquipmentComNm")).AsString().trimmed(),
                         walk.FieldByName(field("Memo")).AsString().trimmed()});
    }
    // Tells the user at once rather than opening an empty window.
    if (disposed && !anyDisposed) {
        MessageBox(this, GetPhrase(NoDisposedUnits), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTCD003_3DetailFrm detail;
    detail.setDataModule(DataModule());
    try {
        detail.LoadRows(units, m_month, disposed);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    if (runAssetDetail) runAssetDetail(detail);
    else ShowChildModal(&detail);
}

void TTCD003_3Form::OpenChangeList()
{
    // Works on several units together, unlike the card and the photos, which take the current
    // unit.
    const QStringList units = targetUnits();
    if (units.isEmpty()) return;
    TTCD003_ChangeListFrm records;
    records.setDataModule(DataModule());
    try {
        records.LoadRecords(units);
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    if (runChangeList) runChangeList(records);
    else ShowChildModal(&records);
}

void TTCD003_3Form::RequeryAfterChange()
{
    try {
        // The summary comes first because the unit filter compares with its current row.
        RunLedgerQuery();
        // The number is noted before closing, so that Locate can return to the same unit.
        const QString unit = datasetPrd.Active() && !datasetPrd.IsEmpty() ? datasetPrd.FieldByName(field("EquipmentSysNo")).AsString() : QString();
        // A filter pass would not do here: the use state, holder and disposal mark come from the
        // query and may have changed with the bill.
        datasetPrd.Close();
        datasetPrd.Open();
        labelUnits();
        datasetPrd.SetFiltered(true);
        if (!unit.isEmpty()) datasetPrd.Locate(field("EquipmentSysNo"), Variant(unit));
        RefilterUnits();
    } catch (const std::exception& e) {
        // The rows read before stay on screen.
        ShowOperateError(e);
    }
}

void TTCD003_3Form::RefilterUnits()
{
    // A direct call makes a waiting timer run needless, so it is cancelled.
    m_unitTimer->stop();
    RefilterDeskUnits(datasetPrd);
}

} // namespace orvia::modules::assets
