// Every registered window opens over the demo account set without a word of
// complaint from Qt's layouts: a widget put twice into a layout, a cell taken
// twice, a row taken out that the layout never held. Each such warning is a
// control drawn over another or lost from sight. Nor does a window fail to
// write its grid layout back as it closes.

#include "MainWindowFixture.h"
#include "app/Registration.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/registry/BillClassRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QMutex>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace orvia::testing {
namespace {

// The layout warnings Qt logs while it lives.
class LayoutWarnings {
public:
    LayoutWarnings() { s_previous = qInstallMessageHandler(&LayoutWarnings::handle); }
    ~LayoutWarnings() { qInstallMessageHandler(s_previous); }
    QStringList take()
    {
        QMutexLocker lock(&s_mutex);
        return std::exchange(s_seen, {});
    }

private:
    static bool isLayoutWarning(const QString& text)
    {
        return text.contains(u"QFormLayout") || text.contains(u"QGridLayout") || text.contains(u"QLayout")
               || text.contains(u"QBoxLayout") || text.contains(u"QStackedLayout")
               // the grid layouts a window writes back as it closes
               || text.startsWith(u"表格布局");
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg && isLayoutWarning(text)) {
            QMutexLocker lock(&s_mutex);
            s_seen << text;
        }
        if (s_previous) s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QMutex s_mutex;
    static inline QStringList s_seen;
};

class FormLayoutsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::registerAll();
        acc = uniqueName(QStringLiteral("DEMO"));
        seed::SeedOptions options;
        options.superUserPassword = SuperUserPassword;
        options.demo = true;
        store->create(acc, options);
    }
};

TEST_P(FormLayoutsTest, NoRegisteredWindowLogsALayoutWarningAsItOpens)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    QCoreApplication::processEvents();
    LayoutWarnings warnings;
    QStringList complaints;
    int opened = 0;
    // A window that asks for something as it opens, or a moment later from
    // its own timer, is answered with Cancel.
    QTimer asks;
    asks.setInterval(20);
    QObject::connect(&asks, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        }
    });
    asks.start();
    for (const QString& code : RegisteredBillClassCodes()) {
        const TBillClassEntry* entry = FindBillClassEntry(code);
        if (!entry || !entry->formClass) continue;
        // A window run modally is closed by the answer above and may be gone.
        QPointer<TvqRootForm> form = m.OpenObjectForm(entry->formClass, nullptr);
        QTest::qWait(40);
        if (form) {
            ++opened;
            form->resize(1200, 700);
            QCoreApplication::processEvents();
            if (m.IsClosableForm(form)) {
                form->close();
                if (form && !form->isVisible()) delete form.data();
            }
            QCoreApplication::processEvents();
        }
        for (const QString& w : warnings.take()) complaints << code + QStringLiteral(": ") + w;
    }
    EXPECT_GT(opened, 100);
    EXPECT_TRUE(complaints.isEmpty()) << complaints.size() << " warnings:\n" << complaints.join(u'\n').toStdString();
    m.ConfirmClose = false;
}

ORVIA_BOTH_BACKENDS(FormLayoutsTest);

} // namespace
} // namespace orvia::testing
