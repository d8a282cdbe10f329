#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"

namespace orvia {

namespace pick {

PickSpec gridPicker(const QString& name, const QString& caption, const QStringList& codes)
{
    PickSpec s;
    s.name = name;
    s.caption = caption;
    s.codes = codes;
    return s;
}

PickSpec twoListPicker(const QString& name, const QString& caption, const QStringList& codes)
{
    PickSpec s = gridPicker(name, caption, codes);
    s.mode = PickMode::TwoList;
    s.okRule = PickOkRule::EmptyAllowed;
    return s;
}

PickSpec sibling(const PickSpec& base, const QString& name, const QString& caption, const QStringList& codes)
{
    PickSpec s = base;
    s.name = name;
    s.caption = caption;
    s.codes = codes;
    return s;
}

std::vector<PickColumn> codeNameColumns(const QString& codeCaption)
{
    return {{QStringLiteral("Code"), codeCaption}, {QStringLiteral("Name"), QStringLiteral("名称")}};
}

void registerStandardPickers()
{
    RegisterPickSpec(gridPicker(QStringLiteral("Tformdlgquery"), QStringLiteral("查询框")));
    RegisterPickSpec(twoListPicker(QStringLiteral("TVQMutiSelect"), QStringLiteral("多选窗")));

    PickSpec single = gridPicker(QStringLiteral("TVQSingleSelectFrm"), QStringLiteral("单选窗"));
    single.columns = codeNameColumns();
    single.offersRefresh = true;
    RegisterPickSpec(std::move(single));

    // The two-list form of the lookup edit follows typing sooner than the query dialogs.
    PickSpec multiple = twoListPicker(QStringLiteral("TVQMutiSelectFrm"), QStringLiteral("多选窗"));
    multiple.columns = codeNameColumns();
    multiple.filterDelay = 200;
    multiple.offersRefresh = true;
    RegisterPickSpec(std::move(multiple));

    PickSpec tree = gridPicker(QStringLiteral("TVQTreeSelectFrm"), QStringLiteral("树形选择窗"));
    tree.mode = PickMode::Tree;
    tree.offersRefresh = true;
    RegisterPickSpec(std::move(tree));
}

} // namespace pick

void RegisterPickers()
{
    pick::registerStandardPickers();
    pick::registerPartyPickers();
    pick::registerProductPickers();
    pick::registerWorkPickers();
    pick::registerChoicePickers();
}

} // namespace orvia
