// "设置库存存量提示" as a user switches it: on at first use (and stored by
// opening), off after "设置", unticking and "确定", read again at once by the
// stock checks of the bill forms; "取消" stores nothing.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "framework/data/bills/TStockCheck.h"
#include "modules/inventory-reports/prompts/TVQOperSetForm.h"
#include "platform/core/Settings.h"

#include <QCheckBox>
#include <QFrame>

namespace orvia::testing {

class StockPromptSettingTest : public CostingTest {};

TEST_P(StockPromptSettingTest, UntickedAndConfirmedTheStockPromptsStopCancelledNothingIsStored)
{
    const QString key = QStringLiteral("\\Software\\Karvo\\StorMesBoxType\\");
    auto form = make<modules::inventory_reports::TVQOperSetForm>(360, 160);
    EXPECT_TRUE(form->PromptBox()->isChecked());
    EXPECT_TRUE(Settings::instance().contains(key, QStringLiteral("IfMesbox")));
    EXPECT_FALSE(form->Panel()->isEnabled());

    form->SetButton()->click();
    EXPECT_TRUE(form->Panel()->isEnabled());
    EXPECT_FALSE(form->ExitButton()->isEnabled());
    form->PromptBox()->setChecked(false);
    form->CancelButton()->click();
    EXPECT_FALSE(form->Panel()->isEnabled());
    EXPECT_EQ(Settings::instance().value(key, QStringLiteral("IfMesbox")).toInt(), 1);

    form->SetButton()->click();
    form->PromptBox()->setChecked(false);
    form->OkButton()->click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(Settings::instance().value(key, QStringLiteral("IfMesbox")).toInt(), 0);
    // The stock checks read the value under the spelling they use; quantity and product prompts stop.
    EXPECT_EQ(Settings::instance().value(key, QStringLiteral("IfMesBox")).toInt(), 0);
    EXPECT_EQ(TStockCheck::StockMessageModes() & ((1u << 1) | (1u << 2)), 0u);

    auto again = make<modules::inventory_reports::TVQOperSetForm>(360, 160);
    EXPECT_FALSE(again->PromptBox()->isChecked());
    again->SetButton()->click();
    again->PromptBox()->setChecked(true);
    again->OkButton()->click();
    EXPECT_NE(TStockCheck::StockMessageModes() & (1u << 2), 0u);
}

ORVIA_BOTH_BACKENDS(StockPromptSettingTest);

} // namespace orvia::testing
