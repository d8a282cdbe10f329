/*
 * Describes the link tables as fixed sets of column names and kinds, built on first use and handed
 * out by reference. A kind is given by a column name, by a fixed text or by both, and members left
 * out of an initializer stay empty, which readers take as a sign. The combined list points at the
 * same static objects, so its pointers hold while the program runs.
 */
#include "domain/bills/ShiftLinkTables.h"

namespace orvia::bills {

const ShiftLinkTable& commonShiftLinks()
{
    // Both kinds come from columns here, so the fixed kinds stay empty, and so does the bill's row
    // mark.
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

namespace {

ShiftLinkTable lentLines(const char* kind)
{
    // Fills the column of the source kind and the kind itself; lentLineLinks compares the latter
    // to choose a description.
    return {.table = QStringLiteral("TBC018"),
            .billKindField = QStringLiteral("SellBlKindNo"),
            .billNoField = QStringLiteral("SellBN"),
            .billRowMarkField = QStringLiteral("SellRowMark"),
            .sourceKindField = QStringLiteral("BlnBlKindNo"),
            .sourceKind = QString::fromLatin1(kind),
            .sourceNoField = QStringLiteral("BlnBN"),
            .sourceRowMarkField = QStringLiteral("BlnRowMark"),
            .numField = QStringLiteral("SellNum")};
}

} // namespace

const ShiftLinkTable& lentLineLinks(const QString& lendOutKind)
{
    static const ShiftLinkTable outside = lentLines("TBC009"), internal = lentLines("TBC009_3"), linked = lentLines("TBC009_5");
    if (lendOutKind == linked.sourceKind) return linked;
    // Falls back to the TBC009 description for any other text, including an empty or untrimmed
    // one.
    return lendOutKind == internal.sourceKind ? internal : outside;
}

const std::vector<const ShiftLinkTable*>& shiftLinkTables()
{
    // TBC018 stands here three times, once per lend-out kind, so the entries differ by sourceKind
    // and not by table name.
    static const std::vector<const ShiftLinkTable*> all{&commonShiftLinks(), &planOrderLinks(),
                                                        &lentLineLinks(QStringLiteral("TBC009")),
                                                        &lentLineLinks(QStringLiteral("TBC009_3")),
                                                        &lentLineLinks(QStringLiteral("TBC009_5"))};
    return all;
}

} // namespace orvia::bills
