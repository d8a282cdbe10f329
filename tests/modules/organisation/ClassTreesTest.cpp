// The class trees (company, employee, department and duty classes) over the
// seeded account set: every member opens under its code, numbers its classes,
// needs a name and a short name, keeps the paths of a class and its subtree,
// and deletes a class used in links only with them, after the operator agreed.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/data/checks/CheckNotice.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/classes/TClassTreeForm.h"

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

class ClassTreesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        checks::SetNoticePresenter([this](const QString& text, const QString&, unsigned) {
            notices << text;
            return noticeAnswer;
        });
    }
    void TearDown() override
    {
        checks::SetNoticePresenter({});
        OrganisationTest::TearDown();
    }
    std::unique_ptr<TClassTreeForm> open(const TClassTree& t)
    {
        std::unique_ptr<QObject> made(GetBillClass(QString::fromLatin1(t.code))->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TClassTreeForm*>(made.get());
        if (!form) return nullptr;
        made.release();
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        return std::unique_ptr<TClassTreeForm>(form);
    }
    QString add(TClassTreeForm& form, const QString& node, const QString& name, const QString& shortName)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, form.Tree().nameField, name);
        type(form, form.Tree().shortField, shortName);
        return post(form);
    }
    QString numberOf(const TClassTree& t, const QString& name)
    {
        return text(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                        .arg(QLatin1String(t.noField), QLatin1String(t.code), QLatin1String(t.nameField), name));
    }
    QStringList notices;
    int noticeAnswer = checks::IdCancel;
};

TEST_P(ClassTreesTest, EveryTreeNumbersItsClassesKeepsTheirPathsAndDeletesAUsedClassWithItsLinksOnly)
{
    for (const TClassTree& t : ClassTrees()) {
        SCOPED_TRACE(t.code);
        auto form = open(t);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(t.caption));
        EXPECT_EQ(add(*form, TvqBaseCustomizeTreeForm::TopKey, QStringLiteral("地区"), QStringLiteral("DQ")), QString());
        const QString top = numberOf(t, QStringLiteral("地区"));
        ASSERT_FALSE(top.isEmpty());
        EXPECT_EQ(add(*form, top, QStringLiteral("华东"), QStringLiteral("HD")), QString());
        const QString child = numberOf(t, QStringLiteral("华东"));
        EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM %1 WHERE %2 = '%3'")
                           .arg(QLatin1String(t.code), QLatin1String(t.noField), child)),
                  QStringLiteral("/%1/%2//地区/华东/").arg(top, child));
        EXPECT_TRUE(add(*form, top, QStringLiteral("华南"), QString()).endsWith(QStringLiteral("没有填写！"))) << "no short name";

        if (!*t.linkTable) continue;
        direct(QStringLiteral("INSERT INTO %1 (BlNo, %2) VALUES (1, '%3')").arg(QLatin1String(t.linkTable), QLatin1String(t.linkField), child));
        const auto remove = [&](int answer) {
            noticeAnswer = answer;
            notices.clear();
            form->ShowAll();
            EXPECT_TRUE(form->SelectNode(child));
            EXPECT_TRUE(form->datasetResult.Locate(QString::fromLatin1(t.noField), Variant(child)));
            boxes.answers = {IDOK, IDYES};
            form->Action(QStringLiteral("actDelete"))->Execute();
        };
        remove(checks::IdCancel);
        EXPECT_EQ(notices.size(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(t.code), QLatin1String(t.noField), child)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.linkTable))), 1) << "declined: links stay";
        remove(checks::IdOk);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(t.code), QLatin1String(t.noField), child)), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.linkTable))), 0);
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassTreesTest);
