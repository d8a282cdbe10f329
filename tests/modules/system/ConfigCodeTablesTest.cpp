// The configuration's code tables over a real account set: invoice types,
// importance degrees and operation types numbered by their own sequences,
// their required and unique fields refused before anything is written, typed
// conditions matched as themselves, and operation types kept per bill kind;
// the change log of one kind of item with the names each change gave; the
// operation log searched by day and paged in ID order.
#include "tests/forms/FormsFixture.h"
#include "tests/drivers/BackendFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "modules/system/config/TTAF314Form.h"
#include "modules/system/config/TTAS022Form.h"
#include "modules/system/config/TTAS030_02Form.h"
#include "modules/system/config/TTAS060Form.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "modules/system/config/TvqViewHistoryForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// The helpers below hold the order of calls a form needs, so the tests can speak in typed fields
// and shown messages. The bases supply the data module dm, the direct SQL and the message boxes:
// replies go into boxes.answers before the call that asks, and the texts shown are read from
// boxes.requests afterwards.
class ConfigCodeTablesTest : public ProgramPath<FormsTest> {
protected:
    // Builds a form ready for typing. The data module is handed over before Initialize and show.
    // The caller owns the form, and as a local of the test body it is gone before the fixture
    // tears the data module down.
    template <class Form>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return form;
    }
    // Walks the dataset to its end, so the cursor no longer stands where the caller left it: a
    // test that needs a certain row afterwards locates it again. Values are trimmed, so a blank
    // value reads as an empty string.
    static QStringList column(TDataSet& ds, const char* field)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    }
    // Switches to editing from browse state alone. After actAppend the dataset already holds a new
    // record, and that record must be the one filled in.
    static void type(TvqBaseInputForm& form, const char* field, const Variant& value)
    {
        if (form.datasetMaster.State() == dsBrowse) form.datasetMaster.Edit();
        form.datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value);
    }
    // Appends a record of the typed fields and posts it; the message of a refusal, empty when saved.
    QString append(TvqBaseInputForm& form, std::initializer_list<std::pair<const char*, Variant>> fields)
    {
        // The append must succeed before fields are typed; otherwise type() would find browse
        // state and edit an existing row instead.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : fields) type(form, f, v);
        // Clears what earlier steps asked, so that the last request after the post can come from
        // this record alone.
        boxes.requests.clear();
        // Execute is expected to return true for a refused record as well, so it does not tell the
        // outcome; the form's state in the next line does.
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        if (form.GetFormState() == FormStates::Browse) return {};
        // A refusal without a message box gets a text of its own. As an empty string it would look
        // just like a saved record to the caller.
        const QString message = boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
        // A refused record is still open in the form. It is cancelled with the answer ready for a
        // question, and the form must be back in browse state or the next append would start
        // inside this one.
        boxes.answers = {IDOK};
        form.Action(QStringLiteral("actCancel"))->Execute();
        EXPECT_EQ(form.GetFormState(), FormStates::Browse);
        return message;
    }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
};

// Saves three invoice types through the form, two of them under one name, and then checks the
// refused blank name, the stored state and numbers, the search fields and the delete.
TEST_P(ConfigCodeTablesTest, InvoiceTypesAreNumberedStartInUseNeedANameAndAreFoundByTypedTextAsItself)
{
    auto form = make<TTAS022Form>();
    form->ShowAll();
    EXPECT_EQ(append(*form, {{"InvTypeName", QStringLiteral("增值税专用发票")}}), QString());
    EXPECT_EQ(append(*form, {{"InvTypeName", QStringLiteral("普通发票 50%")}}), QString());
    EXPECT_EQ(append(*form, {{"InvTypeName", QStringLiteral("普通发票 50%")}}), QString()) << "two types may share a name";
    // Two blanks count as not filled in, so the check looks at the trimmed value and not at its
    // length.
    EXPECT_EQ(append(*form, {{"InvTypeName", QStringLiteral("  ")}}), failed(QStringLiteral("\"发票类型名称\" 没有填写！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS022")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS022 WHERE StopUseState = 1")), 3) << "new types are in use";
    const QStringList numbers = column(form->datasetResult, "InvTypeNo");
    EXPECT_EQ(numbers.size(), 3);
    // A set drops duplicates, so it keeps three entries only if the three numbers differ.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 3) << "each its own number";
    // column() trims, so a number made of blanks would show up here as the empty string.
    EXPECT_FALSE(numbers.contains(QString()));

    // Typed text is matched as itself: "%" and a quote are no wildcards or syntax.
    const struct {
        // Typed number, typed name and the rows expected. "50%" is part of the name saved twice,
        // hence 2, while "0%'" is part of none. The last case would find all 3 rows if its quote
        // could end the SQL text; taken as a plain number it finds none.
        const char* code;
        const char* name;
        int rows;
    } cases[] = {{"", "", 3}, {"", "50%", 2}, {"", "0%'", 0}, {"", "专用", 1}, {"x' OR '1'='1", "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields are set in each turn, also to empty, so that no text of the case before
        // narrows the next one.
        form->QInvTypeNo->setText(QString::fromUtf8(c.code));
        form->QInvTypeName->setText(QString::fromUtf8(c.name));
        form->btnQuery->click();
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rows);
    }
    form->QInvTypeName->clear();
    // With the name cleared, one whole number must find exactly its own row, even though two of
    // the types share a name.
    form->QInvTypeNo->setText(numbers.first());
    form->btnQuery->click();
    EXPECT_EQ(column(form->datasetResult, "InvTypeNo"), QStringList{numbers.first()});

    // The name is asked for on a delete too: a type whose name was emptied behind the form stays.
    direct(QStringLiteral("UPDATE TAS022 SET InvTypeName = '' WHERE InvTypeNo = '%1'").arg(numbers.first()));
    // The name was changed by SQL, so the form has to query again, without the number filter,
    // before its row shows the emptied name.
    form->QInvTypeNo->clear();
    form->Query();
    // Stops the test if the row is not found; the delete would otherwise act on whichever row is
    // current.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("InvTypeNo"), Variant(numbers.first())));
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS022")), 3);
    // Reading the last entry of an empty list is not allowed in Qt, so the test ends here if no
    // box was shown.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, failed(QStringLiteral("\"发票类型名称\" 没有填写！")));
}

// Each refused record breaks one rule and keeps the others, so the message shows which check
// answered. Unlike the invoice types, a degree without a name can still be deleted.
TEST_P(ConfigCodeTablesTest, ImportanceDegreesKeepNameAndDisplayOrderUniqueAndAreDeletedWithoutChecks)
{
    // Starts from an empty table, so the counts of 2 and 1 below hold whatever degrees the account
    // set was created with.
    direct(QStringLiteral("DELETE FROM TAF314"));
    auto form = make<TTAF314Form>();
    form->ShowAll();
    EXPECT_EQ(append(*form, {{"ImportDegreeName", QStringLiteral("紧急")}, {"ListSn", 1}}), QString());
    EXPECT_EQ(append(*form, {{"ImportDegreeName", QStringLiteral("一般")}, {"ListSn", 2}}), QString());
    // The order 3 is free, so the repeated name is the sole reason for the refusal. The next
    // record turns this round: a new name with the order 2 already taken.
    EXPECT_EQ(append(*form, {{"ImportDegreeName", QStringLiteral("紧急")}, {"ListSn", 3}}), failed(QStringLiteral("重要程度名称字段值不允许重复！")));
    EXPECT_EQ(append(*form, {{"ImportDegreeName", QStringLiteral("缓办")}, {"ListSn", 2}}), failed(QStringLiteral("显示序号字段值不允许重复！")));
    // The name is not typed at all and the order 4 is free, which leaves the missing name as the
    // reason.
    EXPECT_EQ(append(*form, {{"ListSn", 4}}), failed(QStringLiteral("\"重要程度名称\" 没有填写！")));
    EXPECT_EQ(column(form->datasetResult, "ImportDegreeName"), (QStringList{QStringLiteral("紧急"), QStringLiteral("一般")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF314")), 2);

    // Editing a degree may keep its own name and order.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ImportDegreeName"), Variant(QStringLiteral("一般"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // The form is already editing, so type() just sets the value. ListSn stays 2, and the
    // uniqueness check must not count the edited row as its own duplicate.
    type(*form, "ImportDegreeName", QStringLiteral("一般事项"));
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF314 WHERE ImportDegreeName = '一般事项' AND ListSn = 2")), 1);

    // A degree whose name was emptied behind the form is deleted all the same.
    direct(QStringLiteral("UPDATE TAF314 SET ImportDegreeName = '' WHERE ListSn = 1"));
    // Reads the rows again after the direct update, so the delete below acts on a row whose name
    // is empty in the form too.
    form->Query();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ListSn"), Variant(1)));
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->Action(QStringLiteral("actDelete"))->Execute());
    // One of the two degrees is left. The text of the last box is added only when the expectation
    // fails.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF314")), 1) << boxes.requests.last().text.toStdString();

    // The typed text is just the end of the remaining name, so the search matches a part of it.
    form->QImportDegreeName->setText(QStringLiteral("事项"));
    form->btnQuery->click();
    EXPECT_EQ(column(form->datasetResult, "ImportDegreeName"), QStringList{QStringLiteral("一般事项")});
}

// The bill kind reaches a type in two ways: set on the form with SetBillKind, or, when the form is
// opened without one, taken from the last kind kept in the data module.
TEST_P(ConfigCodeTablesTest, OperationTypesBelongToTheirBillKindAndNeedNameAndCode)
{
    // The type of TK1 is stopped and the one of TK2 is in use. A list that shows 900 and not 901
    // therefore follows the kind and not the state.
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeName, OperationTypeCode, BlKindNo, StopUseState) "
                          "VALUES ('900', '旧退货', 'JTH', 'TK1', 0), ('901', '别的', 'BD', 'TK2', 1)"));
    auto form = make<TTAS030_02Form>();
    // The kind is set before the query, which then reads the types of TK1 alone.
    form->SetBillKind(QStringLiteral("TK1"));
    form->Query();
    EXPECT_EQ(column(form->datasetResult, "OperationTypeNo"), QStringList{QStringLiteral("900")}) << "only the kind's types";
    EXPECT_EQ(append(*form, {{"OperationTypeName", QStringLiteral("直运")}, {"OperationTypeCode", QStringLiteral("ZY")}}), QString());
    // The name is given and the code is missing, so the message has to name the code field.
    EXPECT_EQ(append(*form, {{"OperationTypeName", QStringLiteral("寄售")}}), failed(QStringLiteral("\"助记码\" 没有填写！")));
    // Only name and code were typed. The bill kind, the state in use and the number must have been
    // filled in by the form or the save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF080 WHERE BlKindNo = 'TK1' AND OperationTypeName = '直运' "
                                   "AND StopUseState = 1 AND OperationTypeNo <> ''")),
              1);
    // Two seeded types and the saved one make 3, so the refused record left no row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF080 WHERE BlKindNo IN ('TK1', 'TK2')")), 3);
    // 显示停用 with the kind: the kind's stopped types only.
    form->findChild<QRadioButton*>(QStringLiteral("ShowStop"))->click();
    // TK1 now has the new type in use beside the stopped 900; the choice leaves the stopped one.
    EXPECT_EQ(column(form->datasetResult, "OperationTypeNo"), QStringList{QStringLiteral("900")});

    // Opened by its code, a new type takes the kind of the bill form shown last.
    dm->SetLastBillKindNo(QStringLiteral("TK2"));
    // SetBillKind is not called on this form, so the TK2 stored with its record can only come from
    // the data module.
    auto byCode = make<TTAS030_02Form>();
    EXPECT_EQ(append(*byCode, {{"OperationTypeName", QStringLiteral("代销")}, {"OperationTypeCode", QStringLiteral("DX")}}), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF080 WHERE BlKindNo = 'TK2' AND OperationTypeName = '代销'")), 1);
}

// Reads the rows of kind 5 from the change log with the name that followed each one, then narrows
// them by old name, operator and day.
TEST_P(ConfigCodeTablesTest, TheChangeLogShowsTheKindsChangesInOrderWithTheNameEachGaveNarrowedOnTheScreen)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm) VALUES ('E1', '张三'), ('E2', '李四'), ('E3', '王五')"));
    // A2 is written before A1 to show that the list is sorted by item. The row of kind 7 has the
    // same number A1 and must stay out, and one change falls exactly on midnight to try the upper
    // day limit.
    direct(QStringLiteral("INSERT INTO TAS061 (NoType, No, PrimaryName, HandlerNo, HandleTime) VALUES "
                          "('5', 'A2', '工商银行', 'E1', '2006-03-24 09:00:00'), "
                          "('5', 'A1', '农业银行', 'E2', '2006-03-25 10:00:00'), "
                          "('5', 'A1', '农行城东支行', 'E3', '2006-03-26 00:00:00'), "
                          "('7', 'A1', '6222', 'E1', '2006-03-25 11:00:00')"));
    TvqViewHistoryForm w;
    w.setDataModule(dm.get());
    // The kind comes first, then the captions for the old and the new name, which are read back
    // below from the label and the grid field, and then the fields to show. It is set before the
    // window is shown.
    w.SetQueryParams(QStringLiteral("5"), QStringLiteral("原开户银行"), QStringLiteral("开户银行"),
                     QStringLiteral("NoType,No,CAUnitNm,PrimaryName,PrdWithinNm,HandlerNo,EmpNm,HandleTime"), QString());
    w.ShowAsWindow();
    // The kind's rows by item and time, each with the name the next change replaced.
    const auto shown = [&] {
        QStringList out;
        // Gives each row as number:old name>new name/operator, so one string checks the order, the
        // pairing and the looked-up employee names together.
        for (w.Rows().First(); !w.Rows().Eof(); w.Rows().Next())
            out << w.Rows().FieldByName(QStringLiteral("No")).AsString() + u':' +
                       w.Rows().FieldByName(QStringLiteral("PrimaryName")).AsString() + u'>' +
                       w.Rows().FieldByName(QStringLiteral("PrdWithinNm")).AsString() + u'/' +
                       w.Rows().FieldByName(QStringLiteral("EmpNm")).AsString();
        return out.join(u',');
    };
    // The first A1 row shows the name of the second as its successor. The latest change of an item
    // has no later row, so nothing follows its ">".
    EXPECT_EQ(shown(), QStringLiteral("A1:农业银行>农行城东支行/李四,A1:农行城东支行>/王五,A2:工商银行>/张三"));
    EXPECT_EQ(w.labOldName->text(), QStringLiteral("原开户银行:"));
    EXPECT_EQ(w.Rows().FieldByName(QStringLiteral("PrdWithinNm")).DisplayLabel(), QStringLiteral("开户银行"));

    const struct {
        // Typed old name, chosen operators, first and last day, and the item numbers left. The
        // text "农行" finds one row, since "农业银行" does not contain those two characters side by
        // side. A null day leaves its box unticked.
        const char* oldName;
        const char* operators;
        const char* from;
        const char* to;
        const char* rows;
    } cases[] = {{"", "", nullptr, nullptr, "A1,A1,A2"},
                 {"农行", "", nullptr, nullptr, "A1"},
                 {"%", "", nullptr, nullptr, ""},
                 {"", "E1,E3", nullptr, nullptr, "A1,A2"}, // either of two operators
                 {"", "E2", nullptr, nullptr, "A1"},
                 {"", "", "2006-03-25", "2006-03-25", "A1"}, // the whole day, not the next midnight
                 {"", "", "2006-03-26", nullptr, "A1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // No query is started in this loop: the rows are read right after the controls are set, so
        // a change in a control must narrow the list by itself.
        w.QOldName->setText(QString::fromUtf8(c.oldName));
        w.QEmpNo->SetValues(QString::fromUtf8(c.operators));
        // The ticks are set for each case, which also takes away a day limit left over from the
        // case before.
        w.chkDtFrom->setChecked(c.from != nullptr);
        if (c.from) w.QDtFrom->setDate(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate));
        w.chkDtTo->setChecked(c.to != nullptr);
        if (c.to) w.QDtTo->setDate(QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate));
        QStringList rows;
        for (w.Rows().First(); !w.Rows().Eof(); w.Rows().Next()) rows << w.Rows().FieldByName(QStringLiteral("No")).AsString();
        EXPECT_EQ(rows.join(u','), QString::fromUtf8(c.rows));
    }
}

// Five entries, CR1 to CR5, lie around the limits of one day. The test searches that day in pages
// of two and then looks for typed signs that SQL patterns would treat as special.
TEST_P(ConfigCodeTablesTest, TheOperationLogIsSearchedByDayAndPagedInIdOrder)
{
    // Entries on three days, the middle day's at its first and last second.
    const char* times[] = {"2024-05-01 23:59:59", "2024-05-02 00:00:00", "2024-05-02 12:00:00",
                           "2024-05-02 23:59:59", "2024-05-03 00:00:00"};
    int n = 0;
    for (const char* t : times) {
        ++n;
        const DateTime when =
            DateTime::fromQDateTime(QDateTime::fromString(QString::fromLatin1(t), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The values are bound as parameters, so both backends get the same time. Only CR3 has the
        // note with "%_"; the others have "500ff", which "0%_" would also match if its signs were
        // wildcards.
        procedures::ProcSql(*db).execute(QStringLiteral("INSERT INTO TAS060 (LoginID, BlKindNo, BlNo, Operation, OperTime, Note) "
                                                        "VALUES (1, 'TBC001', ?, '新增', ?, ?)"),
                                         {QStringLiteral("CR%1").arg(n), when,
                                          n == 3 ? QStringLiteral("50%_off") : QStringLiteral("500ff")});
    }
    TTAS060Form form;
    form.setDataModule(dm.get());
    // Set before the first query, so the three entries of the day need a second page.
    form.PageSize = 2;
    form.chkDtFrom->setChecked(true);
    form.chkDtTo->setChecked(true);
    // The same day on both sides means the whole day: the entries at 00:00:00 and 23:59:59 belong
    // to it, those one second outside do not. That leaves CR2, CR3 and CR4.
    form.QDtFrom->setDate(QDate(2024, 5, 2));
    form.QDtTo->setDate(QDate(2024, 5, 2));
    form.Query();
    EXPECT_EQ(form.RowCount(), 3);
    auto page = [&] {
        QStringList out;
        for (form.Rows().First(); !form.Rows().Eof(); form.Rows().Next())
            out << form.Rows().FieldByName(QStringLiteral("BlNo")).AsString();
        return out.join(u',');
    };
    EXPECT_EQ(page(), QStringLiteral("CR2,CR3"));
    // page() has moved the cursor to the end, but all entries share the operation 新增, so the row
    // being read does not matter.
    EXPECT_EQ(form.Rows().FieldByName(QStringLiteral("HandleName")).AsString(), QStringLiteral("开始新增"));
    // The position counts from 0: with three rows, position 2 is the third one, and it stands
    // alone on its page.
    form.FetchAt(2);
    EXPECT_EQ(page(), QStringLiteral("CR4"));
    // Position 3 lies behind the last row. The form goes back to the last full page, which starts
    // at 3 - 2 = 1 and shows CR3 and CR4.
    form.FetchAt(form.RowCount());
    EXPECT_EQ(page(), QStringLiteral("CR3,CR4"));

    // Typed wildcards match themselves; a bill number alone decides.
    form.QMemo->setText(QStringLiteral("0%_"));
    form.Query();
    EXPECT_EQ(page(), QStringLiteral("CR3"));
    // CR5 lies outside the chosen day and its note lacks the typed memo, yet it is found: a bill
    // number sets the other conditions aside.
    form.QBlNo->setText(QStringLiteral("CR5"));
    form.Query();
    EXPECT_EQ(page(), QStringLiteral("CR5"));

    // A typed "[" is a character too, in the memo and in the bill number.
    direct(QStringLiteral("UPDATE TAS060 SET Note = '改[a]价', BlNo = 'CR[a]4' WHERE BlNo = 'CR4'"));
    // Without a number the day and the memo count again, and the renamed entry still lies inside
    // the day at 23:59:59.
    form.QBlNo->clear();
    form.QMemo->setText(QStringLiteral("[a]"));
    form.Query();
    EXPECT_EQ(page(), QStringLiteral("CR[a]4"));
    // The typed text is a part of the number, so bill numbers are matched by what they contain and
    // not just as a whole.
    form.QBlNo->setText(QStringLiteral("[a]"));
    form.Query();
    EXPECT_EQ(page(), QStringLiteral("CR[a]4"));
}

// Checks where the log's conditions come from: kinds from the object choice, logins by way of the
// employees, and the rows per page from the height of the grid.
TEST_P(ConfigCodeTablesTest, TheOperationLogTakesKindsFromTheObjectChoiceOperatorsFromTheEmployeesAndItsPageFromTheGrid)
{
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E71', 'E71', '赵一', 1), "
                          "('E72', 'E72', '钱二', 1), ('E73', 'E73', '孙三', 1)"));
    // The log stores a login while the condition names employees. These rows link the two, for
    // example login 71 to employee E71.
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (71, 'E71', 3), (72, 'E72', 3), (73, 'E73', 3)"));
    // (login, kind, number)
    const struct {
        int login;
        const char* kind;
        const char* blNo;
    } entries[] = {{71, "TBC001", "L1"}, {72, "TBC001", "L2"}, {73, "TBC001", "L3"}, {71, "TCA004", "L4"}, {72, "MMXG", "L5"}};
    for (const auto& e : entries)
        procedures::ProcSql(*db).execute(QStringLiteral("INSERT INTO TAS060 (LoginID, BlKindNo, BlNo, Operation, OperTime) "
                                                        "VALUES (?, ?, ?, '新增', ?)"),
                                         {e.login, QString::fromLatin1(e.kind), QString::fromLatin1(e.blNo),
                                          DateTime::fromQDateTime(QDateTime(QDate(2024, 5, 2), QTime(8, 0)))});
    TTAS060Form form;
    form.setDataModule(dm.get());
    // Larger than the five entries, so one page holds whatever a query finds.
    form.PageSize = 10;
    auto found = [&] {
        form.Query();
        QStringList out;
        for (form.Rows().First(); !form.Rows().Eof(); form.Rows().Next())
            out << form.Rows().FieldByName(QStringLiteral("BlNo")).AsString();
        // All entries have the same time and the order is not the subject here, so the numbers are
        // sorted before they are compared.
        out.sort();
        return out.join(u',');
    };
    // (kinds, employees, found)
    const struct {
        // E71 and E72 stand for logins 71 and 72 and so bring L1, L4 and L2, L5. In the last case
        // both conditions must hold: L4 also belongs to E71, but its kind is TCA004.
        QStringList kinds;
        const char* employees;
        const char* rows;
    } cases[] = {{{}, "", "L1,L2,L3,L4,L5"},
                 {{"TBC001", "MMXG"}, "", "L1,L2,L3,L5"},
                 {{}, "E71,E72", "L1,L2,L4,L5"},
                 {{}, "E73", "L3"},
                 {{"TBC001"}, "E71,E73", "L1,L3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kinds.join(u',').toStdString() << " / " << c.employees);
        form.SetBillKinds(c.kinds, c.kinds);
        form.QHandleManNo->SetValues(QString::fromLatin1(c.employees));
        EXPECT_EQ(found(), QString::fromLatin1(c.rows));
    }
    // The kinds' names are shown on one line.
    form.SetBillKinds({QStringLiteral("TBC001"), QStringLiteral("TCA004")}, {QStringLiteral("采购\n入库"), QStringLiteral("销售发票")});
    EXPECT_EQ(form.edtBlKindNo->text(), QStringLiteral("采购 入库 销售发票"));

    // The object choice opens over the objects with the kinds chosen so far.
    QStringList offeredChosen;
    // ChooseBillKinds blocks while its dialog is open, so the visit is queued beforehand and runs
    // inside the dialog's own event loop. If no such dialog opens, the list stays empty and the
    // check below fails.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TPickDialog*>(QApplication::activeModalWidget())) {
            offeredChosen = dialog->request.selectedIds;
            dialog->reject();
        }
    });
    form.ChooseBillKinds();
    EXPECT_EQ(offeredChosen, (QStringList{QStringLiteral("TBC001"), QStringLiteral("TCA004")}));
    EXPECT_EQ(form.BillKinds(), (QStringList{QStringLiteral("TBC001"), QStringLiteral("TCA004")})) << "a cancelled choice changes nothing";

    // The page is what the grid's height holds below its titles: a taller grid holds more rows.
    form.ShowAsWindow();
    // Lets the layout settle, so the page size is computed from the height the grid really has.
    QApplication::processEvents();
    EXPECT_GE(form.PageSize, 1);
    form.gridResult->setFixedHeight(200);
    form.ComputePageSize();
    // Kept for comparison: the grid then grows by 300 pixels, which must bring more than five
    // further rows.
    const int small = form.PageSize;
    EXPECT_EQ(form.ScrollBar->pageStep(), small);
    form.gridResult->setFixedHeight(500);
    form.ComputePageSize();
    EXPECT_GT(form.PageSize, small + 5);
    EXPECT_EQ(form.ScrollBar->pageStep(), form.PageSize);
}

} // namespace

// The tests take a parameter and run only through this instantiation.
ORVIA_BOTH_BACKENDS(ConfigCodeTablesTest);
