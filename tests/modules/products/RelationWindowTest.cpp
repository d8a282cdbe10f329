// The relation window before a brand, series or class that others name is deleted:
// what it lists and says for each kind, and the delete it confirms, which
// removes the relations and the item together or, refused, changes nothing.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/brands/TTAF064Form.h"
#include "modules/products/classes/TTAF067_2Form.h"
#include "modules/products/common/TTAF068RelaQueryFrm.h"
#include "modules/products/series/TTAF065Form.h"

#include <QLabel>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Each test compares the database before and after a delete, or the panels and note of a window
// built by hand. The base fixture supplies the data module, the brands, classes and products, and
// SetUp adds the series that links product 9002 to brand 61.
class RelationWindowTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        // The base set-up may have skipped the test or failed, and a return there ends only that
        // function, so the state is asked before any SQL is sent.
        if (IsSkipped() || HasFatalFailure()) return;
        // Series 31 belongs to brand 61's category; product 9002 names brand 61 only through it.
        direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES "
                              "('31', 'JN', '节能系列', '51', 1)"));
        direct(QStringLiteral("UPDATE TAF068 SET PrdCatenaNo = '31' WHERE PrdWithinNo = '9002'"));
    }
    // Builds a window the way an opener would: the data module and the four texts are set first,
    // because Initialize works from them. Kind and key are plain ASCII, while name and subject
    // carry Chinese text and so are read as UTF-8. An empty subject leaves the note to be worded
    // from the kind and the name.
    std::unique_ptr<TTAF068RelaQueryFrm> window(const char* kind, const char* key, const char* name, const char* subject = "")
    {
        auto w = std::make_unique<TTAF068RelaQueryFrm>();
        w->setDataModule(dm.get());
        w->RelationKind = QString::fromLatin1(kind);
        w->RelationKey = QString::fromLatin1(key);
        w->RelationName = QString::fromUtf8(name);
        w->SubjectText = QString::fromUtf8(subject);
        w->Initialize();
        w->show();
        return w;
    }
    // Walks the whole dataset and leaves it at the end, so no current row can be relied on
    // afterwards. Sorting makes the comparison independent of the order in which the backend
    // returns rows.
    static QStringList keys(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        out.sort();
        return out;
    }
    // Packs what a brand delete can touch into one string: the counts of brand 61, category 51 and
    // series 31, then product 9001's category and product 9002's series. Untouched data reads
    // "1|1|1|51|31"; after a full delete it reads "0|0|0||", the last two parts being empty
    // because the references are cleared.
    QString state()
    {
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TAF064 WHERE PrdBrdNo = '61'")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdClsNo = '51'")))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM TAF065 WHERE PrdCatenaNo = '31'")))
            .arg(text(QStringLiteral("SELECT BrdClsNo FROM TAF068 WHERE PrdWithinNo = '9001'")),
                 text(QStringLiteral("SELECT PrdCatenaNo FROM TAF068 WHERE PrdWithinNo = '9002'")));
    }
};

// Runs one window per kind and compares the three panels, the product keys and the full note. The
// relation names in the note follow the visible panels, so a case with a false flag must lack that
// word in its text.
TEST_P(RelationWindowTest, TheWindowListsWhatNamesTheItemAndSaysWhatGoes)
{
    // The rows also cover the forms the input may take. "taf065" shows that the kind is matched
    // without regard to case, "51,52" that a key may be a comma-separated list, and "所选品类" that a
    // subject replaces the kind and name at the start of the note. Brand 62 has no relations, so
    // all panels are hidden and the note names none.
    const struct {
        const char *kind, *key, *name, *subject;
        bool categories, series, products;
        QStringList productKeys;
        const char* note;
    } cases[] = {
        {"TAF064", "61", "海牌", "", true, true, true, {"9001", "9002"},
         "提示：商品品牌【海牌】与下列商品品类、商品系列、商品相关联，删除前会将所有相应关联删除！"},
        {"taf065", "31", "节能系列", "", false, false, true, {"9002"}, "提示：商品系列【节能系列】与下列商品相关联，删除前会将所有相应关联删除！"},
        {"TAF075", "51,52", "海牌双门", "所选品类", true, true, true, {"9001", "9002"},
         "提示：所选品类与下列商品品类、商品系列、商品相关联，删除前会将所有相应关联删除！"},
        {"TAF067", "111", "双门", "", true, true, true, {"9001", "9002"},
         "提示：商品类别【双门】与下列商品品类、商品系列、商品相关联，删除前会将所有相应关联删除！"},
        {"TAF064", "62", "山牌", "", false, false, false, {}, "提示：商品品牌【山牌】与下列相关联，删除前会将所有相应关联删除！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = window(c.kind, c.key, c.name, c.subject);
        // isHidden reports the panel's own hidden flag, so the check does not depend on whether
        // its parents are on screen.
        EXPECT_EQ(!w->panTAF075->isHidden(), c.categories);
        EXPECT_EQ(!w->panTAF065->isHidden(), c.series);
        EXPECT_EQ(!w->panTAF068->isHidden(), c.products);
        EXPECT_EQ(keys(w->DataSetTAF068, "PrdWithinNo"), c.productKeys);
        EXPECT_EQ(w->labNote->text(), QString::fromUtf8(c.note));
    }
    // A key with a quote is a value, not SQL.
    auto w = window("TAF064", "61' OR '1'='1", "x");
    // Pasted between quotes in a statement, this key would make the condition true for all rows
    // and fill the list. An empty list shows that it was compared as one whole value.
    EXPECT_TRUE(w->DataSetTAF068.IsEmpty());
}

// Takes one form through four outcomes for brand 61: declined, refused for lack of rights, refused
// because of a bill, and deleted. The first three must leave the state string as it was, so each
// step can start from the same data.
TEST_P(RelationWindowTest, ABrandDeletedThroughTheWindowTakesItsRelationsInOneTransaction)
{
    auto form = make<TTAF064Form>();
    form->Query(QStringLiteral("1=1"));
    const QString before = state();
    EXPECT_EQ(before, QStringLiteral("1|1|1|51|31"));
    int shown = 0;
    int answer = mrCancel;
    // Stands in for the modal run of the window; its return value is the operator's answer. It
    // captures the answer by reference, so later steps change the outcome by assigning the
    // variable, and the counter tells whether the window was asked at all.
    form->RunRelations = [&](TTAF068RelaQueryFrm& w) {
        ++shown;
        w.show();
        EXPECT_FALSE(w.panTAF068->isHidden());
        return answer;
    };
    // Declined: nothing changes.
    deleteRow(*form, "PrdBrdNo", "61");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(state(), before);

    // An operator who may not delete brands: the whole batch is refused, the categories stay.
    const int brands = dm->GetObjectNoOfBillKind(QStringLiteral("TAF064"));
    // The rights rows below are keyed by this object number, so without a valid one they would not
    // restrict brand deletes and the refusal would prove nothing.
    ASSERT_GT(brands, 0);
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(brands));
    // Login 2 keeps exactly these two handle numbers on brands, since its other rows for the
    // object were just removed. The delete must be refused with them.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104'), (2, %1, '201')").arg(brands));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    // The window now says yes, so the refusal that follows cannot come from a declined question.
    answer = mrOk;
    // The helper returns the text of the message shown, or an empty string when the delete went
    // through without one.
    EXPECT_FALSE(deleteRow(*form, "PrdBrdNo", "61").isEmpty()) << "the refusal is shown";
    EXPECT_EQ(state(), before);

    // A purchase rebate bill names the brand's category: refused before the window is asked.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    // This single bill row on category 51 is enough to block the brand, although it does not name
    // the brand itself.
    direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, BrdClsNo) VALUES ('R1', 1, '51')"));
    form->Query(QStringLiteral("1=1"));
    const int asked = shown;
    EXPECT_TRUE(deleteRow(*form, "PrdBrdNo", "61").contains(QStringLiteral("商品品牌: \"海牌\" 所关联的品类已被采购返款单引用，不能进行删除操作！")));
    // An unchanged counter proves that the bill check comes before the window, so the operator is
    // not asked to confirm something that cannot be done.
    EXPECT_EQ(shown, asked);
    EXPECT_EQ(state(), before);
    // The bill row has to go again, or it would block the confirmed delete below as well.
    direct(QStringLiteral("DELETE FROM TBA007"));

    // Confirmed by one who may: brand, category, series and the products' references go together.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "PrdBrdNo", "61"), QString());
    // Counts of zero and two empty references show that all five parts changed in the one delete.
    EXPECT_EQ(state(), QStringLiteral("0|0|0||"));
    // A brand nothing names goes without the window.
    const int windows = shown;
    EXPECT_EQ(deleteRow(*form, "PrdBrdNo", "62"), QString());
    // With no relations there is nothing to confirm, so the counter must stay where it was while
    // the brand still disappears.
    EXPECT_EQ(shown, windows);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF064 WHERE PrdBrdNo = '62'")), 0);
}

// Only products can name a series, so the other two panels stay hidden. Compared with the starting
// state, just the series count and product 9002's series change: brand 61, category 51 and product
// 9001's category remain.
TEST_P(RelationWindowTest, ASeriesDeletedThroughTheWindowLeavesItsProducts)
{
    auto form = make<TTAF065Form>();
    form->Query(QStringLiteral("1=1"));
    form->RunRelations = [&](TTAF068RelaQueryFrm& w) {
        w.show();
        EXPECT_TRUE(w.panTAF075->isHidden());
        EXPECT_TRUE(w.panTAF065->isHidden());
        return mrOk;
    };
    EXPECT_EQ(deleteRow(*form, "PrdCatenaNo", "31"), QString());
    EXPECT_EQ(state(), QStringLiteral("1|1|0|51|"));
}

// Uses its own category 52 in class 12, with product 9005 on it, so that category 51 of another
// class can serve as the control that must survive.
TEST_P(RelationWindowTest, AClassDeletedThroughTheWindowTakesItsCategoriesAndLeavesItsProducts)
{
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'SPKT', '山牌空调', '62', '12', 0, 1)"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, BrdClsNo, Taxrate, StopUseState) "
                          "VALUES ('9005', 'KT-5', '山牌空调', '71', '52', 0.13, 1)"));
    auto form = make<TTAF067_2Form>();
    form->ShowAll();
    int answer = mrCancel;
    QStringList listed;
    form->RunRelations = [&](TTAF068RelaQueryFrm& w) {
        w.show();
        listed = keys(w.DataSetTAF068, "PrdWithinNo");
        return answer;
    };
    // The answer is still mrCancel here. The window is filled before it is answered, so the listed
    // products can be checked even though nothing is deleted.
    deleteRow(*form, "ClsNo", "12");
    EXPECT_EQ(listed, QStringList({"9005"}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '12'")), 1) << "declined: nothing goes";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdClsNo = '52'")), 1);

    answer = mrOk;
    // Reads the classes again so that the second attempt starts from a freshly loaded list.
    form->ShowAll();
    EXPECT_EQ(deleteRow(*form, "ClsNo", "12"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '12'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdClsNo = '52'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9005'")), 1);
    // The product row is still counted above, so an empty value here means its category reference
    // was cleared and not that the product is gone.
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsNo FROM TAF068 WHERE PrdWithinNo = '9005'")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE BrdClsNo = '51'")), 1) << "another class's category stays";
}

} // namespace

// A TEST_P suite needs parameters before its tests can run; without this line none of the tests
// above would be executed.
ORVIA_BOTH_BACKENDS(RelationWindowTest);
