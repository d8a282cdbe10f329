#include "modules/customers/classes/TClassTreeForms.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/TCustomerTreeRule.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::customers {

TBillFormDescriptor TTAD011Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD011");
    d.KeyField = d.BillNoField = QStringLiteral("CustClsNo");
    d.Master = {QStringLiteral("TAD011"), QStringLiteral("SELECT * FROM TAD011"),
                QStringLiteral("NoTableName,CustClsNo,CustClsName,CustClsCode,ParentClsNo,Start1Dt,StopUseDt,StopUseState,ListSn"),
                QStringLiteral("CustClsNo")};
    d.Result = {QStringLiteral("VAD011"), QStringLiteral("SELECT * FROM VAD011"), {}, QStringLiteral("CustClsNo")};
    d.TreeFields = {QStringLiteral("ParentClsNo"), QStringLiteral("ClsNoPath"), QStringLiteral("CustClsName"),
                    QStringLiteral("ClsNamePath"), QString(), QStringLiteral("ListSn")};
    d.QueryConditions = {{QStringLiteral("CustClsNo"), QStringLiteral("="), QStringLiteral("edtQCustClsNo")},
                         {QStringLiteral("CustClsName"), QStringLiteral("like"), QStringLiteral("edtQCustClsName")},
                         {QStringLiteral("CustClsCode"), QStringLiteral("like"), QStringLiteral("edtQCustClsCode")}};
    return d;
}

TTAD011Form::TTAD011Form(QWidget* parent)
    : TCustomerTreeForm(Describe(), QStringLiteral("VAD011"), {},
                        {{"CustClsNo", "分类编码"}, {"CustClsName", "分类名称"}, {"CustClsCode", "分类助记码"}, {"ParentClsNo", "上级分类"},
                         {"ParentClsName", "上级分类"}, {"DCustKindNo", "目标客户种类"}, {"StopUseState", "启用"}},
                        parent)
{
    setObjectName(QStringLiteral("TAD011Form"));
    setWindowTitle(QStringLiteral("客户分类编码"));
    DeletesSubtree = true;
    m_codes << QStringLiteral("TAD011_1");
    MasterEdit(QStringLiteral("CustClsNo"), QStringLiteral("分类编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("CustClsName"), QStringLiteral("分类名称:"));
    MasterEdit(QStringLiteral("CustClsCode"), QStringLiteral("分类助记码:"));
    AddConditionEdits(*this, {{"edtQCustClsNo", "分类编码"}, {"edtQCustClsName", "分类名称"}, {"edtQCustClsCode", "分类助记码"}});
}

std::unique_ptr<TRule> TTAD011Form::CreateRule()
{
    TTreeColumns columns{QStringLiteral("TAD011"), QStringLiteral("CustClsNo"), QStringLiteral("CustClsName"), QStringLiteral("ParentClsNo"),
                   QStringLiteral("ClsNoPath"), QStringLiteral("ClsNamePath"), QStringLiteral("CustClsName,StopUseState"), {},
                   QStringLiteral("TAD010"), QStringLiteral("CustClsNo")};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

void TTAD011Form::InitNewRecord()
{
    // A new class starts today, before the base gives its parent and order.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    TCustomerTreeForm::InitNewRecord();
    if (TField* f = datasetMaster.FindField(QStringLiteral("Start1Dt")))
        f->SetValue(Variant(DateTime::fromDate(today.year(), today.month(), today.day())));
    if (TField* f = datasetMaster.FindField(QStringLiteral("StopUseState"))) f->SetValue(Variant(true));
}

TBillFormDescriptor TTAF040Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF040");
    d.KeyField = d.BillNoField = QStringLiteral("SplClsNo");
    d.Master = {QStringLiteral("TAF040"), QStringLiteral("SELECT * FROM TAF040"),
                QStringLiteral("NoTableName,SplClsNo,SplClsName,SplClsCode,ParentClsNo,NoPath,NamePath,Start1State,ListSn"),
                QStringLiteral("SplClsNo")};
    d.Result = {QStringLiteral("VAF040"), QStringLiteral("SELECT * FROM VAF040"), {}, QStringLiteral("SplClsNo")};
    d.TreeFields = {QStringLiteral("ParentClsNo"), QStringLiteral("NoPath"), QStringLiteral("SplClsName"), QStringLiteral("NamePath"),
                    QString(), QStringLiteral("ListSn")};
    d.QueryConditions = {{QStringLiteral("SplClsNo"), QStringLiteral("="), QStringLiteral("edtQSplClsNo")},
                         {QStringLiteral("SplClsName"), QStringLiteral("like"), QStringLiteral("edtQSplClsName")},
                         {QStringLiteral("SplClsCode"), QStringLiteral("like"), QStringLiteral("edtQSplClsCode")}};
    return d;
}

TTAF040Form::TTAF040Form(QWidget* parent)
    : TCustomerTreeForm(Describe(), QStringLiteral("VAF040"), {},
                        {{"SplClsNo", "分类编码"}, {"SplClsName", "分类名称"}, {"SplClsCode", "分类助记码"}, {"ParentClsNo", "上级分类"},
                         {"ParentClsName", "上级分类"}, {"Start1State", "启用"}},
                        parent)
{
    setObjectName(QStringLiteral("TAF040Form"));
    setWindowTitle(QStringLiteral("供应商分类编码"));
    DeletesSubtree = true;
    m_codes << QStringLiteral("TAF040_1");
    MasterEdit(QStringLiteral("SplClsNo"), QStringLiteral("分类编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("SplClsName"), QStringLiteral("分类名称:"));
    MasterEdit(QStringLiteral("SplClsCode"), QStringLiteral("分类助记码:"));
    AddConditionEdits(*this, {{"edtQSplClsNo", "分类编码"}, {"edtQSplClsName", "分类名称"}, {"edtQSplClsCode", "分类助记码"}});
}

std::unique_ptr<TRule> TTAF040Form::CreateRule()
{
    TTreeColumns columns{QStringLiteral("TAF040"), QStringLiteral("SplClsNo"), QStringLiteral("SplClsName"), QStringLiteral("ParentClsNo"),
                   QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("SplClsName"), {},
                   QStringLiteral("TAF041"), QStringLiteral("SplClsNo")};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

} // namespace orvia::modules::customers
