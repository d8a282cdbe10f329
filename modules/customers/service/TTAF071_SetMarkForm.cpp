/*
 * Customers are moved between marked and unmarked through the base's two lists. The class tree and
 * the equipment box shape the SQL condition in GetRelationWhere, so a change in either reloads the
 * lists, while the two text boxes just refilter rows already loaded. FormCreate fills the tree and
 * settles m_mayEdit, which both edit actions test before they reach the base. On saving,
 * SaveRelation gathers the chosen unit numbers and SetServiceMarks writes them in one scope.
 */
#include "modules/customers/service/TTAF071_SetMarkForm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

const QString MarkKind = QStringLiteral("TAF071_10");
constexpr int MarkHandle = 103;
// NodeRole holds a node's own class number and ParentRole that of the class above it; ChooseClass
// and GetRelationWhere rely on both.
constexpr int NodeRole = Qt::UserRole, ParentRole = Qt::UserRole + 1;

} // namespace

TTAF071_SetMarkForm::TTAF071_SetMarkForm(QWidget* parent) : TStandRelatFrom(parent)
{
    setObjectName(QStringLiteral("TAF071_SetMarkForm"));
    setWindowTitle(QStringLiteral("服务客户设置"));
    auto* top = new QHBoxLayout(RelatTopPanel);
    top->addWidget(new QLabel(QStringLiteral("名称过滤:"), RelatTopPanel));
    Name = new QLineEdit(RelatTopPanel);
    Name->setObjectName(QStringLiteral("Name"));
    top->addWidget(Name);
    top->addWidget(new QLabel(QStringLiteral("简称过滤:"), RelatTopPanel));
    CodeEdit = new QLineEdit(RelatTopPanel);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    top->addWidget(CodeEdit);
    top->addWidget(new QLabel(QStringLiteral("设备状态:"), RelatTopPanel));
    EquipmentState = new QComboBox(RelatTopPanel);
    EquipmentState->setObjectName(QStringLiteral("EquipmentState"));
    EquipmentState->addItems({QStringLiteral("有设备"), QStringLiteral("无设备")});
    top->addWidget(EquipmentState);
    top->addStretch();

    // The base constructor must already have built MainLeftPanel with a QVBoxLayout. Index 0 puts
    // the tree above whatever the panel holds.
    QWidget* left = findChild<QWidget*>(QStringLiteral("MainLeftPanel"));
    CustTreeView = new QTreeWidget(left);
    CustTreeView->setObjectName(QStringLiteral("CustTreeView"));
    CustTreeView->setHeaderLabel(QStringLiteral("客户分类"));
    qobject_cast<QVBoxLayout*>(left->layout())->insertWidget(0, CustTreeView);

    // The signals are connected last, so that the index change caused by addItems above does not
    // start a reload during construction.
    connect(Name, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
    connect(CodeEdit, &QLineEdit::textChanged, this, [this] { FilterCandidates(true); });
    connect(CustTreeView, &QTreeWidget::currentItemChanged, this, [this] { reloadLists(); });
    connect(EquipmentState, &QComboBox::currentIndexChanged, this, [this] { reloadLists(); });
}

void TTAF071_SetMarkForm::FormCreate()
{
    TStandRelatFrom::FormCreate();
    fillTree();
    TvqDM* dm = DataModule();
    // Login 1 may edit without a look at the permissions. For others both a known object number
    // (above 0) and the right are needed; with no data module the answer stays false.
    m_mayEdit = dm && dm->LoginInfo.LoginID == 1;
    if (!m_mayEdit && dm && dm->Permission) {
        const int object = dm->GetObjectNoOfBillKind(MarkKind);
        m_mayEdit = object > 0 && dm->Permission->RightsOn(object)->hasRight(MarkHandle);
    }
}

void TTAF071_SetMarkForm::FormShow()
{
    TStandRelatFrom::FormShow();
    FilterCandidates(true);
}

void TTAF071_SetMarkForm::fillTree()
{
    // Clearing and filling the tree can change the current item, which would reload the lists from
    // a half-built tree.
    const QSignalBlocker quiet(CustTreeView);
    CustTreeView->clear();
    if (!DataModule()) return;
    // The order by path brings a parent before its children, "/1/" before "/1/12/". A class whose
    // parent has not been read yet would land at the top level.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT CustClsNo, CustClsName, ParentClsNo FROM TAD011 ORDER BY ClsNoPath, ListSn"));
    QHash<QString, QTreeWidgetItem*> items;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString no = fieldText(*rows, QStringLiteral("CustClsNo")), parent = fieldText(*rows, QStringLiteral("ParentClsNo"));
        QTreeWidgetItem* up = items.value(parent);
        auto* item = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(CustTreeView);
        item->setText(0, rows->FieldByName(QStringLiteral("CustClsName")).AsString());
        item->setData(0, NodeRole, no);
        item->setData(0, ParentRole, parent);
        items.insert(no, item);
    }
    // "未分类" last under every class with classes below it.
    for (QTreeWidgetItem* item : std::as_const(items)) {
        // The hash holds class nodes alone, so the nodes added in this loop are not visited
        // themselves. They all share the number -3, and ParentRole tells which class each one
        // stands for.
        if (item->childCount() == 0) continue;
        auto* unassigned = new QTreeWidgetItem(item);
        unassigned->setText(0, QStringLiteral("未分类"));
        unassigned->setData(0, NodeRole, QStringLiteral("-3"));
        unassigned->setData(0, ParentRole, item->data(0, NodeRole));
    }
}

// A "-3" node is found only together with its class, as in ChooseClass("-3", "12"). A new current
// item reloads the lists through the signal; when nothing matches, the selection stays as it was.
bool TTAF071_SetMarkForm::ChooseClass(const QString& classNo, const QString& unassignedOf)
{
    if (classNo.isEmpty()) {
        CustTreeView->setCurrentItem(nullptr);
        return true;
    }
    for (QTreeWidgetItemIterator it(CustTreeView); *it; ++it)
        if ((*it)->data(0, NodeRole).toString() == classNo && (classNo != u"-3" || (*it)->data(0, ParentRole).toString() == unassignedOf)) {
            CustTreeView->setCurrentItem(*it);
            return true;
        }
    return false;
}

QString TTAF071_SetMarkForm::GetSourceSQL()
{
    // DISTINCT keeps a unit with several TBD007 rows from appearing more than once.
    // GetRelationWhere filters on the alias EquipmentMark, which a WHERE cannot see in its own
    // SELECT, so the statement has to be wrapped as a derived table.
    return QStringLiteral("SELECT CAUnitNo, CAUnitCode, CAUnitNm, ServiceMark, CASE WHEN COALESCE(E.UserNo, '') = '' THEN 0 ELSE 1 END AS EquipmentMark "
                          "FROM TAF071 LEFT OUTER JOIN (SELECT DISTINCT UserNo FROM TBD007) E ON E.UserNo = TAF071.CAUnitNo "
                          "WHERE CAUnitTypeNo = 1 OR CAUnitTypeNo = 3");
}

QString TTAF071_SetMarkForm::GetRelationWhere()
{
    QString c = QStringLiteral("1=1");
    if (const QTreeWidgetItem* node = CustTreeView->currentItem()) {
        const QString no = node->data(0, NodeRole).toString();
        const QString parent = node->data(0, ParentRole).toString();
        const QString path = QStringLiteral("Temp1.ClsNoPath");
        QString classCondition;
        // The class may stand anywhere in the path, so its subclasses are included: class 12 finds
        // "/1/12/" and "/1/12/7/" but not "/1/120/", thanks to the closing slash. A top class has
        // no parent and adds no condition, so it shows every class.
        if (no != u"-3" && !parent.isEmpty()) {
            classCondition = path + QStringLiteral(" LIKE ") + sql::quotedLiteral(QStringLiteral("%/") + likePrefix(no + u'/')) + QStringLiteral(" ESCAPE '\\'");
        } else if (no == u"-3") {
            const QString own = QStringLiteral("/") + parent + u'/';
            const QTreeWidgetItem* up = node->parent();
            const bool underTop = up && !up->parent();
            QString ends = likePrefix(own);
            ends.chop(1);
            // Below the top level the path must end with the class itself: for 12, "/1/12/" fits
            // and "/1/12/7/" does not. Under top class 1 the node also takes units with no path
            // and units outside "/1/". NULL needs its own test because NOT LIKE is not true for
            // it. Filling all places in one arg call keeps the percent signs of the patterns from
            // being read as place markers.
            if (!underTop)
                classCondition = path + QStringLiteral(" LIKE ") + sql::quotedLiteral(u'%' + ends) + QStringLiteral(" ESCAPE '\\'");
            else
                classCondition = QStringLiteral("(%1 IS NULL OR %1 = %2 OR %1 NOT LIKE %3 ESCAPE '\\')")
                                     .arg(path, sql::quotedLiteral(own), sql::quotedLiteral(likePrefix(own)));
        }
        // The outer joins keep units without a customer row or class, with a NULL path, for the IS
        // NULL test above.
        if (!classCondition.isEmpty())
            c = QStringLiteral(" CAUnitNo IN (SELECT Temp1U.CAUnitNo FROM (SELECT TAF071.CAUnitNo AS CAUnitNo FROM TAF071) Temp1U "
                               "LEFT OUTER JOIN (SELECT TAD010.CustNo, TAD011.ClsNoPath FROM TAD010 LEFT OUTER JOIN TAD011 "
                               "ON TAD010.CustClsNo = TAD011.CustClsNo) Temp1 ON Temp1U.CAUnitNo = Temp1.CustNo WHERE %1)")
                    .arg(classCondition);
    }
    // Index 0 is the first item added in the constructor, so the order of the items there matters.
    c += EquipmentState->currentIndex() == 0 ? QStringLiteral(" and EquipmentMark = 1") : QStringLiteral(" and EquipmentMark = 0");
    return c;
}

QString TTAF071_SetMarkForm::GetCandidateFilter() { return UnitNameCodeFilter(Name->text(), CodeEdit->text()); }

void TTAF071_SetMarkForm::reloadLists()
{
    // Until the lists have a connection there is nothing to reload.
    if (!AllDataSet.Connection()) return;
    LoadLists(View);
    FilterCandidates(true);
}

void TTAF071_SetMarkForm::ActEditExecute()
{
    if (!m_mayEdit) return;
    TStandRelatFrom::ActEditExecute();
}

void TTAF071_SetMarkForm::ActUnEditExecute()
{
    if (!m_mayEdit) return;
    TStandRelatFrom::ActUnEditExecute();
}

void TTAF071_SetMarkForm::SetServiceMarks(TADOConnection& connection, const QStringList& units, bool mark)
{
    // An empty list would give "IN ()", which is not valid SQL.
    if (units.isEmpty()) return;
    TOperationScope scope(connection, TOperation::OfBill(MarkKind, MarkHandle, {}));
    bills::SqlArgs args{{QStringLiteral("Mark"), Variant(mark ? 1 : 0)}};
    // inList receives args too, so it must run before args goes to the UPDATE.
    const QString in = inList(units, args);
    bills::execute(connection, QStringLiteral("UPDATE TAF071 SET ServiceMark = :Mark WHERE CAUnitNo IN (%1)").arg(in), args);
    scope.commit();
}

bool TTAF071_SetMarkForm::SaveRelation()
{
    QStringList units;
    for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) units << fieldText(SelDataSet, QStringLiteral("CAUnitNo"));
    WaitCursor wait;
    try {
        // View 0 offers the unmarked customers, so saving there sets the mark; in the other view
        // it clears it.
        SetServiceMarks(DataModule()->DBConn, units, View == 0);
    } catch (const std::exception& e) {
        // The program's own exceptions carry a QString message; for others the text of what() is
        // read as UTF-8. Returning false reports the failed save to the caller.
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace orvia::modules::customers
