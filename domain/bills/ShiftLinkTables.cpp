#include "domain/bills/ShiftLinkTables.h"

namespace orvia::bills {

const ShiftLinkTable& commonShiftLinks()
{
    static const ShiftLinkTable links{.table = QStringLiteral("TBC039"),
                                      .billKindField = QStringLiteral("BlKindNo"),
                                      .billNoField = QStringLiteral("BlNo"),
                                      .sourceKindField = QStringLiteral("ShiftToBlKindNo"),
                                      .sourceNoField = QStringLiteral("ShiftToBlNo"),
                                      .sourceRowMarkField = QStringLiteral("ShiftToBlRowMark"),
                                      .numField = QStringLiteral("ShiftToNum")};
    return links;
}

const ShiftLinkTable& planOrderLinks()
{
    static const ShiftLinkTable links{.table = QStringLiteral("TBA017"),
                                      .billKind = QStringLiteral("TBA001"),
                                      .billNoField = QStringLiteral("StockBN"),
                                      .billRowMarkField = QStringLiteral("StockRowMark"),
                                      .sourceKind = QStringLiteral("TBA013"),
                                      .sourceNoField = QStringLiteral("PlanBN"),
                                      .sourceRowMarkField = QStringLiteral("PlanRowMark"),
                                      .numField = QStringLiteral("StockNum")};
    return links;
}

const std::vector<const ShiftLinkTable*>& shiftLinkTables()
{
    static const std::vector<const ShiftLinkTable*> all{&commonShiftLinks(), &planOrderLinks()};
    return all;
}

} // namespace orvia::bills
