/*
 * Stores one numbering scheme for an asset code, as a new row or as a change to the row in use.
 * saveScheme settles the operator's right and login first, then opens a transaction in which it
 * finds the current serial, tests the given figures against it and writes. On an edit that serial
 * comes from the stored row, so the tests run against what the numbering has reached. Each refusal
 * is thrown before the first write, so a refused scheme leaves the table as it was.
 */
#include "database/procedures/assets/AssetNumberSchemes.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures::assets {

namespace {

constexpr int MaxWidth = 10;

[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

std::unique_ptr<db::Cursor> saveScheme(const ProcedureCall& call)
{
    const bool append = intParam(call, "@Append") != 0;
    requireHandleOnKind(call, QStringLiteral("TAC043"), append ? 201 : 203);
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const QString handler = login ? login->handlerNo.trimmed() : QString();
    const int id = intParam(call, "@ID");
    const QString code = textParam(call, "@BankrollNo").trimmed();
    const QString prefix = textParam(call, "@Prefix").trimmed();
    const int width = intParam(call, "@Width");
    const int start = intParam(call, "@Start");
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAC041 WHERE BankrollNo = ?"), {Variant(code)})) refuse(QStringLiteral("资产编码“%1”不存在。").arg(code));
    // The serial the numbering has reached stays: a form's older value would hand numbers out twice.
    int now = intParam(call, "@Now");
    if (!append) {
        const std::optional<Variant> stored =
            sql.scalar(QStringLiteral("SELECT BankrollNoNowSn FROM TAC043 WHERE ID = ? AND BankrollNo = ? AND StopUseState = 1"), {Variant(id), Variant(code)});
        if (!stored) refuse(QStringLiteral("只能修改正在使用的资产编号设置。"));
        now = stored->toIntOr(1);
    }
    if (width < 1 || width > MaxWidth) refuse(QStringLiteral("最大位数不能超过十位"));
    if (start < 1) refuse(QStringLiteral("起始流水号不能小于0"));
    // The start may be at most one past the current serial, or numbers would be skipped: with now
    // at 7, a start of 8 passes and 9 is refused.
    if (now + 1 < start) refuse(QStringLiteral("前缀未被修改,起始流水号不能大于当前流水号%1加1").arg(now));
    // The width must hold the digits already in use: a serial of 100 needs at least 3.
    if (width < QString::number(now).size()) refuse(QStringLiteral("序号位数应大于等于当前最大序号长度"));
    // An append is compared with every stored scheme, stopped ones and those of the same code
    // included; an edit ignores its own code's rows. An empty prefix is not compared, so several
    // codes may go without one.
    if (!prefix.isEmpty() &&
        (append ? sql.scalar(QStringLiteral("SELECT 1 FROM TAC043 WHERE BankrollNoPrefix = ?"), {Variant(prefix)})
                : sql.scalar(QStringLiteral("SELECT 1 FROM TAC043 WHERE BankrollNoPrefix = ? AND BankrollNo <> ?"), {Variant(prefix), Variant(code)})))
        refuse(QStringLiteral("前缀不能重复"));
    const Variant changed(BusinessClock::now());
    if (append) {
        // This has to run before the insert, which would otherwise be stopped along with the older
        // rows.
        sql.execute(QStringLiteral("UPDATE TAC043 SET StopUseState = 0 WHERE BankrollNo = ?"), {Variant(code)});
        sql.execute(QStringLiteral("INSERT INTO TAC043 (ID, BankrollNo, BankrollNoPrefix, BankrollNoSnDigit, BankrollNoStartSn, BankrollNoNowSn, "
                                   "ChangeManNo, ChangeTime, StopUseState) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {Variant(id), Variant(code), Variant(prefix), Variant(width), Variant(start), Variant(now), Variant(handler), changed});
    } else {
        // The serial is left out on purpose of the columns set here; the row was found above to be
        // in use and of this code.
        sql.execute(QStringLiteral("UPDATE TAC043 SET BankrollNoPrefix = ?, BankrollNoSnDigit = ?, BankrollNoStartSn = ?, ChangeManNo = ?, "
                                   "ChangeTime = ? WHERE ID = ?"),
                    {Variant(prefix), Variant(width), Variant(start), Variant(handler), changed, Variant(id)});
    }
    tx.commit();
    return nullptr;
}

} // namespace

ProcedureDefinition numberSchemeProcedure()
{
    return {QStringLiteral("SaveAssetNumberScheme"),
            {returnValue(), input("@ID", ftInteger), input("@Append", ftInteger), input("@BankrollNo", ftString, 30), input("@Prefix", ftString, 30),
             input("@Width", ftInteger), input("@Start", ftInteger), input("@Now", ftInteger)},
            saveScheme};
}

} // namespace orvia::procedures::assets
