// The serial-number groups' text changes only through its procedure: two
// editors adding groups at once both keep theirs, a group a product names is
// neither replaced nor deleted, a renamed kind is renamed in every group and a
// grouped kind is not deleted.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Drives the stored procedure directly, without a form. The groups live in one text value, in
// which groups are separated by ";" and each is written as number, "、" and its bracketed code:name
// pairs.
class SerialGroupsTest : public ProductsTest {
protected:
    QString groups() { return text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TBC025'")); }
    // Sends all five parameters on each call; those an action has no use for go as empty strings.
    // The result is the number given to an added group, or an empty string when the output
    // parameter holds no text.
    QString call(TADOConnection& c, const char* action, const char* group, const QString& kinds = {}, const char* listNo = "",
                 const QString& name = {})
    {
        auto proc = bills::callProcedure(c, QStringLiteral("SetSerialGroups;1"),
                                         {{QStringLiteral("@Action"), Variant(QString::fromLatin1(action))},
                                          {QStringLiteral("@GroupNo"), Variant(QString::fromLatin1(group))},
                                          {QStringLiteral("@Kinds"), Variant(kinds)},
                                          {QStringLiteral("@ListNo"), Variant(QString::fromLatin1(listNo))},
                                          {QStringLiteral("@Name"), Variant(name)}});
        return proc->Parameters().ParamByName(QStringLiteral("@NewGroupNo")).Value.toStringOr(QString());
    }
};

TEST_P(SerialGroupsTest, GroupsSavedByTwoEditorsBothStayAndNamedGroupsKeepTheirKinds)
{
    // A second connection plays the other editor. Its ADD must build on the text the first one
    // stored: it gets number 1, and group 0 is still there afterwards.
    auto other = open(Path::Remote);
    EXPECT_EQ(call(dm->DBConn, "ADD", "", QStringLiteral("1:序列号,2:IMEI")), QStringLiteral("0"));
    EXPECT_EQ(call(*other, "ADD", "", QStringLiteral("3:批号")), QStringLiteral("1"));
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号,2:IMEI];1、[3:批号]"));

    // From here product 9001 names group 1, which is what makes REPLACE and DELETE on that group
    // throw.
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, ListNoGroup = 1 WHERE PrdWithinNo = '9001'"));
    EXPECT_THROW(call(dm->DBConn, "REPLACE", "1", QStringLiteral("2:IMEI")), std::exception);
    EXPECT_THROW(call(dm->DBConn, "DELETE", "1"), std::exception);
    call(dm->DBConn, "RENAME", "", {}, "2", QStringLiteral("串号"));
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号,2:串号];1、[3:批号]"));
    call(dm->DBConn, "DELETE", "0");
    // Deleting group 0 does not renumber group 1, so the number held by the product stays valid.
    EXPECT_EQ(groups(), QStringLiteral("1、[3:批号]"));
    // Kind 3 is still in group 1 and is refused. Kind 2 passes because group 0, the one that held
    // it, was deleted just before.
    EXPECT_THROW(call(dm->DBConn, "CHECKKIND", "", {}, "3"), std::exception);
    EXPECT_NO_THROW(call(dm->DBConn, "CHECKKIND", "", {}, "2"));
}

} // namespace

ORVIA_BOTH_BACKENDS(SerialGroupsTest);
