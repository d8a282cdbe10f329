// The information fields of units: the input panel's layout in one or two
// columns, values written as typed (a cleared edit keeps '', a cleared date
// no value) inside the host's save, which a failing write fails, and query
// terms that match typed text literally.
#include "tests/modules/customers/CustomersFixture.h"

#include "framework/forms/TvqBaseCustDialog.h"
#include "modules/customers/information/TTAF071_MessageForm.h"
#include "platform/ui/Action.h"

#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/information/TTDH001Form.h"
#include "modules/customers/CustomersModule.h"
#include "framework/registry/BillClassRegistry.h"
#include <QComboBox>
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/customers/units/TTAF071ExForm.h"
#include "modules/customers/units/TTAF071_Rule.h"

#include "framework/data/bills/BillSql.h"

#include <QDateEdit>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Layout is static and needs no database, so this is a plain test that runs once and not per
// backend.
TEST(InformationLayout, FieldsFillOneColumnOrTwoUnderTheHeightLimit)
{
    const auto fields = [](int n) {
        std::vector<TControlMessage> out;
        out.resize(size_t(n));
        // The widths repeat as 40, 50, 60, so any column of three or more fields has a widest
        // caption of 60.
        for (int i = 0; i < n; ++i) out[size_t(i)].CaptionWidth = 40 + (i % 3) * 10;
        return out;
    };
    // Rows of 25 + 5: 7 fields (220 high) stay in one column; 20 (610, not half a column
    // over the limit 460) split at the half, 305; 30 (910) fill the limit first.
    const struct {
        // A first index of -1 means no second column, and the left edge is then not compared.
        // Field i would start at 10 + 30i: of 20 fields, field 10 would start at 310, past the
        // half of 305, and of 30, field 16 at 490, past the limit of 460. In mode 1 even 30 fields
        // stay in one column.
        int count, mode, firstOfSecondColumn, secondLeft;
    } cases[] = {{7, 1, -1, 0}, {7, 2, -1, 0}, {20, 2, 10, 60 + 240}, {30, 2, 16, 60 + 240}, {30, 1, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " fields, mode " << c.mode);
        const auto placed = TExteriorUnitDynamicControl::Layout(fields(c.count), c.mode);
        int first = -1;
        for (int i = 0; i < c.count; ++i)
            if (placed[size_t(i)].Column == 2 && first < 0) first = i;
        EXPECT_EQ(first, c.firstOfSecondColumn);
        if (first >= 0) EXPECT_EQ(placed[size_t(first)].Left, c.secondLeft);
        EXPECT_EQ(placed[0].Top, 10);
        EXPECT_EQ(placed.back().CaptionWidth, 60) << "the widest caption of the column (the second: of both)";
    }
}

// Five fields cover the kinds C, N, D and R. NOTE is a second text field of another FieldType, and
// the ListNo values run from 1 to 5, which the test of the field form builds on.
class InformationFieldsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TDH001 (MessageFieldNo, MessageFieldName, MessageFieldType, FieldType, ListNo) VALUES "
                              "('BANK', '开户行', 'C', '', 1), ('NOTE', '说明', 'C', '3', 2), ('STAFF', '人数', 'N', '', 3), "
                              "('SINCE', '合作日期', 'D', '', 4), ('LEVEL', '级别', 'R', '', 5)"));
    }
};

TEST_P(InformationFieldsTest, ValuesAreWrittenAsTypedInTheSaveAndAFailingWriteFailsIt)
{
    // Unit 1 starts with a bank and a date but no STAFF or NOTE row, so the save has to change two
    // rows, add one and leave one out. The LEVEL value belongs to unit 2.
    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('1', 'BANK', '工行'), "
                          "('1', 'SINCE', '2026-03-01'), ('2', 'LEVEL', 'A')"));
    TExteriorUnitDynamicControl control(dm->DBConn, TDynamicFieldTables::Units());
    // The owner is set before ShowValues, which fills the edits with that unit's values.
    control.OwnerNo = QStringLiteral("1");
    control.ShowValues(false, 1);
    QWidget* base = control.BasePanel();
    // The edits are found by object name: a prefix and the field's number.
    auto* bank = base->findChild<QLineEdit*>(QStringLiteral("ExteriorUnitDynamicControl_BANK"));
    auto* since = base->findChild<QDateEdit*>(QStringLiteral("ExteriorUnitDynamicControl_SINCE"));
    auto* staff = base->findChild<QLineEdit*>(QStringLiteral("ExteriorUnitDynamicControl_STAFF"));
    ASSERT_TRUE(bank && since && staff);
    EXPECT_EQ(bank->text(), QStringLiteral("工行"));
    EXPECT_EQ(since->date(), QDate(2026, 3, 1));
    bank->clear();
    // The minimum of the date edit stands for no date; the save below turns it into a null.
    since->setDateTime(since->minimumDateTime());
    staff->setText(QStringLiteral("12"));

    // Inside the unit's save: a rename and the values commit together.
    auto form = make<TTAF071ExForm>();
    // The control is captured by reference; it is declared before the form and so outlives it.
    form->rule()->SaveExtra = [&](const QString& unit) { control.SaveValues(unit, false, false); };
    ASSERT_TRUE(editRow(*form, "1"));
    type(*form, "CAUnitNm", QStringLiteral("甲公司二"));
    EXPECT_EQ(post(*form), QString());
    // Gives the raw value and not its text, because an empty text and a null read the same once
    // converted to a string.
    const auto value = [&](const char* key) {
        return scalar(QStringLiteral("SELECT MessageText FROM TDH002 WHERE ExteriorUnitNo = '1' AND MessageFieldNo = '%1'").arg(QLatin1String(key)));
    };
    EXPECT_EQ(value("BANK").toString(), QString()) << "a cleared edit keeps its row with an empty text";
    // This check is what tells the kept row with '' from a null.
    EXPECT_FALSE(value("BANK").isNull());
    EXPECT_TRUE(value("SINCE").isNull()) << "a cleared date has no value";
    EXPECT_EQ(value("STAFF").toString(), QStringLiteral("12"));
    // A field that had no row and stays empty gets none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002 WHERE ExteriorUnitNo = '1' AND MessageFieldNo = 'NOTE'")), 0);

    // A failing value write fails the unit's save: the rename is not kept.
    form->rule()->SaveExtra = [&](const QString&) {
        // The first save already stored a STAFF row for unit 1, so inserting the same pair again
        // is expected to fail and to take the whole save with it.
        bills::execute(dm->DBConn, QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo) VALUES ('1', 'STAFF')"));
    };
    ASSERT_TRUE(editRow(*form, "1"));
    type(*form, "CAUnitNm", QStringLiteral("甲公司三"));
    EXPECT_FALSE(post(*form).isEmpty());
    // The unit still has the name from the first save, so the rename was rolled back with the
    // failed insert.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '1'")), QStringLiteral("甲公司二"));
}

TEST_P(InformationFieldsTest, QueryTermsMatchTypedTextLiterallyAndDatesByTheirDay)
{
    // The texts hold a quote, a percent sign and a date value that is no date, each of which could
    // break or widen a condition put together carelessly.
    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('1', 'BANK', 'O''Brien 银行'), "
                          "('2', 'BANK', '50% 银行'), ('1', 'SINCE', '2026-03-01'), ('2', 'SINCE', 'not a date')"));
    TExteriorUnitDynamicControl control(dm->DBConn, TDynamicFieldTables::Units());
    control.ShowQueryControls();
    QWidget* base = control.BasePanel();
    auto* bank = base->findChild<QLineEdit*>(QStringLiteral("aEdit_BANK"));
    auto* from = base->findChild<QDateEdit*>(QStringLiteral("awwDBDateTimePicker_SINCE"));
    ASSERT_TRUE(bank && from);
    // Runs the control's condition as the WHERE clause of a real query and joins the matching unit
    // numbers in order, so that the meaning of the condition is tested and not its wording.
    const auto matching = [&] {
        TSqlCondition c = control.GetUnitCondition(QStringLiteral("CAUnitNo"));
        // No input gives an empty condition. It must not follow WHERE, and it means that every
        // unit matches.
        if (c.isEmpty()) return QStringLiteral("(all)");
        bills::SqlArgs args(c.Params().begin(), c.Params().end());
        QString text = c.Text();
        // A leading colon is taken off the parameter names before they are passed on as arguments;
        // names without one stay as they are.
        for (auto& [name, value] : args) name = name.startsWith(u':') ? name.mid(1) : name;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE ") + text + QStringLiteral(" ORDER BY CAUnitNo"), args);
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        return out.join(u',');
    };
    EXPECT_EQ(matching(), QStringLiteral("(all)"));
    // A lone % finds only unit 2, whose text contains that character, and _ finds nothing. As
    // wildcards both would match the two units.
    const struct {
        const char* typed;
        const char* units;
    } texts[] = {{"O'Brien", "1"}, {"50%", "2"}, {"%", "2"}, {"_", ""}, {"银行", "1,2"}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.typed);
        bank->setText(QString::fromUtf8(t.typed));
        EXPECT_EQ(matching(), QString::fromUtf8(t.units));
    }
    // The text is cleared first, so that the date is the only term left.
    bank->clear();
    // The date edit is a lower bound: 2026-03-01 lies after 2026-02-01, so unit 1 matches. The
    // text 'not a date' of unit 2 must not make the query fail on either backend.
    from->setDate(QDate(2026, 2, 1));
    EXPECT_EQ(matching(), QStringLiteral("1")) << "a value that is no date fails nothing, it just does not match";
}

// "外部信息字段设置": a new field comes after the last one as a one-line text; a name is unique (compared
// trimmed, its own name passes); only a text may be taller; the delete question names a unit using the field
// and the delete takes its values; the condition is the name and the chosen kinds.
TEST_P(InformationFieldsTest, TheFieldFormKeepsNamesUniqueAndADeleteTakesTheFieldsValues)
{
    // BANK is used by two units, NOTE by one and STAFF by none, one case for each wording of the
    // delete question below.
    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('1', 'BANK', '工行'), ('2', 'BANK', '农行'), "
                          "('1', 'NOTE', '说明一'), ('2', 'LEVEL', 'A')"));
    auto form = make<TTDH001Form>();
    ASSERT_TRUE(form->datasetResult.Active());
    EXPECT_EQ(form->datasetResult.RecordCount(), 5) << "every field is listed at once";

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The highest ListNo is 5, so the new field gets 6.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ListNo")).AsInteger(), 6);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("FieldType")).AsString(), QStringLiteral("1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("MessageFieldType")).AsString(), QStringLiteral("C"));
    // The taller kind is accepted while the field is a text. Changing it to a number sets
    // FieldType back to 1 and locks the control; changing back to a text unlocks it but does not
    // bring back the 3.
    type(*form, "FieldType", QStringLiteral("3"));
    type(*form, "MessageFieldType", QStringLiteral("N"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("FieldType")).AsString(), QStringLiteral("1"));
    EXPECT_FALSE(form->MasterControl(QStringLiteral("FieldType"))->isEnabled());
    type(*form, "MessageFieldType", QStringLiteral("C"));
    EXPECT_TRUE(form->MasterControl(QStringLiteral("FieldType"))->isEnabled());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("FieldType")).AsString(), QStringLiteral("1"));
    // The spaces around the name must not get it past the comparison with the seeded one.
    type(*form, "MessageFieldName", QStringLiteral(" 开户行 "));
    // Emptied so that the last request below can only come from this post.
    boxes.requests.clear();
    EXPECT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("信息字段名称已存在，请重新输入！"));
    EXPECT_EQ(form->GetFormState(), FormStates::Append) << "the input stays open";
    // The refused record is still being appended, so only the name has to be typed again.
    type(*form, "MessageFieldName", QStringLiteral("网址"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageFieldType || '/' || ListNo || '/' || FieldType FROM TDH001 WHERE MessageFieldName = '网址'")),
              QStringLiteral("C/6/1"));
    // The number is given by the form; nothing was typed for it.
    EXPECT_FALSE(text(QStringLiteral("SELECT MessageFieldNo FROM TDH001 WHERE MessageFieldName = '网址'")).isEmpty());

    ASSERT_TRUE(editRow(*form, "MessageFieldNo", "BANK"));
    EXPECT_EQ(post(*form), QString()) << "its own name passes";
    // This time the name is that of NOTE, another field, and so it is refused.
    ASSERT_TRUE(editRow(*form, "MessageFieldNo", "BANK"));
    type(*form, "MessageFieldName", QStringLiteral("说明"));
    EXPECT_EQ(post(*form), QStringLiteral("信息字段名称已存在，请重新输入！"));

    // With several users the question names the first unit and says there are others, with one it
    // names just that unit, and without any the ordinary question is asked.
    const struct {
        const char *field, *question;
    } questions[] = {
        {"BANK", "该字段已经被\"甲公司\" 等客户引用，\n是否删除该字段以及其相关信息？"},
        {"NOTE", "该字段已经被客户 \"甲公司\" 引用，\n是否删除该字段以及其相关信息？"},
        {"STAFF", "确定要删除当前记录吗？"},
    };
    for (const auto& q : questions) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("MessageFieldNo"), Variant(QLatin1String(q.field))));
        EXPECT_EQ(form->GetDeleteConfirmText(), QString::fromUtf8(q.question)) << q.field;
    }
    EXPECT_EQ(deleteRow(*form, "MessageFieldNo", "BANK"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH001 WHERE MessageFieldNo = 'BANK'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002 WHERE MessageFieldNo = 'BANK'")), 0);
    // Four values were seeded and two of them belonged to BANK.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002")), 2) << "other fields keep their values";

    // The typed name is trimmed, its quote is doubled in the literal text, and the kinds become a
    // list of quoted values.
    form->QFieldName->setText(QStringLiteral(" O'Brien "));
    form->QFieldType->SetValues(QStringLiteral("C,N"));
    EXPECT_EQ(form->GetQueryCondition().LiteralText(), QStringLiteral("1=1 and MessageFieldName = 'O''Brien' and MessageFieldType in ('C','N')"));
}

// The persons' twin ("TDH003"): a new category in use after the last, a name taken refused, the use state in the
// condition, and a delete that takes the category's values and names a person holding one.
TEST_P(InformationFieldsTest, ThePersonsCategoriesFormIsTheTwinWithAUseState)
{
    // The form is made through the class registry, so the module must be registered before
    // GetBillClass is called.
    registerCustomersModule();
    // One category is stopped, and its ListSn of 2 is the highest.
    direct(QStringLiteral("INSERT INTO TDH003 (MessageClsNo, MessageClsName, MessageClsType, ListType, ListSn, StopUseState) VALUES "
                          "('HOBBY', '爱好', 'C', '1', 1, 1), ('OLD', '旧类别', 'C', '1', 2, 0)"));
    direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, StopUseState) VALUES ('P1', '王五', '1', 1)"));
    direct(QStringLiteral("INSERT INTO TDH004 (ExteriorManNo, MessageClsNo, MessageText) VALUES ('P1', 'HOBBY', '钓鱼'), ('P1', 'OLD', 'x')"));
    numberAbove({"TDH003"});
    std::unique_ptr<QObject> made(GetBillClass(QStringLiteral("TDH003"))->newInstance(Q_ARG(QWidget*, nullptr)));
    auto* form = qobject_cast<TTDH003Form*>(made.get());
    ASSERT_NE(form, nullptr);
    form->setDataModule(dm.get());
    form->Initialize();
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("外部人员信息类别设置表"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 1) << "the stopped category waits under the use view";
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("MessageClsTypeNm")).AsString().isEmpty(), false);

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The stopped category counts too although it is not listed: its 2 is the last number, so the
    // new one gets 3.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ListSn")).AsInteger(), 3);
    type(*form, "MessageClsName", QStringLiteral("爱好"));
    EXPECT_EQ(post(*form), QStringLiteral("信息字段名称已存在，请重新输入！"));
    // A new append follows the refused one; the values read back show one saved record with number
    // 3 in the list.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "MessageClsName", QStringLiteral("生日"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageClsType || '/' || ListSn || '/' || ListType || '/' || StopUseState FROM TDH003 "
                                  "WHERE MessageClsName = '生日'")),
              QStringLiteral("C/3/1/1"));
    EXPECT_GT(text(QStringLiteral("SELECT MessageClsNo FROM TDH003 WHERE MessageClsName = '生日'")).toInt(), 1000);

    // The index of the box chooses the term: 0 adds none, 1 asks for those in use, 2 for the
    // stopped ones.
    const struct {
        int state;
        const char* condition;
    } states[] = {{0, ""}, {1, " and StopUseState = 1"}, {2, " and StopUseState = 0"}};
    for (const auto& c : states) {
        form->QStartState->setCurrentIndex(c.state);
        EXPECT_EQ(form->GetQueryCondition().LiteralText(), QStringLiteral("1=1") + QLatin1String(c.condition));
    }
    form->QStartState->setCurrentIndex(0);
    // The question is about the current row, so the cursor is put on the category first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("MessageClsNo"), Variant(QStringLiteral("HOBBY"))));
    EXPECT_EQ(form->GetDeleteConfirmText(), QStringLiteral("该字段已经被人员 \"王五\" 引用，\n是否删除该字段以及其相关信息？"));
    EXPECT_EQ(deleteRow(*form, "MessageClsNo", "HOBBY"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH004 WHERE MessageClsNo = 'HOBBY'")), 0);
    // The one row left is the person's value of the stopped category.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH004")), 1) << "other categories keep their values";
}

// The values form: read-only until 设置, 确定 writes the dialog's values at once, 取消 asks first, 删除 takes them all.
TEST_P(InformationFieldsTest, TheValuesFormWritesTheDialogsValuesAndDeletesThemAfterAQuestion)
{
    direct(QStringLiteral("INSERT INTO TDH002 (ExteriorUnitNo, MessageFieldNo, MessageText) VALUES ('1', 'BANK', '工行')"));
    TTAF071_MessageForm form;
    form.setDataModule(dm.get());
    form.Initialize();
    form.show();
    form.LoadUnitValues(QStringLiteral("2"));
    EXPECT_TRUE(form.ActSetContent->isEnabled());
    EXPECT_FALSE(form.ActDelete->isEnabled()) << "unit 2 has no value";
    EXPECT_FALSE(form.ActPost->isVisible());
    form.LoadUnitValues(QStringLiteral("1"));
    EXPECT_TRUE(form.ActDelete->isEnabled());
    // The same widget is read again after the dialog has saved, so the form must refresh it in
    // place.
    auto* shown = form.Values()->BasePanel()->findChild<QLineEdit*>(QStringLiteral("ExteriorUnitDynamicControl_BANK"));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isEnabled()) << "read-only";
    int runs = 0;
    // Stands in for running the dialog and is called while ActSetContent is triggered, so the
    // checks inside see the form in its editing state.
    form.runDialog = [&](TvqBaseCustDialog& d) {
        ++runs;
        EXPECT_GE(d.height(), 0);
        EXPECT_TRUE(form.ActPost->isVisible() && form.ActPost->isEnabled());
        EXPECT_FALSE(form.ActSetContent->isEnabled());
        auto* bank = form.DialogValues()->BasePanel()->findChild<QLineEdit*>(QStringLiteral("ExteriorUnitDynamicControl_BANK"));
        // A failed assertion here leaves only the callback; the test goes on after the trigger.
        ASSERT_NE(bank, nullptr);
        EXPECT_TRUE(bank->isEnabled());
        // The first run's text is to be kept. The second run's must never reach the table, because
        // that run is cancelled.
        bank->setText(runs == 1 ? QStringLiteral("建行") : QStringLiteral("不存"));
        if (runs == 1) {
            form.ActPost->trigger();
        } else {
            // The answers are used up in order: the first cancel is declined and editing goes on,
            // the second is confirmed and ends it.
            boxes.answers = {IDCANCEL, IDOK};
            form.ActCancel->trigger(); // declined: still editing
            EXPECT_TRUE(form.ActPost->isEnabled());
            form.ActCancel->trigger();
        }
    };
    form.ActSetContent->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT MessageText FROM TDH002 WHERE ExteriorUnitNo = '1' AND MessageFieldNo = 'BANK'")), QStringLiteral("建行"));
    // The read-only panel shows the new text without the unit being loaded again.
    EXPECT_EQ(shown->text(), QStringLiteral("建行"));
    form.ActSetContent->trigger();
    EXPECT_EQ(runs, 2);
    // The value of the first run is still stored after the cancelled second one.
    EXPECT_EQ(text(QStringLiteral("SELECT MessageText FROM TDH002 WHERE ExteriorUnitNo = '1' AND MessageFieldNo = 'BANK'")), QStringLiteral("建行"));
    EXPECT_TRUE(form.ActSetContent->isEnabled());
    // Declining the question leaves the value, and accepting it below removes it.
    boxes.answers = {IDCANCEL};
    form.ActDelete->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002 WHERE ExteriorUnitNo = '1'")), 1);
    boxes.answers = {IDOK};
    form.ActDelete->trigger();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH002 WHERE ExteriorUnitNo = '1'")), 0);
    // With its last value gone the unit has nothing more to delete.
    EXPECT_FALSE(form.ActDelete->isEnabled());
    // Without any field: neither 设置 nor 删除.
    direct(QStringLiteral("DELETE FROM TDH001"));
    // Loading again is what makes the form notice that no field is defined any more.
    form.LoadUnitValues(QStringLiteral("1"));
    EXPECT_FALSE(form.ActSetContent->isEnabled());
}

} // namespace

ORVIA_BOTH_BACKENDS(InformationFieldsTest);
