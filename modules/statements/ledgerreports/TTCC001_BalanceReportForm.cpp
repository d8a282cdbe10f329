/*
 * Turns the subject balance report into one per settlement party. The constructor switches off the
 * base form's netting, year columns and month fields, then adds a party-kind radio group and a
 * party lookup to the inherited condition row. Changing the kind refilters the lookup; at query
 * time the chosen lookup keys are rewritten into the key form the server reads. The radio index is
 * the link between the captions, the lookup filter and the @PartyKind parameter.
 */
#include "modules/statements/ledgerreports/TTCC001_BalanceReportForm.h"

#include "framework/controls/TSelectItems.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"
#include "protocol/TParameters.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>

namespace orvia::modules::statements {

namespace {

// Indexed by the radio group's item index, so the order must match the captions given to setItems:
// index 2 is "员工" and gives "YG". The empty first entry means no restriction, and value() also
// gives an empty string for an index outside the list.
const QStringList Kinds{QString(), QStringLiteral("WLDW"), QStringLiteral("YG"), QStringLiteral("GS")};

} // namespace

TTCC001_BalanceReportForm::TTCC001_BalanceReportForm(QWidget* parent) : TReportTCC003Form(parent, QStringLiteral("RCC001_Balance;1"))
{
    setObjectName(QStringLiteral("TTCC001_BalanceReportForm"));
    setCaption(QStringLiteral("往来余额表"));
    // These members already hold the base class defaults, so they are set in the body, after the
    // base constructor has run.
    Netting = false;
    YearColumns = false;
    // InitGroupItems offers no month group here, so there are no month fields to name.
    MonthFields.clear();
    NoOpeningText = QStringLiteral("%1 的开账日期为空，请录入开账日期后再制表。");
    LateOpeningText = QStringLiteral("%1 的开账日期大于起止日期。");
    MoneyTypeNew->setChecked(false);
    MoneyTypeNew->hide();
    CheckLeaveMoney->setText(QStringLiteral("含余额为零"));
    FSubjectNo->setDispatchCode(QStringLiteral("TAF134_2"));
    FSubjectNo->setFilter(QStringLiteral("CACalcMark=1"));
    FSubjectNo->setFiltered(true);
    SquareManTypeNo = new TRadioGroup(QString(), ConditionRow);
    SquareManTypeNo->setObjectName(QStringLiteral("SquareManTypeNo"));
    SquareManTypeNo->setItems({QStringLiteral("全部"), QStringLiteral("外部单位"), QStringLiteral("员工"), QStringLiteral("公司")});
    SquareManTypeNo->setColumns(4);
    SquareManTypeNo->setItemIndex(0);
    qCust = new TvqLookUpComboBox2(ConditionRow);
    qCust->setObjectName(QStringLiteral("qCust"));
    qCust->setDispatchCode(QStringLiteral("VAF120_PRE"));
    qCust->setDisplayNullText(TvqLookUpComboBox2::AllText);
    qCust->setFixedWidth(160);
    if (auto* row = qobject_cast<QBoxLayout*>(ConditionRow->layout())) {
        // The three widgets take consecutive places in front of CheckNoRec. If it stands at 6,
        // they land at 6, 7 and 8 and it moves to 9.
        const int at = row->indexOf(CheckNoRec);
        row->insertWidget(at, SquareManTypeNo);
        row->insertWidget(at + 1, new QLabel(QStringLiteral("结算人:"), ConditionRow));
        row->insertWidget(at + 2, qCust);
    }
    // Connected last, after the index was set to 0 and qCust was created, because kindChanged uses
    // qCust without a null test.
    connect(SquareManTypeNo, &TRadioGroup::itemIndexChanged, this, [this](int) { kindChanged(); });
}

// A new kind clears the parties chosen and offers the parties of that kind.
void TTCC001_BalanceReportForm::kindChanged()
{
    qCust->SetValues(QString());
    const QString kind = Kinds.value(SquareManTypeNo->ItemIndex());
    qCust->setFilter(kind.isEmpty() ? QString() : QStringLiteral("SquareManTypeNo='%1'").arg(kind));
    // With "全部" the kind is empty, so filtering is switched off altogether; index 1 filters on
    // SquareManTypeNo='WLDW'.
    qCust->setFiltered(!kind.isEmpty());
}

QString TTCC001_BalanceReportForm::PartyOfLookupKey(const QString& key)
{
    const QString k = key.trimmed();
    // The longer prefix has to be tested first, because "WLDW" also starts with "WL": otherwise
    // "WLDW15" would become "WLDW_DW15". As it stands, "WLDW15" and "WL15" both give "WLDW_15",
    // and "YG7" gives "YG_7". A key with none of these prefixes comes back trimmed but otherwise
    // unchanged.
    if (k.startsWith(u"WLDW")) return QStringLiteral("WLDW_") + k.mid(4);
    if (k.startsWith(u"WL")) return QStringLiteral("WLDW_") + k.mid(2);
    for (const char* kind : {"YG", "GS"})
        if (k.startsWith(QLatin1String(kind))) return QLatin1String(kind) + u'_' + k.mid(2);
    return k;
}

void TTCC001_BalanceReportForm::SetQueryParams(TParameters& params, bool emptyRun)
{
    SetRangeParams(params, emptyRun);
    QStringList parties;
    for (const QString& key : qCust->ChosenKeys()) parties << PartyOfLookupKey(key);
    // Falls back on the lookup's single value when it reports no chosen keys. MultiChoiceKey is
    // excluded because it marks a multiple choice and is not itself a party.
    if (parties.isEmpty() && !qCust->Value().trimmed().isEmpty() && qCust->Value() != TvqLookUpComboBox2::MultiChoiceKey)
        parties << PartyOfLookupKey(qCust->Value());
    params.ParamByName(QStringLiteral("@SubjectNo")).SetValue(emptyRun ? QString() : FSubjectNo->ChosenKeys().join(u','));
    params.ParamByName(QStringLiteral("@PartyKind")).SetValue(Kinds.value(SquareManTypeNo->ItemIndex()));
    params.ParamByName(QStringLiteral("@Parties")).SetValue(emptyRun ? QString() : parties.join(u','));
    // Stays 0 when no subject level is chosen, since none is fixed in this report. Otherwise the
    // deepest chosen level counts: levels 1 and 2 give 2.
    int levels = 0;
    for (int n = 1; n <= SubjectLevels; ++n)
        if (Chosen(QStringLiteral("SubSubjectNo%1").arg(n))) levels = n;
    params.ParamByName(QStringLiteral("@Levels")).SetValue(levels);
}

void TTCC001_BalanceReportForm::InitGroupItems(TSelectItems& items)
{
    const auto add = [&](const QString& code, const QString& name, const QString& caption, bool chosen, bool fixed) {
        TSelectItem& item = items.Add();
        item.FieldName = code;
        item.NameField = name;
        item.Caption = caption;
        item.Fixed = fixed;
        item.SetSelected(chosen);
    };
    add(QStringLiteral("ComNo"), QStringLiteral("ComNm"), QStringLiteral("公司"), false, false);
    // The party is the one group both preselected and fixed, as the balances are kept per party.
    add(QStringLiteral("SquareManNo"), QStringLiteral("SquareManName"), QStringLiteral("结算人"), true, true);
    add(QStringLiteral("SubjectTypeNo"), QStringLiteral("SubjectTypeName"), QStringLiteral("科目类型"), false, false);
    for (int n = 1; n <= SubjectLevels; ++n)
        add(QStringLiteral("SubSubjectNo%1").arg(n), QStringLiteral("SubSubjectName%1").arg(n), QStringLiteral("%1级往来科目").arg(n), false, false);
}

void TTCC001_BalanceReportForm::GetColumnOrder(QString& columns)
{
    columns = QStringLiteral("VoucherDt,SubjectTypeName,SubjectName,ComNm,SquareManCode,SquareManName,VoucherNo,BeginLendSum,BeginLoadSum,LendSum,"
                             "LoadSum,EndLendSum,EndLoadSum,Brief");
}

} // namespace orvia::modules::statements
