// Stored reports shown again: the view form over a stored report's container,
// with no data module and so no query, and the window of the conditions it
// was made with.

#include "tests/forms/reports/ReportFormFixture.h"

#include "framework/forms/reports/ReportDocumentXml.h"
#include "framework/forms/reports/TConditionForm.h"
#include "framework/forms/reports/TvqReportViewForm.h"
#include "framework/reports/ReportContainer.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::samples;
using namespace orvia::testing;

namespace {

// The grid's rows by the column of their level, detail rows by the customer.
QStringList shownRows(TvqReportFormExtend& form)
{
    QStringList levels{QStringLiteral("totalsum")};
    levels << form.Pages->GroupFieldList.split(QLatin1Char(','));
    QStringList out;
    TDataSet& grid = form.GridConnect;
    for (grid.First(); !grid.Eof(); grid.Next()) {
        const int flag = grid.FieldByName("RcdFlg").AsInteger();
        out << grid.FieldByName(flag == 100 ? QStringLiteral("CustName") : levels.value(flag - 1)).AsString();
    }
    return out;
}

std::unique_ptr<TvqReportViewForm> viewOf(const QByteArray& container)
{
    auto view = std::make_unique<TvqReportViewForm>(container);
    view->resize(900, 700);
    view->Initialize();
    view->show();
    return view;
}

// Texts of the visible controls of the conditions window, row by row.
QStringList conditionRows(TConditionForm& window)
{
    QMap<int, QStringList> rows;
    for (QWidget* w : window.PanelCondition->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isHidden())
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* d = qobject_cast<QDateTimeEdit*>(w))
            text = d->text();
        rows[w->y()] << QStringLiteral("%1@%2").arg(text).arg(w->x());
    }
    QStringList out;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        it.value().sort();
        out << it.value().join(QLatin1Char(' '));
    }
    return out;
}

class ReportViewFormTest : public ReportFormFixture {
protected:
    // Two conditions: a customer, and a department showing every value.
    static void conditions(TSampleSalesReport& form)
    {
        auto* label = new QLabel(QStringLiteral("客户："), form.TabSheet1);
        label->setGeometry(8, 8, 60, 20);
        auto* cust = new QLineEdit(form.TabSheet1);
        cust->setObjectName(QStringLiteral("edCust"));
        cust->setGeometry(70, 8, 100, 20);
        auto* deptLabel = new QLabel(QStringLiteral("部门"), form.TabSheet1);
        deptLabel->setGeometry(200, 8, 60, 20);
        auto* dept = new QLineEdit(QStringLiteral("<全  部>"), form.TabSheet1);
        dept->setObjectName(QStringLiteral("edDept"));
        dept->setGeometry(262, 8, 100, 20);
    }

    // A made sales report (customer 华东) with every level open, as stored.
    QString storedDocument(QStringList* rows = nullptr)
    {
        auto made = make<TSampleSalesReport>(conditions);
        made->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edCust"))->setText(QStringLiteral("华东"));
        EXPECT_TRUE(run(*made));
        made->Pages->GetActiveNode()->PressLevel(made->Pages->GetActiveNode()->LevelCount());
        made->SavedReportName = QStringLiteral("一月销售");
        if (rows)
            *rows = shownRows(*made);
        QString doc;
        made->BuildReportXml(doc);
        return doc;
    }
};

TEST_P(ReportViewFormTest, AStoredReportShowsItsRowsTotalsAndConditionsWithoutAQuery)
{
    QStringList madeRows;
    const QString doc = storedDocument(&madeRows);
    const QByteArray container = WriteReportContainer(doc);

    // No data module: the view cannot ask the data server anything.
    auto view = viewOf(container);
    EXPECT_EQ(view->PageKind, 0);
    view->LoadFromStream(container);
    ASSERT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(view->Caption(), QStringLiteral("一月销售"));
    EXPECT_EQ(view->StoredTitle, QStringLiteral("一月销售"));
    EXPECT_EQ(view->MakerName, dm->LoginInfo.HandlerNm);
    EXPECT_TRUE(view->MakeTime.isValid());
    ASSERT_EQ(view->Pages->Records.front()->Caption, QStringLiteral("全部"));
    EXPECT_FALSE(view->TabControl1->isVisibleTo(view.get()));
    EXPECT_FALSE(view->pcTop->isVisibleTo(view.get()));
    QStringList classes;
    for (int i = 0; i < view->TotalItems.Count(); ++i)
        classes << view->TotalItems.At(i).ClassType() + u':' + view->TotalItems.At(i).EffectField;
    EXPECT_EQ(classes, (QStringList{"TSumVariant:Qty", "TSumVariant:Amount", "TSumVariant:Profit", "TDivisionVariant:ProfitRate"})) << classes.join(u' ').toStdString();
    view->Pages->GetActiveNode()->PressLevel(view->Pages->GetActiveNode()->LevelCount());
    EXPECT_EQ(shownRows(*view), madeRows);
    EXPECT_EQ(view->Pages->GetActiveNode()->Root()->GetValue(1).toString(), QStringLiteral("860.8"));
    EXPECT_TRUE(view->Action(QStringLiteral("ActionCondition"))->isVisible());

    // One line a condition, its caption ending in a colon: a plain edit keeps even "<全  部>".
    EXPECT_EQ(conditionRows(*view->Conditions()), (QStringList{"华东@124 客户:@2", "<全  部>@124 部门:@2"}))
        << conditionRows(*view->Conditions()).join(u'|').toStdString();
    EXPECT_GE(view->Conditions()->width(), 200);
    EXPECT_GE(view->Conditions()->height(), 300);
}

TEST_P(ReportViewFormTest, TheStoredGroupValuesAreShownAsStoredAndAMissingOneIsNull)
{
    QString doc = storedDocument();
    // The root's stored total stands, whatever the rows add up to; an empty value is null.
    const qsizetype at = doc.indexOf(QStringLiteral("value1=\"860.8\""));
    ASSERT_GE(at, 0);
    doc.replace(at, 14, QStringLiteral("value1=\"999.5\""));
    doc.replace(QStringLiteral("value0=\""), QStringLiteral("valueX=\""));
    auto view = viewOf({});
    view->LoadDocument(doc);
    TGroupNode* root = view->Pages->GetActiveNode()->Root();
    EXPECT_EQ(root->GetValue(1).toString(), QStringLiteral("999.5"));
    EXPECT_TRUE(root->GetValue(0).isNull());
    // "重新汇总" adds the rows up again.
    view->Action(QStringLiteral("ActionReCol"))->Execute();
    EXPECT_EQ(view->Pages->GetActiveNode()->Root()->GetValue(1).toString(), QStringLiteral("860.8"));
}

TEST_P(ReportViewFormTest, ADocumentWithoutOneOfItsPartsIsRefusedByName)
{
    const QString doc = storedDocument();
    for (const char* part : {"Title", "Page", "Filte", "Total", "DetailData", "GroupData", "VisibleCol", "ExtraInf"}) {
        QString broken = doc;
        const QString name = QString::fromLatin1(part);
        broken.replace(u'<' + name + u' ', QStringLiteral("<Other "));
        broken.replace(u'<' + name + u'>', QStringLiteral("<Other>"));
        broken.replace(QStringLiteral("</") + name + u'>', QStringLiteral("</Other>"));
        auto view = viewOf({});
        try {
            view->LoadDocument(broken);
            ADD_FAILURE() << part;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(u"“" + name + u"”")) << e.message().toStdString();
        }
    }
    // An aggregate of a class this program does not know is left out.
    QString unknown = doc;
    unknown.replace(QStringLiteral("ClassType=\"TDivisionVariant\""), QStringLiteral("ClassType=\"TRatioVariant\""));
    auto view = viewOf({});
    view->LoadDocument(unknown);
    EXPECT_EQ(view->TotalItems.Count(), 3);
    // A damaged container is refused with its reason.
    EXPECT_THROW(view->LoadFromStream(QByteArray("\x78\x9c garbage", 11)), Exception);
}

TEST_P(ReportViewFormTest, AStoredReportLoadsFromARepoFile)
{
    const QString doc = storedDocument();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("销售.repo"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(WriteReportContainer(doc));
    out.close();
    auto view = viewOf({});
    view->AskOpenFileName = [&file](QWidget*) { return file; };
    view->Action(QStringLiteral("ActionLoadFromFile"))->Execute();
    EXPECT_TRUE(boxes.requests.isEmpty()) << boxes.requests.value(0).text.toStdString();
    EXPECT_EQ(view->Caption(), QStringLiteral("一月销售"));
    view->AskOpenFileName = [&dir](QWidget*) { return dir.filePath(QStringLiteral("没有.repo")); };
    view->Action(QStringLiteral("ActionLoadFromFile"))->Execute();
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.startsWith(QStringLiteral("不能打开文件"))) << boxes.requests[0].text.toStdString();
}

ORVIA_BOTH_BACKENDS(ReportViewFormTest);

// The conditions window over stored controls, without a report.
TEST(ConditionWindow, RowsAContainersDatesAndEmptyValues)
{
    const auto window = [](const char* controls) {
        auto form = std::make_unique<TConditionForm>();
        form->RebuildConditions(*ParseReportDocument(QStringLiteral("<TabSheet1>%1</TabSheet1>").arg(QString::fromUtf8(controls))));
        return form;
    };
    const auto at = [](int l, int t, int w = 100) {
        return QStringLiteral("Left=\"%1\" Top=\"%2\" Width=\"%3\" Height=\"20\" Visible=\"True\"").arg(l).arg(t).arg(w).toUtf8();
    };
    // A caption label, a date, "到" and a second date in a group box: "到" rises above the caption into a
    // line of its own, which has no value and goes; the dates follow the caption.
    QByteArray box = "<gb ClassName=\"TGroupBox\" " + at(0, 40, 400) + ">"
                     "<l1 ClassName=\"TLabel\" " + at(0, 14, 60) + ">日期：</l1>"
                     "<d1 ClassName=\"TwwDBDateTimePicker\" DisplayFormat=\"yyyy-MM-dd\" " + at(62, 10) + ">2024-01-01 00:00:00</d1>"
                     "<l2 ClassName=\"TLabel\" " + at(170, 14, 20) + ">到</l2>"
                     "<d2 ClassName=\"TwwDBDateTimePicker\" DisplayFormat=\"yyyy-MM-dd\" " + at(192, 10) + ">2024-01-31 00:00:00</d2>"
                     "</gb>";
    auto dated = window(box.constData());
    EXPECT_EQ(conditionRows(*dated), (QStringList{"2024-01-01@124 2024-01-31@326 日期:@2"}))
        << conditionRows(*dated).join(u'|').toStdString();

    struct Case {
        const char* what;
        QByteArray controls;
        QStringList rows;
    };
    const Case cases[] = {
        {"an edit showing every value gives no line",
         "<l ClassName=\"TLabel\" " + at(0, 8, 60) + ">仓库</l><e ClassName=\"TvqLookUpComboBox2\" " + at(62, 8) + ">&lt;全  部&gt;</e>", {}},
        {"a check box without caption is a lone answer",
         "<c ClassName=\"TCheckBox\" Checked=\"True\" " + at(30, 8) + "></c>", {"是@2"}},
        {"a check box with caption is its label and answer",
         "<c ClassName=\"TCheckBox\" Checked=\"False\" " + at(30, 8) + ">含税</c>", {"否@124 含税:@2"}},
        {"a radio group without choice is an empty edit, hidden",
         "<l ClassName=\"TLabel\" " + at(0, 8, 60) + ">方式</l><r ClassName=\"TRadioGroup\" ItemIndex=\"-1\" " + at(62, 8)
             + "><Item>按月</Item></r>",
         {}},
        {"a radio group shows its chosen item",
         "<l ClassName=\"TLabel\" " + at(0, 8, 60) + ">方式：</l><r ClassName=\"TRadioGroup\" ItemIndex=\"1\" " + at(62, 8)
             + "><Item>按月</Item><Item>按年</Item></r>",
         {"按年@124 方式:@2"}},
        {"a control of another class is left out", "<x ClassName=\"TTreeView\" " + at(0, 8) + ">x</x>", {}},
    };
    for (const Case& c : cases) {
        auto form = window(c.controls.constData());
        EXPECT_EQ(conditionRows(*form), c.rows) << c.what << ": " << conditionRows(*form).join(u'|').toStdString();
        EXPECT_GE(form->width(), 200) << c.what;
        EXPECT_GE(form->height(), 300) << c.what;
        EXPECT_FALSE(form->PanelCondition->isEnabled()) << c.what;
    }
}

} // namespace
