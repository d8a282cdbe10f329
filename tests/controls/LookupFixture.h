/*
 * SetUp fills an account set, opens the connection the dispatcher reads through and shows an
 * activated window, so that focus changes and key events reach real controls. The dispatcher turns
 * a table code into SQL through a callback, and the combos made here are tied to it. SetUp must
 * therefore have run before a test makes further combos, and TearDown takes the parts down from
 * the window inwards.
 */
#pragma once
// The fixture of the lookup control tests: an account set with departments,
// the dispatcher over a data-server connection, a window holding a combo and
// another edit to move the focus to, and a selection dialog registered for the
// departments' code.

#include "tests/controls/TestPickDialog.h"
#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace orvia::testing {

// Types text of any script, a key press and release per character.
inline void typeText(QWidget* w, const QString& text)
{
    // The character travels in the event's text with an unknown key code, so a Chinese letter
    // arrives just like a Latin one. Each event is handled before the next is sent.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Departments 3, 5, 7, 9 under 1; 9 is stopped.
class LookupFixture : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        // A skip or fatal failure in the base class only leaves its own SetUp, so it has to be
        // checked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES "
                              "('1', '01', '总部', NULL, '/1/', 1, 1), ('3', '0103', '采购部', '1', '/1/3/', 3, 1), "
                              "('5', '0105', '销售部', '1', '/1/5/', 5, 1), ('7', '0107', '财务部', '1', '/1/7/', 7, 1), "
                              "('9', '0109', '旧销售部', '1', '/1/9/', 9, 0)"));
        conn = connect(Path::Remote);
        dispatch.Connection = conn.get();
        // TEST_BYSN takes its keys from ListSn instead of DeptNo. Both hold the same numbers in
        // these rows, so 5 means 销售部 either way. Other codes go to the catalogue.
        dispatch.OnCreateCodeDataSet = [](const QString& code, QString& sqlText) {
            if (code == QLatin1String("TEST_BYSN"))
                sqlText = QStringLiteral("select ListSn as ID, DeptCode as Code, DeptNm as Name from TAF066");
            else
                TCodeTableCatalogue::Find(code, TCatalogueValues{}, sqlText);
        };
        TVQFormRegist::RegisterForm(QStringLiteral("TAF066"), &TestPickDialog::staticMetaObject);
        // Both settings are static, so what an earlier test left in them is reset here.
        TestPickDialog::answer.clear();
        TestPickDialog::accept = true;

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        combo = makeCombo();
        other = new QLineEdit(window.get());
        other->setObjectName("other");
        layout->addWidget(combo);
        layout->addWidget(other);
        window->resize(320, 240);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
    }
    void TearDown() override
    {
        // The window goes first because its combos point at the dispatcher, and the datasets are
        // cleared before the connection is released.
        window.reset();
        dispatch.ClearCodeDataSets();
        conn.reset();
        AdoTest::TearDown();
    }

    template <class Combo = TvqLookUpComboBox2>
    Combo* makeCombo(const QString& code = QStringLiteral("TAF066"), QWidget* parent = nullptr)
    {
        // The parent widget owns the combo. A caller that gives a parent also places the combo
        // itself.
        auto* c = new Combo(parent ? parent : window.get());
        c->setCodeTableDispatch(&dispatch);
        c->setDispatchCode(code);
        if (!parent) window->layout()->addWidget(c);
        return c;
    }
    void focus(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
    }

    std::unique_ptr<TADOConnection> conn;
    TCodeTableDispatch dispatch;
    std::unique_ptr<QWidget> window;
    TvqLookUpComboBox2* combo = nullptr;
    QLineEdit* other = nullptr;
};


} // namespace orvia::testing
