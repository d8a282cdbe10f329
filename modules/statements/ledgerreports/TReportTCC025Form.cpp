/*
 * Turns the subject balance report of TReportTCC003Form into one grouped by accounting item. The
 * constructor hands the base form its own procedure and fits an item lookup into the inherited
 * condition row; FormCreate then picks a starting company. The field names registered in
 * InitGroupItems are the ones SetQueryParams asks Chosen about, so the two have to change
 * together. The balance and total steps are not overridden here and stay with the base class.
 */
#include "modules/statements/ledgerreports/TReportTCC025Form.h"


#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

namespace orvia::modules::statements {

// The base constructor must have built ConditionRow, FSubjectNo and the two switches by now, since
// the body uses them without a null test.
TReportTCC025Form::TReportTCC025Form(QWidget* parent) : TReportTCC003Form(parent, QStringLiteral("RCC025;1"))
{
    setObjectName(QStringLiteral("TReportTCC025Form"));
    setCaption(QStringLiteral("核算项目统计表"));
    // No zero-balance switch and no movement mode: every group shows with its balances.
    CheckLeaveMoney->setChecked(true);
    CheckLeaveMoney->hide();
    MoneyTypeNew->setChecked(false);
    MoneyTypeNew->hide();
    QCalcProjNo = new TvqLookUpComboBox2(ConditionRow);
    QCalcProjNo->setObjectName(QStringLiteral("QCalcProjNo"));
    QCalcProjNo->setDispatchCode(QStringLiteral("TCC024_All_1"));
    QCalcProjNo->setDisplayNullText(TvqLookUpComboBox2::AllText);
    QCalcProjNo->setFixedWidth(160);
    if (auto* row = qobject_cast<QBoxLayout*>(ConditionRow->layout())) {
        // One place before FSubjectNo, so the new pair goes ahead of the widget directly in front
        // of it. With FSubjectNo at 5, the label lands at 4, the lookup at 5, and FSubjectNo moves
        // to 7.
        const int at = row->indexOf(FSubjectNo) - 1;
        row->insertWidget(at, new QLabel(QStringLiteral("核算项目:"), ConditionRow));
        row->insertWidget(at + 1, QCalcProjNo);
    }
}

void TReportTCC025Form::FormCreate()
{
    TReportTCC003Form::FormCreate();
    // The first company the operator may use, not "<全  部>" (which takes in every company): each
    // opens on its own item openings.
    ComNo->RefreshItems(false);
    // An item is read as key, tab, remaining text. Items without a tab, with a blank key or with
    // key "-1" are passed over; if none is left, ComNo keeps the value it has.
    for (const QString& item : ComNo->Items())
        if (const QString key = item.section(u'\t', 0, 0).trimmed(); item.contains(u'\t') && !key.isEmpty() && key != u"-1") {
            ComNo->SetValue(key);
            return;
        }
}

void TReportTCC025Form::SetQueryParams(TParameters& params, bool emptyRun)
{
    SetRangeParams(params, emptyRun);
    const auto set = [&](const char* name, const Variant& value) { params.ParamByName(QString::fromLatin1(name)).SetValue(value); };
    set("@CalcProjNo", emptyRun ? QString() : QCalcProjNo->ChosenKeys().join(u','));
    set("@SubjectNo", emptyRun ? QString() : FSubjectNo->ChosenKeys().join(u','));
    set("@ByMonth", Chosen(QStringLiteral("YearMonthNo")) ? 1 : 0);
    // Starts at 1 because the first item level is a fixed group. The deepest chosen level wins
    // even when one between is not chosen: levels 1 and 3 give 3.
    int itemLevels = 1;
    for (int n = 1; n <= ItemLevels; ++n)
        if (Chosen(QStringLiteral("CalcProjNo%1").arg(n))) itemLevels = n;
    set("@ItemLevels", itemLevels);
    set("@ColumnsOnly", emptyRun ? 1 : 0);
}

void TReportTCC025Form::InitGroupItems(TSelectItems& items)
{
    const auto add = [&](const QString& code, const QString& name, const QString& caption, bool chosen, bool fixed) {
        TSelectItem& item = items.Add();
        item.FieldName = code;
        item.NameField = name;
        item.Caption = caption;
        item.Fixed = fixed;
        item.SetSelected(chosen);
    };
    for (int n = 1; n <= ItemLevels; ++n)
        add(QStringLiteral("CalcProjNo%1").arg(n), QStringLiteral("CalcProjName%1").arg(n), QStringLiteral("%1级核算项目").arg(n), n == 1, n == 1);
    add(QStringLiteral("YearMonthNo"), QStringLiteral("YearMonth"), QStringLiteral("年月"), false, false);
    for (int n = 1; n <= SubjectLevels; ++n)
        add(QStringLiteral("SubjectLevel%1").arg(n), QStringLiteral("SubjectLevelNm%1").arg(n), QStringLiteral("%1级科目").arg(n), false, false);
    add(QStringLiteral("ComNo"), QStringLiteral("ComNm"), QStringLiteral("公司"), false, false);
}

void TReportTCC025Form::SetupDataSetFields(TDataSet& dataSet)
{
    // The base labels its fields first, so the settings below win for a field both touch.
    // FindField is tested because a result need not carry all the levels.
    TReportTCC003Form::SetupDataSetFields(dataSet);
    for (int n = 1; n <= ItemLevels; ++n) {
        if (TField* f = dataSet.FindField(QStringLiteral("CalcProjName%1").arg(n))) f->SetDisplayLabel(QStringLiteral("%1级核算项目").arg(n));
        if (TField* f = dataSet.FindField(QStringLiteral("CalcProjNo%1").arg(n))) f->SetVisible(false);
    }
    if (TField* f = dataSet.FindField(QStringLiteral("ShiftToType"))) f->SetVisible(false);
}

void TReportTCC025Form::GetColumnOrder(QString& columns)
{
    columns = QStringLiteral("VoucherDt,ComNm,SubjectName,BeginLendSum,BeginLoadSum,LendSum,LoadSum,EndLendSum,EndLoadSum,YearLendSum,YearLoadSum,"
                             "Brief,VoucherNo");
}

} // namespace orvia::modules::statements
