/*
 * Lists contract classes beside a category tree and edits one class with its on/off switches. The
 * checked kind in m_majorKind is shared state: SetMajorKind hands it to the rule, the tree, the
 * category lookup and the switch rows, then reloads an open list. The list follows the category
 * selected in the tree and falls back to the kind. One table, Switches, drives the written fields,
 * radio groups, visibility and defaults. The tree is created in FormCreate and stays null without
 * a data module, so code using it tests the pointer.
 */
#include "modules/contracts/codes/TTBC044Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/contracts/codes/ContractMajorKind.h"
#include "modules/contracts/codes/MajorKindChoice.h"
#include "modules/contracts/codes/TTBC044Rule.h"
#include "modules/contracts/codes/TTBF004Form.h"
#include "framework/forms/PlaceBesideList.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QTreeWidget>

namespace orvia::modules::contracts {

namespace {

// A switch, its label, and whether the purchase, sales and expense kinds use it
// (the other kinds use every switch).
struct Switch {
    const char *field, *label;
    bool purchase, sales, expense;
};
// The order here is also the order of the radio rows. PayCond, for instance, is true, false, true:
// offered for purchase and expense, hidden for sales. Equipment is false three times and so
// appears just for the other kinds or without a kind.
constexpr Switch Switches[] = {
    {"PrdParticular", "商品明细:", true, true, false},          {"InGoodsBill", "进货单:", true, false, false},
    {"SellBill", "销货单:", false, true, false},                {"MaterialParticular", "材料明细:", false, true, true},
    {"ReceiveBill", "领用单:", false, true, true},              {"PayCond", "付款分期:", true, false, true},
    {"PayBill", "付款单:", true, false, true},                  {"GathCond", "收款条件:", false, true, false},
    {"GathPlan", "收款计划:", false, true, false},              {"GathBill", "收款单:", false, true, false},
    {"ServiceIncomeParticular", "服务收入明细:", false, true, false}, {"ServiceIncomeBill", "服务收入单:", false, true, false},
    {"PayoutParticular", "支出明细:", false, false, true},      {"ExpenseBill", "报销单:", true, true, true},
    {"StockInv", "采购发票:", true, false, true},               {"SaleInv", "销售发票:", false, true, false},
    {"Equipment", "设施:", false, false, false},                {"RelevancyContract", "关联合同:", false, true, false},
    {"StartRateMark", "进度:", false, true, true},              {"StartTenancyMark", "固定收入:", false, true, true},
};

bool usedBy(const Switch& s, const QString& kind)
{
    if (kind == u"1") return s.purchase;
    if (kind == u"2") return s.sales;
    if (kind == u"3") return s.expense;
    // Kinds "4" to "6" and the empty kind end here.
    return true;
}

QString writtenFields()
{
    // NoPath, by which the list is filtered, is not among these fields.
    QStringList fields{QStringLiteral("ContractMostTypeNo"), QStringLiteral("ContractClsNo"), QStringLiteral("ContractClsCode"),
                       QStringLiteral("ContractClsName"), QStringLiteral("JiaFang"), QStringLiteral("StopUseState"), QStringLiteral("ListSn")};
    for (const Switch& s : Switches) fields << QLatin1String(s.field);
    return fields.join(u',');
}

} // namespace

TBillFormDescriptor TTBC044Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TBC044");
    d.SequenceKind = 1;
    d.KeyField = d.BillNoField = QStringLiteral("ContractClsNo");
    d.Master = {QStringLiteral("TBC044"), QStringLiteral("SELECT * FROM TBC044"), writtenFields(), QStringLiteral("ID")};
    d.Result = {QStringLiteral("TBC044"), QStringLiteral("SELECT * FROM TBC044"), {}, QStringLiteral("ListSn")};
    d.Lookups = {{QStringLiteral("ContractMostTypeNo"), QStringLiteral("TBF004_4")}};
    return d;
}

TTBC044Form::TTBC044Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC044Form"));
    setWindowTitle(QStringLiteral("合同类别"));
    MasterEdit(QStringLiteral("ContractClsName"), QStringLiteral("合同类别名称:"));
    MasterEdit(QStringLiteral("ContractClsCode"), QStringLiteral("合同类别简称:"));
    MasterLookup(QStringLiteral("ContractMostTypeNo"), QStringLiteral("TBF004_4"), QStringLiteral("合同大类:"));
    // The cast is unchecked: it relies on the base form giving this panel a form layout.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    const auto radios = [&](const QString& field, const QString& label, const QStringList& items, const QStringList& values) {
        auto* group = new TDBRadioGroup(QString(), panSingleTable());
        // applySwitchVisibility finds the group by this name, so the prefix must be the same in
        // both places.
        group->setObjectName(QStringLiteral("rg") + field);
        group->setDataSource(DataSourceMaster());
        group->setItems(items);
        // Items and values pair up by position: the first caption of JiaFang stores GS, the second
        // WLDW.
        group->setValues(values);
        group->setDataField(field);
        layout->addRow(label, group);
    };
    radios(QStringLiteral("JiaFang"), QStringLiteral("甲方:"), {QStringLiteral("公司"), QStringLiteral("外部单位")},
           {QStringLiteral("GS"), QStringLiteral("WLDW")});
    for (const Switch& s : Switches)
        radios(QLatin1String(s.field), QString::fromUtf8(s.label), {QStringLiteral("启用"), QStringLiteral("不启用")},
               {QStringLiteral("1"), QStringLiteral("0")});
    TConditionRows query = QueryPanelRows();
    QContractClsCode = query.Edit("QContractClsCode", "合同类别简称:");
    QContractClsName = query.Edit("QContractClsName", "合同类别名称:");
}

QStringList TTBC044Form::SwitchesOfMajorKind(const QString& kind)
{
    QStringList out;
    for (const Switch& s : Switches)
        if (usedBy(s, CheckedMajorKind(kind))) out << QLatin1String(s.field);
    return out;
}

std::unique_ptr<TRule> TTBC044Form::CreateRule()
{
    auto made = std::make_unique<TTBC044Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
    // SetMajorKind reaches only a rule that already exists, so a kind chosen earlier has to be
    // handed over here.
    made->SetMajorKind(m_majorKind);
    return made;
}

TSqlCondition TTBC044Form::GetQueryCondition() const
{
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{QStringLiteral("ContractClsCode"), QStringLiteral("like"), QStringLiteral("QContractClsCode")},
                                                            {QStringLiteral("ContractClsName"), QStringLiteral("like"), QStringLiteral("QContractClsName")}});
    // A selected category wins over the kind because its path is the narrower limit: "/2/15/"
    // becomes "/2/15/%", while kind "2" alone gives "/2/%".
    if (const QString path = categoryPath(); !path.isEmpty())
        c.sql(QStringLiteral(" AND NoPath LIKE ")).value(Variant(path + u'%'));
    else if (const QString pattern = MajorKindPathPattern(m_majorKind); !pattern.isEmpty())
        c.sql(QStringLiteral(" AND NoPath LIKE ")).value(Variant(pattern));
    return c;
}

QString TTBC044Form::categoryPath() const
{
    // A path is whole keys between slashes, made by the tree's save: it holds no typed text.
    if (!m_categories) return {};
    const QString key = m_categories->SelectedKey();
    // The top node counts as no selection, which lets the kind's pattern apply instead.
    return key.isEmpty() || key == TTBF004Form::TopKey ? QString() : m_categories->SelectedPath();
}

void TTBC044Form::FormCreate()
{
    TvqBaseCustomizeTableForm::FormCreate();
    if (!DataModule()) return;
    m_categories = new TTBF004Form(ClientArea());
    // The tree is a form of its own; this flag embeds it as a child instead of opening a separate
    // window.
    m_categories->setWindowFlags(Qt::Widget);
    // Data module and permission are set before Initialize so that they are in place while the
    // tree sets itself up.
    m_categories->setDataModule(DataModule());
    m_categories->Permission = Permission;
    m_categories->Initialize();
    m_categories->SetMajorKind(m_majorKind);
    PlaceBesideList(ClientArea(), m_categories, 260, QStringLiteral("Splitter1"));
    // Changing window flags hides a Qt widget, so it has to be shown explicitly.
    m_categories->show();
    // Connected after Initialize and SetMajorKind, so selection changes made during setup do not
    // trigger a query.
    connect(m_categories->TreeView(), &QTreeWidget::currentItemChanged, this, [this] {
        if (datasetResult.Active()) Query(GetQueryCondition().LiteralText());
    });
    // A category added, moved or deleted: the choice of categories and the list follow.
    m_categories->OnCategoriesChanged = [this] {
        NotifyCodesChanged();
        if (datasetResult.Active()) Query(GetQueryCondition().LiteralText());
    };
}

void TTBC044Form::SetMajorKind(const QString& kind)
{
    m_majorKind = CheckedMajorKind(kind);
    // The cast holds because CreateRule makes a TTBC044Rule.
    if (TRule* r = GetRule()) static_cast<TTBC044Rule*>(r)->SetMajorKind(m_majorKind);
    if (m_categories) m_categories->SetMajorKind(m_majorKind);
    LimitChoiceToMajorKind(MasterControl(QStringLiteral("ContractMostTypeNo")), m_majorKind);
    applySwitchVisibility();
    // The reload comes last, when the tree and m_majorKind, which the condition reads, are both up
    // to date.
    if (datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

void TTBC044Form::applySwitchVisibility()
{
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    // A switch the kind does not use stays hidden: nothing of the window shows it again.
    for (const Switch& s : Switches) {
        if (usedBy(s, m_majorKind)) continue;
        if (auto* group = panSingleTable()->findChild<QWidget*>(QStringLiteral("rg") + QLatin1String(s.field))) layout->setRowVisible(group, false);
        // The list's columns can be hidden only while it is open; DataSetOpened therefore calls
        // this method again.
        if (datasetResult.Active())
            if (TField* f = datasetResult.FindField(QLatin1String(s.field))) f->SetVisible(false);
    }
    if (datasetResult.Active())
        if (TField* f = datasetResult.FindField(QStringLiteral("PayPlan")); f && !m_majorKind.isEmpty() && m_majorKind <= u"3") f->SetVisible(false);
}

void TTBC044Form::DataSetOpened(TDataSet& dataset)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataset);
    if (&dataset == &datasetResult) applySwitchVisibility();
}

void TTBC044Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const auto set = [this](const QString& field, const Variant& value) { datasetMaster.FieldByName(field).SetValue(value); };
    // The kind is itself the key of a root category, so a new class starts directly under that
    // root; without a kind the category is left alone.
    if (!m_majorKind.isEmpty()) set(QStringLiteral("ContractMostTypeNo"), Variant(m_majorKind));
    set(QStringLiteral("StopUseState"), Variant(true));
    set(QStringLiteral("JiaFang"), Variant(QStringLiteral("GS")));
    // Switches hidden for the kind are set as well, so a new class starts with all of them off.
    for (const Switch& s : Switches) set(QLatin1String(s.field), Variant(false));
}

void TTBC044Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

QString TTBC044Form::currentKey() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("ContractClsNo")).AsString().trimmed()
                                                              : QString();
}

bool TTBC044Form::FormDeleteBefore()
{
    // The base may refuse first; only then is the database asked whether the class selected in the
    // list is in use.
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (!TTBC044Rule::IsClassUsed(DataModule()->DBConn, currentKey())) return true;
    MessageBox(this, GetPhrase(7630), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return false;
}

} // namespace orvia::modules::contracts
