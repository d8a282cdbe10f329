/*
 * Builds the address form with a navigator beside it, and narrows the address list step by step:
 * tab, class tree, unit list, addresses. A tab change refills the tree, a tree or unit-box change
 * reloads DataSetCust, and opening or scrolling that set starts TimerFilter, whose timeout sets
 * m_unitFilter and filters the result. ApplyResultFilter joins that filter to the one left by the
 * base class and lets in the rows saved since. The address list itself is not queried again when
 * the navigator moves.
 */
#include "modules/customers/rows/TTBD030Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TSideColumn.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/DBTree.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {
// The class tables of the two tabs: the classes, a "未分类" child under each class with sub-classes (sorted last),
// and the unit links the unit list narrows by.
struct TUnitKindTree {
    // The tree text must yield the column names LoadClassTree sets on the fill. The %1 in units is
    // replaced by a condition on pathColumn, so that column must exist in the innermost table of
    // units.
    const char *title, *tree, *pathColumn, *units;
};
// The second select adds a child to each class that is some other class's parent. For a class with
// path /01/ the child gets path /01/A1/. These children share the key -3, so they can be told
// apart only by their parent, and ListSn 999999 puts them behind siblings with smaller numbers.
constexpr TUnitKindTree Kinds[] = {
    {"供应商分类导航",
     "select SplClsNo as NodeNo, SplClsName as NodeName, ParentClsNo as ParentNo, NoPath as NodePath, ListSn FROM TAF040 union "
     "select '-3' as NodeNo, '未分类' as NodeName, SplClsNo as ParentNo, NoPath + 'A1/' as NodePath, 999999 AS ListSn from TAF040 "
     "where SplClsNo in (select ParentClsNo from TAF040)",
     "NoPath", "CAUnitNo IN (SELECT SplNo FROM TAF041 WHERE SplClsNo IN (SELECT SplClsNo FROM TAF040 WHERE %1))"},
    {"客户分类导航",
     "select CustClsNo as NodeNo, CustClsName as NodeName, ParentClsNo as ParentNo, ClsNoPath as NodePath, ListSn from TAD011 union "
     "select '-3' as NodeNo, '未分类' as NodeName, CustClsNo as ParentNo, ClsNoPath + 'A1/' as NodePath, 999999 AS ListSn from TAD011 "
     "where CustClsNo in (select ParentClsNo from TAD011)",
     "ClsNoPath", "CAUnitNo IN (SELECT CustNo FROM TAD010 WHERE CustClsNo IN (SELECT CustClsNo FROM TAD011 WHERE %1))"},
};

// The pattern passed in must mark a literal % or _ with a backslash, the sign named here as the
// escape.
QString likeLiteral(const QString& pattern) { return sql::quotedLiteral(pattern) + QStringLiteral(" ESCAPE '\\'"); }
} // namespace

TBillFormDescriptor TTBD030Form::Describe()
{
    TBillFormDescriptor d = TTBD030_ExForm::Describe();
    d.Master.FieldList = QStringLiteral("ExteriorUnitNo,ExteriorUnitAddressNo,ExteriorUnitAddress,MailNo,IfReceiveGoodsAddress,IfReceiveInvAddress");
    // The last entry of each condition must match the object name of a control made in
    // makeConditionPanel. The unit uses "in" where the other two use "like".
    d.QueryConditions = {{QStringLiteral("ExteriorUnitAddress"), QStringLiteral("like"), QStringLiteral("QExteriorUnitAddress")},
                         {QStringLiteral("ExteriorUnitNo"), QStringLiteral("in"), QStringLiteral("QExteriorUnitNo")},
                         {QStringLiteral("MailNo"), QStringLiteral("like"), QStringLiteral("QMailNo")}};
    return d;
}

TTBD030Form::TTBD030Form(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("ExteriorUnitNo"), QStringLiteral("VBD030"),
                    {{"ExteriorUnitNm", "外部单位名称"}, {"ExteriorUnitAddress", "地址"}, {"MailNo", "邮编"},
                     {"IfRecGoodsAddress", "收货"}, {"IfRecInvAddress", "收票"}},
                    parent)
{
    // With this off, the default condition is the base form's and not one unit's; the navigator
    // narrows the rows afterwards by a filter.
    OneUnitOnly = false;
    ShownColumns = {QStringLiteral("ExteriorUnitNm"), QStringLiteral("ExteriorUnitAddress"), QStringLiteral("MailNo"), QStringLiteral("IfRecGoodsAddress"),
                    QStringLiteral("IfRecInvAddress")};
    setObjectName(QStringLiteral("TBD030Form"));
    setWindowTitle(QStringLiteral("外部单位地址设置"));
    makeEditPanel();
    makeConditionPanel();
    makeNavigator();
    for (const char* name : {"actViewCol", "ActHideQueryPan", "actBillRemark", "actViewBackForm"})
        if (TAction* a = Action(QLatin1String(name))) a->setVisible(false);
    // Starting a running timer begins its wait anew, so quick moves through the unit list cost one
    // filter run. With moves at 0, 60 and 90 ms the filter runs once, at about 190 ms.
    TimerFilter.setSingleShot(true);
    TimerFilter.setInterval(100);
    connect(&TimerFilter, &QTimer::timeout, this, [this] { TimerFilterTimer(); });
}

// The grid is a child widget and is destroyed by the QWidget base, after the members m_custSource
// and DataSetCust are gone. Without this step it would still point at a dead source in between.
TTBD030Form::~TTBD030Form()
{
    // The grid lets go of the unit list before the list goes.
    if (DBGridEh1) DBGridEh1->SetDataSource(nullptr);
}

std::unique_ptr<TRule> TTBD030Form::CreateRule() { return TTBD030_ExForm::AddressRule(*this); }

void TTBD030Form::makeEditPanel()
{
    CustNo = MasterLookup(QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071"), QStringLiteral("外部单位名称:"));
    MasterEdit(QStringLiteral("ExteriorUnitAddress"), QStringLiteral("地址:"));
    MasterEdit(QStringLiteral("MailNo"), QStringLiteral("邮编:"));
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    // The first member is a reference to the form's own pointer, so the assignment to m.box in the
    // loop sets SPDZ and SHDZ themselves, though the array is const.
    const struct {
        TDBCheckBox*& box;
        const char *name, *caption, *field, *hint;
    } marks[] = {{SPDZ, "SPDZ", "收票", "IfReceiveInvAddress", "标识该地址是不是收票地址"},
                 {SHDZ, "SHDZ", "收货", "IfReceiveGoodsAddress", "标识该地址是不是收货地址"}};
    for (const auto& m : marks) {
        m.box = new TDBCheckBox(QString::fromUtf8(m.caption), panSingleTable());
        m.box->setObjectName(QLatin1String(m.name));
        m.box->setToolTip(QString::fromUtf8(m.hint));
        m.box->setDataSource(DataSourceMaster());
        m.box->setDataField(QLatin1String(m.field));
        layout->addRow(QString(), m.box);
    }
}

void TTBD030Form::makeConditionPanel()
{
    QFormLayout* form = AddConditionEdits(*this, {});
    QExteriorUnitNo = AddConditionLookup(*form, "QExteriorUnitNo", "TAF071", "外部单位名称:");
    QMailNo = new QLineEdit(form->parentWidget());
    QMailNo->setObjectName(QStringLiteral("QMailNo"));
    form->addRow(QStringLiteral("邮编:"), QMailNo);
    // This edit gets no row in the layout and stays hidden; it exists under the name that the
    // address condition in Describe refers to.
    QExteriorUnitAddress = new QLineEdit(form->parentWidget());
    QExteriorUnitAddress->setObjectName(QStringLiteral("QExteriorUnitAddress"));
    QExteriorUnitAddress->hide();
}

void TTBD030Form::makeNavigator()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("panNavigator"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    TabControl = new QTabBar(column);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    TabControl->addTab(QStringLiteral("供应商"));
    TabControl->addTab(QStringLiteral("客户"));
    layout->addWidget(TabControl);
    TreeViewPanel = new TvqFoldingPanel(column);
    TreeViewPanel->setObjectName(QStringLiteral("TreeViewPanel"));
    auto* inner = new QVBoxLayout(TreeViewPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    TreeView = new TDBTreeView(TreeViewPanel);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    inner->addWidget(TreeView);
    layout->addWidget(TreeViewPanel, 1);
    // The form owns this source through a unique_ptr, unlike the widgets here, which belong to
    // their Qt parents.
    m_custSource = std::make_unique<TDataSource>();
    m_custSource->setDataSet(&DataSetCust);
    DBGridEh1 = new TDBGrid(column);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetDataSource(m_custSource.get());
    layout->addWidget(DBGridEh1, 1);
    CAUnit = new TvqLookUpComboBox2(column);
    CAUnit->setObjectName(QStringLiteral("CAUnit"));
    CAUnit->setDispatchCode(QStringLiteral("TAF071"));
    CAUnit->setDisplayNullText(QStringLiteral("  <全  部>"));
    layout->addWidget(CAUnit);
    if (auto* list = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) new TSideColumn(column, list, 220, QStringLiteral("splitNavigator"));
    // Joined after the tabs are added, because QTabBar raises currentChanged when its first tab
    // appears and the tree would be loaded while the form is still being built. The index counts
    // from 0 and the kind from 1, so tab 1 gives kind 2.
    connect(TabControl, &QTabBar::currentChanged, this, [this](int index) { LoadClassTree(index + 1); });
    connect(CAUnit, &TvqLookUpComboBox2::VQOnChange, this, [this] { LoadUnitList(); });
    DataSetCust.AfterScroll.connect([this](TDataSet&) { TimerFilter.start(); });
    // Opening starts the timer as well, so a reload narrows the addresses even when the new list
    // has no row to scroll to.
    DataSetCust.AfterOpen.connect([this](TDataSet&) { TimerFilter.start(); });
}

void TTBD030Form::DoFormCreate()
{
    TUnitRowsForm::DoFormCreate();
    if (!DataModule()) return;
    // The unit list needs its connection before LoadClassTree, which ends by opening it.
    DataSetCust.SetConnection(&DataModule()->DBConn);
    OpenEmptyMaster();
    Query(GetDefaultCondition());
    LoadClassTree(TabControl->currentIndex() + 1);
    if (!DataSetCust.Active()) LoadUnitList();
}

int TTBD030Form::kind() const { return TabControl->currentIndex() + 1; }

// Refills the tree for one kind, selects its first root and reloads the units. Kind 2 takes the
// second entry of Kinds, and any other value the first.
void TTBD030Form::LoadClassTree(int kind)
{
    if (!DataModule()) return;
    const TUnitKindTree& k = Kinds[kind == 2 ? 1 : 0];
    TreeViewPanel->SetTitleText(QString::fromUtf8(k.title));
    const QSignalBlocker quiet(TreeView->selectionModel());
    m_fill = std::make_unique<TDBTreeMoreFill>(TreeView);
    m_fill->KeyField = QStringLiteral("NodeNo");
    m_fill->DisplayField = QStringLiteral("NodeName");
    m_fill->ParentField = QStringLiteral("ParentNo");
    m_fill->SortField = QStringLiteral("ListSn");
    m_fill->Read = TreeReader(DataModule()->DBConn);
    m_fill->SetSourceSQL(QString::fromUtf8(k.tree));
    m_fill->Fill();
    // The model may be new after the fill: the change is followed on the model of the moment.
    disconnect(m_nodeChanged);
    m_nodeChanged = connect(TreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { LoadUnitList(); });
    // An empty tree hides its panel. The unit list is still loaded, by the tab's kind alone.
    const bool any = TreeView->Nodes().Count() > 0;
    TreeViewPanel->setVisible(any);
    if (any) {
        const QModelIndex first = TreeView->treeModel()->indexOf(TreeView->Nodes().Roots().front());
        TreeView->setCurrentIndex(first);
        TreeView->expand(first);
    }
    // Called outright because the selection above may raise no signal, and does not happen at all
    // for an empty tree.
    LoadUnitList();
}

// Turns the tab, the selected node and the unit box into one condition on TAF071. A node with a
// parent goes through the class tables, while a root or no selection goes by CAUnitTypeNo. The
// unit box can then narrow either result.
QString TTBD030Form::UnitListCondition() const
{
    const TUnitKindTree& k = Kinds[kind() == 2 ? 1 : 0];
    const QString path = QLatin1String(k.pathColumn);
    QString condition;
    const int n = TreeView->Nodes().Count() > 0 ? TreeView->SelectedNode() : -1;
    // A parent index below 0 marks a root, so the reads of the parent's ID and path below are
    // always given a valid index.
    if (n >= 0 && TreeView->Nodes()[n].Parent >= 0) {
        const TTreeNode& node = TreeView->Nodes()[n];
        const int parent = node.Parent;
        const QString parentKey = TreeView->Nodes()[parent].ID;
        const QString parentPath = TreeView->Nodes().NodeIDPath(parent);
        bool excluded = false;
        QString classes;
        if (node.ID != UnclassedKey) {
            // The class and everything under it.
            classes = path + QStringLiteral(" LIKE ") + likeLiteral(LikeContainsPattern(u'/' + node.ID + u'/'));
        } else if (parentPath != u'/' + parentKey + u'/') {
            // Linked to the inner class itself.
            classes = path + QStringLiteral(" = ") + sql::quotedLiteral(parentPath);
        } else {
            // No class below the root.
            QString below = TNavigateTreeView::LikePrefixPattern(parentPath);
            // The underscore goes in before the pattern's last character. A prefix pattern such as
            // /01/% becomes /01/_%, which needs at least one more character and so matches /01/02/
            // but not the root's own /01/. The result is then negated, leaving units linked to no
            // class below that root.
            below.insert(below.size() - 1, u'_');
            classes = path + QStringLiteral(" LIKE ") + likeLiteral(below);
            excluded = true;
        }
        // The brackets keep the class condition whole when the unit is added with "and" below.
        condition = (excluded ? QStringLiteral(" not (") : QStringLiteral("(")) + QString::fromLatin1(k.units).arg(classes) + u')';
    } else {
        // A root or nothing: the units of the tab's kind (a customer-only unit is no supplier and the other way round).
        condition = kind() == 2 ? QStringLiteral("CAUnitTypeNo <> 2") : QStringLiteral("CAUnitTypeNo <> 1");
    }
    // The key for a multiple choice is not a unit number, so it adds no condition and the list
    // stays as wide as the node makes it.
    if (const QString unit = CAUnit->Value().trimmed(); !unit.isEmpty() && unit != TvqLookUpComboBox2::MultiChoiceKey)
        condition += QStringLiteral(" and CAUnitNo = ") + sql::quotedLiteral(unit);
    return condition.trimmed().isEmpty() ? QStringLiteral(" 1=1 ") : condition;
}

// Reopens DataSetCust on the present condition. Override cursors are stacked in Qt, so the one set
// here must be taken off exactly once on both ways out; the catch does so and passes the failure
// on.
void TTBD030Form::LoadUnitList()
{
    if (!DataModule()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DBGridEh1->setEnabled(false);
    try {
        DataSetCust.Close();
        DataSetCust.SetCommandText(QStringLiteral("SELECT CAUnitNo, CAUnitNm FROM TAF071 WHERE ") + UnitListCondition() +
                                   QStringLiteral(" ORDER BY CAUnitNo"));
        DataSetCust.Open();
        if (TField* f = DataSetCust.FindField(QStringLiteral("CAUnitNm"))) f->SetDisplayLabel(QStringLiteral("结算人"));
        if (TField* f = DataSetCust.FindField(QStringLiteral("CAUnitNo"))) f->SetVisible(false);
        // The columns are built from the fields, so the caption and the hidden number must be set
        // before this.
        DBGridEh1->Columns().RebuildFromFields(DataSetCust);
        DBGridEh1->resizeColumnsToContents();
    } catch (...) {
        DBGridEh1->setEnabled(true);
        QApplication::restoreOverrideCursor();
        throw;
    }
    DBGridEh1->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Builds the filter from the unit current in the list. An empty unit list still sets a filter, on
// an empty number, instead of dropping it. The numbers of saved rows are forgotten, so those rows
// stay in sight only until the next move.
void TTBD030Form::TimerFilterTimer()
{
    TimerFilter.stop();
    if (!datasetResult.Active()) return;
    const QString unit = DataSetCust.Active() && !DataSetCust.IsEmpty() ? fieldText(DataSetCust, QStringLiteral("CAUnitNo")) : QString();
    m_unitFilter = QStringLiteral("ExteriorUnitNo=") + sql::quotedLiteral(unit);
    m_savedNumbers.clear();
    ApplyResultFilter();
    ShowRecordCount();
    ResultGrid()->resizeColumnsToContents();
}

// Adds the navigator's narrowing to the filter the base class leaves. Until the timer has first
// run m_unitFilter is empty and nothing is added.
void TTBD030Form::ApplyResultFilter()
{
    TUnitRowsForm::ApplyResultFilter();
    // Opened for one unit the list holds that unit's rows alone: nothing to narrow.
    if (!UnitNo.isEmpty() || m_unitFilter.isEmpty() || !datasetResult.Active()) return;
    QString shown = m_unitFilter;
    // With unit U1 and saved number A5 this gives (ExteriorUnitNo='U1') OR
    // ExteriorUnitAddressNo='A5'; a further number wraps the whole once more. Passing both texts
    // in one arg call keeps a % inside them from being taken for a place mark.
    for (const QString& number : m_savedNumbers)
        shown = QStringLiteral("(%1) OR ExteriorUnitAddressNo=%2").arg(shown, sql::quotedLiteral(number));
    const QString before = datasetResult.Filter();
    datasetResult.SetFiltered(false);
    // The brackets are needed because shown may hold OR, which binds weaker than AND.
    datasetResult.SetFilter(before.trimmed().isEmpty() ? shown : QStringLiteral("(%1) AND (%2)").arg(before, shown));
    datasetResult.SetFiltered(true);
}

void TTBD030Form::ShowRecordCount()
{
    if (datasetResult.Active()) LabCount()->setText(QStringLiteral("记录数：") + QString::number(datasetResult.RecordCount()));
}

// The unit is settled in rising order of weight: UnitNo from the base class, the unit list's row
// when UnitNo is empty, then the last saved unit during continued input. If the list stands on U1
// and the last save was for U2, continued input starts with U2.
void TTBD030Form::InitNewRecord()
{
    TUnitRowsForm::InitNewRecord();
    TField& unit = datasetMaster.FieldByName(QStringLiteral("ExteriorUnitNo"));
    if (UnitNo.isEmpty() && DataSetCust.Active() && !DataSetCust.IsEmpty())
        unit.SetValue(Variant(fieldText(DataSetCust, QStringLiteral("CAUnitNo"))));
    // Continued input goes on with the unit of the address this form saved last (another client's newest is no concern).
    if (ContinueInputChecked() && !m_lastSavedUnit.isEmpty()) unit.SetValue(Variant(m_lastSavedUnit));
}

void TTBD030Form::RefreshResultRow(int mode, const QString& keyField)
{
    // The master holds the row just saved: it stays in sight whatever the unit list points at, and continued
    // input stays with its unit.
    const QString number = fieldText(datasetMaster, QStringLiteral("ExteriorUnitAddressNo"));
    if (const QString unit = fieldText(datasetMaster, QStringLiteral("ExteriorUnitNo")); !unit.isEmpty()) m_lastSavedUnit = unit;
    // Noted before the base class refreshes the row, so a filter applied from here on already
    // admits it. A number saved twice is kept once.
    if (!number.isEmpty() && !m_savedNumbers.contains(number)) m_savedNumbers << number;
    TUnitRowsForm::RefreshResultRow(mode, keyField);
    ApplyResultFilter();
    // The filter has been switched off and on, which can move the current row, so the saved one is
    // looked up again.
    if (!number.isEmpty()) datasetResult.Locate(QStringLiteral("ExteriorUnitAddressNo"), Variant(number));
}

// Saving can change how many rows pass the filter, so the count is written again after the base
// class is done.
void TTBD030Form::AfterBillSaved()
{
    TUnitRowsForm::AfterBillSaved();
    ShowRecordCount();
}

} // namespace orvia::modules::customers
