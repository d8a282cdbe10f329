/*
 * Offers contracts with open service lines and lets the user narrow them by one of three day
 * ranges. The chosen range works twice: GetWhereParams turns it into a condition on the contracts
 * queried, and GetSelectFilter into a filter on the lines shown. ChooseDays keeps one range
 * enabled and empties the other two, and both methods rely on that enabled state to know which
 * range counts. FormCreate picks the starting range once the base has set up its controls.
 */
#include "modules/purchasing/picking/TTBC046_FWImportDialog.h"

#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <tuple>

namespace orvia::modules::purchasing {

namespace {

TContractLinesDialog::TSource serviceContracts()
{
    // A line is open while either its quantity or its amount is: UnShiftNum 0 with UnShiftTxSum 50
    // still counts. The same test stands in the contract filter, the lines query and
    // OpenServiceLines, so a change to one has to be made in all three.
    return {"TBC046_FWImportDialog", "查询合同服务收入明细", "查询合同服务收入明细",
            QStringLiteral("SELECT BlKindNo, BlNo, ContractNo, ContractName, ContractClsNo, ContractClsName, ComNo, ComNm, ExteriorUnitNo, "
                           "CAUnitNm, ContractSum, OperationDeptNo, OperationDeptNm, OperationEmpNo, OperationEmpNm, ContractTypeNo, "
                           "ContractTypeName, EndorseDt, BlProcStateNo, BlActStateNo, ServiceIncomeParticular FROM VBC046_Base"),
            QStringLiteral("BlNo,ContractNo,ContractName,ComNm,CAUnitNm,OperationDeptNm,OperationEmpNm,ContractClsName,ContractTypeName,"
                           "ContractSum,EndorseDt"),
            QStringLiteral("BlKindNo = 'TBC046_3' AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND BlNo IN (SELECT BlNo FROM "
                           "VBC049 WHERE BlKindNo = 'TBC046_3' AND COALESCE(ServiceChargeNo, '') <> '' AND (UnShiftNum > 0 OR UnShiftTxSum > 0))"),
            QStringLiteral("SELECT BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, ServiceChargeName, MeasUnitNo, MeasUnitNm, Num, Price, "
                           "TxSum, Taxrate, UnTxSum, Tax, OperationDt, PayDt, AddupTurnNum, UnShiftNum, UnShiftTxSum FROM VBC049 WHERE "
                           "COALESCE(ServiceChargeNo, '') <> '' AND (UnShiftNum > 0 OR UnShiftTxSum > 0)"),
            QStringLiteral("RowNo,ServiceChargeName,MeasUnitNm,Num,Price,TxSum,OperationDt,PayDt,AddupTurnNum,UnShiftNum,UnShiftTxSum"),
            QStringLiteral("VBC046_Base"),
            QStringLiteral("VBC049"),
            QStringLiteral("TBC046_3"),
            QStringLiteral("ServiceIncomeParticular")};
}

// The bracket of the IN subquery is left open here on purpose; GetWhereParams adds a day term
// inside it and then closes it.
const char* const OpenServiceLines =
    " AND BlNo IN (SELECT BlNo FROM VBC049 WHERE BlKindNo = 'TBC046_3' AND COALESCE(ServiceChargeNo, '') <> '' AND (UnShiftNum > 0 OR "
    "UnShiftTxSum > 0)";

// The lines' filter terms of a range of days: from its first day to the start of the day after its last.
void addDayFilter(QStringList& terms, const QString& field, const TDateEdit* from, const TDateEdit* to)
{
    // The line filter takes dates between # signs. The days 2024-03-01 to 2024-03-31 become >=
    // #2024-03-01# and < #2024-04-01#, so a line stamped 15:00 on the last day is kept. An empty
    // end adds no term, which leaves that side open.
    const auto day = [](const QDate& d) -> QString { return u'#' + d.toString(Qt::ISODate) + u'#'; };
    if (from->isEnabled() && !from->isEmpty()) terms << field + QStringLiteral(" >= ") + day(from->date());
    if (to->isEnabled() && !to->isEmpty()) terms << field + QStringLiteral(" < ") + day(to->date().addDays(1));
}

} // namespace

TTBC046_FWImportDialog::TTBC046_FWImportDialog(QWidget* parent) : TContractLinesDialog(serviceContracts(), parent)
{
    QWidget* host = Conditions.left->parentWidget();
    // Adds one row of radio button and two date edits to the base's condition form and returns the
    // button; the edits go back through the reference parameters into the members.
    const auto range = [&](const char* caption, const char* fromName, const char* toName, TDateEdit*& from, TDateEdit*& to) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), host);
        from = new TDateEdit(host);
        from->setObjectName(QString::fromLatin1(fromName));
        to = new TDateEdit(host);
        to->setObjectName(QString::fromLatin1(toName));
        auto* days = new QHBoxLayout;
        days->addWidget(from);
        days->addWidget(new QLabel(QStringLiteral("至"), host));
        days->addWidget(to);
        Conditions.left->addRow(button, days);
        // Only the button being switched on acts; the one switched off in the same click is
        // handled by the ChooseDays call of the new choice.
        connect(button, &QRadioButton::toggled, this, [this, button](bool on) {
            if (on) ChooseDays(button);
        });
        return button;
    };
    // The signing days' row takes its button in place of its caption.
    RdoBtnEndorseDt = new QRadioButton(QStringLiteral("签订日期:"), host);
    RdoBtnEndorseDt->setObjectName(QStringLiteral("RdoBtnEndorseDt"));
    int row = -1;
    QFormLayout::ItemRole role;
    Conditions.left->getWidgetPosition(Conditions.from, &row, &role);
    // getWidgetPosition finds only widgets placed directly in the form layout and gives -1 for one
    // inside a nested layout, so the field cells' inner layouts are searched too.
    if (row < 0)
        for (int r = 0; r < Conditions.left->rowCount() && row < 0; ++r)
            if (QLayoutItem* item = Conditions.left->itemAt(r, QFormLayout::FieldRole); item && item->layout()
                && item->layout()->indexOf(Conditions.from) >= 0)
                row = r;
    if (row >= 0) {
        if (QLayoutItem* label = Conditions.left->itemAt(row, QFormLayout::LabelRole)) {
            // The old caption must go first, because QFormLayout does not put a widget into an
            // occupied cell. Deleting it also removes its layout item, so label must not be used
            // afterwards.
            delete label->widget();
        }
        Conditions.left->setWidget(row, QFormLayout::LabelRole, RdoBtnEndorseDt);
    }
    connect(RdoBtnEndorseDt, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChooseDays(RdoBtnEndorseDt);
    });
    RdoBtnOperationDt = range("业务日期:", "QOperationDtFrom", "QOperationDtTo", QOperationDtFrom, QOperationDtTo);
    RdoBtnOperationDt->setObjectName(QStringLiteral("RdoBtnOperationDt"));
    RdoBtnPayDt = range("应收日期:", "QPayDtFrom", "QPayDtTo", QPayDtFrom, QPayDtTo);
    RdoBtnPayDt->setObjectName(QStringLiteral("RdoBtnPayDt"));
    auto* choices = new QButtonGroup(this);
    for (QRadioButton* b : {RdoBtnEndorseDt, RdoBtnOperationDt, RdoBtnPayDt}) choices->addButton(b);
}

// Makes one range current: its edits are enabled, the others are cleared and disabled. It is
// called by the buttons and directly by FormCreate.
void TTBC046_FWImportDialog::ChooseDays(QRadioButton* choice)
{
    const struct {
        QRadioButton* button;
        TDateEdit *from, *to;
    } ranges[] = {{RdoBtnEndorseDt, Conditions.from, Conditions.to},
                  {RdoBtnOperationDt, QOperationDtFrom, QOperationDtTo},
                  {RdoBtnPayDt, QPayDtFrom, QPayDtTo}};
    for (const auto& r : ranges) {
        const bool chosen = r.button == choice;
        // When called from code, checking the button fires toggled and runs this method once more
        // from inside; by then the button is checked, so it goes no deeper, and the second pass
        // sets the same state.
        if (chosen && !r.button->isChecked()) r.button->setChecked(true);
        if (!chosen) {
            r.from->clearDate();
            r.to->clearDate();
        }
        r.from->setEnabled(chosen);
        r.to->setEnabled(chosen);
    }
}

void TTBC046_FWImportDialog::FormCreate()
{
    TContractLinesDialog::FormCreate();
    // The lines of this month's business days at first, the signing days left open.
    const QDate today = Conditions.to->date();
    // today had to be read before this call, which empties Conditions.to along with the signing
    // range.
    ChooseDays(RdoBtnOperationDt);
    QOperationDtFrom->setDate(QDate(today.year(), today.month(), 1));
    QOperationDtTo->setDate(today);
}

TSqlCondition TTBC046_FWImportDialog::GetWhereParams()
{
    TSqlCondition c = TContractLinesDialog::GetWhereParams();
    // A contract is offered with an open service line within the chosen days.
    for (const auto& [field, from, to] : {std::tuple{"OperationDt", QOperationDtFrom, QOperationDtTo}, {"PayDt", QPayDtFrom, QPayDtTo}}) {
        // A disabled edit marks a range that was not chosen. Both ends empty would add only the
        // open-line test, which the base filter already holds.
        if (!from->isEnabled() || (from->isEmpty() && to->isEmpty())) continue;
        c.sql(QString::fromUtf8(OpenServiceLines));
        AddDayRangeTerm(c, QString::fromLatin1(field), from, to);
        c.sql(QStringLiteral(")"));
    }
    return c;
}

// Joins the base's filter and the day terms with AND, and gives an empty string when there are
// none.
QString TTBC046_FWImportDialog::GetSelectFilter() const
{
    QStringList terms;
    if (const QString chosen = TContractLinesDialog::GetSelectFilter(); !chosen.isEmpty()) terms << chosen;
    addDayFilter(terms, QStringLiteral("OperationDt"), QOperationDtFrom, QOperationDtTo);
    addDayFilter(terms, QStringLiteral("PayDt"), QPayDtFrom, QPayDtTo);
    return terms.join(QStringLiteral(" AND "));
}

// Reads OperationDt of the first chosen line and gives nullopt when no line was chosen or the
// field is null. It moves the cursor of the lines' result set to its first row.
std::optional<DateTime> TTBC046_FWImportDialog::FirstLineDate()
{
    const std::vector<TDataSet*>& chosen = GetResultDataSets();
    if (chosen.size() < 2 || !LinesChosen()) return std::nullopt;
    TDataSet& lines = *chosen[1];
    lines.First();
    if (lines.Eof() || lines.FieldByName(QStringLiteral("OperationDt")).IsNull()) return std::nullopt;
    return lines.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
}

} // namespace orvia::modules::purchasing
