/*
 * Asks for the conditions of a bank record query and hands them back as one BankRecordConditions.
 * The constructor builds the rows and ties two pairs of fields together: the company limits the
 * accounts, and the party type limits the parties. The OK button runs Check and closes the dialog
 * only when no message comes back. Conditions then reads the same controls without checking them
 * again, so it is meant to be called after the dialog was accepted.
 */
#include "modules/bank/records/TBankRecordQueryDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::bank {

namespace {

// An empty field means no bound and is no fault. Text that does not parse also gives nothing, but
// sets the flag. The flag is never cleared here, so one flag can serve several calls.
std::optional<Currency> amountOf(const QLineEdit& edit, bool* faulty)
{
    const QString text = edit.text().trimmed().remove(u',');
    if (text.isEmpty()) return std::nullopt;
    const std::optional<Currency> amount = Currency::parse(text);
    if (!amount) *faulty = true;
    return amount;
}

} // namespace

TBankRecordQueryDialog::TBankRecordQueryDialog(TvqDM& dataModule, const BankRecordConditions& filter, QWidget* parent) : TvqDialog(parent)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TBankRecordQueryDialog"));
    setWindowTitle(QStringLiteral("查询"));
    resize(460, 330);
    TConditionRows rows(*ClientArea());
    QCom = rows.Lookup("QCom", "TAF022", "公司:");
    QAccount = rows.Lookup("QAccount", "TAC009_1", "账户:");
    std::tie(QDateFrom, QDateTo) = rows.DateRange("QDateFrom", "QDateTo", "结算日期:");
    QGathPayKindNo = rows.Choice("QGathPayKindNo", "方向:", {{"全部", ""}, {"借", "1"}, {"贷", "2"}});
    QSquareManTypeNo = rows.Choice("QSquareManTypeNo", "结算人类型:", {{"全部", ""}, {"往来", "WLDW"}, {"公司", "GS"}, {"员工", "YG"}});
    QSquareMan = rows.Lookup("QSquareMan", "VAF120", "结算人:");
    SumFrom = rows.Edit("SumFrom", "最小金额:");
    SumTo = rows.Edit("SumTo", "最大金额:");

    // Company, account and dates are the only conditions taken over from the filter passed in.
    QCom->SetValue(filter.com);
    // Without a company the filter is switched off and accounts of every company are offered.
    const auto narrowAccounts = [this] {
        QAccount->setFilter(QCom->Value().isEmpty() ? QString() : QStringLiteral("ComNo=%1").arg(sql::quotedLiteral(QCom->Value())));
        QAccount->setFiltered(!QCom->Value().isEmpty());
    };
    // The list is narrowed before the stored account is set. The change handler is connected after
    // both, so restoring the company does not replace the stored account with the first one of the
    // list.
    narrowAccounts();
    QAccount->SetValue(filter.account);
    connect(QCom, &TvqLookUpComboBox2::VQOnChange, this, [this, narrowAccounts] {
        narrowAccounts();
        QAccount->SelectFirstLimitID();
    });
    if (filter.from.isValid()) QDateFrom->setDate(filter.from);
    if (filter.to.isValid()) QDateTo->setDate(filter.to);
    narrowParties();
    connect(QSquareManTypeNo, &QComboBox::currentIndexChanged, this, [this] {
        // The parties chosen so far may not be of the new type, so they are cleared before the
        // list is narrowed.
        QSquareMan->SetValues(QString());
        narrowParties();
    });
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        const QString fault = Check();
        if (!fault.isEmpty()) {
            MessageBox(this, fault, QStringLiteral("提示"), MB_OK);
            return;
        }
        setModalResult(mrOk);
    });
}

// Runs once while the dialog is built and again after each change of type. It leaves the chosen
// parties alone; clearing them is up to the caller.
void TBankRecordQueryDialog::narrowParties()
{
    // The parties of the chosen type, or every party with a type.
    const QString type = QSquareManTypeNo->currentData().toString();
    QSquareMan->setFilter(type.isEmpty() ? QStringLiteral("SquareManTypeNo<>''") : QStringLiteral("SquareManTypeNo=%1").arg(sql::quotedLiteral(type)));
    QSquareMan->setFiltered(true);
}

// Returns the message of the first rule broken, or an empty string when the query may run. Company
// and account come first, then the dates, then the amounts.
QString TBankRecordQueryDialog::Check()
{
    const bool noCom = QCom->Value().isEmpty(), noAccount = QAccount->Value().isEmpty();
    // With both missing the text reads "必须选择公司、账号查询", with only the account missing "必须选择账号查询".
    if (noCom || noAccount)
        return QStringLiteral("必须选择%1%2查询").arg(noCom ? QStringLiteral("公司") : QString(),
                                                    noAccount ? (noCom ? QStringLiteral("、账号") : QStringLiteral("账号")) : QString());
    // Either end may stay open, and equal days are allowed as a query of one day.
    if (!QDateFrom->isEmpty() && !QDateTo->isEmpty() && QDateTo->date() < QDateFrom->date())
        return QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。");
    bool faulty = false;
    const auto from = amountOf(*SumFrom, &faulty), to = amountOf(*SumTo, &faulty);
    if (faulty) return QStringLiteral("金额必须是数字！");
    // Compared only when both bounds are given; equal amounts pass and ask for exactly that sum.
    if (from && to && *to < *from) return QStringLiteral("最大金额不能小于最小金额");
    return {};
}

BankRecordConditions TBankRecordQueryDialog::Conditions() const
{
    BankRecordConditions c;
    c.com = QCom->Value();
    c.account = QAccount->Value();
    if (!QDateFrom->isEmpty()) c.from = QDateFrom->date();
    if (!QDateTo->isEmpty()) c.to = QDateTo->date();
    // The side is taken from the position in the list, so the order of the choices in the
    // constructor must stay: 1 is "借", 2 is "贷", and anything else means both.
    c.direction = QGathPayKindNo->currentIndex() == 1 ? QStringLiteral("借") : QGathPayKindNo->currentIndex() == 2 ? QStringLiteral("贷") : QString();
    c.partyType = QSquareManTypeNo->currentData().toString();
    c.parties = QSquareMan->ChosenKeys();
    // When no keys were chosen but the box holds a value, that single value becomes the list.
    if (c.parties.isEmpty() && !QSquareMan->Value().isEmpty()) c.parties << QSquareMan->Value();
    // The flag is ignored here because Check has already refused unreadable amounts. Without that
    // check, such an amount would count as no bound.
    bool faulty = false;
    c.sumFrom = amountOf(*SumFrom, &faulty);
    c.sumTo = amountOf(*SumTo, &faulty);
    return c;
}

} // namespace orvia::modules::bank
