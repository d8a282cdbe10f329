#include "modules/products/brands/TTAF064Form.h"
#include "platform/ui/DBControls.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/brands/TTAF064Rule.h"
#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvia::modules::products {

TBillFormDescriptor TTAF064Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF064");
    d.KeyField = d.BillNoField = QStringLiteral("PrdBrdNo");
    d.Master = {QStringLiteral("TAF064"), QStringLiteral("SELECT * FROM TAF064"), QStringLiteral("PrdBrdNo,PrdBrdNm,PrdBrdCode,StopUseState"),
                QStringLiteral("PrdBrdNo")};
    d.Result = {QStringLiteral("VAF064"), QStringLiteral("SELECT * FROM VAF064"), {}, QStringLiteral("PrdBrdNm")};
    d.QueryConditions = {{QStringLiteral("PrdBrdNo"), QStringLiteral("="), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("PrdBrdNm"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("PrdBrdCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit6")}};
    return d;
}

TTAF064Form::TTAF064Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF064"),
                     {{"PrdBrdNo", "商品品牌编码"}, {"PrdBrdNm", "商品品牌名称"}, {"PrdBrdCode", "商品品牌助记码"}, {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF064Form"));
    setWindowTitle(QStringLiteral("商品品牌编码"));
    m_codes << QStringLiteral("TAF064_2") << QStringLiteral("TAF064_3") << QStringLiteral("TAF064_4");
    MasterEdit(QStringLiteral("PrdBrdNo"), QStringLiteral("商品品牌编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdBrdNm"), QStringLiteral("商品品牌名称"));
    MasterEdit(QStringLiteral("PrdBrdCode"), QStringLiteral("商品品牌助记码"));
    AddConditionEdits(panCondition(), {{"wwDBEdit4", "商品品牌编码:"}, {"wwDBEdit5", "商品品牌名称:"}, {"wwDBEdit6", "商品品牌简称:"}});
    AddQuickFilter(QStringLiteral("PrdBrdCode"), QStringLiteral("品牌:"), {QStringLiteral("PrdBrdCode"), QStringLiteral("PrdBrdNm")},
                   TGoodsQuickFilter::Match::TrimmedFilled);

    PanelCls = AddSidePanel(ClientArea(), QStringLiteral("Splitter1"), QStringLiteral("PanelCls"), false);
    auto* layout = static_cast<QVBoxLayout*>(PanelCls->layout());
    Label11 = new QLabel(QStringLiteral("包含类别 "), PanelCls);
    Label11->setObjectName(QStringLiteral("Label11"));
    layout->addWidget(Label11);
    m_classSource.setDataSet(&ClsDataSet);
    DBGridEh1 = new TDBGrid(PanelCls);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetDataSource(&m_classSource);
    layout->addWidget(DBGridEh1, 1);
    datasetResult.AfterScroll.add([this](TDataSet&) {
        LoadBrandClasses();
        if (FormState == FormStates::Browse) SetFormState(FormState);
    });
}

void TTAF064Form::FormShow()
{
    TGoodsCodeForm::FormShow();
    m_shown = true;
    ArrangePanels();
    LoadBrandClasses();
    if (datasetResult.Active() && datasetResult.IsEmpty()) ExecuteAppend();
}

void TTAF064Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    // A delete through the relation window may have taken the last category.
    if (&dataSet == &datasetResult && m_shown) ArrangePanels();
}

void TTAF064Form::ArrangePanels()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    auto any = bills::openRows(dm->DBConn, QStringLiteral("SELECT TOP 1 ClsNo FROM TAF067 WHERE StopUseState = 1 AND LastClsMark = 1 "
                                                         "AND ClsNo IN (SELECT ClsNo FROM TAF075)"));
    PanelCls->setVisible(!any->IsEmpty());
}

void TTAF064Form::LoadBrandClasses()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_shown) return;
    const bool none = !datasetResult.Active() || datasetResult.IsEmpty();
    ClsDataSet.Close();
    ClsDataSet.SetConnection(&dm->DBConn);
    ClsDataSet.SetLockType(ltBatchOptimistic);
    ClsDataSet.SetCommandText(
        QStringLiteral("SELECT ClsNo AS ID2, ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, "
                       "(CASE WHEN (ClsCd IS NULL) OR (ClsCd = '') THEN ClsName ELSE ClsCd || ' ' || ClsName END) AS DisPlayTreeList, ListSn "
                       "FROM TAF067 WHERE StopUseState = 1 AND LastClsMark = 1 AND %1 ORDER BY ClsCd, ClsName")
            .arg(none ? QStringLiteral("1 = 2") : QStringLiteral("ClsNo IN (SELECT ClsNo FROM TAF075 WHERE BrdNo = :Brand)")));
    if (!none) ClsDataSet.Parameters().ParamByName(QStringLiteral("Brand")).SetValue(Variant(fieldText(datasetResult, QStringLiteral("PrdBrdNo"))));
    ClsDataSet.Open();
    SetDisplayLabels(ClsDataSet, QStringLiteral("VAF067"));
    FillMissingLabels(ClsDataSet, {{"ID2", "序号"}, {"ClsName", "商品类别名称"}, {"ClsCd", "商品类别助记码"}});
    for (const char* hidden : {"ClsNo", "ParentClsNo", "NoPath", "DisPlayTreeList", "ListSn"})
        ClsDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    // The rows numbered 1, 2, ... in the order shown; the numbers stay in the dataset.
    {
        const auto quiet = ClsDataSet.AfterScroll.suspend();
        int n = 0;
        for (ClsDataSet.First(); !ClsDataSet.Eof(); ClsDataSet.Next()) {
            ClsDataSet.Edit();
            ClsDataSet.FieldByName(QStringLiteral("ID2")).SetValue(Variant(QString::number(++n)));
            ClsDataSet.Post();
        }
    }
    ClsDataSet.First();
}

void TTAF064Form::SetFormState(uint8_t state)
{
    TGoodsCodeForm::SetFormState(state);
    // Brand 0 stands for "no brand": it is neither changed nor deleted.
    if (datasetResult.Active() && !datasetResult.IsEmpty() && fieldText(datasetResult, QStringLiteral("PrdBrdNo")) == u"0")
        for (const char* name : {"actEdit", "actDelete"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

std::unique_ptr<TRule> TTAF064Form::CreateRule()
{
    auto rule = std::make_unique<TTAF064Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    OfferRelations(*rule, QStringLiteral("TAF064"), QStringLiteral("PrdBrdNm"));
    return rule;
}

} // namespace orvia::modules::products
