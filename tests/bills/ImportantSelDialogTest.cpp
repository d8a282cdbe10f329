// The importance-degree dialog, driven through its real widgets offscreen.

#include "tests/support/AdoFixture.h"

#include "framework/dialogs/ImportantSelDialog.h"
#include "framework/data/bills/TBillPool.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace orvia;
using namespace orvia::bills;
using namespace orvia::testing;

namespace {

// Finds the dialog among the visible top-level widgets, because QueryImportDegree creates its own
// and gives the test no pointer to it. Returns null when none is showing.
TVQImportantSelDialog* openDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TVQImportantSelDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Runs `drive` on the dialog once its modal run has started.
void whenShown(std::function<void(TVQImportantSelDialog&)> drive)
{
    // The timer is only queued here and fires once an event loop runs, which is the dialog's modal
    // one. So whenShown must come before the call that opens the dialog. The function is copied
    // into the lambda because whenShown has returned by then, while locals the caller captured by
    // reference are still alive, as the caller is waiting in the modal run.
    QTimer::singleShot(0, [drive] {
        auto* d = openDialog();
        ASSERT_NE(d, nullptr);
        drive(*d);
        // A dialog the steps failed to close must not hang the test.
        QTimer::singleShot(0, [dialog = QPointer<TVQImportantSelDialog>(d)] {
            if (dialog && dialog->isModalRunning()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->setModalResult(mrCancel);
            }
        });
    });
}

void key(QWidget* w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Opens the box and accepts the row `row` (0-based) with the keyboard.
void pick(TPopupCombo* box, int row)
{
    box->setFocus();
    box->DropDown();
    // The list opens with no current row, so the first Down lands on row 0 and row n takes n + 1
    // presses.
    for (int i = 0; i <= row; ++i) key(box, Qt::Key_Down);
    key(box, Qt::Key_Return);
}

void click(TVQImportantSelDialog& d, const char* name)
{
    auto* b = d.component<QPushButton>(QString::fromLatin1(name));
    // A fatal assertion only leaves this helper; the caller's steps go on, and the second timer in
    // whenShown then closes the dialog.
    ASSERT_NE(b, nullptr);
    b->click();
}

class ImportantSelDialogTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // Without a usable backend the statements below have nothing to run on.
        if (IsSkipped() || HasFatalFailure()) return;
        // The first connection installs the account set's tables.
        conn = connect(Path::Local);
        direct("DELETE FROM TAF313");
        direct("DELETE FROM TAF314");
        direct("INSERT INTO TAF314 (ImportDegreeNo, ImportDegreeCode, ImportDegreeName, StopUseState) "
               "VALUES ('D1', '01', '紧急', 1)");
        direct("INSERT INTO TAF314 (ImportDegreeNo, ImportDegreeCode, ImportDegreeName, StopUseState) "
               "VALUES ('D2', '02', '一般', 1)");
        // Removes these two phrases first, so that the inserts leave one known text for each,
        // which the set-mode test compares with the message box.
        direct("DELETE FROM TAS001 WHERE PhraseNo IN (1130, 7008)");
        direct("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (1130, '请选择重要程度')");
        direct("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (7008, '提示信息')");
    }

    std::unique_ptr<TADOConnection> conn;

    QStringList regsOf(const QString& condition)
    {
        auto c = db->query(QStringLiteral("SELECT DISTINCT RegNo FROM TAF313 WHERE") + condition + " ORDER BY RegNo");
        QStringList out;
        while (c->next()) out << c->getString(0);
        return out;
    }
};

TEST_P(ImportantSelDialogTest, QueryModeNarrowsToTheChosenDegrees)
{
    TBillPool pool(conn.get());
    pool.SetImportDegree(1, "TDF005_1", {"R1"}, {"E1"}, "D1", "E1");
    pool.SetImportDegree(1, "TDF005_1", {"R2"}, {"E1"}, "D2", "E1");
    pool.SetImportDegree(1, "TDF005_1", {"R3"}, {"E1"}, "", "E1");
    // Has degree D1 but belongs to E2, so it must not show up in any of E1's results.
    pool.SetImportDegree(1, "TDF005_1", {"R4"}, {"E2"}, "D1", "E2");

    struct Case {
        const char* name;
        std::vector<int> rows; // rows accepted in the multiple-choice box, in turn
        QString shown;
        QStringList regs;
    };
    // Row 0 is D1 and row 1 is D2. Accepting a row switches it on or off: in the last case 0, 1, 0
    // selects D1, adds D2 and drops D1 again, which leaves D2 and record R2.
    const Case cases[] = {
        {"nothing chosen: the whole pool, null degrees too", {}, "<全  部>", {"R1", "R2", "R3"}},
        {"one degree", {1}, "一般", {"R2"}},
        {"two degrees", {0, 1}, "紧急,一般", {"R1", "R2"}},
        {"chosen twice is chosen no more", {0, 1, 0}, "一般", {"R2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        bool singleHidden = false;
        whenShown([&](TVQImportantSelDialog& d) {
            auto* box = d.component<TPopupCombo>("QImportDegreeNo");
            ASSERT_NE(box, nullptr);
            // Visibility has to be read while the dialog is up, since the children of a closed
            // dialog are not visible either.
            singleHidden = !d.component<QWidget>("ImportDegreeNo")->isVisible() && box->isVisible();
            for (int row : c.rows) pick(box, row);
            shown = box->text();
            click(d, "btnYes");
        });
        // Blocks until the queued steps have pressed a button, so the captured values below are
        // filled in when it returns.
        const QString condition = QueryImportDegree(*conn, "RegNo", 1, "E1", "TDF005_1");
        EXPECT_TRUE(singleHidden);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(regsOf(condition), c.regs);
    }

    // Cancelled: "-1", whatever was chosen.
    whenShown([&](TVQImportantSelDialog& d) {
        pick(d.component<TPopupCombo>("QImportDegreeNo"), 0);
        click(d, "btnCancel");
    });
    // "-1" stands for a cancelled choice and is no condition, so a caller must test for it before
    // putting the result into a query.
    EXPECT_EQ(QueryImportDegree(*conn, "RegNo", 1, "E1", "TDF005_1"), "-1");
}

TEST_P(ImportantSelDialogTest, SetModeAsksForADegreeBeforeClosing)
{
    // Declared before the scope that points to it, so it is destroyed after it.
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter scope(&presenter);

    TVQImportantSelDialog dialog(*conn);
    dialog.Mode = QStringLiteral("SetImportDegree");
    EXPECT_EQ(dialog.Caption(), QStringLiteral("重要程度选择窗"));
    bool stayedOpen = false;
    bool multiHidden = false;
    whenShown([&](TVQImportantSelDialog& d) {
        multiHidden = !d.component<QWidget>("QImportDegreeNo")->isVisible();
        // With no degree chosen, Yes must put up the message and leave ModalResult at mrNone,
        // which keeps the dialog running for the second try.
        click(d, "btnYes");
        stayedOpen = d.ModalResult() == mrNone;
        pick(d.component<TPopupCombo>("ImportDegreeNo"), 1);
        click(d, "btnYes");
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(multiHidden);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message: the first press asks for a degree, and the second, with row 1 (D2)
    // picked, closes without asking.
    ASSERT_EQ(presenter.requests.size(), 1);
    EXPECT_EQ(presenter.requests[0].text, QStringLiteral("请选择重要程度"));
    EXPECT_EQ(presenter.requests[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(dialog.ChosenDegree(), QStringLiteral("D2"));
}

ORVIA_BOTH_BACKENDS(ImportantSelDialogTest);

} // namespace
