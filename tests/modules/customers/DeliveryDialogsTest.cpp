// The dialogs the sales delivery opens about its unit, made through the
// call-form registry: the delivery information picks at most one address,
// one department and one person in use, by clicks in the tick column, and
// composes their texts; the credit examination of a bill is shown read-only,
// empty for a bill without one.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/CustomersModule.h"
#include "modules/customers/dialogs/TTAF311Form.h"
#include "modules/customers/dialogs/TTBC003ViewCredExamineDialog.h"

#include "framework/registry/CallFormRegistry.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Each test makes its dialog by class name, as the delivery does, and reads the outcome from the
// dialog's public fields and its modal result.
class DeliveryDialogsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // GetCallFormClass finds the dialogs by name, so the module is registered before a test
        // calls made().
        registerCustomersModule();
        // Unit 1: two addresses (one no receiving address), a department and a person in use and one of each
        // out of use; unit 2 has a row of each that unit 1 never offers.
        direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress, MailNo, IfReceiveGoodsAddress) "
                              "VALUES ('1', 'A1', '长江路1号', '210000', 1), ('1', 'A2', '黄河路2号', NULL, 0), ('2', 'A3', '乙路', NULL, 1)"));
        direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName, TELNo, StopUseState) VALUES "
                              "('D1', '1', '采购部', '021-1', 1), ('D2', '1', '旧部门', NULL, 0), ('D3', '2', '乙部门', NULL, 1)"));
        direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, MobileNo, StopUseState) VALUES "
                              "('P1', '王五', '1', '139', 1), ('P2', '离职', '1', NULL, 0), ('P3', '乙人', '2', NULL, 1)"));
    }
    // Makes a dialog from its registered class name and hands it over typed, initialized but not
    // yet shown, so a test can still set the unit before the rows are looked at.
    template <class Dialog>
    std::unique_ptr<Dialog> made(const char* name)
    {
        std::unique_ptr<QObject> object(GetCallFormClass(QLatin1String(name))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* dialog = qobject_cast<Dialog*>(object.get());
        // With a class of another type the cast gives null; the object is still owned above and is
        // destroyed on this return.
        if (!dialog) return nullptr;
        // Ownership passes from the QObject pointer to the typed one returned below; without the
        // release both would delete the dialog.
        object.release();
        dialog->setDataModule(dm.get());
        dialog->Initialize();
        return std::unique_ptr<Dialog>(dialog);
    }
    // A real click on the row of the key in the column of the field.
    static void click(TDBGrid* grid, const char* keyField, const char* key, const char* field)
    {
        // Locate moves the dataset's cursor to the wanted row, and its RecNo then gives the row to
        // click.
        TDataSet& rows = *grid->DataSet();
        ASSERT_TRUE(rows.Locate(QLatin1String(keyField), Variant(QLatin1String(key))));
        // The column is looked up by its field, so the click does not depend on the order of the
        // columns. A negative result means the grid shows no such column.
        const int column = grid->gridModel()->modelColumnOf(grid->Columns().FindColumnByField(QLatin1String(field)));
        ASSERT_GE(column, 0) << field;
        // RecNo counts from 1 and model rows from 0: the first record is row 0.
        const QRect cell = grid->visualRect(grid->model()->index(rows.RecNo() - 1, column));
        // visualRect is in viewport coordinates, so the event goes to the viewport and not to the
        // grid itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Collects the key of every listed row. Sorting makes the comparison independent of the order
    // of the rows, and trimming ignores padding of the key column. The cursor is left at the end.
    static QStringList keys(TDataSet& rows, const char* keyField)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QLatin1String(keyField)).AsString().trimmed();
        out.sort();
        return out;
    }
    static QString label(TDataSet& rows, const char* field) { return rows.FieldByName(QLatin1String(field)).DisplayLabel(); }
};

TEST_P(DeliveryDialogsTest, OneAddressDepartmentAndPersonAreTickedAndComposedInThatOrder)
{
    auto d = made<TTAF311Form>("TTAF311Form");
    ASSERT_NE(d, nullptr);
    // The unit is set before the dialog is shown; the three lists checked below hold only its
    // rows.
    d->UnitNo = QStringLiteral("1");
    d->resize(900, 600);
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("送货信息设置窗"));
    EXPECT_EQ(keys(d->TBD030Dt, "ExteriorUnitAddressNo"), QStringList({"A1", "A2"})) << "addresses whatever their flags";
    EXPECT_EQ(keys(d->TAD003Dt, "CustDeptNo"), QStringList({"D1"})) << "departments in use";
    EXPECT_EQ(keys(d->TAD007Dt, "CustManNo"), QStringList({"P1"})) << "persons in use";
    EXPECT_FALSE(d->TBD030Dt.FieldByName(QStringLiteral("IfReceiveGoodsAddress")).Visible());

    // Each part is the field's display label, a colon, the value and a space. The labels are read
    // from the datasets, so a changed caption does not break the test.
    const QString first = label(d->TBD030Dt, "ExteriorUnitAddress") + QStringLiteral(":长江路1号 ") + label(d->TBD030Dt, "MailNo") +
                          QStringLiteral(":210000 ");
    // Address A2 has no MailNo, and an empty field adds neither its label nor a colon.
    const QString second = label(d->TBD030Dt, "ExteriorUnitAddress") + QStringLiteral(":黄河路2号 ");
    const QString dept = label(d->TAD003Dt, "CustDeptName") + QStringLiteral(":采购部 ") + label(d->TAD003Dt, "TELNo") + QStringLiteral(":021-1 ");
    const QString person = label(d->TAD007Dt, "Name") + QStringLiteral(":王五 ") + label(d->TAD007Dt, "MobileNo") + QStringLiteral(":139 ");
    EXPECT_EQ(label(d->TBD030Dt, "mark"), QStringLiteral(" "));
    // The clicks build on each other. The address text ticks nothing; P1 is ticked first, yet its
    // text stays behind the address ticked after it. Ticking A2 takes the tick from A1, the
    // department goes between address and person, and a second click on A2 unticks it, leaving
    // dept + person.
    const struct {
        TDBGrid* grid;
        const char *keyField, *key, *field;
        const char* ticked; // the grid's ticked key after the click
        QString composed;
    } clicks[] = {
        {d->GridTBD030, "ExteriorUnitAddressNo", "A1", "ExteriorUnitAddress", "", QString()},
        {d->GridTAD007, "CustManNo", "P1", "mark", "P1", person},
        {d->GridTBD030, "ExteriorUnitAddressNo", "A1", "mark", "A1", first + person},
        {d->GridTBD030, "ExteriorUnitAddressNo", "A2", "mark", "A2", second + person},
        {d->GridTAD003, "CustDeptNo", "D1", "mark", "D1", second + dept + person},
        {d->GridTBD030, "ExteriorUnitAddressNo", "A2", "mark", "", dept + person},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.field);
        click(c.grid, c.keyField, c.key, c.field);
        // Key, composed text and the edit that shows it are compared after each click, so a click
        // that updates only one of them is caught at its own step.
        EXPECT_EQ(d->TickedKey(c.grid), QLatin1String(c.ticked));
        EXPECT_EQ(d->DeliveryInfo, c.composed);
        EXPECT_EQ(d->SendGoodsInfo->text(), c.composed);
    }
    // The tick column shows the one ticked row of each grid.
    for (d->TBD030Dt.First(); !d->TBD030Dt.Eof(); d->TBD030Dt.Next())
        EXPECT_FALSE(d->TBD030Dt.FieldByName(QStringLiteral("mark")).AsBoolean());
    // The address loop looked at each row since its last tick was taken away; here the cursor must
    // first be put on the department.
    ASSERT_TRUE(d->TAD003Dt.Locate(QStringLiteral("CustDeptNo"), Variant(QStringLiteral("D1"))));
    EXPECT_TRUE(d->TAD003Dt.FieldByName(QStringLiteral("mark")).AsBoolean());

    // A department and a person are still ticked, so OK accepts although no address is chosen.
    d->btnOK->click();
    EXPECT_EQ(d->ModalResult(), int(mrOk));
}

TEST_P(DeliveryDialogsTest, OkWithNothingTickedCancelsAndAUnitKeyIsNeverSqlText)
{
    // Unit 2 has the one address A3. The second key is a quoted text that would make a condition
    // true for each row if it were pasted into the statement; bound as a value it equals no unit
    // number and lists nothing.
    const struct {
        const char* unit;
        int addresses;
    } cases[] = {{"2", 1}, {"1' OR '1'='1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        auto d = made<TTAF311Form>("TTAF311Form");
        ASSERT_NE(d, nullptr);
        d->UnitNo = QString::fromUtf8(c.unit);
        d->show();
        EXPECT_EQ(d->TBD030Dt.RecordCount(), c.addresses);
        d->btnOK->click();
        // With no tick in any grid OK closes as a cancel, so the caller keeps what it had, and the
        // composed text stays empty.
        EXPECT_EQ(d->ModalResult(), int(mrCancel));
        EXPECT_EQ(d->DeliveryInfo, QString());
    }
}

TEST_P(DeliveryDialogsTest, TheCreditExaminationOfABillIsShownReadOnlyAndEmptyWithoutOne)
{
    // XS01 exists under both bill kinds, so a lookup by number alone could show the memo of the
    // TBC004 row.
    direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingNo, Sum, CredStandingExamineState, CredStandingExamineManNo, "
                          "CredStandingExamineTime, Memo) VALUES ('TBC003', 'XS01', '1', 100, 1, 'E91', '2026-03-05 14:20:00', '超额已批'), "
                          "('TBC003', 'XS02', '1', 50, 0, NULL, NULL, NULL), ('TBC004', 'XS01', '1', 20, 0, NULL, NULL, '别的单据')"));
    // XS01 shows the name of employee E91 and only the day of 2026-03-05 14:20:00. XS02 has a row
    // in state 0 with neither man nor time. XS09 has no row, and then even the bill number is
    // shown empty.
    const struct {
        const char *kind, *bill;
        const char *shownNo, *state, *man, *time, *memo;
    } cases[] = {{"TBC003", "XS01", "XS01", "已审批", "张三", "2026-03-05", "超额已批"},
                 {"TBC003", "XS02", "XS02", "未审批", "", "", ""},
                 {"TBC003", "XS09", "", "", "", "", ""}};
    // One dialog serves all the cases, so each call must also clear what the bill before it left
    // in the fields.
    auto d = made<TTBC003ViewCredExamineDialog>("TTBC003ViewCredExamineDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("失信审批信息查看"));
    EXPECT_EQ(d->btnCancel()->text(), QStringLiteral("退出"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bill);
        d->OpenCredExamine(QLatin1String(c.kind), QLatin1String(c.bill));
        EXPECT_EQ(d->BlNo->text(), QLatin1String(c.shownNo));
        EXPECT_EQ(d->ExamineState->text(), QString::fromUtf8(c.state));
        EXPECT_EQ(d->ExamineMan->text(), QString::fromUtf8(c.man));
        EXPECT_EQ(d->ExamineTime->text(), QLatin1String(c.time));
        EXPECT_EQ(d->Memo->toPlainText(), QString::fromUtf8(c.memo));
        // The casts give the braced list one element type; an edit and a text box would otherwise
        // not form a list to loop over.
        for (QWidget* w : {static_cast<QWidget*>(d->BlNo), static_cast<QWidget*>(d->Memo)}) EXPECT_FALSE(w->isEnabled());
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(DeliveryDialogsTest);
