/*
 * Feeds the two-list picker with free use numbers or with employees. The facility picker asks the
 * server again whenever the tree's current node or its ticks change, and leaves out the numbers
 * already in the chosen list. The employee picker reads its employees once into m_all and filters
 * them in memory by department, whatever is chosen. Both hand their rows to SetCandidates, which
 * replaces the candidate list and leaves the chosen one as it is.
 */
#include "modules/facilities/uses/TUsePickers.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/controls/TNavigateTreeView.h"
#include "modules/facilities/desk/FacilityKindTree.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QLabel>
#include <QSet>
#include <QTreeWidget>

namespace orvia::modules::facilities {

namespace {

// A department node's number.
constexpr int DepartmentRole = Qt::UserRole + 1;

// Each value is trimmed text under its column's name in the result, so aliases in the SQL such as
// ClsName or UsedManNo are the names by which the rows are read later.
std::vector<TTwoListPicker::Row> readRows(TADOConnection& connection, const QString& sql, const bills::SqlArgs& args = {})
{
    std::vector<TTwoListPicker::Row> out;
    auto rows = bills::openRows(connection, sql, args);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TTwoListPicker::Row row;
        for (int i = 0; i < rows->FieldCount(); ++i) row.insert(rows->Fields(i).FieldName(), rows->Fields(i).AsString().trimmed());
        out.push_back(row);
    }
    return out;
}

} // namespace

TTDG003_8Form::TTDG003_8Form(TvqDM& dm, QWidget* parent)
    : TTwoListPicker(QStringLiteral("设施导航树"), {{QStringLiteral("ClsName"), QStringLiteral("类别路径")}, {QStringLiteral("Name"), QStringLiteral("设施/使用号")}},
                     QStringLiteral("待选设施列表"), QStringLiteral("已选设施列表"), QStringLiteral("个"), QStringLiteral("已选设施不能为空！"), parent),
      m_dm(dm)
{
    setObjectName(QStringLiteral("TTDG003_8Form"));
    setDataModule(&dm);
    setWindowTitle(QStringLiteral("新增分配设施"));
    LabelCaption()->setText(windowTitle());
    m_classes = new TSigleNaviTreeView;
    // From here on Navigation() is null, and the tree is reached through ClassTree().
    PlaceNavigation(m_classes);
    LoadFacilityKindTree(*m_classes, dm.DBConn);
    // Connected after the tree is filled, so that filling it runs no queries through this signal;
    // making the first root current below then brings the first candidates.
    connect(m_classes->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { LoadCandidates(); });
    m_classes->OnClickBoxNode = [this](int) { LoadCandidates(); };
    if (!m_classes->Nodes().Roots().empty()) m_classes->setCurrentIndex(m_classes->treeModel()->indexOf(m_classes->Nodes().Roots().front()));
    resize(833, 430);
}

void TTDG003_8Form::LoadCandidates()
{
    QStringList paths = TickedFacilityPaths(*m_classes);
    // Ticked nodes win; the selected node counts only while nothing is ticked.
    if (paths.isEmpty() && m_classes->SelectedNode() >= 0) paths << m_classes->GetNodePath(m_classes->SelectedNode());
    bills::SqlArgs args;
    QStringList like;
    // Two paths give "NoPath LIKE :P0 OR NoPath LIKE :P1", each bound with a "%" at its end to
    // take in what lies below the node. The list has grown by one when the argument is named,
    // hence the minus 1.
    for (const QString& path : paths) {
        like << QStringLiteral("NoPath LIKE :P%1").arg(like.size());
        args.emplace_back(QStringLiteral("P%1").arg(like.size() - 1), Variant(path + u'%'));
    }
    // Without a path the parentheses in the WHERE would be empty, which is no valid SQL; the
    // candidates stay as they were.
    if (like.isEmpty()) return;
    // Choosing writes nothing, so the server still reports a chosen number as free and it has to
    // be left out here.
    QSet<QString> chosen;
    for (const Row& row : ChosenRows()) chosen.insert(row.value(QStringLiteral("UsedNoNo")));
    std::vector<Row> rows;
    for (Row& row : readRows(m_dm.DBConn,
                             QStringLiteral("SELECT UsedNoNo, EstablishmentNo, EstablishmentKindNo, UsedNoName, EstablishmentName, NamePath AS ClsName, "
                                            "Name, IfStartUsedNo FROM VDG006_ALL WHERE UsedStateNo = 0 AND StartState = 1 AND "
                                            "EstablishmentStartState = 1 AND (%1) ORDER BY NoPath, EstablishmentNo, ListSn, UsedNoNo")
                                 .arg(like.join(QStringLiteral(" OR "))),
                             args))
        if (!chosen.contains(row.value(QStringLiteral("UsedNoNo")))) rows.push_back(std::move(row));
    SetCandidates(rows);
}

TTDG003_9Form::TTDG003_9Form(TvqDM& dm, QWidget* parent)
    : TTwoListPicker(QStringLiteral("部门导航树"), {{QStringLiteral("GH"), QStringLiteral("工号")}, {QStringLiteral("EmpNm"), QStringLiteral("员工")}}, QStringLiteral("待选员工列表"),
                     QStringLiteral("已选员工列表"), QStringLiteral("人"), QStringLiteral("已选员工不能为零！"), parent)
{
    setObjectName(QStringLiteral("TTDG003_9Form"));
    setDataModule(&dm);
    setWindowTitle(QStringLiteral("新增待分配员工"));
    LabelCaption()->setText(windowTitle());
    // "全部部门" above the departments in service.
    QTreeWidget& tree = *Navigation();
    auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("全部部门")});
    // "-1" stands for all departments; ShowDepartment tests for it.
    root->setData(0, DepartmentRole, QStringLiteral("-1"));
    QHash<QString, QTreeWidgetItem*> nodes;
    auto depts = bills::openRows(dm.DBConn, QStringLiteral("SELECT DeptNo, DeptNm, UP FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath, ListSn"));
    for (depts->First(); !depts->Eof(); depts->Next()) {
        // A department whose UP is not among the nodes made so far hangs directly under the root.
        // Parents must therefore be read before their children, which is what the sort by NoPath
        // is for.
        QTreeWidgetItem* parentNode = nodes.value(depts->Fields(2).AsString().trimmed(), root);
        auto* node = new QTreeWidgetItem(parentNode, {depts->Fields(1).AsString().trimmed()});
        node->setData(0, DepartmentRole, depts->Fields(0).AsString().trimmed());
        nodes.insert(depts->Fields(0).AsString().trimmed(), node);
    }
    tree.expandItem(root);
    // Read before the signal is connected and the root made current, since both lead to
    // ShowDepartment, which reads this list.
    m_all = readRows(dm.DBConn, QStringLiteral("SELECT EmpNo AS UsedManNo, EmpNm, GH, DeptNo, DeptNoPath FROM VAF074_DB WHERE StopUseState = 1 "
                                               "ORDER BY GH, EmpNo"));
    connect(&tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        ShowDepartment(node ? node->data(0, DepartmentRole).toString() : QStringLiteral("-1"));
    });
    tree.setCurrentItem(root);
    // Fills the list even if the root was already current and no change was signalled.
    LoadCandidates();
    resize(649, 421);
}

void TTDG003_9Form::LoadCandidates()
{
    const QTreeWidgetItem* node = Navigation()->currentItem();
    ShowDepartment(node ? node->data(0, DepartmentRole).toString() : QStringLiteral("-1"));
}

void TTDG003_9Form::ShowDepartment(const QString& deptNo)
{
    std::vector<Row> rows;
    // The slashes on both sides keep a number from matching inside a longer one: "12" looks for
    // "/12/", which is in "/1/12/30/" but not in "/1/120/".
    const QString mark = u'/' + deptNo.trimmed() + u'/';
    for (const Row& row : m_all)
        if (deptNo.trimmed() == u"-1" || row.value(QStringLiteral("DeptNoPath")).contains(mark)) rows.push_back(row);
    SetCandidates(rows);
}

} // namespace orvia::modules::facilities
