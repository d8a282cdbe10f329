/*
 * Sets up the maintenance form for measure units kept as a tree through their ParentMeasUnit
 * column. A static descriptor names the key, the table edited, the view listed and the query
 * conditions, and the constructor passes it to the tree form base before adding the edits for the
 * same columns. CreateRule later pairs that descriptor with the form's two data sets in a rule
 * that adds a check on deletes.
 */
#include "modules/products/units/TTAF184Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/TGoodsTreeRule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/ui/Action.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::products {

namespace {
// The unit's save: name and code filled; a delete refused while products or service items name it.
class TTAF184Rule : public TGoodsTreeRule {
public:
    TTAF184Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
        : TGoodsTreeRule(connection, descriptor, master, list,
                         {QStringLiteral("TAF184"), QStringLiteral("MeasUnitNo"), QStringLiteral("MeasUnitName"),
                          QStringLiteral("ParentMeasUnit")},
                         QStringLiteral("MeasUnitName,MeasUnitCode"))
    {
    }

protected:
    // Runs the base rule's own delete step first, then queues a check for the unit's key, marked
    // as a DELETE, on the rule's connection.
    void BeforeDeleteBill() override
    {
        TGoodsTreeRule::BeforeDeleteBill();
        queueGoodsCheck(*Connection(), QStringLiteral("TAF184"), Key(), QStringLiteral("DELETE"));
    }
};
} // namespace

// Static because the constructor calls it while building its base class, before any member of the
// form exists.
TBillFormDescriptor TTAF184Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF184");
    d.KeyField = d.BillNoField = QStringLiteral("MeasUnitNo");
    d.Master = {QStringLiteral("TAF184"), QStringLiteral("SELECT * FROM TAF184"),
                QStringLiteral("MeasUnitNo,MeasUnitCode,MeasUnitName,ParentMeasUnit,ConvQuan,ListSn,StopUseState,NoPath,NamePath"),
                QStringLiteral("ListSn")};
    // The list reads the view VAF184 while edits go to the table TAF184, so a column added to one
    // has to be considered for the other.
    d.Result = {QStringLiteral("VAF184"), QStringLiteral("SELECT * FROM VAF184"), {}, QStringLiteral("ID")};
    // The third entry of each condition is the name of an edit that the constructor creates
    // through AddConditionEdits; rename one and the other must follow. The number is matched
    // exactly, name and code by "like".
    d.QueryConditions = {{QStringLiteral("MeasUnitNo"), QStringLiteral("="), QStringLiteral("wwDBEdit6")},
                         {QStringLiteral("MeasUnitName"), QStringLiteral("like"), QStringLiteral("wwDBEdit7")},
                         {QStringLiteral("MeasUnitCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit8")}};
    return d;
}

TTAF184Form::TTAF184Form(QWidget* parent)
    : TGoodsTreeForm(Describe(), QStringLiteral("VAF184"), QStringLiteral("ParentMeasUnit"), QStringLiteral("MeasUnitName"),
                     {{"MeasUnitNo", "计量单位编码"}, {"MeasUnitName", "计量单位名称"}, {"MeasUnitCode", "计量单位助记码"},
                      {"ParentMeasUnit", "上级计量单位"}, {"ParentMeasUnitNm", "上级计量单位"}, {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF184Form"));
    setWindowTitle(QStringLiteral("计量单位编码"));
    m_codes << QStringLiteral("TAF184_1");
    // The number is the key of the bill, so it is shown but not typed.
    MasterEdit(QStringLiteral("MeasUnitNo"), QStringLiteral("计量单位编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("MeasUnitName"), QStringLiteral("计量单位名称"));
    MasterEdit(QStringLiteral("MeasUnitCode"), QStringLiteral("计量单位助记码"));
    AddConditionEdits(panCondition(), {{"wwDBEdit6", "计量单位编码:"}, {"wwDBEdit7", "计量单位名称:"}, {"wwDBEdit8", "计量单位助记码:"}});
    // One filter box searches two columns, the name and the mnemonic code.
    AddQuickFilter(QStringLiteral("QName"), QStringLiteral("名称:"), {QStringLiteral("MeasUnitName"), QStringLiteral("MeasUnitCode")},
                   TGoodsQuickFilter::Match::AsTyped);
}

void TTAF184Form::FormShow()
{
    // The base runs first, so that hiding the action has the last word over whatever the base does
    // on showing.
    TGoodsTreeForm::FormShow();
    // Every unit is added under a node; a unit dropped on 全部 goes to the top.
    if (TAction* a = Action(QStringLiteral("actAppendPanrent"))) a->setVisible(false);
}

// The rule is given pointers to the form's own data sets, so it must not outlive the form.
std::unique_ptr<TRule> TTAF184Form::CreateRule()
{
    return std::make_unique<TTAF184Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

} // namespace orvia::modules::products
