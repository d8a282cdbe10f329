/*
 * Serves three reads of registered equipment pieces and one write of their numbers and
 * configuration texts. Each read checks the query right on LedgerKind, narrows the companies
 * through ledgerCompanies and answers a RowsCursor whose columns stand even when no row follows.
 * The piece lists take one path: pieces runs the query, addPieces shapes its rows, and a filter
 * from the caller decides which are kept. The counts per code are summed by the database instead.
 * The write asks for the right of each piece's registration kind and keeps its changes in one
 * transaction. The functions at the end tie each handler to its procedure name and parameters.
 */
#include "database/procedures/assets/EquipmentLedger.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/assets/AssetLedger.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <functional>
#include <map>

namespace orvia::procedures::assets {

namespace {

// Used twice by each read: for the right check and for the company scope, so both speak of the
// same kind.
const QString LedgerKind = QStringLiteral("TCF001_1");
constexpr int QueryHandle = 104;
// Stands in for the type number of a code that has none. The path literal "/-1/-99999/" in
// equipmentCodes repeats this text, so the two have to change together.
const QString Unsorted = QStringLiteral("-99999");

// Gives one "?" per value and appends the values to args in the same order: two companies give
// "?,?" and two arguments. Since args is appended to and not cleared, several lists of one
// statement must be built in the order their placeholders appear. An empty list would leave "IN
// ()", which is why the callers skip the query when they have nothing to list.
QString marks(const QStringList& values, std::vector<Variant>& args)
{
    QStringList out;
    for (const QString& v : values) {
        out << QStringLiteral("?");
        args.push_back(v);
    }
    return out.join(u',');
}

// The pieces of the companies with what both reads need, in system-number order.
std::unique_ptr<db::Cursor> pieces(ProcSql& sql, const QStringList& companies)
{
    std::vector<Variant> args;
    const QString list = marks(companies, args);
    // addPieces reads these columns by index (6 the disposal, 12 to 14 the holder, 17 the use
    // date, 18 the piece's own number), so a new column belongs at the end. The inner joins drop a
    // piece without a TCD003_1 bill or without its registration row; the outer joins keep one that
    // lacks a name, company or holder.
    return sql.open(QStringLiteral("SELECT U.SysNo, L.BankrollEquipmentNo, A.EquipmentName, L.Type, U.EquipmentCfgMessage, COALESCE(U.EquipmentUsedState, 0), "
                                   "U.BankrollTransactNo, B.ComNo, C.ComNm, B.BlKindNo, L.Sum, L.Num, V.HolderComNo, V.HolderDeptNo, V.HolderEmpNo, "
                                   "V.HolderEmpNm, D.NamePath, V.UseDt, U.EquipmentNo "
                                   "FROM TCD009 U INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1' "
                                   "INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark "
                                   "LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo LEFT OUTER JOIN TAF022 C ON C.ComNo = B.ComNo "
                                   "LEFT OUTER JOIN VCD008_03 V ON V.SysNo = U.SysNo LEFT OUTER JOIN TAF066 D ON D.DeptNo = V.HolderDeptNo "
                                   "WHERE B.ComNo IN (%1) ORDER BY U.SysNo")
                        .arg(list),
                    args);
}

// Works in two steps: the first query fills sums by code, the second walks the codes in order and
// emits a row for those found there. A code without a remaining piece gets no row, nor do pieces
// whose code is missing from TAD040 or lacks EquipmentMark 1.
std::unique_ptr<db::Cursor> equipmentCodes(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, LedgerKind, QueryHandle);
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("BankrollEquipmentNo", ftString, 20), column("EquipmentName", ftString, 200), column("BankrollTypeNo", ftString, 20),
        column("NoPath", ftString, 400), column("BankrollMark", ftString, 1), column("Num", ftInteger), column("Price", ftCurrency),
        column("GetNum", ftInteger), column("UnReTurnNum", ftInteger)});
    // Set before the company check, so an operator left with no company gets a plain empty answer
    // with return value 0.
    call.setReturnValue(0);
    const QStringList companies = ledgerCompanies(call, login, LedgerKind);
    if (companies.isEmpty()) return rows;
    ProcSql sql(call.connection());
    // The running totals of one code: pieces not disposed, those of them in use state 1, and their
    // value.
    struct Sums {
        int num = 0, issued = 0;
        Currency value;
    };
    std::map<QString, Sums> sums;
    // Counted per registration row by the database, valued here as each piece is (its row's amount over its quantity).
    std::vector<Variant> args;
    const QString list = marks(companies, args);
    // One group per registration row, because the price of a piece depends on its row's L.Sum and
    // L.Num. The COALESCE treats a null and an empty BankrollTransactNo alike, as not disposed.
    auto perRow = sql.open(QStringLiteral("SELECT L.BankrollEquipmentNo, L.Sum, L.Num, COUNT(*), "
                                          "SUM(CASE WHEN U.EquipmentUsedState = 1 THEN 1 ELSE 0 END) FROM TCD009 U "
                                          "INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1' "
                                          "INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark "
                                          "WHERE B.ComNo IN (%1) AND COALESCE(U.BankrollTransactNo, '') = '' "
                                          "GROUP BY L.ID, L.BankrollEquipmentNo, L.Sum, L.Num")
                               .arg(list),
                           args);
    while (perRow->next()) {
        // Several registration rows may share a code, so each adds to the entry that the first one
        // created.
        Sums& s = sums[perRow->getString(0).trimmed()];
        const int64_t count = perRow->getInt64(3);
        s.num += int(count);
        s.issued += int(perRow->getInt64(4));
        const double num = perRow->isNull(2) ? 0 : perRow->getDouble(2);
        // The unit value is brought to Currency before it is multiplied by the count: a row of 300
        // for 3 pieces with 2 left adds 100 twice, so 200. A quotient that does not come out even
        // is rounded first, so 100 over 3 need not add up to 100 again. A row with a null or zero
        // quantity, or a null amount, counts its pieces but adds no value.
        if (num != 0 && !perRow->isNull(1))
            s.value = s.value + Currency::fromScaled(Currency::fromDouble(perRow->getCurrency(1).toDouble() / num).scaled() * count);
    }
    auto codes = sql.open(QStringLiteral("SELECT A.EquipmentNo, A.EquipmentName, A.BankrollTypeNo, T.NoPath, A.BankrollMark FROM TAD040 A "
                                         "LEFT OUTER JOIN TAC042 T ON T.BankrollTypeNo = A.BankrollTypeNo "
                                         "WHERE COALESCE(A.EquipmentMark, 0) = 1 ORDER BY A.EquipmentNo"));
    while (codes->next()) {
        const auto found = sums.find(codes->getString(0).trimmed());
        if (found == sums.end()) continue;
        const Sums& s = found->second;
        // A code with a type gets "/-1" put before its NoPath, so "/5/" becomes "/-1/5/". Without
        // a type it gets Unsorted and that entry's path. A type number with no path in TAC042
        // keeps its number but is also placed under the unsorted path.
        const bool typed = !codes->isNull(2) && !codes->getString(2).trimmed().isEmpty();
        // Cells follow the column order declared above. Price receives the total value of the
        // remaining pieces, and the last cell is the rest not issued: 5 pieces with 2 issued give
        // 3.
        rows->addRow({Variant(found->first), Variant(codes->getString(1).trimmed()), Variant(typed ? codes->getString(2).trimmed() : Unsorted),
                      Variant(typed && !codes->isNull(3) ? QStringLiteral("/-1") + codes->getString(3).trimmed() : QStringLiteral("/-1/-99999/")),
                      Variant(!codes->isNull(4) && codes->getInt64(4) == 1 ? QStringLiteral("1") : QStringLiteral("0")), Variant(s.num),
                      Variant(s.value), Variant(s.issued), Variant(s.num - s.issued)});
    }
    return rows;
}

// Shared by equipmentPieces and equipmentDetail, and filled by position in addPieces, so the order
// here and in its addRow call must stay the same. EquipmentListNo takes the piece's own number and
// EquipmentNo its code; ComNo, DeptNo and OperationEmpNo describe the holder, while EquipmentCom
// is the registering company.
std::vector<db::ColumnInfo> pieceColumns()
{
    return {column("EquipmentSysNo", ftString, 20), column("EquipmentSysNo2", ftString, 40), column("Type", ftString, 50),
            column("EquipmentListNo", ftString, 20), column("EquipmentCfgMessage", ftString, 500), column("UsedStateStr", ftString, 300),
            column("EquipmentUsedState", ftInteger), column("EquipmentName", ftString, 200), column("BankrollTransactNo", ftString, 20),
            column("EquipmentNo", ftString, 20), column("ComNo", ftString, 20), column("DeptNo", ftString, 20), column("OperationEmpNo", ftString, 20),
            column("EquipmentCom", ftString, 20), column("EquipmentComNm", ftString, 50), column("BlKindNo", ftString, 20)};
}

// The pieces of the companies as the ledger lists them, those the filter keeps.
void addPieces(ProcSql& sql, const QStringList& companies, RowsCursor& rows, const std::function<bool(const QString& code, bool issued, bool disposed)>& keep)
{
    // Keeps a database null as null instead of turning it into an empty text.
    const auto text = [](db::Cursor& c, int i) { return c.isNull(i) ? Variant::null() : Variant(c.getString(i).trimmed()); };
    for (auto c = pieces(sql, companies); c->next();) {
        const QString sysNo = c->getString(0).trimmed();
        const bool disposed = !c->isNull(6) && !c->getString(6).trimmed().isEmpty();
        // Use state 1 alone means issued; a null state was already read as 0 by the query.
        const bool issued = c->getInt64(5) == 1;
        if (!keep(c->getString(1).trimmed(), issued, disposed)) continue;
        // A free piece, or an issued one without a known holder, shows a single blank here, not
        // null.
        QString user = QStringLiteral(" ");
        if (issued && !c->isNull(14)) {
            // "name(department\path)，issue day": the department's name path without its outer slashes.
            QString path = c->isNull(16) ? QString() : c->getString(16).trimmed();
            // Cuts the first and last character, so "/A/B/" becomes "A/B" and then "A\B". A path
            // shorter than two characters is left at its length.
            if (path.size() >= 2) path = path.mid(1, path.size() - 2);
            path.replace(u'/', u'\\');
            user = c->getString(15).trimmed() + u'(' + path + QStringLiteral(")，") +
                   (c->isNull(17) ? QString() : c->getDateTime(17).date().toString(QStringLiteral("yyyy-MM-dd")));
        }
        // The first cell keeps the bare system number for use as a key, while the second marks a
        // disposed piece for display: "7" and "7(已处置)". The holder's cells are null unless the
        // piece is issued, whatever the holder view still returns for it.
        rows.addRow({Variant(sysNo), Variant(disposed ? sysNo + QStringLiteral("(已处置)") : sysNo), text(*c, 3), text(*c, 18), text(*c, 4),
                     Variant(user), Variant(issued ? 1 : 0), text(*c, 2), text(*c, 6), text(*c, 1), issued ? text(*c, 12) : Variant::null(),
                     issued ? text(*c, 13) : Variant::null(), issued ? text(*c, 14) : Variant::null(), text(*c, 7), text(*c, 8), text(*c, 9)});
    }
}

std::unique_ptr<db::Cursor> equipmentPieces(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, LedgerKind, QueryHandle);
    auto rows = std::make_unique<RowsCursor>(pieceColumns());
    call.setReturnValue(0);
    const QStringList companies = ledgerCompanies(call, login, LedgerKind);
    if (companies.isEmpty()) return rows;
    ProcSql sql(call.connection());
    // The filter accepts everything, so disposed pieces are listed here too, unlike in the counts
    // of equipmentCodes.
    addPieces(sql, companies, *rows, [](const QString&, bool, bool) { return true; });
    return rows;
}

// The details behind a count of the ledger, for the codes listed: the pieces (NUM), the issued ones
// (GETNUM), the free ones not disposed (UNRETURNNUM), or the issues (GETCOUNT) or returns (RETURNCOUNT) of
// the pieces; any other kind is refused.
std::unique_ptr<db::Cursor> equipmentDetail(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireHandleOnKind(call, LedgerKind, QueryHandle);
    // Trimmed and put in capitals, so " getnum " is accepted; the refusal below quotes the text as
    // it was given.
    const QString kind = textParam(call, "@Kind").trimmed().toUpper();
    static const QStringList Kinds{QStringLiteral("NUM"), QStringLiteral("GETNUM"), QStringLiteral("UNRETURNNUM"), QStringLiteral("GETCOUNT"),
                                   QStringLiteral("RETURNCOUNT")};
    if (!Kinds.contains(kind)) throw EDatabaseError(QStringLiteral("没有“%1”这种设备明细。").arg(textParam(call, "@Kind")));
    QStringList codes;
    // Blank entries fall away: "A1, ,B2," gives A1 and B2.
    for (const QString& c : textParam(call, "@Codes").split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) codes << c.trimmed();
    call.setReturnValue(0);
    const QStringList companies = ledgerCompanies(call, login, LedgerKind);
    ProcSql sql(call.connection());
    // The suffix chooses the branch: GETCOUNT and RETURNCOUNT read the bills, the others list
    // pieces. A kind added to Kinds must fit this split, because the filter below keeps each piece
    // of the codes for a kind it does not name, and the bill query treats whatever is not GETCOUNT
    // as returns.
    if (!kind.endsWith(QStringLiteral("COUNT"))) {
        auto rows = std::make_unique<RowsCursor>(pieceColumns());
        if (!companies.isEmpty())
            addPieces(sql, companies, *rows, [&](const QString& code, bool issued, bool disposed) {
                // The codes are compared after the pieces of the companies have been read, so an
                // empty code list keeps none of them.
                if (!codes.contains(code)) return false;
                if (kind == u"GETNUM") return issued;
                if (kind == u"UNRETURNNUM") return !issued && !disposed;
                return true;
            });
        return rows;
    }
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("BlNo", ftString, 20), column("OperationDt", ftDateTime), column("EquipmentSysNo", ftString, 20), column("EquipmentNo", ftString, 20),
        column("EquipmentName", ftString, 200), column("EquipmentCfgMessage", ftString, 500), column("ComNm", ftString, 50),
        column("DeptNm", ftString, 100), column("OperationEmpNm", ftString, 50), column("RecManNm", ftString, 50), column("Memo", ftString, 500),
        column("BlKindNo", ftString, 20), column("BankrollEquipmentNo", ftString, 20)});
    // Both lists become IN lists below, and neither may be empty.
    if (companies.isEmpty() || codes.isEmpty()) return rows;
    std::vector<Variant> args;
    const QString companyList = marks(companies, args);
    const QString codeList = marks(codes, args);
    // Pushed last, since the placeholder for the bill kind follows those of the companies and the
    // codes.
    args.push_back(kind == u"GETCOUNT" ? QStringLiteral("TCD007") : QStringLiteral("TCD007_2"));
    // One row per piece and bill: a piece issued three times appears three times under GETCOUNT.
    // The companies restrict the bill that registered the piece (B), while the company shown is
    // that of the issue or return (M), so the two can differ. TAF074 is joined twice, once for
    // each of the two employees on the bill.
    auto c = sql.open(QStringLiteral("SELECT M.BlNo, M.OperationDt, R.EquipmentSysNo, U.EquipmentNo, A.EquipmentName, U.EquipmentCfgMessage, C.ComNm, "
                                     "D.DeptNm, E.EmpNm, W.EmpNm, M.Memo, M.BlKindNo, L.BankrollEquipmentNo FROM TCD008 R "
                                     "INNER JOIN TCD007 M ON M.BlNo = R.BlNo INNER JOIN TCD009 U ON U.SysNo = R.EquipmentSysNo "
                                     "INNER JOIN TCD003 B ON B.BlNo = U.EquipmentBlNo AND B.BlKindNo = 'TCD003_1' "
                                     "INNER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark "
                                     "LEFT OUTER JOIN TAD040 A ON A.EquipmentNo = L.BankrollEquipmentNo LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo "
                                     "LEFT OUTER JOIN TAF066 D ON D.DeptNo = M.DeptNo LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.OperationEmpNo "
                                     "LEFT OUTER JOIN TAF074 W ON W.EmpNo = M.RecManNo "
                                     "WHERE B.ComNo IN (%1) AND L.BankrollEquipmentNo IN (%2) AND M.BlKindNo = ? ORDER BY M.OperationDt, M.BlNo, R.RowNo")
                          .arg(companyList, codeList),
                      args);
    while (c->next()) {
        std::vector<Variant> cells;
        // The bound equals the number of columns selected and declared, which share one order.
        // Index 1, the operation time, is the sole cell kept as a date; the rest become trimmed
        // text.
        for (int i = 0; i < 13; ++i)
            cells.push_back(c->isNull(i) ? Variant::null() : i == 1 ? Variant(c->getDateTime(i)) : Variant(c->getString(i).trimmed()));
        rows->addRow(std::move(cells));
    }
    return rows;
}

// A JSON array of texts from the parameter; refused when it is none.
QStringList textList(const ProcedureCall& call, const char* name)
{
    // Text that is not valid JSON yields a document that is no array, so it meets the same
    // refusal.
    const QJsonDocument doc = QJsonDocument::fromJson(textParam(call, name).toUtf8());
    if (!doc.isArray()) throw EDatabaseError(QStringLiteral("设备信息的参数%1不是列表。").arg(QLatin1String(name)));
    QStringList out;
    // Each entry keeps its position, which setPieceInfo relies on to pair the lists. Entries have
    // to be sent as texts: a JSON number 12 would come out as an empty text, just like null.
    for (const QJsonValue& v : doc.array()) out << (v.isNull() ? QString() : v.toString());
    return out;
}

// Writes the numbers and configuration texts of the pieces in one transaction, under the modify right
// of the kind that registered each (an asset registration owns the units of its equipment-class rows,
// though they have equipment rows too). Each piece's code is
// locked first, so two writers of one code take turns; a number another piece of the same code holds
// afterwards refuses the whole call.
std::unique_ptr<db::Cursor> setPieceInfo(const ProcedureCall& call)
{
    const QStringList sysNos = textList(call, "@SysNos"), numbers = textList(call, "@EquipmentNo"), configs = textList(call, "@CfgMessage");
    // The three lists are paired by index from here on, so unequal lengths are refused before
    // anything is read or written.
    if (numbers.size() != sysNos.size() || configs.size() != sysNos.size()) throw EDatabaseError(QStringLiteral("设备信息的列表长短不一。"));
    ProcSql sql(call.connection());
    // Spans the locks, the writes and the duplicate check; a refusal thrown before tx.commit
    // leaves nothing committed.
    db::Transaction tx(call.connection());
    struct Piece {
        QString sysNo, code, kind;
    };
    std::vector<Piece> pieces;
    for (const QString& given : sysNos) {
        const QString sysNo = given.trimmed();
        // The code comes from the equipment registration row, or from the asset row where there is
        // none. The kind depends on BankrollBlNo alone, so a piece with both rows counts as an
        // asset registration.
        auto c = sql.open(QStringLiteral("SELECT COALESCE(L.BankrollEquipmentNo, R.BankrollNo), CASE WHEN U.BankrollBlNo IS NULL THEN 'TCD003_1' ELSE 'TCD003' END "
                                         "FROM TCD009 U LEFT OUTER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo AND L.RowMark = U.EquipmentRowMark "
                                         "LEFT OUTER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo AND R.RowMark = U.BankrollRowMark WHERE U.SysNo = ?"),
                          {Variant(sysNo)});
        if (!c->next()) throw EDatabaseError(QStringLiteral("设备“%1”不存在或已删除").arg(sysNo));
        pieces.push_back({sysNo, c->getString(0).trimmed(), c->getString(1).trimmed()});
    }
    for (const Piece& p : pieces) {
        requireHandleOnKind(call, p.kind, 203);
        // Changes no value; the update is there to lock the code's row until the transaction ends.
        // The right is checked just before, so a writer without it does not lock that code.
        sql.execute(QStringLiteral("UPDATE TAD040 SET NowSn = NowSn WHERE EquipmentNo = ?"), {Variant(p.code)});
    }
    // A number is trimmed and a blank one stored as null. The configuration text is stored as
    // given, blanks included, and becomes null only when it is entirely empty.
    const auto nullIfEmpty = [](const QString& v) { return v.trimmed().isEmpty() ? Variant::null() : Variant(v.trimmed()); };
    for (qsizetype i = 0; i < sysNos.size(); ++i)
        sql.execute(QStringLiteral("UPDATE TCD009 SET EquipmentNo = ?, EquipmentCfgMessage = ? WHERE SysNo = ?"),
                    {nullIfEmpty(numbers[i]), configs[i].isEmpty() ? Variant::null() : Variant(configs[i]), Variant(pieces[size_t(i)].sysNo)});
    // Runs after all the writes, so it judges the final state. Two pieces of one code may swap
    // numbers 1 and 2 in one call, which a check made between the writes would refuse. Two pieces
    // of one code both given 5 are caught too, as each then finds the other.
    for (qsizetype i = 0; i < sysNos.size(); ++i) {
        const QString number = numbers[i].trimmed();
        // Pieces without a number do not clash with each other.
        if (number.isEmpty()) continue;
        const Piece& p = pieces[size_t(i)];
        // Finds the code with the same COALESCE as the first loop, so asset and equipment
        // registrations of one code are compared together. The same number under another code is
        // allowed.
        const auto others = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TCD009 U LEFT OUTER JOIN TCF002 L ON L.BlNo = U.EquipmentBlNo "
                                                      "AND L.RowMark = U.EquipmentRowMark LEFT OUTER JOIN TCD004 R ON R.BlNo = U.BankrollBlNo "
                                                      "AND R.RowMark = U.BankrollRowMark WHERE U.EquipmentNo = ? AND U.SysNo <> ? "
                                                      "AND COALESCE(L.BankrollEquipmentNo, R.BankrollNo) = ?"),
                                       {Variant(number), Variant(p.sysNo), Variant(p.code)});
        if (others && others->toInt() > 0) throw EDatabaseError(QStringLiteral("设备编号“%1”已被同一设备的其它设备使用，不能重复！").arg(number));
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// The handler does not read @ComNos itself; it passes the whole call to ledgerCompanies.
ProcedureDefinition equipmentCodesProcedure()
{
    return {QStringLiteral("RCD003_05;1"), {returnValue(), input("@ComNos", ftString, 4000)}, equipmentCodes};
}

ProcedureDefinition equipmentPiecesProcedure()
{
    return {QStringLiteral("RCD003_06;1"), {returnValue(), input("@ComNos", ftString, 4000)}, equipmentPieces};
}

// The names have to match those setPieceInfo hands to textList. They are memo fields, as each list
// grows with the number of pieces.
ProcedureDefinition pieceInfoProcedure()
{
    return {QStringLiteral("SetEquipmentPieceInfo;1"),
            {returnValue(), input("@SysNos", ftMemo), input("@EquipmentNo", ftMemo), input("@CfgMessage", ftMemo)}, setPieceInfo};
}

// @Codes is one text separated by commas, so its 4000 characters cover the separators as well.
ProcedureDefinition equipmentDetailProcedure()
{
    return {QStringLiteral("RCD003_07;1"),
            {returnValue(), input("@ComNos", ftString, 4000), input("@Codes", ftString, 4000), input("@Kind", ftString, 20)},
            equipmentDetail};
}

} // namespace orvia::procedures::assets
