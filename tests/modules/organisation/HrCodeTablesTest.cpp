// The HR code tables over the seeded account set: every member opens under
// its code, numbers its rows itself, starts them in use, needs a unique name
// and short code (a row keeps its own), and finds typed text as itself; the
// communication kinds keep one kind marked for short messages.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/hrcodes/TTAX019Form.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

class HrCodeTablesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
    }
    std::unique_ptr<THrCodeTableForm> open(const THrCodeTable& t)
    {
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(t.code))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<THrCodeTableForm*>(made.get());
        if (!form) return nullptr;
        made.release();
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return std::unique_ptr<THrCodeTableForm>(form);
    }
    QString append(THrCodeTableForm& form, const QString& name, const QString& shortCode)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, form.Table().nameField, name);
        type(form, form.Table().shortField, shortCode);
        return post(form);
    }
};

TEST_P(HrCodeTablesTest, EveryMemberNumbersItsRowsAndKeepsNamesAndShortCodesUnique)
{
    for (const THrCodeTable& t : HrCodeTables()) {
        SCOPED_TRACE(t.code);
        const QString table = QString::fromLatin1(t.code), no = QString::fromLatin1(t.noField);
        auto form = open(t);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(t.caption));
        const QString label = QString::fromUtf8(t.captions[1]).chopped(1);
        EXPECT_EQ(append(*form, QStringLiteral("甲 50%"), QStringLiteral("A")), QString());
        EXPECT_EQ(append(*form, QStringLiteral("乙'"), QStringLiteral("B")), QString());
        EXPECT_EQ(append(*form, QStringLiteral("甲 50%"), QStringLiteral("C")), failed(label + QStringLiteral("字段值不允许重复！")));
        EXPECT_EQ(append(*form, QStringLiteral("丙"), QStringLiteral("A")),
                  failed(QString::fromUtf8(t.captions[2]).chopped(1) + QStringLiteral("字段值不允许重复！")));
        EXPECT_EQ(append(*form, QStringLiteral(" "), QStringLiteral("D")), failed(u'"' + label + QStringLiteral("\" 没有填写！")));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 1").arg(table, QString::fromLatin1(t.useField))), 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT %2) FROM %1 WHERE %2 <> ''").arg(table, no)), 2)
            << "each row its own drawn number";

        // A row keeps its own name when edited.
        ASSERT_TRUE(form->datasetResult.Locate(QString::fromLatin1(t.nameField), Variant(QStringLiteral("乙'"))));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        type(*form, t.shortField, QStringLiteral("B2"));
        EXPECT_EQ(post(*form), QString());

        const struct {
            const char* name;
            int rows;
        } found[] = {{"", 2}, {"50%", 1}, {"0%'", 0}, {"'", 1}, {"x' OR '1'='1", 0}};
        for (const auto& f : found) {
            SCOPED_TRACE(f.name);
            form->QName->setText(QString::fromUtf8(f.name));
            form->btnQuery->click();
            EXPECT_EQ(form->datasetResult.RecordCount(), f.rows);
        }
    }
}

TEST_P(HrCodeTablesTest, MarkingAKindForShortMessagesClearsEveryOtherMark)
{
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState, MobileMessageMark) "
                          "VALUES ('1', '手机', 'SJ', 1, NULL), ('2', '家庭电话', 'JT', 1, 1), ('3', '邮箱', 'YX', 1, NULL)"));
    auto form = make<TTAX019Form>();
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("MessageClsNo"), Variant(QStringLiteral("1"))));
    boxes.requests.clear();
    form->atcIfNode->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(text(QStringLiteral("SELECT MessageClsNo FROM TAX019 WHERE MobileMessageMark = 1")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX019 WHERE MobileMessageMark IS NOT NULL")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(HrCodeTablesTest);
