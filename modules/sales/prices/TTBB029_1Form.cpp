/*
 * Lets the user add, edit, view and query price-list kinds, the rows of TBB029, and pick each
 * kind's price items and managers. A command or an action puts a row into the master dataset; the
 * two choosers then write comma-separated keys into it, while plain read-only edits beside them
 * show the matching names. Those edits hold state too, since their text is what the next chooser
 * starts from. On saving, the rule from CreateRule checks the master row and refuses it by
 * throwing; on deleting, it clears the kind's price records. The result list reads the view
 * VBB029, which also supplies the stored names.
 */
#include "modules/sales/prices/TTBB029_1Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/sales/common/SalesBillParts.h"
#include "modules/sales/prices/PriceItems.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::sales {

namespace {

// Serves as the sequence key, the bill kind and the master table's name in Describe, so the three
// change together.
const QString Kind = QStringLiteral("TBB029");

QString field(const char* name) { return QString::fromLatin1(name); }

// Builds the inside of an SQL IN list. An empty input gives an empty text, which is not valid
// between the brackets, so callers test for an empty list first.
QString quotedList(const QStringList& values)
{
    QStringList quoted;
    for (const QString& v : values) quoted << sql::quotedLiteral(v);
    return quoted.join(u',');
}

// Checks a kind against the database on the form's own connection. Each refusal is an
// EDatabaseError thrown before the base step that would follow it.
class TTBB029_1Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("PrcProjKindNo"); }

protected:
    void BeforeSave() override
    {
        // A delete needs no valid fields, so a kind whose stored values would fail these checks
        // can still be removed.
        if (SaveMode != SaveModes::Delete) {
            TDataSet& kind = *GetDatasetInfo(DatasetKind::Master)->DataSet;
            checks::CheckRequiredFields(kind, QStringLiteral("PrcProjKindName,PrcProjList,MinPrcProj,ManageManList"));
            // The column holds 1000 characters: a longer choice is refused, never cut.
            if (kind.FieldByName(field("ManageManList")).AsString().trimmed().size() > ManagerListLength)
                throw EDatabaseError(QStringLiteral("选择的管理人太多，管理人序列不能超过%1个字符，请减少管理人。").arg(ManagerListLength));
            // Both sides pass through the price column helpers, so the list and the single item
            // are compared in the same form. With the list "Prc1,Prc3", a lowest-price item of
            // Prc3 passes and Prc2 is refused.
            if (!PriceColumns(kind.FieldByName(field("PrcProjList")).AsString())
                     .contains(PriceColumn(kind.FieldByName(field("MinPrcProj")).AsString())))
                throw EDatabaseError(QStringLiteral("最低售价控制项必须是价目表价格项之一！"));
            // The row's own ID is left out of the count, so saving an edited kind under its old
            // name is no duplicate. A new row has a null ID and compares with 0 instead. The name
            // is trimmed on both sides, so outer spaces cannot make two names differ.
            const TField& id = kind.FieldByName(field("ID"));
            auto others = bills::openRows(*Connection(),
                                          QStringLiteral("SELECT COUNT(*) FROM TBB029 WHERE LTRIM(RTRIM(PrcProjKindName)) = :Name AND ID <> :ID"),
                                          {{QStringLiteral("Name"), Variant(kind.FieldByName(field("PrcProjKindName")).AsString().trimmed())},
                                           {QStringLiteral("ID"), Variant(id.IsNull() ? 0 : id.AsInteger())}});
            if (others->Fields(0).AsInteger() > 0) throw EDatabaseError(QStringLiteral("字段\"种类名称\"重复！"));
        }
        // The base step comes last, so it runs only for a row that passed the checks above.
        TDescribedRule::BeforeSave();
    }
    // Inside the save: a kind with products keeps its depot.
    void BeforeEditPost() override
    {
        TDescribedRule::BeforeEditPost();
        TDataSet& kind = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        const QString no = kind.FieldByName(field("PrcProjKindNo")).AsString().trimmed();
        // The depot before the edit is read from the table, as the dataset already holds the new
        // value. A missing row or a null depot counts as an empty text.
        auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT PrcdiffCondGroup FROM TBB029 WHERE PrcProjKindNo = :No"),
                                      {{QStringLiteral("No"), Variant(no)}});
        const QString before = stored->Eof() ? QString() : stored->Fields(0).AsString().trimmed();
        // An unchanged depot ends the check here, so the other fields of a kind with products stay
        // editable.
        if (before == kind.FieldByName(field("PrcdiffCondGroup")).AsString().trimmed()) return;
        auto rows = bills::openRows(*Connection(), QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = :No"),
                                    {{QStringLiteral("No"), Variant(no)}});
        if (rows->Fields(0).AsInteger() > 0)
            throw EDatabaseError(QStringLiteral("当前价目种类已经关联商品\r先删除该价目种类下的商品后才能修改所属仓库"));
    }
    // The kind's price records go in the same transaction as the kind.
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The procedure is given the kind's number, which has to be read while the master row is
        // still there.
        bills::callProcedure(*Connection(), QStringLiteral("ClearKindRecords;1"),
                             {{QStringLiteral("@Kind"), Variant(GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("PrcProjKindNo")).AsString().trimmed())}});
    }
};

// The button starts as a child of the panel; namesRow later moves it into the row's own widget.
QToolButton* dotsButton(QWidget* parent, const char* name, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    button->setToolTip(hint);
    return button;
}

// A read-only name edit with its "..." button, as one row of a form layout.
QLineEdit* namesRow(QFormLayout* layout, QWidget* parent, const char* name, const QString& caption, QToolButton* button)
{
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    button->setParent(row);
    h->addWidget(edit, 1);
    h->addWidget(button);
    layout->addRow(caption, row);
    return edit;
}

} // namespace

// ---- choosers

TTBB029_Select_1From::TTBB029_Select_1From(QWidget* parent, const QStringList& chosenNames) : TSimpleRelatFrom(parent), m_names(chosenNames)
{
    setObjectName(QStringLiteral("TBB029_Select_1From"));
    setWindowTitle(QStringLiteral("价目表价格项选择窗"));
}

// Gives the condition for the chosen side (in) or the candidate side. With no names it avoids an
// empty IN list: " 1=2" leaves the chosen side empty and " 1=1" offers every candidate.
QString TTBB029_Select_1From::namesIn(bool in) const
{
    if (m_names.isEmpty()) return in ? QStringLiteral(" 1=2") : QStringLiteral(" 1=1");
    // The three texts go in through one arg call, which replaces them in a single pass, so a "%1"
    // inside a name stays as it is.
    return QStringLiteral(" %1 %2 (%3)").arg(NameField(), in ? QStringLiteral("IN") : QStringLiteral("NOT IN"), quotedList(m_names));
}

// Starts with " AND" because it is appended to namesIn, which always gives a condition. When no
// enabled items are found, nothing is restricted.
QString TTBB029_Select_1From::Restriction() const
{
    const QStringList enabled = EnabledPriceItems(GetSysCfgText(PriceCountKey));
    return enabled.isEmpty() ? QString() : QStringLiteral(" AND PrcProjNo IN (%1)").arg(quotedList(enabled));
}

// Both sides carry the same restriction, so an item that was chosen earlier but is not enabled now
// appears in neither list, and is not in Chosen after OK.
QString TTBB029_Select_1From::GetSelectedWhere() { return namesIn(true) + Restriction(); }
QString TTBB029_Select_1From::GetCandidateWhere() { return namesIn(false) + Restriction(); }
QString TTBB029_Select_1From::GetOrderBy() { return QStringLiteral("PrcProjNo"); }

void TTBB029_Select_1From::ActOkExecute()
{
    // Emptied first, so that a second OK on the same window does not add the keys twice.
    Chosen.clear();
    if (SelDataSet.Active()) {
        // The loop moves the dataset's cursor, so the row is remembered and restored. An empty
        // list has no row to go back to. Chosen follows the order of the list on screen.
        const int at = SelDataSet.RecNo();
        for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) Chosen << SelDataSet.FieldByName(GetKeyFieldName()).AsString().trimmed();
        if (at > 0) SelDataSet.SetRecNo(at);
    }
    setModalResult(mrOk);
}

void TTBB029_Select_1From::ActCancelExecute()
{
    setModalResult(mrCancel);
}

// Adds a name filter and a department tree to the item chooser. Both only narrow the candidates;
// people already chosen stay listed whatever is typed or selected.
TTBB029_Select_2From::TTBB029_Select_2From(QWidget* parent, const QStringList& chosenNames) : TTBB029_Select_1From(parent, chosenNames)
{
    setObjectName(QStringLiteral("TBB029_Select_2From"));
    setWindowTitle(QStringLiteral("管理人序列选择窗"));
    auto* top = new QHBoxLayout(RelatTopPanel);
    top->addWidget(new QLabel(QStringLiteral("名称简称："), RelatTopPanel));
    EditFilter = new QLineEdit(RelatTopPanel);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    top->addWidget(EditFilter);
    top->addStretch();
    connect(EditFilter, &QLineEdit::textChanged, this, [this] { RefilterCandidates(); });
    DeptTree = new TSigleNaviTreeView(this);
    DeptTree->setObjectName(QStringLiteral("TreeView"));
    DeptTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DeptTree->setHeaderHidden(false);
    DeptTree->AddRootNode = true;
    DeptTree->SetSQL(QStringLiteral("SELECT DeptNo AS ID, DeptNm AS Name, UP AS PID, NoPath, ListSn FROM TAF066 WHERE StopUseState = 1 "
                                    "ORDER BY ListSn, NoPath"));
    if (auto* lists = findChild<QSplitter*>(QStringLiteral("Splitter1"))) lists->insertWidget(0, DeptTree);
    connect(DeptTree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { RefilterCandidates(); });
}

// The base opens first and the tree is filled afterwards, once only: a tree that already has nodes
// is left alone, as is one without a data module to read from.
void TTBB029_Select_2From::InitRelation()
{
    TTBB029_Select_1From::InitRelation();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (DeptTree->Nodes().Count() > 0 || !dm) return;
    DeptTree->SetConnection(&dm->DBConn);
    DeptTree->FillTree();
    if (!DeptTree->Nodes().Roots().empty()) {
        const int root = DeptTree->Nodes().Roots().front();
        DeptTree->expand(DeptTree->treeModel()->indexOf(root));
        // Selecting the root fires currentChanged and so RefilterCandidates; the root adds no
        // department term, so the list starts with all departments.
        DeptTree->setCurrentIndex(DeptTree->treeModel()->indexOf(root));
    }
}

// Joins the department term and the typed term with AND; an empty text means no filter. The null
// tests cover calls made before the constructor has created the controls.
QString TTBB029_Select_2From::GetCandidateFilter()
{
    QStringList terms;
    const int node = DeptTree ? DeptTree->SelectedNode() : -1;
    // The root is "全部".
    const bool all = node < 0 || DeptTree->Nodes()[node].Parent < 0;
    // The slashes on both sides make the number match as a whole step of the path. Node 12 gives
    // '%/12/%', which finds "/1/12/30/" but not "/1/120/".
    if (!all)
        terms << QStringLiteral("NoPath LIKE %1").arg(sql::quotedLiteral(QStringLiteral("%/") + DeptTree->GetNodeValue(node) + QStringLiteral("/%")));
    if (const QString typed = EditFilter ? EditFilter->text().trimmed() : QString(); !typed.isEmpty()) {
        const QString pattern = sql::quotedLiteral(u'%' + typed + u'%');
        terms << QStringLiteral("(EmpNm LIKE %1 OR EmpCode LIKE %1)").arg(pattern);
    }
    return terms.join(QStringLiteral(" AND "));
}

// Typing or tree selection can come before the candidates are open; they are then left alone. An
// empty filter text switches filtering off.
void TTBB029_Select_2From::RefilterCandidates()
{
    if (AllDataSet.Active()) FilterCandidates(!GetCandidateFilter().isEmpty());
}

// Grouping by employee gives one row per person, however many departments they belong to; a plain
// join would list them repeatedly. The outer join keeps people without an active department, whose
// path is null, so a department filter hides them. The IS NOT NULL test is needed because NOT IN
// over a list with a null is never true and would empty the result.
QString TTBB029_Select_2From::GetSourceSQL()
{
    // The super user's employee is never offered.
    return QStringLiteral("SELECT TAF074.EmpNo, EmpCode, EmpNm, T1.DeptNm, T1.NoPath, TAF074.GH FROM TAF074 LEFT OUTER JOIN "
                          "(SELECT TAF183.EmpNo, MIN(TAF066.DeptNm) AS DeptNm, MIN(TAF066.NoPath) AS NoPath FROM TAF183 "
                          "LEFT OUTER JOIN TAF066 ON TAF183.DeptNo = TAF066.DeptNo WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1 "
                          "GROUP BY TAF183.EmpNo) T1 ON T1.EmpNo = TAF074.EmpNo WHERE TAF074.StopUseState = 1 AND "
                          "TAF074.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL)");
}

// ---- the kinds window

TBillFormDescriptor TTBB029_1Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = Kind;
    d.KeyField = d.BillNoField = field("PrcProjKindNo");
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBB029"),
                QStringLiteral("PrcProjKindNo,PrcProjKindName,PrcKindExp,PrcProjList,PrcdiffCondGroup,ManageManList,MinPrcProj,Memo,RecManNo"),
                field("ID")};
    d.Result = {QStringLiteral("VBB029"), QStringLiteral("SELECT * FROM VBB029"), {}, field("ID")};
    return d;
}

TTBB029_1Form::TTBB029_1Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB029_1Form"));
    setWindowTitle(QStringLiteral("商品价目种类管理"));
    // The cast is unchecked: the panel's layout has to be a QFormLayout, as namesRow adds its rows
    // to it.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    MasterEdit(field("PrcProjKindNo"), QStringLiteral("序号:"))->setEnabled(false);
    MasterEdit(field("PrcProjKindName"), QStringLiteral("种类名称:"));
    MasterEdit(field("PrcKindExp"), QStringLiteral("说明:"));
    btnPrcProjList = dotsButton(panSingleTable(), "btnPrcProjList", QStringLiteral("选择价格项"));
    wwDBEdit3 = namesRow(layout, panSingleTable(), "wwDBEdit3", QStringLiteral("价目表价格项:"), btnPrcProjList);
    MinPrcProjBox = MasterLookup(field("MinPrcProj"), QStringLiteral("TBB028"), QStringLiteral("最低售价控制项:"));
    MasterLookup(field("PrcdiffCondGroup"), QStringLiteral("TAF062"), QStringLiteral("关联仓库:"));
    btnManageManList = dotsButton(panSingleTable(), "btnManageManList", QStringLiteral("选择管理人"));
    wwDBEdit4 = namesRow(layout, panSingleTable(), "wwDBEdit4", QStringLiteral("管理人序列:"), btnManageManList);
    connect(btnPrcProjList, &QToolButton::clicked, this, [this] { ChoosePriceItems(); });
    connect(btnManageManList, &QToolButton::clicked, this, [this] { ChooseManagers(); });

    TConditionRows query = QueryPanelRows();
    QPrcProjKindNo = query.Edit("QPrcProjKindNo", "序号:");
    QPrcProjKindName = query.Edit("QPrcProjKindName", "种类名称:");
    QPrcKindExp = query.Edit("QPrcKindExp", "说明:");
    QPrcProjList = query.Edit("QPrcProjList", "价目表价格项:");
    QMinPrcProj = query.Lookup("QMinPrcProj", "TBB028", "最低售价控制项:");
    QPrcdiffCondGroup = query.Lookup("QPrcdiffCondGroup", "TAF062", "关联仓库:");
    QManageManList = query.Edit("QManageManList", "管理人序列:");
    if (TAction* columns = Action(QStringLiteral("actViewCol"))) columns->setVisible(false);
}

// Needs the data module to be set, as its connection is used without a test. The rule gets
// pointers to the form's own datasets, so it must not be used after the form is gone.
std::unique_ptr<TRule> TTBB029_1Form::CreateRule()
{
    return std::make_unique<TTBB029_1Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

// Turns comma-separated keys into names through a database function: FBB028 for price items,
// FAF074 for any other table name. An empty list or no data module gives an empty text without a
// query.
QString TTBB029_1Form::GetNameList(const QString& table, const QString& list) const
{
    if (CommaList(list).isEmpty() || !DataModule()) return {};
    const QString function = table.compare(QLatin1String("TBB028"), Qt::CaseInsensitive) == 0 ? QStringLiteral("FBB028") : QStringLiteral("FAF074");
    auto names = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT dbo.%1(:List)").arg(function),
                                 {{QStringLiteral("List"), Variant(CommaList(list).join(u','))}});
    return names->Eof() ? QString() : names->Fields(0).AsString().trimmed();
}

// Keeps the lowest-price box to the items of the list, in line with the check in BeforeSave. It
// has to be called whenever PrcProjList changes.
void TTBB029_1Form::limitControlItem(const QString& items)
{
    MinPrcProjBox->SetLimitIDs(PriceColumns(items).join(u','));
}

void TTBB029_1Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A new kind starts with every item in use; its name field names those among the first five.
    const QStringList enabled = EnabledPriceItems(GetSysCfgText(PriceCountKey));
    datasetMaster.FieldByName(field("PrcProjList")).SetValue(Variant(enabled.join(u',')));
    limitControlItem(enabled.join(u','));
    QStringList firstFive;
    // Only the display is cut to five; the field and the box above get the full list. With Prc1,
    // Prc2 and Prc7 enabled, all three are stored and the edit names Prc1 and Prc2.
    for (int i = 1; i <= 5; ++i)
        if (enabled.contains(QStringLiteral("Prc%1").arg(i))) firstFive << QStringLiteral("Prc%1").arg(i);
    wwDBEdit3->setText(GetNameList(QStringLiteral("TBB028"), firstFive.join(u',')));
    wwDBEdit4->clear();
    if (TvqDM* dm = DataModule()) datasetMaster.FieldByName(field("RecManNo")).SetValue(Variant(dm->LoginInfo.HandlerNo.trimmed()));
}

// Reads the current row of the result list, so that row has to be the kind being shown. A closed
// or empty list clears both edits.
void TTBB029_1Form::showNames()
{
    wwDBEdit3->setText(datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("PrcProjNameList")).AsString().trimmed() : QString());
    wwDBEdit4->setText(datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field("ManageManNameList")).AsString().trimmed() : QString());
}

// The base goes first, so that the master row is loaded before its item list is used to limit the
// box.
void TTBB029_1Form::DoEdit()
{
    TvqBaseCustomizeTableForm::DoEdit();
    limitControlItem(datasetMaster.FieldByName(field("PrcProjList")).AsString());
    showNames();
}

void TTBB029_1Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list already opened, by RunCommand for instance, keeps its rows and its current row.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTBB029_1Form::ChoosePriceItems()
{
    TTBB029_Select_1From chooser(this, CommaList(wwDBEdit3->text()));
    chooser.setDataModule(DataModule());
    chooser.Initialize();
    if ((RunChooser ? RunChooser(chooser) : chooser.ShowModal()) != mrOk) return;
    const QString items = chooser.Chosen.join(u',');
    // The fields are written only while a kind is being added or edited; in other states just the
    // text changes. A dataset still browsing has to enter edit mode before a field can be set.
    if (FormState == FormStates::Append || FormState == FormStates::Edit) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("PrcProjList")).SetValue(Variant(items));
        // A lowest-price item that has left the list is cleared. Going from "Prc1,Prc2" with Prc2
        // as lowest to "Prc1,Prc3" empties it, and the required-field check then asks for a new
        // one on saving.
        if (!chooser.Chosen.contains(PriceColumn(datasetMaster.FieldByName(field("MinPrcProj")).AsString())))
            datasetMaster.FieldByName(field("MinPrcProj")).SetValue(Variant::null());
        limitControlItem(items);
    }
    wwDBEdit3->setText(GetNameList(QStringLiteral("TBB028"), items));
}

// Works like ChoosePriceItems, but no other field depends on the managers. The length of the list
// is checked only on saving.
void TTBB029_1Form::ChooseManagers()
{
    TTBB029_Select_2From chooser(this, CommaList(wwDBEdit4->text()));
    chooser.setDataModule(DataModule());
    chooser.Initialize();
    if ((RunChooser ? RunChooser(chooser) : chooser.ShowModal()) != mrOk) return;
    const QString managers = chooser.Chosen.join(u',');
    if (FormState == FormStates::Append || FormState == FormStates::Edit) {
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(field("ManageManList")).SetValue(Variant(managers));
    }
    wwDBEdit4->setText(GetNameList(QStringLiteral("TAF074"), managers));
}

// Accepts "Append", a kind number to edit, or "Q" and a number to view: "12" edits kind 12, "Q12"
// shows it. Returns false when the kind is not found or the action does not run.
bool TTBB029_1Form::RunCommand(const QString& command)
{
    // The window may not have been shown yet, and Locate needs an open list.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
    if (command == QLatin1String("Append")) {
        if (!Action(QStringLiteral("actAppend"))->Execute()) return false;
        // Has to follow the action, since InitNewRecord fills in every enabled item. Here the new
        // kind starts with Prc1 alone, as list and as lowest price, so the two agree from the
        // start.
        for (const char* f : {"PrcProjList", "MinPrcProj"}) datasetMaster.FieldByName(field(f)).SetValue(Variant(QStringLiteral("Prc1")));
        limitControlItem(QStringLiteral("Prc1"));
        wwDBEdit3->setText(GetNameList(QStringLiteral("TBB028"), QStringLiteral("Prc1")));
        return true;
    }
    const bool view = command.startsWith(u'Q');
    const QString no = view ? command.mid(1) : command;
    if (!datasetResult.Locate(field("PrcProjKindNo"), Variant(no))) return false;
    if (view) {
        showNames();
        ShowBillModal();
        return true;
    }
    return Action(QStringLiteral("actEdit"))->Execute();
}

TSqlCondition TTBB029_1Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral(" 1=1"));
    // The first entry spells out std::pair because the type of the list is deduced from it. The
    // last two search the view's name columns, so the user types names there, not the stored keys.
    for (auto [edit, column] : {std::pair{QPrcProjKindNo, "PrcProjKindNo"}, {QPrcProjKindName, "PrcProjKindName"}, {QPrcKindExp, "PrcKindExp"},
                                {QPrcProjList, "PrcProjNameList"}, {QManageManList, "ManageManNameList"}})
        AddContains(c, column, edit->text());
    AddChosen(c, "MinPrcProj", QMinPrcProj);
    AddChosen(c, "PrcdiffCondGroup", QPrcdiffCondGroup);
    return c;
}

} // namespace orvia::modules::sales
