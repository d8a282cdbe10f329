/*
 * Builds the ledger's search controls on the given panel and turns their contents into one SQL
 * condition. The constructor lays out the rows and ties the product lookup to the equipment
 * classes ticked; FillTrees loads the two class trees afterwards, and Condition reads the controls
 * afresh at each call without changing them. Terms about the registration itself are tested
 * directly, while terms about lines, units, customers or installers go through IN subqueries. A
 * line subquery starts from LinesOf, which leaves its bracket open for the caller to close.
 */
#include "modules/projects/ledger/TLedgerQuery.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "modules/projects/common/QueryPanelParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <algorithm>

#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::projects {

namespace {


// The registrations having a line (or unit) the rows name.
const QString LinesOf = QStringLiteral(" AND EquipmentRegNo IN (SELECT L.EquipmentRegNo FROM TBD008 L WHERE L.EquipmentRegNo IS NOT NULL");

} // namespace

// The controls are laid out here but the trees stay empty until FillTrees is called. The class
// tree callback keeps a pointer to this object, so the object must stay at its address for as long
// as the tree can be clicked.
TLedgerQuery::TLedgerQuery(QWidget& panel, TADOConnection* connection)
{
    auto* rows = new QFormLayout(&panel);
    ListNo = purchasing::AddTextRow(*rows, QStringLiteral("序列号:"), QStringLiteral("QPrdListNo"));
    CustomerClasses = AddClassTreeRow(*rows, QStringLiteral("客户分类:"), QStringLiteral("QCustClsNo"),
                              QStringLiteral("SELECT CustClsNo AS ID, CustClsName AS Name, ParentClsNo AS PID, ClsNoPath AS NoPath, ListSn "
                                             "FROM TAD011 ORDER BY ClsNoPath"));
    Customer = purchasing::AddLookupRow(*rows, QStringLiteral("用户:"), QStringLiteral("QUserNo"), QStringLiteral("TAF071_2"));
    RegDays = purchasing::AddDayRangeRow(*rows, QStringLiteral("登记日期:"), QStringLiteral("QRegDtFrom"), QStringLiteral("QRegDtTo"), connection);
    RegMan = purchasing::AddLookupRow(*rows, QStringLiteral("登记人:"), QStringLiteral("QRegManNo"), QStringLiteral("TAF074"));
    // The tree query delivers the same five columns as the customer classes' one. This one has no
    // ListSn of its own to give, so a constant 0 fills the column and NoPath alone sets the order.
    EquipmentClasses = AddClassTreeRow(*rows, QStringLiteral("设备类型:"), QStringLiteral("QEquipmentNo"),
                               QStringLiteral("SELECT ClsNo AS ID, ClsName AS Name, ParentClsNo AS PID, NoPath, 0 AS ListSn FROM TAF067 "
                                              "WHERE StopUseState = 1 AND ServiceEquipmentMark = 1 ORDER BY NoPath"));
    Equipment = purchasing::AddLookupRow(*rows, QStringLiteral("设备名称:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    // The products offered are those of the equipment classes chosen, all without a choice.
    EquipmentClasses->OnClickBoxNode = [this](int) {
        // The slashes on both sides make a class match as a whole step of the path: A1 gives
        // NoPath LIKE '%/A1/%', which finds /A1/B2/ but not /A10/. Several classes are joined by
        // OR, so a product under one of them is enough.
        QStringList terms;
        for (const QString& cls : EquipmentClasses->GetValues().split(u',', Qt::SkipEmptyParts))
            terms << QStringLiteral("NoPath LIKE %1").arg(sql::quotedLiteral(QStringLiteral("%/") + cls.trimmed() + QStringLiteral("/%")));
        Equipment->setFilter(terms.join(QStringLiteral(" OR ")));
        // With no class ticked the filter text is empty, and switching the filter off offers the
        // full product list again.
        Equipment->setFiltered(!terms.isEmpty());
    };
    WarrantyStart = purchasing::AddDayRangeRow(*rows, QStringLiteral("保修开始日期:"), QStringLiteral("QGuaranteeStartFrom"),
                                               QStringLiteral("QGuaranteeStartTo"), connection);
    WarrantyEnd = purchasing::AddDayRangeRow(*rows, QStringLiteral("保修截止日期:"), QStringLiteral("QGuaranteeCourseFrom"),
                                             QStringLiteral("QGuaranteeCourseTo"), connection);
    // The warranty days bind only where the user sets them.
    for (TDateEdit* day : {WarrantyStart.from, WarrantyStart.to, WarrantyEnd.from, WarrantyEnd.to}) day->clearDate();
    // The buttons come back with "全部" at index 0, so ChosenOf yields 0 for no restriction, 1 for
    // the first caption and 2 for the second; Condition relies on that order here and for
    // Returned.
    InWarranty = AddChoiceRow(*rows, QStringLiteral("保修期:"), QStringLiteral("QInWarranty"), "保修期内", "保修期外");
    Installer = purchasing::AddLookupRow(*rows, QStringLiteral("安装调试人:"), QStringLiteral("QInstaller"), QStringLiteral("TAF074"));
    Returned = AddChoiceRow(*rows, QStringLiteral("调试单回否:"), QStringLiteral("QReturned"), "已回", "未回");
    Memo = purchasing::AddTextRow(*rows, QStringLiteral("备注:"), QStringLiteral("QMemo"));
}

void TLedgerQuery::FillTrees(TADOConnection* connection)
{
    // Each tree needs its connection before FillTree can run the query it was given in the
    // constructor.
    for (TSigleNaviTreeView* tree : {CustomerClasses, EquipmentClasses}) {
        tree->SetConnection(connection);
        tree->FillTree();
    }
}

TSqlCondition TLedgerQuery::Condition(TADOConnection* connection) const
{
    TSqlCondition c;
    // An always true start lets each later term begin with " AND ", whichever controls are set.
    c.sql(QStringLiteral("1=1"));
    // A serial number typed is the whole question.
    if (!ListNo->text().trimmed().isEmpty()) {
        c.sql(QStringLiteral(" AND EquipmentRegNo IN (SELECT S.EquipmentRegNo FROM TBD009 S WHERE "));
        purchasing::AddLikeTerm(c, QStringLiteral("S.PrdListNo"), ListNo->text());
        c.sql(QStringLiteral(")"));
        // Returning here leaves the other controls unread, so a day range or class still set on
        // the panel cannot hide the unit asked for.
        return c;
    }
    if (!CustomerClasses->GetValues().isEmpty()) {
        const TSqlCondition ticked = CustomerClasses->GetCondition(QStringLiteral("K.CustClsNo"), QStringLiteral("CustClsNo"),
                                                                   QStringLiteral("ClsNoPath"), QStringLiteral("TAD011"));
        c.sql(QStringLiteral(" AND UserNo IN (SELECT K.CustNo FROM TAD010 K WHERE K.CustNo IS NOT NULL AND "));
        // Text and parameters of the tree's condition are taken over together; adding the text
        // alone would leave its parameters without values.
        c.statement(ticked.Text(), ticked.Params());
        c.sql(QStringLiteral(")"));
    }
    purchasing::AddChoiceTerm(c, QStringLiteral("UserNo"), Customer);
    purchasing::AddDayRangeTerm(c, QStringLiteral("RegDt"), RegDays.from, RegDays.to);
    purchasing::AddChoiceTerm(c, QStringLiteral("RegManNo"), RegMan);
    if (!EquipmentClasses->GetValues().isEmpty()) {
        const TSqlCondition ticked =
            EquipmentClasses->GetCondition(QStringLiteral("L.EquipmentNo"), QStringLiteral("ClsNo"), QStringLiteral("NoPath"), QStringLiteral("TAF067"));
        // Each use of LinesOf is a subquery of its own. A registration with one line of the class
        // ticked and another line of the product chosen below therefore passes both terms, though
        // no single line meets both.
        c.sql(LinesOf + QStringLiteral(" AND "));
        c.statement(ticked.Text(), ticked.Params());
        c.sql(QStringLiteral(")"));
    }
    if (const QStringList products = purchasing::ChosenLookupKeys(Equipment); !products.isEmpty())
        c.sql(LinesOf + QStringLiteral(" AND L.PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    // One line holds every warranty bound set.
    const std::array<const TDateEdit*, 4> warrantyDays{WarrantyStart.from, WarrantyStart.to, WarrantyEnd.from, WarrantyEnd.to};
    const bool anyWarrantyDay = std::any_of(warrantyDays.begin(), warrantyDays.end(), [](const TDateEdit* day) { return !day->isEmpty(); });
    // Without this test, blank days would still add the bare subquery and drop the registrations
    // that have no line at all.
    if (anyWarrantyDay) {
        // No " AND " is added after LinesOf, because AddDayRangeTerm brings its own, as it does
        // for RegDt above.
        c.sql(LinesOf);
        purchasing::AddDayRangeTerm(c, QStringLiteral("L.GuaranteeStartDt"), WarrantyStart.from, WarrantyStart.to);
        purchasing::AddDayRangeTerm(c, QStringLiteral("L.GuaranteeCourse"), WarrantyEnd.from, WarrantyEnd.to);
        c.sql(QStringLiteral(")"));
    }
    if (const int warranty = ChosenOf(InWarranty)) {
        // The server's day counts, not the workstation's, and its time is cut off so that a
        // warranty whose last day is today still passes GuaranteeCourse >= today.
        const Variant today(DateTime::fromQDate(GetServerDateTime(connection).date()));
        // Out of warranty means not yet begun or already ended. The test is per line, so a
        // registration with one line of each kind is found under both choices, and a line with
        // neither date under none.
        if (warranty == 1) c.sql(LinesOf + QStringLiteral(" AND L.GuaranteeStartDt <= ")).value(today).sql(QStringLiteral(" AND L.GuaranteeCourse >= "));
        else c.sql(LinesOf + QStringLiteral(" AND (L.GuaranteeStartDt > ")).value(today).sql(QStringLiteral(" OR L.GuaranteeCourse < "));
        // The second choice needs two brackets, one for its OR group and one for the subquery.
        // Without the group, AND would bind tighter than OR and detach the second half from the
        // terms before it.
        c.value(today).sql(QString::fromLatin1(warranty == 1 ? ")" : "))"));
    }
    // The installer is not on the registration: it is reached over the project number, through the
    // TDF003 rows whose TakeOnManNo is one of those chosen.
    if (const QStringList installers = purchasing::ChosenLookupKeys(Installer); !installers.isEmpty())
        c.sql(QStringLiteral(" AND ProjNo IN (SELECT T.ProjNo FROM TDF003 T WHERE T.ProjNo IS NOT NULL AND T.TakeOnManNo IN "))
            .valueList(installers)
            .sql(QStringLiteral(")"));
    // One unit with the wanted mark is enough, so a registration with mixed units appears under
    // both choices, and one without rows in VBD009 only under "全部".
    if (const int returned = ChosenOf(Returned))
        c.sql(QStringLiteral(" AND EquipmentRegNo IN (SELECT V.EquipmentRegNo FROM VBD009 V WHERE V.IfDeBug = %1)").arg(returned == 1 ? 1 : 0));
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), Memo->text());
    return c;
}

} // namespace orvia::modules::projects
