// A kit row's goods lines, the kit page made from them and written back.
#include "modules/sales/kits/KitLines.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::sales;

namespace {

Currency money(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }

// The rate defaults to 0.13. Passing std::nullopt makes a component without a rate, which is a
// different input from a rate of "0" even where both give the same amounts.
KitComponent component(const char* product, const char* num, const char* price, std::optional<const char*> rate = "0.13")
{
    return {QString::fromLatin1(product), money(num), money(price),
            rate ? std::optional<Currency>(money(*rate)) : std::nullopt, QStringLiteral("2")};
}

TEST(KitLinesTest, AKitExpandsIntoPricedComponentLines)
{
    const struct {
        const char* name;
        const char* kits;
        std::vector<KitComponent> components;
        std::vector<std::array<const char*, 4>> lines; // num, txSum, unTxSum, tax
    } cases[] = {
        {"three kits of 2 × 10.005 and 1 × 3", "3", {component("1", "2", "10.005"), component("2", "1", "3")},
         {{"6", "60.03", "53.12", "6.91"}, {"3", "9", "7.96", "1.04"}}},
        {"a tie rounds to the even cent", "1", {component("1", "1", "0.125", "0")}, {{"1", "0.12", "0.12", "0"}}},
        {"a quantity of 0 sells one", "0", {component("1", "2", "5")}, {{"1", "5", "4.42", "0.58"}}},
        {"a rate of -1 leaves no untaxed amount", "1", {component("1", "1", "10", "-1")}, {{"1", "10", "0", "10"}}},
        {"a missing rate is 0", "2", {component("1", "1", "10", std::nullopt)}, {{"2", "20", "20", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case 3 × 2 = 6 pieces at 10.005 make 60.03, untaxed 60.03 / 1.13 = 53.12,
        // and the tax is the rest, 6.91. A rate of -1 would make the divisor 1 + rate zero, so the
        // untaxed amount is 0 and the whole 10 becomes tax.
        const std::vector<KitLine> lines = ExpandKit(money(c.kits), c.components);
        // The sizes are asserted first, because the loop indexes both lists together.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].num, money(c.lines[i][0]));
            EXPECT_EQ(lines[i].txSum, money(c.lines[i][1]));
            EXPECT_EQ(lines[i].unTxSum, money(c.lines[i][2]));
            EXPECT_EQ(lines[i].tax, money(c.lines[i][3]));
        }
    }
    const KitAmounts kit = SumKitLines(ExpandKit(money("3"), {component("1", "2", "10.005"), component("2", "1", "3")}));
    // The totals add the rounded lines: 60.03 + 9 = 69.03, 53.12 + 7.96 = 61.08 and 6.91 + 1.04 =
    // 7.95. The rate is then 7.95 / 61.08, to four places 0.1302.
    EXPECT_EQ(kit.txSum, money("69.03"));
    EXPECT_EQ(kit.unTxSum, money("61.08"));
    EXPECT_EQ(kit.tax, money("7.95"));
    ASSERT_TRUE(kit.taxRate);
    EXPECT_EQ(*kit.taxRate, money("0.1302"));
    EXPECT_FALSE(SumKitLines(ExpandKit(money("1"), {component("1", "1", "10", "-1")})).taxRate) << "no rate over no untaxed amount";
}

TEST(KitLinesTest, ThePageMatchesEachComponentToItsOwnLineAndWritesBackWhatChanged)
{
    // A kit holding product 1 twice, sold 3 times; the goods lines as saved, with one added product.
    const std::vector<KitComponent> components{component("1", "2", "10"), component("2", "1", "3"), component("1", "1", "10")};
    std::vector<KitLine> lines = ExpandKit(money("3"), components);
    // The marks become 11, 12 and 13, so each page row can be traced to the line it took; the
    // added product has 21.
    for (size_t i = 0; i < lines.size(); ++i) lines[i].rowMark = int(i) + 11;
    KitLine added{21, QStringLiteral("9"), QStringLiteral("2"), money("1"), money("4"), money("4"), money("3.54"), money("0.46"),
                  money("0.13")};
    lines.push_back(added);
    lines.erase(lines.begin() + 1); // product 2's line removed earlier

    std::vector<KitPageRow> page = KitPage(money("3"), components, lines);
    // Three rows for the components, in their own order, and one for the product that is not in
    // the kit.
    ASSERT_EQ(page.size(), 4u);
    EXPECT_EQ(page[0].rowMark, 11);
    EXPECT_EQ(*page[0].standardNum, money("6"));
    EXPECT_EQ(page[2].rowMark, 13) << "the product's second component takes its second line";
    // A component whose line is gone still gets a row: mark -1 for no line, quantity 0 and a
    // difference of 0 − 3 = -3.
    EXPECT_EQ(page[1].rowMark, -1);
    EXPECT_EQ(page[1].mainNum, Currency());
    EXPECT_EQ(page[1].diffNum, money("-3"));
    EXPECT_EQ(page[1].price, money("3")) << "the reference price";
    EXPECT_FALSE(page[3].standard);
    EXPECT_EQ(page[3].rowMark, 21);
    EXPECT_EQ(page[3].diffNum, money("1"));

    // StandardNum 6, DiffNum −1: 5 written back.
    SetDiffNum(page[0], money("-1"));
    EXPECT_EQ(page[0].mainNum, money("5"));
    page[0].txSum = money("50");
    // The standard number of this component is 3 × 1 = 3, so a quantity of 4 gives a difference of
    // 1: either figure can be set and the other follows.
    SetMainNum(page[2], money("4"));
    EXPECT_EQ(page[2].diffNum, money("1"));
    const std::vector<KitLine> back = KitPageLines(page);
    // The other three keep their order and their marks 11, 13 and 21.
    ASSERT_EQ(back.size(), 3u) << "the component at 0 is dropped";
    EXPECT_EQ(back[0].rowMark, 11);
    EXPECT_EQ(back[0].num, money("5"));
    EXPECT_EQ(back[1].rowMark, 13);
    EXPECT_EQ(back[2].rowMark, 21);
}

} // namespace
