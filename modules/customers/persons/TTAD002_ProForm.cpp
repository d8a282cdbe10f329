/*
 * Shows an operator's class tree beside a list of external persons, with the current person's
 * links in an embedded form, and moves persons between classes by drag and drop. Selecting tree
 * nodes builds a new list condition and reads the list again; scrolling the list queries the link
 * form anew. A drag starts on the grid's viewport and ends on the tree's, both watched by one
 * event filter, and the drop rewrites the link rows in one transaction before the list is re-read.
 * Class number and path travel as item data of the tree nodes, and selection changes before the
 * first show are ignored.
 */
#include "modules/customers/persons/TTAD002_ProForm.h"
#include "framework/forms/PlaceBesideList.h"

#include "modules/customers/common/TNavigationPanels.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/classes/TClassLinkForms.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/persons/TPersonCodeForms.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

const QString ClassKind = QStringLiteral("TAD002");
const QString PersonsMime = QStringLiteral("application/x-orvia-persons");
// Item data role for a node's NoPath; Qt::UserRole itself holds the class number, or "-3" for a
// "未分类" node.
constexpr int PathRole = Qt::UserRole + 1;

// Climbs to the topmost ancestor. Null stays null, so a drop on the tree's empty area can be
// passed in directly.
QTreeWidgetItem* rootOf(QTreeWidgetItem* item)
{
    while (item && item->parent()) item = item->parent();
    return item;
}

} // namespace

// The list reads the view VAD007 while the master works on the table TAD007; both are keyed by
// CustManNo, which also serves as the bill number.
TBillFormDescriptor TTAD002_ProForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = ClassKind;
    d.KeyField = d.BillNoField = QStringLiteral("CustManNo");
    d.Master = {QStringLiteral("TAD007"), QStringLiteral("SELECT * FROM TAD007"), {}, QStringLiteral("CustManNo")};
    d.Result = {QStringLiteral("VAD007"), QStringLiteral("SELECT * FROM VAD007"), {}, QStringLiteral("CustManNo")};
    return d;
}

TTAD002_ProForm::TTAD002_ProForm(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD002_ProForm"));
    setWindowTitle(QStringLiteral("外部人员分类表"));
    QFormLayout* conditions = AddConditionEdits(*this, {{"QCustManNo", "外部人员编码:"}, {"QName", "外部人员名称:"}});
    // The edits are found again by object name, so these names must stay equal to the ones handed
    // to AddConditionEdits above; a mismatch would leave a null pointer that GetQueryCondition
    // dereferences.
    QCustManNo = conditions->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QCustManNo"));
    QName = conditions->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QName"));
    auto* navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("NavgPanel"));
    auto* layout = new QVBoxLayout(navigator);
    layout->addWidget(new QLabel(QStringLiteral("外部人员分类导航"), navigator));
    SplTreeView = new QTreeWidget(navigator);
    SplTreeView->setObjectName(QStringLiteral("SplTreeView"));
    SplTreeView->setHeaderHidden(true);
    // Several nodes may be selected together; GetQueryCondition joins them with "or". The current
    // item, by contrast, is the single node that drops are measured against.
    SplTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SplTreeView->setAcceptDrops(true);
    // The drops arrive at the viewport, which the filter below watches.
    SplTreeView->viewport()->setAcceptDrops(true);
    SplTreeView->viewport()->installEventFilter(this);
    m_hover = new TDragHoverExpand(SplTreeView);
    layout->addWidget(SplTreeView);
    m_linksHost = new QWidget(this);
    m_linksHost->setObjectName(QStringLiteral("TAD002Panel"));
    new QVBoxLayout(m_linksHost);
    PlaceBesideList(ClientArea(), navigator, 200, QStringLiteral("splitSides"), m_linksHost);
    connect(SplTreeView, &QTreeWidget::itemSelectionChanged, this, [this] { treeChanged(); });
    // Mouse moves arrive at the grid's viewport, not at the grid, so the filter that starts a drag
    // has to sit there.
    ResultGrid()->viewport()->installEventFilter(this);
    datasetResult.AfterScroll.add([this](TDataSet&) { showLinksOfCurrent(); });
}

void TTAD002_ProForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    for (const char* name : {"actAppend", "actAppendButton", "actDelete", "actEdit", "actSetStart", "actSetStop"})
        if (TAction* a = Action(QLatin1String(name))) a->setVisible(false);
    // What follows is done once. The flag must be set before FillTree, because treeChanged returns
    // at once while it is false and the first list would not be read.
    if (m_shown) return;
    m_shown = true;
    // When the link form cannot be made the error is shown and m_links stays null. The form goes
    // on without it: showLinksOfCurrent then does nothing and MayClassify answers false, which
    // turns dragging off.
    try {
        m_links = CreateChildForm(TTAD002Form::staticMetaObject, m_linksHost, QStringLiteral("TAD002Form_2"), false, QStringLiteral("TAD002Panel"),
                                  1543);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
    datasetResult.SetConnection(&DataModule()->DBConn);
    FillTree();
}

// The right is read off the embedded link form: its append action must exist and be visible. The
// append actions of this form are hidden in FormShow and say nothing about it.
bool TTAD002_ProForm::MayClassify() const
{
    TAction* append = m_links ? m_links->Action(QStringLiteral("actAppend")) : nullptr;
    return append && append->isVisible();
}

QString TTAD002_ProForm::nodePath(QTreeWidgetItem* item) const { return item ? item->data(0, PathRole).toString() : QString(); }

// Rebuilds the tree from the operator's own classes, expands it and selects the first root. The
// old items are deleted here, so no item pointer may be kept across a call.
void TTAD002_ProForm::FillTree()
{
    const QString me = DataModule()->LoginInfo.HandlerNo.trimmed();
    TTAD001Form::EnsureOperatorRoot(DataModule()->DBConn, me);
    // Clearing and selecting would each fire itemSelectionChanged and read the list; with the
    // signals blocked, the explicit treeChanged at the end reads it once.
    const QSignalBlocker quiet(SplTreeView);
    SplTreeView->clear();
    // The order by path puts a class before the classes below it, whose paths begin with its own.
    // One pass can therefore look each parent up in items; a row whose parent is not found there
    // becomes a top-level node.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ExteriorManClsNo, ExteriorManClsName, ParentClsNo, NoPath FROM TAD001 WHERE ClsEmpNo = :Emp "
                                               "ORDER BY NoPath"),
                                {{QStringLiteral("Emp"), Variant(me)}});
    QHash<QString, QTreeWidgetItem*> items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* item = new QTreeWidgetItem(QStringList{fieldText(*rows, QStringLiteral("ExteriorManClsName"))});
        const QString no = fieldText(*rows, QStringLiteral("ExteriorManClsNo"));
        item->setData(0, Qt::UserRole, no);
        item->setData(0, PathRole, fieldText(*rows, QStringLiteral("NoPath")));
        if (QTreeWidgetItem* parent = items.value(fieldText(*rows, QStringLiteral("ParentClsNo")))) parent->addChild(item);
        else SplTreeView->addTopLevelItem(item);
        items.insert(no, item);
    }
    // A class with sub-classes ends with "未分类": the persons of that very class.
    for (QTreeWidgetItem* item : std::as_const(items)) {
        // Leaf classes get no "未分类" node, since choosing the leaf already gives the persons of
        // that class alone.
        if (item->childCount() == 0) continue;
        auto* none = new QTreeWidgetItem(QStringList{QStringLiteral("未分类")});
        // "-3" is the mark that GetQueryCondition and ClassifyDraggedPersons test for. The class
        // meant is then the node's parent, so such a node must have one.
        none->setData(0, Qt::UserRole, QStringLiteral("-3"));
        none->setData(0, PathRole, QString(nodePath(item) + QStringLiteral("A1/")));
        item->addChild(none);
    }
    SplTreeView->expandAll();
    if (SplTreeView->topLevelItemCount() > 0) SplTreeView->topLevelItem(0)->setSelected(true), SplTreeView->setCurrentItem(SplTreeView->topLevelItem(0));
    treeChanged();
}

// Reads the list for the nodes now selected. The marks are dropped first, as DraggedPersons would
// otherwise still return persons marked in the previous list. The links are refreshed by hand once
// the read succeeds, which also covers an empty list.
void TTAD002_ProForm::treeChanged()
{
    if (!m_shown) return;
    if (RowSelect()) RowSelect()->UnselectAll();
    if (ReadListUnderCondition()) showLinksOfCurrent();
}

// Builds the list's condition from the two edits, the selected nodes and the operator. It starts
// with "1=1" so that each later part can simply begin with "and".
TSqlCondition TTAD002_ProForm::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString no = QCustManNo->text().trimmed(); !no.isEmpty()) c.sql(QStringLiteral(" and CustManNo = ")).value(Variant(no));
    appendContains(c, QStringLiteral("Name"), QName->text());
    const QList<QTreeWidgetItem*> chosen = SplTreeView->selectedItems();
    // Persons linked to the class at this path or below it: a class "/1/" with a sub-class "/1/4/"
    // matches both by prefix. The ESCAPE clause belongs to the pattern likePrefix builds.
    const auto inTree = [&](const QString& path) {
        c.sql(QStringLiteral("CustManNo IN (SELECT CustManNo FROM TAD002 WHERE ExteriorManClsNo IN (SELECT ExteriorManClsNo FROM TAD001 "
                             "WHERE NoPath LIKE "))
            .value(Variant(likePrefix(path)))
            .sql(QStringLiteral(" ESCAPE '\\'))"));
    };
    const auto inClass = [&](QTreeWidgetItem* cls) {
        c.sql(QStringLiteral("CustManNo IN (SELECT CustManNo FROM TAD002 WHERE ExteriorManClsNo = "))
            .value(Variant(cls->data(0, Qt::UserRole).toString()))
            .sql(QStringLiteral(")"));
    };
    // With no node selected the class part is left out altogether. Otherwise the nodes are joined
    // by "or" inside one pair of brackets, so that the conditions around them still apply to each.
    if (!chosen.isEmpty()) {
        c.sql(QStringLiteral(" and ("));
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            QTreeWidgetItem* node = chosen[i];
            if (i > 0) c.sql(QStringLiteral(" or "));
            if (node->data(0, Qt::UserRole).toString() != u"-3") {
                inTree(nodePath(node));
                continue;
            }
            QTreeWidgetItem* cls = node->parent();
            // A "未分类" node whose class has a parent belongs to an inner class and stands for that
            // class alone; without a parent the class is the root, handled below.
            if (cls->parent()) {
                inClass(cls);
                continue;
            }
            // Under the root also the persons in no class of the tree.
            c.sql(QStringLiteral("("));
            inClass(cls);
            // The subquery must exclude Null: a single Null in a NOT IN list makes the comparison
            // unknown, and no person would come through.
            c.sql(QStringLiteral(" or CustManNo NOT IN (SELECT CustManNo FROM TAD002 WHERE CustManNo IS NOT NULL AND ExteriorManClsNo IN "
                                 "(SELECT ExteriorManClsNo FROM TAD001 WHERE NoPath LIKE "))
                .value(Variant(likePrefix(nodePath(cls))))
                .sql(QStringLiteral(" ESCAPE '\\')))"));
        }
        c.sql(QStringLiteral(")"));
    }
    // Only the persons assigned to the operator, whichever node is chosen.
    c.sql(QStringLiteral(" AND CustManNo IN (SELECT CAManNo FROM TAD012 WHERE EmpNo = "))
        .value(Variant(DataModule()->LoginInfo.HandlerNo.trimmed()))
        .sql(QStringLiteral(")"));
    return c;
}

bool TTAD002_ProForm::IsDropInSameTree(QTreeWidgetItem* a, QTreeWidgetItem* b) { return a && b && rootOf(a) == rootOf(b); }

QStringList TTAD002_ProForm::DraggedPersons() const
{
    QStringList keys;
    if (RowSelect()) RowSelect()->GetSelectedList(keys);
    // Without marks the current row is dragged, so a person can be moved without marking him
    // first.
    if (keys.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty())
        keys << fieldText(const_cast<TADODataSet&>(datasetResult), GetKeyFieldName());
    return keys;
}

// Checks the drop, then replaces each person's link within the target's tree. A false answer means
// nothing was filed: either the drop was refused silently, or an error was shown.
bool TTAD002_ProForm::ClassifyDraggedPersons(QTreeWidgetItem* target, const QStringList& persons)
{
    QTreeWidgetItem* selected = SplTreeView->currentItem();
    // The current node counts as the source. Dropping on it, on empty space, into another root's
    // tree or with no persons ends here, before a transaction is opened.
    if (!target || target == selected || !IsDropInSameTree(target, selected) || persons.isEmpty()) return false;
    TADOConnection& connection = DataModule()->DBConn;
    QString cls = target->data(0, Qt::UserRole).toString();
    // "未分类" of an inner class files the persons in that class; under the root in none.
    if (cls == u"-3") cls = target->parent()->parent() ? target->parent()->data(0, Qt::UserRole).toString() : QString();
    // The path of the root, not of the target, bounds the delete below, so links anywhere in this
    // tree go while links to classes outside it stay.
    const QString root = nodePath(rootOf(target));
    try {
        // The transaction lives inside the try block: an exception in any person's step leaves the
        // block before commit is reached, so the persons are filed together or not at all.
        TADOTransaction transaction(connection);
        OpenOperation(connection, TOperation::OfBill(ClassKind, 201, {}));
        for (const QString& person : persons) {
            bills::execute(connection,
                           QStringLiteral("DELETE FROM TAD002 WHERE CustManNo = :Person AND ExteriorManClsNo IN (SELECT ExteriorManClsNo FROM TAD001 "
                                          "WHERE NoPath LIKE :Root ESCAPE '\\')"),
                           {{QStringLiteral("Person"), Variant(person)}, {QStringLiteral("Root"), Variant(likePrefix(root))}});
            // An empty class means "未分类" directly under the root: deleting the old links was the
            // whole job, and no number is drawn.
            if (cls.isEmpty()) continue;
            Variant number;
            // Each new link row draws its own number inside the loop; the same number is then
            // queued for the check on the server.
            TBillNumber(&connection, ClassKind, 1).GetSaveBillNo(1, number);
            bills::execute(connection, QStringLiteral("INSERT INTO TAD002 (ID, CustManNo, ExteriorManClsNo) VALUES (:No, :Person, :Class)"),
                           {{QStringLiteral("No"), number}, {QStringLiteral("Person"), Variant(person)}, {QStringLiteral("Class"), Variant(cls)}});
            // The server files only the operator's own persons in his own classes.
            queueCustomerCheck(connection, ClassKind, number.toString(), QStringLiteral("DROP"));
        }
        transaction.commit();
    } catch (const std::exception& e) {
        if (RowSelect()) RowSelect()->UnselectAll();
        MessageBox(this, PhraseOr(7057, QStringLiteral("拖放分类时出错，操作已撤销。")) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                   PhraseOr(7008, QStringLiteral("提示")), MB_OK | MB_ICONERROR);
        return false;
    }
    treeChanged();
    MessageBox(this, QStringLiteral("分类成功！"), PhraseOr(7008, QStringLiteral("提示")), MB_OK | MB_ICONINFORMATION);
    return true;
}

// Queries the link form for the current person, for example CustManNo = 'P1'. With an empty list
// the number is empty, so the links of the person shown before do not stay on display.
void TTAD002_ProForm::showLinksOfCurrent()
{
    if (!m_links || !datasetResult.Active()) return;
    const QString person = datasetResult.IsEmpty() ? QString() : fieldText(datasetResult, GetKeyFieldName());
    m_links->Query(QStringLiteral("CustManNo = %1").arg(sql::quotedLiteral(person)));
}

// Handles three things: the start of a drag on the grid, the hover feedback and the drop on the
// tree. Events it has dealt with answer true and go no further; others reach the base class.
bool TTAD002_ProForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ResultGrid()->viewport() && event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        // A move with the left button held starts a drag if the operator may add links and there
        // is someone to drag. Answering true keeps the grid from also treating the move as its
        // own.
        if ((move->buttons() & Qt::LeftButton) && MayClassify() && !DraggedPersons().isEmpty()) {
            auto* drag = new QDrag(this);
            auto* mime = new QMimeData;
            // The person numbers travel as comma-joined UTF-8, "P1,P2" for two persons, and the
            // drop splits them at the comma again. The private format lets the tree ignore foreign
            // drags.
            mime->setData(PersonsMime, DraggedPersons().join(u',').toUtf8());
            drag->setMimeData(mime);
            drag->exec(Qt::MoveAction);
            return true;
        }
    }
    if (watched == SplTreeView->viewport() && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto* over = static_cast<QDragMoveEvent*>(event);
        // The position is in viewport coordinates, which is what itemAt expects. Over empty space
        // the item is null, and IsDropInSameTree then refuses the drop.
        m_dropTarget = SplTreeView->itemAt(over->position().toPoint());
        const bool takes = over->mimeData()->hasFormat(PersonsMime) && MayClassify() &&
                           IsDropInSameTree(m_dropTarget, SplTreeView->currentItem()) && datasetResult.Active() && !datasetResult.IsEmpty();
        if (takes) over->acceptProposedAction();
        else over->ignore();
        // A refused target is passed as null, so a class the persons cannot go to is not opened by
        // hovering.
        m_hover->HoverOver(takes ? m_dropTarget : nullptr);
        return true;
    }
    if (watched == SplTreeView->viewport() && event->type() == QEvent::DragLeave) m_hover->HoverOver(nullptr);
    if (watched == SplTreeView->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        m_hover->HoverOver(nullptr);
        const QStringList persons = QString::fromUtf8(drop->mimeData()->data(PersonsMime)).split(u',', Qt::SkipEmptyParts);
        ClassifyDraggedPersons(SplTreeView->itemAt(drop->position().toPoint()), persons);
        drop->acceptProposedAction();
        return true;
    }
    return TvqBaseCustomizeTableForm::eventFilter(watched, event);
}

void TTAD002_ProForm::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The tree is locked while a record is appended or edited, because a change of selection would
    // read the list again in the middle of the entry.
    SplTreeView->setEnabled(state != FormStates::Append && state != FormStates::Edit);
}

// Runs for each dataset of the form that opens; the hiding of columns concerns the result list
// alone.
void TTAD002_ProForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QStringLiteral("VAD007"));
    if (&dataSet != &datasetResult) return;
    static const QStringList shown = {QStringLiteral("CustManNo"), QStringLiteral("Name"), QStringLiteral("Nickname"), QStringLiteral("CustNm"),
                                      QStringLiteral("CustDeptName"), QStringLiteral("StopUseState"), QStringLiteral("CustManPartName"),
                                      QStringLiteral("RegManName"), QStringLiteral("ManageManName"), QStringLiteral("DeptNm"),
                                      QStringLiteral("SexMarkNm"), QStringLiteral("RegDt"), QStringLiteral("StreetTablet"), ResultMarkField};
    // Works from a list of what stays, so a field added to VAD007 remains hidden until it is named
    // above. ResultMarkField has to be in that list, or the mark column used for dragging would
    // vanish.
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (!shown.contains(dataSet.Fields(i).FieldName(), Qt::CaseInsensitive)) dataSet.Fields(i).SetVisible(false);
}

} // namespace orvia::modules::customers
