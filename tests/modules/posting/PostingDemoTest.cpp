// The demo account set posts its sales: the deliveries of company 01 in
// force are listed in the sales posting window and one of them becomes a
// voucher by the demo's sales template.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/posting/TTCC007Form.h"
#include "modules/ledger/vouchers/TTCC001Form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

// Runs the ledger's posting windows against freshly seeded demo data, with no user at the screen.
// One test takes a single TBC003 bill from query through tick to voucher, with a callback standing
// in for the voucher window; the other creates window after window from its registered code and
// shows it. Both seed and register first, since the later steps rely on that data and those
// classes.
class PostingDemoTest : public ModuleFormsTest {};

TEST_P(PostingDemoTest, ADemoDeliveryBecomesAVoucherByTheDemoTemplate)
{
    seed::seedDemo(*db);
    registerLedgerModule();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC031")), 5);
    auto form = make<TTCC007_3Form>(1100, 700);
    form->ComNo->setCurrentIndex(form->ComNo->findData(QStringLiteral("01")));
    // The wide range, 2000 to 2099, keeps the seeded bills' own dates from deciding the result.
    form->BeginDt->setDate(QDate(2000, 1, 1));
    form->EndDt->setDate(QDate(2099, 12, 31));
    form->QueryBills();
    ASSERT_FALSE(form->Bills.IsEmpty()) << "the demo has deliveries in force";
    // The search starts at the first row and stops at a TBC003 bill or at Eof, so the Eof check
    // must come before BlNo is read.
    form->Bills.First();
    while (!form->Bills.Eof() && form->Bills.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() != u"TBC003") form->Bills.Next();
    ASSERT_FALSE(form->Bills.Eof());
    const QString no = form->Bills.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_TRUE(form->Tick(QStringLiteral("TBC003"), no));
    // A non-empty start value exposes a callback that never ran: the later comparison with an
    // empty string would fail.
    QString message = QStringLiteral("(not shown)");
    form->runVoucherForm = [&](TTCC001Form& entry) { message = post(entry); };
    EXPECT_TRUE(form->PostVoucher());
    EXPECT_EQ(message, QString());
    // Exactly one row must carry this bill: 0 would mean no link was stored, 2 a duplicate.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC007 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no)), 1);
}

TEST_P(PostingDemoTest, EveryPostingEntryOpensItsWindow)
{
    seed::seedDemo(*db);
    registerLedgerModule();
    for (const char* code : {"TAC031", "TAC016", "TAC017", "TCC007_1", "TCC007_3", "TCC007_2", "TCC007_4", "TCC007_5", "TCC007_6", "TCC007_7", "TCC012_2", "TCC012", "TCC012_1"}) {
        SCOPED_TRACE(code);
        const QMetaObject* window = GetBillClass(QString::fromLatin1(code));
        ASSERT_NE(window, nullptr);
        std::unique_ptr<QObject> made(window->newInstance());
        // A null from newInstance also ends up here as null, so the next assertion covers both a
        // failed construction and a wrong base class.
        auto* form = qobject_cast<TvqRootForm*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->resize(1000, 700);
        form->Initialize();
        // Requests raised during Initialize are dropped, so the check below sees just those from
        // showing the window and processing its events.
        boxes.requests.clear();
        form->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        // The streamed text is evaluated only on failure, when the list has a first element.
        EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.first().text.toStdString();
        form->close();
    }
}

ORVIA_BOTH_BACKENDS(PostingDemoTest);

} // namespace
