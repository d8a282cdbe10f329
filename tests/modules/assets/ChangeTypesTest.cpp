// The change types as a user keeps them: a new type belongs to the bill kind
// chosen beside the list (or to the kind of the bill that opened the form),
// codes and names are unique over all kinds, and a type a bill uses stays.
#include "tests/modules/assets/AssetsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/assets/changetypes/TTAC067Form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

class ChangeTypesTest : public AssetsTest {
protected:
    using TypesForm = modules::assets::TTAC067Form;
    QString append(TypesForm& form, const char* code, const char* name)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ChangeTypeCode", Variant(QString::fromUtf8(code)));
        type(form, "ChangeTypeName", Variant(QString::fromUtf8(name)));
        return post(form);
    }
    static QStringList listed(TypesForm& form)
    {
        QStringList out;
        TDataSet& r = form.datasetResult;
        for (r.First(); !r.Eof(); r.Next()) out << r.FieldByName(QStringLiteral("ChangeTypeName")).AsString().trimmed();
        return out;
    }
};

TEST_P(ChangeTypesTest, ATypeBelongsToItsKindIsUniqueOverAllKindsAndStaysWhileABillUsesIt)
{
    auto form = make<TypesForm>(1000, 700);
    QStringList kinds;
    for (int i = 0; i < form->TreeView->topLevelItemCount(); ++i) kinds << form->TreeView->topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(kinds, (QStringList{"TCD010", "TCD012", "TCD016", "TCD014", "TCD014_1"}));

    form->SelectKind(QStringLiteral("TCD010"));
    EXPECT_EQ(append(*form, "ZJ", "增加"), QString());
    form->SelectKind(QStringLiteral("TCD014"));
    const struct {
        const char *code, *name, *refusal;
    } cases[] = {{"ZJ2", "增加", "变动类型名称“增加”已存在"}, {"ZJ", "报废", "变动类型助记码“ZJ”已存在"}, {"", "报废", "没有填写"},
                 {"BF", "报废", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = append(*form, c.code, c.name);
        if (*c.refusal == 0) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT ChangeTypeName, BlKindNo, SquareMark FROM TAC067 ORDER BY ChangeTypeCode")),
              (QStringList{"报废 | TCD014 | 0", "增加 | TCD010 | 0"}));
    EXPECT_EQ(listed(*form), QStringList{"报废"}) << "the list shows the chosen kind's";
    form->SelectKind(QStringLiteral("TCD010"));
    EXPECT_EQ(listed(*form), QStringList{"增加"});

    // Keeping its own code and name is no duplicate.
    ASSERT_TRUE(editRow(*form, "ChangeTypeCode", "ZJ"));
    type(*form, "ChangeTypeName", Variant(QStringLiteral("增加")));
    EXPECT_EQ(post(*form), QString());

    // Opened for a kind, a new type is of that kind whatever node is chosen.
    auto forDisposal = make<TypesForm>(1000, 700);
    forDisposal->LocateObject(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TCD014")));
    forDisposal->SelectKind(QStringLiteral("TCD012"));
    EXPECT_EQ(append(*forDisposal, "PK", "盘亏"), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo FROM TAC067 WHERE ChangeTypeCode = 'PK'")), QStringLiteral("TCD014"));

    // A value adjustment of that type: the type stays; the unused one goes.
    const QDate on = opening.addDays(9);
    ASSERT_EQ(post(*registration(on, {{"A1", 1, 1200, on}})), QString());
    auto adjustment = make<modules::assets::TTCD010Form>(1000, 700);
    ASSERT_TRUE(adjustment->Action(QStringLiteral("actAppend"))->Execute());
    // Its type lookup, entered, offers the value adjustments' types only.
    TvqDBLookUpComboBox2* lookup = adjustment->ChangeTypeLookup;
    ASSERT_NE(lookup, nullptr);
    QFocusEvent entered(QEvent::FocusIn);
    QApplication::sendEvent(lookup, &entered);
    const QStringList offered = lookup->Items();
    EXPECT_EQ(offered.filter(QStringLiteral("增加")).size(), 1) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.filter(QStringLiteral("报废")).isEmpty()) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.filter(QStringLiteral("盘亏")).isEmpty()) << offered.join(u',').toStdString();
    type(*adjustment, "ComNo", QStringLiteral("C9"));
    type(*adjustment, "ChangeDt", Variant(DateTime::fromQDate(on.addDays(1))));
    type(*adjustment, "ChangeTypeNo", text(QStringLiteral("SELECT ChangeTypeNo FROM TAC067 WHERE ChangeTypeCode = 'ZJ'")));
    adjustment->datasetDetail.Append();
    type(adjustment->datasetDetail, "BankrollSysNo", QStringLiteral("DN001"));
    type(adjustment->datasetDetail, "ChangeAfterValue", Variant(Currency::fromInt(1300)));
    adjustment->datasetDetail.Post();
    ASSERT_EQ(post(*adjustment), QString());
    form->Query(QStringLiteral("1=1"));
    form->SelectKind(QStringLiteral("TCD010"));
    EXPECT_TRUE(deleteRow(*form, "ChangeTypeCode", "ZJ").contains(QStringLiteral("已被资产原值变动单引用"))) << "used by the bill";
    form->SelectKind(QStringLiteral("TCD014"));
    EXPECT_EQ(deleteRow(*form, "ChangeTypeCode", "BF"), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT ChangeTypeCode FROM TAC067 ORDER BY ChangeTypeCode")), (QStringList{"PK", "ZJ"}));
}

} // namespace

ORVIA_BOTH_BACKENDS(ChangeTypesTest);
