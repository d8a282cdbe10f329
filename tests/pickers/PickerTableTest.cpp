// Every registered picker, built on the same fixture rows: the rules all of
// them share, whatever their definition adds.

#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickRowsModel.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/core/Settings.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/GridLayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QPushButton>
#include <QListWidget>
#include <QHeaderView>
#include <QDropEvent>
#include <QMimeData>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>
#include <tuple>

using namespace orvia;
using namespace orvia::pick;

namespace {

// 1 holds 12 and 112, 12 holds 5; 3 is stopped; 7 stands alone.
struct FixtureRow {
    // The IDs contain one another as text (1, 12 and 112), so a check that matched part of an ID
    // instead of the whole would show up as extra rows.
    const char* id;
    const char* code;
    const char* name;
    // True means the row is live. The value goes unchanged into StopUseState, so in that field
    // true marks a row in use and false a stopped one.
    bool inUse;
    // The IDs from the root down to the row itself, each closed by a slash. The slashes keep a
    // prefix test exact: "/1/12/5/" begins with "/1/12/", while "/1/112/" does not.
    const char* path;
    // The ID of the row above, empty for a top row. It has to agree with the path, because some
    // pickers nest by the one and narrow by the other.
    const char* parent;
};
// Several tests expect this exact order, less the stopped row 3: 1, 12, 112, 5, 7. The name of 112
// carries a quote and both LIKE wildcards, so text taken over unescaped would be noticed. A row
// added here changes the expected lists throughout.
const FixtureRow fixture[] = {
    {"1", "01", "总部", true, "/1/", ""},          {"12", "0112", "采购部", true, "/1/12/", "1"},
    {"112", "112", "Ab'%_x", true, "/1/112/", "1"}, {"5", "011205", "采购一组", true, "/1/12/5/", "12"},
    {"3", "03", "停用组", false, "/3/", ""},        {"7", "07", "财务部", true, "/7/", ""},
};

// The fixture rows with every column the definition names.
std::unique_ptr<TDataSet> fixtureData(const PickDefinition& definition)
{
    auto data = std::make_unique<TDataSet>();
    QStringList names{"ID", "Code", "Name", "NoPath", "ParentNo"};
    // Adds a field name once, ignoring case, so a definition that spells a column "code" shares
    // the "Code" field instead of asking for a second one.
    const auto add = [&](const QString& f) {
        for (const QString& n : names)
            if (n.compare(f, Qt::CaseInsensitive) == 0) return;
        names << f;
    };
    for (const PickColumn& c : definition.columns) add(c.field);
    for (const PickColumn& c : definition.chosenColumns) add(c.field);
    for (const QString& f : definition.searchFields) add(f);
    // Narrowers, the choice and the tree look at fields that need not be shown as columns, so
    // their fields are gathered too.
    for (const PickValueNarrower& v : definition.values) add(v.field);
    if (definition.choice) add(definition.choice->field);
    if (definition.tree) add(definition.tree->pathField);
    // All these fields are text, whatever the definition uses them for. Those outside the five
    // basic names get no value from the fixture and stay unset in every row.
    for (const QString& n : names) data->CreateField(n, ftString, 100);
    data->CreateField("StopUseState", ftBoolean);
    // The field list has to be complete before this call, and rows can be appended only after it.
    data->CreateDataSet();
    for (const FixtureRow& r : fixture) {
        data->Append();
        data->FieldByName("ID").SetAsString(QString::fromUtf8(r.id));
        data->FieldByName("Code").SetAsString(QString::fromUtf8(r.code));
        data->FieldByName("Name").SetAsString(QString::fromUtf8(r.name));
        data->FieldByName("NoPath").SetAsString(QString::fromUtf8(r.path));
        data->FieldByName("ParentNo").SetAsString(QString::fromUtf8(r.parent));
        data->FieldByName("StopUseState").SetAsBoolean(r.inUse);
        data->Post();
    }
    return data;
}

// The dialog's request holds a plain pointer to the data set. Members are destroyed in reverse
// order, so the dialog, declared last, goes before the rows it reads. Moving a Built moves the two
// owners and leaves both objects at their addresses.
struct Built {
    std::unique_ptr<TDataSet> data;
    std::unique_ptr<TPickDialog> dialog;
};

// Makes a prepared dialog over fresh fixture rows. The caller's request is taken over except for
// its source and dispatch code, which are always replaced here; a test that needs its own values
// for those has to set up the dialog itself.
Built build(const PickDefinition& definition, const TLookupSelectRequest& r)
{
    Built b{fixtureData(definition), nullptr};
    b.dialog.reset(CreatePicker(definition.name));
    b.dialog->request = r;
    // Must come after the whole request is assigned, or the assignment would overwrite the pointer
    // again.
    b.dialog->request.source = b.data.get();
    // A definition with several codes is opened by its first one; one without codes gets an empty
    // dispatch code.
    b.dialog->request.dispatchCode = definition.codes.isEmpty() ? QString() : definition.codes.first();
    // The department choice's budget kind has a test of its own.
    b.dialog->Context.insert("SkipBudgetKindCheck", true);
    // Request and context are complete at this point. Prepare builds the lists from them, so a
    // setting made later needs another Prepare, as the tree test below does.
    b.dialog->Prepare();
    return b;
}

// Drops order and repeats, for the checks where only membership counts.
QSet<QString> asSet(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

// The tree item showing the text, at any depth; null when none.
QStandardItem* itemOfText(QStandardItemModel* model, const char* text)
{
    // The search begins at the first top row and MatchRecursive carries it into the children. It
    // stops after one hit, so the text must be unique in the tree for the answer to be certain.
    const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, QString::fromUtf8(text), 1,
                                              Qt::MatchExactly | Qt::MatchRecursive);
    return hits.isEmpty() ? nullptr : model->itemFromIndex(hits.first());
}

// Shared fixture without state of its own: each test builds its dialogs and rows anew, and what
// they have in common is the picker registry.
class PickerTable : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests dereference the result of
    // FindPickDefinition directly, so the registration has to be done by then.
    static void SetUpTestSuite() { RegisterPickers(); }
};

} // namespace

// Walks the registry and puts each definition through the same blocks, then through a block chosen
// by its mode. Every block builds its own dialog, so filters, chosen rows and the stop-use box of
// one block do not reach the next.
TEST_F(PickerTable, EveryPickerKeepsTheSharedRules)
{
    const auto definitions = RegisteredPickDefinitions();
    // An empty registry would let the loop below pass without checking anything.
    ASSERT_GE(definitions.size(), 5u);
    for (const PickDefinition* definition : definitions) {
        // The failures inside the loop all come from the same lines, so each has to carry the
        // picker's name.
        SCOPED_TRACE(definition->name.toStdString());
        // The name and all dispatch codes must lead to the same dialog class; what differs between
        // pickers lies in the definition, not in a subclass.
        for (const QString& code : QStringList{definition->name} + definition->codes)
            EXPECT_EQ(TVQFormRegist::GetFormClass(code), &TPickDialog::staticMetaObject) << code.toStdString();

        TLookupSelectRequest r;
        // Two-list pickers are asked for several rows, grids and trees for one.
        r.multiple = definition->mode == PickMode::TwoList;
        r.canSelectParents = false;
        {
            Built b = build(*definition, r);
            // The distinct values of a field carry no in-use flag.
            EXPECT_EQ(b.dialog->CandidateIds().contains("3"), definition->distinctValues) << "a stopped row stays hidden";
            b.dialog->SetShowStopped(true);
            // A definition with acceptRow may turn the row away by its own rule, and a tree is
            // excused as well, so for those two kinds this check passes whatever is listed.
            EXPECT_TRUE(b.dialog->CandidateIds().contains("3") || definition->acceptRow || definition->mode == PickMode::Tree)
                << "shown when asked for";
        }
        {
            // Works on a copy, so the marked IDs do not leak into the requests of the later
            // blocks.
            TLookupSelectRequest marked = r;
            marked.markedIds = {"5", "7"};
            Built b = build(*definition, marked);
            // Tests for a subset: nothing outside 5 and 7 may appear, but a picker whose own rules
            // also drop one of the two still passes.
            EXPECT_TRUE(asSet(b.dialog->CandidateIds()).subtract({"5", "7"}).isEmpty()) << "marked IDs hold";
        }
        if (definition->mode == PickMode::TwoList) {
            TLookupSelectRequest chosen = r;
            // No fixture row has the ID 404. It shows what happens to a chosen value that the
            // source no longer holds.
            chosen.selectedIds = {"7", "404"};
            Built b = build(*definition, chosen);
            // With keepUnknownChosen the missing 404 stays in the chosen list next to 7; otherwise
            // it is dropped while the list is prepared.
            const QStringList expected = definition->keepUnknownChosen ? QStringList{"7", "404"} : QStringList{"7"};
            EXPECT_EQ(b.dialog->ChosenIds(), expected);
            // Reads both lists anew at each call, so the same rule can be checked after every
            // step: no ID stands on both sides at once.
            const auto noChosenCandidate = [&] {
                return !asSet(b.dialog->CandidateIds()).intersects(asSet(b.dialog->ChosenIds()));
            };
            EXPECT_TRUE(noChosenCandidate());
            b.dialog->SetFilterText("采购");
            b.dialog->AddCurrent();
            EXPECT_TRUE(noChosenCandidate()) << "after typing and adding";
            b.dialog->SetShowStopped(true);
            // The text typed above still filters here, so this adds from a narrowed list that may
            // now hold stopped rows too.
            b.dialog->AddAll();
            EXPECT_TRUE(noChosenCandidate()) << "after the stop-use box and adding all";
            b.dialog->RemoveAll();
            // The filter has to go before the last check: 7 is 财务部, which the typed 采购 does not
            // match, so it could stay out of the candidates although it was removed from the
            // chosen rows.
            b.dialog->SetFilterText(QString());
            EXPECT_TRUE(b.dialog->ChosenIds().isEmpty());
            EXPECT_TRUE(b.dialog->CandidateIds().contains("7")) << "a removed row is a candidate again";
        }
        {
            // OK on an empty list, by the definition's rule.
            RecordingMessagePresenter answers;
            // Message boxes go to the recorder while this object lives, so none waits for a click.
            // It is declared after the recorder and therefore ends before it.
            ScopedMessagePresenter scope(&answers);
            TLookupSelectRequest none = r;
            // Marking an ID that no row has is a way to empty the list that works for every mode.
            none.markedIds = {"404"};
            Built b = build(*definition, none);
            ASSERT_TRUE(b.dialog->CandidateIds().isEmpty());
            const bool closed = b.dialog->AcceptSelection();
            // RowRequired stays open and tells the user, EmptyAllowed closes with an empty
            // selection, and ChosenRequired stays open without a word.
            switch (definition->okRule) {
            case PickOkRule::RowRequired:
                EXPECT_FALSE(closed);
                // Stops here if the count is wrong, because the next lines index the first
                // message.
                ASSERT_EQ(answers.requests.size(), 1);
                EXPECT_EQ(answers.requests[0].text, QStringLiteral("请选择数据记录！"));
                EXPECT_EQ(answers.requests[0].caption, QStringLiteral("提示"));
                break;
            case PickOkRule::EmptyAllowed:
                EXPECT_TRUE(closed);
                EXPECT_EQ(b.dialog->result(), QDialog::Accepted);
                EXPECT_TRUE(b.dialog->SelectedIds.isEmpty());
                break;
            case PickOkRule::ChosenRequired:
                EXPECT_FALSE(closed);
                EXPECT_TRUE(answers.requests.isEmpty());
                break;
            }
        }
        if (definition->mode == PickMode::Tree) {
            Built b = build(*definition, r);
            // The request says parents cannot be selected. 1 holds 12 and 112, and 12 holds 5, so
            // both are refused.
            EXPECT_FALSE(b.dialog->SetCurrentId("1")) << "a parent takes no selection";
            EXPECT_FALSE(b.dialog->SetCurrentId("12"));
            auto* tree = b.dialog->findChild<QTreeView*>("dxDBTreeView1");
            ASSERT_NE(tree, nullptr);
            QStringList walked;
            // Three leaves are in use, and the fourth press shows what happens at the end. From
            // the top, Down passes 1 and 12 and lands on 5, then 112, then 7; with no leaf left
            // the fourth press stays on 7.
            for (int i = 0; i < 4; ++i) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(tree, &down);
                walked << b.dialog->CurrentId();
            }
            EXPECT_EQ(walked, (QStringList{"5", "112", "7", "7"})) << "Down passes the parents by, in tree order";
            // The row reached by the keyboard is the one OK takes.
            ASSERT_TRUE(b.dialog->AcceptSelection());
            EXPECT_EQ(b.dialog->SelectedIds, QStringList{"7"});
        } else if (definition->mode == PickMode::Grid) {
            Built b = build(*definition, r);
            b.dialog->SetFilterText("CAIWU");
            // The second text replaces the first, so the list below answers to 07, the code of
            // 财务部.
            b.dialog->SetFilterText("07");
            // A grid picker that does not search the code, or has other rules of its own, may not
            // list row 7; the selection checks are skipped for it.
            if (b.dialog->CandidateIds().contains("7")) {
                ASSERT_TRUE(b.dialog->SetCurrentId("7"));
                ASSERT_TRUE(b.dialog->AcceptSelection());
                EXPECT_EQ(b.dialog->SelectedIds, QStringList{"7"});
                EXPECT_EQ(b.dialog->SelectedNames, QStringList{"财务部"});
                // Besides the ID and name in the dialog, the caller can read any other field of
                // the chosen row from its own data set, because the cursor was moved there.
                EXPECT_EQ(b.data->FieldByName("ID").AsString(), "7") << "the source stands on the chosen row";
            }
        }
    }
}

// A tree given the only IDs it offers still shows the others, greyed and not
// to be chosen, so the offered ones keep their place under their parents.
TEST_F(PickerTable, ATreeGreysTheNodesOutsideTheOfferedIds)
{
    TLookupSelectRequest r;
    r.multiple = false;
    // 5 lies two levels down, under 12 and 1, so its ancestors have to be shown although they are
    // not offered; 7 is a top row.
    r.markedIds = {"5", "7"};
    Built b = build(*FindPickDefinition(u"TVQTreeSelectFrm"), r);
    auto* tree = b.dialog->findChild<QTreeView*>("dxDBTreeView1");
    ASSERT_NE(tree, nullptr);
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    const auto item = [model](const char* text) { return itemOfText(model, text); };
    // Two ancestors of an offered row and one leaf that merely stands beside them: all three are
    // greyed alike.
    for (const char* outside : {"总部", "采购部", "Ab'%_x"}) {
        QStandardItem* node = item(outside);
        ASSERT_NE(node, nullptr) << outside;
        EXPECT_FALSE(node->isSelectable()) << outside;
        EXPECT_EQ(node->foreground().color(), QColor(0x808080)) << outside;
    }
    ASSERT_NE(item("采购一组"), nullptr);
    EXPECT_TRUE(item("采购一组")->isSelectable());
    EXPECT_EQ(item("采购一组")->parent(), item("采购部")) << "under its parent";
    // 112 is a leaf, so the rule about parents does not refuse it; it is refused for being outside
    // the offered IDs.
    EXPECT_FALSE(b.dialog->SetCurrentId("112"));
    EXPECT_TRUE(b.dialog->SetCurrentId("5"));
    // Greyed nodes are drawn but do not count as candidates.
    EXPECT_EQ(asSet(b.dialog->CandidateIds()), (QSet<QString>{"5", "7"}));
}

// The caller's display lines name the columns, in their order, with their
// captions; a line without one keeps the column's own title.
TEST_F(PickerTable, TheCallersDisplayLinesNameTheColumns)
{
    for (const char* picker : {"TVQSingleSelectFrm", "TVQMutiSelectFrm"}) {
        SCOPED_TRACE(picker);
        TLookupSelectRequest r;
        r.multiple = QByteArray(picker) == "TVQMutiSelectFrm";
        // Each line is a field name, optionally followed by a comma and a caption. The last one
        // names a field the source does not have.
        r.displayFields = {"Code,部门编码", "Name", "Gone,没有的字段"};
        Built b = build(*FindPickDefinition(QString::fromLatin1(picker)), r);
        QStringList titles;
        // The two-list form has a grid for the candidates and one for the chosen rows, and both
        // have to follow the caller's lines.
        for (QTableView* grid : b.dialog->findChildren<QTableView*>()) {
            // A grid without a model or columns has no titles to compare; the assertion after the
            // loop makes sure at least one was compared.
            if (!grid->model() || grid->model()->columnCount() == 0) continue;
            QStringList t;
            for (int c = 0; c < grid->model()->columnCount(); ++c) t << grid->model()->headerData(c, Qt::Horizontal).toString();
            titles << t.join(u'|');
        }
        ASSERT_FALSE(titles.isEmpty());
        // "Code,部门编码" gives its caption, "Name" falls back to the column's own title 名称, and the
        // line for the missing field adds no column.
        for (const QString& t : titles) EXPECT_EQ(t, QStringLiteral("部门编码|名称"));
    }
}

// An employee source without job numbers: the 工号 column and the search mode
// "按工号" are not offered, and the list still filters by code and name.
TEST_F(PickerTable, TheEmployeeQueryWithoutJobNumbersOffersNoJobNumberSearch)
{
    const PickDefinition& definition = *FindPickDefinition(u"TvqEmpPlus");
    // Declared before the dialog, which keeps a pointer to it, so it is destroyed after the
    // dialog.
    TDataSet data;
    // The source has codes and names but no field for a job number, and the form must find that
    // out from the fields it is given.
    for (const char* field : {"ID", "Code", "Name", "NoPath", "DeptNo"}) data.CreateField(field, ftString, 40);
    data.CreateField("StopUseState", ftBoolean);
    data.CreateDataSet();
    for (const auto& [id, code, name] : {std::tuple{"E1", "zs", "张三"}, std::tuple{"E2", "ls", "李四"}}) {
        data.Append();
        data.FieldByName("ID").SetAsString(id);
        data.FieldByName("Code").SetAsString(code);
        data.FieldByName("Name").SetAsString(QString::fromUtf8(name));
        data.FieldByName("NoPath").SetAsString("/1/");
        data.FieldByName("DeptNo").SetAsString("1");
        data.FieldByName("StopUseState").SetAsBoolean(true);
        data.Post();
    }
    std::unique_ptr<TPickDialog> d(CreatePicker(definition.name));
    d->request.source = &data;
    d->request.dispatchCode = "TAF074_2";
    d->Prepare();
    const QAbstractItemModel* grid = d->findChild<QTableView*>("DBGridEh1")->model();
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"姓名", "助记码"}));
    QStringList items;
    // Looks at isHidden, not isVisible: the dialog is never shown, so isVisible would be false for
    // every button, including those that are offered.
    for (QRadioButton* b : d->findChild<QWidget*>("RadioGroup1")->findChildren<QRadioButton*>())
        if (!b->isHidden()) items << b->text();
    EXPECT_EQ(items, (QStringList{"按编码", "按姓名"}));
    // 按编码 and 按姓名 are modes 0 and 1; mode 2 belongs to the button that was hidden, and asking for
    // it leaves the mode at -1, nothing checked.
    d->SetSearchMode(2);
    EXPECT_EQ(d->SearchMode(), -1) << "the mode that is gone cannot be chosen";
    // Typed in capitals on purpose: the code is stored as "ls", so E2 is found only if case is
    // ignored.
    d->SetFilterText("LS");
    EXPECT_EQ(d->CandidateIds(), QStringList{"E2"});
}

// Sets up its dialog by hand instead of through build, which would create a named picker and
// replace the dispatch code. Here Prepare itself has to pick the definition, and the chosen rows
// are then followed through to the texts a lookup control takes over.
TEST_F(PickerTable, TwoListResultsAndTheLookupControlsOwnCode)
{
    // An unregistered dispatch code falls back to the standard form of the request.
    TLookupSelectRequest r;
    r.dispatchCode = "TEST_UNREGISTERED";
    r.multiple = true;
    r.selectedIds = {"12", "5"};
    // A bare dialog, created without any definition.
    Built b{fixtureData(*FindPickDefinition(u"TVQMutiSelectFrm")), std::make_unique<TPickDialog>()};
    b.dialog->request = r;
    b.dialog->request.source = b.data.get();
    b.dialog->Prepare();
    // The code is unknown and the request is multiple, so the standard two-list form is used.
    EXPECT_EQ(b.dialog->Definition().name, QStringLiteral("TVQMutiSelectFrm"));
    ASSERT_TRUE(b.dialog->AcceptSelection());
    EXPECT_EQ(b.dialog->SelectedIds, (QStringList{"12", "5"}));
    EXPECT_EQ(b.dialog->SelectedNames, (QStringList{"采购部", "采购一组"}));
    // The longest name, 采购一组, has four wide characters, which is eight columns. 采购部 takes six, so
    // two spaces fill it up before the line break; the last line gets none.
    EXPECT_EQ(b.dialog->SelectedHint, QStringLiteral("采购部  \n采购一组")) << "each name padded to its column";
    // The caller names the field of its own table; the IDs follow quoted, in the order they were
    // chosen.
    EXPECT_EQ(b.dialog->SelectedCondition("DeptNo"), QStringLiteral("DeptNo IN ('12','5')"));
}

// Two forms of condition reach the form when no department has been picked. For both it must
// answer Rejected with a message instead of opening.
TEST_F(PickerTable, TheEmployeeFormRefusesAFilterOnADepartmentNotChosenYet)
{
    RecordingMessagePresenter answers;
    ScopedMessagePresenter scope(&answers);
    const PickDefinition& definition = *FindPickDefinition(u"TVQEmpSelectFrm");
    for (const char* condition : {"ID = '-2'", "NoPath like '%//%'"}) {
        TLookupSelectRequest r;
        r.condition = QString::fromLatin1(condition);
        Built b = build(definition, r);
        // Calls exec as a caller would. The refusal has to come before the modal loop starts,
        // since nobody is here to close the dialog.
        EXPECT_EQ(b.dialog->exec(), QDialog::Rejected) << condition;
    }
    // One message for each condition, so neither is refused in silence.
    ASSERT_EQ(answers.requests.size(), 2);
    EXPECT_EQ(answers.requests[0].text, QStringLiteral("请选择部门！"));
}

namespace {

// The rows of a picker whose key is a whole number.
std::unique_ptr<TDataSet> numberedRows()
{
    // Unlike the fixture rows, the key here is an integer field and there is no StopUseState at
    // all, so these rows cannot be hidden as stopped.
    auto data = std::make_unique<TDataSet>();
    data->CreateField("ID", ftInteger);
    data->CreateField("Code", ftString, 20);
    data->CreateField("Name", ftString, 50);
    data->CreateDataSet();
    for (const auto& [id, code, name] : {std::tuple{1, "a1", "甲"}, std::tuple{12, "b12", "乙"}}) {
        data->Append();
        data->FieldByName("ID").SetAsInteger(id);
        data->FieldByName("Code").SetAsString(QString::fromUtf8(code));
        data->FieldByName("Name").SetAsString(QString::fromUtf8(name));
        data->Post();
    }
    return data;
}

} // namespace

// A list stands in the caller's order, a whole-number field by its numbers;
// without one the query dialogs, their heirs and the single-choice form stand by code,
// the two-list and employee forms keep the code table's order.
TEST_F(PickerTable, TheListStandsInTheCallersOrder)
{
    // Codes compare as text: 01, 0112, 011205, 07, 112 give 1, 12, 5, 7, 112. Names compare by
    // character: Ab'%_x, 总部, 财务部, 采购一组, 采购部 give 112, 1, 7, 5, 12. The third list is the order of
    // the fixture itself. Row 3 is stopped and missing from all three.
    const QStringList byCode{"1", "12", "5", "7", "112"}, asRead{"1", "12", "112", "5", "7"},
        byName{"112", "1", "7", "5", "12"};
    struct Case {
        const char* picker;
        bool multiple;
        const char* sortField;
        // A reference to one of the three lists above, which therefore have to outlive the table.
        const QStringList& ids;
    } cases[] = {
        {"Tformdlgquery", false, "", byCode},       {"TVQMutiSelect", true, "", byCode},
        {"TVQSingleSelectFrm", false, "", byCode},  {"TVQSingleSelectFrm", false, "Name", byName},
        {"Tformdlgquery", false, "Name", byName},   {"TVQMutiSelectFrm", true, "", asRead},
        {"TVQEmpSelectFrm", true, "", asRead},      {"TVQEmpSelectFrm", true, "Name", byName},
        {"TPrdSingleDlg", false, "", byCode},       {"TVQPrdMutiSelect", true, "", byCode},
        {"TVQProjMutiSelect", true, "", byCode},
    };
    for (const Case& c : cases) {
        TLookupSelectRequest r;
        r.multiple = c.multiple;
        // An empty sort field means the caller asks for no order, and the picker's own rule
        // decides.
        r.sortField = QString::fromLatin1(c.sortField);
        EXPECT_EQ(build(*FindPickDefinition(QString::fromLatin1(c.picker)), r).dialog->CandidateIds(), c.ids)
            << c.picker << " sorted by '" << c.sortField << "'";
    }
    TDataSet numbered;
    numbered.CreateField("ID", ftInteger);
    numbered.CreateField("Code", ftString, 20);
    numbered.CreateField("Name", ftString, 50);
    numbered.CreateDataSet();
    // 12 is stored first and would also come first as text, since "12" sorts before "2"; the
    // expected 2, 12 can come only from comparing numbers.
    numbered.AppendRecord({12, "a", "甲"});
    numbered.AppendRecord({2, "b", "乙"});
    auto d = std::unique_ptr<TPickDialog>(CreatePicker("TVQSingleSelectFrm"));
    d->request.source = &numbered;
    d->request.multiple = false;
    d->request.sortField = "ID";
    d->Prepare();
    EXPECT_EQ(d->CandidateIds(), (QStringList{"2", "12"})) << "by number, not by text";

    // The project query dialog lists its projects by their list number.
    TDataSet projects;
    projects.CreateField("ID", ftString, 20);
    projects.CreateField("Code", ftString, 20);
    projects.CreateField("Name", ftString, 50);
    projects.CreateField("ListNo", ftInteger);
    projects.CreateField("StopUseState", ftBoolean);
    projects.CreateDataSet();
    // The codes a and b would put P1 first, and so would the list numbers read as text, where "12"
    // comes before "3". P2 leads only when 3 and 12 are compared as numbers.
    projects.AppendRecord({"P1", "a", "甲", 12, true});
    projects.AppendRecord({"P2", "b", "乙", 3, true});
    // A copy, so the changes below do not touch the registered definition.
    PickDefinition project = *FindPickDefinition(u"TProjPlusDlgQuery");
    EXPECT_EQ(project.ownSortField, QStringLiteral("ListNo"));
    // Its order alone, without the tree and the parts that need an account set.
    project.name = QStringLiteral("TProjPlusDlgQuery_Order");
    project.tree.reset();
    project.build = nullptr;
    project.acceptRow = nullptr;
    // CreatePicker finds definitions by name, so the changed copy has to be registered, and under
    // a name of its own to stand beside the real one.
    RegisterPickDefinition(project);
    auto p = std::unique_ptr<TPickDialog>(CreatePicker("TProjPlusDlgQuery_Order"));
    p->request.source = &projects;
    p->request.multiple = false;
    p->Prepare();
    EXPECT_EQ(p->CandidateIds(), (QStringList{"P2", "P1"})) << "by list number, not by code";
}

// A title click sorts by that column alone; with Ctrl it joins the marked
// columns, and the rows stand sorted by every marked column in column order.
TEST_F(PickerTable, TitlesMarkedTogetherSortByEveryMarkedColumn)
{
    TDataSet rows;
    rows.CreateField("ID", ftString, 20);
    rows.CreateField("Code", ftString, 20);
    rows.CreateField("Name", ftString, 50);
    rows.CreateDataSet();
    // Two rows share a code and two share a name, so sorting by one column leaves a tie that a
    // second column can settle.
    rows.AppendRecord({"1", "a", "乙"});
    rows.AppendRecord({"2", "a", "甲"});
    rows.AppendRecord({"3", "b", "乙"});
    auto d = std::unique_ptr<TPickDialog>(CreatePicker("Tformdlgquery"));
    d->request.source = &rows;
    d->request.multiple = false;
    d->Prepare();
    auto* model = static_cast<PickRowsModel*>(d->findChild<QTableView*>("DBGridEh1")->model());
    // The definition decides where the columns stand, so they are looked up by field name; -1
    // means not found and stops the test below.
    int code = -1, name = -1;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->ColumnField(c) == u"Code") code = c;
        if (model->ColumnField(c) == u"Name") name = c;
    }
    ASSERT_TRUE(code >= 0 && name >= 0);
    // The last argument tells whether Ctrl was held. 乙 sorts before 甲, so 1 and 3 come ahead of 2,
    // and the two that tie stay in row order.
    model->SortByTitle(name, Qt::AscendingOrder, false);
    EXPECT_EQ(d->CandidateIds(), (QStringList{"1", "3", "2"}));
    // With Ctrl the name column stays marked. Code descending puts 3 (b) before the two rows with
    // a, and name ascending puts 1 (乙) before 2 (甲).
    model->SortByTitle(code, Qt::DescendingOrder, true);
    EXPECT_EQ(d->CandidateIds(), (QStringList{"3", "1", "2"})) << "by both marked columns";
    EXPECT_EQ(model->SortMarkers().size(), 2u);
    // The arrow is added to the end of the column's title, so the title text itself changes while
    // the column is marked.
    EXPECT_TRUE(model->headerData(code, Qt::Horizontal).toString().endsWith(QStringLiteral(" ▼")));
    EXPECT_TRUE(model->headerData(name, Qt::Horizontal).toString().endsWith(QStringLiteral(" ▲")));
    // Without Ctrl the earlier marks are dropped. Code ascending gives 1 and 2 with a, then 3 with
    // b.
    model->SortByTitle(code, Qt::AscendingOrder, false);
    EXPECT_EQ(d->CandidateIds(), (QStringList{"1", "2", "3"})) << "a plain click: that column alone";
    EXPECT_EQ(model->SortMarkers().size(), 1u);
}

// Follows one stored setting through a chain of dialogs. Each block depends on the mode the block
// before it left behind, so their order cannot be changed.
TEST_F(PickerTable, TheSearchModeIsKeptForTheUserAndByCodeTakesDigitsForAWholeNumberKey)
{
    // The user's settings of this program live in a folder of its own until it ends.
    static QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Has to happen before the first picker opens, or the mode would be read from and written to
    // another settings file.
    Settings::useFile(dir.filePath("Orvia.ini"));
    // Reads the settings at each call, so it shows what the last closed dialog wrote.
    const auto stored = [] { return Settings::instance().value(u"\\Software\\Karvo\\DefaultIndex\\", u"QueryIndex"); };
    auto data = numberedRows();
    // Every call is a new picker on the same rows, as when the user opens the form again.
    const auto open = [&data] {
        auto d = std::unique_ptr<TPickDialog>(CreatePicker("Tformdlgquery"));
        d->request.source = data.get();
        d->request.multiple = false;
        d->Prepare();
        return d;
    };
    {
        auto d = open();
        // -1 stands for no mode, and with it any text may be typed.
        EXPECT_EQ(d->SearchMode(), -1) << "nothing kept yet: no item checked";
        EXPECT_TRUE(d->FilterAccepts("ab"));
        d->reject();
        EXPECT_FALSE(stored().isValid()) << "an unchanged mode writes nothing";
    }
    {
        auto d = open();
        // Only mode 0, by code, restricts the typing: digits are taken and "1a" is refused. By
        // name, or with no mode, letters pass.
        struct Case {
            int mode;
            const char* typed;
            bool taken;
        } cases[] = {{0, "12", true}, {0, "1a", false}, {1, "甲", true}, {-1, "1a", true}};
        for (const Case& c : cases) {
            d->SetSearchMode(c.mode);
            EXPECT_EQ(d->FilterAccepts(QString::fromUtf8(c.typed)), c.taken) << c.mode << " " << c.typed;
        }
        // The loop ended on -1, so the mode to be kept is set again before closing.
        d->SetSearchMode(0);
        d->reject();
        EXPECT_EQ(stored().toInt(), 0);
    }
    auto d = open();
    EXPECT_EQ(d->SearchMode(), 0) << "the next picker starts with the user's mode";
    EXPECT_FALSE(d->FilterAccepts("x"));
    // Row 12 matches; row 1 has neither the number nor the code for it.
    d->SetFilterText("12");
    EXPECT_EQ(d->CandidateIds(), QStringList{"12"});

    // Takes the kept mode back, so the service dialog below starts with none and a change to 按名称
    // can be recognised.
    d->SetSearchMode(-1);
    d->reject();
    {
        // Entering the service dialog's filter edit chooses 按名称, but not while it is being shown.
        TLookupSelectRequest r;
        r.multiple = true;
        Built b = build(*FindPickDefinition(u"TServicePlusDlgQuery"), r);
        auto* edit = b.dialog->findChild<QLineEdit*>("Edit1");
        ASSERT_NE(edit, nullptr);
        // The focus event is sent by hand while the dialog is still hidden. This stands for the
        // focus Qt hands out during showing, which must not choose a mode.
        QFocusEvent early(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(edit, &early);
        EXPECT_EQ(b.dialog->SearchMode(), -1);
        b.dialog->show();
        QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(edit, &entered);
        // The same event after show counts as the user entering the edit, and mode 1 is chosen.
        EXPECT_EQ(b.dialog->SearchMode(), 1);
        // Leaves mode 0 behind, which the last picker of this test has to start with.
        b.dialog->SetSearchMode(0);
        b.dialog->reject();
    }

    // A text key takes any text by code.
    TLookupSelectRequest r;
    r.multiple = false;
    Built text = build(*FindPickDefinition(u"Tformdlgquery"), r);
    // By code is active here as well, but the fixture's ID is a text field, so the limit to digits
    // does not apply.
    EXPECT_EQ(text.dialog->SearchMode(), 0);
    EXPECT_TRUE(text.dialog->FilterAccepts("x"));
}

// Checks the move itself as a table of positions, then the same move as drag events on the chosen
// grid, where the source of the drag and the place of the drop also decide.
TEST_F(PickerTable, TheProcedureListIsReorderedByDraggingAChosenRow)
{
    const PickDefinition& definition = *FindPickDefinition(u"TWorkingPlusDlgQuery");
    ASSERT_TRUE(definition.reorderChosen);
    EXPECT_FALSE(FindPickDefinition(u"TVqSuitePlusDialog")->reorderChosen) << "the suite twin keeps its order";
    TLookupSelectRequest r;
    r.multiple = true;
    // All rows in use are chosen, so the positions 0 to 3 are filled.
    r.selectedIds = {"1", "12", "5", "7"};
    // The target is the position after the row has been taken out: moving 0 to 2 takes 1 from 1,
    // 12, 5, 7 and puts it behind 12 and 5, giving 12, 5, 1, 7. A move onto itself changes
    // nothing, and neither does a target past the end such as 9.
    struct Case {
        int from, to;
        QStringList order;
    } cases[] = {{0, 2, {"12", "5", "1", "7"}},
                 {3, 0, {"7", "1", "12", "5"}},
                 {1, 1, {"1", "12", "5", "7"}},
                 {2, 9, {"1", "12", "5", "7"}}};
    for (const Case& c : cases) {
        // A fresh dialog for each case, so the moves do not build on each other.
        Built b = build(definition, r);
        b.dialog->MoveChosen(c.from, c.to);
        EXPECT_EQ(b.dialog->ChosenIds(), c.order) << c.from << " -> " << c.to;
    }

    // The drag itself: a drop on the third row of the chosen grid, the first row current.
    Built b = build(definition, r);
    // The drop goes by pixel position, so the dialog needs a size, must be shown and must have its
    // events processed before the row rectangles mean anything.
    b.dialog->resize(700, 400);
    b.dialog->show();
    auto* grid = b.dialog->findChild<QTableView*>("SelGrid");
    ASSERT_NE(grid, nullptr);
    QCoreApplication::processEvents();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Made by the grid's own model, which is how the list recognises its own rows later. The
    // caller owns the object mimeData returns.
    std::unique_ptr<QMimeData> own(grid->model()->mimeData({grid->model()->index(0, 0)}));
    ASSERT_NE(own, nullptr);
    const QRect third = grid->visualRect(grid->model()->index(2, 0));
    const auto drop = [&](const QMimeData* data, QPoint at) {
        // A drop goes where the drag was last taken in.
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        // An item view takes drag events on its viewport, and the row rectangle is in the
        // viewport's coordinates too.
        QApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent e(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &e);
    };
    // The first row lands on the third place, the same result as moving 0 to 2 in the table above.
    drop(own.get(), third.center() + QPoint(2, 0));
    EXPECT_EQ(b.dialog->ChosenIds(), (QStringList{"12", "5", "1", "7"}));
    QMimeData foreign;
    foreign.setText("7");
    // Makes the first row current again, so a foreign drop taken by mistake would visibly move it.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    drop(&foreign, third.center());
    EXPECT_EQ(b.dialog->ChosenIds(), (QStringList{"12", "5", "1", "7"})) << "only the list's own rows are placed";
    // Two pixels above the bottom edge lies the empty part under the four rows, where there is no
    // row to drop on.
    drop(own.get(), QPoint(third.center().x(), grid->viewport()->height() - 2));
    EXPECT_EQ(b.dialog->ChosenIds(), (QStringList{"12", "5", "1", "7"})) << "below the rows nothing moves";
    ASSERT_TRUE(b.dialog->AcceptSelection());
    EXPECT_EQ(b.dialog->SelectedIds, (QStringList{"12", "5", "1", "7"})) << "OK takes the order shown";
}

// Looks at two filters that act differently: the tree decides which rows are candidates at all,
// while the text over the chosen list changes only what is shown there.
TEST_F(PickerTable, TheCallersTreeNarrowsByNodePathAndTheChosenListFiltersItsViewOnly)
{
    const PickDefinition& definition = *FindPickDefinition(u"TVQTreeMutiSelect");
    TLookupSelectRequest r;
    r.multiple = true;
    r.selectedIds = {"12", "5", "7"};
    Built b = build(definition, r);
    // The three chosen rows are missing here because they are chosen, not because a tree narrows
    // the list.
    EXPECT_EQ(b.dialog->CandidateIds(), (QStringList{"1", "112"})) << "no tree handed over: no narrowing";

    TDataSet tree;
    for (const char* f : {"NodeNo", "NodeName", "ParentNo", "NodePath"}) tree.CreateField(f, ftString, 50);
    tree.CreateDataSet();
    // The caller's tree has names and numbers of its own; what links it to the picker's rows is
    // the path. Node 112 is called 采购部 here, yet it stands for the row with the path "/1/112/".
    for (const auto& [no, name, parent, path] : {std::tuple{"-1", "全部", "", "/A1/"}, std::tuple{"1", "总部", "-1", "/1/"},
                                                 std::tuple{"112", "采购部", "1", "/1/112/"}, std::tuple{"3", "停用组", "-1", "/3/"}}) {
        tree.Append();
        tree.FieldByName("NodeNo").SetAsString(no);
        tree.FieldByName("NodeName").SetAsString(QString::fromUtf8(name));
        tree.FieldByName("ParentNo").SetAsString(parent);
        tree.FieldByName("NodePath").SetAsString(path);
        tree.Post();
    }
    b.dialog->SetTreeSource(&tree);
    // The chosen rows are cleared and the dialog prepared again, so that the candidates below
    // depend on the node alone.
    b.dialog->request.selectedIds.clear();
    b.dialog->Prepare();
    // "/1/" begins the paths of 1, 12, 112 and 5 but not "/7/"; "/1/112/" fits 112 alone. Node 3
    // fits just the stopped row, which stays hidden. The node -1 has the path "/A1/", which no row
    // begins with, and still stands for all rows.
    struct Case {
        const char* node;
        QStringList candidates;
    } cases[] = {{"-1", {"1", "12", "112", "5", "7"}}, {"1", {"1", "12", "112", "5"}}, {"112", {"112"}}, {"3", {}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(b.dialog->SetNarrowerNode(c.node)) << c.node;
        EXPECT_EQ(b.dialog->CandidateIds(), c.candidates) << "the rows whose path begins with the node's: " << c.node;
    }
    auto* candidates = b.dialog->findChild<QLabel*>("LabelUn");
    ASSERT_NE(candidates, nullptr);
    EXPECT_EQ(candidates->text(), QStringLiteral("待选：0"));

    // Back to all rows first, because the last case left nothing that could be added.
    ASSERT_TRUE(b.dialog->SetNarrowerNode("-1"));
    b.dialog->AddAll();
    EXPECT_EQ(candidates->text(), QStringLiteral("待选：0"));
    b.dialog->SetChosenFilterText("财务");
    auto* chosen = b.dialog->findChild<QTableView*>("SelGrid");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->model()->rowCount(), 1) << "only 财务部 is shown";
    // The title counts the rows shown, not the five that are chosen.
    EXPECT_EQ(b.dialog->findChild<QLabel*>("Label1")->text(), QStringLiteral("已选：1"));
    // The grid shows a single row here, so its position 0 is not the first chosen row. The move
    // must not disturb the order of the hidden ones.
    b.dialog->MoveChosen(0, 1);
    EXPECT_EQ(b.dialog->ChosenIds(), (QStringList{"1", "12", "112", "5", "7"})) << "hidden rows keep their places";
    ASSERT_TRUE(b.dialog->AcceptSelection());
    EXPECT_EQ(b.dialog->SelectedIds, (QStringList{"1", "12", "112", "5", "7"})) << "OK takes the hidden chosen rows too";
}

// One store serves several dialogs in turn. The first changes its grid, and later ones show that
// the changes belong to the operator who made them.
TEST_F(PickerTable, TheGridLayoutsAndRowHeightAreKeptPerOperator)
{
    const PickDefinition* definition = FindPickDefinition(u"TPrdDlgQuery");
    ASSERT_NE(definition, nullptr);
    ASSERT_TRUE(definition->gridSettings);
    TMemoryGridLayoutStore store;
    std::unique_ptr<TDataSet> data = fixtureData(*definition);
    const auto open = [&](const QString& user) {
        auto dialog = std::unique_ptr<TPickDialog>(CreatePicker(definition->name));
        // The store and operator are given before Prepare, so the kept layout is there when the
        // grid is built.
        dialog->SetLayoutStore(&store, user);
        dialog->request.source = data.get();
        dialog->request.multiple = true;
        dialog->Prepare();
        return dialog;
    };
    const auto shown = [](const TPickDialog& d) {
        const auto* grid = d.findChild<QTableView*>("DBGridEh1");
        const QHeaderView* header = grid->horizontalHeader();
        QStringList out;
        // Goes by visual position and maps it to the model's column, because moved columns keep
        // their logical index; hidden ones are left out.
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (!header->isSectionHidden(c)) out << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        return out;
    };

    auto d = open("E7");
    const QStringList designed = shown(*d);
    // With three columns the name can be hidden and the last one moved to the front, and the
    // result still differs from the design.
    ASSERT_GE(designed.size(), 3);
    EXPECT_NE(d->findChild<QWidget*>("actViewCol"), nullptr);
    EXPECT_NE(d->findChild<QWidget*>("ActSetRowHeight"), nullptr);

    {
        RecordingMessagePresenter answers;
        ScopedMessagePresenter scope(&answers);
        // The callback takes the place of the modal loop: it gets the finished chooser, presses
        // its controls and returns the result the user would have caused.
        EXPECT_FALSE(d->ChooseColumns([](QDialog& chooser) {
            auto* list = chooser.findChild<QListWidget*>("lbColumns");
            for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
            chooser.findChild<QPushButton*>("btnOK")->click();
            return chooser.result();
        }));
        ASSERT_EQ(answers.requests.size(), 1);
        EXPECT_EQ(answers.requests[0].text, QStringLiteral("至少有一个显示字段"));
    }
    EXPECT_EQ(shown(*d), designed) << "a refused choice changes nothing";
    // Nothing may be written for a choice that was refused.
    EXPECT_EQ(store.saveCount, 0);

    // The last column first, the name hidden.
    EXPECT_TRUE(d->ChooseColumns([](QDialog& chooser) {
        EXPECT_EQ(chooser.findChild<QCheckBox*>("UseGroupBox"), nullptr) << "no group fields, no group box";
        auto* list = chooser.findChild<QListWidget*>("lbColumns");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == QStringLiteral("名称")) list->item(i)->setCheckState(Qt::Unchecked);
        // The up button moves the current line by one place, so count minus one presses carry the
        // last line to the top.
        list->setCurrentRow(list->count() - 1);
        for (int i = 1; i < list->count(); ++i) chooser.findChild<QPushButton*>("btnUp")->click();
        chooser.findChild<QPushButton*>("btnOK")->click();
        return chooser.result();
    }));
    // The same steps on the list of titles: of A, 名称, C the name is removed, then C is taken from
    // the end and put in front, leaving C, A.
    QStringList expected = designed;
    expected.removeAll(QStringLiteral("名称"));
    expected.prepend(expected.takeLast());
    EXPECT_EQ(shown(*d), expected);
    EXPECT_EQ(store.saveCount, 1) << "kept at once";

    EXPECT_TRUE(d->ChooseRowHeight([](TForm& dialog) {
        dialog.findChild<QComboBox*>("cbxRowHeight")->setCurrentIndex(2);
        dialog.findChild<QPushButton*>("btnOK")->click();
        return dialog.ModalResult();
    }));
    // The third entry of the box is the height expected here, in pixels, and it takes effect on
    // the open grid.
    EXPECT_EQ(d->findChild<QTableView*>("DBGridEh1")->verticalHeader()->defaultSectionSize(), 48);
    // Closing with Rejected does not undo the layout or the height; the next dialog of E7 starts
    // with both.
    d->done(QDialog::Rejected);

    auto again = open("E7");
    EXPECT_EQ(shown(*again), expected) << "the operator's layout";
    EXPECT_EQ(again->findChild<QTableView*>("DBGridEh1")->verticalHeader()->defaultSectionSize(), 48);
    auto other = open("E8");
    EXPECT_EQ(shown(*other), designed) << "another operator's grid keeps its design";
}

// The lookup edit's selection forms refresh and append by the speed buttons of
// their bar, each as the form and the caller say; the push buttons stay hidden.
TEST_F(PickerTable, TheLookupEditsFormsOfferRefreshAndAppendByTheirSpeedButtons)
{
    TCodeTableDispatch dispatch;
    // Fills in a plain new widget for whatever code it is asked to make a form for.
    dispatch.OnCreateCodeNewForm = [](const QString&, QWidget*& form) { form = new QWidget; };
    // Append follows canAppend in each case. Refresh depends on the form: the single choice keeps
    // it hidden even when allowed, the tree shows it even when not, and the two-list form does as
    // the caller says.
    const struct {
        const char* picker;
        bool multiple, canRefresh, canAppend;
        bool refreshShown, appendShown;
        const char* label;
    } cases[] = {
        {"TVQSingleSelectFrm", false, true, true, false, true, "过滤："},
        {"TVQSingleSelectFrm", false, true, false, false, false, "过滤："},
        {"TVQTreeSelectFrm", false, false, true, true, true, nullptr},
        {"TVQTreeSelectFrm", true, true, false, true, false, nullptr},
        {"TVQMutiSelectFrm", true, true, true, true, true, "过滤："},
        {"TVQMutiSelectFrm", true, false, false, false, false, "过滤："},
        {"TVQEmpSelectFrm", true, true, true, true, true, "过滤:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker) + (c.multiple ? " multiple" : " single") + (c.canRefresh ? " refresh" : "")
                     + (c.canAppend ? " append" : ""));
        const PickDefinition& definition = *FindPickDefinition(QString::fromLatin1(c.picker));
        auto data = fixtureData(definition);
        std::unique_ptr<TPickDialog> d(CreatePicker(definition.name));
        // Dispatch, source and flags are set before Prepare, which decides on the buttons from
        // them.
        d->SetCodeTableDispatch(&dispatch);
        d->request.source = data.get();
        d->request.dispatchCode = "TEST_CODE";
        d->request.multiple = c.multiple;
        d->request.canRefresh = c.canRefresh;
        d->request.canAppend = c.canAppend;
        d->Prepare();
        auto* refresh = d->findChild<QToolButton*>("SpeedButton1");
        auto* append = d->findChild<QToolButton*>("Vq_2_SetCataButton");
        ASSERT_NE(refresh, nullptr);
        ASSERT_NE(append, nullptr);
        // The dialog is not shown in this test, so the button's own hidden flag is what can be
        // compared.
        EXPECT_EQ(!refresh->isHidden(), c.refreshShown);
        EXPECT_EQ(refresh->toolTip(), QStringLiteral("刷新员工"));
        EXPECT_EQ(!append->isHidden(), c.appendShown);
        EXPECT_EQ(append->toolTip(), QStringLiteral("新增"));
        for (const char* hidden : {"btnRefresh", "btnAppend"}) EXPECT_TRUE(d->findChild<QPushButton*>(hidden)->isHidden());
        auto* label = d->findChild<QLabel*>("Label2");
        // The employee form's label ends in a plain colon and the others' in a full-width one, so
        // the texts are compared exactly. A null label means that the form must not have one.
        if (c.label) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QString::fromUtf8(c.label));
        } else {
            EXPECT_EQ(label, nullptr) << "a tree has no filter";
        }
    }
}

// The tree of check boxes ticks the chosen leaves, keeps the user's ticks over
// a refresh and answers the ticked leaves in tree order; the plain tree closes
// with nothing chosen when no node is selected.
TEST_F(PickerTable, TheTreeTicksTheChosenLeavesAndKeepsTheTicks)
{
    const PickDefinition& definition = *FindPickDefinition(u"TVQTreeSelectFrm");
    TLookupSelectRequest r;
    r.multiple = true;
    // 5 and 7 are leaves in use and get ticked; no node has the ID 404, so it must be missing from
    // the answer.
    r.selectedIds = {"5", "7", "404"};
    Built b = build(definition, r);
    auto* tree = b.dialog->findChild<QTreeView*>("dxDBTreeView1");
    ASSERT_NE(tree, nullptr);
    auto* model = static_cast<QStandardItemModel*>(tree->model());
    // Looks the item up by its text each time instead of keeping pointers, since a refresh may
    // replace the items.
    const auto item = [model](const char* text) { return itemOfText(model, text); };
    ASSERT_TRUE(item("采购一组") && item("财务部") && item("Ab'%_x") && item("采购部"));
    EXPECT_EQ(item("采购一组")->checkState(), Qt::Checked);
    EXPECT_EQ(item("财务部")->checkState(), Qt::Checked);
    EXPECT_EQ(item("Ab'%_x")->checkState(), Qt::Unchecked);
    EXPECT_FALSE(item("采购部")->isCheckable()) << "a parent takes no tick";
    // Changes the ticks by hand in both directions, so that a refresh which went back to the
    // caller's selectedIds would be noticed.
    item("财务部")->setCheckState(Qt::Unchecked);
    item("Ab'%_x")->setCheckState(Qt::Checked);
    b.dialog->RefreshData();
    ASSERT_TRUE(item("Ab'%_x"));
    EXPECT_EQ(item("Ab'%_x")->checkState(), Qt::Checked) << "the ticks outlive the refresh";
    ASSERT_TRUE(b.dialog->AcceptSelection());
    // 5 was ticked from the start, 7 was unticked and 112 added. The answer follows the tree,
    // where 5 under 12 comes before 112.
    EXPECT_EQ(b.dialog->SelectedIds, (QStringList{"5", "112"}));

    TLookupSelectRequest one;
    one.multiple = false;
    Built plain = build(definition, one);
    // With no node selected the single-choice tree still closes as accepted, with an empty list;
    // this is how the user clears a value.
    ASSERT_TRUE(plain.dialog->AcceptSelection());
    EXPECT_EQ(plain.dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(plain.dialog->SelectedIds.isEmpty());
    one.selectedIds = {"112"};
    Built placed = build(definition, one);
    EXPECT_EQ(placed.dialog->CurrentId(), QStringLiteral("112")) << "the caller's value is selected";
}

// The equipment system numbers are found by their number alone, under their own columns.
TEST_F(PickerTable, TheSystemNumberPickerFindsByTheNumber)
{
    TLookupSelectRequest r;
    r.multiple = true;
    Built b = build(*FindPickDefinition(u"TVQBankrollSysNoPlusForm"), r);
    EXPECT_EQ(b.dialog->findChild<QLabel*>("Label2")->text(), QStringLiteral("设备系统号:"));
    const QAbstractItemModel* grid = b.dialog->findChild<QTableView*>("DBGridEh1")->model();
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"设备系统号", "设备编号", "配置信息"}));
    b.dialog->SetFilterText("采购");
    EXPECT_TRUE(b.dialog->CandidateIds().isEmpty()) << "not by name";
    // Among the IDs 112 alone holds 11. The codes 0112 and 011205 hold it too, yet rows 12 and 5
    // must stay out.
    b.dialog->SetFilterText("11");
    EXPECT_EQ(b.dialog->CandidateIds(), QStringList{"112"});
}

// The income kinds' tax boxes exclude each other and narrow both lists; a
// chosen kind they hide stays chosen, and OK takes it.
TEST_F(PickerTable, TheIncomeKindTaxBoxesNarrowBothListsAndKeepTheChosen)
{
    TDataSet kinds;
    for (const char* f : {"ID", "Code", "Name", "IfRatepaying"}) kinds.CreateField(f, ftString, 20);
    kinds.CreateDataSet();
    // K1 and K3 are taxed and K2 is not. K1 and K2 are chosen below, which leaves K3 as the single
    // candidate.
    for (const auto& [id, name, taxed] : {std::tuple{"K1", "销售收入", "1"}, std::tuple{"K2", "免税收入", "0"},
                                          std::tuple{"K3", "服务收入", "1"}})
        kinds.AppendRecord({id, id, name, taxed});
    std::unique_ptr<TPickDialog> d(CreatePicker("TVqTAC051MutiSelDlg"));
    d->request.source = &kinds;
    d->request.multiple = true;
    d->request.selectedIds = {"K1", "K2"};
    d->Prepare();
    auto* taxed = d->findChild<QCheckBox*>("CheckTaxed");
    auto* untaxed = d->findChild<QCheckBox*>("CheckUntaxed");
    ASSERT_TRUE(taxed && untaxed);
    // Counts the rows on the grid; ChosenIds answers for the whole list, hidden rows included.
    const auto shownChosen = [&d] {
        const QAbstractItemModel* m = d->findChild<QTableView*>("SelGrid")->model();
        return m->rowCount();
    };
    taxed->click();
    EXPECT_EQ(d->CandidateIds(), QStringList{"K3"});
    EXPECT_EQ(shownChosen(), 1) << "the untaxed chosen kind is hidden";
    EXPECT_EQ(d->ChosenIds(), (QStringList{"K1", "K2"})) << "but stays chosen";
    EXPECT_EQ(d->findChild<QLabel*>("Label1")->text(), QStringLiteral("已选"));
    // Ticking one box unticks the other. K3 is taxed, so no candidate is left, and of the chosen
    // kinds K2 is now the one shown.
    untaxed->click();
    EXPECT_FALSE(taxed->isChecked());
    EXPECT_TRUE(d->CandidateIds().isEmpty());
    EXPECT_EQ(shownChosen(), 1);
    untaxed->click();
    EXPECT_EQ(shownChosen(), 2) << "both unticked: all again";
    // Filters again before OK, so K2 is hidden at the moment it has to be taken.
    taxed->click();
    ASSERT_TRUE(d->AcceptSelection());
    EXPECT_EQ(d->SelectedIds, (QStringList{"K1", "K2"}));
}

// The employee multiple choice lists name, code and job number, and its
// chosen title reads "已选" while nothing is chosen.
TEST_F(PickerTable, TheEmployeeMultipleChoiceShowsTheJobNumberAndTheChosenCount)
{
    TLookupSelectRequest r;
    r.multiple = true;
    Built b = build(*FindPickDefinition(u"TVQEmpMutiSelect"), r);
    const QAbstractItemModel* grid = b.dialog->findChild<QTableView*>("DBGridEh1")->model();
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c) titles << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"姓名", "助记码", "工号"}));
    auto* count = b.dialog->findChild<QLabel*>("Label1");
    EXPECT_EQ(count->text(), QStringLiteral("已选"));
    // Row 7 has to be current first, since AddCurrent moves the current candidate.
    ASSERT_TRUE(b.dialog->SetCurrentId("7"));
    b.dialog->AddCurrent();
    EXPECT_EQ(count->text(), QStringLiteral("已选:1"));
}

// The distinct values of a field: a blank value is "空值" once, values that
// differ only in case are the first met, and typed text keeps its case.
TEST_F(PickerTable, DistinctValuesFoldBlanksAndCaseAndMatchTypedTextInItsCase)
{
    TDataSet rows;
    // The source has a single field and no ID: each distinct value serves as the ID of its own
    // line.
    rows.CreateField("Brand", ftString, 20);
    rows.CreateDataSet();
    // AB is met first and stands for ab and Ab; the space and the empty text become one 空值. The
    // comma in "x,y" must not split the value in two.
    for (const char* v : {"AB", "ab", " ", "", "x,y", "Ab", "cd"}) rows.AppendRecord({v});
    std::unique_ptr<TPickDialog> d(CreatePicker("TVQMutiFilterSelect"));
    d->request.source = &rows;
    d->request.multiple = true;
    d->request.displayFields = {"Brand"};
    d->request.selectedIds = {"cd", "zz"};
    d->Prepare();
    EXPECT_EQ(d->ChosenIds(), QStringList{"cd"}) << "a value not offered is not chosen";
    // In the order first met, without cd, which is already chosen.
    EXPECT_EQ(d->CandidateIds(), (QStringList{"AB", "空值", "x,y"}));
    EXPECT_EQ(d->findChild<QLabel*>("Label1")->text(), QStringLiteral("已选：1"));
    d->SetFilterText("ab");
    EXPECT_TRUE(d->CandidateIds().isEmpty()) << "ab does not match AB";
    d->SetFilterText("A");
    EXPECT_EQ(d->CandidateIds(), QStringList{"AB"});
    // "x,y" does not match the A typed above, so the filter is cleared before the value is made
    // current.
    d->SetFilterText("");
    ASSERT_TRUE(d->SetCurrentId("x,y"));
    d->AddCurrent();
    ASSERT_TRUE(d->AcceptSelection());
    EXPECT_EQ(d->SelectedIds, (QStringList{"cd", "x,y"}));
}

// With the caller's UseDisplayText the values are the field's display texts,
// else its plain texts; both fold the same way.
TEST_F(PickerTable, DistinctValuesAreTheDisplayTextsWhenTheCallerSaysSo)
{
    TDataSet rows;
    rows.CreateField("State", ftInteger);
    rows.CreateDataSet();
    for (int v : {1, 2, 1, 3}) rows.AppendRecord({v});
    // Gives a display text for 1 and 2 and an empty one for any other number; the plain text stays
    // the number itself.
    auto shown = rows.FieldByName("State").OnGetText.connect([](TField& f, QString& text, bool display) {
        if (display) text = f.AsInteger() == 1 ? QStringLiteral("已审核") : f.AsInteger() == 2 ? QStringLiteral("未审核") : QString();
        else text = f.AsString();
    });
    // Both runs read the rows 1, 2, 1, 3. The plain texts give three values with 1 taken once; as
    // display texts the 3 is empty and so becomes 空值.
    const struct {
        bool useDisplayText;
        QStringList values;
    } cases[] = {{false, {"1", "2", "3"}}, {true, {"已审核", "未审核", "空值"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.useDisplayText);
        std::unique_ptr<TPickDialog> d(CreatePicker("TVQMutiFilterSelect"));
        // Has to be in the context before Prepare, which collects the values.
        d->Context.insert("UseDisplayText", c.useDisplayText);
        d->request.source = &rows;
        d->request.multiple = true;
        d->request.displayFields = {"State"};
        d->Prepare();
        EXPECT_EQ(d->CandidateIds(), c.values);
        d->AddAll();
        ASSERT_TRUE(d->AcceptSelection());
        // What OK returns is the text that was listed, not the number behind it.
        EXPECT_EQ(d->SelectedIds, c.values);
    }
}
