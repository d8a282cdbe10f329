// The paths of a code tree after a row was added or moved: the row and its
// subtree in one prefix update, whole keys only, no move below itself and no
// parent that is not there.

#include "tests/datamodules/RoutineTest.h"

#include "framework/data/datamodules/LookupRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class TreePathTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        conn = connect(Path::Remote);
        // 1 > 5 > 9, and 12 beside 1; 12's child 13.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm, UP, NoPath, NamePath) VALUES "
                              "('1', 'A', NULL, '/1/', '/A/'), ('5', 'E', '1', '/1/5/', '/A/E/'), "
                              "('9', 'I', '5', '/1/5/9/', '/A/E/I/'), ('12', 'L', NULL, '/12/', '/L/'), "
                              "('13', 'M', '12', '/12/13/', '/L/M/')"));
    }

    QString paths()
    {
        auto rows = dataSet(*conn, QStringLiteral("SELECT DeptNo, NoPath, NamePath FROM TAF066 ORDER BY DeptNo"));
        rows->Open();
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next())
            out << rows->Fields(0).AsString() + u'=' + rows->Fields(1).AsString() + rows->Fields(2).AsString();
        return out.join(u' ');
    }

    void update(const QString& dept)
    {
        ExecUpdateTreePath(QStringLiteral("TAF066"), QStringLiteral("DeptNo"), Variant(dept), QStringLiteral("DeptNm"),
                           QStringLiteral("UP"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QString(), conn.get());
    }

    std::unique_ptr<TADOConnection> conn;
};

TEST_P(TreePathTest, AMoveRewritesTheSubtreeByWholeKeys)
{
    // 5 moves below 12: 5 and 9 follow; 1 and 13 ("/12/13/" is not below "/1/") stay.
    direct(QStringLiteral("UPDATE TAF066 SET UP = '12', DeptNm = 'E2' WHERE DeptNo = '5'"));
    update(QStringLiteral("5"));
    EXPECT_EQ(paths(), QStringLiteral("1=/1//A/ 12=/12//L/ 13=/12/13//L/M/ 5=/12/5//L/E2/ 9=/12/5/9//L/E2/I/"));

    // A new top row; a row moved below its own child is refused and nothing changes.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm, UP) VALUES ('20', 'T', NULL)"));
    update(QStringLiteral("20"));
    direct(QStringLiteral("UPDATE TAF066 SET UP = '9' WHERE DeptNo = '12'"));
    EXPECT_THROW(update(QStringLiteral("12")), std::exception);
    EXPECT_EQ(paths(), QStringLiteral("1=/1//A/ 12=/12//L/ 13=/12/13//L/M/ 20=/20//T/ 5=/12/5//L/E2/ 9=/12/5/9//L/E2/I/"));

    // Names from the caller must be the table's own.
    EXPECT_THROW(ExecUpdateTreePath(QStringLiteral("TAF066"), QStringLiteral("DeptNo"), Variant(QStringLiteral("1")),
                                    QStringLiteral("DeptNm"), QStringLiteral("UP"), QStringLiteral("NoPath; DROP TABLE TAF066"),
                                    QString(), QString(), conn.get()),
                 std::exception);
    EXPECT_THROW(ExecUpdateTreePath(QStringLiteral("TAQ005"), QStringLiteral("LoginID"), Variant(1), QStringLiteral("HandlerNm"),
                                    QStringLiteral("UP"), QStringLiteral("NoPath"), QString(), QString(), conn.get()),
                 std::exception);
}

TEST_P(TreePathTest, RefusedMovesChangeNothing)
{
    // The account set's own words for a move below itself.
    direct(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (1005, '不能放在自己的下级之下')"));
    const QString before = paths();
    // (row, new parent, whether the message is the account set's phrase for a move below itself)
    const struct {
        const char* dept;
        const char* parent;
        bool belowItself;
    } cases[] = {{"1", "9", true}, {"5", "5", true}, {"5", "77", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dept);
        direct(QStringLiteral("UPDATE TAF066 SET UP = '%1' WHERE DeptNo = '%2'").arg(QLatin1String(c.parent), QLatin1String(c.dept)));
        try {
            update(QString::fromLatin1(c.dept));
            ADD_FAILURE() << "the move was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message().contains(QStringLiteral("不能放在自己的下级之下")), c.belowItself) << e.message().toStdString();
        }
        EXPECT_EQ(paths(), before);
    }
}

ORVIA_BOTH_BACKENDS(TreePathTest);

} // namespace
