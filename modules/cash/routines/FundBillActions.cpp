/*
 * Drives a fund-bill form purely through its named actions, for callers that know neither its
 * class nor its buttons. One function sets which actions are visible, the other runs the one a
 * print mode stands for. Both skip an action the form does not have, so forms with different sets
 * can share them.
 */
#include "modules/cash/routines/FundBillActions.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "platform/ui/Action.h"

#include <utility>

namespace orvia::modules::cash {

void ShowNamedFundBillActions(TvqBaseInputForm& form, const QString& actions, const char* appendKey)
{
    // The commas on both sides make this a whole-name match: "actPrint" is not found in
    // ",actPrinter,". The list needs its leading and trailing comma too, or its first or last name
    // is missed.
    const auto named = [&actions](const char* name) { return actions.contains(u',' + QString::fromLatin1(name) + u','); };
    const bool appending = named(appendKey), printing = named("actPrinter"), designing = named("actPrintDesign");
    for (const auto& [name, on] : {std::pair{"actAppend", appending}, std::pair{"actAppendButton", appending}, std::pair{"actEdit", named("actEdit")},
                                   std::pair{"actDelete", named("actDelete")}, std::pair{"actPrinter", printing}, std::pair{"actPreview", printing},
                                   std::pair{"ActPrintAdmiss", printing}, std::pair{"actPrintDesign", designing},
                                   std::pair{"ActMenuPrint", printing || designing}, std::pair{"actSetStart", false}, std::pair{"actSetStop", false}})
        if (TAction* a = form.Action(QString::fromLatin1(name))) a->setVisible(on);
}

void PrintFundBill(TvqBaseInputForm& form, bool found, int mode, const std::function<void(const QString& message)>& tellMissing)
{
    const auto run = [&form](const char* name) {
        if (TAction* a = form.Action(QString::fromLatin1(name))) a->Execute();
    };
    // Modes 1 and 3 act on a bill, so `tellMissing` must be callable for them when `found` is
    // false. An unknown mode does nothing.
    switch (mode) {
    case 0: run("ActPrintAdmiss"); break;
    case 1: found ? run("actPrinter") : tellMissing(QStringLiteral("记录不存在，不能执行打印操作！")); break;
    case 2: run("actPrintDesign"); break;
    case 3: found ? run("actPreview") : tellMissing(QStringLiteral("记录不存在，不能执行预览操作！")); break;
    default: break;
    }
}

} // namespace orvia::modules::cash
