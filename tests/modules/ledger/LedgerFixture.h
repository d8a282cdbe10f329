/*
 * Drives the ledger windows from test code, so that openings and vouchers reach the database
 * through the forms and not by direct inserts. SetUp registers the module and adds voucher type J.
 * After that, typeOpenings saves the balances of one company, and enter fills and saves a voucher,
 * then hands the newest VoucherID to post, which runs Check and then Post on it. Companies and
 * subjects are not created here, so a test must have them in the database before it calls these
 * helpers.
 */
#pragma once
// What the ledger tests share: vouchers entered, checked and posted through
// the program's windows, and opening balances typed as the openings window
// takes them.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/openings/TTCC003Form.h"
#include "modules/ledger/vouchers/TTCC001Check_AcountForm.h"
#include "modules/ledger/vouchers/TTCC001Form.h"
#include "modules/ledger/vouchers/TTCC001Rule.h"
#include "platform/core/Currency.h"

namespace orvia::testing {

struct LedgerLine {
    const char* subject;
    // Both sums are whole yuan, and a zero means the column is not typed at all, so a normal line
    // sets just one of them.
    int debit = 0;
    int credit = 0;
    const char* brief = "摘要";
    const char* partyKind = "";
    const char* party = "";
    const char* item = ""; // the auxiliary accounting item of the row
};

class LedgerFormsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::ledger::registerLedgerModule();
        direct(QStringLiteral("INSERT INTO TAF133 (VoucherTypeNo, VoucherTypeName, VoucherTypeCode, OutAccountMark, ListSn) "
                              "VALUES ('J', '记账凭证', '记', 0, 1)"));
    }
    static Variant day(const char* text) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(text), Qt::ISODate))); }
    // Types the opening balances of a company as the openings window takes them.
    void typeOpenings(const char* company, std::initializer_list<std::pair<const char*, int>> figures)
    {
        auto form = make<modules::ledger::TTCC003Form>(900, 600);
        form->Company->SetValue(QString::fromLatin1(company));
        form->LoadCompany(QString::fromLatin1(company));
        for (const auto& [subject, yuan] : figures) {
            // A failed ASSERT leaves only this helper. The calling test carries on unless it looks
            // at HasFatalFailure itself.
            ASSERT_TRUE(form->Rows.Locate(QStringLiteral("SubjectNo"), Variant(QString::fromLatin1(subject))));
            form->Rows.Edit();
            form->Rows.FieldByName(QStringLiteral("EndBalance")).SetValue(Variant(Currency::fromInt(yuan)));
            form->Rows.Post();
        }
        ASSERT_TRUE(form->SaveOpenings());
    }
    // Enters a voucher; checked and posted by the super user unless `posted` is false.
    void enter(const char* company, const char* date, std::initializer_list<LedgerLine> lines, bool posted = true)
    {
        auto form = make<modules::ledger::TTCC001Form>(1000, 700);
        form->Action(QStringLiteral("actAppend"))->Execute();
        type(*form, "ComNo", QString::fromLatin1(company));
        type(*form, "VoucherDt", day(date));
        TADODataSet& rows = form->datasetDetail;
        for (const LedgerLine& l : lines) {
            // A row already being inserted that has no subject yet is filled in first, so no blank
            // line is left in the voucher.
            if (rows.State() != dsInsert || !rows.FieldByName(QStringLiteral("SubjectNo")).IsNull()) rows.Append();
            rows.FieldByName(QStringLiteral("Brief")).SetValue(QString::fromUtf8(l.brief));
            rows.FieldByName(QStringLiteral("SubjectNo")).SetValue(QString::fromLatin1(l.subject));
            if (l.debit) rows.FieldByName(QStringLiteral("DebitSum")).SetValue(Variant(Currency::fromInt(l.debit)));
            if (l.credit) rows.FieldByName(QStringLiteral("CreditSum")).SetValue(Variant(Currency::fromInt(l.credit)));
            if (*l.partyKind) rows.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QString::fromLatin1(l.partyKind));
            if (*l.party) rows.FieldByName(QStringLiteral("SquareManNo")).SetValue(QString::fromLatin1(l.party));
            if (*l.item) rows.FieldByName(QStringLiteral("CalcProjNo")).SetValue(QString::fromLatin1(l.item));
            rows.Post();
        }
        ASSERT_EQ(post(*form), QString());
        // The voucher just saved is taken to be the one with the highest VoucherID.
        if (posted) post(text(QStringLiteral("SELECT MAX(VoucherID) FROM TCC001")));
    }
    // Checks and posts a voucher in the processing window.
    void post(const QString& id)
    {
        auto processing = make<modules::ledger::TTCC001Check_AcountForm>(1000, 700);
        processing->Query(QStringLiteral("1=1"));
        // Check comes before Post. The voucher is located anew for each mode, so the second step
        // does not depend on where the first left the cursor.
        for (int mode : {modules::ledger::VoucherModes::Check, modules::ledger::VoucherModes::Post}) {
            ASSERT_TRUE(processing->datasetResult.Locate(QStringLiteral("VoucherID"), Variant(id)));
            ASSERT_TRUE(processing->RunStateOperation(mode));
        }
    }
    using ModuleFormsTest::post;
};

} // namespace orvia::testing
