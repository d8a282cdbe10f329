#pragma once
// The batch payment file the bank's batch client loads: one total line, one
// bill line per payment, a closing line of asterisks, in GBK with CR LF.
// ".bpt" files pay outside parties and transfers, ".bxt" files pay
// employees (expense claims and wages). The builder takes the rows already
// read and the place names already loaded, so building never queries.

#include "platform/core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace orvia::modules::bank {

enum class PayFileLayout {
    Supplier, // ".bpt": purpose from the bill's receipt/payment type
    Expense,  // ".bxt": purpose "报销"
    Wage,     // ".bxt": purpose "工资"
};

// One payment of a batch as the file needs it. For wages the payee's bank is
// the employee's wage bank and the payee's account code is the account
// number itself.
struct PayFileRow {
    QString billNo;                  // names the bill in errors
    QDate recDt;                     // invalid: missing
    QString openAccountBank;         // paying bank
    QString accounts;                // paying account number
    QString accountName;             // paying account's name
    std::optional<int> payingBankKind;
    QString comNm;                   // paying company
    QString payeeBank;
    QString payeeAccountNo;          // the payee account's code, for its own province and city
    QString payeeAccounts;           // the payee's account number
    QString payeeName;
    std::optional<int> payeeBankKind;
    std::optional<Currency> amount;  // missing: the file cannot be built
    QString gathPayTypeNo;
    QString memo;
};

struct PayeePlace {
    QString province;
    QString city;
};

// Province and city by the bank's area code and by the payee account's code,
// loaded once per file.
struct PayFilePlaces {
    QHash<QString, PayeePlace> byAreaNo;
    QHash<QString, PayeePlace> byAccountNo;
};

// The bank kind whose account numbers carry the area code.
inline constexpr int AreaCodedBankKind = 1;

// The longest leading part of `text` whose GBK bytes fit `limit`, cut at a
// character boundary (a character GBK cannot hold counts two bytes).
QString CutToBytes(const QString& text, int limit);

// The area code carried by an account number: characters 7 to 10 of a
// 19-character number beginning "95588" or "6222", else the first four.
QString GetAreaNo(const QString& accountNumber);

// The amount in whole fen, a half fen to the even neighbour.
int64_t FenOf(Currency amount);

// The whole file. Throws Exception naming the bill and the field when a row
// lacks its amount or date, an amount does not fit 2147483647 fen, or a value
// holds "|", a line break or a character GBK cannot hold.
QByteArray BuildPayFileText(const std::vector<PayFileRow>& rows, PayFileLayout layout, const PayFilePlaces& places,
                            const QDate& today);
QByteArray BuildWagePayFileText(const std::vector<PayFileRow>& rows, const PayFilePlaces& places, const QDate& today);

// Whether a batch's file may go to the bank's batch client: 1 when the
// paying account is not at the bank of the files (or the batch is empty), 2
// when a payee's account has no bank kind, 3 when it may be written.
int CheckPayFileBankKinds(const std::vector<PayFileRow>& rows);

// ".bxt" or ".bpt".
QString PayFileExtension(PayFileLayout layout);
// The name the save dialog proposes: paying account name, the file kind's
// label, batch number and extension.
QString SuggestedPayFileName(const QString& accountName, const QString& batch, PayFileLayout layout);

// Writes `content` to `path` through a temporary file in the same folder,
// renamed over the target only when complete: a failure throws, leaves no
// temporary file and leaves an existing target as it was.
void WritePayFileAtomically(const QString& path, const QByteArray& content);

// Builds the file of `rows` in `layout` (wages: BuildWagePayFileText) and
// writes it as above; a row that cannot be written leaves the target as it was.
void WritePayFile(const QString& path, const std::vector<PayFileRow>& rows, PayFileLayout layout, const PayFilePlaces& places,
                  const QDate& today);

} // namespace orvia::modules::bank
