/*
 * Names the account set a demo imports from and registers it in the demo: one origin row in TAF340
 * and a link row in TAF343 for each bill kind that may import from it.
 */
#include "database/seed/DemoOrigin.h"

#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/exchange/OutsideOrigins.h"

namespace orvia::seed {

// A demo named "DEMO" gets "DEMO_SOURCE".
QString demoOriginAccountSet(const QString& demo) { return demo + QStringLiteral("_SOURCE"); }

void seedDemoOrigin(db::Connection& demo, const QString& originAccountSet)
{
    procedures::ProcSql sql(demo);
    // Opened before the counter is drawn, so that the number, the origin and its links are
    // committed together.
    db::Transaction tx(demo);
    // Numbered as the origins the users add are, so that theirs follow it.
    const QString no = QString::number(procedures::drawCounter(demo, QStringLiteral("inc|taf340")));
    sql.execute(QStringLiteral("INSERT INTO TAF340 (DataOriginNo, OriginDataName, DataOriginServiceName, DataOriginSuiteNmName, LoginUserName, "
                               "PassWord, DBType, LoginType, StopUseState) VALUES (?, ?, '(LOCAL)', ?, '', '', ?, '2', 1)"),
                {Variant(no), Variant(QStringLiteral("示例来源账套")), Variant(originAccountSet), Variant(procedures::OriginType::AccountSet)});
    // Both links carry the number drawn above, so the origin row goes in first.
    for (const char* kind : {"TBC001", "TBC003"})
        sql.execute(QStringLiteral("INSERT INTO TAF343 (BlKindNo, DataOriginNo) VALUES (?, ?)"), {Variant(QString::fromLatin1(kind)), Variant(no)});
    tx.commit();
}

} // namespace orvia::seed
