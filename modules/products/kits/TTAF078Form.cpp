/*
 * Edits product kits, a record in TAF078 with its lines in TAF079, and keeps the kit price in step
 * while lines are entered. A changed Num or PrdConsultPrc, and a line posted or deleted, lead to
 * ComputeKitPrice, which writes the result of TTAF078Rule::KitPrice into the record. The rule made
 * by CreateRule computes the price again in the save, so the stored figure does not rest on these
 * events alone. DataSetOpened connects the field handlers anew whenever the lines are opened.
 */
#include "modules/products/kits/TTAF078Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/TRule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/kits/TTAF078Rule.h"
#include "platform/db/Field.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/core/Currency.h"
#include "platform/ui/DBControls.h"

#include <QBoxLayout>
#include <QLabel>

namespace orvia::modules::products {

TBillFormDescriptor TTAF078Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF078");
    d.KeyField = d.BillNoField = QStringLiteral("WholePrdNo");
    d.Master = {QStringLiteral("TAF078"), QStringLiteral("SELECT * FROM TAF078"),
                QStringLiteral("WholePrdNo,WholePrdName,WholePrdCode,WholePrdPrc,Memo"), QStringLiteral("WholePrdNo")};
    d.Detail = {QStringLiteral("TAF079"), QStringLiteral("SELECT * FROM TAF079"),
                QStringLiteral("WholePrdNo,PrdWithinNo,Num,RowNo,RowMark,GroupingNo,PrdConsultPrc"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VAF078"), QStringLiteral("SELECT * FROM VAF078"), {}, QStringLiteral("WholePrdNo")};
    d.Lookups = {{QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}};
    d.MoneyFields = {QStringLiteral("WholePrdPrc"), QStringLiteral("PrdConsultPrc")};
    return d;
}

TTAF078Form::TTAF078Form(QWidget* parent) : TvqInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF078Form"));
    setWindowTitle(QStringLiteral("成套商品设置"));
    MasterEdit(QStringLiteral("WholePrdNo"), QStringLiteral("编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("WholePrdName"), QStringLiteral("成套商品名称"));
    MasterEdit(QStringLiteral("WholePrdCode"), QStringLiteral("助记码"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    // Read-only because it is derived: ComputeKitPrice and the save both overwrite it.
    MasterEdit(QStringLiteral("WholePrdPrc"), QStringLiteral("成套商品价格"))->setReadOnly(true);

    // A line's amount, shown beside its quantity and reference price.
    datasetDetail.CreateField(QStringLiteral("PrcSum"), ftFloat, 0, fkCalculated).SetReadOnly(true);
    datasetDetail.OnCalcFields.add([](TDataSet& lines) {
        TField* sum = lines.FindField(QStringLiteral("PrcSum"));
        const TField* num = lines.FindField(QStringLiteral("Num"));
        const TField* price = lines.FindField(QStringLiteral("PrdConsultPrc"));
        if (!sum || sum->FieldKind() != fkCalculated || !num || !price) return;
        // The same formula as in KitPrice, so the amounts add up to the kit price: 0.3333 × 1.25 =
        // 0.416625 becomes 0.4166. A missing quantity or price leaves the amount null instead of
        // zero.
        sum->SetValue(num->IsNull() || price->IsNull() ? Variant::null()
                                                       : Variant((Currency::fromDouble(num->AsFloat()) * price->AsCurrency()).rounded(4)));
    });
    // A line posted or deleted counts at once.
    for (Event<TDataSet&>* after : {&datasetDetail.AfterPost, &datasetDetail.AfterDelete})
        after->add([this](TDataSet&) { ComputeKitPrice(); });

    // Beside the input options over the kit.
    FWholePrdNo = NewChoiceLookup(CheckPanel(), "FWholePrdNo", "TAF078");
    if (auto* bar = qobject_cast<QBoxLayout*>(CheckPanel()->layout())) {
        bar->insertWidget(0, new QLabel(QStringLiteral("成套商品名称："), CheckPanel()));
        bar->insertWidget(1, FWholePrdNo);
    }
    connect(FWholePrdNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QString kit = FWholePrdNo->Value();
        if (kit.isEmpty() || !DataModule()) return;
        // Locate needs an open list; if no query has run yet, the condition 1=1 reads the kits
        // without restriction first.
        if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
        datasetResult.Locate(QStringLiteral("WholePrdNo"), Variant(kit));
    });
}

void TTAF078Form::SetPope()
{
    // Comes before the base step, so that the base already works with the kit's object.
    UseKindObject(*this);
    TvqInputForm::SetPope();
}

std::unique_ptr<TRule> TTAF078Form::CreateRule()
{
    return std::make_unique<TTAF078Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

void TTAF078Form::ComputeKitPrice()
{
    if (!datasetMaster.Active() || !datasetDetail.Active()) return;
    // A field can be set only in an edit or insert state, so a record at rest is put into edit. It
    // stays there: the new price is pending until the record is posted.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("WholePrdPrc")).SetValue(Variant(TTAF078Rule::KitPrice(datasetDetail)));
}

void TTAF078Form::DataSetOpened(TDataSet& dataSet)
{
    TvqInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster || &dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VAF078"));
        FillMissingLabels(dataSet, {{"WholePrdNo", "编码"}, {"WholePrdName", "成套商品名称"}, {"WholePrdCode", "助记码"},
                                    {"WholePrdPrc", "成套商品价格"}, {"Memo", "备注"}});
    }
    if (&dataSet != &datasetDetail) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF079"));
    FillMissingLabels(dataSet, {{"PrdWithinNo", "商品"}, {"Num", "数量"}, {"PrdConsultPrc", "参考单价"}, {"GroupingNo", "组号"},
                                {"RowNo", "行号"}, {"PrcSum", "金额"}});
    // Affects the display alone: an amount of 0.4166 shows as 0.42 but keeps its four places.
    if (TField* sum = dataSet.FindField(QStringLiteral("PrcSum"))) sum->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The former connections go first; otherwise each reopening of the lines would add another
    // set.
    m_links.clear();
    if (TField* product = datasetDetail.FindField(QStringLiteral("PrdWithinNo")))
        m_links.push_back(product->OnChange.connect([this](TField& f) {
            // A product chosen without quantity counts once.
            TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
            // A quantity already entered is kept: a line with 3 stays at 3 when its product
            // changes, an empty or zero one becomes 1. Clearing the product leaves the quantity
            // alone.
            if (!f.IsNull() && (num.IsNull() || num.AsFloat() == 0)) num.SetValue(Variant(1));
        }));
    for (const char* name : {"Num", "PrdConsultPrc"})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(name)))
            m_links.push_back(f->OnChange.connect([this](TField&) { ComputeKitPrice(); }));
}

} // namespace orvia::modules::products
