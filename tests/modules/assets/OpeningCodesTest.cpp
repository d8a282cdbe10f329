// The asset codes of the opening entry: numbered by the program, a name
// taken once, and each listed with the number scheme in use.
#include "tests/modules/assets/AssetsFixture.h"

#include "modules/assets/numbering/TTAC041Form.h"

using namespace orvia;
using namespace orvia::modules::assets;
using namespace orvia::testing;

namespace {

class OpeningCodesTest : public AssetsTest {};

TEST_P(OpeningCodesTest, ANameIsTakenOnceAndTheListShowsTheSchemeInUse)
{
    direct(QStringLiteral("INSERT INTO TAC042 (BankrollTypeNo, BankrollTypeName, BankrollTypeCode, NoPath, NamePath, StopUseState) "
                          "VALUES ('1', '办公设备', 'BG', '/1/', '/办公设备/', 1)"));
    auto codes = make<TTAC041Form>(1000, 700);
    const struct {
        const char *name, *type, *refusal;
    } cases[] = {{"电脑", "", "没有填写"}, {"电脑", "1", ""}, {" 电脑 ", "1", "资产名称 \"电脑\"已经存在！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        ASSERT_TRUE(codes->Action(QStringLiteral("actAppend"))->Execute());
        type(*codes, "BankrollName", Variant(QString::fromUtf8(c.name)));
        type(*codes, "BankrollCode", Variant(QStringLiteral("DN")));
        if (*c.type) type(*codes, "BankrollTypeNo", Variant(QString::fromLatin1(c.type)));
        const QString shown = post(*codes);
        if (*c.refusal == 0) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        if (!shown.isEmpty()) codes->Action(QStringLiteral("actCancel"))->Execute();
    }
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC041 WHERE BankrollNo IS NOT NULL AND StopUseState = 1")), 1);
    const QString code = text(QStringLiteral("SELECT BankrollNo FROM TAC041"));

    // The opening entry numbers its units by the scheme; the list shows the one in use.
    direct(QStringLiteral("INSERT INTO TAC043 (ID, BankrollNo, BankrollNoPrefix, BankrollNoStartSn, BankrollNoNowSn, BankrollNoSnDigit, StopUseState) "
                          "VALUES (1, '%1', 'B', 1, 4, 2, 0), (2, '%1', 'A', 7, 10, 2, 1)")
               .arg(code));
    codes->Query(QStringLiteral("1=1"));
    ASSERT_EQ(codes->datasetResult.RecordCount(), 1);
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollNoPrefix")).AsString(), QStringLiteral("A"));
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollNoNowSn")).AsInteger(), 10);
    EXPECT_EQ(codes->datasetResult.FieldByName(QStringLiteral("BankrollTypeName")).AsString(), QStringLiteral("办公设备"));
}

} // namespace

ORVIA_BOTH_BACKENDS(OpeningCodesTest);
