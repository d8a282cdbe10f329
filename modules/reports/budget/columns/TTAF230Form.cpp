/*
 * Edits one report column while showing only its own title, with the group kept apart as a chosen
 * header node. Loading the tree gives the nodes, FormEditBefore splits the stored name into group
 * and title, and CheckBeforePost joins them again and hands the group's title to the rule, which
 * uses it to place the column. ReportNo, m_nodes and m_parentId carry this state between the
 * steps, so the tree has to be loaded before a parent is chosen.
 */
#include "modules/reports/budget/columns/TTAF230Form.h"

#include "modules/reports/budget/columns/TTAF230Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QLabel>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }
const QString AllGroups = QStringLiteral("<全  部>");

} // namespace

TTAF230Form::TTAF230Form(QWidget* parent) : TvqBaseCustomizeTableForm(TTAF230Rule::Describe(), parent)
{
    setObjectName(QStringLiteral("TAF230Form"));
    setWindowTitle(QStringLiteral("报表列"));
    MasterEdit(field("ReportColumnNm"), QStringLiteral("列名称:"))->setObjectName(QStringLiteral("wwDBEdit5"));
    QWidget* number = MasterEdit(field("ReportColumnNo"), QStringLiteral("列编码:"));
    number->setObjectName(QStringLiteral("wwDBEdit1"));
    number->setVisible(false);
    if (QWidget* label = MasterLabel(field("ReportColumnNo"))) label->setVisible(false);
    auto* parentRow = new QWidget(this);
    auto* row = new QHBoxLayout(parentRow);
    ComboxParentName = new QLineEdit(AllGroups, parentRow);
    ComboxParentName->setObjectName(QStringLiteral("ComboxParentName"));
    ComboxParentName->setReadOnly(true);
    auto* choose = new QPushButton(QStringLiteral("..."), parentRow);
    choose->setObjectName(QStringLiteral("btnParentName"));
    row->addWidget(ComboxParentName);
    row->addWidget(choose);
    parentRow->setVisible(false);
    connect(choose, &QPushButton::clicked, this, [this] {
        if (!chooseParent) return;
        // The root's "-1" becomes an empty ID, the form's one way of saying "no group". A
        // cancelled choice leaves the present parent as it was.
        if (const std::optional<QString> chosen = chooseParent(m_nodes)) ChooseParent(*chosen == u"-1" ? QString() : *chosen);
    });
    // The default choice: the header groups as a tree under "<全  部>", a double click confirms.
    chooseParent = [this](const std::vector<HeaderNode>& nodes) -> std::optional<QString> {
        TvqBaseCustDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("上级列  选择窗"));
        dialog.resize(250, 450);
        auto* tree = new QTreeWidget(dialog.ClientArea());
        tree->setObjectName(QStringLiteral("TreeParent"));
        tree->setHeaderHidden(true);
        (new QVBoxLayout(dialog.ClientArea()))->addWidget(tree);
        QHash<QString, QTreeWidgetItem*> items;
        auto* root = new QTreeWidgetItem(tree, {AllGroups});
        root->setData(0, Qt::UserRole, QStringLiteral("-1"));
        items.insert(QStringLiteral("-1"), root);
        for (const HeaderNode& n : nodes) {
            // BuildHeaderTree lists a parent before its children, so the parent's item is already
            // in the hash; a pid of "-1" finds the root.
            auto* item = new QTreeWidgetItem(items.value(n.pid, root), {n.name});
            item->setData(0, Qt::UserRole, n.id);
            items.insert(n.id, item);
        }
        tree->expandAll();
        QPushButton* ok = dialog.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
        connect(ok, &QPushButton::clicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
        connect(tree, &QTreeWidget::itemDoubleClicked, &dialog, [&dialog] { dialog.setModalResult(mrOk); });
        // Closing the dialog otherwise, or confirming with no current item, counts as cancelled,
        // which differs from choosing the root.
        if (dialog.ShowModal() != mrOk || !tree->currentItem()) return std::nullopt;
        return tree->currentItem()->data(0, Qt::UserRole).toString();
    };
    // Deletes do not pass through AfterBillSaved, so the listener is told here, once Delete has
    // returned.
    Action(QStringLiteral("actDelete"))->OnExecute = [this](TAction*) {
        Delete();
        if (OnColumnsChanged) OnColumnsChanged();
    };
}

// The rule gets the addresses of this form's datasets and works on the very record being edited,
// so it must not be used after the form is gone.
std::unique_ptr<TRule> TTAF230Form::CreateRule() { return std::make_unique<TTAF230Rule>(DataModule()->DBConn, &datasetMaster, &datasetResult); }

// Node IDs are numbered afresh on each load, so an ID from an earlier tree may name another group
// afterwards. InitNewRecord and FormEditBefore therefore choose the parent again right after
// loading.
void TTAF230Form::LoadHeaderTree(const QString& reportNo)
{
    ReportNo = reportNo;
    QStringList names;
    // The order decides the node numbers and which parent a repeated title gets; ID settles equal
    // ListSn values.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportColumnNm FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ID"),
                                {{field("R"), Variant(reportNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) names << rows->Fields(0).AsString();
    m_nodes = BuildHeaderTree(names);
}

const HeaderNode* TTAF230Form::node(const QString& id) const
{
    for (const HeaderNode& n : m_nodes)
        if (n.id == id) return &n;
    return nullptr;
}

// BuildHeaderTree makes one node per title, so the first match is the only one.
const HeaderNode* TTAF230Form::nodeTitled(const QString& title) const
{
    for (const HeaderNode& n : m_nodes)
        if (n.name == title) return &n;
    return nullptr;
}

// An ID that is not in the tree is treated like an empty one: no parent, and the box shows the
// caption for all groups.
void TTAF230Form::ChooseParent(const QString& nodeId)
{
    const HeaderNode* n = node(nodeId);
    m_parentId = n ? n->id : QString();
    ComboxParentName->setText(n ? n->name : AllGroups);
}

void TTAF230Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The new record takes its report from ReportNo, which LoadHeaderTree must have set before the
    // record is started.
    datasetMaster.FieldByName(field("AscrReportNo")).SetValue(Variant(ReportNo));
    LoadHeaderTree(ReportNo);
    ChooseParent(QString());
}

bool TTAF230Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    LoadHeaderTree(ReportNo);
    // The dialog shows the column's own title; its group is the part before it.
    const QStringList parts = datasetMaster.FieldByName(field("ReportColumnNm")).AsString().split(u'|');
    // For "A|B|C" the parent is the node titled B, the last title but one, and the field will show
    // C. A name without a bar has no parent.
    const HeaderNode* parent = parts.size() >= 2 ? nodeTitled(parts[parts.size() - 2]) : nullptr;
    ChooseParent(parent ? parent->id : QString());
    if (parts.size() >= 2 && !parent) ComboxParentName->setText(parts[parts.size() - 2]);
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // split returns at least one part even for an empty name, so last() is valid. The dataset must
    // be in an edit state before the field is set, hence the Edit above.
    datasetMaster.FieldByName(field("ReportColumnNm")).SetValue(Variant(parts.last()));
    return true;
}

bool TTAF230Form::CheckBeforePost()
{
    if (!TvqBaseCustomizeTableForm::CheckBeforePost()) return false;
    const HeaderNode* parent = node(m_parentId);
    // The rule needs the group's bare title, not its path, because placeColumn compares it with
    // single titles. It is set on each save, also to empty, so that no group remains from the save
    // before.
    if (auto* rule = dynamic_cast<TTAF230Rule*>(GetRule())) rule->ParentGroupName = parent ? parent->name : QString();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    TField& name = datasetMaster.FieldByName(field("ReportColumnNm"));
    const QString title = name.AsString().trimmed();
    // An empty title stays empty, so that the save's required-field check names it.
    name.SetValue(Variant(title.isEmpty() ? QString() : ComposeColumnName(parent ? parent->namePath : QString(), title)));
    return true;
}

void TTAF230Form::AfterBillSaved()
{
    // The base class finishes its own work first, so listeners that reload the columns run after
    // it.
    TvqBaseCustomizeTableForm::AfterBillSaved();
    if (OnColumnsChanged) OnColumnsChanged();
}

} // namespace orvia::modules::budget
