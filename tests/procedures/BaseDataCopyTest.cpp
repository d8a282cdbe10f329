// Basic data copied from another account set of the service on both backends:
// products come with their series and brand classes, in dependency order; a
// code the account set already has stops the copy with its name and nothing is
// written; only the super user copies, and only from account sets the service
// knows, never from the current one.
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// The service's account sets: "SRC" (a second database) and the current "CUR".
class TwoAccountSets final : public procedures::AccountSetOpener {
public:
    explicit TwoAccountSets(const db::ConnectionSettings& source) : m_source(source) {}
    std::unique_ptr<db::Connection> openAccountSet(const QString& name) const override
    {
        if (name.compare(u"SRC", Qt::CaseInsensitive) != 0) throw EDatabaseError(QStringLiteral("账套数据库“%1”不存在。").arg(name));
        return schema::openAccountSet(m_source);
    }
    QString currentAccountSet() const override { return QStringLiteral("CUR"); }

private:
    db::ConnectionSettings m_source;
};

class BaseDataCopyTest : public ProcedureTest {
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(m_sourceDb.create(), QString());
        source = schema::openAccountSet(m_sourceDb.settings());
        procedures::ProcSql src(*source);
        src.execute(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdNo, ClsNo) VALUES ('B1', 'BR', 'C1'), ('B2', 'BR', 'C2')"));
        src.execute(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaName, BrdClsNo) VALUES ('S1', '系列一', 'B1')"));
        src.execute(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, BrdClsNo, PrdCatenaNo) VALUES "
                                   "('P1', 'A-1', '螺丝', 'B1', 'S1'), ('P2', 'A-2', '螺母', 'B2', 'S1')"));
        sets = std::make_unique<TwoAccountSets>(m_sourceDb.settings());
    }
    CallResult copy(const QString& from, const QString& tables, procedures::ClientLogin* client = &superUser)
    {
        const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(QStringLiteral("CopyBaseData"));
        std::vector<procedures::ProcedureParameter> params = def->parameters;
        for (auto& p : params)
            p.value = p.name == u"@SourceSuite" ? Variant(from) : p.name == u"@Tables" ? Variant(tables) : Variant::null();
        CallResult r;
        db::Transaction tx(*suite);
        r.rows = def->body(procedures::ProcedureCall(*suite, params, client, sets.get()));
        tx.commit();
        return r;
    }
    int count(const char* table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt(); }

    db::testing::ScratchDatabase m_sourceDb{GetParam()};
    std::unique_ptr<db::Connection> source;
    std::unique_ptr<TwoAccountSets> sets;
    static inline FixedClientLogin superUser{1};
};

TEST_P(BaseDataCopyTest, ProductsComeWithTheirClassesAndAClashWritesNothing)
{
    auto result = copy(QStringLiteral("src"), QStringLiteral("TAF068"));
    QStringList copied;
    while (result.rows->next()) copied << result.rows->getString(0) + u'=' + QString::number(result.rows->getInt64(1));
    EXPECT_EQ(copied.join(u','), QStringLiteral("TAF075=2,TAF065=1,TAF068=2")) << "classes first, then products";
    EXPECT_EQ(scalar(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = 'P2'")).toString(), QStringLiteral("螺母"));

    // A second copy meets the codes already there: it names the first and writes nothing.
    procedures::ProcSql(*source).execute(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdNo, ClsNo) VALUES ('B3', 'BR', 'C3')"));
    try {
        copy(QStringLiteral("SRC"), QStringLiteral("TAF075"));
        ADD_FAILURE() << "the clash was not reported";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("“B1”"))) << e.what();
    }
    EXPECT_EQ(count("TAF075"), 2);
}

TEST_P(BaseDataCopyTest, OnlyTheSuperUserCopiesFromAnotherKnownAccountSet)
{
    FixedClientLogin operatorLogin{2};
    EXPECT_THROW(copy(QStringLiteral("SRC"), QStringLiteral("TAF068"), &operatorLogin), EDatabaseError);
    EXPECT_THROW(copy(QStringLiteral("CUR"), QStringLiteral("TAF068")), EDatabaseError);
    EXPECT_THROW(copy(QStringLiteral("../other"), QStringLiteral("TAF068")), EDatabaseError);
    EXPECT_THROW(copy(QStringLiteral("SRC"), QStringLiteral("TAQ005")), EDatabaseError) << "operators are no basic data";
    EXPECT_THROW(copy(QStringLiteral("SRC"), QString()), EDatabaseError);
    EXPECT_EQ(count("TAF068"), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(BaseDataCopyTest);
