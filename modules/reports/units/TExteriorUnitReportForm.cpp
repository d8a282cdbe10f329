/*
 * Sets up one grouped statistics report: the constructor names the stored procedure, and the
 * overrides supply grouping items, totals, the query parameter and the field captions. The field
 * names are the link between them, so a renamed result column has to be changed in each place that
 * spells it.
 */
#include "modules/reports/units/TExteriorUnitReportForm.h"

#include "platform/db/Field.h"
#include "protocol/TParameters.h"

namespace orvia::modules::reports {

TExteriorUnitReportForm::TExteriorUnitReportForm(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TExteriorUnitReportForm"));
    setWindowTitle(QStringLiteral("外部单位统计表"));
    ResultDataset.SetProcedureName(QStringLiteral("RptExteriorUnits;1"));
}

void TExteriorUnitReportForm::InitGroupItems(TSelectItems& items)
{
    const struct {
        const char* code;
        const char* name;
        const char16_t* caption;
        bool chosen;
    } plain[] = {{"AreaName", "AreaName", u"地域", true}, {"TypeName", "TypeName", u"单位类型", true},
                 {"StateName", "StateName", u"状态", false}};
    for (const auto& p : plain) {
        TSelectItem& item = items.Add();
        item.FieldName = QString::fromLatin1(p.code);
        item.NameField = QString::fromLatin1(p.name);
        item.Caption = QString::fromUtf16(p.caption);
        item.SetSelected(p.chosen);
    }
    // The date item is filled by its own helper, so it has no row in the table above and no chosen
    // flag there.
    SetDateGroupItem(items.Add(), QStringLiteral("Start1Dt"), QStringLiteral("启用日期"));
}

void TExteriorUnitReportForm::InitTotalVariants(TAggregateList& list)
{
    list.Add<TSumVariant>(QStringLiteral("UnitCount"));
    list.Add<TSumVariant>(QStringLiteral("CreditSumLimit"));
}

void TExteriorUnitReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@EmptyRun")).SetValue(emptyRun ? 1 : 0);
}

void TExteriorUnitReportForm::SetupDataSetFields(TDataSet& dataSet)
{
    const struct {
        const char* field;
        const char16_t* caption;
    } captions[] = {{"CAUnitCode", u"单位编码"}, {"CAUnitNm", u"单位名称"}, {"AreaName", u"地域"}, {"TypeName", u"单位类型"},
                    {"StateName", u"状态"}, {"UnitCount", u"单位数"}, {"CreditSumLimit", u"信誉额度"}, {"Start1Dt", u"启用日期"}};
    // FindField may give null, so the table may name fields that a run's result does not hold.
    for (const auto& c : captions)
        if (TField* f = dataSet.FindField(QString::fromLatin1(c.field)))
            f->SetDisplayLabel(QString::fromUtf16(c.caption));
    // These two stay in the data set and can still be read by name; they are merely kept out of
    // view.
    for (const char* hidden : {"CAUnitNo", "YearMonth"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
}

} // namespace orvia::modules::reports
