// The number edit: what typing leaves in the box and in the value, leaving
// the box, writing the value, and the bound field.
#include "framework/controls/content/TVQNumEdit.h"

#include "platform/db/DataSet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Sends one key press per character straight to the widget, so no focus is needed. The key code is
// unknown and only the text counts, and the edit can refuse one character while keeping those
// before it.
void typeInto(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

// The text shown and the value are kept apart because they can differ: a lone "-" stays in the box
// while the value is 0.
struct TypingCase {
    int decimals;
    const char* typed;
    const char* shown;
    const char* value;
};

} // namespace

TEST(NumEdit, TypingCutsDecimalsAndRefusesWhatIsNoNumber)
{
    const TypingCase cases[] = {
        {2, "12.345", "12.34", "12.34"}, // cut, never rounded
        {2, "0.999", "0.99", "0.99"},
        {0, "7.", "7", "7"},
        {4, "12a", "12", "12"},
        {4, "-", "-", "0"},
        {4, "-3.5", "-3.5", "-3.5"},
        {3, "1.2x", "1.2", "1.2"},
    };
    for (const auto& c : cases) {
        // A new edit for each case, so no text or decimal setting carries over.
        TVQNumEdit edit;
        edit.SetDecimal(c.decimals);
        edit.show();
        typeInto(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(edit.value().toString(), QString::fromLatin1(c.value)) << c.typed;
    }
}

TEST(NumEdit, LeavingTheEditAndWritingTheValue)
{
    QWidget window;
    auto* edit = new TVQNumEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    // Focus events arrive only in an active window, and the checks on leaving the edit depend on
    // them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(edit->text().isEmpty()) << "the blank of a new edit goes";

    edit->setFocus();
    typeInto(edit, "-");
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit->text().isEmpty()) << "a sign alone goes when leaving";
    EXPECT_EQ(edit->value(), Currency());

    edit->SetDecimal(0);
    // Scaled by 10000, this is 1.5. With no decimals it is cut to 1, where rounding would give 2,
    // and the value is cut together with the text.
    edit->SetValue(Currency::fromScaled(15000));
    EXPECT_EQ(edit->text(), "1");
    EXPECT_EQ(edit->value(), Currency::fromInt(1));

    // The number of decimals is held within 0 to 4, so 9 becomes 4 and -1 becomes 0.
    edit->SetDecimal(9);
    EXPECT_EQ(edit->Decimal(), 4);
    edit->SetDecimal(-1);
    EXPECT_EQ(edit->Decimal(), 0);
}

TEST(NumEdit, AFieldInEditStateReceivesTheValue)
{
    TDataSet data;
    data.CreateField("Amount", ftCurrency);
    data.CreateDataSet();
    data.AppendRecord({Variant(Currency::fromInt(5))});
    TDataSource source;
    source.setDataSet(&data);

    QWidget window;
    auto* edit = new TVQNumEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->setDataSource(&source);
    edit->setDataField("Amount");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    edit->SetValue(Currency::fromInt(8));
    EXPECT_EQ(data.FieldByName("Amount").AsCurrency(), Currency::fromInt(5)) << "a browsing dataset is left alone";

    // From here on the field may be written. The edit state has to come before the focus change,
    // since leaving the edit is what passes the value on; the box stays empty although the field
    // gets 0.
    data.Edit();
    edit->setFocus();
    edit->clear();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(data.FieldByName("Amount").AsCurrency(), Currency()) << "leaving an emptied edit writes 0";
}
