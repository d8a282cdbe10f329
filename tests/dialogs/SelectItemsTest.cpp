/*
 * Exercises the item model behind the field-choosing dialogs: a collection of items, each of which
 * also stands in a selected or an unselected list. Most tests build a model from a string of
 * letters, change it through item or model calls, and compare the resulting orders as strings of
 * field names. The collection order and the order of the two lists are separate state. Moves,
 * order texts, filters and copies are checked for which of them they affect.
 */
#include "framework/controls/TSelectItems.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// A model of items named by letters; upper-case letters start selected.
struct Model {
    TSelectItems items;
    explicit Model(const char* letters)
    {
        // The field name is upper-cased, so the letter's case decides only the selection: "b"
        // becomes the unselected item B with caption CapB and name field BName.
        for (const char* c = letters; *c; ++c) {
            TSelectItem& item = items.Add();
            item.FieldName = QString(QChar::fromLatin1(*c)).toUpper();
            item.Caption = QStringLiteral("Cap") + item.FieldName;
            item.NameField = item.FieldName + QStringLiteral("Name");
            item.SetSelected(QChar::fromLatin1(*c).isUpper());
        }
    }
    static QString names(const std::vector<TSelectItem*>& list)
    {
        QString out;
        for (const TSelectItem* i : list) out += i->FieldName;
        return out;
    }
    // Gives the order by collection index, to be set against names(), which shows the order of
    // whichever list it is given.
    QString collection() const
    {
        QString out;
        for (int i = 0; i < items.Count(); ++i) out += items.Item(i).FieldName;
        return out;
    }
};

} // namespace

TEST(SelectItems, LevelsAreCheckedWithinTheDepthAndCountAsColumns)
{
    Model m("AbC");
    TSelectItem& a = *m.items.Find("A");
    a.SetPeriodCount(4);
    // The last level that counts is Depth - OffIndex, inclusive: 4 - 2 = 2. Levels 0 and 2
    // therefore give a column each, and level 3 gives none.
    a.OffIndex = 2;
    a.SetPeriodChecked(0, true);
    a.SetPeriodChecked(2, true);
    a.SetPeriodChecked(3, true); // beyond Depth - OffIndex: not a column
    EXPECT_EQ(m.items.SelectedColumnCount(), 3) << "A's two levels plus C without levels; b is not selected";

    a.SetPeriodCount(4);
    EXPECT_TRUE(a.GetPeriodChecked(0)) << "the same depth keeps the checks";
    // A changed depth resets the low levels but leaves the check of level 3 standing beyond it, so
    // a stored check alone does not prove that the level is in use.
    a.SetPeriodCount(1);
    EXPECT_FALSE(a.GetPeriodChecked(0));
    EXPECT_TRUE(a.GetPeriodChecked(3)) << "only levels up to the new depth are cleared";

    a.SetPeriodCount(2);
    for (int i : {0, 1, 2}) a.SetPeriodChecked(i, true);
    a.SetSelected(false);
    for (int i : {0, 1, 2}) EXPECT_FALSE(a.GetPeriodChecked(i)) << "unselecting clears level " << i;

    // A depth above the maximum is cut down to MaxDepth. Level indexes outside the range, 10 and
    // -1 here, read as unchecked, and setting 10 leaves nothing behind.
    a.SetPeriodCount(25);
    EXPECT_EQ(a.Depth, TSelectItem::MaxDepth);
    a.SetPeriodChecked(10, true);
    EXPECT_FALSE(a.GetPeriodChecked(10));
    EXPECT_FALSE(a.GetPeriodChecked(-1));

    const struct { int index; const char* caption; } captions[] = {
        {0, "年"}, {1, "季"}, {2, "月"}, {3, "周"}, {4, "日"}, {5, ""}, {-1, ""}};
    for (const auto& c : captions) EXPECT_EQ(TSelectItem::GetPeriodCaption(c.index), QString::fromUtf8(c.caption)) << c.index;
}

TEST(SelectItems, OrderTextGivesNamedFieldsTheNamedPlaces)
{
    // The named items share out the places they already hold, in the order of the text, and the
    // others stay put. For "C,A" on ABCD the places are 0 and 2, so C goes to 0 and A to 2, giving
    // CBAD. Blanks after a comma do not matter, and an unknown name such as X changes nothing.
    const struct { const char* items; const char* text; const char* order; const char* selected; } cases[] = {
        {"ABCD", "C,A", "CBAD", "CBAD"},
        {"ABCD", "", "ABCD", "ABCD"},
        {"ABCD", "D, B", "ADCB", "ADCB"},
        {"AbCd", "D,A,C", "DbAC", "AC"},
        {"ABC", "X", "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        Model m(c.items);
        m.items.SetOrderText(QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        // The expected text keeps lower case for unselected items as a reading aid, so both sides
        // are raised before they are compared.
        EXPECT_EQ(m.collection().toUpper(), QString::fromLatin1(c.order).toUpper());
        EXPECT_EQ(Model::names(m.items.SelectedItems()), QString::fromLatin1(c.selected).toUpper())
            << "the selected list follows the new collection order";
    }
}

TEST(SelectItems, FindByNameAndRemoveByCaption)
{
    Model m("AbC");
    EXPECT_EQ(m.items.FindByName("BName"), m.items.Find("B"));
    EXPECT_EQ(m.items.FindByName("bname"), nullptr) << "name fields match exactly";

    // Captions match whatever their case, unlike name fields. A removed item leaves its selected
    // or unselected list as well as the collection, and an unknown caption is ignored.
    m.items.Remove("capb");
    m.items.Remove("CAPC");
    m.items.Remove("nothing");
    EXPECT_EQ(m.collection(), "A");
    EXPECT_EQ(Model::names(m.items.SelectedItems()), "A");
    EXPECT_TRUE(m.items.UnselectedItems().empty());

    TSelectItem& wide = m.items.Add();
    wide.Caption = QStringLiteral("金额a");
    // Case is ignored for the Latin letter even in a caption with Chinese characters, so the count
    // falls from 2 back to 1.
    m.items.Remove(QStringLiteral("金额A"));
    EXPECT_EQ(m.items.Count(), 1);
}

TEST(SelectItems, CopyTakesTheWalksThenTheInvisibleItems)
{
    Model m("ABcde");
    m.items.Find("B")->MoveUp(); // selected order B, A
    TSelectItem& b = *m.items.Find("B");
    b.SetPeriodCount(3);
    b.OffIndex = 1;
    b.IsDateGroup = true;
    b.SetPeriodChecked(0, true);
    b.SetPeriodChecked(2, true);
    b.SetPeriodChecked(3, true); // past Depth - OffIndex: not copied
    b.GroupIndex = 4;
    b.Level = 0;
    b.FirstLevelOne = true; // its level captions count from one
    m.items.Find("C")->Visible = false;
    m.items.Find("D")->Tag = -1;

    TSelectItems copy;
    // An item already in the target must disappear, since CopyTo replaces the contents instead of
    // adding to them.
    copy.Add().FieldName = "Old";
    m.items.CopyTo(copy);
    EXPECT_EQ(Model::names(copy.SelectedItems()), "BA");
    EXPECT_EQ(Model::names(copy.UnselectedItems()), "E") << "C is invisible, D hidden and left out";
    // The copy's collection is B, A, E and then the invisible C: the selected walk, the unselected
    // walk, the invisible items. B is therefore at index 0 although it was added second in the
    // source.
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_FALSE(copy.Item(3).Visible);
    const TSelectItem& cb = copy.Item(0);
    EXPECT_EQ(cb.NameField, "BName");
    EXPECT_EQ(cb.Depth, 3);
    EXPECT_EQ(cb.OffIndex, 1);
    EXPECT_EQ(cb.GroupIndex, 4);
    EXPECT_TRUE(cb.IsDateGroup);
    EXPECT_TRUE(cb.FirstLevelOne);
    EXPECT_TRUE(cb.GetPeriodChecked(0) && cb.GetPeriodChecked(2));
    EXPECT_FALSE(cb.GetPeriodChecked(3));
    // B's levels 0 and 2 give two columns, and A without levels gives one.
    EXPECT_EQ(copy.SelectedColumnCount(), 3);

    m.items.Find("A")->Level = 1;
    // Only the level-zero flag is on, so A, just raised to Level 1, falls out while B stays at
    // Level 0.
    m.items.SetFilterFlags(true, true, false, false);
    m.items.CopyTo(copy);
    EXPECT_EQ(Model::names(copy.SelectedItems()), "B") << "items the filter drops are not copied";
}

TEST(SelectItems, FilterFlagsNarrowTheIndexedWalksOnlyWhileOn)
{
    // A (Level 0, grouped), B (Level 1), C (Level 0), D (Level 2, grouped): all selected.
    struct Case {
        bool on, levelZero, levelNonZero, grouped;
        const char* walk;
    };
    const Case cases[] = {
        {false, true, false, false, "ABCD"}, // flags set but not on: everything
        {true, false, false, false, "ABCD"}, // on without a flag: everything
        {true, true, false, false, "AC"},
        {true, false, true, false, "BD"},
        {true, false, false, true, "AD"},
        {true, true, false, true, "ACD"}, // flags add up
        {true, true, true, false, "ABCD"},
    };
    // Level and group name are set before the flags, on a new model for each case, so no filter
    // state carries over.
    for (const Case& c : cases) {
        Model m("ABCD");
        m.items.Find("B")->Level = 1;
        m.items.Find("D")->Level = 2;
        m.items.Find("A")->GroupName = QStringLiteral("g");
        m.items.Find("D")->GroupName = QStringLiteral("g");
        m.items.SetFilterFlags(c.on, c.levelZero, c.levelNonZero, c.grouped);
        QString walk;
        // The index counts only items that pass the filter, and a null result ends the walk. With
        // "BD", index 0 is B, 1 is D and 2 is null.
        for (int i = 0; TSelectItem* item = m.items.GetSelected(i); ++i) walk += item->FieldName;
        EXPECT_EQ(walk, QString::fromLatin1(c.walk))
            << c.on << c.levelZero << c.levelNonZero << c.grouped;
    }
    Model fresh("A");
    EXPECT_FALSE(fresh.items.FilterOn || fresh.items.FilterLevelZero || fresh.items.FilterLevelNonZero ||
                 fresh.items.FilterGrouped);
}

// Moving up or down steps over the items the walk leaves out; a list kept in
// collection order carries the collection with it; the ends stay put.
TEST(SelectItems, MovesJumpOverHiddenItemsAndACollectionOrderedListMovesTheCollection)
{
    // Mode 0 moves the collection along with the selected list, mode 1 moves the list alone, and
    // mode 2 moves neither. A moved item lands directly beyond its next walkable neighbour: A
    // going down passes B and C and stands behind D, giving BCDA.
    const struct {
        const char* letters;
        int selectedMode;
        const char* item;
        bool up;
        const char* selected;
        const char* collection;
    } cases[] = {
        // B is hidden (Tag -1), C invisible: A's neighbour below is D.
        {"ABCD", 1, "A", false, "BCDA", "ABCD"},
        {"ABCD", 1, "D", true, "DABC", "ABCD"},
        {"ABCD", 0, "A", false, "BCDA", "BCDA"},
        {"ABCD", 0, "D", true, "DABC", "DABC"},
        {"ABCD", 1, "A", true, "ABCD", "ABCD"},   // the first of the walk
        {"ABCD", 1, "D", false, "ABCD", "ABCD"},  // the last of the walk
        {"ABCD", 2, "A", false, "ABCD", "ABCD"},  // an order mode that moves nothing
    };
    for (const auto& c : cases) {
        Model m(c.letters);
        m.items.SelectedOrderMode = c.selectedMode;
        m.items.Find("B")->Tag = -1;
        m.items.Find("C")->Visible = false;
        TSelectItem* item = m.items.Find(QString::fromLatin1(c.item));
        c.up ? item->MoveUp() : item->MoveDown();
        // list(true) also holds the hidden and invisible items, which a walk would skip, so the
        // places of B and C can be checked too.
        EXPECT_EQ(Model::names(m.items.list(true)), QString::fromLatin1(c.selected)) << c.item << c.up << c.selectedMode;
        EXPECT_EQ(m.collection(), QString::fromLatin1(c.collection)) << c.item << c.up << c.selectedMode;
    }
    // The other list in collection order (the default): the collection follows too.
    Model other("xyz");
    // All three letters are lower case, so X moves within the unselected list.
    other.items.Find("X")->MoveDown();
    EXPECT_EQ(Model::names(other.items.list(false)), "YXZ");
    EXPECT_EQ(other.collection(), "YXZ");
}
