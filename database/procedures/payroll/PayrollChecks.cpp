/*
 * Answers whether a payroll record may be saved, deleted or switched, by querying the rows that
 * depend on it and returning a refusal text, empty when nothing stands in the way. The public
 * check trims the key, picks a private check by table name and mode, and passes its text back. For
 * an income bill the mode decides whether grants and payments are looked at or the closed months,
 * so the caller has to run it at the matching point of the save.
 */
#include "database/procedures/payroll/PayrollChecks.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/Schema.h"

namespace orvia::procedures {

namespace {

bool hasTable(const char* name) { return schema::Schema::accountSet().table(QLatin1String(name)) != nullptr; }

bool is(const QString& text, const char* word) { return text.trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }

QString billRefusal(ProcSql& sql, const QString& billNo, const QString& mode)
{
    if (is(mode, "SAVED")) {
        // Months are counted as year * 12 + month - 1 so that they compare as one number and split
        // back cleanly: March 2024 is 24290, 24290 / 12 gives 2024 and 24290 % 12 + 1 gives 3.
        // Without the - 1 a December would fall into the next year. MAX yields NULL when no month
        // is closed, and then no date is refused.
        const auto closed = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE PayCheckoutState = 1"));
        if (!closed || closed->isNull()) return {};
        const int last = int(closed->toInt64());
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TCE002 WHERE BlNo = ? AND GrantDt IS NOT NULL AND YEAR(GrantDt) * 12 + MONTH(GrantDt) - 1 <= ?"),
                        {Variant(billNo), Variant(last)}))
            return {};
        return QStringLiteral("当前最后结账日期为[%1年%2月]，收入明细中发放日期不能小于最后结账日期！")
            .arg(last / 12)
            .arg(last % 12 + 1, 2, 10, QChar(u'0'));
    }
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE002 WHERE BlNo = ? AND GrantState = 1"), {Variant(billNo)}))
        return QStringLiteral("收入登记单“%1”的收入已发放，不能修改或删除！").arg(billNo);
    // A payment can point at the income row or at its grant through GrantID, so both columns are
    // matched. The table is looked up in the schema first, because an account set without it has
    // no payments to ask about.
    if (hasTable("TCE006") &&
        sql.scalar(QStringLiteral("SELECT 1 FROM TCE006 P INNER JOIN TCE002 R ON R.IncomeID = P.IncomeID OR R.IncomeID = P.GrantID WHERE R.BlNo = ?"), {Variant(billNo)}))
        return QStringLiteral("收入登记单“%1”的收入已支付，不能修改或删除！").arg(billNo);
    return {};
}

QString incomeKindRefusal(ProcSql& sql, const QString& kind)
{
    if (hasTable("TAC052") && sql.scalar(QStringLiteral("SELECT 1 FROM TAC052 WHERE IncomeKindNo = ?"), {Variant(kind)}))
        return QStringLiteral("当前收入种类已被使用，不允许删除！");
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE001 WHERE IncomeKindNo = ?"), {Variant(kind)}))
        return QStringLiteral("当前收入种类已被使用，不允许删除！");
    // Whole item codes: GZ12S never matches GZ112S, whose code holds another letter before it.
    const QString code = QStringLiteral("GZ") + kind + u'S';
    const auto own = sql.scalar(QStringLiteral("SELECT IncomeKindName FROM TAC051 WHERE IncomeKindNo = ?"), {Variant(kind)});
    const QString name = own && !own->isNull() ? own->toString().trimmed() : kind;
    // The kind's own row is left out, so a formula that mentions its own kind does not block the
    // delete.
    auto rows = sql.open(QStringLiteral("SELECT IncomeKindName, CalcExpressions, PrimalExpressions FROM TAC051 WHERE IncomeKindNo <> ?"),
                         {Variant(kind)});
    while (rows->next())
        for (int column : {1, 2}) {
            const QString formula = rows->isNull(column) ? QString() : rows->getString(column);
            // A hit right after a letter or digit is the tail of a longer code, so the search goes
            // on one character later. In "XGZ12S+GZ12S" the hit at 1 is passed over because of the
            // X, and the one at 7 refuses the delete.
            for (qsizetype at = formula.indexOf(code, 0, Qt::CaseInsensitive); at >= 0; at = formula.indexOf(code, at + 1, Qt::CaseInsensitive))
                if (at == 0 || !formula[at - 1].isLetterOrNumber())
                    return QStringLiteral("%1 已被公式引用，不能删除！ ").arg(name);
        }
    return {};
}

QString paymentKindRefusal(ProcSql& sql, const QString& kind)
{
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAC050 WHERE PaymentKindNo = ? AND SysMark = 1"), {Variant(kind)}))
        return QStringLiteral("系统定义的支付种类不允许删除！");
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAC051 WHERE PaymentKindNo = ? OR MinusPaymentKindNo = ?"), {Variant(kind), Variant(kind)}))
        return QStringLiteral("当前支付种类已被使用，不允许删除！");
    return {};
}

} // namespace

QString payrollRecordRefusal(ProcSql& sql, const QString& kind, const QString& key, const QString& mode)
{
    const QString k = key.trimmed();
    if (k.isEmpty()) return {};
    // Bills are checked in every mode, while the kinds and templates below are checked on DELETE
    // alone.
    if (is(kind, "TCE001")) return billRefusal(sql, k, mode);
    if (is(kind, "TAC051") && is(mode, "DELETE")) return incomeKindRefusal(sql, k);
    if (is(kind, "TAC050") && is(mode, "DELETE")) return paymentKindRefusal(sql, k);
    if (is(kind, "TAC052") && is(mode, "DELETE") && sql.scalar(QStringLiteral("SELECT 1 FROM TCE001 WHERE IncomeBillKindNo = ?"), {Variant(k)}))
        return QStringLiteral("该收入登记单种类已被收入登记单引用，不能删除");
    return {};
}

QString payrollSwitchRefusal(ProcSql& sql, const QString& cfgNo, const QString& cfgText)
{
    // Text other than the exact "启用" counts as switching the grant step off, a blank one included.
    if (cfgNo.trimmed().compare(QLatin1String("IFSTARTGRANT"), Qt::CaseInsensitive) != 0 || cfgText.trimmed() == u"启用") return {};
    // A missing grant state counts as ungranted. Rows marked "T" are passed over because their
    // pieces stand for them and are tested as rows of their own.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TCE002 WHERE ISNULL(GrantState, 0) = 0 AND ISNULL(SplitMark, '') <> 'T'")))
        return QStringLiteral("存在未发放单据，不能停用发放模块！");
    return {};
}

std::vector<ProcedureDefinition> payrollCheckProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckPayrollRecord"),
                               {returnValue(), input("@Kind", ftString, 30), input("@Key", ftString, 50), input("@Mode", ftString, 10)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return payrollRecordRefusal(sql, textParam(call, "@Kind"), textParam(call, "@Key"), textParam(call, "@Mode"));
                               }));
    return out;
}

} // namespace orvia::procedures
