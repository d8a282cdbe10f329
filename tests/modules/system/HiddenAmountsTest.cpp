// Amounts, quantities and costs an operator may not see, over a real account
// set: the receipts' detail fields of the barred kind hidden and marked with
// their grid columns, labels and edits; a data set closed at first hidden at
// the next application; a later all-visible answer hiding nothing back; the
// entries of a form code, a data set named twice keeping its later list; a
// report's data set.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/forms/TvqRootForm.h"
#include "framework/forms/rights/MonNumCostLeash.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace orvia;
using namespace orvia::testing;

namespace {

class HiddenAmountsTest : public RightsFormsTest {
protected:
    static void define(TClientDataSet& ds, const char* name, std::initializer_list<const char*> fields)
    {
        ds.SetName(QString::fromLatin1(name));
        for (const char* f : fields) ds.FieldDefs().Add(QString::fromLatin1(f), ftFloat);
        ds.CreateDataSet();
    }
    static QStringList hidden(TDataSet& ds)
    {
        QStringList out;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (!ds.Fields(i).Visible() && ds.Fields(i).Tag() == -1) out << ds.Fields(i).FieldName();
        return out;
    }
    // The operator's restriction on the receipts: which kinds he sees.
    void restrict(bool money, bool number, bool cost)
    {
        direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 2"));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, Money, Num, Cost) VALUES (2, %1, %2, %3, %4)")
                   .arg(Receipts)
                   .arg(int(money))
                   .arg(int(number))
                   .arg(int(cost)));
    }
    void logInAs(int loginId)
    {
        ASSERT_EQ(logIn(dm->DBConn, loginId, seededPassword(loginId)), 0);
        dm->LoginInfo.LoginID = loginId;
    }
};

TEST_P(HiddenAmountsTest, TheBarredKindsFieldsColumnsLabelsAndEditsOfAFormDisappear)
{
    TvqRootForm form;
    form.setDataModule(dm.get());
    form.ObjectNo = Receipts;
    auto* layout = new QVBoxLayout(&form);
    TClientDataSet detail, result, other;
    define(detail, "datasetDetail", {"TxSum", "UnTxSum", "Price", "Tax", "Num", "Memo"});
    result.SetName(QStringLiteral("dataSetResultDetail")); // closed: no fields yet
    define(other, "ADOTBC021", {"TxSum", "AddupUntreadSum"});
    for (TDataSet* ds : {static_cast<TDataSet*>(&detail), static_cast<TDataSet*>(&result), static_cast<TDataSet*>(&other)})
        form.RegisterDataSet(ds);
    auto* grid = new TDBGrid(&form);
    grid->SetDataSet(&detail);
    layout->addWidget(grid);
    for (const char* name : {"lbTxSum", "lbTax", "lbDepotStNum"}) {
        auto* l = new QLabel(QString::fromLatin1(name), &form);
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l);
    }
    auto* edit = new QLineEdit(&form);
    edit->setObjectName(QStringLiteral("TxSum"));
    layout->addWidget(edit);
    form.show();

    std::unique_ptr<TMonNumCostList> list;
    CreatLeashList(form, QStringLiteral("tbc001"), list);
    ASSERT_EQ(list->size(), 3u) << "the data sets the form has, in the tables' order";
    EXPECT_EQ((*list)[0].DataSetName, QStringLiteral("ADOTBC021"));
    EXPECT_EQ((*list)[0].MoneyFields, QStringLiteral("TxSum,UnTxSum,AddupUntreadSum,Tax")) << "the later list of a data set named twice";
    EXPECT_EQ((*list)[1].NumFields, QStringLiteral("Num,AddupTurnNum,AddupOutInNum"));

    restrict(false, true, true);
    logInAs(2);
    SetFieldLeash(form, 201, QStringLiteral("TBC001"), list.get());
    EXPECT_EQ(hidden(detail), QStringList({"TxSum", "UnTxSum", "Price", "Tax"}));
    EXPECT_EQ(hidden(other), QStringList({"TxSum", "AddupUntreadSum"}));
    EXPECT_FALSE(grid->Columns().FindColumnByField(QStringLiteral("TxSum"))->Visible());
    EXPECT_TRUE(grid->Columns().FindColumnByField(QStringLiteral("Num"))->Visible());
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("lbTxSum"))->isVisible());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lbDepotStNum"))->isVisible()) << "quantities are visible";

    // The closed data set's fields go at the next application after it opens.
    result.FieldDefs().Add(QStringLiteral("Price"), ftFloat);
    result.FieldDefs().Add(QStringLiteral("Num"), ftFloat);
    result.CreateDataSet();
    SetFieldLeash(form, 201, QStringLiteral("TBC001"), list.get());
    EXPECT_EQ(hidden(result), QStringList{"Price"});

    // Everything visible later: what was hidden stays hidden.
    logInAs(1);
    SetFieldLeash(form, 202, QStringLiteral("TBC001"), list.get());
    EXPECT_EQ(hidden(detail), QStringList({"TxSum", "UnTxSum", "Price", "Tax"}));
    EXPECT_TRUE((*list)[1].MoneyVisible);
    FreeMonNumCostList(list);
    EXPECT_EQ(list, nullptr);
}

TEST_P(HiddenAmountsTest, AReportHidesItsAmountsAndAnUnknownCodeNothing)
{
    restrict(false, false, true);
    logInAs(2);
    TvqRootForm report;
    report.setDataModule(dm.get());
    report.ObjectNo = Receipts;
    TClientDataSet grid;
    define(grid, "GridConnect", {"TxSum", "UnTxSum", "Tax", "Price", "VerifySum", "NoVerifySum", "Num", "PrdNm"});
    report.RegisterDataSet(&grid);
    std::unique_ptr<TMonNumCostList> list;
    CreatLeashList(report, QStringLiteral("TBC001Report"), list);
    SetFieldLeash(report, 301, QStringLiteral("TBC001Report"), list.get());
    EXPECT_EQ(hidden(grid), QStringList({"TxSum", "UnTxSum", "Tax", "Price", "VerifySum", "NoVerifySum", "Num"}));

    TClientDataSet plain;
    define(plain, "GridConnect", {"TxSum"});
    TvqRootForm unknown;
    unknown.RegisterDataSet(&plain);
    CreatLeashList(unknown, QStringLiteral("NOSUCHCODE"), list);
    EXPECT_TRUE(list->empty());
    SetFieldLeash(unknown, 301, QStringLiteral("NOSUCHCODE"), list.get());
    EXPECT_TRUE(hidden(plain).isEmpty());
    logInAs(1);
}

} // namespace

ORVIA_BOTH_BACKENDS(HiddenAmountsTest);
