// The query panels and quick filters of the code lists: the panel's edits
// narrow the list read from the database (the typed text a parameter, "%"
// matched literally), the title bar's edit narrows the rows read, each list
// comparing as its own rule says.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/brands/TTAF064Form.h"
#include "modules/products/services/TTAF077Form.h"
#include "modules/products/units/TTAF184Form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class CodeListsTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addServiceClasses();
        direct(QStringLiteral("INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm, StopUseState) VALUES ('63', '', '无码牌', 1)"));
    }

    // The keys the list shows after the edit got the text (and, for a panel edit, the list was read).
    static QStringList shownAfter(TvqBaseCustomizeTableForm& form, const char* keyField, const char* edit, const QString& typed,
                                  bool panel)
    {
        auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(edit));
        if (!box) return {QStringLiteral("(no edit %1)").arg(QString::fromLatin1(edit))};
        box->setText(typed);
        if (panel) form.Query();
        QStringList keys;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            keys << form.datasetResult.FieldByName(QString::fromLatin1(keyField)).AsString().trimmed();
        keys.sort();
        box->clear();
        if (panel) form.Query();
        return keys;
    }
};

TEST_P(CodeListsTest, ThePanelAndTheQuickFilterNarrowTheList)
{
    using Maker = std::function<std::unique_ptr<TvqBaseCustomizeTableForm>()>;
    const Maker units = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF184Form>()); };
    const Maker brands = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF064Form>()); };
    const Maker serviceClasses = [this] { return std::unique_ptr<TvqBaseCustomizeTableForm>(make<TTAF077Form>()); };
    const struct {
        const char* list;
        const Maker* form;
        const char* keyField;
        const char* edit;
        const char* typed;
        bool panel;
        QStringList keys;
    } cases[] = {
        {"unit number, exactly", &units, "MeasUnitNo", "wwDBEdit6", "7", true, {}},
        {"unit number", &units, "MeasUnitNo", "wwDBEdit6", "71", true, {QStringLiteral("71")}},
        {"unit name, any part", &units, "MeasUnitNo", "wwDBEdit7", "箱", true, {QStringLiteral("72")}},
        {"unit name, % literally", &units, "MeasUnitNo", "wwDBEdit7", "%", true, {}},
        {"unit code", &units, "MeasUnitNo", "wwDBEdit8", "G", true, {QStringLiteral("71")}},
        {"unit quick, the code", &units, "MeasUnitNo", "QName", "X", false, {QStringLiteral("72")}},
        {"unit quick, the name", &units, "MeasUnitNo", "QName", "个", false, {QStringLiteral("71")}},
        {"unit quick, case as typed", &units, "MeasUnitNo", "QName", "x", false, {}},
        {"unit quick, blanks only", &units, "MeasUnitNo", "QName", "  ", false, {QStringLiteral("71"), QStringLiteral("72")}},
        {"brand number", &brands, "PrdBrdNo", "wwDBEdit4", "61", true, {QStringLiteral("61")}},
        {"brand name", &brands, "PrdBrdNo", "wwDBEdit5", "山", true, {QStringLiteral("62")}},
        {"brand code", &brands, "PrdBrdNo", "wwDBEdit6", "H", true, {QStringLiteral("61")}},
        {"brand quick, trimmed", &brands, "PrdBrdNo", "PrdBrdCode", " SP ", false, {QStringLiteral("62")}},
        {"brand quick, a brand without code hidden", &brands, "PrdBrdNo", "PrdBrdCode", "牌", false,
         {QStringLiteral("61"), QStringLiteral("62")}},
        {"service class number", &serviceClasses, "ServiceChargeClsNo", "wwDBEdit6", "41", true, {QStringLiteral("41")}},
        {"service class name", &serviceClasses, "ServiceChargeClsNo", "wwDBEdit4", "安", true, {QStringLiteral("42")}},
        {"service class code", &serviceClasses, "ServiceChargeClsNo", "wwDBEdit5", "W", true, {QStringLiteral("41")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto form = (*c.form)();
        EXPECT_EQ(shownAfter(*form, c.keyField, c.edit, QString::fromUtf8(c.typed), c.panel), c.keys);
    }
}

TEST_P(CodeListsTest, TheBrandFormShowsTheClassesOfTheCurrentBrandsCategories)
{
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'HPKT', '海牌空调', '61', '12', 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF064 (PrdBrdNo, PrdBrdCode, PrdBrdNm, StopUseState) VALUES ('0', 'WU', '无品牌', 1)"));
    auto form = make<TTAF064Form>();
    // Brand 0 stands for no brand: neither changed nor deleted.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdBrdNo"), Variant(QStringLiteral("0"))));
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
    EXPECT_TRUE(form->PanelCls->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label11->text(), QStringLiteral("包含类别 "));
    const auto classes = [&](const char* brand) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("PrdBrdNo"), Variant(QString::fromLatin1(brand))));
        QStringList rows;
        for (form->ClsDataSet.First(); !form->ClsDataSet.Eof(); form->ClsDataSet.Next())
            rows << form->ClsDataSet.FieldByName(QStringLiteral("ID2")).AsString().trimmed() + u' '
                        + form->ClsDataSet.FieldByName(QStringLiteral("ClsName")).AsString();
        return rows;
    };
    EXPECT_EQ(classes("61"), QStringList({QStringLiteral("1 空调"), QStringLiteral("2 双门")})) << "ordered by class code";
    EXPECT_EQ(classes("62"), QStringList());

    // Without any category the class panel goes; on an empty table the first brand's input starts.
    direct(QStringLiteral("DELETE FROM TAF075"));
    EXPECT_FALSE(make<TTAF064Form>()->PanelCls->isVisibleTo(form.get()));
    direct(QStringLiteral("DELETE FROM TAF064"));
    EXPECT_EQ(make<TTAF064Form>()->GetFormState(), FormStates::Append);
}

} // namespace

ORVIA_BOTH_BACKENDS(CodeListsTest);
