/*
 * Shows the bank accounts of one company with their opening day and balance, and stores what the
 * user edits. The constructor fills the table from the database, and Save reads everything back
 * from the cells, so the hidden code column is what ties a row to its account. Save checks all
 * rows before its first database call, then stores the openings together and recalculates the
 * accounts one by one. The dialog closes with mrOk only after Save has returned true.
 */
#include "modules/bank/records/TBankOpeningsDialog.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QDate>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::modules::bank {

TBankOpeningsDialog::TBankOpeningsDialog(TvqDM& dataModule, const QString& comNo, QWidget* parent) : TvqDialog(parent), m_comNo(comNo)
{
    setDataModule(&dataModule);
    setObjectName(QStringLiteral("TBankOpeningsDialog"));
    setWindowTitle(QStringLiteral("期初维护"));
    resize(560, 360);
    auto* column = new QVBoxLayout(ClientArea());
    Openings = new QTableWidget(0, 4, ClientArea());
    Openings->setObjectName(QStringLiteral("Openings"));
    Openings->setHorizontalHeaderLabels({QStringLiteral("账户编码"), QStringLiteral("账户"), QStringLiteral("期初日期"), QStringLiteral("期初余额")});
    Openings->setColumnHidden(0, true);
    Openings->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(Openings);
    // The outer join keeps accounts without an opening in the list, with empty cells to fill in.
    // The test on GathPayKindNo belongs to the join: in the WHERE clause it would drop an account
    // whose TCB013 rows all have a kind.
    auto rows = bills::openRows(dataModule.DBConn,
                                QStringLiteral("SELECT A.AccountNo, A.AccountName, O.BankSquareDt, O.Balance FROM TAC009 A "
                                               "LEFT OUTER JOIN TCB013 O ON O.AccountNo = A.AccountNo AND O.ComNo = A.ComNo AND O.GathPayKindNo IS NULL "
                                               "WHERE A.ComNo = :Com AND A.BankCashMark = 1 ORDER BY A.AccountCode, A.AccountName"),
                                {{QStringLiteral("Com"), Variant(comNo)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const int r = Openings->rowCount();
        Openings->insertRow(r);
        const auto cell = [&](int c, const QString& text, bool editable) {
            auto* item = new QTableWidgetItem(text);
            // Code and name stay read-only, because Save sends the code as the key and names the
            // account in its messages.
            if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Openings->setItem(r, c, item);
        };
        cell(0, rows->Fields(0).AsString().trimmed(), false);
        cell(1, rows->Fields(1).AsString().trimmed(), false);
        // Save parses this cell with the same "yyyy-MM-dd", so both places must change together.
        cell(2, rows->Fields(2).IsNull() ? QString() : rows->Fields(2).AsDateTime().date().toString(QStringLiteral("yyyy-MM-dd")), true);
        cell(3, rows->Fields(3).IsNull() ? QString() : rows->Fields(3).AsCurrency().toString(), true);
    }
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] {
        if (Save()) setModalResult(mrOk);
    });
}

// The first faulty row ends the check with its message and false, before anything is stored. Every
// cell read here exists, since the constructor fills all four columns of each row.
bool TBankOpeningsDialog::Save()
{
    QJsonArray openings;
    std::vector<std::pair<QString, QDate>> recalc;
    for (int r = 0; r < Openings->rowCount(); ++r) {
        const QString day = Openings->item(r, 2)->text().trimmed(), balance = Openings->item(r, 3)->text().trimmed();
        // A row with both cells empty is left out of the list sent, which is how an opening is
        // removed. If all rows are empty, an empty array is still sent.
        if (day.isEmpty() && balance.isEmpty()) continue;
        const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        // remove changes the string in place, so it works on a copy; "1,234.50" is parsed as
        // "1234.50".
        const std::optional<Currency> amount = Currency::parse(QString(balance).remove(u','));
        const QString account = Openings->item(r, 1)->text();
        // The day is tested first, so a row wrong in both names only the day.
        const char* fault = !date.isValid() ? "期初日期" : !amount ? "期初余额" : nullptr;
        if (fault) {
            MessageBox(this, QStringLiteral("账户“%1”的%2不能为空！").arg(account, QString::fromUtf8(fault)), QStringLiteral("提示"), MB_OK);
            return false;
        }
        // The balance goes as text because a JSON number in Qt would pass through a double.
        openings.append(QJsonObject{{QStringLiteral("AccountNo"), Openings->item(r, 0)->text()},
                                    {QStringLiteral("BankSquareDt"), date.toString(QStringLiteral("yyyy-MM-dd"))},
                                    {QStringLiteral("Balance"), amount->toString()}});
        // Kept beside the JSON so that the recalculation below runs for just the accounts sent.
        recalc.emplace_back(Openings->item(r, 0)->text(), date);
    }
    try {
        // The openings must be stored before the recalculation, which builds on them. An opening
        // on 2024-01-31 is followed by a run from 2024-02-01, so the opening day itself is not run
        // again.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SaveBankOpenings;1"),
                             {{QStringLiteral("@ComNo"), Variant(m_comNo)},
                              {QStringLiteral("@Openings"), Variant(QString::fromUtf8(QJsonDocument(openings).toJson(QJsonDocument::Compact)))}});
        // The records after each opening carry it on.
        for (const auto& [account, day] : recalc)
            bills::callProcedure(DataModule()->DBConn, QStringLiteral("RCB013_Bank;1"),
                                 {{QStringLiteral("@AccountNo"), Variant(account)}, {QStringLiteral("@FromDt"), Variant(DateTime::fromQDate(day.addDays(1)))}});
    } catch (const Exception& e) {
        // A failure in either procedure ends up here; the false result keeps the dialog open with
        // the edits still in the table.
        MessageBox(this, e.message(), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace orvia::modules::bank
