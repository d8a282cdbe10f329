// The formula dialog of dynamic report items: an empty formula gives an
// empty stored text, a text that names nothing known is refused with
// "公式设置错误！", "添加公式" follows the text before the caret, and pieces
// are inserted at the kept caret.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "framework/forms/formula/TExpressionsSetDialog.h"

#include <QPushButton>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::testing;

namespace {

class ExpressionsDialogTest : public DynamicTest {};

TEST_P(ExpressionsDialogTest, FormulasAreCheckedAndPiecesGoInAtTheCaret)
{
    TExpressionsSetDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.SetFormula(QStringLiteral("RN3540"), QString());
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.GetStoredText(), QString());

    dialog.OriginMemo->setPlainText(QStringLiteral("100+"));
    dialog.UpdateSelection(4, 0, false);
    EXPECT_TRUE(dialog.CanAdd);
    EXPECT_TRUE(dialog.BitBtn18->isEnabled());
    dialog.UpdateSelection(3, 0, false);
    EXPECT_FALSE(dialog.CanAdd) << "after a number";

    dialog.ComposePiece = [] { return QStringLiteral("2"); };
    QTextCursor at = dialog.OriginMemo->textCursor();
    at.setPosition(4);
    dialog.OriginMemo->setTextCursor(at);
    dialog.BitBtn18->setEnabled(true);
    dialog.BitBtn18->click();
    EXPECT_EQ(dialog.OriginMemo->toPlainText(), QStringLiteral("100+2"));
    dialog.InsertText(QStringLiteral("*3"));
    EXPECT_EQ(dialog.OriginMemo->toPlainText(), QStringLiteral("100+2*3"));
    EXPECT_TRUE(dialog.Accept());
    EXPECT_FALSE(dialog.GetStoredText().isEmpty());

    dialog.OriginMemo->setPlainText(QStringLiteral("无此项目+1"));
    boxes.requests.clear();
    EXPECT_FALSE(dialog.Accept());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("公式设置错误！"));
    EXPECT_EQ(dialog.GetStoredText(), QString());
}

ORVIA_BOTH_BACKENDS(ExpressionsDialogTest);

} // namespace
