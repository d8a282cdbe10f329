/*
 * Configures a marked-products form for the rows of TAF068 whose CheckMark is 1. Describe supplies
 * the tables, key and search conditions to the base constructor, and the constructor then adds the
 * controls and actions bound to them. The two bulk actions lead to SetInspection, which runs a
 * second form and reads this list again.
 */
#include "modules/products/marks/TTAF068_CheckMarkForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/TGoodsCodeRule.h"
#include "modules/products/marks/TSetBatchMarkForms.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

namespace orvia::modules::products {

// The products' class path comes through their category; a product without one
// gets a path of its own under 未分类.
const char* const CheckedProductsSql =
    "SELECT TAF068.PrdWithinNo, TAF068.PrdNm, TAF068.PrdCode, TAF068.CheckMark, "
    "ISNULL(K.NoPath, '/-1/-2/' || TAF068.PrdWithinNo || '/') AS NoPath FROM TAF068 "
    "LEFT OUTER JOIN (SELECT TAF075.BrdClsNo, TAF067.NoPath FROM TAF067 INNER JOIN TAF075 ON TAF075.ClsNo = TAF067.ClsNo) K "
    "ON TAF068.BrdClsNo = K.BrdClsNo WHERE TAF068.StopUseState = 1 AND ISNULL(TAF068.CheckMark, 0) = 1";

// Static because its result is an argument to the base constructor, when this object does not
// exist yet.
TBillFormDescriptor TTAF068_CheckMarkForm::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TAF068_2");
    d.KeyField = d.BillNoField = QStringLiteral("PrdWithinNo");
    // The master reads TAF068 without the mark condition, whereas the result list below is limited
    // to products whose mark is 1.
    d.Master = {QStringLiteral("TAF068"), QStringLiteral("SELECT * FROM TAF068"), QStringLiteral("PrdWithinNo,PrdNm,PrdCode,CheckMark"),
                QStringLiteral("PrdWithinNo")};
    d.Result = {QStringLiteral("TAF068"), QString::fromUtf8(CheckedProductsSql), {}, QStringLiteral("PrdCode")};
    // The third text of each condition is the name of its edit; AddConditionEdit in the
    // constructor must use the same names, prdnm and prdcode.
    d.QueryConditions = {{QStringLiteral("PrdNm"), QStringLiteral("like"), QStringLiteral("prdnm")},
                         {QStringLiteral("PrdCode"), QStringLiteral("like"), QStringLiteral("prdcode")}};
    return d;
}

TTAF068_CheckMarkForm::TTAF068_CheckMarkForm(QWidget* parent)
    : TMarkedProductsForm(Describe(), QStringLiteral("VAF068"),
                          {{"PrdWithinNo", "商品编码"}, {"PrdNm", "商品名称"}, {"PrdCode", "商品简称"}, {"CheckMark", "入库检验"}}, true,
                          parent)
{
    setObjectName(QStringLiteral("TAF068_CheckMarkForm"));
    setWindowTitle(QStringLiteral("商品入库检验设置"));
    // Code and name are shown only to identify the product, which leaves the check box as the
    // field to change here.
    MasterEdit(QStringLiteral("PrdCode"), QStringLiteral("商品简称"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdNm"), QStringLiteral("商品名称"))->setReadOnly(true);
    auto* mark = new TDBCheckBox(QStringLiteral("需检验"), panSingleTable());
    mark->setObjectName(QStringLiteral("wwCheckMark"));
    mark->setDataSource(DataSourceMaster());
    mark->setDataField(QStringLiteral("CheckMark"));
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("入库检验:"), mark);
    AddConditionEdit(QStringLiteral("prdnm"), QStringLiteral("商品名称:"));
    AddConditionEdit(QStringLiteral("prdcode"), QStringLiteral("商品简称:"));
    ActionList()->addAction(QStringLiteral("actAppendCheckPrd"), QStringLiteral("添加检验商品"), 203)->OnExecute =
        [this](TAction*) { SetInspection(true); };
    ActionList()->addAction(QStringLiteral("actCancelCheckPrd"), QStringLiteral("取消检验商品"), 203)->OnExecute =
        [this](TAction*) { SetInspection(false); };
}

void TTAF068_CheckMarkForm::SetInspection(bool add)
{
    // The mode belongs to the class, not to an object, so it is set before the form is constructed
    // and anew on each call; otherwise the mode of the previous call would remain.
    TTAF068SetInDepotMarkFrom::InspectionAddMode = add;
    // A closed standard form frees itself; the pointer tells whether it is still there.
    QPointer<TTAF068SetInDepotMarkFrom> marks = new TTAF068SetInDepotMarkFrom(this);
    marks->setWindowFlag(Qt::Window);
    // The data module and the mark kind are handed over before Initialize, so that they are in
    // place when the form sets itself up.
    marks->setDataModule(DataModule());
    marks->MarkKind = GetBlKindNo();
    marks->setWindowTitle(add ? QStringLiteral("添加需检验商品") : QStringLiteral("取消需检验商品"));
    marks->Initialize();
    if (RunMarkForm)
        RunMarkForm(*marks);
    else
        marks->ShowModal();
    // If the form has freed itself, the pointer is null and the delete does nothing.
    delete marks.data();
    // Runs however the form was closed, since it may have changed marks before that.
    Refresh();
}

// The base goes first, so that what it decides about these actions is overridden here. A name
// without an action is skipped.
void TTAF068_CheckMarkForm::SetPope()
{
    TMarkedProductsForm::SetPope();
    for (const char* name : {"actAppend", "actAppendButton", "actDelete"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

// The rule receives the addresses of this form's data sets, so it must not outlive the form. The
// data module must be set by then.
std::unique_ptr<TRule> TTAF068_CheckMarkForm::CreateRule()
{
    return std::make_unique<TGoodsCodeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QString(), QString());
}

} // namespace orvia::modules::products
