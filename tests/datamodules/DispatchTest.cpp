// The code-table dispatcher over the data server: cached tables are served
// from memory, each control's view filters and moves on its own, failures are
// not kept. The base-table routine of the data module answers from it.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/servicelinks/BaseTableData.h"
#include "framework/data/servicelinks/PublicInterface.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class DispatchTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
                              "('1001', '01', '总部', NULL, '/1001/', 1, 1), ('1002', '0101', '财务部', '1001', '/1001/1002/', 2, 1), "
                              "('1003', '0102', '旧部门', '1001', '/1001/1003/', 3, 0)"));
        conn = connect(Path::Remote);
        dispatch.Connection = conn.get();
        dispatch.OnCreateCodeDataSet = [](const QString& code, QString& sqlText) {
            TCodeTableCatalogue::Find(code, TCatalogueValues{}, sqlText);
        };
        m_seen->clear();
    }
    void TearDown() override
    {
        dispatch.ClearCodeDataSets();
        conn.reset();
        AdoTest::TearDown();
    }

    // The rows' IDs in order of value, without moving the dataset.
    static QStringList rowIds(TDataSet& ds)
    {
        TDataSet view;
        view.Clone(ds);
        QStringList out;
        for (view.First(); !view.Eof(); view.Next()) out << view.FieldByName(QStringLiteral("ID")).AsString();
        out.sort();
        return out;
    }

    // The IDs a view passes, in order of value, walked in the view itself.
    static QStringList walkedIds(TDataSet& view)
    {
        QStringList out;
        for (view.First(); !view.Eof(); view.Next()) out << view.FieldByName(QStringLiteral("ID")).AsString();
        out.sort();
        return out;
    }

    std::unique_ptr<TADOConnection> conn;
    TCodeTableDispatch dispatch;
};

TEST_P(DispatchTest, ASecondRequestIsServedFromTheCache)
{
    TCustomADODataSet* first = dispatch.GetCodeDataSet(QStringLiteral("TAF066"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RecordCount(), 3);
    const int afterFirst = int(sent().size());
    EXPECT_GE(afterFirst, 1);

    EXPECT_EQ(dispatch.GetCodeDataSet(QStringLiteral("TAF066")), first);
    EXPECT_EQ(int(sent().size()), afterFirst) << sent().join(u',').toStdString();
    EXPECT_EQ(dispatch.FindCachedDataSet(QStringLiteral("taf066")), first);
    // Names match exactly: another spelling is another code, which the catalogue does not know.
    EXPECT_EQ(dispatch.GetCodeDataSet(QStringLiteral("taf066")), nullptr);
    EXPECT_EQ(int(sent().size()), afterFirst);

    // A copy that is not shared is read anew and is not listed.
    TCustomADODataSet* copy = dispatch.GetCodeDataSet(QStringLiteral("TAF066"), false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->RecordCount(), 3);
    EXPECT_GT(int(sent().size()), afterFirst);
    EXPECT_EQ(dispatch.CachedCount(), 1);
}

TEST_P(DispatchTest, EachControlFiltersItsOwnView)
{
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(QStringLiteral("TAF066"));
    ASSERT_NE(shared, nullptr);
    shared->First();
    const int before = int(sent().size());

    auto a = dispatch.GetCodeView(QStringLiteral("TAF066"));
    auto b = dispatch.GetCodeView(QStringLiteral("TAF066"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(int(sent().size()), before);
    a->SetFilter(QStringLiteral("ParentNo = '1001'"));
    a->SetFiltered(true);
    b->Last();

    EXPECT_EQ(a->RecordCount(), 2);
    EXPECT_EQ(b->RecordCount(), 3);
    EXPECT_EQ(shared->RecordCount(), 3);
    EXPECT_FALSE(shared->Filtered());
    EXPECT_EQ(shared->RecNo(), 1);
    EXPECT_EQ(b->FieldByName(QStringLiteral("ID")).AsString(), QStringLiteral("1003"));
}

TEST_P(DispatchTest, UnknownCodesAndRefusedTextsGiveNothingAndAreTriedAgain)
{
    EXPECT_EQ(dispatch.GetCodeDataSet(QStringLiteral("NoSuchCode")), nullptr);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(dispatch.GetCodeDataSet(QString(), true, true), nullptr);

    const QString bad = QStringLiteral("select ID, Code, Name from NoSuchTable");
    EXPECT_EQ(dispatch.GetCodeDataSet(bad, true, true), nullptr);
    const int once = int(sent().size());
    EXPECT_GE(once, 1);
    EXPECT_EQ(dispatch.GetCodeDataSet(bad, true, true), nullptr);
    EXPECT_GT(int(sent().size()), once);
    EXPECT_EQ(dispatch.CachedCount(), 0);

    // A query given as text is cached under the text.
    const QString text = QStringLiteral("select DeptNo as ID, DeptCode as Code, DeptNm as Name from TAF066");
    TCustomADODataSet* ds = dispatch.GetCodeDataSet(text, true, true);
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(dispatch.GetCodeDataSet(text, true, true), ds);
}

TEST_P(DispatchTest, ItemListsHideStoppedRowsAndFollowTheSortField)
{
    const ACodeItem* item = dispatch.GetCodeItem(QStringLiteral("TAF066"), true, false, QString());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Items, (QStringList{"01 总部\t1001", "0101 财务部\t1002"}));
    EXPECT_EQ(item->AllItems, (QStringList{"1001=01 总部\t1001", "1002=0101 财务部\t1002", "1003=0102 旧部门\t1003"}));
    EXPECT_EQ(dispatch.GetCodeItem(QStringLiteral("taf066"), true, false, QString()), item);

    const ACodeItem* sorted = dispatch.GetCodeItem(QStringLiteral("TAF066"), true, false, QStringLiteral("Name"));
    ASSERT_NE(sorted, nullptr);
    EXPECT_EQ(sorted->SortField, QStringLiteral("Name"));
    EXPECT_EQ(sorted->AllItems.size(), 3);

    // A reload after the table changed sends the query again.
    direct(QStringLiteral("UPDATE TAF066 SET StopUseState = 1 WHERE DeptNo = '1003'"));
    const ACodeItem* fresh = dispatch.LoadCodeItem(QStringLiteral("TAF066"), true, QString());
    EXPECT_EQ(fresh->Items.size(), 3);
}

// Item lists in a control's order are built without touching the dataset
// every other control of the code shares.
TEST_P(DispatchTest, SortedItemListsLeaveTheSharedDatasetsOrderAndFilter)
{
    TCustomADODataSet* shared = dispatch.GetCodeDataSet(QStringLiteral("TAF066"));
    ASSERT_NE(shared, nullptr);
    shared->SetFilter(QStringLiteral("ID <> '1002'"));
    shared->SetFiltered(true);
    for (bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "LoadCodeItem" : "GetCodeItem");
        const ACodeItem* sorted = reload ? dispatch.LoadCodeItem(QStringLiteral("TAF066"), false, QStringLiteral("Code"))
                                         : dispatch.GetCodeItem(QStringLiteral("TAF066"), true, false, QStringLiteral("Code"));
        ASSERT_NE(sorted, nullptr);
        EXPECT_EQ(sorted->AllItems, (QStringList{"1001=01 总部\t1001", "1003=0102 旧部门\t1003"}));
        EXPECT_TRUE(shared->Sort().isEmpty());
        EXPECT_TRUE(shared->Filtered());
        EXPECT_EQ(shared->Filter(), QStringLiteral("ID <> '1002'"));
        EXPECT_EQ(shared->RecordCount(), 2);
    }
}

TEST_P(DispatchTest, ServedFromTheSharedDatasetAndReloadedWhenAsked)
{
    TDataSet* first = GetBaseTableData(dispatch, QStringLiteral("TAF066"), QString(), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, dispatch.GetCodeDataSet(QStringLiteral("TAF066")));
    EXPECT_EQ(rowIds(*first), (QStringList{"1001", "1002", "1003"}));
    const int once = int(sent().size());
    EXPECT_GE(once, 1);

    // From memory: the rows the table gained since are not seen.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm) VALUES ('1004', '0103', '销售部')"));
    EXPECT_EQ(GetBaseTableData(dispatch, QStringLiteral("TAF066"), QString(), false), first);
    EXPECT_EQ(int(sent().size()), once);
    EXPECT_EQ(rowIds(*first), (QStringList{"1001", "1002", "1003"}));

    // Refresh reads the table again into the same dataset.
    EXPECT_EQ(GetBaseTableData(dispatch, QStringLiteral("TAF066"), QString(), true), first);
    EXPECT_GT(int(sent().size()), once);
    EXPECT_EQ(rowIds(*first), (QStringList{"1001", "1002", "1003", "1004"}));

    EXPECT_EQ(GetBaseTableData(dispatch, QStringLiteral("NoSuchCode"), QString(), false), nullptr);
}

TEST_P(DispatchTest, AMissingIdReloadsOnce)
{
    TDataSet* shared = GetBaseTableData(dispatch, QStringLiteral("TAF066"), QString(), false);
    ASSERT_NE(shared, nullptr);
    // What one reading of the table sends.
    m_seen->clear();
    GetBaseTableData(dispatch, QStringLiteral("TAF066"), QString(), true);
    const int oneRead = int(sent().size());
    ASSERT_GE(oneRead, 1);
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm) VALUES ('1004', '0103', '销售部')"));
    struct Case {
        const char* ids;
        int reads;
        QStringList rows;
    };
    const Case cases[] = {
        // Every ID held: nothing is read.
        {"1001, 1003", 0, {"1001", "1002", "1003"}},
        // The first missing ID reads the table once; the rows are then there.
        {"1001,1004", 1, {"1001", "1002", "1003", "1004"}},
        {"1004", 0, {"1001", "1002", "1003", "1004"}},
        // IDs the table lacks read it once, not once per ID.
        {"9998,9999", 1, {"1001", "1002", "1003", "1004"}},
    };
    for (const Case& c : cases) {
        m_seen->clear();
        EXPECT_EQ(GetBaseTableData(dispatch, QStringLiteral("TAF066"), QString::fromLatin1(c.ids), false), shared)
            << c.ids;
        EXPECT_EQ(int(sent().size()), c.reads * oneRead) << c.ids << ": " << sent().join(u',').toStdString();
        EXPECT_EQ(rowIds(*shared), c.rows) << c.ids;
    }
}

TEST_P(DispatchTest, TheDataModuleRoutineIsInForceUnderItsName)
{
    TDM dm;
    dm.DBConn.SetConnectionString(connectionString());
    dm.DBConn.Open();
    // No application server is reachable: a call of its routine would fail.
    setAppServerHost(QString());
    registerBaseTableDataRoutines();
    const auto* routine = TVQMethodRegist::GetMethod<BaseTableDataRoutine>(BaseTableDataRoutineName);
    ASSERT_NE(routine, nullptr);
    TDataSet* rows = (*routine)(QStringLiteral("TAF066"), QStringLiteral("1002"), false);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows, dm.CodeTableDispatch.FindCachedDataSet(QStringLiteral("TAF066")));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("财务部"));
    EXPECT_EQ(GetCachedCodeDataSet(QStringLiteral("TAF066")), nullptr);

    // The new-form routine asks the dispatcher: its registration event, then its creation event with the code.
    QStringList steps;
    dm.CodeTableDispatch.OnRegistForm = [&] { steps << QStringLiteral("regist"); };
    dm.CodeTableDispatch.OnCreateCodeNewForm = [&](const QString& code, QWidget*&) { steps << code; };
    const auto* newForm = TVQMethodRegist::GetMethod<NewFormRoutine>(NewFormRoutineName);
    ASSERT_NE(newForm, nullptr);
    EXPECT_EQ((*newForm)(QStringLiteral("TAF066")), nullptr);
    EXPECT_EQ(steps, (QStringList{"regist", "TAF066"}));
}

TEST_P(DispatchTest, ARefreshRebuildsEveryViewAndItemListOfTheCode)
{
    // A control's filtered view, an item list and a listener, all of TAF066; a view of another code.
    auto view = dispatch.GetCodeView(QStringLiteral("TAF066"));
    ASSERT_TRUE(view);
    view->SetFilter(QStringLiteral("StopUseState = 1"));
    view->SetFiltered(true);
    auto other = dispatch.GetCodeView(QStringLiteral("SELECT DeptNo AS ID FROM TAF066"), true);
    ASSERT_TRUE(other);
    const ACodeItem* item = dispatch.GetCodeItem(QStringLiteral("TAF066"), true, false, QString());
    ASSERT_EQ(item->Items.size(), 2);
    QStringList told;
    auto listening = dispatch.CodeChanged.connect([&](const QString& code) { told << code; });

    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, StopUseState) VALUES "
                          "('1004', '0103', '新部门', '1001', '/1001/1004/', 1), ('1005', '0104', '停部门', '1001', '/1001/1005/', 0)"));
    EXPECT_EQ(walkedIds(*view), (QStringList{"1001", "1002"})) << "nothing changes before the notice";
    dispatch.RefreshCodeDataSet(QStringLiteral("taf066"));

    // The view keeps its filter over the new rows; the item list is the same object, rebuilt.
    EXPECT_EQ(walkedIds(*view), (QStringList{"1001", "1002", "1004"}));
    EXPECT_EQ(dispatch.GetCodeItem(QStringLiteral("TAF066"), true, false, QString()), item);
    EXPECT_EQ(item->Items.size(), 3);
    EXPECT_EQ(item->AllItems.size(), 5);
    EXPECT_EQ(told, QStringList{QStringLiteral("taf066")});
    EXPECT_EQ(rowIds(*other).size(), 3) << "another code's view is left as it was";

    // A view freed before the next notice is simply gone; an uncached code tells nobody.
    view.reset();
    dispatch.RefreshCodeDataSet(QStringLiteral("TAF066"));
    dispatch.RefreshCodeDataSet(QStringLiteral("TAF074"));
    EXPECT_EQ(told.size(), 2);
}

ORVIA_BOTH_BACKENDS(DispatchTest);

} // namespace
