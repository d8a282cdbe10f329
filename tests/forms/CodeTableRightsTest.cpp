// Starting and stopping a record of a code-table form is a modify of its
// base-data kind, decided on the data server for an operator who is not the
// super user: without the modify right on the kind's object the server
// refuses it and the record keeps its state; with it, the same action passes.
#include "tests/forms/FormsFixture.h"

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/ui/MessageBox.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int GoodsObject = 9101;
constexpr int Operator = 2;

class TRightsGoodsForm : public TvqBaseCustomizeTableForm {
public:
    TRightsGoodsForm() : TvqBaseCustomizeTableForm(describe()) { setObjectName(QStringLiteral("RightsGoodsForm")); }
    static TBillFormDescriptor describe()
    {
        TBillFormDescriptor d;
        d.KeyField = d.BillNoField = QStringLiteral("GoodsNo");
        d.Master = {QStringLiteral("TestGoods"), {}, QStringLiteral("GoodsNo,GoodsName,StopUseState"), QStringLiteral("GoodsNo")};
        return d;
    }
};

class CodeTableRightsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("CREATE TABLE TestGoods (GoodsNo VARCHAR(20) PRIMARY KEY, GoodsName VARCHAR(40), StopUseState INTEGER)"));
        direct(QStringLiteral("INSERT INTO TestGoods VALUES ('G1', '螺钉', 1), ('G2', '螺母', 0)"));
        // The goods are a base-data kind of their own object: its table is the kind's.
        direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, ObjectNo) VALUES ('TestGoods', %1)").arg(GoodsObject));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = %2").arg(Operator).arg(GoodsObject));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '101')").arg(Operator).arg(GoodsObject));
        ASSERT_EQ(logIn(dm->DBConn, Operator, seededPassword(Operator)), 0);
        dm->LoginInfo.LoginID = Operator;
    }

    int state(const char* goods)
    {
        return scalar(QStringLiteral("SELECT StopUseState FROM TestGoods WHERE GoodsNo = '%1'").arg(QLatin1String(goods))).toInt();
    }

    // Starts or stops the record (confirmed); what the operator is told, empty when nothing.
    QString setUse(TRightsGoodsForm& form, const char* goods, bool start)
    {
        form.ShowAll();
        form.datasetResult.Locate(QStringLiteral("GoodsNo"), Variant(QString::fromLatin1(goods)));
        boxes.answers = {IDOK};
        boxes.requests.clear();
        QString thrown;
        try {
            start ? form.SetStartUse() : form.SetStopUse();
        } catch (const std::exception& e) {
            thrown = QString::fromUtf8(e.what());
        }
        for (const auto& request : boxes.requests)
            if (request.text.contains(QStringLiteral("权限"))) thrown += request.text;
        return thrown;
    }
};

TEST_P(CodeTableRightsTest, StartAndStopNeedTheModifyRightOfTheKindOnTheServer)
{
    TRightsGoodsForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = GoodsObject;
    form.Initialize();
    form.Query();
    struct Case {
        const char* goods;
        bool start;
        int stored;
    };
    const Case cases[] = {{"G1", false, 0}, {"G2", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        const int before = state(c.goods);
        EXPECT_TRUE(setUse(form, c.goods, c.start).contains(QStringLiteral("的修改权限"))) << "refused without 203";
        EXPECT_EQ(state(c.goods), before);
    }
    // The right given, and the rights version moved on as a rights procedure does.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '203')").arg(Operator).arg(GoodsObject));
    direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'RightsVersion'"));
    direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('RightsVersion', 1000)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        EXPECT_EQ(setUse(form, c.goods, c.start), QString());
        EXPECT_EQ(state(c.goods), c.stored);
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(CodeTableRightsTest);
