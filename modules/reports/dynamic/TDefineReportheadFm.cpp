/*
 * Edits a report's header fields as a tree in memory and saves them as one text. m_tree holds the
 * edited state, KindTreeView is rebuilt from it after a change, and m_kept is the text that Cancel
 * parses back. A node is addressed by its path of child indexes from the root, which fits both
 * trees because the view is built in the order of m_tree. Adding and renaming run through edit,
 * which asks for the name, applies it and selects the node at the path it gets back.
 */
#include "modules/reports/dynamic/TDefineReportheadFm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::dynamic {

namespace {

const QString TipCaption = QStringLiteral("提示");

// The popup "字段编辑窗": a name without brackets (and not blank), or nothing when cancelled.
std::optional<QString> askNameInPopup(QWidget* owner, const QString& current)
{
    TvqDialog popup(owner);
    popup.setObjectName(QStringLiteral("NamePopup"));
    popup.setWindowTitle(QStringLiteral("字段编辑窗"));
    popup.resize(320, 140);
    auto* form = new QFormLayout(popup.ClientArea());
    auto* name = new QLineEdit(current, popup.ClientArea());
    name->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("字段名称:"), name);
    QPushButton* ok = popup.AddButton(QStringLiteral("BitBtn12"), QStringLiteral("确定"));
    QObject::connect(ok, &QPushButton::clicked, &popup, [&] {
        // The name is checked while the popup is still open, so a refused entry stays in the field
        // to be corrected.
        if (const auto refused = THeaderFieldTree::NameRefused(name->text())) {
            messageBox(&popup, *refused, TipCaption, MB_OK | MB_ICONINFORMATION);
            return;
        }
        popup.setModalResult(mrOk);
    });
    QObject::connect(popup.btnCancel(), &QPushButton::clicked, &popup, [&] { popup.setModalResult(mrCancel); });
    name->setFocus();
    if (popup.ShowModal() != mrOk)
        return std::nullopt;
    return name->text();
}

} // namespace

TDefineReportheadFm::TDefineReportheadFm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("DefineReportheadFm"));
    setWindowTitle(QStringLiteral("自定义字段设置"));
    auto* area = new QVBoxLayout(ClientArea());
    KindTreeView = new QTreeWidget(ClientArea());
    KindTreeView->setObjectName(QStringLiteral("KindTreeView"));
    KindTreeView->setHeaderHidden(true);
    KindTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    area->addWidget(KindTreeView);

    m_actions = std::make_unique<TActionList>(this, QStringLiteral("ActionList1"));
    ActNewRootNode = m_actions->addAction(QStringLiteral("ActNewRootNode"), QStringLiteral("新增根节点"));
    ActAppen = m_actions->addAction(QStringLiteral("ActAppen"), QStringLiteral("新增子节点"));
    ActEditNode = m_actions->addAction(QStringLiteral("ActEditNode"), QStringLiteral("修改节点"));
    ActDeleteNode = m_actions->addAction(QStringLiteral("ActDeleteNode"), QStringLiteral("删除节点"));
    ActNewRootNode->OnExecute = [this](TAction*) { NewRootNode(); };
    ActAppen->OnExecute = [this](TAction*) { NewChildNode(); };
    ActEditNode->OnExecute = [this](TAction*) { EditNode(); };
    ActDeleteNode->OnExecute = [this](TAction*) { DeleteNode(); };
    // These three work on the selected node and are disabled without one; a new root needs no
    // selection and stays enabled.
    for (TAction* a : {ActAppen, ActEditNode, ActDeleteNode})
        a->OnUpdate = [this](TAction* self) { self->setEnabled(KindTreeView->currentItem() != nullptr); };
    connect(KindTreeView, &QTreeWidget::currentItemChanged, this, [this] { m_actions->UpdateActions(); });
    connect(KindTreeView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The node under the mouse becomes the current one first, so the menu acts on what was
        // clicked. A click beside the nodes keeps the former selection.
        if (QTreeWidgetItem* item = KindTreeView->itemAt(at)) KindTreeView->setCurrentItem(item);
        QMenu menu(this);
        menu.addActions({ActNewRootNode, ActAppen, ActEditNode, ActDeleteNode});
        menu.exec(KindTreeView->viewport()->mapToGlobal(at));
    });

    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { SaveHeader(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { CancelEdits(); });
    AskName = [this](const QString& current) { return askNameInPopup(this, current); };
}

// The header only declares TActionList, and destroying the unique_ptr needs the complete type, so
// the destructor has to be defined here.
TDefineReportheadFm::~TDefineReportheadFm() = default;

void TDefineReportheadFm::LoadHeader(const QString& reportNo, const QString& fieldNameList)
{
    // The same report number keeps the tree being edited even when another field list is passed
    // in. An empty number is not held to be the same report, so it loads each time.
    if (!m_reportNo.isEmpty() && reportNo == m_reportNo)
        return;
    m_reportNo = reportNo;
    m_kept = fieldNameList.trimmed();
    m_tree = THeaderFieldTree::Parse(m_kept);
    buildTree({0});
}

THeaderFieldTree::Path TDefineReportheadFm::selectedPath() const
{
    THeaderFieldTree::Path path;
    // Climbs from the current node to its root and puts each index in front: the second child of
    // the first root gives {0, 1}. Without a selection the path stays empty, which the callers
    // take as nothing to do.
    for (QTreeWidgetItem* item = KindTreeView->currentItem(); item; item = item->parent())
        path.insert(path.begin(), item->parent() ? item->parent()->indexOfChild(item) : KindTreeView->indexOfTopLevelItem(item));
    return path;
}

void TDefineReportheadFm::buildTree(const THeaderFieldTree::Path& select)
{
    KindTreeView->clear();
    // A std::function rather than auto, because the lambda calls itself for the children.
    const std::function<void(const THeaderFieldTree::Node&, QTreeWidgetItem*)> add = [&](const THeaderFieldTree::Node& node,
                                                                                           QTreeWidgetItem* parent) {
        auto* item = parent ? new QTreeWidgetItem(parent, {node.Name}) : new QTreeWidgetItem(KindTreeView, {node.Name});
        for (const auto& child : node.Children)
            add(child, item);
    };
    for (const auto& root : m_tree.Roots())
        add(root, nullptr);
    QTreeWidgetItem* at = nullptr;
    // Follows the path as far as nodes exist: {0, 3} below a root with two children selects the
    // root. In an empty tree nothing is selected.
    for (const int i : select) {
        QTreeWidgetItem* next = at ? at->child(i) : KindTreeView->topLevelItem(i);
        if (!next) break;
        at = next;
    }
    if (KindTreeView->topLevelItem(0)) KindTreeView->topLevelItem(0)->setExpanded(true);
    KindTreeView->expandAll();
    KindTreeView->setCurrentItem(at);
    // Called here as well because a rebuild that ends without a node need not report a change of
    // the current item.
    m_actions->UpdateActions();
}

bool TDefineReportheadFm::checkNoReportData()
{
    // COUNT answers one row even when nothing matches, so the first field can be read without
    // testing for an end.
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TAC070 WHERE ReportTemplateNo = :R"),
                                {{QStringLiteral("R"), Variant(m_reportNo)}});
    if (rows->Fields(0).AsInteger() == 0)
        return true;
    messageBox(this, QStringLiteral("该报表已存在报表数据，不能再进行此操作。"), TipCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

// Shared by adding and renaming: `apply` changes m_tree and returns the path to select. If it
// raises an Exception, buildTree has not run yet, so the view still shows the former tree and the
// user sees the reason.
void TDefineReportheadFm::edit(const std::function<THeaderFieldTree::Path(const QString&)>& apply, const QString& current)
{
    if (!AskName) return;
    const std::optional<QString> name = AskName(current);
    if (!name) return;
    try {
        buildTree(apply(*name));
    } catch (const Exception& e) {
        messageBox(this, e.message(), TipCaption, MB_OK | MB_ICONINFORMATION);
    }
}

void TDefineReportheadFm::NewRootNode()
{
    if (!checkNoReportData()) return;
    edit([this](const QString& name) { return m_tree.AddRoot(name); }, QString());
}

void TDefineReportheadFm::NewChildNode()
{
    // The path is read before the name is asked and captured by value, so the new node goes below
    // the node selected when the command started.
    const THeaderFieldTree::Path parent = selectedPath();
    if (parent.empty() || !checkNoReportData()) return;
    edit([this, parent](const QString& name) { return m_tree.AddChild(parent, name); }, QString());
}

void TDefineReportheadFm::EditNode()
{
    const THeaderFieldTree::Path path = selectedPath();
    const THeaderFieldTree::Node* node = m_tree.At(path);
    if (!node) return;
    // A rename leaves the columns as they are and so skips the check for report data. The node
    // keeps its place, which is why the same path is returned for the selection.
    edit(
        [this, path](const QString& name) {
            m_tree.Rename(path, name);
            return path;
        },
        node->Name);
}

void TDefineReportheadFm::DeleteNode()
{
    const THeaderFieldTree::Path path = selectedPath();
    if (path.empty() || !checkNoReportData()) return;
    m_tree.Remove(path);
    // The removed node's path no longer stands for it, so the selection goes to the first root, if
    // one is left.
    buildTree({0});
}

void TDefineReportheadFm::SaveHeader()
{
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("DynamicReportHeader;1"),
                             {{QStringLiteral("@ReportNo"), Variant(m_reportNo)}, {QStringLiteral("@FieldNameList"), Variant(m_tree.Text())}});
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        messageBox(this, own ? own->message() : QString::fromUtf8(e.what()), TipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Kept only once the server has accepted the tree; from then on Cancel returns to this state
    // and not to the one first loaded.
    m_kept = m_tree.Text();
    setModalResult(mrOk);
}

void TDefineReportheadFm::CancelEdits()
{
    // The edits have to be undone here: LoadHeader skips a report number it already holds, so
    // cancelled edits would show again the next time the dialog opens for the same report.
    m_tree = THeaderFieldTree::Parse(m_kept);
    buildTree({0});
    setModalResult(mrCancel);
}

} // namespace orvia::modules::dynamic
