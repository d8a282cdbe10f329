/*
 * Links companies, departments and employees to classes of a tree, with a TClassLinkKind naming
 * the tables and fields so that the same code serves the three. TClassLinkForm lists items beside
 * the class tree; a drop on a class goes through AcceptsDrop and LinkItemsToClass.
 * TClassLinkListForm, also embedded there as a child, lists the links themselves and moves them
 * with MoveLinksToClass. The shared rule is one link per item and class group, a group being the
 * top class that begins NoPath. Node keys carry meaning in both trees: "-1" the root, "-2" and
 * "-3:" plus a class number the "未分类" nodes.
 */
#include "modules/organisation/classes/TClassLinkForm.h"
#include "framework/forms/PlaceBesideList.h"

#include "modules/organisation/KeyTree.h"
#include "modules/organisation/TreeDrop.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QHash>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia::modules::organisation {

// The forms and rules work with references to these kinds or their fields, and the field names go
// straight into SQL text, so they must be real table and column names.
const TClassLinkKind CompanyClassLinks = {"TAF023", "公司分类关联", "TAF023", "ComNo", "ComClsNo", "TAF024", "ComClsName",
                                          "SELECT * FROM VAF022", "ComNm", "公司分类", false, 1957};
// Offers departments that are nobody's UP, which is the same condition leafRefusal checks again at
// the write. The inner IS NOT NULL is needed: NOT IN against a list holding a NULL is true for no
// row.
const TClassLinkKind DepartmentClassLinks = {"TAF027", "部门分类关联", "TAF027", "DeptNo", "DeptClsNo", "TAF028", "DeptClsName",
                                             "SELECT * FROM VAF066 WHERE DeptNo NOT IN (SELECT DISTINCT UP FROM TAF066 WHERE UP IS NOT NULL) "
                                             "AND StopUseState = 1",
                                             "DeptNm", "部门分类", true, 1958};
const TClassLinkKind EmployeeClassLinks = {"TAF025", "设置员工分类", "TAF025", "EmpNo", "EmpClsNo", "TAF026", "EmpClsName",
                                           "SELECT * FROM VAF074", "EmpNm", "员工分类", false, 1959};

namespace {

// Two types keep the drags apart: items go onto the tree of TClassLinkForm, links onto the
// navigation of TClassLinkListForm.
const QString ItemsMime = QStringLiteral("application/x-orvia-class-items");
const QString LinksMime = QStringLiteral("application/x-orvia-class-links");

QString field(const char* name) { return QString::fromLatin1(name); }

// The class of a "未分类" node is its parent's; any other node is a class itself.
QString classOfNode(const QString& node) { return node.startsWith(QStringLiteral("-3:")) ? node.mid(3) : node; }

// Empty for a class with a blank parent and also for one that isn't found. LinkItemsToClass rules
// out the second case by asking for the group first.
QString parentOf(TADOConnection& c, const TClassLinkKind& k, const QString& cls)
{
    auto rows = bills::openRows(c, QStringLiteral("SELECT ParentClsNo FROM %1 WHERE %2 = :Cls").arg(field(k.classTable), field(k.classField)),
                                {{QStringLiteral("Cls"), Variant(cls)}});
    return rows->IsEmpty() ? QString() : rows->Fields(0).AsString().trimmed();
}

// A link's save: the item and the class required, and the item's link of the class's group replaced.
class TClassLinkRule : public TDescribedRule {
public:
    TClassLinkRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list,
                   const TClassLinkKind& kind)
        : TDescribedRule(connection, d, master, nullptr, list), m_kind(kind)
    {
    }
    QString GetBillNoField() override { return QStringLiteral("BlNo"); }

protected:
    // A delete needs neither field filled in, so the check is left out for it.
    void BeforeSave() override
    {
        if (SaveMode != SaveModes::Delete)
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet,
                                        QStringLiteral("%1,%2").arg(field(m_kind.itemField), field(m_kind.classField)));
        TDescribedRule::BeforeSave();
    }
    void AppendSave() override
    {
        // Found before the insert: the batch's writes reach the server together at its end.
        TDataSet& link = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        const QString item = link.FieldByName(field(m_kind.itemField)).AsString().trimmed();
        // The group is the first part of the class's path: class 5 with the path "/1/5/" belongs
        // to group 1. The pattern "/1/%" then finds the item's links in that group, while the
        // slash after the number keeps "/12/7/" out.
        const QString group = ClassGroupOf(*Connection(), m_kind, link.FieldByName(field(m_kind.classField)).AsString().trimmed());
        // The rule may save more than once; ids left from an earlier save must not be deleted with
        // this one.
        m_replaced.clear();
        // "-1" says the class has no path, so there is no group in which to look for old links.
        if (group != u"-1")
            for (auto rows = bills::openRows(*Connection(),
                                             QStringLiteral("SELECT L.ID FROM %1 L INNER JOIN %2 C ON C.%3 = L.%3 WHERE L.%4 = :Item AND C.NoPath LIKE :Group")
                                                 .arg(field(m_kind.linkTable), field(m_kind.classTable), field(m_kind.classField), field(m_kind.itemField)),
                                             {{QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Group"), Variant(QStringLiteral("/%1/%").arg(group))}});
                 !rows->Eof(); rows->Next())
                m_replaced << rows->Fields(0).AsString();
        TDescribedRule::AppendSave();
    }
    // Deletes by the ids noted in AppendSave. A delete by item and group at this point would also
    // match the link just posted.
    void AfterAppendPost() override
    {
        TDescribedRule::AfterAppendPost();
        for (const QString& id : m_replaced)
            bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE ID = :Id").arg(field(m_kind.linkTable)),
                           {{QStringLiteral("Id"), Variant(id.toLongLong())}});
    }

private:
    // Held by reference, so the kind must outlive the rule.
    const TClassLinkKind& m_kind;
    QStringList m_replaced;
};

// Describes the list of links: a record is one link, keyed by BlNo, and ListSn is among the fields
// written.
TBillFormDescriptor describeList(const TClassLinkKind& k)
{
    TBillFormDescriptor d;
    d.BillKind = field(k.code);
    d.SequenceKey = field(k.code);
    d.KeyField = d.BillNoField = QStringLiteral("BlNo");
    d.Master = {field(k.linkTable), QStringLiteral("SELECT * FROM %1").arg(field(k.linkTable)),
                QStringLiteral("BlNo,%1,%2,ListSn").arg(field(k.itemField), field(k.classField)), QStringLiteral("BlNo")};
    // The view's name is the table's with its first letter changed: "TAF023" gives "VAF023".
    const QString view = QStringLiteral("V") + field(k.linkTable).mid(1);
    d.Result = {view, QStringLiteral("SELECT * FROM %1").arg(view), {}, field(k.classField)};
    return d;
}

// Describes the list of items: the result set is read with itemsSql and keyed by the item, while
// the master still points at the link table.
TBillFormDescriptor describe(const TClassLinkKind& k)
{
    TBillFormDescriptor d;
    d.BillKind = field(k.code);
    d.KeyField = d.BillNoField = field(k.itemField);
    d.Master = {field(k.linkTable), QStringLiteral("SELECT * FROM %1").arg(field(k.linkTable)),
                QStringLiteral("BlNo,%1,%2,ListSn").arg(field(k.itemField), field(k.classField)), field(k.itemField)};
    d.Result = {field(k.linkTable), field(k.itemsSql), {}, field(k.itemField)};
    return d;
}

} // namespace

// Empty means the item may be classed, which holds at once for kinds without leafDepartmentsOnly.
// A department is refused when it isn't found or when another one names it as UP; with 2 such
// children the message carries its name.
static QString leafRefusal(TADOConnection& connection, const TClassLinkKind& kind, const QString& item)
{
    if (!kind.leafDepartmentsOnly) return {};
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT D.DeptNm, (SELECT COUNT(*) FROM TAF066 C WHERE C.UP = D.DeptNo) AS Children "
                                               "FROM TAF066 D WHERE D.DeptNo = :Dept"),
                                {{QStringLiteral("Dept"), Variant(item)}});
    if (rows->IsEmpty()) return QStringLiteral("非未级部门不能设置分类！");
    if (rows->Fields(1).AsInteger() > 0) return QStringLiteral("\"%1\"不是未级部门，不能设置分类！").arg(rows->Fields(0).AsString().trimmed());
    return {};
}

// Moves links given by their IDs to a class, or deletes them when the node is "-2". Refused
// departments are skipped and their reasons returned, so the others still move; an unknown class
// throws before anything is written.
QStringList MoveLinksToClass(TADOConnection& connection, const TClassLinkKind& kind, const QStringList& linkIds, const QString& node)
{
    const bool none = node == u"-2";
    const QString group = none ? QString() : ClassGroupOf(connection, kind, node);
    if (!none && group == u"-1") throw Exception(QStringLiteral("分类“%1”不存在，请刷新后重新执行!").arg(node));
    const QString links = field(kind.linkTable), items = field(kind.itemField), classes = field(kind.classField);
    // The rows and the refusals are read before the first write.
    std::vector<std::pair<qlonglong, QString>> rows;
    QStringList refused;
    for (const QString& id : linkIds) {
        auto row = bills::openRows(connection, QStringLiteral("SELECT %1 FROM %2 WHERE ID = :Id").arg(items, links),
                                   {{QStringLiteral("Id"), Variant(id.toLongLong())}});
        // A link that is already gone is passed over and isn't reported as refused.
        if (row->IsEmpty()) continue;
        const QString item = row->Fields(0).AsString().trimmed();
        if (const QString why = leafRefusal(connection, kind, item); !why.isEmpty()) {
            refused << why;
            continue;
        }
        rows.emplace_back(id.toLongLong(), item);
    }
    // The scope spans the writes of the whole list, and commit is reached once they have run
    // without an exception.
    TOperationScope tx(connection, TOperation::OfObject(kind.objectNo, 203));
    TBillNumber numbers(&connection, field(kind.code), 1);
    for (const auto& [id, item] : rows) {
        // The link itself goes by ID, since it may lie in another group than the target and the
        // delete by group would then miss it.
        bills::execute(connection, QStringLiteral("DELETE FROM %1 WHERE ID = :Id").arg(links), {{QStringLiteral("Id"), Variant(id)}});
        if (none) continue;
        // One class of a group: the item's other link of the target's group goes too.
        bills::execute(connection,
                       QStringLiteral("DELETE FROM %1 WHERE %2 = :Item AND %3 IN (SELECT %3 FROM %4 WHERE NoPath LIKE :Group)")
                           .arg(links, items, classes, field(kind.classTable)),
                       {{QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Group"), Variant(QStringLiteral("/%1/%").arg(group))}});
        // Drawn anew for each insert. If two chosen links belong to one item, the second round
        // deletes what the first inserted and inserts it again, which leaves one link.
        Variant no;
        numbers.GetSaveBillNo(1, no);
        bills::execute(connection, QStringLiteral("INSERT INTO %1 (BlNo, %2, %3) VALUES (:No, :Item, :Cls)").arg(links, items, classes),
                       {{QStringLiteral("No"), Variant(no.toIntOr(0))}, {QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Cls"), Variant(node)}});
    }
    tx.commit();
    return refused;
}

// The path "/1/5/8/" splits into 1, 5 and 8 and gives "1"; a top class is its own group. A class
// not found or without a path gives "-1", which callers must test before they build a LIKE pattern
// from the result.
QString ClassGroupOf(TADOConnection& connection, const TClassLinkKind& kind, const QString& classNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT NoPath FROM %1 WHERE %2 = :Cls").arg(field(kind.classTable), field(kind.classField)),
                                {{QStringLiteral("Cls"), Variant(classNo)}});
    const QStringList parts = rows->IsEmpty() ? QStringList() : rows->Fields(0).AsString().split(u'/', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QStringLiteral("-1") : parts.first();
}

// Sets the class of the items within one group and leaves their links in other groups alone.
// Unlike MoveLinksToClass, one refused item throws and stops the whole list before the first
// write.
void LinkItemsToClass(TADOConnection& connection, const TClassLinkKind& kind, const QStringList& items, const QString& node)
{
    const QString cls = classOfNode(node);
    const QString group = ClassGroupOf(connection, kind, cls);
    if (group == u"-1") throw Exception(QStringLiteral("分类“%1”不存在，请刷新后重新执行!").arg(cls));
    // "未分类" under a top class leaves the group empty; under a lower class it is that class.
    QString target = cls;
    // With 1 a top class and 5 below it, "-3:1" clears the target and the items just lose their
    // links of group 1, while "-3:5" links them to 5 itself.
    if (node.startsWith(QStringLiteral("-3:")) && parentOf(connection, kind, cls).isEmpty()) target.clear();
    const QString items_ = field(kind.itemField), classes = field(kind.classField);
    // Read before the first write: the batch's writes reach the server together at its end.
    for (const QString& item : items)
        if (const QString refused = leafRefusal(connection, kind, item); !refused.isEmpty()) throw Exception(refused);
    TOperationScope tx(connection, TOperation::OfObject(kind.objectNo, 203));
    TBillNumber numbers(&connection, field(kind.code), 1);
    for (const QString& item : items) {
        // Must run before the insert, because the new link would match the same condition.
        bills::execute(connection,
                       QStringLiteral("DELETE FROM %1 WHERE %2 = :Item AND %3 IN (SELECT %3 FROM %4 WHERE NoPath LIKE :Group)")
                           .arg(field(kind.linkTable), items_, classes, field(kind.classTable)),
                       {{QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Group"), Variant(QStringLiteral("/%1/%").arg(group))}});
        // The group has been emptied for this item and there is no class to link it to.
        if (target.isEmpty()) continue;
        Variant no;
        numbers.GetSaveBillNo(1, no);
        bills::execute(connection, QStringLiteral("INSERT INTO %1 (BlNo, %2, %3) VALUES (:No, :Item, :Cls)").arg(field(kind.linkTable), items_, classes),
                       {{QStringLiteral("No"), Variant(no.toIntOr(0))}, {QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Cls"), Variant(target)}});
    }
    tx.commit();
}

// Deletes the items' links to a class and to the classes below it; links elsewhere in the same
// group stay. An unknown class throws.
void UnlinkItemsFromClass(TADOConnection& connection, const TClassLinkKind& kind, const QStringList& items, const QString& classNo)
{
    auto path = bills::openRows(connection, QStringLiteral("SELECT NoPath FROM %1 WHERE %2 = :Cls").arg(field(kind.classTable), field(kind.classField)),
                                {{QStringLiteral("Cls"), Variant(classNo)}});
    if (path->IsEmpty()) throw Exception(QStringLiteral("分类“%1”不存在，请刷新后重新执行!").arg(classNo));
    // The whole path is the search text, not the number: the path "/1/5/" is also contained in
    // "/1/5/8/", which is how the classes below are reached.
    const QString pattern = LikeContainsPattern(path->Fields(0).AsString().trimmed());
    TOperationScope tx(connection, TOperation::OfObject(kind.objectNo, 203));
    for (const QString& item : items)
        bills::execute(connection,
                       QStringLiteral("DELETE FROM %1 WHERE %2 = :Item AND %3 IN (SELECT %3 FROM %4 WHERE NoPath LIKE :Path ESCAPE '\\')")
                           .arg(field(kind.linkTable), field(kind.itemField), field(kind.classField), field(kind.classTable)),
                       {{QStringLiteral("Item"), Variant(item)}, {QStringLiteral("Path"), Variant(pattern)}});
    tx.commit();
}

TClassLinkListForm::TClassLinkListForm(const TClassLinkKind& kind, QWidget* parent)
    : TvqBaseCustomizeTableForm(describeList(kind), parent), m_kind(kind)
{
    setWindowTitle(QString::fromUtf8(kind.panelCaption));
    // The code of the item lookup follows from the kind: leafDepartmentsOnly stands for
    // departments, ComNo for companies, and what is left is employees.
    const QString itemCode = kind.leafDepartmentsOnly ? QStringLiteral("TAF066") : field(kind.itemField) == u"ComNo" ? QStringLiteral("TAF022")
                                                                                                                     : QStringLiteral("TAF074");
    MasterLookup(field(kind.itemField), itemCode, QStringLiteral("名称"));
    MasterLookup(field(kind.classField), field(kind.classTable), QString::fromUtf8(kind.panelCaption));
    // The class tree the chosen links are dragged onto; "未分类" takes them away.
    TreeNavigation = new QTreeWidget(this);
    TreeNavigation->setObjectName(QStringLiteral("TreeNavigation"));
    TreeNavigation->setHeaderHidden(true);
    TreeNavigation->setMaximumWidth(180);
    PlaceBesideList(ClientArea(), TreeNavigation, 180, QStringLiteral("splitNavigation"));
    // The drag carries the IDs joined by commas, but the drop handlers below call ChosenLinks
    // again and work from the selection at that moment.
    new TRowDrag(ResultGrid()->viewport(), LinksMime, [this] { return ChosenLinks().join(u',').toUtf8(); });
    // The root "-1" takes no drop, as it names no class. "未分类" with "-2" does, and
    // MoveLinksToClass then deletes the links.
    new TTreeDrop(TreeNavigation, LinksMime,
                  [this](QTreeWidgetItem* target) { return target && target->data(0, Qt::UserRole).toString() != u"-1" && !ChosenLinks().isEmpty(); },
                  [this](QTreeWidgetItem* target) { MoveLinks(ChosenLinks(), target->data(0, Qt::UserRole).toString()); });
}

void TClassLinkListForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    fillNavigation();
}

// Rebuilds the class tree from the classes with Start1State = 1 and puts "未分类" first under the
// root. Without a data module the tree stays empty.
void TClassLinkListForm::fillNavigation()
{
    TreeNavigation->clear();
    if (!DataModule()) return;
    auto* root = new QTreeWidgetItem(QStringList{QStringLiteral(" 全部") + QString::fromUtf8(m_kind.panelCaption).replace(QStringLiteral("分类"), QStringLiteral("类别"))});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    TreeNavigation->addTopLevelItem(root);
    auto* none = new QTreeWidgetItem(QStringList{QStringLiteral(" 未分类")});
    none->setData(0, Qt::UserRole, QStringLiteral("-2"));
    root->addChild(none);
    QHash<QString, QTreeWidgetItem*> items;
    // Parents are noted and joined in a second pass: the rows come by name, so a class can be read
    // before its parent.
    std::vector<std::pair<QTreeWidgetItem*, QString>> parents;
    for (auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT %1, %2, ParentClsNo FROM %3 WHERE Start1State = 1 ORDER BY %2")
                                                               .arg(field(m_kind.classField), field(m_kind.classNameField), field(m_kind.classTable)));
         !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem(QStringList{rows->Fields(1).AsString().trimmed()});
        item->setData(0, Qt::UserRole, rows->Fields(0).AsString().trimmed());
        items.insert(rows->Fields(0).AsString().trimmed(), item);
        parents.emplace_back(item, rows->Fields(2).AsString().trimmed());
    }
    // A class whose parent is blank or wasn't read, for instance because its Start1State isn't 1,
    // hangs under the root instead of being lost.
    for (auto& [item, parent] : parents) items.value(parent, root)->addChild(item);
    root->setExpanded(true);
}

// Takes the IDs of the selected rows, or that of the current record when no row gives one. An
// inactive or empty result gives an empty list, which makes the drop refuse.
QStringList TClassLinkListForm::ChosenLinks() const
{
    QStringList ids;
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return ids;
    auto& rows = const_cast<TADODataSet&>(datasetResult);
    const int id = rows.FieldByName(QStringLiteral("ID")).Index();
    // The grid's row number is used as the record number; the test against RecordCount drops rows
    // beyond the data.
    for (const QModelIndex& at : ResultGrid()->selectionModel()->selectedRows())
        if (at.row() < rows.RecordCount()) ids << rows.ValueAt(at.row(), id).toStringOr(QString()).trimmed();
    if (ids.isEmpty()) ids << rows.FieldByName(QStringLiteral("ID")).AsString().trimmed();
    return ids;
}

// Returns whether at least one link wasn't refused: with 3 links and 1 refusal the reason is
// shown, then the success message, and the result is true; with 3 refusals it is false. An
// exception is shown and gives false.
bool TClassLinkListForm::MoveLinks(const QStringList& linkIds, const QString& node)
{
    QStringList refused;
    try {
        refused = MoveLinksToClass(DataModule()->DBConn, m_kind, linkIds, node);
    } catch (const std::exception& e) {
        // The platform's own exceptions carry a QString message; for others the text of what() is
        // read as UTF-8. DropOn does the same.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, QStringLiteral("数据修改错误，请重新操作！\r\n") + (own ? own->message() : QString::fromUtf8(e.what())),
                   QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        // The list is read again after a failure too, so that it shows what the database holds.
        QueryByDefaults();
        return false;
    }
    for (const QString& why : refused) MessageBox(this, why, QStringLiteral("信息"), MB_OK | MB_ICONINFORMATION);
    const bool moved = refused.size() < linkIds.size();
    if (moved) MessageBox(this, QStringLiteral("设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    QueryByDefaults();
    fillNavigation();
    return moved;
}

// The rule works on the form's own master and result sets, so it depends on the form staying
// alive. Without a data module there is no connection to give it, hence the exception.
std::unique_ptr<TRule> TClassLinkListForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TClassLinkRule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult, m_kind);
}

void TClassLinkListForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult || &dataSet == &datasetMaster) SetDisplayLabels(dataSet, GetViewName());
}

// Narrows the list to one item through the default values. The old defaults are cleared first, or
// the item shown before would remain a condition; QueryByDefaults comes last because it reads what
// was set.
void TClassLinkListForm::ShowItem(const QString& item)
{
    // Filled here if still empty, as the call can come before the form has filled its tree in
    // FormShow.
    if (TreeNavigation->topLevelItemCount() == 0) fillNavigation();
    ClearDefaultValues();
    AddDefaultValue(field(m_kind.itemField), Variant(item));
    DisableDefaultControls();
    QueryByDefaults();
}

// These forms add nothing but the choice of their kind, giving each kind a class of its own to
// create.
TTAF023BaseForm::TTAF023BaseForm(QWidget* parent) : TClassLinkListForm(CompanyClassLinks, parent) {}
TTAF027_1Form::TTAF027_1Form(QWidget* parent) : TClassLinkListForm(DepartmentClassLinks, parent) {}
TTAF025Form_Base::TTAF025Form_Base(QWidget* parent) : TClassLinkListForm(EmployeeClassLinks, parent) {}

// Lays out the class tree on one side of the item grid and the links of the current item on the
// other. The child list isn't created here but in FormShow; until then m_listHost holds just the
// text panel.
TClassLinkForm::TClassLinkForm(const TClassLinkKind& kind, const QMetaObject& listClass, QWidget* parent)
    : TvqBaseCustomizeTableForm(describe(kind), parent), m_kind(kind), m_listClass(listClass)
{
    setObjectName(field(kind.code) + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(kind.caption));
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderLabel(QString::fromUtf8(kind.panelCaption));
    TreeView->setMaximumWidth(220);
    LinkPanel = new QLabel(this);
    LinkPanel->setObjectName(QStringLiteral("LinkPanel"));
    LinkPanel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LinkPanel->setMinimumWidth(140);
    m_listHost = new QWidget(this);
    m_listHost->setObjectName(QStringLiteral("LinkListPanel"));
    auto* hostLayout = new QVBoxLayout(m_listHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(LinkPanel);
    PlaceBesideList(ClientArea(), TreeView, 220, QStringLiteral("splitSides"), m_listHost);
    connect(TreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { SelectNode(item ? item->data(0, KeyRole).toString() : QStringLiteral("-1")); });
    // Moving to another item refreshes the text panel and the child list.
    datasetResult.AfterScroll.add([this](TDataSet&) { followItem(); });
    new TRowDrag(ResultGrid()->viewport(), ItemsMime, [this] {
        return datasetResult.Active() && !datasetResult.IsEmpty() ? DraggedItems().join(u',').toUtf8() : QByteArray();
    });
    const auto key = [](QTreeWidgetItem* item) { return item ? item->data(0, KeyRole).toString() : QString(); };
    // The target's key is tested by AcceptsDrop and handed to DropOn; a drop on no node gives an
    // empty key and is refused.
    new TTreeDrop(TreeView, ItemsMime, [this, key](QTreeWidgetItem* target) { return AcceptsDrop(key(target)); },
                  [this, key](QTreeWidgetItem* target) { DropOn(key(target)); });
}

// The order matters: the tree is filled and the child list created before followItem, which passes
// the current item on to that child.
void TClassLinkForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Links are made by dropping items on classes, not entered.
    for (const char* hidden : {"actAppend", "actAppendButton", "actEdit", "actDelete", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
    fillTree();
    // The child is created at the first showing and found again later, so showing the form twice
    // doesn't make a second one.
    if (!LinkList()) {
        TvqDM* dm = DataModule();
        const int listObject = dm ? std::max(0, dm->GetObjectNoOfBillKind(field(m_kind.classTable))) : 0;
        CreateChildForm(m_listClass, m_listHost, field(m_kind.code) + QStringLiteral("Form_2"), false, field(m_kind.code) + QStringLiteral("Form_2"),
                        listObject);
    }
    // Queries here unless the base form has already opened the result.
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
    // Called directly as well, because a scroll that happened before the child existed could
    // update just the text panel.
    followItem();
}

// Null until FormShow has created the child. The name must be put together exactly as it is there.
TClassLinkListForm* TClassLinkForm::LinkList() const
{
    return qobject_cast<TClassLinkListForm*>(FindChildForm(field(m_kind.code) + QStringLiteral("Form_2")));
}

// Without a current item the child is given "-1" in place of an item number, so it doesn't keep
// the links of the item before.
void TClassLinkForm::followItem()
{
    LinkPanel->setText(QString::fromUtf8(m_kind.panelCaption) + QStringLiteral("：\n") + CurrentLinks());
    if (TClassLinkListForm* list = LinkList())
        list->ShowItem(datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(field(m_kind.itemField)).AsString().trimmed()
                                                                          : QStringLiteral("-1"));
}

void TClassLinkForm::fillTree()
{
    const QString t = field(m_kind.classTable), k = field(m_kind.classField), n = field(m_kind.classNameField);
    QTreeWidgetItem* top = FillKeyTree(TreeView, DataModule()->DBConn,
                                       QStringLiteral("SELECT %1, %2, ParentClsNo FROM %3 WHERE Start1State = 1 ORDER BY NoPath, ListSn").arg(k, n, t),
                                       QString::fromUtf8(m_kind.panelCaption));
    // Every class with sub-classes ends with its "未分类".
    QList<QTreeWidgetItem*> parents;
    // The parents are collected first and extended afterwards, so the walk doesn't run over a tree
    // that is changing. The root gets no "未分类", nor does a class without children.
    for (QTreeWidgetItemIterator it(top); *it; ++it)
        if (*it != top && (*it)->childCount() > 0) parents << *it;
    for (QTreeWidgetItem* p : parents) {
        auto* none = new QTreeWidgetItem(p, QStringList{QStringLiteral("未分类")});
        // The key holds the parent's number, "-3:5" under class 5, which classOfNode cuts off
        // again.
        none->setData(0, KeyRole, QString(QStringLiteral("-3:") + p->data(0, KeyRole).toString()));
    }
}

// Walks the tree from the top and gives null if no node has the key, as after a class has gone
// from the tree.
QTreeWidgetItem* TClassLinkForm::findNode(const QString& node) const
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == node) return *it;
    return nullptr;
}

// Turns the chosen node into a condition on the items. With 1 a top class and 5 below it: "-1" and
// "1" give every item, "5" those linked to 5 or below it, "-3:1" those without a link in group 1,
// and "-3:5" those linked to 5 itself.
TSqlCondition TClassLinkForm::GetQueryCondition() const
{
    TSqlCondition c;
    // A condition that is true for each row, so that the parts below can begin with AND.
    c.sql(QStringLiteral("1=1"));
    if (m_node == u"-1" || m_node.isEmpty() || !DataModule()) return c;
    const QString cls = classOfNode(m_node);
    const QString item = field(m_kind.itemField), links = field(m_kind.linkTable), clsField = field(m_kind.classField),
                  classes = field(m_kind.classTable);
    const bool top = parentOf(DataModule()->DBConn, m_kind, cls).isEmpty();
    if (m_node.startsWith(QStringLiteral("-3:"))) {
        if (top) {
            // Under a top class: the items without a class of its group.
            c.sql(QStringLiteral(" AND %1 NOT IN (SELECT %1 FROM %2 WHERE %3 IN (SELECT %3 FROM %4 WHERE NoPath LIKE ").arg(item, links, clsField, classes))
                .value(Variant(QStringLiteral("/%1/%").arg(cls)))
                .sql(QStringLiteral("))"));
        } else {
            // Under a lower class the test is for equality, which leaves out items linked to its
            // sub-classes. This matches LinkItemsToClass, which stores such items under the class
            // itself.
            c.sql(QStringLiteral(" AND %1 IN (SELECT %1 FROM %2 WHERE %3 = ").arg(item, links, clsField)).value(Variant(cls)).sql(QStringLiteral(")"));
        }
        return c;
    }
    if (top) return c; // a top class: every item
    // The number is looked for anywhere in the path: "%/5/%" matches "/1/5/" as well as "/1/5/8/",
    // and the slashes keep 15 or 51 from matching.
    c.sql(QStringLiteral(" AND %1 IN (SELECT %1 FROM %2 WHERE %3 IN (SELECT %3 FROM %4 WHERE NoPath LIKE ").arg(item, links, clsField, classes))
        .value(Variant(QStringLiteral("%/%1/%").arg(cls)))
        .sql(QStringLiteral("))"));
    return c;
}

// m_node must be set before the query, as GetQueryCondition reads it. Setting the current item
// doesn't emit itemClicked, so the click handler isn't entered again.
void TClassLinkForm::SelectNode(const QString& node)
{
    m_node = node.isEmpty() ? QStringLiteral("-1") : node;
    if (QTreeWidgetItem* item = findNode(m_node)) TreeView->setCurrentItem(item);
    Query(GetQueryCondition().LiteralText());
}

// Refuses the root, an empty key and an empty list. While the whole list is shown any class will
// do; otherwise the target must be in the group of the chosen node: with "-3:1" chosen, a class at
// "/1/5/" is accepted and one at "/2/7/" is not.
bool TClassLinkForm::AcceptsDrop(const QString& node) const
{
    if (node.isEmpty() || node == u"-1" || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    if (m_node == u"-1" || m_node.isEmpty()) return true;
    TADOConnection& c = DataModule()->DBConn;
    return ClassGroupOf(c, m_kind, classOfNode(node)) == ClassGroupOf(c, m_kind, classOfNode(m_node));
}

// The rows marked through RowSelect win; the current record counts when none is marked.
QStringList TClassLinkForm::DraggedItems() const
{
    QStringList items;
    if (RowSelect()) RowSelect()->GetSelectedList(items);
    if (items.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty())
        items << datasetResult.FieldByName(field(m_kind.itemField)).AsString().trimmed();
    return items;
}

// Tests the target again, so a direct call keeps to the same rule as a drag. On an exception the
// message is shown and the marks stay, ready for another try.
bool TClassLinkForm::DropOn(const QString& node)
{
    if (!AcceptsDrop(node)) return false;
    try {
        LinkItemsToClass(DataModule()->DBConn, m_kind, DraggedItems(), node);
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, QStringLiteral("数据修改错误，请重新操作！\r\n") + (own ? own->message() : QString::fromUtf8(e.what())),
                   QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        return false;
    }
    // The marks are cleared before the new query, or the next drop would take these items along
    // again.
    if (RowSelect()) RowSelect()->UnselectAll();
    Query(GetQueryCondition().LiteralText());
    MessageBox(this, QStringLiteral("设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Gives the class paths by name for the current item, one link a line in the order of NoPath.
// followItem shows them in LinkPanel; without an item the text is empty.
QString TClassLinkForm::CurrentLinks() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || !DataModule()) return {};
    QStringList lines;
    for (auto rows = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT C.NamePath FROM %1 L INNER JOIN %2 C ON C.%3 = L.%3 WHERE L.%4 = :Item ORDER BY C.NoPath")
                                         .arg(field(m_kind.linkTable), field(m_kind.classTable), field(m_kind.classField), field(m_kind.itemField)),
                                     {{QStringLiteral("Item"), Variant(datasetResult.FieldByName(field(m_kind.itemField)).AsString().trimmed())}});
         !rows->Eof(); rows->Next())
        lines << rows->Fields(0).AsString().trimmed();
    return lines.join(u'\n');
}

} // namespace orvia::modules::organisation
