// The two-list relation forms over a real account set: items of a test table
// belong to group G1 or to none; the test forms relate them through the key
// lists (simple form) or the chosen rows (standard form).

#include "tests/forms/FormsFixture.h"

#include "framework/forms/relation/TStandRelatFrom.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>

using namespace orvia;
using namespace orvia::testing;

namespace {

// The list conditions are put around this statement as a subquery, so they can only use columns
// selected here. GroupNo and Locked are therefore read although the grids do not show them.
const QString Source = QStringLiteral("SELECT ItemNo, ItemName, GroupNo, Locked FROM RelItem");

// Items of group G1: the save writes the two key lists in one transaction.
class TTestRelatForm : public TSimpleRelatFrom {
public:
    // Makes SaveRelation() report failure before it opens a transaction, so the table stays
    // untouched.
    bool failSave = false;
    // Comma-separated fields to show. Set it before open(), as the columns are checked right after
    // Initialize().
    QString visible = QStringLiteral("ItemNo,ItemName");

protected:
    QString GetSourceSQL() override { return Source; }
    // Together with the candidate condition this splits the table: G1 on one side, no group on the
    // other. An item of a further group would appear in neither list.
    QString GetSelectedWhere() override { return QStringLiteral("GroupNo = 'G1'"); }
    QString GetCandidateWhere() override { return QStringLiteral("GroupNo IS NULL"); }
    QString GetOrderBy() override { return QStringLiteral("ItemNo"); }
    QString GetVisibleFields() override { return visible; }
    QString GetKeyFieldName() override { return QStringLiteral("ItemNo"); }
    // Judges the current row of SelDataSet, so whoever asks must first stand on the row to be
    // removed.
    bool CanRemoveSelected() override { return SelDataSet.FieldByName(QStringLiteral("Locked")).AsInteger() == 0; }
    bool SaveRelation() override
    {
        if (failSave) return false;
        TADOConnection& c = DataModule()->DBConn;
        c.BeginTrans();
        // The keys are already SQL literals and are joined as they are: 'A' and 'B' give UPDATE
        // RelItem SET GroupNo = 'G1' WHERE ItemNo IN ('A','B').
        auto run = [&](const QString& set, const QStringList& keys) {
            // An empty list would produce IN (), which is not valid SQL, so there is no statement
            // for it.
            if (keys.isEmpty()) return;
            TADOQuery q;
            q.SetConnection(&c);
            q.SetSQL(QStringLiteral("UPDATE RelItem SET GroupNo = %1 WHERE ItemNo IN (%2)").arg(set, keys.join(u',')));
            q.ExecSQL();
        };
        run(QStringLiteral("'G1'"), AddedKeys);
        // NULL goes in without quotes, so the column becomes empty and does not hold the word.
        run(QStringLiteral("NULL"), RemovedKeys);
        c.CommitTrans();
        return true;
    }
};

// The standard form: View 0 adds the chosen rows to G1, View 1 takes them out.
class TTestStandForm : public TStandRelatFrom {
public:
    // Counts the calls of SaveRelation(), which shows whether a refused question or a cancel
    // stopped before the save.
    int saves = 0;

protected:
    QString GetSourceSQL() override { return Source; }
    // Also picks the candidates once ActUnEdit has set View to 1, because then the related rows
    // are the ones to choose from.
    QString GetSelectedWhere() override { return QStringLiteral("GroupNo = 'G1'"); }
    QString GetCandidateWhere() override { return QStringLiteral("GroupNo IS NULL"); }
    QString GetOrderBy() override { return QStringLiteral("ItemNo"); }
    QString GetVisibleFields() override { return QStringLiteral("ItemNo,ItemName"); }
    QString GetKeyFieldName() override { return QStringLiteral("ItemNo"); }
    bool SaveRelation() override
    {
        ++saves;
        TADOConnection& c = DataModule()->DBConn;
        c.BeginTrans();
        // One UPDATE per chosen row, all in one transaction, so the chosen list itself is the
        // record of what to save. The loop leaves the cursor of SelDataSet at the end.
        for (SelDataSet.First(); !SelDataSet.Eof(); SelDataSet.Next()) {
            TADOQuery q;
            q.SetConnection(&c);
            // QuotedKey() supplies the quotes, so %2 stands bare in the statement. View decides
            // the direction: 0 writes 'G1', anything else NULL.
            q.SetSQL(QStringLiteral("UPDATE RelItem SET GroupNo = %1 WHERE ItemNo = %2")
                         .arg(View == 0 ? QStringLiteral("'G1'") : QStringLiteral("NULL"),
                              QuotedKey(SelDataSet.FieldByName(QStringLiteral("ItemNo")).Value())));
            q.ExecSQL();
        }
        c.CommitTrans();
        return true;
    }
};

// Gives each case an empty RelItem table and helpers that write and read it without going through
// a form.
class RelationFormsTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // Returning from the base SetUp() does not stop this one, so after a skip or a fatal
        // failure it has to leave before using the database.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("CREATE TABLE RelItem (ItemNo VARCHAR(20) PRIMARY KEY, ItemName VARCHAR(40), "
                              "GroupNo VARCHAR(10), Locked INT NOT NULL DEFAULT 0)"));
    }
    // Inserts one item; a null group means SQL NULL. Quotes in the number are doubled, so O'K
    // without a group becomes VALUES ('O''K', '名O''K', NULL, 0).
    void item(const QString& no, const char* group, int locked = 0)
    {
        direct(QStringLiteral("INSERT INTO RelItem (ItemNo, ItemName, GroupNo, Locked) VALUES ('%1', '名%1', %2, %3)")
                   .arg(QString(no).replace(u'\'', QStringLiteral("''")),
                        group ? QStringLiteral("'%1'").arg(QString::fromLatin1(group)) : QStringLiteral("NULL"))
                   .arg(locked));
    }
    // Asks the table and not the form's lists, so it tells a saved change from one only shown on
    // screen.
    QStringList inGroup()
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ItemNo FROM RelItem WHERE GroupNo = 'G1' ORDER BY ItemNo"));
        while (c->next()) out << c->value(0).toString();
        return out;
    }
    template <class Form>
    void open(Form& form)
    {
        // The data module has to be set before Initialize(), which loads the lists. The fixture
        // keeps ownership of it.
        form.setDataModule(dm.get());
        form.Initialize();
    }
    // Walks the set to its end, so a test has to call First() or Locate() before an action that
    // works on the current row.
    static QStringList keys(TDataSet& set)
    {
        QStringList out;
        for (set.First(); !set.Eof(); set.Next()) out << set.FieldByName(QStringLiteral("ItemNo")).AsString();
        return out;
    }
};

TEST_P(RelationFormsTest, MovesStayLocalUntilOkAndTheKeyListsRecordOnlyNetMoves)
{
    // Three free items, one with a quote in its key, and two in the group, of which only Y is
    // locked.
    item(QStringLiteral("A"), nullptr);
    item(QStringLiteral("B"), nullptr);
    item(QStringLiteral("O'K"), nullptr);
    item(QStringLiteral("X"), "G1");
    item(QStringLiteral("Y"), "G1", 1);
    TTestRelatForm form;
    open(form);
    EXPECT_EQ(keys(form.AllDataSet), (QStringList{"A", "B", "O'K"}));
    EXPECT_EQ(keys(form.SelDataSet), (QStringList{"X", "Y"}));
    EXPECT_EQ(form.AllLabel->text(), QStringLiteral("待选数：3"));
    EXPECT_EQ(form.SelLabel->text(), QStringLiteral("已选数：2"));
    // Only the named fields are shown, in both grids.
    EXPECT_FALSE(form.AllDataSet.FieldByName(QStringLiteral("GroupNo")).Visible());
    EXPECT_EQ(form.SelGrid->Columns().Count(), 2);

    // Browse mode: nothing moves.
    form.AllDataSet.First();
    // The handlers are called directly and not through their actions, so each must refuse by
    // itself in browse mode and not rely on a disabled action.
    form.ActAddExecute();
    form.ActAddAllExecute();
    form.ActDelAllExecute();
    EXPECT_EQ(form.AllDataSet.RecordCount(), 3);
    EXPECT_FALSE(form.ActOk->isEnabled());

    ASSERT_TRUE(form.ActEdit->Execute());
    EXPECT_FALSE(form.ActEdit->isEnabled());
    form.AllDataSet.First(); // A across and back again: in neither list
    form.ActAdd->Execute();
    // ActDel takes the current row, so the cursor is put on A first. Its way across and back
    // leaves no net change to record.
    ASSERT_TRUE(form.SelDataSet.Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("A"))));
    form.ActDel->Execute();
    EXPECT_TRUE(form.AddedKeys.isEmpty());
    EXPECT_TRUE(form.RemovedKeys.isEmpty());
    // Remove-all leaves the locked row; add-all takes every candidate.
    form.ActDelAll->Execute();
    EXPECT_EQ(keys(form.SelDataSet), QStringList{"Y"});
    EXPECT_EQ(form.RemovedKeys, QStringList{"'X'"});
    // Four rows move, A, B, O'K and X, but only three keys are recorded, since X belonged to the
    // group when the form loaded.
    form.ActAddAll->Execute();
    EXPECT_TRUE(form.AllDataSet.IsEmpty());
    EXPECT_EQ(form.AddedKeys.size(), 3);
    // Keys are kept as finished SQL literals, quotes included and doubled inside.
    EXPECT_TRUE(form.AddedKeys.contains(QStringLiteral("'O''K'")));
    EXPECT_EQ(form.RemovedKeys, QStringList{}) << "X moved back cancels its removal";
    EXPECT_EQ(inGroup(), (QStringList{"X", "Y"})) << "moving wrote nothing";

    ASSERT_TRUE(form.ActOk->Execute());
    EXPECT_EQ(form.Mode, 0);
    EXPECT_TRUE(form.AddedKeys.isEmpty());
    EXPECT_EQ(inGroup(), (QStringList{"A", "B", "O'K", "X", "Y"}));
}

TEST_P(RelationFormsTest, AFailedSaveKeepsEditModeAndCancelKeepsTheRowsWhereTheyWent)
{
    item(QStringLiteral("A"), nullptr);
    TTestRelatForm form;
    form.failSave = true;
    // Emptied before open(), so that the form shows its grids with no field named.
    form.visible.clear();
    open(form);
    EXPECT_EQ(form.AllGrid->Columns().Count(), 0) << "an empty field list hides every column";
    form.ActEdit->Execute();
    form.AllDataSet.First();
    form.ActAdd->Execute();
    form.ActOk->Execute();
    EXPECT_EQ(form.Mode, 1);
    // The pending key survives the failure, so OK can be tried again without repeating the move.
    EXPECT_EQ(form.AddedKeys, QStringList{"'A'"});
    form.ActCancel->Execute();
    EXPECT_EQ(form.Mode, 0);
    EXPECT_TRUE(form.AddedKeys.isEmpty());
    // Cancel drops the key lists but does not move A back: the row stays among the selected while
    // the table still has it without a group.
    EXPECT_EQ(keys(form.SelDataSet), QStringList{"A"});
    EXPECT_TRUE(inGroup().isEmpty());
}

TEST_P(RelationFormsTest, AListIsTheSourceItselfWithoutConditionAndAWrappedOneWithIt)
{
    item(QStringLiteral("A"), "G1");
    TTestRelatForm form;
    open(form);
    // With the last argument empty the statement is used unchanged, so A is listed although it
    // belongs to G1.
    form.LoadRelationList(form.AllDataSet, Source, {}, QStringLiteral("ItemNo"), {});
    EXPECT_EQ(form.AllDataSet.CommandText(), Source);
    EXPECT_EQ(form.AllDataSet.RecordCount(), 1);
    form.LoadRelationList(form.AllDataSet, Source, QStringLiteral("ItemNo"), QStringLiteral("ItemNo"),
                          QStringLiteral("GroupNo IS NULL"));
    // Compared character by character, including the two leading spaces and the two before ORDER
    // BY, so a change of spacing in the builder fails here.
    EXPECT_EQ(form.AllDataSet.CommandText(),
              QStringLiteral("  SELECT * FROM (%1) AS VI WHERE GroupNo IS NULL  ORDER BY ItemNo").arg(Source));
    EXPECT_TRUE(form.AllDataSet.IsEmpty());
}

TEST_P(RelationFormsTest, TheStandardFormAddsOrTakesOutAndAsksAbove500ChosenRows)
{
    // Keys N000 to N500 are padded to three digits so that text order equals number order. 501
    // rows are one more than can be saved without a question.
    for (int i = 0; i < 501; ++i) item(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), nullptr);
    item(QStringLiteral("R1"), "G1");
    TTestStandForm form;
    open(form);
    // R1 is already in G1 and still not listed here; the related rows appear on this side after a
    // save or a cancel.
    EXPECT_TRUE(form.SelDataSet.IsEmpty()) << "the chosen list opens empty";
    EXPECT_TRUE(form.ActClose->isEnabled());

    // "更改": the unrelated rows are the candidates; 501 chosen rows ask, No saves nothing.
    form.ActEdit->Execute();
    EXPECT_FALSE(form.ActClose->isEnabled());
    EXPECT_FALSE(form.ActUnEdit->isEnabled());
    EXPECT_EQ(form.AllDataSet.RecordCount(), 501);
    form.ActAddAll->Execute();
    // The answer is queued before OK, because the box is asked while Execute() runs.
    boxes.answers = {IDNO};
    form.ActOk->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("已选数据的记录数大于500，有可能导致保存失败，是否继续？"));
    EXPECT_EQ(form.saves, 0);
    EXPECT_EQ(form.Mode, 1);
    // Exactly 500 save without a question and both lists are read again.
    form.SelDataSet.First();
    form.ActDel->Execute();
    form.ActOk->Execute();
    EXPECT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(form.saves, 1);
    EXPECT_EQ(form.Mode, 0);
    // 500 saved rows and R1 make 501, and the row taken back is the single candidate left.
    EXPECT_EQ(inGroup().size(), 501);
    EXPECT_EQ(form.SelDataSet.RecordCount(), 501);
    EXPECT_EQ(form.AllDataSet.RecordCount(), 1);

    // "取消更改": the related rows are the candidates; a cancel moves the chosen back and reloads.
    form.ActUnEdit->Execute();
    EXPECT_EQ(form.View, 1);
    EXPECT_FALSE(form.ActEdit->isEnabled());
    EXPECT_EQ(form.AllDataSet.RecordCount(), 501);
    EXPECT_TRUE(form.SelDataSet.IsEmpty());
    form.AllDataSet.First();
    form.ActAdd->Execute();
    form.ActCancel->Execute();
    EXPECT_EQ(form.saves, 1);
    EXPECT_EQ(form.AllDataSet.RecordCount(), 1) << "browse lists again: the unrelated row";
    EXPECT_EQ(form.SelDataSet.RecordCount(), 501);
    // Taking one out.
    form.ActUnEdit->Execute();
    // ActAdd moves the current row, so R1 has to be found first; in this view moving it across
    // means taking it out of the group.
    ASSERT_TRUE(form.AllDataSet.Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("R1"))));
    form.ActAdd->Execute();
    form.ActOk->Execute();
    EXPECT_FALSE(inGroup().contains(QStringLiteral("R1")));
    // The row left over from the first save and R1.
    EXPECT_EQ(form.AllDataSet.RecordCount(), 2);
}

ORVIA_BOTH_BACKENDS(RelationFormsTest);

} // namespace
