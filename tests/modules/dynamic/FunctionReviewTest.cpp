// The records behind a function's figure: the procedure run again in detail
// mode with the cell's parameters (unknown names ignored), the footer summing
// the number columns under the " 合计:" label, and a double click opening the
// voucher of a row under "TCC001"; "字段" offers the columns and the
// operator's layout is kept.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "framework/data/datamodules/TGridLayoutService.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/formula/TlvqFunctionReview.h"
#include "framework/registry/BillClassRegistry.h"

#include "platform/ui/grid/DBGrid.h"

#include <QListWidget>
#include <QPushButton>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Opens the detail window of a function and checks its rows, its footer, the way to a voucher and
// the layout it remembers. ShowFunctionReview takes the function's code and a parameter text, and
// hands the window to a callback in which the checks and clicks happen. What must outlive the
// window is kept in variables outside the callback or in the stub form's static members.
class FunctionReviewTest : public DynamicTest {};

// The voucher form until it exists: it notes the voucher it is asked for and shows nothing.
class TStubVoucherForm : public TvqBaseInputForm {
    Q_OBJECT
public:
    // The constructor is invokable because the registry gets only the meta object, and Qt can
    // create an instance from that only through an invokable constructor.
    Q_INVOKABLE explicit TStubVoucherForm(QWidget* parent = nullptr) : TvqBaseInputForm(TBillFormDescriptor{}, parent) {}
    void Query(const QString& condition) override { queried << condition; }
    void ShowBillModal() override { ++shown; }
    // The form is created by the code under test, out of the test's reach, so its calls are noted
    // in static members. They outlive the instance and must be reset before use.
    static inline QStringList queried;
    static inline int shown = 0;
};

TEST(FunctionReview, ParameterListsSplitAtSemicolonsAndBlanksOutsideQuotes)
{
    // Five pieces go in and four pairs come out: "nothing" has no equals sign and is dropped,
    // while "ComNo=" stays with an empty value. The blank inside "a b" does not split, and the
    // quotes remain part of the value.
    const auto items = FunctionReviewParameters(QStringLiteral("BeginDate=2026-01-01;Name=\"a b\" SubjectNo=12;nothing;ComNo="));
    // The size is asserted first, since the lines below index up to items[3].
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1], std::make_pair(QStringLiteral("Name"), QStringLiteral("\"a b\"")));
    EXPECT_EQ(items[2], std::make_pair(QStringLiteral("SubjectNo"), QStringLiteral("12")));
    EXPECT_EQ(items[3], std::make_pair(QStringLiteral("ComNo"), QString()));
}

TEST_P(FunctionReviewTest, TheDetailRowsAreSummedAndOpenTheirVoucher)
{
    procedures::ProcSql sql(*db);
    sql.execute(QStringLiteral("INSERT INTO TAF224 (GetDataProcNo, GetDataProcName, StorageProc, GetDataType) VALUES ('DPN3549', '科目发生', 'GetLedgerAmount', 1)"));
    sql.execute(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath) VALUES ('3549', '3549', '试算', '/3549/')"));
    // Both vouchers fall in January 2026 and in company 01, as the parameters below ask, so the
    // footer must give 100 + 25 = 125.
    for (const auto& [id, sum] : {std::pair{3541, 100}, {3542, 25}}) {
        sql.execute(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt) VALUES (?, '01', ?)"), {id, Variant(DateTime::fromDate(2026, 1, 5))});
        sql.execute(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, SubjectNo, JDOrientation, Sum) VALUES (?, 1, '3549', 1, ?)"),
                    {id, Currency::fromInt(sum)});
    }
    // A code that TAF224 does not hold throws instead of opening an empty window.
    EXPECT_THROW(ShowFunctionReview(dm->DBConn, QStringLiteral("DPN404"), QString(), [](TlvqFunctionReview&) {}), Exception);

    QStringList opened;
    ShowFunctionReview(dm->DBConn, QStringLiteral("DPN3549"),
                       QStringLiteral("BeginDate=2026-01-01;EndDate=2026-01-31;SubjectNo=3549;NoSuchParameter=1;ComNo=01"),
                       [&](TlvqFunctionReview& window) {
                           EXPECT_TRUE(window.SumFields().contains(QStringLiteral("Sum")));
                           EXPECT_EQ(window.LabelField(), QStringLiteral("VoucherID")); // the first column that is no float or money
                           TDBGrid& grid = *window.ReViewGrid;
                           // The columns are looked up by field name, so the checks do not depend
                           // on their order; -1 means not found.
                           int sumColumn = -1, labelColumn = -1;
                           for (int i = 0; i < grid.Columns().Count(); ++i) {
                               if (grid.Columns()[i].FieldName() == QLatin1String("Sum")) sumColumn = i;
                               if (grid.Columns()[i].FieldName() == QLatin1String("VoucherID")) labelColumn = i;
                           }
                           ASSERT_GE(sumColumn, 0);
                           EXPECT_EQ(grid.FooterRowCount(), 1);
                           EXPECT_EQ(grid.FooterText(grid.Columns()[sumColumn]).remove(u',').toDouble(), 125.0);
                           EXPECT_EQ(grid.FooterText(grid.Columns()[labelColumn]), QStringLiteral(" 合计:"));
                           // The hook takes the place of opening a form and must be set before
                           // OpenCurrentVoucher. It notes kind, key and field, for the first row
                           // "TCC001/3541/VoucherID".
                           window.OpenVoucher = [&](const QString& kind, const QString& key, const QString& field) {
                               opened << kind + u'/' + key + u'/' + field;
                           };
                           grid.DataSet()->First();
                           window.OpenCurrentVoucher();
                       });
    // Comparing the whole list also proves that the voucher was opened once only.
    EXPECT_EQ(opened, QStringList{QStringLiteral("TCC001/3541/VoucherID")});

    // Through the form registry: the voucher form registered under "TCC001" is asked for the second row's voucher.
    RegisterBillClass(QStringLiteral("TCC001"), &TStubVoucherForm::staticMetaObject);
    // Static members keep their values between test runs in one process, so the counts start from
    // zero here.
    TStubVoucherForm::queried.clear();
    TStubVoucherForm::shown = 0;
    ShowFunctionReview(dm->DBConn, QStringLiteral("DPN3549"), QStringLiteral("BeginDate=2026-01-01;EndDate=2026-01-31;SubjectNo=3549;ComNo=01"),
                       [&](TlvqFunctionReview& window) {
                           TDataSet& rows = *window.ReViewGrid->DataSet();
                           // The cursor is put on voucher 3542, not the first row, so a window
                           // that ignored the current row would fail. OpenVoucher is left unset
                           // this time, which sends the call through the registry.
                           ASSERT_TRUE(rows.Locate(QStringLiteral("VoucherID"), Variant(3542)));
                           window.OpenCurrentVoucher();
                       });
    // The voucher form receives a condition on the key field, and is then shown exactly once.
    EXPECT_EQ(TStubVoucherForm::queried, QStringList{QStringLiteral("VoucherID=3542")});
    EXPECT_EQ(TStubVoucherForm::shown, 1);

    // "字段" offers the grid's columns; a column the operator hid stays hidden the next time.
    const QString params = QStringLiteral("BeginDate=2026-01-01;EndDate=2026-01-31;SubjectNo=3549;ComNo=01");
    dm->Layouts().Load(); // as after a login
    ShowFunctionReview(dm->DBConn, QStringLiteral("DPN3549"), params, [&](TlvqFunctionReview& window) {
        ASSERT_NE(window.LayoutStore, nullptr);
        // Starts at -1, so a button that never runs the dialog cannot pass the comparison below.
        int offered = -1;
        window.RunColumnDialog = [&](TDialogFilterColumn& dialog) {
            // Whether unselected, selected or invisible, a column must stand in one of the three
            // lists, so their counts add up to the grid's columns. Cancelling leaves the grid as
            // it was.
            offered = dialog.lbUnselect->count() + dialog.lbSelected->count() + dialog.lbUnVisible->count();
            return int(mrCancel);
        };
        window.findChild<QPushButton*>(QStringLiteral("btnViewCol"))->click();
        EXPECT_EQ(offered, window.ReViewGrid->Columns().Count());
        // The column is hidden directly on the grid, with no save call; the layout has to be kept
        // when the window goes.
        for (int i = 0; i < window.ReViewGrid->Columns().Count(); ++i)
            if (window.ReViewGrid->Columns()[i].FieldName() == QLatin1String("Sum")) window.ReViewGrid->Columns()[i].SetVisible(false);
    });
    // A new window for the same function must read the kept layout and show Sum as hidden.
    ShowFunctionReview(dm->DBConn, QStringLiteral("DPN3549"), params, [&](TlvqFunctionReview& window) {
        for (int i = 0; i < window.ReViewGrid->Columns().Count(); ++i)
            if (window.ReViewGrid->Columns()[i].FieldName() == QLatin1String("Sum")) EXPECT_FALSE(window.ReViewGrid->Columns()[i].Visible());
    });
}

ORVIA_BOTH_BACKENDS(FunctionReviewTest);

} // namespace

#include "FunctionReviewTest.moc"
