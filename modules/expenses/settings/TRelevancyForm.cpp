/*
 * Lets a user link items to one owner record through two lists, candidates on one side and linked
 * items on the other. The base dialog reads both lists, tracks unsaved moves as a set of keys, and
 * on confirming writes the difference from the stored links inside one operation. SetRelation has
 * to name the link table, its fields and the owner before LoadRelation reads anything. Three
 * specialised dialogs reuse this path: one picks leaf expense classes from a tree, one links bill
 * types and can create a new one, and one gives several employees the same subjects.
 */
#include "modules/expenses/settings/TRelevancyForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

namespace orvia::modules::expenses::settings {

namespace {

// Builds either list with the same behaviour. Editing is switched off because the cell texts are
// data here: column 0 is the item key that LinkedKeys and move read back.
QTreeWidget* itemList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

} // namespace

// Builds the window only; no rows are read until LoadRelation is called. The object and handle
// numbers are kept for the operation that Confirm opens. ItemSource is a default that the
// subclasses in this file replace, and it must be a complete SELECT, since the queries wrap it in
// parentheses as a derived table.
TRelevancyForm::TRelevancyForm(TADOConnection& connection, int objectNo, int handleNo, QWidget* parent)
    : TvqDialog(parent), m_connection(connection), m_objectNo(objectNo), m_handleNo(handleNo)
{
    setObjectName(QStringLiteral("TRelevancyForm"));
    setWindowTitle(QStringLiteral("预算种类与预算科目关联表"));
    LabelCaption()->setText(windowTitle());
    ItemSource = QStringLiteral("select * from TAC001 where stopusestate= 1");
    auto* grid = new QGridLayout(ClientArea());
    m_candidatePanel = new QWidget(ClientArea());
    auto* left = new QVBoxLayout(m_candidatePanel);
    left->setContentsMargins(0, 0, 0, 0);
    m_candidateTitle = new QLabel(m_candidatePanel);
    m_candidates = itemList(m_candidatePanel, "ListView1");
    left->addWidget(m_candidateTitle);
    left->addWidget(m_candidates);
    auto* buttons = m_buttonColumn = new QVBoxLayout;
    // The order is fixed: the connections below go by index, the object names run from Button1 to
    // Button4 in this order, and the expense class dialog hides the first two as the ones that
    // move to the right.
    const char* captions[] = {">", ">>", "<", "<<"};
    for (int i = 0; i < 4; ++i) {
        m_moves[i] = new QPushButton(QString::fromLatin1(captions[i]), ClientArea());
        m_moves[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        buttons->addWidget(m_moves[i]);
    }
    connect(m_moves[0], &QPushButton::clicked, this, [this] { MoveRight(false); });
    connect(m_moves[1], &QPushButton::clicked, this, [this] { MoveRight(true); });
    connect(m_moves[2], &QPushButton::clicked, this, [this] { MoveLeft(false); });
    connect(m_moves[3], &QPushButton::clicked, this, [this] { MoveLeft(true); });
    connect(m_candidates, &QTreeWidget::itemDoubleClicked, this, [this] { MoveRight(false); });
    auto* right = new QVBoxLayout;
    m_linkedTitle = new QLabel(ClientArea());
    m_linked = itemList(ClientArea(), "ListView2");
    connect(m_linked, &QTreeWidget::itemDoubleClicked, this, [this] { MoveLeft(false); });
    right->addWidget(m_linkedTitle);
    right->addWidget(m_linked);
    grid->addWidget(m_candidatePanel, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addLayout(right, 0, 2);
    // Has to come after both titles and both lists exist, because SetCaptions writes to all four.
    SetCaptions(QStringLiteral("待关联的预算科目"), QStringLiteral("已关联的预算科目"),
                {QStringLiteral("预算科目编码"), QStringLiteral("预算科目简称"), QStringLiteral("预算科目名称")});
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    ok->setDefault(true);
    // Confirm reports a failed write by throwing, so the message is shown here and the dialog
    // stays open. A plain false return also leaves it open, without a message from this handler.
    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            Confirm();
        } catch (const Exception& e) {
            MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    resize(640, 420);
}

// The three headers stand over key, code and name, in the order addItem fills the columns.
void TRelevancyForm::SetCaptions(const QString& candidates, const QString& linked, const QStringList& columns)
{
    m_candidateTitle->setText(candidates);
    m_linkedTitle->setText(linked);
    for (QTreeWidget* list : {m_candidates, m_linked}) list->setHeaderLabels(columns);
}

// Stores how items and owner are joined; nothing is read yet. The item key field must carry the
// same name in ItemSource and in the link table, because the queries use it on both sides. Linked
// rows are looked up in the link table itself, as m_linkSource is set to it.
void TRelevancyForm::SetRelation(const QString& linkTable, const QString& ownerKeyField, const QString& itemKeyField, const QString& itemCodeField,
                                 const QString& itemNameField, const QString& ownerValue)
{
    m_linkTable = linkTable;
    m_ownerKey = ownerKeyField;
    m_itemKey = itemKeyField;
    m_itemCode = itemCodeField;
    m_itemName = itemNameField;
    m_owner = ownerValue;
    m_linkSource = linkTable;
}

// The new row belongs to the list it is constructed with, so it needs no other owner. The texts go
// in through the constructor, which means they are already set when the list announces the
// inserted row.
void TRelevancyForm::addItem(QTreeWidget& list, const QString& key, const QString& code, const QString& name)
{
    new QTreeWidgetItem(&list, QStringList{key, code, name});
}

// Fills one list from ItemSource. The same statement serves both: with linked true it keeps the
// items whose key is IN the owner's links, otherwise NOT IN. The filter follows an AND, so
// GetLinkedFilter and GetCandidateFilter have to return a complete condition, not an empty text.
// Only the owner is bound as a parameter; names, source and filter become part of the statement.
void TRelevancyForm::fill(QTreeWidget& list, bool linked)
{
    list.clear();
    const QString text = QStringLiteral("SELECT %1, %2, %3 FROM (%4) AS RelevancyTable WHERE %1 %5 IN (SELECT %1 FROM %6 WHERE %7 = :Owner) AND %8 "
                                        "ORDER BY %2, %1")
                             .arg(m_itemKey, m_itemCode, m_itemName, ItemSource, linked ? QString() : QStringLiteral("NOT"), m_linkSource, m_ownerKey,
                                  linked ? GetLinkedFilter() : GetCandidateFilter());
    auto rows = bills::openRows(m_connection, text, {{QStringLiteral("Owner"), Variant(m_owner)}});
    for (rows->First(); !rows->Eof(); rows->Next())
        addItem(list, rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed());
}

// Reads both lists and the stored links again and drops any unsaved moves, since m_current is
// reset to m_stored. With a blank owner it returns at once and leaves lists and sets as they were.
void TRelevancyForm::LoadRelation()
{
    if (m_owner.trimmed().isEmpty()) return;
    ClientArea()->setEnabled(false);
    fill(*m_linked, true);
    fill(*m_candidates, false);
    m_stored.clear();
    // Read straight from the link table, without ItemSource or a filter. m_stored can therefore
    // hold keys that the linked list does not show, for instance a link to an item that has since
    // been stopped. Confirm relies on this to leave such links alone.
    auto links = bills::openRows(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Owner").arg(m_itemKey, m_linkTable, m_ownerKey),
                                 {{QStringLiteral("Owner"), Variant(m_owner)}});
    for (links->First(); !links->Eof(); links->Next()) m_stored.insert(links->Fields(0).AsString().trimmed());
    m_current = m_stored;
    ClientArea()->setEnabled(true);
}

// Reads the candidates again without losing unsaved moves. The links are not consulted in SQL;
// instead each key is checked against m_current. An item just moved to the right stays out of the
// candidates, one just moved back appears among them, and the linked list is not touched.
void TRelevancyForm::RefillCandidates()
{
    m_candidates->clear();
    const QString text = QStringLiteral("SELECT %1, %2, %3 FROM (%4) AS RelevancyTable WHERE %5 ORDER BY %2, %1")
                             .arg(m_itemKey, m_itemCode, m_itemName, ItemSource, GetCandidateFilter());
    auto rows = bills::openRows(m_connection, text, {});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString key = rows->Fields(0).AsString().trimmed();
        if (!m_current.contains(key)) addItem(*m_candidates, key, rows->Fields(1).AsString().trimmed(), rows->Fields(2).AsString().trimmed());
    }
}

void TRelevancyForm::AddLink(const QString& itemKey) { m_current.insert(itemKey); }

void TRelevancyForm::RemoveLink(const QString& itemKey) { m_current.remove(itemKey); }

// Gives the keys in the order shown. Links whose items were not loaded into the list are missing
// here, although m_current still holds them.
QStringList TRelevancyForm::LinkedKeys() const
{
    QStringList keys;
    for (int i = 0; i < m_linked->topLevelItemCount(); ++i) keys << m_linked->topLevelItem(i)->text(0);
    return keys;
}

// Moves the selected rows, or all after selectAll, and keeps m_current in step with the lists. The
// selection is copied into its own list first, because deleting rows changes the selection during
// the loop. Nothing reaches the database before Confirm.
void TRelevancyForm::move(QTreeWidget& from, QTreeWidget& to, bool all, bool adding)
{
    if (all) from.selectAll();
    const QList<QTreeWidgetItem*> chosen = from.selectedItems();
    if (chosen.isEmpty()) return;
    ClientArea()->setEnabled(false);
    for (QTreeWidgetItem* item : chosen) {
        addItem(to, item->text(0), item->text(1), item->text(2));
        if (adding) AddLink(item->text(0));
        else RemoveLink(item->text(0));
        // Deleting the item also takes it out of its list. It has to come last, as the new row and
        // the key set are both filled from its texts.
        delete item;
    }
    ClientArea()->setEnabled(true);
}

void TRelevancyForm::MoveRight(bool all) { move(*m_candidates, *m_linked, all, true); }

void TRelevancyForm::MoveLeft(bool all) { move(*m_linked, *m_candidates, all, false); }

// Writes only the differences: one DELETE for each removed key, then one INSERT for each added
// key. Rows that remain linked are not touched, so other columns in them keep their values. It
// runs inside the operation opened by Confirm.
void TRelevancyForm::WriteLinks(const QSet<QString>& removed, const QSet<QString>& added)
{
    const Variant owner(m_owner);
    for (const QString& key : removed)
        bills::execute(m_connection, QStringLiteral("DELETE FROM %1 WHERE %2 = :Owner AND %3 = :Item").arg(m_linkTable, m_ownerKey, m_itemKey),
                       {{QStringLiteral("Owner"), owner}, {QStringLiteral("Item"), Variant(key)}});
    QStringList keys(added.begin(), added.end());
    // A QSet has no dependable order; sorting makes the inserts run in the same order for the same
    // choice.
    keys.sort();
    for (const QString& key : keys)
        bills::execute(m_connection, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:Owner, :Item)").arg(m_linkTable, m_ownerKey, m_itemKey),
                       {{QStringLiteral("Owner"), owner}, {QStringLiteral("Item"), Variant(key)}});
}

// Saves the moves and closes the dialog with mrOk. If both lists are empty there is nothing to
// relate, so it returns false, writes nothing and leaves the dialog open. On a database error it
// reloads the stored state and throws FailureText in place of the original message.
bool TRelevancyForm::Confirm()
{
    if (m_linked->topLevelItemCount() == 0 && m_candidates->topLevelItemCount() == 0) return false;
    ClientArea()->setEnabled(false);
    try {
        // Every change of the confirm, or none, under the owning form's operation.
        TOperationScope tx(m_connection, TOperation::OfObject(m_objectNo, m_handleNo));
        const QStringList linked = LinkedKeys();
        // Removed keys come from m_current, added ones from the visible list. Say A, B and X are
        // stored and X is stopped, so only A and B are shown. Moving B out and C in makes
        // m_current {A, X, C} and the list {A, C}. Removed is then {B} and added is {C}, and the
        // hidden link X survives. Comparing the list with m_stored for removals would delete X as
        // well.
        WriteLinks(m_stored - m_current, QSet<QString>(linked.begin(), linked.end()) - m_stored);
        tx.commit();
    } catch (const Exception&) {
        // The operation scope has already been left when the handler runs, so this reads what is
        // really stored and the user's unsaved moves are lost. LoadRelation returns early for a
        // blank owner, so the area is enabled again separately below.
        LoadRelation();
        ClientArea()->setEnabled(true);
        throw Exception(FailureText);
    }
    ClientArea()->setEnabled(true);
    setModalResult(mrOk);
    return true;
}

// ---- the classes of a subject -------------------------------------------------------------

TTAC001ChargeClsNoRelevancyForm::TTAC001ChargeClsNoRelevancyForm(TADOConnection& connection, int objectNo, QWidget* parent)
    : TRelevancyForm(connection, objectNo, 203, parent)
{
    setObjectName(QStringLiteral("TTAC001ChargeClsNoRelevancyForm"));
    setWindowTitle(QStringLiteral("费用科目关联费用分类"));
    LabelCaption()->setText(windowTitle());
    // The leaf classes in use.
    ItemSource = QStringLiteral("SELECT * FROM TAC021 T WHERE T.StopUseState = 1 AND NOT EXISTS (SELECT 1 FROM TAC021 C WHERE C.ParentClsNo = T.ChargeClsNo)");
    SetCaptions(QStringLiteral("待关联的费用分类"), QStringLiteral("已关联的费用分类"),
                {QStringLiteral("费用分类编码"), QStringLiteral("费用分类简称"), QStringLiteral("费用分类名称")});
    // The classes in use as a tree stand in place of the candidate list; ">" links the chosen leaf.
    Candidates()->hide();
    for (int i = 0; i < 2; ++i) MoveButton(i)->hide();
    m_tree = new QTreeWidget(CandidatePanel());
    m_tree->setObjectName(QStringLiteral("dxDBTreeView1"));
    m_tree->setHeaderLabel(QStringLiteral("请选择待关联的末级费用分类"));
    CandidatePanel()->layout()->addWidget(m_tree);
    auto* select = new QPushButton(QStringLiteral(">"), ClientArea());
    select->setObjectName(QStringLiteral("Select"));
    ButtonColumn()->insertWidget(0, select);
    // The tree shows only the class name, so the number is taken from the item's user data.
    // Without a current item nothing happens.
    const auto chosen = [this] {
        if (QTreeWidgetItem* item = m_tree->currentItem()) SelectClass(item->data(0, Qt::UserRole).toString());
    };
    connect(select, &QPushButton::clicked, this, chosen);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, chosen);
}

// Loads the lists as the base does, then builds the class tree anew. Rows arrive ordered by NoPath
// so that a parent is already in the hash when its children look it up. A class whose parent is
// not found, because it is a top class or its parent is stopped, becomes a root.
void TTAC001ChargeClsNoRelevancyForm::LoadRelation()
{
    TRelevancyForm::LoadRelation();
    m_tree->clear();
    auto rows = bills::openRows(Connection(), QStringLiteral("SELECT ChargeClsNo, ChargeClsName, ParentClsNo FROM TAC021 WHERE StopUseState = 1 ORDER BY NoPath"));
    QHash<QString, QTreeWidgetItem*> items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), parent = rows->Fields(2).AsString().trimmed();
        QTreeWidgetItem* above = items.value(parent);
        auto* item = above ? new QTreeWidgetItem(above, QStringList{rows->Fields(1).AsString().trimmed()})
                           : new QTreeWidgetItem(m_tree, QStringList{rows->Fields(1).AsString().trimmed()});
        item->setData(0, Qt::UserRole, no);
        items.insert(no, item);
    }
    m_tree->expandAll();
}

// Links one leaf class and keeps its choice in m_current like an ordinary move. An empty number, a
// class with children or one that is already linked changes nothing. Children count whether they
// are in use or not, so a class whose children are all stopped is still no leaf, even though the
// tree shows it without any.
void TTAC001ChargeClsNoRelevancyForm::SelectClass(const QString& classNo)
{
    if (classNo.isEmpty()) return;
    auto cls = bills::openRows(Connection(),
                               QStringLiteral("SELECT ChargeClsNo, ChargeClsCode, ChargeClsName, NoPath FROM TAC021 T WHERE ChargeClsNo = :No AND NOT EXISTS "
                                              "(SELECT 1 FROM TAC021 C WHERE C.ParentClsNo = T.ChargeClsNo)"),
                               {{QStringLiteral("No"), Variant(classNo)}});
    // Only a leaf class is linked.
    if (cls->IsEmpty()) return;
    // The top class is the first part of the path after the leading slash: "/12/34/56/" split at
    // the slashes gives an empty part 0 and "12" as part 1.
    const auto topOf = [this](const QString& no) {
        auto path = bills::openRows(Connection(), QStringLiteral("SELECT NoPath FROM TAC021 WHERE ChargeClsNo = :No"), {{QStringLiteral("No"), Variant(no)}});
        return path->IsEmpty() ? QString() : path->Fields(0).AsString().section(u'/', 1, 1);
    };
    const QString top = cls->Fields(3).AsString().section(u'/', 1, 1);
    ClientArea()->setEnabled(false);
    QTreeWidget& linked = *Linked();
    for (int i = 0; i < linked.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = linked.topLevelItem(i);
        if (item->text(0) == classNo) {
            ClientArea()->setEnabled(true);
            return;
        }
        // One leaf under each top class: the new one takes the old one's place.
        if (topOf(item->text(0)) == top) {
            // The key is read before the item is deleted. The loop must stop after that, since the
            // row indexes have shifted and the item pointer is no longer valid.
            RemoveLink(item->text(0));
            delete item;
            break;
        }
    }
    addItem(linked, cls->Fields(0).AsString().trimmed(), cls->Fields(1).AsString().trimmed(), cls->Fields(2).AsString().trimmed());
    AddLink(classNo);
    ClientArea()->setEnabled(true);
}

// ---- the bill types of a subject ----------------------------------------------------------

TVQReleBillMutiSelFrom::TVQReleBillMutiSelFrom(TADOConnection& connection, int objectNo, const QString& subjectNo, QWidget* parent)
    : TRelevancyForm(connection, objectNo, 203, parent)
{
    setObjectName(QStringLiteral("TVQReleBillMutiSelFrom"));
    setWindowTitle(QStringLiteral("关联票据类型"));
    LabelCaption()->setText(windowTitle());
    ItemSource = QStringLiteral("SELECT * FROM TAC004 WHERE StopUseState = 1");
    SetCaptions(QStringLiteral("待选票据类型"), QStringLiteral("已选票据类型"), {QStringLiteral("票据类型编码"), QStringLiteral("票据类型助记码"), QStringLiteral("票据类型名称")});
    SetRelation(QStringLiteral("TAC007"), QStringLiteral("ChargeSubjectNo"), QStringLiteral("BillTypeNo"), QStringLiteral("BillTypeCode"),
                QStringLiteral("BillTypeName"), subjectNo);
    auto* add = new QPushButton(QStringLiteral("新增"), ClientArea());
    add->setObjectName(QStringLiteral("AddBillType"));
    add->setToolTip(QStringLiteral("新增"));
    ButtonColumn()->addWidget(add);
    connect(add, &QPushButton::clicked, this, [this] { AddBillType(); });
}

// Opens the bill type form for a new record and then refreshes the candidates, whether the record
// was saved or cancelled. Without a data module it does nothing.
void TVQReleBillMutiSelFrom::AddBillType()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    {
        // The guard restores the cursor when the block ends, also if opening the form throws. The
        // block closes before the candidates are read again.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Off screen, the form starts a new record in its own dialog and returns once it is saved or cancelled.
        std::unique_ptr<QWidget> form(OpenObjectFormByCode(*dm, QStringLiteral("TAC004"), OpenInDialogOnly));
        if (form) form->close();
    }
    // LoadRelation would throw away the moves made so far; this keeps them and only brings in the
    // new type.
    RefillCandidates();
}

// Requires at least one linked type. WriteLinks depends on it: with no keys its NOT IN list would
// be empty, which is not valid SQL.
bool TVQReleBillMutiSelFrom::Confirm()
{
    if (LinkedKeys().isEmpty()) {
        MessageBox(this, GetPhrase(8201), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TRelevancyForm::Confirm();
}

// Ignores the removed set and deletes whatever is not in the visible list, so links to stopped
// types go too, unlike in the base dialog. Types that stay keep their row with its PayoutType and
// ContlMark; only newly added ones are inserted with '0' and 1.
void TVQReleBillMutiSelFrom::WriteLinks(const QSet<QString>&, const QSet<QString>& added)
{
    const QStringList chosen = LinkedKeys();
    bills::SqlArgs args{{QStringLiteral("Subject"), Variant(Owner())}};
    QStringList marks;
    for (const QString& type : chosen) {
        // The name is numbered by the marks present before the append, and mid(1) drops the colon
        // for the argument. Types 3 and 7 give "NOT IN (:T0,:T1)" with arguments T0 = 3 and T1 =
        // 7.
        marks << QStringLiteral(":T%1").arg(marks.size());
        args.emplace_back(marks.last().mid(1), Variant(type));
    }
    // Every link but the chosen ones, those to stopped types among them, in one statement.
    bills::execute(Connection(), QStringLiteral("DELETE FROM TAC007 WHERE ChargeSubjectNo = :Subject AND BillTypeNo NOT IN (%1)").arg(marks.join(u',')), args);
    QStringList types(added.begin(), added.end());
    types.sort();
    for (const QString& type : types)
        bills::execute(Connection(),
                       QStringLiteral("INSERT INTO TAC007 (ChargeSubjectNo, BillTypeNo, PayoutType, ContlMark) VALUES (:Subject, :Type, '0', 1)"),
                       {{QStringLiteral("Subject"), Variant(Owner())}, {QStringLiteral("Type"), Variant(type)}});
}

// ---- the claimable subjects of employees --------------------------------------------------

TTAC001_1RelateExForm::TTAC001_1RelateExForm(TADOConnection& connection, int objectNo, QWidget* parent)
    : TRelevancyForm(connection, objectNo, 203, parent)
{
    setObjectName(QStringLiteral("TTAC001_1RelateExForm"));
    setWindowTitle(QStringLiteral("费用科目/员工关联表"));
    LabelCaption()->setText(windowTitle());
    FailureText = QStringLiteral("设置失败!");
    // The leaf subjects in use.
    ItemSource = QStringLiteral("SELECT * FROM TAC001 T WHERE T.StopUseState = 1 AND NOT EXISTS (SELECT 1 FROM TAC001 C WHERE C.ParentNo = T.ChargeSubjectNo)");
    SetCaptions(QStringLiteral("待选科目"), QStringLiteral("可报科目"), {QStringLiteral("支出科目编码"), QStringLiteral("助记码"), QStringLiteral("支出科目名称")});
    m_names = new QLineEdit(ClientArea());
    m_names->setObjectName(QStringLiteral("EmpNmList"));
    m_names->setReadOnly(true);
    // The base layout uses row 0 for its three columns, so the employee names go in row 1 below
    // the lists.
    if (auto* grid = qobject_cast<QGridLayout*>(ClientArea()->layout())) {
        grid->addWidget(new QLabel(QStringLiteral("员工:"), ClientArea()), 1, 0);
        grid->addWidget(m_names, 1, 1, 1, 2);
    }
    auto* left = qobject_cast<QVBoxLayout*>(CandidatePanel()->layout());
    m_subjectTree = new QTreeWidget(CandidatePanel());
    m_subjectTree->setObjectName(QStringLiteral("TreeView"));
    m_subjectTree->setHeaderHidden(true);
    m_search = new QLineEdit(CandidatePanel());
    m_search->setObjectName(QStringLiteral("ClsEdit"));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("科目名称:"), CandidatePanel()));
    search->addWidget(m_search);
    if (left) {
        left->insertWidget(0, new QLabel(QStringLiteral("科目类型："), CandidatePanel()));
        left->insertWidget(1, m_subjectTree, 1);
        left->insertLayout(2, search);
    }
    // Runs before the signals are connected, so choosing the first node does not filter yet. The
    // candidate list is still empty at this point.
    fillSubjectTree();
    connect(m_subjectTree, &QTreeWidget::currentItemChanged, this, [this] { FilterCandidates(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { FilterCandidates(); });
    // Subjects moved back among the candidates keep to the filter.
    connect(Candidates()->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (parent.isValid()) return;
        for (int i = first; i <= last; ++i) filterCandidate(Candidates()->topLevelItem(i));
    });
}

// Builds the tree that narrows the candidates and caches path and payout type of every subject for
// filterCandidate. The cache is filled once, from the constructor, so filtering while typing needs
// no query. If function 61 or 123 is in use, the roots come from the query; otherwise a single
// "全部" root is made by hand.
void TTAC001_1RelateExForm::fillSubjectTree()
{
    TCatalogueValues values;
    TADOConnection* connection = &Connection();
    values.IsFunctionInUse = [connection](int function) { return IsFunctionInUse(QString::number(function), connection); };
    const bool kindRoots = IsFunctionInUse(QStringLiteral("61"), connection) || IsFunctionInUse(QStringLiteral("123"), connection);
    QHash<QString, QTreeWidgetItem*> items;
    if (!kindRoots) {
        auto* all = new QTreeWidgetItem(m_subjectTree, QStringList{QStringLiteral("全部")});
        all->setData(0, Qt::UserRole, QStringLiteral("0A1"));
        // Registered under FYZC so that rows naming FYZC as their parent hang below "全部". The FYZC
        // row itself is skipped in the loop, as it would otherwise appear as a second node and
        // replace this entry.
        items.insert(QStringLiteral("FYZC"), all);
    }
    auto rows = bills::openRows(Connection(), QStringLiteral("SELECT NodeNo, NodeName, ParentNo, NoPath FROM (%1) AS T ORDER BY NoPath, ListSn")
                                                  .arg(TCodeTableCatalogue::GetChargeSubjectTreeSql(values, false)));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = rows->Fields(0).AsString().trimmed(), parent = rows->Fields(2).AsString().trimmed();
        if (!kindRoots && no == u"FYZC") continue;
        QTreeWidgetItem* above = items.value(parent);
        auto* item = above ? new QTreeWidgetItem(above, QStringList{rows->Fields(1).AsString().trimmed()})
                           : new QTreeWidgetItem(m_subjectTree, QStringList{rows->Fields(1).AsString().trimmed()});
        item->setData(0, Qt::UserRole, no);
        items.insert(no, item);
    }
    auto subjects = bills::openRows(Connection(), QStringLiteral("SELECT ChargeSubjectNo, NoPath, PayoutType FROM TAC001"));
    for (subjects->First(); !subjects->Eof(); subjects->Next())
        m_subjects.insert(subjects->Fields(0).AsString().trimmed(), {subjects->Fields(1).AsString().trimmed(), subjects->Fields(2).AsString().trimmed()});
    if (QTreeWidgetItem* first = m_subjectTree->topLevelItem(0)) {
        first->setExpanded(true);
        m_subjectTree->setCurrentItem(first);
    }
}

void TTAC001_1RelateExForm::FilterCandidates()
{
    for (int i = 0; i < Candidates()->topLevelItemCount(); ++i) filterCandidate(Candidates()->topLevelItem(i));
}

// Shows or hides one candidate by the chosen node and the typed text; both must match. FYZC, JTZC
// and ZCZC are looked for in the payout type, "0A1" or no node lets every subject through, and
// other keys are looked for in the path. The slashes around the key prevent partial hits: 12
// matches "/5/12/34/" but not "/5/120/". A subject missing from the cache has empty values and so
// shows only when no particular node is chosen.
void TTAC001_1RelateExForm::filterCandidate(QTreeWidgetItem* item)
{
    if (!item) return;
    const QTreeWidgetItem* node = m_subjectTree->currentItem();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    const QString typed = m_search->text().trimmed();
    const auto subject = m_subjects.value(item->text(0).trimmed());
    bool shown = true;
    if (key == u"FYZC" || key == u"JTZC" || key == u"ZCZC") shown = subject.second.contains(key);
    else if (!key.isEmpty() && key != u"0A1") shown = subject.first.contains(u'/' + key + u'/');
    if (shown && !typed.isEmpty()) shown = item->text(1).contains(typed, Qt::CaseInsensitive) || item->text(2).contains(typed, Qt::CaseInsensitive);
    item->setHidden(!shown);
}

// Takes a comma-separated list of employee numbers, with or without single quotes, and drops
// blanks and repeats: "'E1', E2,,'E1'" becomes E1 and E2. An employee without a name row is shown
// by number. Call it before LoadRelation, as it also sets the relation.
void TTAC001_1RelateExForm::SetEmployees(const QString& employees)
{
    m_employees.clear();
    for (const QString& e : employees.split(u',', Qt::SkipEmptyParts))
        if (const QString no = e.trimmed().remove(u'\''); !no.isEmpty() && !m_employees.contains(no)) m_employees << no;
    QStringList names;
    for (const QString& no : m_employees) {
        auto name = bills::openRows(Connection(), QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = :No"), {{QStringLiteral("No"), Variant(no)}});
        names << (name->IsEmpty() ? no : name->Fields(0).AsString().trimmed());
    }
    m_names->setText(names.join(u','));
    m_names->setToolTip(m_names->text());
    // The lists show the links of the first employee only, yet confirming applies the choice to
    // all of them. With no employees the owner is empty and LoadRelation reads nothing.
    SetRelation(QStringLiteral("TAC026"), QStringLiteral("EmpNo"), QStringLiteral("ChargeSubjectNo"), QStringLiteral("ChargeSubjectCode"),
                QStringLiteral("ChargeSubjectName"), m_employees.value(0));
}

QString TTAC001_1RelateExForm::EmployeeNames() const { return m_names->text(); }

// Both sets are ignored because they compare the choice with the first employee's links alone.
// Each employee is brought to the visible list separately, so links to subjects not shown there
// are deleted as well.
void TTAC001_1RelateExForm::WriteLinks(const QSet<QString>&, const QSet<QString>&)
{
    // Every employee of the dialog gets exactly the chosen subjects; the rows he has of them stay.
    const QStringList chosen = LinkedKeys();
    for (const QString& emp : m_employees) {
        bills::SqlArgs args{{QStringLiteral("Emp"), Variant(emp)}};
        QStringList marks;
        for (const QString& s : chosen) {
            marks << QStringLiteral(":S%1").arg(marks.size());
            args.emplace_back(QStringLiteral("S%1").arg(marks.size() - 1), Variant(s));
        }
        // With nothing chosen the NOT IN part is left out and all of the employee's rows are
        // deleted. With two subjects it reads "AND ChargeSubjectNo NOT IN (:S0,:S1)".
        bills::execute(Connection(),
                       QStringLiteral("DELETE FROM TAC026 WHERE EmpNo = :Emp%1").arg(marks.isEmpty() ? QString() : QStringLiteral(" AND ChargeSubjectNo NOT IN (%1)").arg(marks.join(u','))),
                       args);
        // The NOT EXISTS test skips subjects the employee already has, so rows kept by the DELETE
        // are not doubled.
        for (const QString& s : chosen)
            bills::execute(Connection(),
                           QStringLiteral("INSERT INTO TAC026 (EmpNo, ChargeSubjectNo) SELECT :Emp, :S WHERE NOT EXISTS (SELECT 1 FROM TAC026 WHERE EmpNo = :Emp AND "
                                          "ChargeSubjectNo = :S)"),
                           {{QStringLiteral("Emp"), Variant(emp)}, {QStringLiteral("S"), Variant(s)}});
    }
}

} // namespace orvia::modules::expenses::settings
