/*
 * Maintains the companies and, through the same single-record panel, two narrower edits: the sales
 * tax rate and the cost calculation settings. m_layout holds which of the three is running;
 * applyLayout shows the rows for it, DoPost picks its checks by it, and SetFormState returns it to
 * Normal in browse. The cost settings live in TBC047 rather than in the company row, so
 * loadCostSettings reads them apart and DoPost hands them to the rule as PendingCost before the
 * base class saves. The enterprise name above the list is a system setting with its own save,
 * independent of the company record.
 */
#include "modules/organisation/companies/TTAF022Form.h"

#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/SourceData.h"
#include "modules/organisation/companies/TTAF022Rule.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::organisation {


namespace {
// Index into m_rows and into the shown table of applyLayout. A new row needs a widget in the
// constructor, a value in that table at the same position, and a higher loop bound there.
enum Row { RowNo, RowName, RowCode, RowShort, RowTax, RowMeans, RowDepot, RowAdj };
}

TBillFormDescriptor TTAF022Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF022");
    d.KeyField = d.BillNoField = QStringLiteral("ComNo");
    d.Master = {QStringLiteral("TAF022"), QStringLiteral("SELECT * FROM TAF022"),
                // The opening dates are the date forms' to change, each through its own checks.
                QStringLiteral("ComNo,ComNm,ComCode,ChsCode,StopUseState,AutoVerifyMark,CostCalcMeansNo,AutoVoucherMark,"
                               "Taxrate,BookMoneyNo"),
                QStringLiteral("ComCode")};
    d.Result = {QStringLiteral("VAF022"), QStringLiteral("SELECT * FROM VAF022"), {}, QStringLiteral("ComCode")};
    return d;
}

// The rows are created first and applyLayout comes after them, because it touches all eight
// entries of m_rows. The panel's layout must be a QFormLayout, since the cast here and in rowLabel
// is unchecked.
TTAF022Form::TTAF022Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF022Form"));
    setWindowTitle(QStringLiteral("公司设置"));
    auto* form = static_cast<QFormLayout*>(panSingleTable()->layout());
    const auto edit = [&](Row row, const char* field, const char* caption) {
        TDBEdit* e = MasterEdit(QString::fromLatin1(field), QString::fromUtf8(caption));
        m_rows[row] = e;
        return e;
    };
    edit(RowNo, "ComNo", "公司编码")->setReadOnly(true);
    edit(RowName, "ComNm", "公司名称");
    edit(RowCode, "ComCode", "公司助记码");
    edit(RowShort, "ChsCode", "中文简称");
    edit(RowTax, "Taxrate", "商品销售税率");
    CostCalcComboBox = new QComboBox(panSingleTable());
    CostCalcComboBox->setObjectName(QStringLiteral("CostCalcComboBox"));
    form->addRow(QStringLiteral("成本计算方法:"), CostCalcComboBox);
    m_rows[RowMeans] = CostCalcComboBox;
    DepotCalc = new QCheckBox(QStringLiteral("分仓"), panSingleTable());
    DepotCalc->setObjectName(QStringLiteral("DepotCalc"));
    form->addRow(QStringLiteral("仓库核算标识:"), DepotCalc);
    m_rows[RowDepot] = DepotCalc;
    AdjCostCalc = new QCheckBox(QStringLiteral("参与"), panSingleTable());
    AdjCostCalc->setObjectName(QStringLiteral("AdjCostCalc"));
    form->addRow(QStringLiteral("计划成本参与核算:"), AdjCostCalc);
    m_rows[RowAdj] = AdjCostCalc;
    connect(CostCalcComboBox, &QComboBox::currentIndexChanged, this, [this] {
        const bool moving = CostCalcComboBox->currentData().toString().compare(QLatin1String("YDJQ"), Qt::CaseInsensitive) == 0;
        // Outside the cost layout the two check boxes must stay hidden, whatever happens to the
        // combo box.
        if (m_layout != CostCalc) return;
        DepotCalc->setVisible(moving);
        rowLabel(DepotCalc)->setVisible(moving);
        const bool adj = moving && DataModule() && IsFunctionInUse(QStringLiteral("59"), &DataModule()->DBConn);
        AdjCostCalc->setVisible(adj);
        rowLabel(AdjCostCalc)->setVisible(adj);
        // Choosing YDJQ starts with both boxes off. This also fires when loadCostSettings selects
        // the stored method, which is why the stored marks are set after the selection there.
        if (moving) {
            DepotCalc->setChecked(false);
            AdjCostCalc->setChecked(false);
        }
    });

    // The enterprise name above the list.
    auto* bar = new QWidget(panTitle());
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(new QLabel(QStringLiteral("企业名称:"), bar));
    edtCorName = new QLineEdit(bar);
    edtCorName->setObjectName(QStringLiteral("edtCorName"));
    edtCorName->setReadOnly(true);
    barLayout->addWidget(edtCorName);
    btnCorName = new QPushButton(QStringLiteral("设置"), bar);
    btnCorName->setObjectName(QStringLiteral("btnCorName"));
    btnCorName->setToolTip(QStringLiteral("设置企业名称"));
    barLayout->addWidget(btnCorName);
    if (panTitle()->layout()) panTitle()->layout()->addWidget(bar);
    TAction* setName = ActionList()->addAction(QStringLiteral("ActSetNorName"), QStringLiteral("设置企业名称"), -1);
    setName->OnExecute = [this](TAction*) { SetEnterpriseName(); };
    // The button goes through the action, so both share one handler. The action is also the
    // connection's context object, so the connection ends with it.
    connect(btnCorName, &QPushButton::clicked, setName, [setName] { setName->Execute(); });
    // Gets no handler here; SetPope reads its visibility to decide whether the enterprise name
    // button shows.
    ActionList()->addAction(QStringLiteral("actModifyOperant"), QStringLiteral("设置"));
    ActionList()->addAction(QStringLiteral("ActSetTaxrate"), QStringLiteral("设置商品销售税率"), 203)->OnExecute =
        [this](TAction*) { SetTaxrate(); };
    ActionList()->addAction(QStringLiteral("ActCostCalcMeans"), QStringLiteral("成本计算设置"), 203)->OnExecute =
        [this](TAction*) { SetCostCalcMeans(); };

    {
        TConditionPanel conditions(panCondition());
        QComNo = conditions.Edit(QStringLiteral("QComNo"), QStringLiteral("公司编码"));
        QComNm = conditions.Edit(QStringLiteral("QComNm"), QStringLiteral("公司名称"));
        QComCode = conditions.Edit(QStringLiteral("QComCode"), QStringLiteral("公司助记码"));
        QChsCode = conditions.Edit(QStringLiteral("QChsCode"), QStringLiteral("中文简称"));
    }
    applyLayout(Normal);
    ActionList()->addAction(QStringLiteral("ActQuerySourceData"), QStringLiteral("查看来源数据"), -1)->OnExecute = [this](TAction*) {
        if (datasetResult.Active() && !datasetResult.IsEmpty())
            ShowSourceData(*this, datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed(), QStringLiteral("TAF022"));
    };
}

// Falls back to the field itself when the row has no label, so callers can use the result without
// a null test; hiding the field twice does no harm.
QWidget* TTAF022Form::rowLabel(QWidget* field) const
{
    auto* form = static_cast<QFormLayout*>(panSingleTable()->layout());
    QWidget* label = form->labelForField(field);
    return label ? label : field;
}

// The cast relies on CreateRule returning a TTAF022Rule; another rule type there would break every
// use of it.
TTAF022Rule* TTAF022Form::rule() const { return static_cast<TTAF022Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF022Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAF022Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// Normal shows number, name, code and short name; the tax-rate layout shows name and rate; the
// cost layout shows name and method. Outside Normal the name only tells which company is being
// changed, so it is read-only.
void TTAF022Form::applyLayout(Purpose purpose)
{
    m_layout = purpose;
    const bool normal = purpose == Normal;
    // In the order of Row. The last two stay hidden here in every layout; in the cost layout
    // loadCostSettings then shows them if the method calls for it.
    const bool shown[] = {normal, true, normal, normal, purpose == TaxRate, purpose == CostCalc, false, false};
    for (int i = 0; i < 8; ++i) {
        m_rows[i]->setVisible(shown[i]);
        rowLabel(m_rows[i])->setVisible(shown[i]);
    }
    if (auto* name = qobject_cast<TDBEdit*>(m_rows[RowName])) name->setReadOnly(!normal);
    if (purpose == CostCalc) loadCostSettings();
}

// Fills the method list and selects what TBC047 holds for the company in datasetMaster, which must
// therefore be open on that company. Entry 0 is blank and stands for no method.
void TTAF022Form::loadCostSettings()
{
    CostCalcComboBox->clear();
    CostCalcComboBox->addItem(QString(), QString());
    TADOConnection& c = DataModule()->DBConn;
    for (auto rows = bills::openRows(c, QStringLiteral("SELECT CostCalcMeansNo, CostCalcMeansName FROM TAS040 WHERE StopUseState = 1 "
                                                       "ORDER BY CostCalcMeansNo"));
         !rows->Eof(); rows->Next())
        CostCalcComboBox->addItem(rows->Fields(1).AsString(), rows->Fields(0).AsString().trimmed());
    auto current = bills::openRows(c, QStringLiteral("SELECT CostCalcMeans, DepotCalcMark, AdjCostCalcMark FROM TBC047 WHERE ComNo = :Com"),
                                   {{QStringLiteral("Com"), datasetMaster.FieldByName(QStringLiteral("ComNo")).Value()}});
    const QString means = current->Eof() ? QString() : current->Fields(0).AsString().trimmed();
    // findData gives -1 for a method not in the list, such as one no longer in use, and max turns
    // that into 0, the blank entry. DoPost then refuses to save until a method is picked.
    CostCalcComboBox->setCurrentIndex(std::max(0, CostCalcComboBox->findData(means)));
    // Must follow setCurrentIndex, whose change handler clears both boxes when YDJQ becomes
    // selected.
    DepotCalc->setChecked(!current->Eof() && current->Fields(1).AsBoolean());
    AdjCostCalc->setChecked(!current->Eof() && current->Fields(2).AsBoolean());
    // The same visibility rule stands in the combo box's change handler: the depot row needs YDJQ
    // in any letter case, the plan-cost row also needs function 59 in use. Change both together.
    const bool moving = means.compare(QLatin1String("YDJQ"), Qt::CaseInsensitive) == 0;
    DepotCalc->setVisible(moving);
    rowLabel(DepotCalc)->setVisible(moving);
    const bool adj = moving && IsFunctionInUse(QStringLiteral("59"), &DataModule()->DBConn);
    AdjCostCalc->setVisible(adj);
    rowLabel(AdjCostCalc)->setVisible(adj);
}

void TTAF022Form::SetFormState(uint8_t state)
{
    TvqBaseCustomizeTableForm::SetFormState(state);
    // Brings the full panel back once a tax-rate or cost edit has returned to browse. In Normal
    // nothing is redone, so the number row hidden by DoAppend stays hidden until DoEdit.
    if (state == FormStates::Browse && m_layout != Normal) applyLayout(Normal);
}

void TTAF022Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Despite its name, true means in use: DataSetOpened labels the field "启用".
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
    datasetMaster.FieldByName(QStringLiteral("AutoVerifyMark")).SetValue(false);
    datasetMaster.FieldByName(QStringLiteral("AutoVoucherMark")).SetValue(false);
    // The book currency comes from the setting BWB; a blank setting leaves the field unset.
    if (const QString money = GetSysCfgText(QStringLiteral("BWB"), &DataModule()->DBConn); !money.trimmed().isEmpty())
        datasetMaster.FieldByName(QStringLiteral("BookMoneyNo")).SetValue(money.trimmed());
}

// The number row is hidden after applyLayout, which would otherwise show it again.
void TTAF022Form::DoAppend()
{
    applyLayout(Normal);
    TvqBaseCustomizeTableForm::DoAppend();
    m_rows[RowNo]->setVisible(false);
    rowLabel(m_rows[RowNo])->setVisible(false);
}

void TTAF022Form::DoEdit()
{
    // Looks redundant but brings back the number row that DoAppend hid. The tax-rate and cost
    // layouts are left alone, since SetTaxrate and SetCostCalcMeans set them just before the edit.
    if (m_layout == Normal) applyLayout(Normal);
    TvqBaseCustomizeTableForm::DoEdit();
}

// The layout is chosen before Edit, so that DoEdit finds it set and does not lay out the full
// panel.
void TTAF022Form::SetTaxrate()
{
    applyLayout(TaxRate);
    Edit();
}

void TTAF022Form::SetCostCalcMeans()
{
    applyLayout(CostCalc);
    Edit();
    // applyLayout loaded the settings before Edit ran; they are read again for the company that
    // datasetMaster holds now.
    loadCostSettings();
}

// Both special layouts are checked before the base class posts, and a refusal returns with nothing
// saved.
void TTAF022Form::DoPost()
{
    // Clears settings left by an earlier post that ended in an exception and so never reached the
    // reset at the end; otherwise they could go out with another company's save.
    rule()->PendingCost.reset();
    if (m_layout == TaxRate) {
        const TField& rate = datasetMaster.FieldByName(QStringLiteral("Taxrate"));
        // The rate is a fraction: 0.13 passes, 1 and 13 are refused, an empty rate passes. It is
        // checked only in the layout that shows its row.
        if (!rate.IsNull() && rate.AsFloat() >= 1.0) {
            MessageBox(this, QStringLiteral("商品销售税率必须小于1！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    if (m_layout == CostCalc) {
        const QString means = CostCalcComboBox->currentData().toString();
        // The blank first entry carries empty data, so leaving it selected ends here.
        if (means.isEmpty()) {
            MessageBox(this, QStringLiteral("请选择成本计算方法！"), QStringLiteral("提示"), MB_OK);
            return;
        }
        // Written in the company's save: a refused save leaves no settings behind.
        rule()->PendingCost = TTAF022Rule::CostSettings{means, DepotCalc->isChecked(), AdjCostCalc->isChecked()};
    }
    TvqBaseCustomizeTableForm::DoPost();
    rule()->PendingCost.reset();
}

// Without a current company there is nothing to delete, so the answer is no. A company with any
// opening date is refused before the base class is asked.
bool TTAF022Form::FormDeleteBefore()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const QString comNo = datasetResult.FieldByName(QStringLiteral("ComNo")).AsString().trimmed();
    if (rule()->HasAnyOpeningDate(comNo)) {
        MessageBox(this, QStringLiteral("该公司已经开账，不能删除。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqBaseCustomizeTableForm::FormDeleteBefore();
}

// The number must match exactly, the other three use like. The last string of each entry is the
// name given to the edit in the constructor, so the two must be renamed together.
TSqlCondition TTAF022Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("ComNo"), QStringLiteral("="), QStringLiteral("QComNo")},
                                                 {QStringLiteral("ComNm"), QStringLiteral("like"), QStringLiteral("QComNm")},
                                                 {QStringLiteral("ComCode"), QStringLiteral("like"), QStringLiteral("QComCode")},
                                                 {QStringLiteral("ChsCode"), QStringLiteral("like"), QStringLiteral("QChsCode")}});
}

void TTAF022Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF022"));
    const std::pair<const char*, const char*> labels[] = {{"ComNo", "公司编码"},     {"ComNm", "公司名称"},
                                                          {"ComCode", "公司助记码"}, {"ChsCode", "中文简称"},
                                                          {"Taxrate", "商品销售税率"}, {"StopUseState", "启用"}};
    // These captions are only a fallback: they go to fields whose label still equals the field
    // name after SetDisplayLabels. A field absent from the dataset is skipped.
    for (const auto& [field, label] : labels)
        if (TField* f = dataSet.FindField(QString::fromLatin1(field)); f && f->DisplayLabel() == f->FieldName())
            f->SetDisplayLabel(QString::fromUtf8(label));
}

void TTAF022Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    edtCorName->setText(GetSysCfgText(QStringLiteral("企业名称"), &DataModule()->DBConn));
    // The condition 1=1 lists all companies at the first show; a list already open is kept.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

// The button is set after the base class has run, so it follows the action's resulting visibility;
// with no such action it stays visible.
void TTAF022Form::SetPope()
{
    TvqBaseCustomizeTableForm::SetPope();
    // The enterprise name is the right of "设置".
    TAction* modify = Action(QStringLiteral("actModifyOperant"));
    btnCorName->setVisible(!modify || modify->isVisible());
}

void TTAF022Form::SetEnterpriseName()
{
    QString name = edtCorName->text();
    bool ok = false;
    // When runCorNameDialog is set it replaces the input dialog: it gets the present name to
    // change and returns whether to go on.
    if (runCorNameDialog)
        ok = runCorNameDialog(name);
    else
        name = QInputDialog::getText(this, QStringLiteral("设置企业名称"), QStringLiteral("企业名称:"), QLineEdit::Normal, name, &ok);
    if (!ok) return;
    // The name is kept on one line: the breaks are dropped without a space in their place, so "A",
    // a line break and "B" become "AB".
    name.remove(u'\n').remove(u'\r');
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("RAS007_1;1"),
                             {{QStringLiteral("@CfgNo"), Variant(QStringLiteral("企业名称"))},
                              {QStringLiteral("@CfgText"), Variant(name)},
                              {QStringLiteral("@Exp"), Variant(QString())},
                              {QStringLiteral("@Updated"), Variant(1)}});
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    // Read back from the settings after success and failure alike, so the edit shows the stored
    // name and not merely the typed one.
    edtCorName->setText(GetSysCfgText(QStringLiteral("企业名称"), &DataModule()->DBConn));
}

} // namespace orvia::modules::organisation
