// Asset numbers are given and taken back on the server for the save or the
// deletion of their bill: a call outside that bill's operation, under another
// operation than its action needs, or naming a table that is not the kind's
// own changes no asset row.
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/TOperationScope.h"

#include <optional>

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int Returner = 6; // 203 and 204 on purchase returns only

class AssetNumberRightsTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addOperator(*suite, Returner, seededPassword(Returner));
        for (const char* handle : {"203", "204"})
            procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, 2211, ?)"),
                                                {Returner, QString::fromLatin1(handle)});
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo) VALUES ('TBC001_2', 'TH1', '01'), ('TBC001_2', 'TH2', '01')"));
        direct(QStringLiteral("INSERT INTO TCD005 (BankrollID, BlKindNo, BlNo, RowMark, Sn, BankrollNo) VALUES "
                              "('Z1', 'TBC001_2', 'TH1', 1, 1, 'A1'), ('Z2', 'TBC001_2', 'TH2', 1, 1, 'A2')"));
    }
    struct Removal {
        std::optional<int> handle; // the operation on TH1 the call is made in; none: no operation
        const char* bill;
        const char* detailTable;
    };
    static QString removeNumbers(TADOConnection& conn, const Removal& r)
    {
        return thrownMessage([&] {
            std::optional<TOperationScope> scope;
            if (r.handle) scope.emplace(conn, TOperation::OfBill(QStringLiteral("TBC001_2"), *r.handle, {QStringLiteral("TH1")}));
            TADOStoredProc p;
            p.SetConnection(&conn);
            p.SetProcedureName(QStringLiteral("AssetNumbers;1"));
            p.Parameters().Refresh();
            for (const auto& [name, value] : {std::pair{"@BlKindNo", Variant(QStringLiteral("TBC001_2"))},
                                              std::pair{"@BlNo", Variant(QString::fromLatin1(r.bill))},
                                              std::pair{"@DetailTable", Variant(QString::fromLatin1(r.detailTable))},
                                              std::pair{"@Mode", Variant(3)}, std::pair{"@SeriesChanged", Variant(QString())},
                                              std::pair{"@HandlerNo", Variant(QString())}})
                p.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
            p.ExecProc();
            if (scope) scope->commit();
        });
    }
    QString numbered()
    {
        QStringList bills;
        for (const char* b : {"TH1", "TH2"})
            if (scalar(QStringLiteral("SELECT COUNT(*) FROM TCD005 WHERE BlNo = '%1'").arg(QLatin1String(b))).toInt() > 0)
                bills << QString::fromLatin1(b);
        return bills.join(u',');
    }
};

TEST_P(AssetNumberRightsTest, OnlyTheDeletionOfTheBillTakesItsNumbersBack)
{
    const Removal refused[] = {
        {std::nullopt, "TH1", "TBC002"}, // no operation at all
        {203, "TH1", "TBC002"},          // a modify removes no numbers
        {204, "TH2", "TBC002"},          // the operation deletes another bill
        {204, "TH1", "TAF066"},          // not a table of the kind
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, Returner);
        for (const Removal& r : refused) {
            SCOPED_TRACE(::testing::Message() << r.bill << " " << r.detailTable << " " << r.handle.value_or(0));
            EXPECT_FALSE(removeNumbers(*conn, r).isEmpty());
            EXPECT_EQ(numbered(), QStringLiteral("TH1,TH2"));
        }
        EXPECT_EQ(removeNumbers(*conn, {204, "TH1", "TBC002"}), QString());
        EXPECT_EQ(numbered(), QStringLiteral("TH2"));
        direct(QStringLiteral("INSERT INTO TCD005 (BankrollID, BlKindNo, BlNo, RowMark, Sn, BankrollNo) VALUES "
                              "('Z1', 'TBC001_2', 'TH1', 1, 1, 'A1')"));
    }
}

ORVIA_BOTH_BACKENDS(AssetNumberRightsTest);

} // namespace
