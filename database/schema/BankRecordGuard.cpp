/*
 * Builds the statements that put a BEFORE UPDATE trigger on TCB013, so the rule holds for direct
 * SQL too. One list of columns yields the condition for both backends; the comparison and the
 * wrapping differ.
 */
#include "database/schema/BankRecordGuard.h"

namespace orvia::schema {

namespace {

const char* const FixedColumns[] = {"GathPayKindNo",     "AccountNo",         "ComNo",        "SquareManTempAccounts", "SquareManTempName",
                                    "SquareManTempBankNo", "BankSquareNo",    "BankSquareDt", "BankSquareSum",         "Used",
                                    "Postscript",          "Brief",           "MoneyKind"};

} // namespace

QStringList bankRecordGuardDdl(db::Backend backend)
{
    const QString message = QString::fromUtf8(BankRecordFixedMessage);
    QStringList changed;
    // A plain <> gives NULL when either side is NULL, so emptying a filled Brief would pass; these
    // operators count that as a change.
    for (const char* c : FixedColumns)
        changed << (backend == db::Backend::PostgreSQL ? QStringLiteral("NEW.%1 IS DISTINCT FROM OLD.%1") : QStringLiteral("NEW.%1 IS NOT OLD.%1"))
                       .arg(QLatin1String(c));
    // The old direction decides: a row without one may still be given one, and is fixed from then
    // on.
    const QString when = QStringLiteral("OLD.GathPayKindNo IS NOT NULL AND (%1)").arg(changed.join(QStringLiteral(" OR ")));
    if (backend == db::Backend::PostgreSQL)
        return {QStringLiteral("CREATE OR REPLACE FUNCTION orvia_tcb013_fixed() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                               "IF %1 THEN RAISE EXCEPTION '%2'; END IF; RETURN NEW; END $$")
                    .arg(when, message),
                QStringLiteral("CREATE OR REPLACE TRIGGER tcb013_fixed BEFORE UPDATE ON TCB013 FOR EACH ROW EXECUTE FUNCTION orvia_tcb013_fixed()")};
    // SQLite has no CREATE OR REPLACE TRIGGER, so the drop must run first.
    return {QStringLiteral("DROP TRIGGER IF EXISTS tcb013_fixed"),
            QStringLiteral("CREATE TRIGGER tcb013_fixed BEFORE UPDATE ON TCB013 FOR EACH ROW WHEN %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                .arg(when, message)};
}

} // namespace orvia::schema
