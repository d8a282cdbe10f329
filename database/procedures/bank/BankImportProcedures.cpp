/*
 * Stores what a bank delivers (transactions, balances and area codes), keeps the opening balances
 * of a company's accounts and matches counterparties to known accounts. Each handler checks its
 * right first; those that take rows then parse them from a JSON array and refuse the call with an
 * error naming the bad row or value. TCB013 holds two sorts of rows: a null GathPayKindNo marks an
 * opening, any other value a transaction, and the import and the openings each leave the other's
 * rows alone. No transaction is opened here, so keeping the account lock and undoing a half-done
 * replacement depend on the one the call runs in.
 */
#include "database/procedures/bank/BankImportProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace orvia::procedures {

namespace {

// The import, the matching and the openings all work on TCB013 under this kind, with AppendHandle.
const QString RecordsKind = QStringLiteral("TCB013");
const QString AreaCodesKind = QStringLiteral("TAC035");
const QString LedgerKind = QStringLiteral("WYTZ");
// Storing balances asks for this handle on LedgerKind, while the other handlers ask for
// AppendHandle on their own kind.
constexpr int BalanceQueryHandle = 3856;
constexpr int AppendHandle = 201;

// Marked noreturn, so code after a failed check can rely on it: amountOf reads its optional right
// after the test.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Blank text is stored as null and other text trimmed, so queries need not expect stray blanks
// from these columns.
Variant textOrNull(const QString& v) { return v.trimmed().isEmpty() ? Variant::null() : Variant(v.trimmed()); }

// The amount has to be a JSON text, since toString gives an empty string for a JSON number. The
// line serves only the message, counted from 1.
Currency amountOf(const QJsonObject& row, const char* key, int line)
{
    const std::optional<Currency> value = Currency::parse(row.value(QLatin1String(key)).toString());
    if (!value) refuse(QStringLiteral("第%1笔交易的金额无效！").arg(line));
    return *value;
}

// The party a counterparty name names, and the account a counterparty
// number is; nothing when none does.
std::pair<Variant, Variant> partyOf(ProcSql& sql, const QString& name)
{
    // Both halves of the pair are null together, so a record does not get a party type without its
    // party.
    if (name.trimmed().isEmpty()) return {Variant::null(), Variant::null()};
    auto row = sql.open(QStringLiteral("SELECT SquareManTypeNo, SquareManNo FROM VAF120 WHERE SquareManName = ?"), {Variant(name.trimmed())});
    if (!row->next()) return {Variant::null(), Variant::null()};
    return {Variant(row->getString(0)), Variant(row->getString(1))};
}

// Looks in TAC009 alone; numbers found in TAC013 or TAC012 are left for matchParties.
Variant accountOf(ProcSql& sql, const QString& number)
{
    if (number.trimmed().isEmpty()) return Variant::null();
    const std::optional<Variant> no = sql.scalar(QStringLiteral("SELECT AccountNo FROM TAC009 WHERE Accounts = ?"), {Variant(number.trimmed())});
    return no ? *no : Variant::null();
}

// A moment written "yyyy-MM-dd HH:mm:ss", read without the local zone (the
// bank's wall-clock time is stored as it stands).
bool momentOf(const QString& text, DateTime& out)
{
    // Length and separators are checked first, so the fixed offsets below stay inside the text. A
    // date without a time, or with a T between the two, is refused.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':' || text[16] != u':') return false;
    int parts[6];
    const int at[6][2] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        parts[i] = QStringView(text).mid(at[i][0], at[i][1]).toInt(&ok);
        if (!ok) return false;
    }
    // Digits alone are not enough: a 30th of February or an hour of 24 is refused here. The output
    // is written only once all parts have passed.
    if (!QDate::isValid(parts[0], parts[1], parts[2]) || !QTime::isValid(parts[3], parts[4], parts[5])) return false;
    out = DateTime::fromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    return true;
}

// Validates the whole array before the first insert, then reads the account's stored records of
// the same time span and adds the lines not among them. With @CheckOnly it goes the same way but
// stops short of the insert and reports the line numbers.
std::unique_ptr<db::Cursor> importTransactions(const ProcedureCall& call)
{
    requireHandleOnKind(call, RecordsKind, AppendHandle);
    const QString account = textParam(call, "@AccountNo").trimmed();
    ProcSql sql(call.connection());
    // Only asked which transactions are new (to be shown before they are saved): nothing is written.
    const Variant& check = call.param(QStringLiteral("@CheckOnly")).value;
    // An empty parameter counts as no, so a plain import may leave it out. A check needs the
    // account to exist but does not lock it.
    const bool checkOnly = !check.isEmpty() && check.toInt() == 1;
    // Held until the commit: a second import of the account waits and then finds these rows.
    if (checkOnly ? !sql.scalar(QStringLiteral("SELECT 1 FROM TAC009 WHERE AccountNo = ?"), {Variant(account)})
                  : sql.execute(QStringLiteral("UPDATE TAC009 SET AccountNo = AccountNo WHERE AccountNo = ?"), {Variant(account)}) != 1)
        refuse(QStringLiteral("账户“%1”不存在！").arg(account));
    // The company is taken from the account, not from the caller, and stays null when the account
    // has none.
    const Variant company = sql.scalar(QStringLiteral("SELECT ComNo FROM TAC009 WHERE AccountNo = ?"), {Variant(account)}).value_or(Variant::null());
    const Variant& flag = call.param(QStringLiteral("@LinesOfOneFile")).value;
    const bool oneFile = !flag.isEmpty() && flag.toInt() == 1;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(textParam(call, "@Transactions").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) refuse(QStringLiteral("银行交易数据无效！"));
    // Holds the parsed fields next to the original row, so the insert loop need not parse them
    // again; the optional fields are still read from the row.
    struct Transaction {
        QJsonObject row;
        QString direction, voucher;
        DateTime time;
        Currency amount;
    };
    std::vector<Transaction> transactions;
    int line = 0;
    for (const QJsonValue& value : document.array()) {
        ++line;
        Transaction t{value.toObject(), {}, {}, {}, {}};
        t.direction = t.row.value(QLatin1String("GathPayKindNo")).toString();
        // An array entry that is no object becomes an empty one and is refused here. An empty
        // direction must not pass, as rows without one count as openings.
        if (t.direction != u"借" && t.direction != u"贷") refuse(QStringLiteral("第%1笔交易的借贷方向无效！").arg(line));
        if (!momentOf(t.row.value(QLatin1String("BankSquareDt")).toString(), t.time)) refuse(QStringLiteral("第%1笔交易的时间无效！").arg(line));
        t.amount = amountOf(t.row, "BankSquareSum", line);
        t.voucher = t.row.value(QLatin1String("BankSquareNo")).toString().trimmed();
        transactions.push_back(std::move(t));
    }
    // The outputs are still set, to 0 and an empty text, and the span below can rely on a first
    // transaction.
    if (transactions.empty()) {
        call.param(QStringLiteral("@Added")).value = Variant(0);
        call.param(QStringLiteral("@NewLines")).value = Variant(QString());
        return nullptr;
    }
    // One transaction is one voucher of one direction at one moment for one amount. The account's
    // records of the moments the answer spans are read once, through the account's time index.
    const auto keyOf = [](const QString& voucher, const QString& direction, const DateTime& time, const Currency& amount) -> QString {
        // The serial counts days, so times 86400 it gives seconds: 2.5 becomes 216000. Rounding to
        // whole seconds keeps tiny differences in the stored fraction from making one moment look
        // like two. The separator stops neighbouring fields from running together, so voucher "1"
        // and voucher "12" cannot blend with what follows.
        return voucher + u'\x1f' + direction + u'\x1f' + QString::number(std::llround(time.serial() * 86400.0)) + u'\x1f' +
               QString::number(amount.scaled());
    };
    // The moment is part of the key, so a stored record outside the span from first to last could
    // not match and need not be read. Both ends are included in the query.
    DateTime first = transactions.front().time, last = first;
    for (const Transaction& t : transactions) {
        first = std::min(first, t.time);
        last = std::max(last, t.time);
    }
    QSet<QString> known;
    {
        // Openings have no direction and are left out. Records without an amount are skipped
        // below, because each transaction to be compared has one.
        auto rows = sql.open(QStringLiteral("SELECT BankSquareNo, GathPayKindNo, BankSquareDt, BankSquareSum FROM TCB013 "
                                            "WHERE AccountNo = ? AND BankSquareDt >= ? AND BankSquareDt <= ? AND GathPayKindNo IS NOT NULL"),
                             {Variant(account), Variant(first), Variant(last)});
        while (rows->next())
            if (!rows->isNull(3))
                known.insert(keyOf(rows->isNull(0) ? QString() : rows->getString(0).trimmed(), rows->getString(1).trimmed(),
                                   rows->getDateTime(2), rows->getCurrency(3)));
    }
    // One lookup per distinct name or number, however many lines repeat it; a lookup that found
    // nothing is remembered as well.
    QHash<QString, std::pair<Variant, Variant>> parties;
    QHash<QString, Variant> accounts;
    int added = 0;
    QStringList newLines;
    // Starts again at 0 and still agrees with the first loop, which put exactly one transaction in
    // the list for each array entry.
    line = 0;
    for (const Transaction& t : transactions) {
        ++line;
        const QString key = keyOf(t.voucher, t.direction, t.time, t.amount);
        if (known.contains(key)) continue;
        // The lines of one statement file are not compared with each other: two equal lines are two movements.
        if (!oneFile) known.insert(key);
        newLines << QString::number(line);
        // Placed after the line number is noted, so a check reports the new lines in @NewLines
        // while @Added stays 0.
        if (checkOnly) continue;
        const QJsonObject& row = t.row;
        const QString name = row.value(QLatin1String("SquareManTempName")).toString();
        const QString number = row.value(QLatin1String("SquareManTempAccounts")).toString();
        if (!parties.contains(name)) parties.insert(name, partyOf(sql, name));
        if (!accounts.contains(number)) accounts.insert(number, accountOf(sql, number));
        const auto [partyType, party] = parties.value(name);
        // Optional, unlike the amount: an empty text is stored as null, but a text that does not
        // parse refuses the call.
        const QString balance = row.value(QLatin1String("Balance")).toString();
        // Sent with the next exchange: no later statement of the import reads these rows.
        sql.executeDeferred(QStringLiteral("INSERT INTO TCB013 (GathPayKindNo, ComNo, AccountNo, SquareManTypeNo, SquareManNo, SquareManAccountNo, "
                                   "SquareManTempAccounts, SquareManTempName, SquareManTempBankNo, BankSquareNo, BankSquareDt, BankSquareSum, Balance, "
                                   "Used, Postscript, Brief) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {Variant(t.direction), company, Variant(account), partyType, party, accounts.value(number), textOrNull(number), textOrNull(name),
                     textOrNull(row.value(QLatin1String("SquareManTempBankNo")).toString()), textOrNull(t.voucher),
                     Variant(t.time), Variant(t.amount),
                     balance.isEmpty() ? Variant::null() : Variant(amountOf(row, "Balance", line)),
                     textOrNull(row.value(QLatin1String("Used")).toString()), textOrNull(row.value(QLatin1String("Postscript")).toString()),
                     textOrNull(row.value(QLatin1String("Brief")).toString())});
        ++added;
    }
    call.param(QStringLiteral("@Added")).value = Variant(added);
    call.param(QStringLiteral("@NewLines")).value = Variant(newLines.join(u','));
    return nullptr;
}

// The bank's area codes replaced whole: the old ones go only with the new ones stored.
std::unique_ptr<db::Cursor> replaceAreaCodes(const ProcedureCall& call)
{
    requireHandleOnKind(call, AreaCodesKind, AppendHandle);
    QJsonParseError error;
    // Parsed before the delete, so unreadable data is refused while the old codes are untouched.
    const QJsonDocument document = QJsonDocument::fromJson(textParam(call, "@Codes").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) refuse(QStringLiteral("地区编码数据无效！"));
    ProcSql sql(call.connection());
    // Goes first so that the new rows do not meet old ones with the same code. A refusal further
    // down comes after this delete and counts on the surrounding transaction to bring the old
    // codes back. An empty array leaves the table empty.
    sql.execute(QStringLiteral("DELETE FROM TAC035"));
    QSet<QString> seen;
    int stored = 0;
    for (const QJsonValue& value : document.array()) {
        const QJsonObject row = value.toObject();
        const QString code = row.value(QLatin1String("AreaNo")).toString().trimmed();
        if (code.isEmpty()) refuse(QStringLiteral("地区编码不能为空！"));
        // The limits here and for the names below are checked before the insert, so the caller
        // gets a message that quotes the text.
        if (code.size() > 4) refuse(QStringLiteral("地区编码“%1”超过4个字符！").arg(code));
        if (seen.contains(code)) continue; // the first row of a code is the one the files use
        seen.insert(code);
        const QString province = row.value(QLatin1String("ProvinceName")).toString().trimmed();
        const QString city = row.value(QLatin1String("CityName")).toString().trimmed();
        // Blank names pass this check and are stored as null; just the code is required.
        for (const QString& name : {province, city})
            if (name.size() > 20) refuse(QStringLiteral("地区名称“%1”超过20个字符！").arg(name));
        sql.execute(QStringLiteral("INSERT INTO TAC035 (AreaNo, ProvinceName, CityName) VALUES (?, ?, ?)"),
                    {Variant(code), textOrNull(province), textOrNull(city)});
        ++stored;
    }
    // Counts the rows inserted, not those received: three entries with the codes 1000, 1000 and
    // 1100 give 2.
    call.param(QStringLiteral("@Stored")).value = Variant(stored);
    return nullptr;
}

// The balances the bank answered, one row per account and day: a fetch on a
// day that has one replaces it.
std::unique_ptr<db::Cursor> storeBalances(const ProcedureCall& call)
{
    requireHandleOnKind(call, LedgerKind, BalanceQueryHandle);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(textParam(call, "@Balances").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) refuse(QStringLiteral("账户余额数据无效！"));
    ProcSql sql(call.connection());
    int line = 0;
    for (const QJsonValue& value : document.array()) {
        ++line;
        const QJsonObject row = value.toObject();
        const QString account = row.value(QLatin1String("AccountNo")).toString().trimmed();
        // Needs the full form with seconds; a time in another form comes out invalid and is
        // refused with the position of its entry.
        const QDateTime time = QDateTime::fromString(row.value(QLatin1String("Time")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (account.isEmpty() || !time.isValid()) refuse(QStringLiteral("第%1个账户余额无效！").arg(line));
        const Currency balance = amountOf(row, "Balance", line);
        const Variant when(DateTime::fromQDateTime(time));
        // The day runs from its midnight up to, but not including, the next: 23:59:59 still
        // belongs to it, 00:00:00 of the next day does not.
        const Variant dayStart(DateTime::fromQDate(time.date())), nextDay(DateTime::fromQDate(time.date().addDays(1)));
        // The time is replaced along with the balance, so the row shows when its figure was
        // fetched. Two entries for one account and day in the same call leave the later one in the
        // array, whichever time is later.
        const int64_t replaced = sql.execute(QStringLiteral("UPDATE TCB033 SET Balance = ?, Time = ? WHERE AccountNo = ? AND Time >= ? AND Time < ?"),
                                             {Variant(balance), when, Variant(account), dayStart, nextDay});
        // Nothing was updated, so this is the first balance of that account on that day.
        if (replaced == 0)
            sql.execute(QStringLiteral("INSERT INTO TCB033 (AccountNo, Balance, Time) VALUES (?, ?, ?)"), {Variant(account), Variant(balance), when});
    }
    return nullptr;
}

// "匹配结算人": each record of the company's accounts whose counterparty
// account number is an outside unit's, an employee's or a company's account
// names that party and account (an outside unit's before an employee's
// before a company's when numbers meet).
std::unique_ptr<db::Cursor> matchParties(const ProcedureCall& call)
{
    requireHandleOnKind(call, RecordsKind, AppendHandle);
    ProcSql sql(call.connection());
    int matched = 0;
    // The order sets the precedence: each pass overwrites what an earlier one wrote, so the
    // outside units in TAC012 come last and win. It also overwrites the party the import found by
    // name. MIN keeps each subquery to one value when several accounts share a number. A record
    // matched in two passes is counted twice in @Matched.
    for (const auto& [type, table, party] : {std::tuple{"GS", "TAC009", "ComNo"}, {"YG", "TAC013", "EmpNo"}, {"WLDW", "TAC012", "CAUnitNo"}})
        matched += int(sql.execute(QStringLiteral("UPDATE TCB013 SET SquareManTypeNo = ?, "
                                                  "SquareManNo = (SELECT MIN(P.%2) FROM %1 P WHERE P.Accounts = TCB013.SquareManTempAccounts), "
                                                  "SquareManAccountNo = (SELECT MIN(P.AccountNo) FROM %1 P WHERE P.Accounts = TCB013.SquareManTempAccounts) "
                                                  "WHERE COALESCE(SquareManTempAccounts, '') <> '' "
                                                  "AND EXISTS (SELECT 1 FROM %1 P WHERE P.Accounts = TCB013.SquareManTempAccounts)")
                                       .arg(QLatin1String(table), QLatin1String(party)),
                                   {Variant(QString::fromLatin1(type))}));
    call.param(QStringLiteral("@Matched")).value = Variant(matched);
    return nullptr;
}

// "期初维护": the company's opening rows replaced whole by the accounts given,
// each a bank account of that company with its opening day and balance.
std::unique_ptr<db::Cursor> saveOpenings(const ProcedureCall& call)
{
    requireHandleOnKind(call, RecordsKind, AppendHandle);
    const QString company = textParam(call, "@ComNo").trimmed();
    // Refused before the delete below, which works by company.
    if (company.isEmpty()) refuse(QStringLiteral("公司不能为空！"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(textParam(call, "@Openings").toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) refuse(QStringLiteral("期初数据无效！"));
    ProcSql sql(call.connection());
    // The null direction limits the delete to openings, so the imported transactions of the
    // company remain. An empty array therefore just clears the openings.
    sql.execute(QStringLiteral("DELETE FROM TCB013 WHERE ComNo = ? AND GathPayKindNo IS NULL"), {Variant(company)});
    int line = 0;
    for (const QJsonValue& value : document.array()) {
        ++line;
        const QJsonObject row = value.toObject();
        const QString account = row.value(QLatin1String("AccountNo")).toString().trimmed();
        // The account must belong to this very company and have BankCashMark 1. This keeps each
        // new row within reach of the delete above at the next save.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAC009 WHERE AccountNo = ? AND ComNo = ? AND BankCashMark = 1"), {Variant(account), Variant(company)}))
            refuse(QStringLiteral("账户“%1”不是该公司的银行账户！").arg(account));
        // A plain day without a time, stored by fromQDate.
        const QDate day = QDate::fromString(row.value(QLatin1String("BankSquareDt")).toString(), QStringLiteral("yyyy-MM-dd"));
        if (!day.isValid()) refuse(QStringLiteral("第%1行的期初日期无效！").arg(line));
        // GathPayKindNo is left out on purpose of the row's meaning: its null is what marks an
        // opening for the delete above and for the import. The balance is required here, and one
        // that does not parse refuses the call.
        sql.execute(QStringLiteral("INSERT INTO TCB013 (ComNo, AccountNo, BankSquareDt, Balance) VALUES (?, ?, ?, ?)"),
                    {Variant(company), Variant(account), Variant(DateTime::fromQDate(day)), Variant(amountOf(row, "Balance", line))});
    }
    return nullptr;
}

} // namespace

// Ties each handler to its procedure name. The parameter names must equal the texts the handlers
// use with textParam and call.param, the outputs included. The row lists are memo fields, as their
// length follows the number of rows sent.
std::vector<ProcedureDefinition> bankImportProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("ImportBankTransactions;1"),
                   {returnValue(), input("@AccountNo", ftWideString, 20), input("@Transactions", ftMemo), input("@LinesOfOneFile", ftInteger),
                    input("@CheckOnly", ftInteger), output("@Added", ftInteger), output("@NewLines", ftMemo)},
                   importTransactions});
    out.push_back({QStringLiteral("SaveBankOpenings;1"), {returnValue(), input("@ComNo", ftWideString, 20), input("@Openings", ftMemo)}, saveOpenings});
    out.push_back({QStringLiteral("MatchBankRecordParties;1"), {returnValue(), output("@Matched", ftInteger)}, matchParties});
    out.push_back({QStringLiteral("StoreBankBalances;1"), {returnValue(), input("@Balances", ftMemo)}, storeBalances});
    out.push_back({QStringLiteral("ReplaceAreaCodes;1"), {returnValue(), input("@Codes", ftMemo), output("@Stored", ftInteger)}, replaceAreaCodes});
    return out;
}

} // namespace orvia::procedures
