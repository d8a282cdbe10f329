/*
 * Builds the basic picker definitions and registers the general-purpose pickers. A definition
 * starts from gridPicker, or from twoListPicker, which extends it; the caller then changes single
 * fields and hands the result to RegisterPickDefinition. RegisterPickers runs every family's
 * registration in turn, so a new family needs its own call there.
 */
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"

#include <QDate>
#include <QDateEdit>

namespace orvia {

namespace pick {

PickDefinition gridPicker(const QString& name, const QString& caption, const QStringList& codes)
{
    PickDefinition s;
    s.name = name;
    s.caption = caption;
    s.codes = codes;
    return s;
}

PickDefinition twoListPicker(const QString& name, const QString& caption, const QStringList& codes)
{
    PickDefinition s = gridPicker(name, caption, codes);
    s.mode = PickMode::TwoList;
    s.okRule = PickOkRule::EmptyAllowed;
    return s;
}

PickDefinition sibling(const PickDefinition& base, const QString& name, const QString& caption, const QStringList& codes)
{
    // Everything not replaced below carries over from the base. The codes are replaced, not
    // merged: a call without codes leaves the copy with none.
    PickDefinition s = base;
    s.name = name;
    s.caption = caption;
    s.codes = codes;
    return s;
}

std::vector<PickColumn> codeNameColumns(const QString& codeCaption)
{
    return {{QStringLiteral("Code"), codeCaption}, {QStringLiteral("Name"), QStringLiteral("名称")}};
}

QDateEdit* optionalDatePicker(const QString& objectName, const QDate& value)
{
    // Created without a parent, so the caller must place it in a layout or give it an owner.
    auto* e = new QDateEdit;
    e->setObjectName(objectName);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    // Qt shows this text while the date equals the minimum. It is a space because an empty text
    // would switch the feature off.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setMinimumDate(QDate(1900, 1, 1));
    // Qt ignores an invalid date in setDate, so the minimum is set explicitly to show blank. It
    // must already be in place here, and a reader of the widget has to take 1900-01-01 as no date.
    e->setDate(value.isValid() ? value : e->minimumDate());
    return e;
}

bool isSetFlag(const QString& value)
{
    // The value is not trimmed: "TRUE" counts as set, while " 1" and an empty text do not.
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

void registerStandardPickers()
{
    PickDefinition query = gridPicker(QStringLiteral("Tformdlgquery"), QStringLiteral("查询框"));
    query.sortByCode = true;
    RegisterPickDefinition(query);
    PickDefinition multipleQuery = twoListPicker(QStringLiteral("TVQMutiSelect"), QStringLiteral("多选窗"));
    multipleQuery.sortByCode = true;
    RegisterPickDefinition(std::move(multipleQuery));

    PickDefinition single = gridPicker(QStringLiteral("TVQSingleSelectFrm"), QStringLiteral("单选窗"));
    single.columns = codeNameColumns();
    single.sortByCode = true;
    single.offersRefresh = true;
    // The single list refreshes by nothing of its own; OK on an empty list does nothing.
    single.refreshButton = PickRefreshButton::Never;
    single.okRule = PickOkRule::ChosenRequired;
    single.renameTerms = true;
    RegisterPickDefinition(std::move(single));

    // The two-list form of the lookup edit follows typing sooner than the query dialogs.
    PickDefinition multiple = twoListPicker(QStringLiteral("TVQMutiSelectFrm"), QStringLiteral("多选窗"));
    multiple.columns = codeNameColumns();
    multiple.filterDelay = 200;
    multiple.offersRefresh = true;
    RegisterPickDefinition(std::move(multiple));

    PickDefinition tree = gridPicker(QStringLiteral("TVQTreeSelectFrm"), QStringLiteral("树形选择窗"));
    tree.mode = PickMode::Tree;
    tree.offersRefresh = true;
    tree.refreshButton = PickRefreshButton::Always;
    // OK with no node selected closes with nothing chosen.
    tree.okRule = PickOkRule::EmptyAllowed;
    RegisterPickDefinition(std::move(tree));
}

} // namespace pick

void RegisterPickers()
{
    pick::registerStandardPickers();
    pick::registerPartyPickers();
    pick::registerProductPickers();
    pick::registerWorkPickers();
    pick::registerProjectPickers();
    pick::registerEquipmentPickers();
    pick::registerChoicePickers();
}

} // namespace orvia
