// Every window of every module, opened over the demo rows as its menu entry
// opens it, shows what a user can read: no column or label titled with its
// field name or an edit's colon, no column its form hides, no list without
// columns, no flag shown as 1 or 0 where a tick box belongs, no error box.

#include "MainWindowFixture.h"
#include "app/Registration.h"
#include "app/menus/MenuActions.h"
#include "database/schema/Schema.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/forms/TvqRootForm.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <map>

namespace orvia::testing {
namespace {

// The columns a form's hook hides in its list, by form code.
const std::map<QString, QStringList>& hiddenColumns()
{
    static const std::map<QString, QStringList> hidden{
        {QStringLiteral("TAD006"),
         {"ID", "BlNo", "EmpNo", "CustNo", "DeptNo", "Start1Dt", "StopUseDt", "HandleManNo", "AutoMark"}},
        // The credit window's customer list keeps the customer's number and use state out of sight.
        {QStringLiteral("TAF217"), {"CAUnitNo", "CustUseState"}},
        // The brand window's class list keeps the classes' keys, paths and tree texts out of sight.
        {QStringLiteral("TAF064"), {"ClsNo", "ParentClsNo", "NoPath", "DisPlayTreeList"}},
    };
    return hidden;
}

class DemoFormsTest : public MainWindowFixture {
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

    static bool isFieldName(const QString& text)
    {
        static const QSet<QString> columns = [] {
            QSet<QString> out;
            for (const schema::Table& t : schema::Schema::accountSet().tables())
                for (const schema::Column& c : t.columns) out.insert(c.name.toLower());
            return out;
        }();
        return isIdentifier(text) && columns.contains(text.toLower());
    }

    // A name as a statement writes it, not a caption a user reads.
    static bool isIdentifier(const QString& text)
    {
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        return name.match(text).hasMatch();
    }

    // A bit column of the description, as the field was read from it.
    static bool isBitColumn(const TField& f)
    {
        const schema::Table* t = f.BaseTableName().isEmpty() ? nullptr : schema::Schema::accountSet().table(f.BaseTableName());
        const schema::Column* c = t ? t->column(f.BaseColumnName().isEmpty() ? f.FieldName() : f.BaseColumnName()) : nullptr;
        return c && c->type == schema::ColumnType::Bit;
    }

    // What the user sees wrong in the open form; `flags` counts the bit columns it shows.
    static QStringList faultsOf(QWidget& form, const QString& code, int& flags)
    {
        QStringList out;
        const auto hidden = hiddenColumns().find(code.toUpper());
        QSet<QString> flagCaptions;
        for (TDBGrid* grid : form.findChildren<TDBGrid*>()) {
            if (!grid->isVisible()) continue;
            int shown = 0;
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                const TColumn& c = grid->Columns()[i];
                if (!c.Visible()) continue;
                ++shown;
                const QString title = c.Title().trimmed();
                // A grouped title ("品类信息|品牌类别") names its column in its last level.
                // So is a name a statement makes up for a column no table has.
                if (const QString own = title.section(u'|', -1).trimmed();
                    own.compare(c.FieldName(), Qt::CaseInsensitive) == 0 && isIdentifier(c.FieldName()))
                    out << QStringLiteral("column %1 titled with its field name").arg(c.FieldName());
                if (title.endsWith(u':') || title.endsWith(u'：')) out << QStringLiteral("column title \"%1\" with a colon").arg(title);
                if (c.FieldName().compare(u"ID", Qt::CaseInsensitive) == 0)
                    out << QStringLiteral("the row key ID shown in %1").arg(grid->objectName());
                if (hidden != hiddenColumns().end() && hidden->second.contains(c.FieldName(), Qt::CaseInsensitive))
                    out << QStringLiteral("column %1 shown, which the form hides").arg(c.FieldName());
                if (const TField* f = c.Field(); f && isBitColumn(*f)) {
                    ++flags;
                    TDataSetGridModel& model = *grid->gridModel();
                    const int mc = model.modelColumnOf(&c);
                    const bool box = model.isCheckColumn(mc) &&
                                     (model.rowCount() == 0 || model.index(0, mc).data(Qt::DisplayRole).toString().isEmpty());
                    if (!box) out << QStringLiteral("flag %1 shown as a number, not a tick box").arg(c.FieldName());
                }
            }
            if (TDataSet* rows = grid->DataSet(); rows && rows->Active())
                for (int i = 0; i < rows->FieldCount(); ++i)
                    if (isBitColumn(rows->Fields(i))) flagCaptions.insert(QString(rows->Fields(i).DisplayLabel()).replace(u'|', u'\\').trimmed());
            if (shown == 0 && grid->DataSet() && grid->DataSet()->Active())
                out << QStringLiteral("list %1 without columns").arg(grid->objectName());
        }
        // The record beside a list: one "caption：value" a line, a grouped caption's levels joined by "\".
        for (QTextEdit* memo : form.findChildren<QTextEdit*>(QStringLiteral("SideBoxMemo"))) {
            for (const QString& line : memo->toPlainText().split(u'\n')) {
                const QString caption = line.section(u'：', 0, 0).trimmed().section(u'\\', -1).trimmed();
                if (isFieldName(caption)) out << QStringLiteral("side box line %1 titled with its field name").arg(caption);
                const QString value = line.section(u'：', 1).trimmed();
                if (flagCaptions.contains(line.section(u'：', 0, 0).trimmed()) && (value == u"1" || value == u"0"))
                    out << QStringLiteral("side box flag %1 shown as a number").arg(line.trimmed());
            }
        }
        for (QLabel* label : form.findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            QString text = label->text().trimmed();
            while (text.endsWith(u':') || text.endsWith(u'：')) text.chop(1);
            if (isFieldName(text)) out << QStringLiteral("label %1 titled with its field name").arg(text);
        }
        return out;
    }

    QStringList errors() const
    {
        QStringList out;
        for (const MessageRequest& r : boxes.requests)
            if (r.caption == captionError() || r.text.contains(u"出错") || r.text.contains(u"错误")) out << r.text;
        return out;
    }

    // The menu's entries by their object's code.
    static std::map<QString, TAction*> menuEntries(TMainForm& m)
    {
        std::map<QString, TAction*> entries;
        if (TActionList* all = m.FindActionList(QStringLiteral("0")))
            for (TAction* a : all->actions()) entries.emplace(menuObjectCode(a).toUpper(), a);
        return entries;
    }
};

TEST_P(DemoFormsTest, EveryFormOfEveryModuleOpensLabelledOverTheDemoRows)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    QCoreApplication::processEvents();
    const std::map<QString, TAction*> entries = menuEntries(m);

    QStringList faults, opened;
    int flags = 0;
    for (const QString& registered : RegisteredBillClassCodes()) {
        const QString code = registered.toUpper();
        const auto entry = entries.find(code);
        // A form without a menu object opens from another form, not from the menu.
        if (entry == entries.end()) continue;
        boxes.requests.clear();
        // A window that asks for its condition as it opens is answered with Cancel.
        QTimer asks;
        asks.setInterval(20);
        QObject::connect(&asks, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            }
        });
        asks.start();
        TvqRootForm* before = m.GetCurrentForm();
        entry->second->Execute();
        QCoreApplication::processEvents();
        QTest::qWait(60);
        asks.stop();
        QStringList found = errors();
        TvqRootForm* form = m.GetCurrentForm();
        if (form && form != before) {
            opened << code;
            found << faultsOf(*form, code, flags);
            // Layout warnings of the opened form are checked here once they are collected.
        }
        if (!found.isEmpty()) faults << code + QStringLiteral(": ") + found.join(u"; ");
        if (form && form != before && m.IsClosableForm(form)) form->close();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(opened.size(), 100) << opened.join(u',').toStdString();
    EXPECT_GT(flags, 0) << "the forms show the bit columns they read";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " forms:\n" << faults.join(u'\n').toStdString();
    m.ConfirmClose = false;
}

// Every report on the menu makes its report over the demo rows through the
// data server, as a user makes it: the window opened from the menu, its
// condition window (where it asks one) taken as it comes, then 制表. The
// report's temporary table and the procedure reading it meet on the server,
// no error box shows, and the made report's columns read as captions.
TEST_P(DemoFormsTest, EveryReportOnTheMenuMakesItsReportThroughTheServer)
{
    TMainForm& m = open(QStringLiteral("admin"), SuperUserPassword);
    QCoreApplication::processEvents();
    const std::map<QString, TAction*> entries = menuEntries(m);

    // A condition window the report opens with is taken with what it shows.
    QTimer asks;
    asks.setInterval(20);
    QObject::connect(&asks, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    QStringList faults, made;
    int flags = 0;
    for (const QString& registered : RegisteredBillClassCodes()) {
        const QString code = registered.toUpper();
        const auto entry = entries.find(code);
        if (entry == entries.end() || !GetBillClass(registered)->inherits(&TvqReportFormExtend::staticMetaObject)) continue;
        boxes.requests.clear();
        asks.start();
        TvqRootForm* before = m.GetCurrentForm();
        entry->second->Execute();
        QCoreApplication::processEvents();
        QTest::qWait(60);
        auto* report = qobject_cast<TvqReportFormExtend*>(m.GetCurrentForm());
        if (!report || report == before) {
            asks.stop();
            faults << code + QStringLiteral(": the report did not open ") + errors().join(u"; ");
            continue;
        }
        QSignalSpy finished(report, &TvqReportFormExtend::reportFinished);
        if (!report->ReportMade) report->actQueryExecute();
        if (report->ReportRunning() && !finished.wait(60000)) faults << code + QStringLiteral(": the report did not finish");
        QCoreApplication::processEvents();
        asks.stop();
        QStringList found = errors();
        if (report->ReportMade) {
            made << code;
            found << faultsOf(*report, code, flags);
        } else {
            found << QStringLiteral("no report made ") + (boxes.requests.isEmpty() ? QString() : boxes.requests.back().text);
        }
        if (!found.isEmpty()) faults << code + QStringLiteral(": ") + found.join(u"; ");
        if (m.IsClosableForm(report)) report->close();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(made.size(), 60) << made.join(u',').toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " reports:\n" << faults.join(u'\n').toStdString();
    m.ConfirmClose = false;
}

ORVIA_BOTH_BACKENDS(DemoFormsTest);

} // namespace
} // namespace orvia::testing
