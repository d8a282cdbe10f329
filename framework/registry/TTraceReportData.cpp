/*
 * Answers, for a report form class, which result columns hold bill numbers and which column holds
 * the kind of each bill, out of one constant text. MappingText turns that text into a string,
 * entries() splits it into class names and pair texts on the first question, and both lookups walk
 * the resulting list. GetTraceColumns hands out the pairs of a class, while GetTraceColumn picks
 * the kind column for a single number column. Nothing changes the list once it is built, so a
 * further report needs only a further entry in the text.
 */
#include "framework/registry/TTraceReportData.h"

#include "framework/registry/NameRegistry.h"
#include "platform/core/CommaText.h"

#include <vector>

namespace orvia {

namespace {

// The traced columns of the standard reports. Number columns are written in upper
// case; kind columns stand as the report's dataset names them.
const char16_t* const Mapping =
    u"<TTBC007REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBC011REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBC017_03ReportForm>(BLNO-BLKINDNO),"
    u"<TReportTBC013_3Form>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBA001REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBB001REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBB001_05ReportForm>(BLNO-BLKINDNO),"
    u"<TTBA006REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBB001_2ReportFormEx>(BLNO-BLKINDNO),"
    u"<TTCC010REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBA006_MONEYREPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBB007_MONEYREPORTFORMEX>(BLNO-BLKINDNO),"
    u"<TTBB017_MONEYREPORTFORM>(BLNO-BLKINDNO),"
    u"<TTBB018_MONEYREPORTFORM>(BLNO-BLKINDNO),"
    u"<TReportTBC003BackSumForm>(BLNO-BLKINDNO),"
    u"<TTBB017New_MoneyReportForm>(BLNO-BLKINDNO),"
    u"<TTBA001ReportFormEx>(BLNO-BLKINDNO),"
    u"<TTBA001_3ReportFrom>(BLNO-BLKINDNO),"
    u"<TTBB001_4ReportForm>(BLNO-BLKINDNO),"
    u"<TTBB001ReportFormEx>(BLNO-BLKINDNO),"
    u"<TTBC001_7ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC003_8ReportForm>(BLNO-BLKINDNO),"
    u"<TReportTBC005_3Form>(BLNO-BLKINDNO),"
    u"<TReportTBC009_3Form>(BLNO-BLKINDNO),"
    u"<TReportTBC009_3FormEx>(BLNO-BLKINDNO),"
    u"<TTBC009ReportFormEx>(BLNO-BLKINDNO),"
    u"<TTBA006ReportFormEx>(BLNO-BLKINDNO),"
    u"<TTBB003ReportForm>(BLNO-BLKINDNO),"
    u"<TTBA006_02ReportFromEx>(BLNO-BLKINDNO),"
    u"<TTCA002REPORTFORM>(BLNO-BLKINDNO),"
    u"<TReportTCA027From>(BLNO-BLKINDNO),"
    u"<TTCA002_01REPORTFORM>(BLNO-BLKINDNO),"
    u"<TTCC010REPORTFORMFOROPERATION>(BLNO-BLKINDNO),"
    u"<TTBA006_01MoneyReportForm>(BLNO-BLKINDNO),"
    u"<TTCB001ReportFormEx>(BLNO-BLKINDNO),"
    u"<TReportTCA004_FTFYForm>(BLNO-BLKINDNO),"
    u"<TReportTCA004_BXFYForm>(BLNO-BLKINDNO),"
    u"<TReportTAF312Form>(BLNO-BLKINDNO),"
    u"<TTEB001REPORTFORMEX>(BLNO-BLKINDNO),"
    u"<TTEC005ReportForm>(BLNO-BLKINDNO),"
    u"<TTEC001_01ReportForm>(BLNO-BLKINDNO),"
    u"<TRBC013_06ReportFrom>(BLNO-BLKINDNO),"
    u"<TTEC005_02ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC028_02ReportForm>(BLNO-BLKINDNO),"
    u"<TTEC001_03ReportForm>(BLNO-BLKINDNO),"
    u"<TReportTZB005Form>(BLNO-BLKINDNO),"
    u"<TReportTCD003>(BLNO-BLKINDNO),"
    u"<TTCB017_ReportForm>(BLNO-BLKINDNO),"
    u"<TTCF001ReportForm>(BLNO-BLKINDNO),"
    u"<TTCF001_2ReportForm>(BLNO-BLKINDNO),"
    u"<TTBB001_7ReportForm>(BLNO-BLKINDNO),"
    u"<TReportTCB001_TCB002Form>(BLNO-BLKINDNO),"
    u"<TTBB018ReportFrom>(BLNO-BLKINDNO),"
    u"<TTBC003_11ReportForm>(BLNO-BLKINDNO),"
    u"<TTCE001_1ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_TYReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_CGReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_XSReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_ZCReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_SKReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_FKReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_TY2ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_CG2ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_ZC2ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_TY3ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC046_XS3ReportForm>(BLNO-BLKINDNO),"
    u"<TTCD003_1ReportForm>(BLNO-BLKINDNO),"
    u"<TTCD003_2ReportForm>(BLNO-BLKINDNO),"
    u"<TStockDiffReportForm>(BLNO-BLKINDNO),"
    u"<TTCA004_JTFYReport>(BLNO-BLKINDNO),"
    u"<TTCB001_TCB002DeptForm>(BLNO-BLKINDNO),"
    u"<TReportTCB030Form>(BLNO-BLKINDNO),"
    u"<TTBC003_004ReportFormEx>(BLNO-BLKINDNO),"
    u"<TReportTCB022_1Form>(BLNO-BLKINDNO),"
    u"<TTBB001_6ReportForm>(BLNO-BLKINDNO),"
    u"<TTBC001REPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC003REPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC005REPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC009REPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TReportTBC013FormEx>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TReportTBC015FormEx>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC001_2REPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC009_MONEYREPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC003_MONEYREPORTFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TOUTSTANDINGCALEFORM>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC003_04ReportForm>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC003ReportFormEx>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC003_1ReportFormEx>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTReportTBC003_12Form>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC001ReportFormEx>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TReportTBC013_3Form>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TPAYMONEY_PROJECTREPORTFORMEX>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC001_4ReportFormEx>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC013_4ReportFrom>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTCC010_BALANCEREPORTFORM>(BLNO-BLKINDNO)(MONEYVERIFYNO-VERIFYBLKINDNO),"
    u"<TTCC010_10ReportForm>(BLNO-BLKINDNO)(MONEYVERIFYNO-VERIFYBLKINDNO),"
    u"<TTCC010_12ReportForm>(BLNO-BLKINDNO)(MONEYVERIFYNO-VERIFYBLKINDNO),"
    u"<TReportTCC010_4Form>(BLNO-BLKINDNO)(MONEYVERIFYNO-VERIFYBLKINDNO),"
    u"<TReportTCC010_13Form>(BLNO-BLKINDNO)(MONEYVERIFYNO-VERIFYBLKINDNO),"
    u"<TReportTCC010_11Form>(BLNO-BLKINDNO)(MONEYVERIFYNO-VERIFYBLKINDNO),"
    u"<TTBC017_01REPORTFORM>,"
    u"<TTBC017_02REPORTFORM>,"
    u"<TSELLCOMPLREPORTFORM>,"
    u"<TALL_MONEYREPORTFORM>,"
    u"<TReportTBC003_9Form>(BLNO-BLKINDNO)(TJBLNO-TJBLKINDNO),"
    u"<TReportTBC003_9FormEx>(BLNO-BLKINDNO)(TJBLNO-TJBLKINDNO),"
    u"<TReportTBC003_10Form>(BLNO-BLKINDNO)(TJBLNO-TJBLKINDNO),"
    u"<TReportTBC003_10_FormEx>(BLNO-BLKINDNO)(TJBLNO-TJBLKINDNO),"
    u"<TTCC001_BalanceReportForm>(VOUCHERID-VOUCHERKINDNO),"
    u"<TReportTCC003Form>(VOUCHERID-VOUCHERKINDNO),"
    u"<TReportTCC025Form>(VOUCHERID-VOUCHERKINDNO),"
    u"<TGATHREPORTFORM>(BLNO-BLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO),"
    u"<TPAYREPORTFORM>(BLNO-BLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO),"
    u"<TTBA004REPORTFORM>(BLNO-BLKINDNO)(INVVERIFYNO-INVVERIFYNOBLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO),"
    u"<TTBB001_3REPORTFORM>(BLNO-BLKINDNO)(INVVERIFYNO-INVVERIFYNOBLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO),"
    u"<TTBA022ReportForm>(BLNO-BLKINDNO)(RTNVERIFYNO-RTNVERIFYKINDNO),"
    u"<TTBA022_1ReportForm>(BLNO-BLKINDNO)(RTNVERIFYNO-RTNVERIFYKINDNO),"
    u"<TTDF005ReportForm>(PROJNO-BLKINDNO),"
    u"<TTDF005_01ReportForm>(PROJNO-BLKINDNO),"
    u"<TFinanceStock_ReportFormExtend>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO)(TBB018BLNO-TBB018BLKINDNO),"
    u"<TTBC003_5ReportForm>(BLNO-BLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO)(INVVERIFYNO-INVVERIFYNOBLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBC003_5ReportFormEx>(BLNO-BLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO)(INVVERIFYNO-INVVERIFYNOBLKINDNO),"
    u"<TTBC001_3ReportFrom>(BLNO-BLKINDNO)(INVVERIFYNO-INVVERIFYNOBLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO),"
    u"<TTBA004_02ReportForm>(INVNO-BLKINDNO)(BLNO-BLKINDNO)(INVVERIFYNO-CAIGOUBLKINDNO),"
    u"<TTBA003ReportForm>(BLNO-BLKINDNO)(INVNO-BLKINDNO),"
    u"<TTBB003_01ReportForm>(INVBOOKNO-INVBLKINDNO)(INVNO-INVBLKINDNO)(INVVERIFYNO-VERIFYBLKINDNO),"
    u"<TTBC028ReportForm>(BLNO-BLKINDNO)(SHIFTTOBLNO-SHIFTTOBLKINDNO),"
    u"<TTCB020ReportFormEx>(BLNO-BLKINDNO)(PAYBLNO-PAYBLKINDNO)(BUDGETBLNO-BudgetKindNo),"
    u"<TREPORTTCA004EX>(CHARGEEXPENSENO-BLKINDNO)(BUDGETBLNO-BUDGETBLKINDNO),"
    u"<TREPORTTCB001_3FORM>(GATHBN-BLKINDNO),"
    u"<TREPORTTCB002_3FORM>(PAYBN-BLKINDNO)(SPLITBLNO-BLKINDNO),"
    u"<TAcountReportForm>(BLNO1-BLKINDNO1)(BLNO2-BLKINDNO2),"
    u"<TTEC001ReportFrom>(ORDERBLNO-SDBLKINDNO)(ARRANGEBLNO-PCBLKINDNO),"
    u"<TTCC010_09ReportForm>(BLNO-BLKINDNO)(MONEYVERIFYNO-MONEYVERIFYKINDNO)(INVVERIFYNO-INVVERIFYKINDNO),"
    u"<TTDF005_05ReportForm>(PROJNO-FWBLKINDNO),"
    u"<TTZA001ReportForm>(ACCREDITBLNO-SQBLKINDNO)(EQUIPMENTREGNO-FWSBDJBLKINDNO),"
    u"<TTBC041ReportForm>(BLNO-BLKINDNO)(ADJUSTBLNO-ADJUSTBLKINDNO),"
    u"<TTBC003_04ReportFormEx>(BLNO-BLKINDNO)(INVVERIFYNO-VERIFYBLKINDNO)(MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO),"
    u"<TTReportTCA029From>(CHARGEEXPENSENO-BLKINDNO)";

// One report of the mapping. The pair text is kept unsplit with its brackets, because
// GetTraceColumns and findTracePair read it in different ways; it is empty for an entry such as
// "<TTBC017_01REPORTFORM>" that names a class only.
struct Entry {
    QString reportClass; // trimmed
    QString pairs;       // the text behind ">"
};

// The mapping split into its entries, once.
const std::vector<Entry>& entries()
{
    // The lambda runs on the first call only, and the list then stays until the process ends, so
    // references to its entries remain valid.
    static const std::vector<Entry> parsed = [] {
        std::vector<Entry> out;
        const QString& text = TTraceReportData::MappingText();
        // The comma separates entries, so a pair text must not contain one. Each literal of the
        // mapping except the last has to end in a comma: without it two entries would form one
        // item, of which only the first class is read, and the second class would be unknown.
        for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype open = item.indexOf(u'<');
            const qsizetype close = item.indexOf(u'>', open + 1);
            // An item without a class name in angle brackets is passed over, and the rest of the
            // mapping still loads.
            if (open < 0 || close < 0)
                continue;
            // For "<TReportTBC013_3Form>(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO)" open is 0 and
            // close is 20, so the class is the 19 characters from position 1 and the pairs start
            // at 21.
            out.push_back({item.mid(open + 1, close - open - 1).trimmed(), item.mid(close + 1)});
        }
        return out;
    }();
    return parsed;
}

bool sameClass(const Entry& e, const QString& reportClass)
{
    // The entry's name was trimmed when it was parsed, so only the caller's needs it here.
    // Ignoring case lets the mapping mix spellings such as REPORTFORM and ReportForm.
    return SameTextIgnoringAsciiCase(e.reportClass, QStringView(reportClass).trimmed());
}

// Walks "(NUMBER-Kind)(NUMBER-Kind)..." for the first pair of `column`.
QString findTracePair(QStringView text, const QString& column)
{
    // Each round looks at the front pair and then cuts it off. With the column SHIFTTOBN and the
    // text "(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO)", the first round finds dash 5 and close
    // 14, compares BLNO and goes on from position 15; the second finds dash 10 and close 26 and
    // returns the 15 characters from 11, SHIFTTOBLKINDNO. Text that does not start with an opening
    // bracket ends the walk with an empty answer.
    while (!text.isEmpty() && text.front() == u'(') {
        const qsizetype dash = text.indexOf(u'-');
        const qsizetype close = text.indexOf(u')');
        if (dash < 0 || close < 0)
            return {};
        // A dash behind the closing bracket belongs to a later pair, so a pair without a dash is
        // skipped rather than read across its end. The comparison is exact, which is why the
        // mapping must hold its number columns in upper case.
        if (dash < close && text.mid(1, dash - 1) == column)
            return text.mid(dash + 1, close - dash - 1).toString();
        text = text.mid(close + 1);
    }
    return {};
}

} // namespace

const QString& TTraceReportData::MappingText()
{
    static const QString text = QString::fromUtf16(Mapping);
    return text;
}

void TTraceReportData::GetTraceColumns(const QString& reportClass, QStringList& list)
{
    TReportPublicCall::GetTraceColumns(reportClass, list);
    // The loop does not stop at a match, so a class listed more than once takes the list of its
    // last entry, whereas GetTraceColumn answers from the first. Repeated entries, as for
    // TReportTBC013_3Form, must therefore carry the same pairs.
    for (const Entry& e : entries()) {
        if (!sameClass(e, reportClass))
            continue;
        QString items;
        // Closing brackets become separators: "(BLNO-BLKINDNO)(SHIFTTOBN-SHIFTTOBLKINDNO)" turns
        // into "BLNO-BLKINDNO,SHIFTTOBN-SHIFTTOBLKINDNO,". Blanks are dropped, so none ends up in
        // a column name. Full-width brackets are accepted here but not by findTracePair, so an
        // entry needs the ASCII ones to serve both lookups.
        for (QChar c : e.pairs) {
            if (c == u' ' || c == u'(' || c == u'（')
                continue;
            items += (c == u')' || c == u'）') ? QChar(u',') : c;
        }
        // The list is replaced, not extended: what the caller passed in is lost once the class is
        // known.
        list = fromCommaText(items);
        // The comma written for the last closing bracket can leave an empty item, which would
        // otherwise count as a column.
        list.removeAll(QString());
    }
}

void TTraceReportData::ClearTraceValues(Variant& first, Variant& second, Variant& third)
{
    first = second = third = Variant::null();
}

QString TTraceReportData::GetTraceColumn(const QString& reportClass, const QString& numberColumn)
{
    // The first entry of the class decides; a column missing from it gives an empty string. For
    // TTCB020ReportFormEx, "budgetblno" is looked up as BUDGETBLNO and gives BudgetKindNo, in the
    // mapping's own spelling. The column is not trimmed, so blanks around it prevent a match.
    for (const Entry& e : entries())
        if (sameClass(e, reportClass))
            return findTracePair(e.pairs, numberColumn.toUpper());
    return {};
}

} // namespace orvia
