/*
 * Lets a user enter opening stock one record at a time and lists the entries with the sum of their
 * cost. Describe gives the base form its tables, keys and rule, and the constructor adds the
 * edits, the query row and the sum label. GetQueryCondition turns the query row into SQL, and
 * opening the list or deleting from it calls ShowCostSum. Saving is left to TTBC019InputRule,
 * which also derives the date. Company and depot are tied together: a new company clears the
 * depot, and both depot drop-downs filter by company.
 */
#include "modules/stock-receipts/opening/TTBC019Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/stock-receipts/opening/TTBC019InputRule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DisplayFormat.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::stock_receipts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// A missing field and a null one both come back as an empty string, so callers need just one
// isEmpty test.
QString text(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

TBillFormDescriptor TTBC019Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = field("ID");
    // StCost is read through the view but is absent from the column list of TBC019, so the cost is
    // not saved with the record; the rule hands it to the server in its summary call.
    d.Master = {field("TBC019"), QStringLiteral("SELECT * FROM VBC019"), QStringLiteral("ComNo,DepotNo,PrdWithinNo,Dt,SepDepotStNum"), field("ID")};
    d.Result = {field("VBC019"), QStringLiteral("SELECT * FROM VBC019"), {}, field("ID")};
    d.Lookups = {{field("ComNo"), field("TAF022")}, {field("DepotNo"), field("TAF062")}, {field("PrdWithinNo"), field("TAF068")}};
    d.QuantityFields = {field("SepDepotStNum")};
    d.CostFields = {field("StCost")};
    d.Rule = RuleOf<TTBC019InputRule>();
    return d;
}

TTBC019Form::TTBC019Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC019Form"));
    setWindowTitle(QStringLiteral("期初存货录入"));
    MasterLookup(field("ComNo"), field("TAF022"), QStringLiteral("公    司"));
    TvqDBLookUpComboBox2* depot = MasterLookup(field("DepotNo"), field("TAF062"), QStringLiteral("仓    库"));
    MasterLookup(field("PrdWithinNo"), field("TAF068"), QStringLiteral("商    品"));
    MasterEdit(field("SepDepotStNum"), QStringLiteral("结存数量"));
    MasterEdit(field("StCost"), QStringLiteral("结存成本"));
    // Only the chosen company's depots.
    if (depot)
        depot->OnDropDown = [this, depot] {
            // The company is read when the list drops down, so the filter follows the record as it
            // is then. Without a company the filter is switched off and every depot is offered.
            const QString company = text(datasetMaster, "ComNo");
            depot->SetFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
            depot->SetFiltered(!company.isEmpty());
        };

    auto* panel = new QWidget(panCondition());
    panel->setObjectName(QStringLiteral("panConditionEdits"));
    auto* rows = new QFormLayout(panel);
    // A widget can hold one layout only, so an existing one is reused and a new one is made just
    // when there is none.
    if (QLayout* outer = panCondition()->layout()) outer->addWidget(panel);
    else (new QVBoxLayout(panCondition()))->addWidget(panel);
    QComNo = purchasing::AddLookupRow(*rows, QStringLiteral("公    司"), QStringLiteral("vqLookUpComboBox21"), field("TAF022"));
    QDepotNo = purchasing::AddLookupRow(*rows, QStringLiteral("仓    库"), QStringLiteral("vqLookUpComboBox22"), field("TAF062"));
    QPrdWithinNo = purchasing::AddLookupRow(*rows, QStringLiteral("商    品"), QStringLiteral("vqLookUpComboBox23"), field("TAF068"));
    QStNum = purchasing::AddTextRow(*rows, QStringLiteral("结存数量"), QStringLiteral("QSepDepotStNum"));
    QStCost = purchasing::AddTextRow(*rows, QStringLiteral("结存成本"), QStringLiteral("QStCost"));
    QDepotNo->OnDropDown = [this] {
        const QString companies = TQueryConditionBuilder::ControlValue(*QComNo);
        // Several companies may be chosen, but the filter takes the first key: "A,B" gives
        // AscrpComNo = 'A'.
        QDepotNo->setFilter(companies.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(companies.section(u',', 0, 0)));
        QDepotNo->setFiltered(!companies.isEmpty());
    };

    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("StatusTotals"));
    auto* line = new QHBoxLayout(totals);
    line->addWidget(new QLabel(QStringLiteral("结存成本合计:"), totals));
    CostSumLabel = new QLabel(QStringLiteral("0.00"), totals);
    CostSumLabel->setObjectName(QStringLiteral("CostSumLabel"));
    line->addWidget(CostSumLabel);
    line->addStretch(1);
    // The sum sits beside the record count. Adding it to that layout also hands the widget over to
    // the strip as its parent.
    if (QWidget* strip = LabCount() ? LabCount()->parentWidget() : nullptr)
        if (QLayout* l = strip->layout()) l->addWidget(totals);
    datasetResult.AfterOpen.add([this](TDataSet&) { ShowCostSum(); });
    datasetResult.AfterDelete.add([this](TDataSet&) { ShowCostSum(); });
}

// Tells typing by the user from records that are merely loaded or browsed.
bool TTBC019Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTBC019Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The next entry goes, as a rule, where the last listed one went.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The clone has its own cursor, so going to the last row does not move the row selected in the
    // list. The company is set before the depot because a company change clears the depot during
    // entry; the other order would lose the copied depot.
    TDataSet last;
    last.Clone(datasetResult);
    last.Last();
    for (const char* f : {"ComNo", "DepotNo"}) datasetMaster.FieldByName(field(f)).SetValue(last.FieldByName(field(f)).Value());
}

void TTBC019Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    for (const auto& [name, caption] : {std::pair{"ComNo", "公司"}, {"ComNm", "公司"}, {"DepotNo", "仓库"}, {"DepotName", "仓库"},
                                        {"PrdWithinNo", "商品"}, {"PrdNm", "商品"}, {"PrdCode", "商品助记码"}, {"Dt", "日期"},
                                        {"SepDepotStNum", "结存数量"}, {"StCost", "结存成本"}})
        if (TField* f = dataSet.FindField(field(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    if (TField* cost = dataSet.FindField(field("StCost"))) cost->SetDisplayFormat(QStringLiteral("#,#00.00"));
    // Only the entry record needs the link between company and depot; list rows are not edited
    // here. The old connections are dropped first, so reopening does not stack handlers.
    if (&dataSet != &datasetMaster) return;
    m_links.clear();
    m_links.push_back(datasetMaster.FieldByName(field("ComNo")).OnChange.connect([this](TField&) {
        if (entering()) datasetMaster.FieldByName(field("DepotNo")).Clear();
    }));
}

void TTBC019Form::ShowCostSum()
{
    if (!CostSumLabel) return;
    // A closed or empty list counts as 0, and so does a sum that cannot be read as a number.
    const double sum = datasetResult.Active() && !datasetResult.IsEmpty()
                           ? TDatasetCalculate(&datasetResult).GetFieldSum(field("StCost")).toDoubleOr(0)
                           : 0.0;
    // Zero is written out because the pattern has two forced digits before the point.
    CostSumLabel->setText(sum == 0 ? QStringLiteral("0.00") : formatFloat(QStringLiteral("#,#00.00"), sum));
}

TSqlCondition TTBC019Form::GetQueryCondition() const
{
    TSqlCondition c;
    // The constant term lets each later condition start with AND, whichever of them are present.
    c.sql(QStringLiteral("1=1"));
    for (auto [combo, column] : {std::pair{QComNo, "ComNo"}, {QDepotNo, "DepotNo"}, {QPrdWithinNo, "PrdWithinNo"}})
        if (const QString keys = TQueryConditionBuilder::ControlValue(*combo); !keys.isEmpty())
            c.sql(QStringLiteral(" AND %1 IN ").arg(QLatin1String(column))).valueList(keys.split(u',', Qt::SkipEmptyParts));
    bool ok = false;
    // Text that is not a number adds no condition, while a typed 0 does, since the test is on ok
    // and not on the value. The number is rounded to two places: 2.346 becomes 234.6, then 235,
    // then 2.35.
    if (const double num = QStNum->text().trimmed().toDouble(&ok); ok)
        c.sql(QStringLiteral(" AND SepDepotStNum = ")).value(Variant(std::round(num * 100) / 100));
    if (const double cost = QStCost->text().trimmed().toDouble(&ok); ok)
        c.sql(QStringLiteral(" AND StCost = ")).value(Variant(std::round(cost * 100) / 100));
    return c;
}

} // namespace orvia::modules::stock_receipts
