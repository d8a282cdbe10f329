/*
 * Builds the list and input panel for last-level classes on top of TGoodsCodeForm and adds a
 * second way of editing, limited to the price. The descriptor names the table, the list view and
 * the query fields, and the constructor makes the controls that go with them. SetFormState then
 * shows or locks those controls according to m_priceMode, which is set just before the ordinary
 * edit action runs and cleared in any state but Edit. Saves go through the rule made in
 * CreateRule, which works on the form's own datasets.
 */
#include "modules/products/classes/TTAF067_1Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/classes/TTAF067_1Rule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLabel>

namespace orvia::modules::products {

TBillFormDescriptor TTAF067_1Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF067");
    d.KeyField = d.BillNoField = QStringLiteral("ClsNo");
    d.Master = {QStringLiteral("TAF067"), QStringLiteral("SELECT * FROM TAF067"),
                QStringLiteral("ClsNo,ClsName,ClsCd,ParentClsNo,NoPath,NamePath,StopUseState,ServiceEquipmentMark,BChanceClsMark,"
                               "LastClsMark,Price"),
                QStringLiteral("ClsNo")};
    d.Result = {QStringLiteral("VAF067_1"), QStringLiteral("SELECT * FROM VAF067_1"), {}, QStringLiteral("ClsNo")};
    // The third entry of each condition is the name of its input box; the constructor creates
    // boxes under the same three names, so a rename has to be made in both places.
    d.QueryConditions = {{QStringLiteral("ClsNo"), QStringLiteral("like"), QStringLiteral("FQClsNo")},
                         {QStringLiteral("ClsName"), QStringLiteral("like"), QStringLiteral("FQClsName")},
                         {QStringLiteral("ClsCd"), QStringLiteral("like"), QStringLiteral("FQClsCd")}};
    return d;
}

TTAF067_1Form::TTAF067_1Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("TAF067"),
                     {{"ClsNo", "商品类别编码"}, {"ClsName", "商品类别名称"}, {"ClsCd", "商品类别简称"}, {"StopUseState", "启用"},
                      {"ServiceEquipmentMark", "服务设备标识"}, {"BChanceClsMark", "商机类别标识"}, {"Price", "类别价格"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF067_1Form"));
    setWindowTitle(QStringLiteral("末级商品类别"));
    m_codes << QStringLiteral("TAF067_2") << QStringLiteral("TAF067_3") << QStringLiteral("TAF067_LastMark");
    MasterEdit(QStringLiteral("ClsNo"), QStringLiteral("商品类别编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("ClsName"), QStringLiteral("商品类别名称:"));
    MasterEdit(QStringLiteral("ClsCd"), QStringLiteral("商品类别简称:"));
    // The cast is unchecked: the panel's layout has to be a QFormLayout for the two check box rows
    // to be added.
    auto* rows = static_cast<QFormLayout*>(panSingleTable()->layout());
    for (const auto& [field, caption] : {std::pair{"ServiceEquipmentMark", "服务设备标识:"}, std::pair{"BChanceClsMark", "商机类别标识:"}}) {
        auto* box = new TDBCheckBox(QString(), panSingleTable());
        box->setObjectName(QStringLiteral("edt") + QString::fromLatin1(field));
        box->setDataSource(DataSourceMaster());
        box->setDataField(QString::fromLatin1(field));
        auto* label = new QLabel(QString::fromUtf8(caption), panSingleTable());
        label->setObjectName(QStringLiteral("lab") + QString::fromLatin1(field));
        rows->addRow(label, box);
    }
    MasterEdit(QStringLiteral("Price"), QStringLiteral("类别价格:"));
    AddConditionEdits(panCondition(), {{"FQClsNo", "商品类别编码:"}, {"FQClsName", "商品类别名称:"}, {"FQClsCd", "商品类别简称:"}});

    TAction* price = ActionList()->addAction(QStringLiteral("ActSetPrice"), QStringLiteral("设置价格"));
    price->OnExecute = [this](TAction*) { ActSetPriceExecute(); };
    price->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    // Comes last because it needs the controls built above. With m_priceMode still false it hides
    // the price row from the start.
    SetFormState(FormStates::Browse);
}

void TTAF067_1Form::ActSetPriceExecute()
{
    // The method is public, so it repeats the test that greys out the action.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Set before the edit starts, because SetFormState reads the flag when the form enters Edit;
    // set afterwards, the price would stay hidden and the other fields open. If the edit is
    // refused, the call at the end passes the unchanged state through SetFormState, which clears
    // the flag again.
    m_priceMode = true;
    Action(QStringLiteral("actEdit"))->Execute();
    // The edit was refused: no price mode without it.
    if (FormState != FormStates::Edit) SetFormState(FormState);
}

void TTAF067_1Form::SetFormState(uint8_t state)
{
    if (state != FormStates::Edit) m_priceMode = false;
    // The base class goes first so that the settings below have the last word. In a price edit the
    // price is visible and the other four fields are disabled; on the return to Browse the flag is
    // already false, so the price disappears again.
    TGoodsCodeForm::SetFormState(state);
    for (const char* field : {"Price"}) {
        if (QWidget* w = MasterControl(QString::fromLatin1(field))) w->setVisible(m_priceMode);
        if (QWidget* w = MasterLabel(QString::fromLatin1(field))) w->setVisible(m_priceMode);
    }
    for (const char* field : {"ClsName", "ClsCd", "ServiceEquipmentMark", "BChanceClsMark"})
        if (QWidget* w = MasterControl(QString::fromLatin1(field))) w->setEnabled(!m_priceMode);
}

void TTAF067_1Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    // Set after the base class has filled its defaults, so they cannot overwrite the mark.
    datasetMaster.FieldByName(QStringLiteral("LastClsMark")).SetValue(Variant(true));
}

std::unique_ptr<TRule> TTAF067_1Form::CreateRule()
{
    return std::make_unique<TTAF067_1Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

} // namespace orvia::modules::products
