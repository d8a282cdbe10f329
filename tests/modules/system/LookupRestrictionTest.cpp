// The lookup controls of a form narrowed to the operator's companies,
// departments, employees and business types over a real account set: the
// controls the pair lists name per form code and handle, the company list
// replacing limits and the others filling empty ones, the first company
// taken by a new record, the lists read again for another handle or
// operator, the company check of an edited bill, and the allowed-company
// filter.
#include "tests/modules/system/RightsFormsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/rights/ComLeashPairLists.h"
#include "framework/forms/rights/ControlComLeash.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

TEST(ComLeashPairListsTest, APairValueIsTheItemAfterTheFirstEqualItem)
{
    const struct {
        const char* key;
        const QString& list;
        const char* value;
    } cases[] = {
        {"TCB020", HandleZeroComPairs(), "QComNo"},
        {"CostingOnMonth", QueryComPairs(), "vqLookUpComboBox21"},
        {"TBC001", EntryComPairs(), "ComNo"},
        {"TCA004", EntryComPairs(), "vqDBLookUpComboBox22"},
        {"TBA010", HandleZeroOperTypePairs(), "EQOperationTypeNoLU"},
        {"TCA004", SpecialDeptPairs(), "DeptNo"},
        {"tbc001", EntryComPairs(), ""},  // form codes go with case
        {"TCB007_5", HandleZeroComPairs(), ""},
        {"NOSUCH", QueryEmpPairs(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindPairValue(QString::fromLatin1(c.key), c.list), QString::fromLatin1(c.value)) << c.key;
    // Blanks separate items as commas do; control names are items as well.
    EXPECT_EQ(FindPairValue(QStringLiteral("B"), QStringLiteral("A, B  C,D")), QStringLiteral("C"));
    EXPECT_EQ(FindPairValue(QStringLiteral("D"), QStringLiteral("A,B,C,D")), QString());
}

// An input form whose state the test sets.
class StatedForm : public TvqBaseInputForm {
public:
    StatedForm() : TvqBaseInputForm(TBillFormDescriptor{}) {}
    void setState(uint8_t state) { FormState = state; }
};

class LookupRestrictionTest : public RightsFormsTest {
protected:
    void SetUp() override
    {
        RightsFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ForgetLeashLists();
        codes.FieldDefs().Add(QStringLiteral("id"), ftString, 10);
        codes.FieldDefs().Add(QStringLiteral("code"), ftString, 10);
        codes.FieldDefs().Add(QStringLiteral("name"), ftString, 20);
        codes.CreateDataSet();
        for (int i = 1; i <= 6; ++i) codes.AppendRecord({QString::number(i), QStringLiteral("0%1").arg(i), QStringLiteral("单位%1").arg(i)});
        bill.FieldDefs().Add(QStringLiteral("ComNo"), ftString, 10);
        bill.CreateDataSet();
        source.setDataSet(&bill);
    }
    void TearDown() override
    {
        ForgetLeashLists();
        if (dm) dm->LoginInfo.LoginID = 1;
        RightsFormsTest::TearDown();
    }
    void restrict(const char* companies, const char* departments, const char* employees, const char* types)
    {
        direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 2"));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType) "
                              "VALUES (2, %1, '%2', '%3', '%4', '%5')")
                   .arg(Receipts)
                   .arg(QString::fromLatin1(companies), QString::fromLatin1(departments), QString::fromLatin1(employees),
                        QString::fromLatin1(types)));
    }
    void logInAs(int loginId)
    {
        ASSERT_EQ(logIn(dm->DBConn, loginId, seededPassword(loginId)), 0);
        dm->LoginInfo.LoginID = loginId;
    }
    void openFor(TvqRootForm& form, int objectNo = Receipts)
    {
        form.setDataModule(dm.get());
        form.ObjectNo = objectNo;
    }
    template <class Control>
    Control* add(TvqRootForm& form, const char* name)
    {
        auto* c = new Control(&form);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    }
    TvqDBLookUpComboBox2* boundCompany(TvqRootForm& form, const char* name)
    {
        auto* combo = add<TvqDBLookUpComboBox2>(form, name);
        combo->SetDataSet(&codes);
        combo->setDataSource(&source);
        combo->setDataField(QStringLiteral("ComNo"));
        return combo;
    }
    QString billCompany() { return bill.FieldByName(QStringLiteral("ComNo")).AsString(); }

    TClientDataSet codes, bill;
    TDataSource source;
};

TEST_P(LookupRestrictionTest, TheNamedControlsOfTheFormCodeTakeTheOperatorsLists)
{
    restrict("2,3", "5", "0002,0007", "4");
    logInAs(2);
    TvqRootForm form;
    openFor(form);
    TvqDBLookUpComboBox2* company = boundCompany(form, "ComNo");
    auto* dept = add<TvqLookUpTreeView>(form, "DeptNo");
    dept->SetLimitIDs(QStringLiteral("9")); // the form's own limit
    auto* emp = add<TvqDBLookUpComboBox2>(form, "EmpNo");
    auto* type = add<TvqLookUpComboBox2>(form, "OperationTypeNo");
    auto* queryCompany = add<TvqLookUpComboBox2>(form, "QComNo");

    bill.Append(); // a new record
    SetFormLeash(form, QStringLiteral("TBC001"), 201);
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("2,3"));
    EXPECT_EQ(billCompany(), QStringLiteral("2")) << "a new record takes the first allowed company";
    EXPECT_EQ(dept->LimitIDs(), QStringLiteral("9")) << "limits the form set stay";
    EXPECT_EQ(emp->LimitIDs(), QStringLiteral("0002,0007"));
    EXPECT_EQ(type->LimitIDs(), QStringLiteral("4"));
    EXPECT_EQ(queryCompany->LimitIDs(), QString()) << "the query lists are not asked while entering";

    // The query lists of another handle read the restriction again.
    restrict("6", "5", "", "");
    SetFormLeash(form, QStringLiteral("TBC001"), 202);
    EXPECT_EQ(queryCompany->LimitIDs(), QStringLiteral("6"));
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("2,3")) << "the entry controls are not the query lists'";
    // Handle 0 and the special handles name their own controls; others none.
    auto* costing = add<TvqLookUpComboBox2>(form, "vqLookUpComboBox21");
    SetFormLeash(form, QStringLiteral("CostingOnMonth"), 202);
    EXPECT_EQ(costing->LimitIDs(), QStringLiteral("6"));
    SetFormLeash(form, QStringLiteral("TBC001"), 301);
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("2,3"));
    bill.Cancel();
}

TEST_P(LookupRestrictionTest, ListsAreKeptPerOperatorObjectAndHandle)
{
    restrict("2,3", "", "", "");
    logInAs(2);
    TvqRootForm form;
    openFor(form);
    auto* company = add<TvqLookUpComboBox2>(form, "QComNo");
    SetFormLeash(form, QStringLiteral("TBC001"), 202);
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("2,3"));

    restrict("5", "", "", "");
    SetFormLeash(form, QStringLiteral("TBC001"), 202);
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("2,3")) << "the same question is answered from the lists read";
    SetFormLeash(form, QStringLiteral("TBC001"), 104);
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("5")) << "another handle asks again";

    // Another operator never gets the lists read for the first.
    logInAs(1);
    SetFormLeash(form, QStringLiteral("TBC001"), 104);
    EXPECT_EQ(company->LimitIDs(), QString());

    // A form of no object asks nothing and restricts nothing.
    logInAs(2);
    TvqRootForm loose;
    openFor(loose, 0);
    auto* other = add<TvqLookUpComboBox2>(loose, "QComNo");
    other->setLimitIDs(QStringLiteral("1"));
    SetFormLeash(loose, QStringLiteral("TBC001"), 202);
    EXPECT_EQ(other->LimitIDs(), QString());
}

// An operator restricted to companies of his own that he has none of: the
// server lists its no-company mark, so the combo's unchosen values select no
// row; without a restriction they stay empty, every row.
TEST_P(LookupRestrictionTest, AQueryCompanyComboOfAnOperatorAllowedNoCompanyChoosesNoRows)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('3240', 'Z', '无权公司')"));
    restrict("", "", "", "");
    logInAs(2);
    TvqRootForm form;
    openFor(form);
    auto* company = add<TvqLookUpComboBox2>(form, "QComNo");
    SetFormLeash(form, QStringLiteral("TBC001"), 202);
    const auto rows = [this](const QString& list) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM TAF022%1").arg(list.isEmpty() ? QString() : QStringLiteral(" WHERE ComNo IN (%1)").arg(list)))
            .toIntOr(-1);
    };
    EXPECT_FALSE(company->LimitIDs().isEmpty());
    EXPECT_EQ(rows(company->Values()), 0) << company->Values().toStdString();

    logInAs(1);
    TvqRootForm free;
    openFor(free);
    auto* any = add<TvqLookUpComboBox2>(free, "QComNo");
    SetFormLeash(free, QStringLiteral("TBC001"), 202);
    EXPECT_TRUE(any->Values().isEmpty());
    EXPECT_GT(rows(any->Values()), 0);
}

TEST_P(LookupRestrictionTest, AnUnrestrictedCompanyComboOffersEveryCompanyAndABrowsedBillIsNotTouched)
{
    logInAs(1);
    TvqRootForm form;
    openFor(form);
    TvqDBLookUpComboBox2* company = boundCompany(form, "ComNo");
    bill.AppendRecord({QString()});
    SetFormLeash(form, QStringLiteral("TBC001"), 201);
    EXPECT_EQ(company->LimitIDs(), QString());
    EXPECT_EQ(company->Items().size(), 6);
    EXPECT_EQ(bill.State(), dsBrowse) << "a browsed record is not put into edit";
    EXPECT_EQ(billCompany(), QString());

    bill.Edit();
    SetFormLeash(form, QStringLiteral("TBC001"), 201);
    EXPECT_EQ(billCompany(), QStringLiteral("1"));
    bill.Cancel();

    // A disabled company combo is left alone.
    restrict("3", "", "", "");
    logInAs(2);
    company->setEnabled(false);
    SetFormLeash(form, QStringLiteral("TBC001"), 203);
    EXPECT_EQ(company->LimitIDs(), QString());
}

TEST_P(LookupRestrictionTest, AnEditedBillOutsideTheAllowedCompaniesIsRefused)
{
    restrict("2,3", "5", "", "");
    logInAs(2);
    EXPECT_EQ(LoadAllowedComList(2, Receipts, 201, dm.get()), QStringLiteral("ID = 2 or ID = 3"));
    EXPECT_TRUE(IsComInList(QStringLiteral("3")));
    EXPECT_FALSE(IsComInList(QStringLiteral("5")));

    StatedForm form;
    openFor(form);
    TvqDBLookUpComboBox2* company = boundCompany(form, "ComNo");
    auto* dept = add<TvqDBLookUpComboBox2>(form, "DeptNo");
    bill.AppendRecord({QStringLiteral("5")});
    form.setState(2);
    try {
        SetFormLeash(form, QStringLiteral("TBC001"), 203);
        ADD_FAILURE() << "an edited bill of company 5 passed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("你无编辑该单据的公司约束！"));
    }
    EXPECT_EQ(company->LimitIDs(), QString()) << "nothing after the check runs";
    EXPECT_EQ(dept->LimitIDs(), QString());

    bill.Edit();
    bill.FieldByName(QStringLiteral("ComNo")).SetAsString(QStringLiteral("3"));
    bill.Post();
    SetFormLeash(form, QStringLiteral("TBC001"), 203);
    EXPECT_EQ(company->LimitIDs(), QStringLiteral("2,3"));
    EXPECT_EQ(dept->LimitIDs(), QStringLiteral("5"));
    EXPECT_EQ(billCompany(), QStringLiteral("3")) << "an edited bill keeps its company";

    // A list loaded for another object does not judge this form's bills.
    direct(QStringLiteral("UPDATE TAQ010 SET ObjectNo = %1 WHERE LoginID = 2").arg(Invoices));
    EXPECT_EQ(LoadAllowedComList(2, Invoices, 201, dm.get()), QStringLiteral("ID = 2 or ID = 3"));
    bill.Edit();
    bill.FieldByName(QStringLiteral("ComNo")).SetAsString(QStringLiteral("5"));
    bill.Post();
    EXPECT_FALSE(IsComInList(QStringLiteral("5")));
    ForgetLeashLists();
    LoadAllowedComList(2, Invoices, 201, dm.get());
    EXPECT_NO_THROW(SetFormLeash(form, QStringLiteral("TBC001"), 203));
}

ORVIA_BOTH_BACKENDS(LookupRestrictionTest);

} // namespace
