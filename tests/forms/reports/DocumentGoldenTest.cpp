// Saved reports opened again, case by case from the folders under
// tests/reports/documents/: each holds what the user opens (document.xml, or
// container.repo as the store and the ".repo" files keep it, some damaged on
// purpose), an optional settings.txt, and expected.txt, the window's state
// after opening it: the messages shown, whether it stands as a made report,
// its levels, chooser items, conditions and the rows it shows.
//
// settings.txt: "typed: edCust=华北" types a condition before the opening (a
// refused document leaves it); "max: N" caps the unpacked document at N bytes;
// "made: edCust=华东" makes the report with that condition, checks that it
// shows the expected state too (the document round-trips), and, under
// ORVIA_GOLDEN_WRITE=1, writes its document as the case's document.xml.
// ORVIA_GOLDEN_WRITE=1 also writes what the code gives as expected.txt (to look
// at before it is committed).

#include "tests/forms/reports/ReportFormFixture.h"

#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportContainer.h"
#include "framework/reports/ReportRecordNode.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

const QString Folder = QStringLiteral(ORVIA_REPORT_GOLDEN "/documents");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QMap<QString, QString> settingsOf(const QString& folder)
{
    QMap<QString, QString> out;
    for (const QString& line : QString::fromUtf8(fileBytes(folder + QStringLiteral("/settings.txt"))).split(u'\n'))
        if (!line.startsWith(u'#') && line.contains(u':'))
            out.insert(line.section(u':', 0, 0).trimmed(), line.section(u':', 1).trimmed());
    return out;
}

// "edCust=华东" into the query page's edit of that name.
void typeCondition(TvqReportFormExtend& form, const QString& typed)
{
    if (typed.isEmpty()) return;
    auto* edit = form.TabSheet1->findChild<QLineEdit*>(typed.section(u'=', 0, 0));
    ASSERT_TRUE(edit) << typed.toStdString();
    edit->setText(typed.section(u'=', 1));
}

class DocumentGoldenTest : public ReportFormFixture {
protected:
    std::unique_ptr<TSampleBalanceReport> window()
    {
        return make<TSampleBalanceReport>([](TSampleBalanceReport& f) {
            for (const auto& [caption, name, left] : {std::tuple{"客户:", "edCust", 8}, std::tuple{"部门:", "edDept", 200}}) {
                auto* label = new QLabel(QString::fromUtf8(caption), f.TabSheet1);
                label->setGeometry(left, 8, 60, 20);
                auto* edit = new QLineEdit(f.TabSheet1);
                edit->setObjectName(QString::fromLatin1(name));
                edit->setGeometry(left + 62, 8, 100, 20);
            }
        });
    }
    // What the window shows, as expected.txt writes it.
    QStringList state(TvqReportFormExtend& form)
    {
        QStringList out;
        for (const auto& box : boxes.requests) out << QStringLiteral("message: ") + QString(box.text).replace(u'\n', u' ');
        out << QStringLiteral("made: ") + QLatin1String(form.ReportMade ? "yes" : "no");
        QStringList items;
        for (TSelectItem* item : form.GroupItems.SelectedItems())
            items << item->FieldName + u'/' + item->Caption + QLatin1String(item->IsDateGroup ? "/date" : "");
        out << QStringLiteral("levels: ") + items.join(u", ");
        for (QLineEdit* edit : form.TabSheet1->findChildren<QLineEdit*>())
            if (!edit->objectName().isEmpty()) out << QStringLiteral("condition ") + edit->objectName() + QStringLiteral(": ") + edit->text();
        out << QStringLiteral("united: ") + QLatin1String(form.VQ_2_UnitedColumn->isChecked() ? "yes" : "no") + u' ' +
                   form.VQ_2_UnitedColumn->text();
        if (!form.ReportMade || !form.Pages || !form.Pages->GetActiveNode()) return out;
        TReportRecordNode* node = form.Pages->GetActiveNode();
        out << QStringLiteral("groups: ") + form.Pages->GroupFieldList;
        out << QStringLiteral("total Balance: ") + node->Root()->GetValue(form.TotalItems.IndexOf(QStringLiteral("Balance"))).toString();
        node->PressLevel(node->LevelCount());
        QStringList levels{QStringLiteral("totalsum")};
        levels << form.Pages->GroupFieldList.split(u',');
        TDataSet& grid = form.GridConnect;
        for (grid.First(); !grid.Eof(); grid.Next()) {
            const int flag = grid.FieldByName(QStringLiteral("RcdFlg")).AsInteger();
            const QString field = flag == TRecordNode::DetailLevel ? QStringLiteral("CustName") : levels.value(flag - 1);
            out << QStringLiteral("row %1: ").arg(flag) + grid.FieldByName(field).AsString().trimmed() + QStringLiteral(" | ") +
                       grid.FieldByName(QStringLiteral("Balance")).AsString();
        }
        return out;
    }
};

TEST_P(DocumentGoldenTest, EachSavedReportOpensAsItsFolderSays)
{
    const QStringList cases = QDir(Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_GE(cases.size(), 8) << Folder.toStdString();
    const bool write = qEnvironmentVariableIntValue("ORVIA_GOLDEN_WRITE") == 1;
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = Folder + u'/' + name;
        const QMap<QString, QString> settings = settingsOf(folder);
        const QStringList expected = QString::fromUtf8(fileBytes(folder + QStringLiteral("/expected.txt"))).split(u'\n', Qt::SkipEmptyParts);

        if (settings.contains(QStringLiteral("made"))) {
            boxes.requests.clear();
            auto made = window();
            typeCondition(*made, settings.value(QStringLiteral("made")));
            ASSERT_TRUE(run(*made));
            boxes.requests.clear();
            if (write) {
                QString doc;
                made->BuildReportXml(doc);
                writeFile(folder + QStringLiteral("/document.xml"), doc.toUtf8());
            }
            if (!write) {
                EXPECT_EQ(state(*made), expected) << "the made report";
            }
        }

        const uint32_t kept = MaxReportDocumentBytes();
        if (settings.contains(QStringLiteral("max"))) SetMaxReportDocumentBytes(settings.value(QStringLiteral("max")).toUInt());
        auto form = window();
        typeCondition(*form, settings.value(QStringLiteral("typed")));
        boxes.requests.clear();
        const QString containerPath = folder + QStringLiteral("/container.repo");
        if (QFile::exists(containerPath))
            form->LoadReportStream(fileBytes(containerPath));
        else
            form->LoadReportStream(fileBytes(folder + QStringLiteral("/document.xml")));
        SetMaxReportDocumentBytes(kept);
        const QStringList got = state(*form);
        if (write) {
            writeFile(folder + QStringLiteral("/expected.txt"), (got.join(u'\n') + u'\n').toUtf8());
        } else {
            EXPECT_EQ(got, expected);
        }
    }
}

ORVIA_BOTH_BACKENDS(DocumentGoldenTest);

} // namespace
