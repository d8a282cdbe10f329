// Print permits are taken and given back on the server: a printed bill is
// refused until a permit is granted, the grant asks for the print operation on
// the kind, two sessions never print one granted bill twice, a failed job
// leaves the permit as it was, and the records name the logged-in operator
// whatever the client says. (The table policy test refuses the client's own
// writes to the permit tables with every other protected table.)
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/PrintPermits.h"

using namespace orvia;
using namespace orvia::checks;
using namespace orvia::testing;
namespace seeded = orvia::seed::seeded;

namespace {

const QString Kind = QStringLiteral("TBC001");

class PrintPermitsTest : public ClientTest {
protected:
    int mark(const char* no)
    {
        const Variant v = scalar(QStringLiteral("SELECT AdmissMark FROM TAF198 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'")
                                     .arg(QLatin1String(no)));
        return v.isEmpty() ? -1 : v.toInt();
    }
    int records(const char* no)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TAF199 WHERE BlKindNo = 'TBC001' AND BlNo = '%1'").arg(QLatin1String(no)))
            .toInt();
    }
    // One print job of the numbers: what it could claim.
    QStringList print(TADOConnection& conn, const QStringList& numbers)
    {
        TPrintClaim claim(Kind, numbers, &conn);
        if (!claim.Empty()) claim.Confirm(QStringLiteral("2026-12-30 10:00:00"));
        return claim.Claimed();
    }
};

TEST_P(PrintPermitsTest, APrintedBillWaitsForAGrantAndTheGrantAsksForThePrintRight)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct("DELETE FROM TAF198");
        direct("DELETE FROM TAF199");
        // The process is logged in as one operator at a time.
        auto op = loggedIn(path, seeded::OperatorLoginId);
        EXPECT_EQ(print(*op, {"B1", "B2"}), (QStringList{"B1", "B2"}));
        EXPECT_EQ(mark("B1"), 0);
        EXPECT_FALSE(IsPrintAdmitted(Kind, "B1", op.get()));
        {
            TPrintClaim again(Kind, {"B1", "B3"}, op.get());
            EXPECT_EQ(again.Claimed(), QStringList{"B3"});
            EXPECT_EQ(again.Refused(), QStringList{"B1"});
        } // B3 not printed after all: it never was
        EXPECT_EQ(mark("B3"), -1);

        // The operator holds no print operation on the receipts: his grant is refused and changes nothing.
        const QString refusal = thrownMessage([&] { GrantPrintAdmissions(Kind, {"B1"}, op.get()); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("权限"))) << refusal.toStdString();
        EXPECT_EQ(mark("B1"), 0);
        auto admin = loggedIn(path, seeded::SuperUserLoginId);
        EXPECT_EQ(GrantPrintAdmissions(Kind, {"B1", "B9"}, admin.get()), 1);
        op = loggedIn(path, seeded::OperatorLoginId);
        EXPECT_EQ(print(*op, {"B1"}), QStringList{"B1"});
        EXPECT_EQ(print(*op, {"B1"}), QStringList());
        EXPECT_EQ(records("B1"), 2);
        EXPECT_EQ(records("B2"), 1);
        // The record is the logged-in operator's, and a document without a number is recorded too.
        EXPECT_EQ(scalar("SELECT MIN(PrintManNo) FROM TAF199").toString(), QString::fromLatin1(seeded::OperatorEmpNo));
        EXPECT_EQ(print(*op, {}), QStringList{QString()});
        EXPECT_EQ(records(""), 1);
        admin = loggedIn(path, seeded::SuperUserLoginId);
        AddPrintRecord(QStringLiteral("RPT01"), QString(), QStringLiteral("9999"), QStringLiteral("2026-12-30 11:00:00"), admin.get());
        EXPECT_EQ(scalar("SELECT PrintManNo FROM TAF199 WHERE BlKindNo = 'RPT01' AND PrintManNo <> ''").toString(),
                  QString::fromLatin1(seeded::SuperUserEmpNo));
    }
}

TEST_P(PrintPermitsTest, OneGrantedPrintGoesToOneSessionAndAFailedJobGivesItBack)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct("DELETE FROM TAF198");
        direct("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('TBC001', 'G1', 1)");
        auto first = loggedIn(path, seeded::OperatorLoginId);
        auto second = loggedIn(path, seeded::OperatorLoginId);
        {
            TPrintClaim a(Kind, {"G1"}, first.get());
            TPrintClaim b(Kind, {"G1"}, second.get());
            EXPECT_EQ(a.Claimed(), QStringList{"G1"});
            EXPECT_EQ(b.Refused(), QStringList{"G1"});
            EXPECT_EQ(mark("G1"), 0);
            // Neither job printed (a failed or cancelled job): the permit is back.
        }
        EXPECT_EQ(mark("G1"), 1);
        EXPECT_EQ(records("G1"), 0);
        {
            TPrintClaim never(Kind, {"N1"}, first.get());
            EXPECT_EQ(mark("N1"), 0);
        }
        EXPECT_EQ(mark("N1"), -1);
    }
}

TEST_P(PrintPermitsTest, WithThePrintCheckSwitchedOffEveryClaimIsAdmittedAndStillMarked)
{
    auto op = loggedIn(Path::Remote, seeded::OperatorLoginId);
    direct("DELETE FROM TAF198");
    direct("INSERT INTO TAF198 (BlKindNo, BlNo, AdmissMark) VALUES ('TBC001', 'S1', 0)");
    direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo) VALUES ('P9', %1, '207')").arg(seeded::PurchaseReceiptObject));
    const auto claim = [&](const char* products) {
        auto proc = bills::callProcedure(*op, QStringLiteral("ClaimPrintPermits"),
                                         {{QStringLiteral("@BlKindNo"), Kind},
                                          {QStringLiteral("@BlNoList"), QStringLiteral("S1,S2")},
                                          {QStringLiteral("@PrdNo"), QString::fromLatin1(products)}});
        return proc->Parameters().ParamByName(QStringLiteral("@Claimed")).Value.toString();
    };
    EXPECT_EQ(claim("P1"), QStringLiteral("S2"));
    EXPECT_EQ(claim("'P1','P9'"), QStringLiteral("S1,S2"));
    EXPECT_EQ(mark("S1"), 0);
    EXPECT_EQ(mark("S2"), 0);
}

ORVIA_BOTH_BACKENDS(PrintPermitsTest);

} // namespace
