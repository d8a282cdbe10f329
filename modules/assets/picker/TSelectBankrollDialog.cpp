/*
 * Lets the user tick units or equipment pieces for a bill and returns their numbers as a
 * comma-separated list. The caller fills in the module code, bill number, preset and locked
 * numbers before PrepareSelection, which builds the type tree, opens the query for that module and
 * ticks the presets. From then on the tree, the company and the check boxes all lead to
 * ApplyFilter, which has accepts judge the rows again. The filter matters for the result too:
 * btnOKClick walks the filtered list, adds locked pieces already on the bill, and runs its checks
 * before closing.
 */
#include "modules/assets/picker/TSelectBankrollDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string_view>

namespace orvia::modules::assets {

namespace {

// Keys kept in the tree items and in m_node: these two for the root and the unclassified branch,
// "B" plus the equipment code for a code, and the plain type code for a type.
const QString AllNode = QStringLiteral("0");
const QString UnclassifiedNode = QStringLiteral("-99999");

// The units not disposed, with their code, its type and the type's path.
constexpr const char* UnitsSql =
    "SELECT U.SysNo, R.BankrollNo AS EquipmentNo, A.EquipmentName, R.UsedMonth, R.UsedYear, B.ComNo, U.BankrollTransactNo, R.Memo, "
    "A.BankrollTypeNo, T.NoPath AS TypeNoPath "
    "FROM TCD009 U INNER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark "
    "INNER JOIN TCD003 B ON B.BlNo = R.BlNo AND B.BlKindNo = 'TCD003' "
    "LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = R.BankrollNo LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo "
    "WHERE U.BankrollTransactNo IS NULL ORDER BY U.SysNo";

// The equipment pieces an issue may take: those not disposed, and those on the
// bill itself, which count free here since the bill gives them out again.
constexpr const char* IssuePiecesSql =
    "SELECT P.SysNo, P.BankrollEquipmentNo AS EquipmentNo, P.EquipmentName, P.EquipmentNo AS EquipmentUseNo, P.InDt, P.ComNo, P.ComNm, "
    "CASE WHEN B.EquipmentSysNo IS NULL AND P.EquipmentUsedState = 1 THEN 1 ELSE 0 END AS UsedState, "
    "CASE WHEN B.EquipmentSysNo IS NULL AND P.EquipmentUsedState = 1 THEN '已领' ELSE '未领' END AS UsedStateStr, "
    "CASE WHEN B.EquipmentSysNo IS NULL THEN P.HolderEmpNm END AS OperationEmpNm, "
    "CASE WHEN B.EquipmentSysNo IS NULL THEN P.UseDt END AS OperationDt, P.EquipmentCfgMessage, "
    "P.EquipmentTransactNo AS BankrollTransactNo, P.BankrollTypeNo, T.NoPath AS TypeNoPath "
    "FROM VCD008_03 P LEFT OUTER JOIN TCD008 B ON B.BlNo = :BlNo AND B.EquipmentSysNo = P.SysNo "
    "LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = P.BankrollTypeNo "
    "WHERE P.EquipmentTransactNo IS NULL OR B.EquipmentSysNo IS NOT NULL ORDER BY P.SysNo";

// The pieces a disposal may take: those not disposed, and the bill's own.
constexpr const char* DisposalPiecesSql =
    "SELECT P.SysNo, P.BankrollEquipmentNo AS EquipmentNo, P.EquipmentName, P.InDt, P.Type, P.ComNo, "
    "P.EquipmentTransactNo AS BankrollTransactNo, P.Memo, P.BankrollTypeNo, T.NoPath AS TypeNoPath "
    "FROM VCD009_11 P LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = P.BankrollTypeNo "
    "WHERE P.EquipmentTransactNo IS NULL OR P.EquipmentTransactNo = :BlNo ORDER BY P.SysNo";

// A column to be captioned. Its field must be in the query the table goes with, since
// PrepareSelection looks it up by name without testing for it.
struct ListColumn {
    const char* field;
    const char* label;
};
constexpr ListColumn Columns[] = {{"SysNo", "系统号"},  {"EquipmentName", "资产名称"}, {"UsedMonth", "购置日期"},
                                  {"UsedYear", "使用年限"}, {"ComNo", "公司"},         {"Memo", "备注"}};
constexpr ListColumn IssueColumns[] = {{"SysNo", "系统号"},         {"EquipmentName", "设备名称"}, {"EquipmentUseNo", "设备编号"},
                                       {"InDt", "购置日期"},        {"UsedStateStr", "使用状态"},  {"OperationEmpNm", "使用人"},
                                       {"OperationDt", "领用日期"}, {"EquipmentCfgMessage", "配置信息"}};
constexpr ListColumn DisposalColumns[] = {{"SysNo", "系统号"}, {"EquipmentName", "设备名称"}, {"InDt", "购置日期"},
                                          {"Type", "型号"},    {"ComNo", "公司"},             {"Memo", "备注"}};

// A field the current query lacks reads as empty, just like a null, so callers need not know which
// of the three queries is open.
QString text(TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TSelectBankrollDialog::TSelectBankrollDialog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SelectBankrollDialog"));
    setWindowTitle(QStringLiteral("选择资产"));
    resize(900, 560);
    auto* box = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    m_comLabel = new QLabel(QStringLiteral("公司:"), ClientArea());
    top->addWidget(m_comLabel);
    ComNo = new TvqLookUpComboBox2(ClientArea());
    ComNo->setObjectName(QStringLiteral("ComNo"));
    ComNo->setDispatchCode(QStringLiteral("TAF022"));
    top->addWidget(ComNo);
    top->addStretch(1);
    box->addLayout(top);
    auto* split = new QSplitter(ClientArea());
    TreeView = new QTreeWidget(split);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    gridResult = new TDBGrid(split);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    m_source = new TDataSource(this);
    m_source->setDataSet(&DataSetList);
    gridResult->SetDataSource(m_source);
    split->setSizes({220, 660});
    box->addWidget(split, 1);
    CBoxSelect = new QCheckBox(QStringLiteral("显示选中"), panButton());
    CBoxSelect->setObjectName(QStringLiteral("CBoxSelect"));
    CBoxNoSelect = new QCheckBox(QStringLiteral("显示未选"), panButton());
    CBoxNoSelect->setObjectName(QStringLiteral("CBoxNoSelect"));
    for (QCheckBox* b : {CBoxSelect, CBoxNoSelect}) {
        b->setChecked(true);
        panButton()->layout()->addWidget(b);
    }
    // One of the two stays ticked: unticking the last one ticks the other.
    const auto showBox = [this](QCheckBox* clicked, QCheckBox* other) {
        // Qt emits clicked for the user's clicks but not for setChecked, so ticking the other box
        // here does not run its handler as well, and the filter is applied once.
        connect(clicked, &QCheckBox::clicked, this, [this, clicked, other] {
            if (!clicked->isChecked() && !other->isChecked()) other->setChecked(true);
            ApplyFilter();
        });
    };
    showBox(CBoxSelect, CBoxNoSelect);
    showBox(CBoxNoSelect, CBoxSelect);
    CBoxYLState = new QCheckBox(QStringLiteral("已领"), panButton());
    CBoxYLState->setObjectName(QStringLiteral("CBoxYLState"));
    CBoxWLState = new QCheckBox(QStringLiteral("未领"), panButton());
    CBoxWLState->setObjectName(QStringLiteral("CBoxWLState"));
    for (QCheckBox* b : {CBoxYLState, CBoxWLState}) {
        b->setChecked(true);
        // The use state boxes stay hidden until PrepareSelection shows them for an issue; being
        // ticked, they restrict nothing meanwhile.
        b->setVisible(false);
        panButton()->layout()->addWidget(b);
    }
    showBox(CBoxYLState, CBoxWLState);
    showBox(CBoxWLState, CBoxYLState);
    btnOK = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Without a current item the choice falls back to the root, which lets every type through.
        m_node = item ? item->data(0, Qt::UserRole).toString() : AllNode;
        ApplyFilter();
    });
    // Another company starts the choice afresh.
    connect(ComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The ticks are dropped only while the dialog is on screen. A company set by code before
        // it is shown leaves the preset ticks alone.
        if (m_select && isVisible()) m_select->UnselectAll();
        ApplyFilter();
    });
    m_filter = DataSetList.OnFilterRecord.connect([this](TDataSet& row, bool& accept) { accept = accepts(row); });
}

TSelectBankrollDialog::~TSelectBankrollDialog() = default;

// Can be called again for another bill: ticks, locks, tree and list are all rebuilt. Without a
// data module it returns at once and the dialog stays as it was.
void TSelectBankrollDialog::PrepareSelection()
{
    if (!DataModule()) return;
    const bool issue = ModuleCode == u"TCD007";
    if (ModuleCode == u"TCD014") setWindowTitle(QStringLiteral("请选择所需处置的资产"));
    if (ModuleCode == u"TCD014_1") setWindowTitle(QStringLiteral("请选择所需处置的设备"));
    if (issue) setWindowTitle(QStringLiteral("选择设备"));
    // The issue hands pieces of any company to the employee's; it chooses by use state instead.
    m_comLabel->setVisible(!issue);
    ComNo->setVisible(!issue);
    CBoxYLState->setVisible(issue);
    CBoxWLState->setVisible(issue);
    m_locked.clear();
    // Empty parts are skipped and the rest trimmed, so "12, 15,,18" locks 12, 15 and 18. locked()
    // trims its argument to match.
    for (const QString& s : LockedSysNos.split(u',', Qt::SkipEmptyParts)) m_locked.insert(s.trimmed());
    fillTypeTree();
    // Dropped before the list closes, because it works on the rows about to go. While it is null,
    // accepts leaves out the test on ticks, so the list can open before the new selection exists.
    m_select.reset();
    // Cleared here because a new handler is connected below only when something is locked.
    m_scroll = {};
    DataSetList.Close();
    DataSetList.SetConnection(&DataModule()->DBConn);
    DataSetList.SetCommandText(QString::fromUtf8(issue ? IssuePiecesSql : ModuleCode == u"TCD014_1" ? DisposalPiecesSql : UnitsSql));
    // The two queries for pieces use :BlNo to let the bill's own pieces through; UnitsSql has no
    // such parameter.
    if (PicksEquipment()) DataSetList.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(BillNo.trimmed()));
    // MARK is not a column of any of the queries. It is added while the list is closed and serves
    // as the tick column that the selection below is bound to by name.
    DataSetList.CreateField(QStringLiteral("MARK"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    DataSetList.Open();
    const auto label = [this](const auto& columns) {
        for (const ListColumn& c : columns) DataSetList.FieldByName(QString::fromLatin1(c.field)).SetDisplayLabel(QString::fromUtf8(c.label));
    };
    if (issue) label(IssueColumns);
    else if (PicksEquipment()) label(DisposalColumns);
    else label(Columns);
    // These fields serve the filter and the checks, not the user. ComNo is hidden for an issue
    // alone, as the other two lists show it as a column. FindField is used because no query has
    // all of them.
    for (const char* hidden : {"EquipmentNo", "BankrollTransactNo", "BankrollTypeNo", "TypeNoPath", "UsedState", "ComNo", "ComNm"})
        if (TField* f = DataSetList.FindField(QString::fromLatin1(hidden)); f && (issue || std::string_view(hidden) != "ComNo")) f->SetVisible(false);
    m_select = std::make_unique<TGridSelect>(gridResult, QStringLiteral("MARK"), QStringLiteral("SysNo"));
    m_select->Checkable = true;
    // A locked piece's tick is not the user's to change.
    if (!m_locked.isEmpty())
        m_scroll = DataSetList.AfterScroll.connect([this](TDataSet& rows) {
            if (m_select) m_select->Checkable = !locked(text(rows, "SysNo"));
        });
    // With both boxes ticked the filter does not depend on ticks, so nothing needs to run. With
    // only 显示选中 ticked, a row the user unticks has to leave the list at once.
    m_select->OnChange = [this](const QStringList&) {
        if (!CBoxSelect->isChecked() || !CBoxNoSelect->isChecked()) ApplyFilter();
    };
    QStringList preset;
    for (const QString& s : PresetSysNos.split(u',', Qt::SkipEmptyParts)) preset << s.trimmed();
    // The ticks must be in place before the filter below runs, since accepts may ask for them.
    m_select->SelectKeys(preset);
    ApplyFilter();
}

// Builds the tree of types in use, with the equipment codes as leaves under their types.
void TSelectBankrollDialog::fillTypeTree()
{
    // Clearing and filling would otherwise fire currentItemChanged and filter the list midway. As
    // the handler stays silent, m_node is set by hand at the end.
    const QSignalBlocker quiet(TreeView);
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, AllNode);
    // Finds the item of a type already placed. The root is entered as "0", so types whose parent
    // is empty or "0" hang directly below it.
    std::map<QString, QTreeWidgetItem*> nodes{{AllNode, root}};
    struct Type {
        QString no, parent, name;
    };
    std::vector<Type> types;
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT BankrollTypeNo, ParentTypeNo, BankrollTypeName FROM TAC042 WHERE StopUseState = 1 ORDER BY Sn, NoPath"));
    for (; !rows->Eof(); rows->Next())
        types.push_back({rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed()});
    // The sort order does not promise parents before children, so passes repeat until one places
    // nothing. With C under B, B under A and rows in the order C, B, A, the passes place A, then
    // B, then C, and a fourth ends the loop. A type whose parent never appears is left out.
    for (bool placed = true; placed;) {
        placed = false;
        for (const Type& t : types) {
            if (nodes.count(t.no)) continue;
            const auto p = nodes.find(t.parent.isEmpty() ? AllNode : t.parent);
            if (p == nodes.end()) continue;
            auto* node = new QTreeWidgetItem(p->second, {t.name});
            node->setData(0, Qt::UserRole, t.no);
            nodes[t.no] = node;
            placed = true;
        }
    }
    auto* unclassified = new QTreeWidgetItem(root, {QStringLiteral("待分类")});
    unclassified->setData(0, Qt::UserRole, UnclassifiedNode);
    nodes[UnclassifiedNode] = unclassified;
    auto codes = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT EquipmentNo, EquipmentName, BankrollTypeNo FROM TAD040 WHERE ") +
                                                           (PicksEquipment() ? QStringLiteral("EquipmentMark = 1") : QStringLiteral("BankrollMark = 1")) +
                                                           QStringLiteral(" ORDER BY NowSn, EquipmentNo"));
    for (; !codes->Eof(); codes->Next()) {
        const QString type = codes->Fields(2).AsString().trimmed();
        // A code without a type, or with one that has no node in the tree, goes under 待分类.
        const auto p = nodes.find(type.isEmpty() ? UnclassifiedNode : type);
        auto* node = new QTreeWidgetItem(p == nodes.end() ? unclassified : p->second, {codes->Fields(1).AsString().trimmed()});
        // The prefix tells equipment codes from type codes: code 0105 gets the key B0105, and
        // accepts cuts the first character off again.
        node->setData(0, Qt::UserRole, QString(QStringLiteral("B") + codes->Fields(0).AsString().trimmed()));
    }
    root->setExpanded(true);
    TreeView->setCurrentItem(root);
    m_node = AllNode;
}

// Works on the tree PrepareSelection has filled. Making the item current triggers the handler that
// sets m_node and filters; an unknown key leaves the current choice as it is.
void TSelectBankrollDialog::SelectNode(const QString& key)
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            TreeView->setCurrentItem(*it);
            return;
        }
}

// A row must pass every test: use state or company, then the tree node, then the ticks.
bool TSelectBankrollDialog::accepts(TDataSet& row) const
{
    if (ModuleCode == u"TCD007") {
        // Equal boxes mean no restriction. With only 已领 ticked, a piece with UsedState 0 gives
        // false against true and is rejected; with only 未领 ticked, a piece with 1 is.
        if (CBoxYLState->isChecked() != CBoxWLState->isChecked() && (text(row, "UsedState") == u"1") != CBoxYLState->isChecked()) return false;
    } else if (const QString company = ComNo->Value().trimmed(); !company.isEmpty() && text(row, "ComNo") != company) {
        return false;
    }
    const QString type = text(row, "BankrollTypeNo");
    if (m_node == UnclassifiedNode && !type.isEmpty()) return false;
    if (m_node.startsWith(u'B') && text(row, "EquipmentNo") != m_node.mid(1)) return false;
    // The path names the type and those above it, so a node also takes in its subtypes. The
    // slashes keep codes whole: /01/0102/ matches 01 and 0102 but not 010.
    if (m_node != AllNode && m_node != UnclassifiedNode && !m_node.startsWith(u'B') &&
        !text(row, "TypeNoPath").contains(u'/' + m_node + u'/'))
        return false;
    if (m_select && !(CBoxSelect->isChecked() && CBoxNoSelect->isChecked())) {
        // Exactly one of the two boxes is ticked here, so comparing with CBoxSelect covers both
        // cases: ticked rows stay when it is on, unticked ones when it is off.
        const bool ticked = m_select->IsSelected(row.FieldByName(QStringLiteral("SysNo")).Value());
        if (ticked != CBoxSelect->isChecked()) return false;
    }
    return true;
}

void TSelectBankrollDialog::ApplyFilter()
{
    if (!DataSetList.Active()) return;
    // Switched off and on so that the rows are judged again by the current choices; the check
    // marks are then redrawn for the rows that remain.
    DataSetList.SetFiltered(false);
    DataSetList.SetFiltered(true);
    if (m_select) m_select->RefreshChecks();
}

void TSelectBankrollDialog::btnOKClick()
{
    // Only the ticks the list shows are taken; a locked piece stays as the bill had it.
    const QStringList preset = PresetSysNos.split(u',', Qt::SkipEmptyParts);
    const auto onBill = [&preset](const QString& sysNo) {
        return std::any_of(preset.begin(), preset.end(), [&sysNo](const QString& p) { return p.trimmed() == sysNo; });
    };
    QStringList shown;
    bool issuedTicked = false;
    if (m_select)
        for (DataSetList.First(); !DataSetList.Eof(); DataSetList.Next()) {
            const Variant key = DataSetList.FieldByName(QStringLiteral("SysNo")).Value();
            const QString sysNo = key.toString().trimmed();
            // For a locked piece the bill decides and the tick is ignored; for any other the tick
            // decides. With 5 and 7 preset, 7 and 9 locked and 5 ticked, the result is 5 and 7,
            // while 9 stays out even if ticked.
            if (locked(sysNo) ? !onBill(sysNo) : !m_select->IsSelected(key)) continue;
            shown << sysNo;
            // The issue query gives the bill's own pieces UsedState 0, so opening a saved bill
            // again does not count them as already issued.
            issuedTicked = issuedTicked || (ModuleCode == u"TCD007" && text(DataSetList, "UsedState") == u"1");
        }
    // The walk above misses locked pieces the filter hides. Those on the bill are added here, so
    // that narrowing the list cannot remove them from it.
    for (const QString& sysNo : m_locked)
        if (onBill(sysNo) && !shown.contains(sysNo)) shown << sysNo;
    if (shown.isEmpty()) {
        MessageBox(this, PicksEquipment() ? QStringLiteral("请勾选您要选择的设备！") : QStringLiteral("请勾选您要选择的资产！"), QStringLiteral("提示"),
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (issuedTicked) {
        MessageBox(this, QStringLiteral("勾选了已领用的设备，不能重复领用。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A negative DepreciationCheck skips this check; 0 and above run it and choose the wording of
    // its message.
    if (DepreciationCheck >= 0 && !notFullyDepreciated(shown)) return;
    // Written only after all checks have passed, so a refused or cancelled choice leaves the
    // earlier value.
    SelectedSysNos = shown.join(u',');
    setModalResult(mrOk);
}

bool TSelectBankrollDialog::locked(const QString& sysNo) const { return m_locked.contains(sysNo.trimmed()); }

// Asks for the figures of all chosen units in one call and stops at the first one fully
// depreciated, naming it in the message.
bool TSelectBankrollDialog::notFullyDepreciated(const QStringList& sysNos)
{
    // The figures as every reader gets them: the latest changes before now.
    TADOStoredProc figures;
    figures.SetConnection(&DataModule()->DBConn);
    figures.SetProcedureName(QStringLiteral("RCD009_02;1"));
    figures.Parameters().ParamByName(QStringLiteral("@SysNos")).SetValue(sysNos.join(u','));
    figures.Parameters().ParamByName(QStringLiteral("@Date")).SetValue(Variant::null());
    figures.Open();
    for (const QString& sysNo : sysNos) {
        // A unit the procedure returns no row for does not block the choice.
        if (!figures.Locate(QStringLiteral("SysNo"), Variant(sysNo))) continue;
        const Currency primal = figures.FieldByName(QStringLiteral("PrimalValue")).AsCurrency();
        const Currency net = figures.FieldByName(QStringLiteral("ClearValue")).AsCurrency();
        const double rate = figures.FieldByName(QStringLiteral("RemainderRate")).AsFloat();
        // Something is left to depreciate while the net value exceeds the remainder. With a primal
        // value of 10000 and a rate of 0.05 the remainder is 500: a net value of 500.01 passes,
        // while exactly 500 is refused. The product is turned back into Currency so that the
        // comparison is not made on doubles.
        if (net - Currency::fromDouble(primal.toDouble() * rate) > Currency()) continue;
        MessageBox(this,
                   QStringLiteral("资产%1已折旧完，不能进行%2。").arg(sysNo, DepreciationCheck == 0 ? QStringLiteral("累计折旧调整") : QStringLiteral("折旧参数调整")),
                   QStringLiteral("提示"), MB_OK);
        return false;
    }
    return true;
}

} // namespace orvia::modules::assets
